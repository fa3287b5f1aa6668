// engine/action/CompositeActions.cpp: sequence, spawn, repeat, repeat-for-ever, speed and targeted actions.
#include "engine/action/CompositeActions.h"

#include <algorithm>

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Drives actions built around other actions by turning one progress value or time step into calls
// on the inner ones. The timed wrappers convert their own 0..1 progress into the local progress of
// each part, while RepeatForever and Speed pass seconds on through step. Each wrapper retains its
// inner actions during init and releases them in its destructor. An inner action's callback may
// stop the wrapper in the middle of an update, so the loops test _target again after running a
// part.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) kept.push_back(action);
    }
    return kept;
}

// Calls clone() without a null test, so the list must have been through withoutNulls. The copies
// are not retained here; the composite built from them does that.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions) copies.push_back(action->clone());
    return copies;
}

// Must be matched by one releaseAll on the same list. An action listed twice is retained twice and
// later released twice, so the counts stay even.
void retainAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->retain();
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
}

}  // namespace

// --- Sequence ------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    // The explicit vector selects the other overload; passing the initializer list on as it is
    // would call this function again without end.
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Sequence();
    return createWithInit(action, action->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    // Nulls go first, because the loops below and every later walk over _actions call through the
    // pointers untested.
    _actions = withoutNulls(actions);
    retainAll(_actions);
    float total = 0;
    for (FiniteTimeAction* action : _actions) {
        total += action->getDuration();
        // Running sums: durations 1, 0 and 2 give ends 1, 1 and 3, so an instant action shares its
        // end with the one before it. The last sum is the length of the sequence, 0 for an empty
        // list.
        _endSeconds.push_back(total);
    }
    return initWithDuration(total);
}

Sequence::~Sequence() {
    releaseAll(_actions);
}

Sequence* Sequence::clone() const {
    return withTagOf(create(clones(_actions)), *this);
}

// Walks the list backwards and reverses each part, so the last action's reverse plays first.
// Unlike clone, it does not carry the tag over.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

// Starts no inner action. Each one is started by update when its turn comes, so it begins from
// whatever state the earlier ones left on the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current action can be running: update has already stopped the earlier ones, and the
    // later ones were never started. When this is called from inside the current action's own
    // update, the flag is still set, so the action is stopped here and update returns without
    // stopping it again.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // With durations 1 and 3, t = 0.5 gives now = 2: the first action is finished and stopped,
    // then the second is started and gets (2 - 1) / 3, about 0.33.
    float now = t * _duration;
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        float start = _current == 0 ? 0 : _endSeconds[_current - 1];
        // At t = 1 the comparison of seconds is bypassed, so rounding in the sums cannot leave the
        // last action unfinished.
        if (t < 1 && now < _endSeconds[_current]) {
            float duration = action->getDuration();
            if (duration <= 0) return;  // eased progress went back before an instant action: not yet
            float local = (now - start) / duration;
            // Eased progress may dip below 0: only the first action shows that (a run-up).
            action->update(_current == 0 ? local : std::max(local, 0.0f));
            return;
        }
        // Every action the frame passed over finishes, in order, once.
        action->update(1);
        if (!_target) return;  // the action stopped this sequence (its node went away)
        action->stop();
        ++_current;
        _currentStarted = false;
    }
}

// --- Spawn ---------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Spawn();
    return createWithInit(action, action->initWithActions(actions));
}

// Same filtering and retaining as Sequence, but the length is that of the longest part, or 0 when
// there are none.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _actions = withoutNulls(actions);
    retainAll(_actions);
    float longest = 0;
    for (FiniteTimeAction* action : _actions) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    releaseAll(_actions);
}

Spawn* Spawn::clone() const {
    return withTagOf(create(clones(_actions)), *this);
}

Spawn* Spawn::reverse() const {
    // Each reversed part waits so that all of them end together, as the originals started together.
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) {
        // For parts of 3 s and 1 s, the reversed short one waits 2 s and then runs for 1 s, ending
        // at 3 s with the long one. A part with no wait goes in directly, without a Sequence
        // around it.
        float wait = _duration - action->getDuration();
        FiniteTimeAction* back = action->reverse();
        reversed.push_back(wait > 0 ? Sequence::create({DelayTime::create(wait), back}) : back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per action, all cleared so that a restarted spawn runs every part again. update
    // indexes this list without a range test, so it has to be sized here first.
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Finished parts were stopped by update when they ended. The size test covers a spawn that
        // was never started, whose flag list is still empty.
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * _duration;
    for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        float duration = action->getDuration();
        // With parts of 1 s and 4 s at t = 0.5, now is 2: the first part's share is 2, so it
        // finishes, and the second gets 0.5. A part without duration counts as complete at the
        // first update, which also avoids dividing by zero.
        float local = t >= 1 || duration <= 0 ? 1 : now / duration;
        if (local < 1) {
            action->update(local);
            continue;
        }
        _finished[i] = true;
        action->update(1);
        if (_target) action->stop();
    }
}

