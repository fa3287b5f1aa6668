// pieces/detail/ParabolicFlight.cpp: the parabola through the turning height, vertical flights included.
#include "pieces/detail/ParabolicFlight.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace pieces_detail {

ParabolicFlight* ParabolicFlight::create(float seconds, engine::Vec2 from, engine::Vec2 to, float apexY) {
    auto* action = new (std::nothrow) ParabolicFlight();
    if (action && action->initFlight(seconds, from, to, apexY)) {
        action->autorelease();
        return action;
    }
    // Initialisation failed, so the reference held since `new` is given up here; on success
    // autorelease takes charge of it.
    if (action) action->release();
    return nullptr;
}

bool ParabolicFlight::initFlight(float seconds, engine::Vec2 from, engine::Vec2 to, float apexY) {
    _from = from;
    _to = to;
    _apexY = apexY;
    _vertical = from.x == to.x;
    if (!_vertical) {
        // A turning height level with the start would divide by zero: such a flight is a straight line.
        float g = from.y != apexY ? (to.y - apexY) / (from.y - apexY) : 0;
        float h = std::sqrt(std::fabs(g));
        // The curve is y = apexY + k (x - xv)^2, and h is the ratio of the horizontal distances
        // from the turning point to the end and to the start. From (0, 0) to (30, 75) with apexY
        // 100: g = 0.25, h = 0.5, xv = 20, k = -0.25, and x = 30 gives 75 again.
        _xv = (to.x + h * from.x) / (1 + h);
        float dx = from.x - _xv;
        _k = dx != 0 ? (from.y - apexY) / (dx * dx) : 0;
    }
    return initWithDuration(seconds);
}

engine::Vec2 ParabolicFlight::pointAt(float t) const {
    // The end point is returned as given, so rounding cannot leave the target slightly off.
    if (t >= 1) return _to;
    if (!_vertical) {
        float x = _from.x + (_to.x - _from.x) * t;
        return {x, _apexY + _k * (x - _xv) * (x - _xv)};
    }
    // d is the signed path length, up and then down, covered at constant speed. From y 0 through
    // 100 to 50, d is 150 and the turn comes at e = 2/3. A zero d would break the division, so the
    // flight stays at its start until t reaches 1.
    float d = 2 * _apexY - _from.y - _to.y;
    if (d == 0) return _from;
    float e = (_apexY - _from.y) / d;
    return {_from.x, t < e ? _from.y + d * t : _apexY - d * (t - e)};
}

void ParabolicFlight::update(float t) {
    if (_target) _target->setPosition(pointAt(t));
}

ParabolicFlight* ParabolicFlight::clone() const {
    return create(_duration, _from, _to, _apexY);
}

ParabolicFlight* ParabolicFlight::reverse() const {
    return create(_duration, _to, _from, _apexY);
}

}  // namespace pieces_detail
