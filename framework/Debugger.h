// framework/Debugger.h: pro::Debugger, a plain-text log file in the game's writable folder for field
// diagnosis (nothing in the game writes to it).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "framework/ProcessService.h"

namespace pro {

class Debugger : public ProcessService<Debugger> {
public:
    /// The log file's name inside the writable folder.
    static constexpr const char* kFileName = "debugger.log";
    /// One line, its prefix and "\r\n" included, never exceeds this many bytes (longer text is cut).
    static constexpr int kLineBytes = 4096;

    // The singleton (getInstance, destroyInstance) is made on first use, which opens the log file for
    // writing (emptying it); destroying it closes the file.

    /// Opens the log file again for writing (emptying it); false when it cannot be opened.
    bool OpenLog();
    /// Closes the file and opens it again, empty.
    bool ClearLog();

    /// Each writes one line: "INFO: ", "WARNING: " or "ERROR: ", the text formatted as by printf (cut to
    /// fit the line), "\r\n", then flushes. Nothing is written while the file is not open.
    void LogInfo(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogWarning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool isOpen() const { return _file != nullptr; }
    /// The full path of the log file (in the writable folder when the debugger was made).
    const std::string& path() const { return _path; }

    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

private:
    friend class ProcessService<Debugger>;
    Debugger();
    void closeLog();
    void writeLine(const char* prefix, const char* format, va_list arguments);

    std::string _path;
    std::FILE* _file = nullptr;
};

}  // namespace pro
