// tests/unit/engine/backend/sdl/SdlTestApp.cpp: the recording test application and event helpers.
#include "tests/unit/engine/backend/sdl/SdlTestApp.h"

#include <cstdio>

#include "engine/backend/sdl/SdlWindowView.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// Sets up a scene that writes down every touch and key it gets, and pushes hand-made SDL events
// for that scene's window. The push functions put raw window coordinates on SDL's queue; what
// reaches the listeners comes back as text in `events`, so a test can compare both ends. The
// window is looked up through the director on each call, so applicationDidFinishLaunching() has to
// set the view first. Coordinates print with %g, so 32.0 reads "32".
std::string describe(const char* phase, Touch* touch) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g,%g", phase, touch->getLocation().x, touch->getLocation().y);
    return text;
}

// 0 when there is no view or it is not an SDL one; SDL gives that id to no window.
uint32_t windowId() {
    auto* view = dynamic_cast<SdlWindowView*>(Director::instance().getWindowView());
    return view ? view->windowId() : 0;
}

}  // namespace

bool SdlTestApp::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    // Launching without a window still succeeds, but leaves no view, scene or listeners behind.
    if (!makeWindow) return true;
    WindowView* view = WindowView::createWithRect("sdl test", Rect(0, 0, 160, 90), 2.0f);
    if (!view) return false;
    director.setWindowView(view);
    // By default 320 x 180 window pixels map to 128 x 72 points, a factor of 0.4 with y flipped: a
    // click at (80, 45) becomes (32, 72 - 18) = (32, 54).
    view->setDesignResolutionSize(designSize.width, designSize.height, policy);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
    auto* touches = EventListenerTouchOneByOne::create();
    // The comma expression logs the touch, then yields true to claim it, so its later phases are
    // reported too.
    touches->onTouchBegan = [this](Touch* t, Event*) { return events.push_back(describe("began", t)), true; };
    touches->onTouchMoved = [this](Touch* t, Event*) { events.push_back(describe("moved", t)); };
    touches->onTouchEnded = [this](Touch* t, Event*) { events.push_back(describe("ended", t)); };
    touches->onTouchCancelled = [this](Touch* t, Event*) { events.push_back(describe("cancelled", t)); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode c, Event*) {
        events.push_back("key " + std::to_string(int(c)) + " down");
    };
    keys->onKeyReleased = [this](KeyCode c, Event*) {
        events.push_back("key " + std::to_string(int(c)) + " up");
    };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, scene);
    director.runWithScene(scene);
    return true;
}

void pushMouseButton(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void pushMouseMotion(int x, int y, bool leftHeld) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId();
    // In a motion event `state` is a mask of held buttons, not the pressed/released flag of a
    // button event.
    event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    // data1 and data2 stay 0, so an event that carries a size or position carries zeros.
    event.window.event = id;
    SDL_PushEvent(&event);
}

Color4B readWindowPixel(int x, int y) {
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    // Fetched through SDL at run time, so the tests need not link a GL library.
    auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    auto* view = dynamic_cast<SdlWindowView*>(Director::instance().getWindowView());
    // Stays (0, 0, 0, 0) if the function or the view is unavailable.
    uint8_t rgba[4] = {};
    if (readPixels && view) {
        const int height = static_cast<int>(view->getFrameSize().height);
        // GL counts rows from the bottom: at a height of 180, y = 0 reads row 179.
        readPixels(x, height - 1 - y, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rgba);
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace engine::test
