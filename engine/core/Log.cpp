// engine/core/Log.cpp: the log sink and its levels.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Filters log lines by level and sends them to a replaceable sink or to stderr. The printf-style
// methods share one macro and meet in writeFormatted(), which formats the line and passes it to
// Log::write(). One mutex guards the threshold and the sink and stays held while the sink runs, so
// a sink must not call back into Log. LogCapture takes over both settings while it lives, then
// restores the old threshold and the stderr output.
std::mutex g_mutex;
LogLevel g_threshold = LogLevel::Warning;
Log::Sink g_sink;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}

void writeFormatted(LogLevel level, const char* tag, const char* format, va_list args) {
    // Skips the formatting work for dropped lines. The lock is released again before write(),
    // which repeats the test because it can also be called directly.
    if (level < Log::threshold()) return;
    char buffer[2048];
    // Longer messages are cut to 2047 characters plus the terminator.
    vsnprintf(buffer, sizeof buffer, format, args);
    Log::write(level, tag, buffer);
}
}  // namespace

// A macro because va_start has to run inside the variadic function itself, where `format` is the
// last named parameter.
#define ENGINE_LOG_FORWARD(level)          \
    va_list args;                          \
    va_start(args, format);                \
    writeFormatted(level, tag, format, args); \
    va_end(args)

void Log::debug(const char* tag, const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Debug); }
void Log::info(const char* tag, const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Info); }
void Log::warning(const char* tag, const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Warning); }
void Log::error(const char* tag, const char* format, ...) { ENGINE_LOG_FORWARD(LogLevel::Error); }

void Log::write(LogLevel level, const char* tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (level < g_threshold) return;
    if (g_sink) {
        // A null tag becomes empty text, since a std::string cannot be made from a null pointer.
        g_sink(level, tag ? tag : "", message);
    } else {
        std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag ? tag : "", message.c_str());
    }
}

void Log::setThreshold(LogLevel level) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_threshold = level;
}

LogLevel Log::threshold() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_threshold;
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

// The old threshold is read in the initialiser, before the body lowers it. The sink keeps `this`,
// so the object must stay at one address, which the deleted copy operations ensure.
LogCapture::LogCapture() : _previousThreshold(Log::threshold()) {
    Log::setThreshold(LogLevel::Debug);
    Log::setSink([this](LogLevel level, const std::string& tag, const std::string& message) {
        _lines.push_back({level, tag, message});
    });
}

LogCapture::~LogCapture() {
    // The sink goes first, so no later line can reach _lines once it is destroyed.
    Log::setSink({});
    Log::setThreshold(_previousThreshold);
}

bool LogCapture::contains(const std::string& text, LogLevel level) const {
    for (const Line& line : _lines) {
        if (line.level >= level && line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
