// pieces/detail/ParabolicFlight.h: a flight along a parabola between two points through a given turning
// height (the motion of pieces flying to their goal icons). It stands in for the framework's parabolic
// motion action until the framework offers one; the curve is the same.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace pieces_detail {

class ParabolicFlight : public engine::ActionInterval {
public:
    /// Autoreleased; none for a negative duration. Points are in the target's parent space.
    static ParabolicFlight* create(float seconds, engine::Vec2 from, engine::Vec2 to, float apexY);

    ParabolicFlight* clone() const override;
    ParabolicFlight* reverse() const override;
    void update(float t) override;

    /// The point at progress t (0..1).
    engine::Vec2 pointAt(float t) const;

private:
    ParabolicFlight() = default;
    bool initFlight(float seconds, engine::Vec2 from, engine::Vec2 to, float apexY);

    engine::Vec2 _from, _to;
    float _apexY = 0;
    bool _vertical = false;
    float _k = 0;   // curve factor
    float _xv = 0;  // x of the turning point
};

}  // namespace pieces_detail
