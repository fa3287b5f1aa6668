// host/ScriptRunner.cpp: the headless run as the script driver sees it.
#include "host/ScriptRunner.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/director/Director.h"

// Forwards a script's frames, touches, keys, lifecycle changes and screenshots to the headless
// runner, which holds all the state of the run. The scene lookup goes to the director instead and
// sits in the base class, so a kind of run that does not override it shares it.
engine::Scene* ScriptRunner::runningScene() const {
    return engine::Director::instance().getRunningScene();
}

// One frame is requested, so any count but 1 coming back is reported as no frame run.
bool HeadlessScriptRunner::stepFrame() {
    return _runner.step(1) == 1;
}

uint64_t HeadlessScriptRunner::frameCount() const {
    return _runner.frameCount();
}

void HeadlessScriptRunner::touch(engine::TouchPhase phase, engine::Vec2 location, int touchId) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return _runner.touchBegan(location, touchId);
        case engine::TouchPhase::Moved:
            return _runner.touchMoved(location, touchId);
        case engine::TouchPhase::Ended:
            return _runner.touchEnded(location, touchId);
        case engine::TouchPhase::Cancelled:
            return _runner.touchCancelled(location, touchId);
    }
}

void HeadlessScriptRunner::key(engine::KeyCode code, bool pressed) {
    if (pressed)
        _runner.keyPressed(code);
    else
        _runner.keyReleased(code);
}

void HeadlessScriptRunner::enterBackground() {
    _runner.enterBackground();
}
void HeadlessScriptRunner::enterForeground() {
    _runner.enterForeground();
}
bool HeadlessScriptRunner::canTakeScreenshots() const {
    return _runner.canTakeScreenshots();
}
bool HeadlessScriptRunner::screenshot(const std::string& path) {
    return _runner.screenshot(path);
}
