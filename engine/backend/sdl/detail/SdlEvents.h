// engine/backend/sdl/detail/SdlEvents.h: SDL events to touches, keys, lifecycle moments and quitting.
#pragma once

#include <SDL.h>

#include "engine/input/Event.h"

namespace engine {
class Application;
class SdlWindowView;
}  // namespace engine

namespace engine::detail {

/// The engine key of an SDL key; KeyCode::None for keys the engine has no code for.
KeyCode keyCodeFor(SDL_Keycode key);

/// Turns the window's events into engine input: the left mouse button is touch 0 (in design points, y
/// up), keys with an engine code are pressed and released, minimising or losing focus sends the
/// application to the background and restoring or regaining focus brings it back (each moment once
/// per change, though SDL reports both a minimise and a focus loss), and closing the window asks to quit.
class SdlEvents {
public:
    SdlEvents(SdlWindowView& view, Application& app) : _view(view), _app(app) {}

    void handle(const SDL_Event& event);
    bool isQuitRequested() const { return _quit; }
    bool isInBackground() const { return _inBackground; }

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void enterBackground();
    void enterForeground();

    SdlWindowView& _view;
    Application& _app;
    bool _touchDown = false;
    Vec2 _lastTouch;  // design point of the touch's last event
    bool _inBackground = false;
    bool _quit = false;
};

}  // namespace engine::detail
