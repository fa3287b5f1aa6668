// framework/MotionActions.h: the framework's own motion actions: parabolic flights, a circle, a turning
// Bezier.
#pragma once

#include "engine/action/Ease.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Geometry.h"

namespace pro {

/// Flies from `from` to `to` (parent space) along a parabola whose turning point lies at height `apexY`.
/// Callers put the apex beyond both end heights on the same side (above both for an arc, below both for
/// a dip); the apex may sit exactly at the end height. With equal x the move is vertical: up (or down) to
/// the apex and back to `to` at one constant speed. Any other apex (at the start height, between the end
/// heights) has no such parabola: the node then flies in a straight line. Every flight ends exactly on `to`.
class ParabolicSpline1To : public engine::ActionInterval {
public:
    /// Autoreleased; nullptr when the duration is refused.
    static ParabolicSpline1To* create(float seconds, engine::Vec2 from, engine::Vec2 to, float apexY);

    ParabolicSpline1To* clone() const override;
    /// The same curve flown from `to` back to `from`.
    ParabolicSpline1To* reverse() const override;
    void update(float t) override;

    /// Where the flight is at progress t (0..1); t >= 1 gives exactly `to`.
    engine::Vec2 positionAt(float t) const;
    bool isVertical() const { return _shape == Shape::Vertical; }
    bool isStraight() const { return _shape == Shape::Straight; }
    /// The apex x and the curve factor of a curved flight (y = apexY + k (x - xv)^2).
    float getApexX() const { return _xv; }
    float getCurveFactor() const { return _k; }

protected:
    ParabolicSpline1To() = default;
    bool init(float seconds, engine::Vec2 from, engine::Vec2 to, float apexY);

private:
    enum class Shape { Curved, Vertical, Straight };

    engine::Vec2 _from;
    engine::Vec2 _to;
    float _apexY = 0;
    Shape _shape = Shape::Straight;
    float _k = 0;   // curve factor of a curved flight
    float _xv = 0;  // apex x of a curved flight
};

/// Two parabolic halves meeting at `middle`: from `from` to `middle` in the first half of the time and on
/// to `to` in the second. A half whose end lies level with or straight above `middle` moves its y in a
/// line. Ends exactly on `to`.
class ParabolicSpline2To : public engine::ActionInterval {
public:
    static ParabolicSpline2To* create(float seconds, engine::Vec2 from, engine::Vec2 to, engine::Vec2 middle);

    ParabolicSpline2To* clone() const override;
    /// From `to` through `middle` back to `from`.
    ParabolicSpline2To* reverse() const override;
    void update(float t) override;
    engine::Vec2 positionAt(float t) const;

protected:
    ParabolicSpline2To() = default;
    bool init(float seconds, engine::Vec2 from, engine::Vec2 to, engine::Vec2 middle);

private:
    /// (end.y - middle.y) / (end.x - middle.x)^2, or 0 when either difference is 0.
    static float curveFactor(engine::Vec2 end, engine::Vec2 middle);

    engine::Vec2 _from;
    engine::Vec2 _to;
    engine::Vec2 _middle;
    float _factorFirst = 0;
    float _factorSecond = 0;
};

/// Turns the node about `centre` by `degrees` (clockwise positive) from where it stands when it starts.
/// A stretched circle is drawn for a screen stretched by pro::ScaledLayer's rate: the offset's y is
/// measured in screen proportions, so the path looks round on the stretched screen.
class CircleTo : public engine::ActionInterval {
public:
    static CircleTo* create(float seconds, engine::Vec2 centre, float degrees, bool stretched);

    /// Same centre, angle and stretched flag.
    CircleTo* clone() const override;
    /// The opposite turn, with the same stretched flag.
    CircleTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    bool isStretched() const { return _stretched; }
    float getRadius() const { return _radius; }
    float getStartAngle() const { return _startAngle; }

protected:
    CircleTo() = default;
    bool init(float seconds, engine::Vec2 centre, float degrees, bool stretched);

private:
    /// The screen's y-to-x stretch for a stretched circle (1 when unknown), else 1.
    float rate() const;

    engine::Vec2 _centre;
    float _degrees = 0;
    bool _stretched = false;
    float _radius = 0;
    float _startAngle = 0;
};

/// The engine's Bezier move to absolute control points and end that also turns the node to face along its
/// path (pro::Math::getRotation from the last step's position to the new one). A step that moves the node
/// by (nearly) nothing keeps the rotation it had, so the node never snaps to "straight up".
class BezierToEx : public engine::BezierTo {
public:
    /// Steps shorter than this (points) do not turn the node.
    static constexpr float kMinTurnStep = 0.001f;

    static BezierToEx* create(float seconds, const engine::BezierConfig& config);
    BezierToEx* clone() const override;
    /// The same curve flown backwards: from the end through the second and then the first control point
    /// to the point where this action started. The start is known once the action has run on a node; the
    /// reverse of one that never ran ends at the parent-space origin.
    BezierToEx* reverse() const override;
    void update(float t) override;

protected:
    BezierToEx() = default;
};

}  // namespace pro

/// The easing kind that runs the other way: each in kind becomes the matching out kind and each out kind
/// the matching in kind; linear and the in-out kinds stay as they are.
engine::EaseKind reverseTweenType(engine::EaseKind kind);