// --- Repeat --------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    return createWithInit(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    // Refused before anything is stored, so _inner stays null and the destructor has nothing to
    // release.
    if (!action) {
        Log::error("action", "Repeat::create with a null action");
        return false;
    }
    _inner = action;
    _inner->retain();
    _times = times;
    // Zero times gives a duration of 0 and an inner action that is never started.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const {
    return withTagOf(create(_inner->clone(), _times), *this);
}
Repeat* Repeat::reverse() const {
    return create(_inner->reverse(), _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // update restarts the inner action right after each run except the last, so it is still
    // running exactly while runs remain. After the last run it has already been stopped.
    if (_completed < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // For 3 times at t = 0.5 this is 1.5: the first run is completed and the second is updated to
    // 0.5. A big jump in t completes several runs in one call, each with its own stop and restart.
    float runs = t * static_cast<float>(_times);  // progress counted in runs
    while (_target && _completed < _times) {
        // The t < 1 test makes the final update complete all remaining runs, whatever the rounding
        // of the product.
        if (t < 1 && runs < static_cast<float>(_completed + 1)) {
            _inner->update(runs - static_cast<float>(_completed));
            return;
        }
        _inner->update(1);
        // The inner action stopped this repeat, and stop() has already passed that on, since
        // _completed was not yet raised.
        if (!_target) return;
        _inner->stop();
        ++_completed;
        if (_completed < _times) _inner->startWithTarget(_target);
    }
}

// --- RepeatForever -------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    return createWithInit(repeat, repeat->initWithAction(action));
}

// Sets no duration, because this is a plain Action that never reports itself done; only a stop
// from outside ends it.
bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        Log::error("action", "RepeatForever::create with a null action");
        return false;
    }
    _inner = action;
    _inner->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return withTagOf(create(_inner->clone()), *this);
}
RepeatForever* RepeatForever::reverse() const {
    return create(_inner->reverse());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // A long frame may cover several runs; a run of no duration happens once per frame.
    while (_target && _inner->isDone()) {
        // Read before the restart, while the inner action still holds the finished run's time. A 1
        // s run found at 1.25 s elapsed leaves 0.25 s for the next one.
        float leftover = std::max(0.0f, _inner->getElapsed() - _inner->getDuration());
        _inner->stop();
        _inner->startWithTarget(_target);
        _inner->step(0);  // the run's start
        // Without the duration test, a run of no length would be done again after every step and
        // the loop would not end. With nothing left over, the new run waits for the next frame.
        if (!_target || _inner->getDuration() <= 0 || leftover <= 0) return;
        _inner->step(leftover);
    }
}

// --- Speed ---------------------------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) {
    auto* wrapper = new Speed();
    return createWithInit(wrapper, wrapper->initWithAction(action, speed));
}

// The speed is stored unchecked; at 0 the inner action receives steps of 0 seconds and its time
// stands still.
bool Speed::initWithAction(Action* action, float speed) {
    if (!action) {
        Log::error("action", "Speed::create with a null action");
        return false;
    }
    _inner = action;
    _inner->retain();
    _speed = speed;
    return true;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

Speed* Speed::clone() const {
    return withTagOf(create(_inner->clone(), _speed), *this);
}
Speed* Speed::reverse() const {
    return create(_inner->reverse(), _speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // The factor is read at every step, so setSpeed takes effect from the next frame on: at speed
    // 2, a step of 0.02 s advances the inner action by 0.04 s.
    _inner->step(dt * _speed);
}
bool Speed::isDone() const {
    // The wrapper keeps no time of its own, so the inner action alone decides when it ends.
    return _inner->isDone();
}

// --- TargetedAction ------------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* wrapper = new TargetedAction();
    return createWithInit(wrapper, wrapper->initWithTarget(target, action));
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        // With both arguments null, the message names the node.
        Log::error("action", "TargetedAction::create with a null %s", target ? "action" : "node");
        return false;
    }
    _forcedTarget = target;
    // Holds the node for as long as this action exists, even if it leaves the scene meanwhile.
    _forcedTarget->retain();
    _inner = action;
    _inner->retain();
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    if (_inner) _inner->release();
    if (_forcedTarget) _forcedTarget->release();
}

TargetedAction* TargetedAction::clone() const {
    // The copy acts on the same node; only the inner action is duplicated.
    return withTagOf(create(_forcedTarget, _inner->clone()), *this);
}
TargetedAction* TargetedAction::reverse() const {
    return create(_forcedTarget, _inner->reverse());
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The wrapper itself keeps the node it was started on, while the inner action gets the fixed
    // one.
    _inner->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    // Both have the same duration, so progress needs no conversion.
    _inner->update(t);
}

}  // namespace engine
