// Geometry: transforms compose and invert, rectangles contain their edges.
#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::Vec2;

// Checks transforms, rectangles and line crossings against small numbers worked out by hand. The
// order of composition matters: (1, 1) scales to (2, 3) and then moves to (12, 23), while moving
// first would give (22, 63).
TEST(Geometry, TransformComposeAndInverse) {
    AffineTransform move = AffineTransform::translation(10, 20);
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    AffineTransform both = move * scale;  // scale first, then move
    Vec2 p = both.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    Vec2 back = both.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

// The union spans the outermost edges: x from -5 to 10, y from 0 to 10.
TEST(Geometry, RectContainsEdgesAndUnion) {
    engine::Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    engine::Rect u = r.unionWith({-5, 2, 1, 1});
    EXPECT_EQ(u, engine::Rect(-5, 0, 15, 10));
}

// s and t are fractions along each line; the second pair is parallel.
TEST(Geometry, LineIntersection) {
    float s = 0, t = 0;
    ASSERT_TRUE(Vec2::isLineIntersect({0, 0}, {2, 0}, {1, -1}, {1, 1}, &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FALSE(Vec2::isLineIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}, &s, &t));
}
