// framework/MotionActions.cpp: parabolic flights, the circle and the turning Bezier move.
#include "framework/MotionActions.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "framework/Math.h"
#include "framework/ScaledLayer.h"

namespace pro {

using engine::Vec2;

// --- ParabolicSpline1To ----------------------------------------------------------------------------

ParabolicSpline1To* ParabolicSpline1To::create(float seconds, Vec2 from, Vec2 to, float apexY) {
    auto* action = new ParabolicSpline1To();
    return engine::createWithInit(action, action->init(seconds, from, to, apexY));
}

bool ParabolicSpline1To::init(float seconds, Vec2 from, Vec2 to, float apexY) {
    _from = from;
    _to = to;
    _apexY = apexY;
    _shape = Shape::Straight;
    if (from.x == to.x) {
        // Up to the apex and back down (or down and up) at one speed needs the apex beyond both ends
        // (or at one of them) and some way to go; anything else would divide by zero or overshoot.
        float rise = apexY - from.y;
        float fall = apexY - to.y;
        if (rise * fall >= 0 && rise + fall != 0 && std::isfinite(rise + fall)) _shape = Shape::Vertical;
    } else {
        // The parabola through both ends with its turning point at apexY: g is the ratio of the two
        // heights below (or above) the apex, and only a finite g >= 0 has such a parabola.
        float startDrop = from.y - apexY;
        float g = startDrop != 0 ? (to.y - apexY) / startDrop : -1;
        if (std::isfinite(g) && g >= 0) {
            float h = std::sqrt(g);
            _xv = (to.x + h * from.x) / (1 + h);
            float dx = from.x - _xv;
            _k = startDrop / (dx * dx);
            if (std::isfinite(_xv) && std::isfinite(_k)) _shape = Shape::Curved;
        }
    }
    return initWithDuration(seconds);
}

Vec2 ParabolicSpline1To::positionAt(float t) const {
    if (t >= 1) return _to;
    switch (_shape) {
        case Shape::Curved: {
            float x = _from.x + (_to.x - _from.x) * t;
            return {x, _apexY + _k * (x - _xv) * (x - _xv)};
        }
        case Shape::Vertical: {
            float d = 2 * _apexY - _from.y - _to.y;  // the whole way, up and down
            float e = (_apexY - _from.y) / d;        // the share of it before the apex
            float y = t < e ? _from.y + d * t : _apexY - d * (t - e);
            return {_from.x, y};
        }
        case Shape::Straight:
            break;
    }
    return _from + (_to - _from) * t;
}

void ParabolicSpline1To::update(float t) {
    if (_target) _target->setPosition(positionAt(t));
}

ParabolicSpline1To* ParabolicSpline1To::clone() const {
    return engine::withTagOf(create(_duration, _from, _to, _apexY), *this);
}

ParabolicSpline1To* ParabolicSpline1To::reverse() const {
    return create(_duration, _to, _from, _apexY);
}

// --- ParabolicSpline2To ----------------------------------------------------------------------------

ParabolicSpline2To* ParabolicSpline2To::create(float seconds, Vec2 from, Vec2 to, Vec2 middle) {
    auto* action = new ParabolicSpline2To();
    return engine::createWithInit(action, action->init(seconds, from, to, middle));
}

float ParabolicSpline2To::curveFactor(Vec2 end, Vec2 middle) {
    float dx = end.x - middle.x;
    float dy = end.y - middle.y;
    if (dx == 0 || dy == 0) return 0;
    return dy / (dx * dx);
}

bool ParabolicSpline2To::init(float seconds, Vec2 from, Vec2 to, Vec2 middle) {
    _from = from;
    _to = to;
    _middle = middle;
    _factorFirst = curveFactor(from, middle);
    _factorSecond = curveFactor(to, middle);
    return initWithDuration(seconds);
}

Vec2 ParabolicSpline2To::positionAt(float t) const {
    if (t >= 1) return _to;
    bool firstHalf = t <= 0.5f;
    Vec2 start = firstHalf ? _from : _middle;
    Vec2 end = firstHalf ? _middle : _to;
    float factor = firstHalf ? _factorFirst : _factorSecond;
    float s = firstHalf ? 2 * t : 2 * (t - 0.5f);
    float x = start.x + (end.x - start.x) * s;
    if (factor == 0) return {x, start.y + (end.y - start.y) * s};
    return {x, _middle.y + factor * (x - _middle.x) * (x - _middle.x)};
}

void ParabolicSpline2To::update(float t) {
    if (_target) _target->setPosition(positionAt(t));
}

ParabolicSpline2To* ParabolicSpline2To::clone() const {
    return engine::withTagOf(create(_duration, _from, _to, _middle), *this);
}

ParabolicSpline2To* ParabolicSpline2To::reverse() const {
    return create(_duration, _to, _from, _middle);
}

// --- CircleTo --------------------------------------------------------------------------------------

CircleTo* CircleTo::create(float seconds, Vec2 centre, float degrees, bool stretched) {
    auto* action = new CircleTo();
    return engine::createWithInit(action, action->init(seconds, centre, degrees, stretched));
}

bool CircleTo::init(float seconds, Vec2 centre, float degrees, bool stretched) {
    _centre = centre;
    _degrees = degrees;
    _stretched = stretched;
    return initWithDuration(seconds);
}

float CircleTo::rate() const {
    if (!_stretched) return 1;
    // Before the first screen has measured the stretch it is unknown; a round circle is the safe choice.
    return ScaledLayer::_rateYX > 0 ? ScaledLayer::_rateYX : 1;
}

void CircleTo::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    Vec2 offset = target->getPosition() - _centre;
    if (_stretched) {
        ScaledLayer::initValues();
        offset.y *= rate();
    }
    _radius = offset.length();
    _startAngle = Math::getRotation(offset);
}

void CircleTo::update(float t) {
    if (!_target) return;
    float angle = _startAngle + _degrees * t;
    float r = Math::PI * (90 - angle) / 180;
    _target->setPosition(_centre.x + _radius * std::cos(r), _centre.y + _radius * std::sin(r) / rate());
}

CircleTo* CircleTo::clone() const {
    return engine::withTagOf(create(_duration, _centre, _degrees, _stretched), *this);
}

CircleTo* CircleTo::reverse() const {
    return create(_duration, _centre, -_degrees, _stretched);
}

// --- BezierToEx ------------------------------------------------------------------------------------

BezierToEx* BezierToEx::create(float seconds, const engine::BezierConfig& config) {
    auto* action = new BezierToEx();
    action->_toConfig = config;
    return engine::createWithInit(action, action->initWithConfig(seconds, config));
}

BezierToEx* BezierToEx::clone() const {
    return engine::withTagOf(create(_duration, _toConfig), *this);
}

BezierToEx* BezierToEx::reverse() const {
    engine::BezierConfig back{_toConfig.controlPoint2, _toConfig.controlPoint1, _initialStart};
    return engine::withTagOf(create(_duration, back), *this);
}

void BezierToEx::update(float t) {
    if (!_target) return;
    Vec2 previous = _previousPosition;
    engine::BezierTo::update(t);
    Vec2 position = _target->getPosition();
    // The first step (t = 0) and a pause on the curve move nothing: there is no direction to face.
    if ((position - previous).lengthSquared() > kMinTurnStep * kMinTurnStep) {
        _target->setRotation(Math::getRotation(previous, position));
    }
}

}  // namespace pro

engine::EaseKind reverseTweenType(engine::EaseKind kind) {
    return engine::reversedEase(kind);
}
