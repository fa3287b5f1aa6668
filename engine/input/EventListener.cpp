// engine/input/EventListener.cpp: listener creation and the touch record.
#include "engine/input/EventListener.h"

#include <new>

namespace engine {

// Updates a touch's position record and creates the listener kinds. A starting touch sets all
// three locations to the same point, so its first delta is zero.
void Touch::setTouchInfo(int id, Vec2 location, bool isStart) {
    _id = id;
    if (isStart) {
        _startLocation = location;
        _previousLocation = location;
    } else {
        // Must run before _location is overwritten: moving from (10, 20) to (13, 18) then gives a
        // delta of (3, -2).
        _previousLocation = _location;
    }
    _location = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createWithInit(new (std::nothrow) EventListenerTouchOneByOne(), true);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createWithInit(new (std::nothrow) EventListenerTouchAllAtOnce(), true);
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createWithInit(new (std::nothrow) EventListenerKeyboard(), true);
}

}  // namespace engine
