// host/ScriptCommands.cpp: the built-in script commands: time, input, expectations and run control.
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "host/ScriptDriver.h"

namespace {

using engine::Vec2;

// Takes 1e-4 of a frame off before rounding up, so that float error costs no extra frame: at a
// rate of 60, say, 0.1f comes to 6.00000009, which would round to 7 and with the slack gives 6.
long framesFor(float seconds) {
    // Rounded up: "wait 0.5" never waits less than half a second. Held to 0 .. the largest long, so that no
    // seconds (negative, or more than a long counts in frames) convert out of range.
    const double frames = std::ceil(double(seconds) * engine::HeadlessRunner::kFramesPerSecond - 1e-4);
    // Negated so that a NaN, which fails every ordered comparison, also gives 0 frames.
    if (!(frames > 0)) return 0;
    // With a 64-bit long the limit converts to the double 2^63, one above the largest long, so an
    // equal value must be held back too: casting it would overflow.
    if (!(frames < double(std::numeric_limits<long>::max()))) return std::numeric_limits<long>::max();
    return static_cast<long>(frames);
}

// Reads both coordinates before testing either. A bad one has already recorded its message in the
// context, so callers only have to return on nullopt.
std::optional<Vec2> pointArgs(ScriptContext& c, std::size_t first) {
    auto x = c.floatArg(first);
    auto y = c.floatArg(first + 1);
    if (!x || !y) return std::nullopt;
    return Vec2(*x, *y);
}

/// Began now, ended one frame later, at the same point.
void tapAt(ScriptContext& c, Vec2 point) {
    c.runner().touch(engine::TouchPhase::Began, point);
    // waitFrames also returns true when the game ended during the wait, so the release is withheld
    // only if the frame limit stopped the script.
    if (c.waitFrames(1)) c.runner().touch(engine::TouchPhase::Ended, point);
}

std::optional<engine::KeyCode> keyNamed(const std::string& name) {
    using engine::KeyCode;
    if (name == "back") return KeyCode::Escape;
    if (name == "backspace") return KeyCode::Backspace;
    if (name == "enter") return KeyCode::Enter;
    // The length test admits exactly one digit: "digit7" passes, "digit10" has seven characters
    // and falls through to nullopt.
    if (name.size() == 6 && name.compare(0, 5, "digit") == 0 && name[5] >= '0' && name[5] <= '9') {
        // Counts on Digit0 to Digit9 having consecutive values: "digit7" becomes Digit0 + 7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (name[5] - '0'));
    }
    return std::nullopt;
}

std::optional<engine::LogLevel> logLevelNamed(const std::string& name) {
    using engine::LogLevel;
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    if (name == "silent") return LogLevel::Silent;
    return std::nullopt;
}

}  // namespace

// A handler returns as soon as its context has failed. The result of a wait can be ignored where
// nothing follows it, since waitFrames records its own failure.
void ScriptDriver::addRunCommands() {
    addCommand("wait", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "wait SECONDS")) return;
        auto seconds = c.floatArg(0);
        if (!seconds) return;
        if (*seconds < 0) return c.fail("wait: seconds must not be negative");
        c.waitFrames(framesFor(*seconds));
    });
    addCommand("wait-frames", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "wait-frames N")) return;
        auto frames = c.intArg(0);
        if (!frames) return;
        if (*frames < 0) return c.fail("wait-frames: N must not be negative");
        c.waitFrames(*frames);
    });
    addCommand("background", [](ScriptContext& c) {
        if (c.expectArgs(0, 0, "background")) c.runner().enterBackground();
    });
    addCommand("foreground", [](ScriptContext& c) {
        if (c.expectArgs(0, 0, "foreground")) c.runner().enterForeground();
    });
    addCommand("seed", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "seed N")) return;
        // The cast wraps modulo 2^32, so "seed -1" seeds with 4294967295.
        if (auto seed = c.intArg(0)) engine::Random::seed(static_cast<uint32_t>(*seed));
    });
    addCommand("log", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "log debug|info|warning|error|silent")) return;
        auto level = logLevelNamed(c.args()[0]);
        if (!level) return c.fail("log: unknown level '" + c.args()[0] + "'");
        engine::Log::setThreshold(*level);
    });
    addCommand("dump", [this](ScriptContext& c) {
        if (c.expectArgs(0, 0, "dump")) c.out() << dumpTree() << std::flush;
    });
    addCommand("screenshot", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "screenshot FILE.png")) return;
        // A run without a renderer prints a note and goes on, so the same script can pass with and
        // without one.
        if (!c.runner().canTakeScreenshots()) {
            c.out() << "screenshot: no renderer in this run" << std::endl;
            return;
        }
        if (!c.runner().screenshot(c.args()[0])) c.fail("screenshot " + c.args()[0] + " could not be written");
    });
}

