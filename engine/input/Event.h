// engine/input/Event.h: touches, keys and the event objects listeners receive.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// Key codes with fixed numbers: the game's back key handling compares against 6 and 7.
enum class KeyCode : int {
    None = 0,
    Escape = 6,     // the device's back key; Escape on the desktop
    Backspace = 7,
    Enter = 35,
    Space = 59,
    Digit0 = 76, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left = 26, Right = 27, Up = 28, Down = 29,
};
/// The back key: Escape (6) or Backspace (7).
inline bool isBackKey(KeyCode code) { return code == KeyCode::Escape || code == KeyCode::Backspace; }

/// One finger (or the mouse) in design points, y up, world space.
class Touch {
public:
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    /// Used by the dispatcher.
    void setTouchInfo(int id, Vec2 location, bool isStart);

private:
    int _id = 0;
    Vec2 _location, _previousLocation, _startLocation;
};

/// What a listener callback receives besides the touch or key; stopPropagation() keeps it from every
/// listener after this one.
class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

}  // namespace engine
