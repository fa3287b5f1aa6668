// engine/input/EventListener.cpp: listener creation and the touch record.
#include "engine/input/EventListener.h"

namespace engine {

void Touch::setTouchInfo(int id, Vec2 location, bool isStart) {
    _id = id;
    if (isStart) {
        _startLocation = location;
        _previousLocation = location;
    } else {
        _previousLocation = _location;
    }
    _location = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace engine