void ScriptDriver::addInputCommands() {
    addCommand("tap", [](ScriptContext& c) {
        if (!c.expectArgs(2, 2, "tap X Y")) return;
        if (auto point = pointArgs(c, 0)) tapAt(c, *point);
    });
    addCommand("tap-node", [this](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "tap-node NAME")) return;
        const std::string& name = c.args()[0];
        engine::Node* node = findNode(name, true);
        if (!node) {
            // The second, unrestricted search only chooses the message. A node that is visible
            // itself but sits under a hidden parent also counts as hidden.
            return c.fail(findNode(name, false) ? "tap-node: node '" + name + "' is hidden"
                                                : "tap-node: no node '" + name + "' in the running scene");
        }
        engine::Size size = node->getContentSize();
        // The centre in the node's own coordinates, (50, 20) for a 100 by 40 node, is turned into
        // world coordinates once: the release goes there even if the node moves in between.
        tapAt(c, node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    });
    addCommand("swipe", [](ScriptContext& c) {
        if (!c.expectArgs(4, 5, "swipe X1 Y1 X2 Y2 [SECONDS]")) return;
        auto from = pointArgs(c, 0);
        auto to = pointArgs(c, 2);
        std::optional<float> seconds = c.args().size() == 5 ? c.floatArg(4) : std::optional<float>(0.25f);
        if (!from || !to || !seconds) return;
        // At least one step, so a duration of zero or less still sends one Moved and the division
        // below has no zero divisor.
        long steps = std::max(1L, framesFor(*seconds));
        c.runner().touch(engine::TouchPhase::Began, *from);
        for (long i = 1; i <= steps; ++i) {
            if (!c.waitFrames(1)) return;
            // With 15 steps t runs from 1/15 to 1. The last Moved reaches the end point and the
            // release follows a frame later, so a swipe takes steps + 1 frames.
            float t = static_cast<float>(i) / static_cast<float>(steps);
            c.runner().touch(engine::TouchPhase::Moved, *from + (*to - *from) * t);
        }
        if (c.waitFrames(1)) c.runner().touch(engine::TouchPhase::Ended, *to);
    });
    addCommand("key", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "key back|backspace|enter|digit0..digit9")) return;
        auto code = keyNamed(c.args()[0]);
        if (!code) return c.fail("key: unknown key '" + c.args()[0] + "'");
        c.runner().key(*code, true);
        if (c.waitFrames(1)) c.runner().key(*code, false);
    });
}

// Expectations look once, at the moment the command runs, and do not wait for a state to come; a
// script has to wait before them.
void ScriptDriver::addExpectCommands() {
    addCommand("expect-node", [this](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "expect-node NAME")) return;
        const std::string& name = c.args()[0];
        if (findNode(name, true)) return;
        c.fail(findNode(name, false) ? "expected node '" + name + "' to be visible, it is hidden"
                                     : "expected node '" + name + "', there is none");
    });
    addCommand("expect-no-node", [this](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "expect-no-node NAME")) return;
        // Passes as well when the node exists but is hidden, or when no scene is running.
        if (findNode(c.args()[0], true)) c.fail("expected no visible node '" + c.args()[0] + "', there is one");
    });
    addCommand("expect-scene", [this](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "expect-scene NAME")) return;
        engine::Scene* scene = inspectedScene();
        if (!scene) return c.fail("expected scene '" + c.args()[0] + "', no scene is running");
        const auto& children = scene->getChildren();
        std::string layerName = children.empty() ? "" : children.front()->getName();
        if (scene->getName() == c.args()[0] || layerName == c.args()[0]) return;
        c.fail("expected scene '" + c.args()[0] + "', the running scene is '" + scene->getName() +
               "' with first child '" + layerName + "'");
    });
    addCommand("expect-setting", [this](ScriptContext& c) {
        if (!c.expectArgs(2, 2, "expect-setting KEY VALUE")) return;
        const std::string& key = c.args()[0];
        if (!_settingReader) return c.fail("expect-setting: no settings store in this run");
        std::optional<std::string> value = _settingReader(key);
        if (!value) return c.fail("expected setting '" + key + "' = '" + c.args()[1] + "', it is not stored");
        // Booleans are stored as integers: "true" and "false" match 1 and 0.
        const std::string& expected = c.args()[1];
        // The allowance goes one way: "true" matches a stored 1, but "1" does not match a stored
        // text "true". Other values compare as text, so "2.0" fails against a stored 2, which
        // reads as "2".
        bool sameBool = (expected == "true" && *value == "1") || (expected == "false" && *value == "0");
        if (*value != expected && !sameBool) {
            c.fail("expected setting '" + key + "' = '" + c.args()[1] + "', it is '" + *value + "'");
        }
    });
}
