// framework/Line.cpp: distance and intersection queries of pro::Line.
#include "framework/Line.h"

#include <cmath>

namespace pro {

float Line::distanceFrom(engine::Vec2 point, float& t) const {
    engine::Vec2 d = end - start;
    // The direction turned by 90 degrees, (3, 4) becoming (-4, 3). The line through the point
    // along it meets this line at the nearest point.
    engine::Vec2 perpendicular(-d.y, d.x);
    float s = 0;
    float u = 0;
    if (!engine::Vec2::isLineIntersect(start, end, point, point + perpendicular, &s, &u)) {
        t = 0;
        return 0;
    }
    // Not clamped to 0..1 here, so the nearest point may lie beyond start or end.
    t = s;
    return point.distance(pointAt(s));
}

bool Line::intersectWithLine(const Line& other, float& s, float& t) const {
    return engine::Vec2::isLineIntersect(start, end, other.start, other.end, &s, &t);
}

bool Line::intersectWithLine(const Line& other, engine::Vec2& point) const {
    float s = 0;
    float t = 0;
    if (!intersectWithLine(other, s, t)) return false;
    point = pointAt(s);
    return true;
}

bool Line::intersectWithCircle(engine::Vec2 centre, float radius, float& t1, float& t2) const {
    engine::Vec2 d = end - start;
    engine::Vec2 f = start - centre;
    float a = d.dot(d);
    if (a == 0) return false;
    // Putting start + d * t into the circle's equation gives a*t² + b*t + c = 0. From (-2, 0) to
    // (2, 0) with radius 1 around the origin: a = 16, b = -16, c = 3, discriminant 64, so t is
    // 0.25 and 0.75.
    float b = 2 * f.dot(d);
    float c = f.dot(f) - radius * radius;
    float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;
    float root = std::sqrt(discriminant);
    // a is positive here, so subtracting the root gives the smaller parameter; a tangent line
    // gives t1 equal to t2.
    t1 = (-b - root) / (2 * a);
    t2 = (-b + root) / (2 * a);
    return true;
}

bool Line::intersectWithCircle(engine::Vec2 centre, float radius, engine::Vec2& p1, engine::Vec2& p2) const {
    float t1 = 0;
    float t2 = 0;
    if (!intersectWithCircle(centre, radius, t1, t2)) return false;
    p1 = pointAt(t1);
    p2 = pointAt(t2);
    return true;
}

}  // namespace pro
