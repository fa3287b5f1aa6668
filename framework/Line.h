// framework/Line.h: pro::Line, the line through two points, with distance and intersection queries.
#pragma once

#include "engine/core/Geometry.h"

namespace pro {

/// The line through `start` and `end`; its parameter t is 0 at the start and 1 at the end.
struct Line {
    engine::Vec2 start;
    engine::Vec2 end;

    constexpr Line() = default;
    constexpr Line(engine::Vec2 from, engine::Vec2 to) : start(from), end(to) {}

    /// Distance from the point to the line; t receives the parameter of the nearest point. Both are 0 when
    /// the line has no direction (start equals end).
    float distanceFrom(engine::Vec2 point, float& t) const;
    /// Intersection with another line: false when they are parallel; s is the parameter on this line, t on
    /// the other.
    bool intersectWithLine(const Line& other, float& s, float& t) const;
    /// Intersection with another line; `point` receives the crossing point.
    bool intersectWithLine(const Line& other, engine::Vec2& point) const;
    /// Parameters where the line meets the circle, t1 the smaller: false when it misses the circle (or the
    /// line has no direction).
    bool intersectWithCircle(engine::Vec2 centre, float radius, float& t1, float& t2) const;
    /// The same, giving the two crossing points.
    bool intersectWithCircle(engine::Vec2 centre, float radius, engine::Vec2& p1, engine::Vec2& p2) const;

    /// The point at parameter t.
    constexpr engine::Vec2 pointAt(float t) const { return start + (end - start) * t; }
};

}  // namespace pro
