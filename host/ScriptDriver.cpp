// host/ScriptDriver.cpp: script parsing, the run loop and the general commands.
#include "host/ScriptDriver.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"

// --- ScriptContext -------------------------------------------------------------------------------

ScriptRunner& ScriptContext::runner() { return _driver.runner(); }
std::ostream& ScriptContext::out() { return _driver.out(); }

// Only records the failure; the handler must return by itself, and runText reports the message
// once it has.
void ScriptContext::fail(const std::string& message) {
    if (_failed) return;  // the first reason is the one worth reading
    _failed = true;
    _failure = message;
}

std::optional<long> ScriptContext::intArg(std::size_t index) {
    if (index >= _args.size()) {
        fail("missing argument " + std::to_string(index + 1));
        return std::nullopt;
    }
    const std::string& text = _args[index];
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // Empty text is tested apart, because strtol then stops on the terminator just as after a full
    // parse. "12x" fails as the end pointer stops at the x; a number too large for long is clamped
    // to its range.
    if (text.empty() || *end != '\0') {
        fail("not a whole number: '" + text + "'");
        return std::nullopt;
    }
    return value;
}

std::optional<float> ScriptContext::floatArg(std::size_t index) {
    if (index >= _args.size()) {
        fail("missing argument " + std::to_string(index + 1));
        return std::nullopt;
    }
    const std::string& text = _args[index];
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns 1e50 into infinity; the finite test refuses all
    // three.
    if (text.empty() || *end != '\0' || !std::isfinite(value)) {
        fail("not a number: '" + text + "'");
        return std::nullopt;
    }
    return value;
}

bool ScriptContext::expectArgs(std::size_t min, std::size_t max, const char* usage) {
    if (_args.size() >= min && _args.size() <= max) return true;
    fail(std::string("usage: ") + usage);
    return false;
}

// Steps the game from inside the handler. False means the command has failed, now or before, and
// should do nothing more; the game ending early counts as a completed wait and gives true.
bool ScriptContext::waitFrames(long count) {
    if (_failed) return false;
    if (_driver.stepFrames(count)) return true;
    fail("stopped: the frame limit of " + std::to_string(_driver.frameLimit()) + " frames was reached");
    return false;
}

namespace {

/// Settings values as text for `expect-setting`: integers and booleans as decimal numbers, reals in
/// the shortest form that reads back, text as it is.
std::optional<std::string> readSettingText(const std::string& key) {
    engine::Settings& settings = engine::Settings::instance();
    if (!settings.hasKey(key)) return std::nullopt;
    // A default that no stored text is expected to equal: getting it back means the value is not
    // text, while empty text is still returned as text.
    const std::string noText = "\x01no text\x01";
    std::string text = settings.getString(key, noText);
    if (text != noText) return text;
    double number = settings.getDouble(key, std::nan(""));
    if (std::isnan(number)) return "(bytes)";
    // 9e15 lies below 2^53, up to which a double holds whole numbers exactly, so 3.0 reads as "3"
    // and nothing is rounded; larger ones go through "%.9g".
    if (std::floor(number) == number && std::fabs(number) < 9e15) return std::to_string(static_cast<int64_t>(number));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
    return std::string(buffer);
}

}  // namespace

// --- ScriptDriver --------------------------------------------------------------------------------

ScriptDriver::ScriptDriver(ScriptRunner& runner)
    : _runner(&runner), _settingReader(readSettingText), _out(&std::cout), _err(&std::cerr) {
    addBuiltins();
}

// Wraps the headless runner in an adapter the driver owns. _runner is read from _ownRunner, so
// _ownRunner has to be declared before it in the class.
ScriptDriver::ScriptDriver(engine::HeadlessRunner& runner)
    : _ownRunner(std::make_unique<HeadlessScriptRunner>(runner)),
      _runner(_ownRunner.get()),
      _settingReader(readSettingText),
      _out(&std::cout),
      _err(&std::cerr) {
    addBuiltins();
}

ScriptDriver::~ScriptDriver() = default;

// A name registered again replaces the earlier handler, built-ins included, as those are added in
// the constructor.
void ScriptDriver::addCommand(const std::string& name, Handler handler) { _commands[name] = std::move(handler); }

int ScriptDriver::runFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        *_err << path << ": cannot read the script" << std::endl;
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    return runText(text.str(), path);
}

bool ScriptDriver::splitLine(const std::string& text, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Only a # at the start of a word opens a comment: in "tap-node a#b" it is part of the
        // name.
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::string word;
        // A quoted word may hold spaces and # and may be empty, but cannot hold a quote, as there
        // is no escape. It ends at the closing quote, so "a b"c gives two words.
        if (c == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            word = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) word += text[i++];
        }
        words.push_back(word);
    }
    return true;
}

