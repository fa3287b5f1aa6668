// engine/action/CompositeActions.h: actions made of actions: sequence, spawn, repeat, speed, targeted.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

/// Runs its actions one after another. Null entries are skipped, so `create(a, b, nullptr)` works.
/// However long a frame is, every action that the frame passes over is finished (instant ones fire
/// exactly once, in order); an action that stops the sequence (say by removing its node) ends the step.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    requires(std::is_convertible_v<Actions, FiniteTimeAction*>&&...) static Sequence* create(
        Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }

    Sequence* clone() const override;
    Sequence* reverse() const override;  // the reverses, in reverse order
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Sequence() = default;
    ~Sequence() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<float> _endSeconds;           // when each action ends, from the sequence's start
    std::size_t _current = 0;                 // first action not finished
    bool _currentStarted = false;
};

/// Runs its actions together; lasts as long as the longest. Shorter ones finish (once) at their own end.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    requires(std::is_convertible_v<Actions, FiniteTimeAction*>&&...) static Spawn* create(
        Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Spawn() = default;
    ~Spawn() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<bool> _finished;
};

/// Runs an action `times` times in a row (restarting it each time, so a MoveBy goes further each time).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    unsigned getTimes() const { return _times; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

protected:
    Repeat() = default;
    ~Repeat() override;
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 1;
    unsigned _completed = 0;
};

/// Runs an interval action again and again; never done. Time left over at the end of a run goes to
/// the next run, so a long frame completes as many runs as it covers.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    RepeatForever() = default;
    ~RepeatForever() override;
    bool initWithAction(ActionInterval* action);

    ActionInterval* _inner = nullptr;  // retained
};

/// Runs an action faster or slower: each step passes dt * speed on.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    Action* getInnerAction() const { return _inner; }

protected:
    Speed() = default;
    ~Speed() override;
    bool initWithAction(Action* action, float speed);

    Action* _inner = nullptr;  // retained
    float _speed = 1;
};

/// Runs an action on another node (retained while this action exists) as part of this one's timing,
/// such as a step of a sequence that moves a sibling.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    TargetedAction() = default;
    ~TargetedAction() override;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    Node* _forcedTarget = nullptr;       // retained
    FiniteTimeAction* _inner = nullptr;  // retained
};

}  // namespace engine
