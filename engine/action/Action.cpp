// engine/action/Action.cpp: the base classes of actions: targets, elapsed time and progress.
#include "engine/action/Action.h"

#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times are sums of floats: an action within this of its end is done, so 60 frames of 1/60 s
// finish a one-second action.
constexpr float kDoneEpsilonSeconds = 1e-5f;
}  // namespace

Action::Action() {
    ActionManager::instance();
}

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    _target = nullptr;
}

bool Action::isDone() const {
    return true;
}

bool ActionInterval::initWithDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::error("action", "refused an action duration of %g s", seconds);
        return false;
    }
    _duration = seconds;
    return true;
}

bool ActionInterval::isDone() const {
    return _elapsed + kDoneEpsilonSeconds >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    update(isDone() ? 1.0f : _elapsed / _duration);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    update(1);
    _done = true;
}

}  // namespace engine
