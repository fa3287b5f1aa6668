// host/ScriptDriver.h: runs a test script (waits, taps, keys, expectations) against a run of the app.
//
// The language is described in docs/scripts.md. Each line is one command and its arguments,
// separated by blanks; an argument with blanks is written in double quotes. '#' starts a comment.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ScriptRunner.h"

namespace engine {
class HeadlessRunner;
class Node;
class Scene;
}  // namespace engine

class ScriptDriver;

/// What a command's handler works with: its arguments, the run, and the way to fail.
class ScriptContext {
public:
    ScriptContext(ScriptDriver& driver, std::vector<std::string> args) : _driver(driver), _args(std::move(args)) {}

    const std::vector<std::string>& args() const { return _args; }
    ScriptRunner& runner();
    ScriptDriver& driver() { return _driver; }
    /// Where `dump` and other reports go.
    std::ostream& out();

    /// Fails the line with `message`; the script stops after the handler returns.
    void fail(const std::string& message);
    bool failed() const { return _failed; }
    const std::string& failure() const { return _failure; }

    /// Argument `index` as a number; fails the line (and returns nullopt) when it is not one.
    std::optional<long> intArg(std::size_t index);
    std::optional<float> floatArg(std::size_t index);
    /// Fails with "usage: ..." unless there are between `min` and `max` arguments.
    bool expectArgs(std::size_t min, std::size_t max, const char* usage);

    /// Runs `count` frames; false (and the line fails) when the run's frame limit stops it first.
    bool waitFrames(long count);

private:
    ScriptDriver& _driver;
    std::vector<std::string> _args;
    bool _failed = false;
    std::string _failure;
};

class ScriptDriver {
public:
    using Handler = std::function<void(ScriptContext&)>;
    /// Reads a setting as text; nullopt when the key is not stored.
    using SettingReader = std::function<std::optional<std::string>(const std::string& key)>;

    /// The built-in commands are registered here; `runner` must outlive the driver.
    explicit ScriptDriver(ScriptRunner& runner);
    /// Drives a headless run (through a HeadlessScriptRunner of its own).
    explicit ScriptDriver(engine::HeadlessRunner& runner);
    ~ScriptDriver();

    /// Adds (or replaces) a command. The game registers its own ("start-level", "autoplay") this way.
    void addCommand(const std::string& name, Handler handler);
    bool hasCommand(const std::string& name) const { return _commands.count(name) != 0; }

    /// Runs a script file / text. Returns 0 when every line passed; otherwise prints
    /// "FILE:LINE: message" to the error stream and returns 1. Unknown commands are reported before
    /// anything runs.
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& fileName);

    /// Whether a line of `text` runs `command` (the host sets up offscreen drawing only for scripts
    /// that take screenshots).
    static bool usesCommand(const std::string& text, const std::string& command);

    /// Stops the run after this many frames of the runner in total (0: no limit).
    void setFrameLimit(uint64_t frames) { _frameLimit = frames; }
    uint64_t frameLimit() const { return _frameLimit; }
    /// Replaces how `expect-setting` reads values (default: engine::Settings).
    void setSettingReader(SettingReader reader) { _settingReader = std::move(reader); }
    /// Streams for reports (default std::cout) and failures (default std::cerr).
    void setOutput(std::ostream& out, std::ostream& err) { _out = &out, _err = &err; }

    ScriptRunner& runner() { return *_runner; }
    /// Whether the game has ended (quit, or its window was closed): no more frames run.
    bool gameEnded() const;
    std::ostream& out() { return *_out; }

    /// The node `name` in the running scene (the incoming scene while a transition runs), searched
    /// depth first; with `visibleOnly` the first one that is visible together with all its ancestors.
    engine::Node* findNode(const std::string& name, bool visibleOnly) const;
    /// The scene the commands look at: the running one, or the incoming one while a transition runs.
    engine::Scene* inspectedScene() const;
    /// The scene tree as text: one line per node with kind, name, position, visibility.
    std::string dumpTree() const;

private:
    friend class ScriptContext;
    struct Line {
        int number = 0;
        std::vector<std::string> words;
    };
    static bool splitLine(const std::string& text, std::vector<std::string>& words, std::string& error);
    void addBuiltins();
    void addInputCommands();
    void addExpectCommands();
    void addRunCommands();
    bool stepFrames(long count);

    std::unique_ptr<ScriptRunner> _ownRunner;  // set when made for a HeadlessRunner
    ScriptRunner* _runner;
    std::map<std::string, Handler> _commands;
    SettingReader _settingReader;
    uint64_t _frameLimit = 0;
    bool _limitReached = false;
    bool _gameEnded = false;
    std::ostream* _out;
    std::ostream* _err;
};
