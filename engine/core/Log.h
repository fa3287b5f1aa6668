// engine/core/Log.h: tagged log lines, quiet by default, with a capture hook for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;

    /// printf-style; the line goes to the sink (stderr by default) when level >= threshold.
    static void debug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void info(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void warning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void error(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void write(LogLevel level, const char* tag, const std::string& message);

    /// Lines below this level are dropped. Default Warning: quiet unless something is wrong.
    static void setThreshold(LogLevel level);
    static LogLevel threshold();
    /// Replaces the output; an empty sink restores stderr.
    static void setSink(Sink sink);
};

/// Collects every log line (all levels) while alive, for tests that assert an expected error.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    /// True when some line at `level` or above contains `text`.
    bool contains(const std::string& text, LogLevel level = LogLevel::Debug) const;
    void clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    LogLevel _previousThreshold;
};

}  // namespace engine
