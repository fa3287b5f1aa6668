// engine/action/InstantActions.cpp: show, hide, place, call-function and remove-self.
#include "engine/action/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    return createWithInit(action, true);
}
Show* Show::clone() const {
    return withTagOf(create(), *this);
}
// The new Hide doesn't depend on what the node looked like before: a node that was already visible
// ends up hidden when the reverse runs. Unlike clone, this path doesn't go through withTagOf.
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float t) {
    // The progress value is ignored, so any update has the full effect and repeating it changes
    // nothing further.
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    return createWithInit(action, true);
}
Hide* Hide::clone() const {
    return withTagOf(create(), *this);
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float t) {
    if (_target) _target->setVisible(false);
}

Place* Place::create(Vec2 position) {
    auto* action = new Place();
    action->_position = position;
    return createWithInit(action, true);
}
Place* Place::clone() const {
    return withTagOf(create(_position), *this);
}
// The node's earlier position is never recorded, so there is nothing to go back to; the reverse
// places it at the same point.
Place* Place::reverse() const {
    return clone();
}
void Place::update(float t) {
    if (_target) _target->setPosition(_position);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    // Tested before the std::move below, because a moved-from std::function is left in an
    // unspecified state.
    bool ok = static_cast<bool>(function);
    if (!ok) Log::error("action", "CallFunc::create with an empty function");
    action->_function = std::move(function);
    return createWithInit(action, ok);
}
CallFunc* CallFunc::clone() const {
    // Copying the std::function copies its captures, so captured pointers and references lead to
    // the same objects from both actions.
    return withTagOf(create(_function), *this);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}
void CallFunc::update(float t) {
    if (_target) _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    bool ok = static_cast<bool>(function);
    if (!ok) Log::error("action", "CallFuncN::create with an empty function");
    action->_function = std::move(function);
    return createWithInit(action, ok);
}
CallFuncN* CallFuncN::clone() const {
    return withTagOf(create(_function), *this);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}
void CallFuncN::update(float t) {
    if (_target) _function(_target);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    return createWithInit(action, true);
}
RemoveSelf* RemoveSelf::clone() const {
    return withTagOf(create(_cleanup), *this);
}
RemoveSelf* RemoveSelf::reverse() const {
    return clone();
}
void RemoveSelf::update(float t) {
    // Keep this the last statement: the removal can stop this action, so no member should be read
    // after it.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
