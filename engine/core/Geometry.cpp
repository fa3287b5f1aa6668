// engine/core/Geometry.cpp: the non-trivial geometry helpers.
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

// Defines the shared constants and the longer geometry calculations: line intersection, bounding
// boxes, and combining and inverting transforms. Degenerate input gets a fixed answer instead of a
// division by zero: a zero vector, false or the identity.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

Vec2 Vec2::normalized() const {
    float len = length();
    return len > 0 ? Vec2(x / len, y / len) : Vec2();
}

// The lines are endless: s and t may fall outside 0..1, so a segment test must check them too.
// Either pointer may be null, and neither is written on false. For (0,0)-(4,0) and (1,-1)-(1,1),
// denom is 8, s is 0.25 and t is 0.5, meeting at (1,0).
bool Vec2::isLineIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float* s, float* t) {
    // Solve a + s (b - a) = c + t (d - c).
    Vec2 ab = b - a, cd = d - c, ca = a - c;
    float denom = cd.y * ab.x - cd.x * ab.y;
    if (denom == 0) return false;
    if (s) *s = (cd.x * ca.y - cd.y * ca.x) / denom;
    if (t) *t = (ab.x * ca.y - ab.y * ca.x) / denom;
    return true;
}

// An empty rectangle still counts with its origin: Rect::ZERO joined with (5,5,1,1) gives
// (0,0,6,6).
Rect Rect::unionWith(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// All four corners are needed, since a rotation can make any of them the extreme. A quarter turn
// counter-clockwise takes (0,0,2,1) to (-1,0,1,2).
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
            b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
}

// A zero determinant has no inverse and yields IDENTITY, which callers cannot tell from a real
// result. For scale 2 with tx 10, the inverse has scale 0.5 and tx -5, taking 14 back to 2.
AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return IDENTITY;
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
