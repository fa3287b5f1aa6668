// engine/backend/headless/HeadlessRunner.cpp: the frame loop, input injection and lifecycle moments headless.
#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

// Stands in for the window and the wall clock so an application can run frame by frame under a
// caller's control. The constructor installs a global window factory and clock source; launch then
// starts the application, step advances the director and the frame count, and the input calls go
// straight to the running scene. shutdown takes the global hooks out again, and the destructor
// relies on it because the clock source points back at this object.
HeadlessRunner::HeadlessRunner(Size frameSize) : _frameSize(frameSize) {
    const bool followRequest = _frameSize.isEmpty();
    if (followRequest) _frameSize = Size(800, 400);
    // Read before the source is replaced below; afterwards nowSeconds would return a value based
    // on _clockStart itself.
    _clockStart = Clock::nowSeconds();
    Size size = _frameSize;
    WindowView::setFactory([size, followRequest](const std::string& title, Rect rect, float zoom) {
        const float scale = zoom > 0 ? zoom : 1.0f;
        const bool asked = followRequest && !rect.size.isEmpty();
        // With no fixed frame size, a request for 400 x 200 at zoom 2 gives a view of 800 x 400
        // pixels.
        return WindowView::createHeadless(asked ? Size(rect.size.width * scale, rect.size.height * scale) : size,
                                          title);
    });
    // Whole seconds only, by integer division: after 59 frames the clock still shows the start,
    // after 60 it shows one second more. _clockStart is read on each call, so setClockStart also
    // works later.
    Clock::setSource([this] { return _clockStart + static_cast<int64_t>(_frames / kFramesPerSecond); });
}

HeadlessRunner::~HeadlessRunner() { shutdown(); }

void HeadlessRunner::setClockStart(int64_t epochSeconds) { _clockStart = epochSeconds; }

bool HeadlessRunner::launch(Application& app) {
    _app = &app;
    SurfaceAttributes attributes;
    app.initGLContextAttrs(attributes);
    app.setSurfaceAttributes(attributes);
    if (!app.applicationDidFinishLaunching()) {
        Log::error("headless", "the application's launch failed");
        return false;
    }
    // An application that made no view of its own during launch still gets one, since the director
    // needs a size to work with.
    if (!Director::instance().hasWindowView()) {
        Director::instance().setWindowView(WindowView::createHeadless(_frameSize, "headless"));
    }
    return true;
}

int HeadlessRunner::step(int count) {
    Director& director = Director::instance();
    int run = 0;
    for (; run < count && !director.isEnded(); ++run) {
        director.mainLoop(kFrameSeconds);
        // Counted after the frame has run, so code inside the first frame sees a count of 0. The
        // frame in which the director ends is counted too.
        ++_frames;
    }
    return run;
}

bool HeadlessRunner::isEnded() const { return Director::instance().isEnded(); }

namespace {
void sendTouch(TouchPhase phase, Vec2 location, int touchId) {
    EventDispatcher::instance().dispatchTouch(Director::instance().getRunningScene(), phase, touchId, location);
}
}  // namespace

void HeadlessRunner::touchBegan(Vec2 location, int touchId) { sendTouch(TouchPhase::Began, location, touchId); }
void HeadlessRunner::touchMoved(Vec2 location, int touchId) { sendTouch(TouchPhase::Moved, location, touchId); }
void HeadlessRunner::touchEnded(Vec2 location, int touchId) { sendTouch(TouchPhase::Ended, location, touchId); }
void HeadlessRunner::touchCancelled(Vec2 location, int touchId) {
    sendTouch(TouchPhase::Cancelled, location, touchId);
}

void HeadlessRunner::keyPressed(KeyCode code) {
    EventDispatcher::instance().dispatchKey(Director::instance().getRunningScene(), code, true);
}

void HeadlessRunner::keyReleased(KeyCode code) {
    EventDispatcher::instance().dispatchKey(Director::instance().getRunningScene(), code, false);
}

void HeadlessRunner::enterBackground() {
    // A repeated call changes nothing, so the application gets one background moment before the
    // next foreground one.
    if (_inBackground) return;
    _inBackground = true;
    if (_app) _app->applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    if (_app) _app->applicationWillEnterForeground();
}

void HeadlessRunner::setRenderer(Renderer* renderer) {
    _renderer = renderer;
    Director::instance().setRenderer(renderer);
}

bool HeadlessRunner::screenshot(const std::string& path) {
    if (!_screenshotHandler) return false;
    if (!_screenshotHandler(path)) {
        Log::error("headless", "screenshot %s could not be written", path.c_str());
        return false;
    }
    return true;
}

void HeadlessRunner::shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    Director& director = Director::instance();
    // The director ends while the renderer and the virtual clock are still in place, so scenes
    // being torn down can use them.
    director.end();
    // A renderer that someone else has given the director since is left alone.
    if (director.getRenderer() == _renderer) director.setRenderer(nullptr);
    WindowView::setFactory(nullptr);
    Clock::setSource(nullptr);
}

}  // namespace engine
