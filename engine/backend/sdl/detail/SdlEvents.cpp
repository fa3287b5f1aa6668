// engine/backend/sdl/detail/SdlEvents.cpp: mapping SDL events onto the engine's input and lifecycle.
#include "engine/backend/sdl/detail/SdlEvents.h"

#include "engine/backend/sdl/SdlWindowView.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine::detail {

// Sorts SDL events by type into handlers that keep the touch, background and quit flags and pass
// the rest on: touches and keys to the running scene through EventDispatcher, lifecycle changes to
// the Application. Mouse and key input is dropped while no scene runs. The touch flag links the
// handlers: a press sets it, motion counts only while it is set, and a release or a move to the
// background clears it. Quitting only raises a flag, which the owner reads through
// isQuitRequested().
KeyCode keyCodeFor(SDL_Keycode key) {
    // SDL's digit keys have consecutive codes, so the offset from SDLK_0 carries over: SDLK_7
    // gives Digit0 + 7. This needs the ten digit values of KeyCode to stay consecutive and in
    // order.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key arrives as AC_BACK
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

void SdlEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            // SDL has one event queue for all windows, so closing or resizing another window must
            // not act on this one.
            if (event.window.windowID == _view.windowId()) handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        default:
            break;
    }
}

void SdlEvents::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // For this event data1 and data2 are the new width and height. SDL sends it for
            // resizes by the program as well as by the user.
            _view.setFrameSize(Size(static_cast<float>(event.data1), static_cast<float>(event.data2)));
            break;
        default:
            break;
    }
}

void SdlEvents::handleMouse(const SDL_Event& event) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return;
    TouchPhase phase;
    Vec2 pixel;
    if (event.type == SDL_MOUSEMOTION) {
        // Motion with no button held is hovering, which has no touch phase.
        if (!_touchDown || event.motion.windowID != _view.windowId()) return;
        phase = TouchPhase::Moved;
        pixel = Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    } else {
        if (event.button.button != SDL_BUTTON_LEFT || event.button.windowID != _view.windowId()) return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A release without a press (the press went to another window) is no touch.
        if (down == _touchDown) return;
        // Only a change of state gets here: from false, a press sets the flag and gives Began, and
        // the release after it clears the flag and gives Ended.
        _touchDown = down;
        phase = down ? TouchPhase::Began : TouchPhase::Ended;
        pixel = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    }
    // Kept as well as dispatched, because a later cancel in enterBackground() has no mouse event
    // to take a position from.
    _lastTouch = _view.frameToDesign(pixel);
    EventDispatcher::instance().dispatchTouch(scene, phase, 0, _lastTouch);
}

void SdlEvents::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;  // a held key is one press
    const KeyCode code = keyCodeFor(event.keysym.sym);
    Scene* scene = Director::instance().getRunningScene();
    if (code == KeyCode::None || !scene) return;
    EventDispatcher::instance().dispatchKey(scene, code, event.type == SDL_KEYDOWN);
}

void SdlEvents::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    // A press held while the window goes away would never see its release: it is cancelled instead.
    if (_touchDown) {
        // Cleared even when no scene is running, so a release that still arrives later matches the
        // flag and is ignored, and the next press begins a new touch.
        _touchDown = false;
        if (Scene* scene = Director::instance().getRunningScene()) {
            EventDispatcher::instance().dispatchTouch(scene, TouchPhase::Cancelled, 0, _lastTouch);
        }
    }
    // Called last, so the scene has seen its touch cancelled before the application reacts to the
    // background.
    _app.applicationDidEnterBackground();
}

void SdlEvents::enterForeground() {
    // The flag starts false, so the focus gained when the window first opens does not count as a
    // return.
    if (!_inBackground) return;
    _inBackground = false;
    _app.applicationWillEnterForeground();
}

}  // namespace engine::detail
