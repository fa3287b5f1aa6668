// engine/action/Action.h: the base classes of actions: things a node runs over time.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// An action changes its target over time. Every action can be cloned (a fresh copy, not started, with
/// the same tag) and reversed (a fresh action that undoes it), and carries a tag for lookup on its node.
/// An action runs on one target at a time; run a clone to use it on another node. Actions that go to
/// an absolute value (MoveTo, ScaleTo, FadeTo, ...) cannot know before they run what undoes them: their
/// reverse is a clone. Create actions with their `create` functions (autoreleased; nullptr when the
/// arguments are refused, such as a negative or non-finite duration) and run them with
/// Node::runAction; the ActionManager steps them once per frame.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    /// A fresh action doing the opposite; actions with no meaningful reverse return a clone.
    virtual Action* reverse() const = 0;

    /// Called once when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed (finished or stopped). Clears the target: composite actions
    /// check it after each part, so a part that stops the whole (a node removing itself) ends the step.
    virtual void stop();
    /// Advances by `dt` seconds of game time.
    virtual void step(float dt) = 0;
    /// `t` in 0..1 of the action's progress.
    virtual void update(float t) {}
    virtual bool isDone() const;

    Node* getTarget() const { return _target; }
    /// The node this action was started on (kept while it runs, even if a wrapper changes _target).
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    /// Makes sure the ActionManager exists, so it is installed as the nodes' action runner before any
    /// node can run this action.
    Action();
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

/// Gives `copy` (a clone of `original` made by its `create`, or nullptr) the tag of its original and
/// returns it: the last step of every `clone`.
template <typename T>
T* withTagOf(T* copy, const Action& original) {
    if (copy) copy->setTag(original.getTag());
    return copy;
}

/// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0;
};

/// Base of actions that take time: tracks elapsed time and calls update(t) with t = elapsed / duration.
/// The first step after start counts no time and shows the start (t = 0): an action started during a
/// frame draws its start state in that frame and moves from the next. t reaches exactly 1 at the end
/// (duration 0: at the first step). Custom actions derive from it and override startWithTarget,
/// update, clone and reverse.
class ActionInterval : public FiniteTimeAction {
public:
    /// False (logged) for a negative or non-finite duration.
    bool initWithDuration(float seconds);
    float getElapsed() const { return _elapsed; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    float _elapsed = 0;
    bool _firstTick = true;
};

/// Base of actions that act at once (show, hide, place, call-function, remove-self).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    bool _done = false;
};

}  // namespace engine
