// pro::Line: distance to a point, crossing with another line and with a circle.
#include "framework/Line.h"

#include <gtest/gtest.h>

// These tests pin down the parameters of a line given by two points: 0 is the first point, 1 the
// second, and values beyond them are allowed. For (20, -4) the nearest point is at t = 2, past the
// end, and the distance is a plain 4.
TEST(Line, DistanceFromAPointAndItsNearestParameter) {
    pro::Line line({0, 0}, {10, 0});
    float t = -1;
    EXPECT_FLOAT_EQ(line.distanceFrom({5, 3}, t), 3);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(line.distanceFrom({20, -4}, t), 4);
    EXPECT_FLOAT_EQ(t, 2);

    // A line of no length has no direction, so distance and parameter are both 0 however far the
    // point is.
    pro::Line point({1, 1}, {1, 1});
    EXPECT_FLOAT_EQ(point.distanceFrom({5, 5}, t), 0);
    EXPECT_FLOAT_EQ(t, 0);
}

TEST(Line, CrossingWithAnotherLine) {
    pro::Line a({0, 0}, {4, 4});
    pro::Line b({0, 4}, {4, 0});
    float s = 0, t = 0;
    ASSERT_TRUE(a.intersectWithLine(b, s, t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    pro::Line c({0, 1}, {8, 1});
    engine::Vec2 crossing;
    ASSERT_TRUE(a.intersectWithLine(c, crossing));
    EXPECT_FLOAT_EQ(crossing.x, 1);
    EXPECT_FLOAT_EQ(crossing.y, 1);

    // Parallel lines report no crossing.
    EXPECT_FALSE(a.intersectWithLine(pro::Line({1, 0}, {5, 4}), s, t));
}

TEST(Line, CrossingWithACircle) {
    pro::Line line({-10, 0}, {10, 0});
    float t1 = 0, t2 = 0;
    ASSERT_TRUE(line.intersectWithCircle({0, 0}, 5, t1, t2));
    // -10 + 20 * 0.25 = -5, the nearer crossing, comes first.
    EXPECT_FLOAT_EQ(t1, 0.25f);
    EXPECT_FLOAT_EQ(t2, 0.75f);
    engine::Vec2 p1, p2;
    ASSERT_TRUE(line.intersectWithCircle({0, 0}, 5, p1, p2));
    EXPECT_FLOAT_EQ(p1.x, -5);
    EXPECT_FLOAT_EQ(p2.x, 5);

    EXPECT_FALSE(line.intersectWithCircle({0, 6}, 5, t1, t2));
    // A line of no length fails even at the centre of the circle.
    EXPECT_FALSE(pro::Line({1, 1}, {1, 1}).intersectWithCircle({1, 1}, 5, t1, t2));
}
