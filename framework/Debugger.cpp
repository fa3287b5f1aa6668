// framework/Debugger.cpp: the diagnosis log file.
#include "framework/Debugger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

namespace pro {

Debugger::Debugger() {
    const std::string& folder = engine::FileSystem::instance().writablePath();
    // Without a writable folder the bare file name is used, which resolves against the working
    // directory.
    _path = folder.empty() ? std::string(kFileName) : (std::filesystem::path(folder) / kFileName).string();
    OpenLog();
}

Debugger::~Debugger() {
    closeLog();
}

bool Debugger::OpenLog() {
    // Closes any earlier handle first, so reopening does not leak it.
    closeLog();
    std::error_code ignored;
    // The error code form does not throw. A failure here is ignored because fopen then fails too
    // and is reported; a bare file name has no parent folder to create.
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ignored);
    // Opening with "w" empties the file, which is what ClearLog relies on; "b" keeps the "\r\n"
    // line ends as written on every platform.
    _file = std::fopen(_path.c_str(), "wb");
    if (!_file) engine::Log::warning("debugger", "cannot open %s: %s", _path.c_str(), std::strerror(errno));
    return _file != nullptr;
}

bool Debugger::ClearLog() {
    return OpenLog();
}

void Debugger::closeLog() {
    if (_file) std::fclose(_file);
    // Clearing the pointer makes a second close harmless and lets writeLine drop lines while no
    // file is open.
    _file = nullptr;
}

void Debugger::LogInfo(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine("INFO: ", format, arguments);
    va_end(arguments);
}

void Debugger::LogWarning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine("WARNING: ", format, arguments);
    va_end(arguments);
}

void Debugger::LogError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine("ERROR: ", format, arguments);
    va_end(arguments);
}

void Debugger::writeLine(const char* prefix, const char* format, va_list arguments) {
    if (!_file || !format) return;
    static constexpr char kEnd[] = "\r\n";
    char line[kLineBytes];
    const int prefixBytes = std::snprintf(line, sizeof line, "%s", prefix);
    // The text may take what is left after the prefix and the line end (and vsnprintf's terminator).
    const std::size_t room = sizeof line - prefixBytes - (sizeof kEnd - 1);
    // The return value is the full length the text wanted, not what fitted, and is negative on a
    // format error, in which case the line is dropped.
    const int wanted = std::vsnprintf(line + prefixBytes, room, format, arguments);
    if (wanted < 0) return;
    // Long text is cut but keeps its line end. If the buffer were 100 bytes, "INFO: " would take
    // 6, leaving room for 92, so at most 91 characters of text plus the 2 end bytes.
    const std::size_t textBytes = std::min<std::size_t>(std::size_t(wanted), room - 1);
    // Overwrites the terminator, so the line is no longer a C string and is written by its length.
    std::memcpy(line + prefixBytes + textBytes, kEnd, sizeof kEnd - 1);
    std::fwrite(line, 1, prefixBytes + textBytes + sizeof kEnd - 1, _file);
    // Flushed after each line, so lines already logged are not left in the stdio buffer if the
    // program crashes.
    std::fflush(_file);
}

}  // namespace pro
