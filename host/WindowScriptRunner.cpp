// host/WindowScriptRunner.cpp: the window loop's frame hook resuming the script, input and capture.
#include "host/WindowScriptRunner.h"

#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/backend/sdl/SdlWindowView.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace {

/// The renderer of the director's window; nullptr once the window is closed.
engine::GLRenderer* windowRenderer() {
    auto* view = dynamic_cast<engine::SdlWindowView*>(engine::Director::instance().getWindowView());
    return view ? view->renderer() : nullptr;
}

}  // namespace

int WindowScriptRunner::run(const std::function<int()>& script) {
    _fiber = std::make_unique<ScriptFiber>([this, &script] { _code = script(); });
    engine::SdlHostOptions options;
    options.nativeMessageBoxes = false;  // nobody is there to dismiss them; MessageBox still records
    options.onFrame = [this](uint64_t framesRun) { return onFrame(framesRun); };
    const int hostCode = engine::runSdlHost(_app, options);
    if (hostCode != 0 && !_fiber->isStarted()) return 1;
    // The loop has stopped: what is left of the script (all of it, when the game ended at once) runs
    // with no more frames, as a headless run does once the game has ended.
    _loopOver = true;
    while (!_fiber->isFinished()) _fiber->resume();
    if (std::exception_ptr error = _fiber->error()) std::rethrow_exception(error);
    return hostCode != 0 ? 1 : _code;
}

bool WindowScriptRunner::onFrame(uint64_t framesRun) {
    _frames = framesRun;
    _fiber->resume();
    return !_fiber->isFinished();  // the script's end closes the window
}

bool WindowScriptRunner::stepFrame() {
    if (_loopOver || !_fiber || !_fiber->isRunning()) return false;
    _fiber->suspend();  // the window runs its frame; the next frame's hook resumes here
    return !_loopOver;
}

void WindowScriptRunner::touch(engine::TouchPhase phase, engine::Vec2 location, int touchId) {
    engine::EventDispatcher::instance().dispatchTouch(runningScene(), phase, touchId, location);
}

void WindowScriptRunner::key(engine::KeyCode code, bool pressed) {
    engine::EventDispatcher::instance().dispatchKey(runningScene(), code, pressed);
}

void WindowScriptRunner::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    _app.applicationDidEnterBackground();
}

void WindowScriptRunner::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    _app.applicationWillEnterForeground();
}

bool WindowScriptRunner::canTakeScreenshots() const {
    return !_loopOver && windowRenderer();
}

bool WindowScriptRunner::screenshot(const std::string& path) {
    engine::GLRenderer* renderer = _loopOver ? nullptr : windowRenderer();
    return renderer && engine::saveScreenshot(*renderer, path);
}
