// engine/action/InstantActions.h: actions that act at once: show, hide, place, call a function, remove.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Makes the node visible; its reverse is Hide.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

/// Makes the node invisible; its reverse is Show.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

/// Puts the node at a position (parent space).
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Place* clone() const override;
    Place* reverse() const override;  // a clone
    void update(float t) override;

protected:
    Place() = default;
    Vec2 _position;
};

/// Calls a function. A function that captures a node is stored on that node's own action, so it dies
/// with the node. The call may remove the node (even with cleanup) or stop the action safely.
class CallFunc : public ActionInstant {
public:
    /// nullptr for an empty function.
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // a clone
    void update(float t) override;

protected:
    CallFunc() = default;
    std::function<void()> _function;
};

/// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    /// nullptr for an empty function.
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;  // a clone
    void update(float t) override;

protected:
    CallFuncN() = default;
    std::function<void(Node*)> _function;
};

/// Removes the node from its parent, with cleanup by default (which stops this action too).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;  // a clone
    void update(float t) override;

protected:
    RemoveSelf() = default;
    bool _cleanup = true;
};

}  // namespace engine
