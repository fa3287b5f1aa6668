// engine/core/Geometry.h: points, sizes, rectangles and 2D affine transforms in design points.
#pragma once

#include <cmath>

namespace engine {

// Small float value types for plane geometry that build on each other: a Rect is a Vec2 origin
// with a Size, and an AffineTransform maps points, directions and whole rectangles. Default
// construction gives zeros, except for the transform, which starts as the identity. Arithmetic
// returns new values, and only the compound assignments change their object. The longer
// calculations and the named constants are defined in Geometry.cpp.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: zero gives infinities or NaN, not an error.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of both floats; computed positions are better compared with fuzzyEquals().
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: a length under 5 is a squared length under 25.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector, negative when clockwise, and zero
    // when they are parallel: (1,0) with (0,1) gives 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    Vec2 normalized() const;
    /// Angle from the +x axis, radians, counter-clockwise.
    float angle() const { return std::atan2(y, x); }
    // Each axis is tested alone, so with epsilon 1 the points (0,0) and (1,1) are equal though
    // about 1.41 apart.
    bool fuzzyEquals(Vec2 o, float epsilon) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    /// Line intersection of A-B with C-D: true unless parallel; s and t are the parameters on each line.
    static bool isLineIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float* s, float* t);

    // Only declared here, because Vec2 is still incomplete inside its own definition.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    // One side of zero or less is enough to be empty, so negative sizes count too.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

    static const Size ZERO;
};

// Sizes are expected to be zero or more. With a negative width getMaxX() falls below getMinX(),
// and containsPoint() is then false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    /// Edges included.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates it, so touching edges count as intersecting:
    // (0,0,2,2) and (2,0,2,2) do.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// Smallest rectangle holding both.
    Rect unionWith(const Rect& r) const;

    static const Rect ZERO;
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the x axis vector (1,0) goes and (c, d) where (0,1) goes. The brace
    // initialisers here and in Geometry.cpp rely on this field order.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    constexpr bool operator==(const AffineTransform&) const = default;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The result is the upright box around the moved corners, so after a rotation it can be larger
    // than the shape, and applying the inverse need not give r back.
    Rect apply(const Rect& r) const;
    /// this after other: (this * other).apply(p) == this->apply(other.apply(p)).
    AffineTransform operator*(const AffineTransform& other) const;
    AffineTransform inverse() const;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static const AffineTransform IDENTITY;
};

}  // namespace engine
