// engine/action/IntervalActions.h: actions that change one property of a node over time.
#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Moves by `delta` (parent space). Moves stack: each step adds only its own progress since its last
/// step, so two MoveBy (or a MoveBy and code that moves the node) add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDelta(float seconds, Vec2 delta);
    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

/// Moves to an absolute position (parent space) from wherever the node is when it starts; ends
/// exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, Vec2 position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override;  // a clone
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    bool initWithPosition(float seconds, Vec2 position);
    Vec2 _endPosition;
    Vec2 _startPosition;
};

/// Scales to absolute x and y scales; ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // a clone
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithScale(float seconds, float scaleX, float scaleY);
    float _endScaleX = 1, _endScaleY = 1;
    float _startScaleX = 1, _startScaleY = 1;
};

/// Multiplies the scales by factors (the end is the start scale times the factors).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // 1 / factor; a clone when a factor is 0
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
    float _factorX = 1, _factorY = 1;
};

/// Rotates to an absolute angle (degrees, clockwise) the short way round; ends exactly at the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // a clone
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool initWithAngle(float seconds, float degrees);
    float _endDegrees = 0;
    float _startDegrees = 0;
    float _deltaDegrees = 0;
};

/// Rotates by an angle (degrees, clockwise; any size, no wrapping).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool initWithAngle(float seconds, float degrees);
    float _deltaDegrees = 0;
    float _startDegrees = 0;
};

/// Fades the node's own opacity from its value at the start to `opacity`; ends exactly there.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // a clone
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float seconds, uint8_t opacity);
    uint8_t _endOpacity = 255;
    uint8_t _startOpacity = 255;
};

/// FadeTo 255; its reverse is a FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

/// FadeTo 0; its reverse is a FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

/// Tints the node's own colour to `color`; ends exactly there.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, Color3B color);
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
        return create(seconds, {r, g, b});
    }
    TintTo* clone() const override;
    TintTo* reverse() const override;  // a clone
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool initWithColor(float seconds, Color3B color);
    Color3B _endColor;
    Color3B _startColor;
};

/// Tints by signed per-channel amounts (each channel stays within 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    bool initWithDelta(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _startColor;
};

/// Waits; does nothing to its node.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

/// A cubic Bezier curve: the start, control points 1 and 2, and the end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Moves along a cubic Bezier curve whose control points and end are relative to the start. Like
/// MoveBy it stacks: when something else moves the node meanwhile, the start shifts by as much.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float seconds, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// The curve's offset from the start at t: (1-t)^3 * 0 + 3t(1-t)^2 c1 + 3t^2(1-t) c2 + t^3 end.
    static Vec2 bezierOffset(const BezierConfig& relative, float t);

protected:
    BezierBy() = default;
    bool initWithConfig(float seconds, const BezierConfig& config);
    BezierConfig _config;  // relative to the start
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

/// A Bezier move with absolute control points and end (parent space). Made relative when it starts,
/// so it stacks like BezierBy; when nothing else moved the node it ends exactly at the end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float seconds, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override;  // a clone
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierTo() = default;
    BezierConfig _toConfig;  // absolute
    Vec2 _initialStart;
};

}  // namespace engine