int ScriptDriver::runText(const std::string& text, const std::string& fileName) {
    // Read every line first, so a typo late in a script fails before minutes of frames have run.
    std::vector<Line> lines;
    std::istringstream stream(text);
    std::string rawLine;
    for (int number = 1; std::getline(stream, rawLine); ++number) {
        Line line{number, {}};
        std::string error;
        if (!splitLine(rawLine, line.words, error)) {
            *_err << fileName << ":" << number << ": " << error << std::endl;
            return 1;
        }
        if (line.words.empty()) continue;
        // Only command names are checked up front; a wrong argument shows when its command runs.
        if (!hasCommand(line.words[0])) {
            *_err << fileName << ":" << number << ": unknown command '" << line.words[0] << "'" << std::endl;
            return 1;
        }
        lines.push_back(std::move(line));
    }
    // Stops at the first failure. The loop does not look at gameEnded(), so expectations placed
    // after the end of the game are still checked.
    for (const Line& line : lines) {
        ScriptContext context(*this, std::vector<std::string>(line.words.begin() + 1, line.words.end()));
        _commands[line.words[0]](context);
        if (context.failed()) {
            *_err << fileName << ":" << line.number << ": " << context.failure() << std::endl;
            return 1;
        }
    }
    return 0;
}

// Compares only the first word of a line, so the name as an argument or in a comment does not
// count; lines that cannot be split are passed over.
bool ScriptDriver::usesCommand(const std::string& text, const std::string& command) {
    std::istringstream stream(text);
    std::string rawLine;
    while (std::getline(stream, rawLine)) {
        std::vector<std::string> words;
        std::string error;
        if (splitLine(rawLine, words, error) && !words.empty() && words[0] == command) return true;
    }
    return false;
}

bool ScriptDriver::stepFrames(long count) {
    for (long i = 0; i < count; ++i) {
        // The limit, 0 for none, applies to the runner's total frame count, not to this wait: at
        // frame 98 with a limit of 100, a wait of 5 steps twice and fails, while a wait of 2
        // succeeds.
        if (_frameLimit != 0 && _runner->frameCount() >= _frameLimit) return false;
        if (!_runner->stepFrame()) {
            _gameEnded = true;  // waits end early
            return true;
        }
    }
    return true;
}

namespace {

// Depth first, in child order: a child is tested before its descendants, and the first of several
// equal names wins. With visibleOnly a hidden node shuts off its whole subtree. The starting node
// is not tested; findNode does that.
engine::Node* findIn(engine::Node* node, const std::string& name, bool visibleOnly) {
    for (engine::Node* child : node->getChildren()) {
        if (visibleOnly && !child->isVisible()) continue;
        if (child->getName() == name) return child;
        if (engine::Node* found = findIn(child, name, visibleOnly)) return found;
    }
    return nullptr;
}

// Hidden nodes and their children are listed too, so a node that tap-node refuses can still be
// found here.
void dumpNode(const engine::Node* node, int depth, std::ostream& out) {
    out << std::string(depth * 2, ' ') << node->kindName();
    if (!node->getName().empty()) out << " \"" << node->getName() << "\"";
    out << " at (" << node->getPositionX() << ", " << node->getPositionY() << ")";
    if (node->getTag() != engine::Node::kInvalidTag) out << " tag " << node->getTag();
    if (!node->isVisible()) out << " hidden";
    out << "\n";
    for (const engine::Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

bool ScriptDriver::gameEnded() const {
    return _gameEnded || engine::Director::instance().isEnded();
}

// During a transition the running scene is the TransitionScene itself; its incoming scene is given
// instead, so that searches, dumps and expectations see the new screen before the fade is over.
// Null when nothing is running.
engine::Scene* ScriptDriver::inspectedScene() const {
    engine::Scene* scene = _runner->runningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

engine::Node* ScriptDriver::findNode(const std::string& name, bool visibleOnly) const {
    engine::Scene* scene = inspectedScene();
    if (!scene || (visibleOnly && !scene->isVisible())) return nullptr;
    if (scene->getName() == name) return scene;
    return findIn(scene, name, visibleOnly);
}

std::string ScriptDriver::dumpTree() const {
    std::ostringstream out;
    engine::Scene* scene = inspectedScene();
    if (!scene) return "(no running scene)\n";
    dumpNode(scene, 0, out);
    return out.str();
}

void ScriptDriver::addBuiltins() {
    addRunCommands();
    addInputCommands();
    addExpectCommands();
}
