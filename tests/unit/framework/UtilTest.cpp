// pro::Util's text helpers and dominant direction.
#include "framework/Util.h"

#include <gtest/gtest.h>

#include <climits>

// Tables of inputs and exact results fix how numbers and times are written and which way a vector
// mainly points. Signs are kept apart from the digits, so -999 gets no separator and INT_MIN,
// whose magnitude does not fit an int, still comes out right.
TEST(UtilText, CommaStringGroupsTheMagnitude) {
    struct Case {
        int n;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1000000, ",", "1,000,000"},
        {1234567, ".", "1.234.567"},
        {1000000000, ",", "1,000,000,000"},
        {INT_MAX, ",", "2,147,483,647"},
        {-5, ",", "-5"},
        {-999, ",", "-999"},
        {-1234, ",", "-1,234"},
        {-1000005, ",", "-1,000,005"},
        {INT_MIN, ",", "-2,147,483,648"},
        {12345, "", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(pro::Util::getCommaString(c.n, c.separator), c.expected);
    }
}

TEST(UtilText, TimeStringPadsMinutesOnlyWhenAsked) {
    struct Case {
        int seconds;
        bool padded;
        const char* expected;
    };
    // The flag matters only below an hour: from 3600 seconds on, minutes have two digits and hours
    // are never padded. INT_MIN is 596523 hours and 848 seconds, hence 14:08.
    const Case cases[] = {
        {0, true, "00:00"},      {65, true, "01:05"},
        {65, false, "1:05"},     {3599, false, "59:59"},
        {3600, true, "1:00:00"}, {3661, false, "1:01:01"},
        {-65, true, "-01:05"},   {INT_MIN, false, "-596523:14:08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(pro::Util::getTimeString(c.seconds, c.padded), c.expected);
    }
}

TEST(UtilText, GetStringIsDecimal) {
    EXPECT_EQ(pro::Util::getString(-42), "-42");
    EXPECT_EQ(pro::Util::getString(7), "7");
}

TEST(UtilDirection, DominantAxisAfterTruncation) {
    using pro::Direction;
    struct Case {
        engine::Vec2 v;
        Direction expected;
    };
    // Lengths are compared without their fractions and a tie goes to the vertical axis: (2.9,
    // -2.1) counts as 2 against 2 and gives Down. The sign comes from the full value, so (0.6,
    // 0.4) is Up and not None. 1e20 does not fit an int and must still win.
    const Case cases[] = {
        {{5, 1}, Direction::Right},       {{-5, 1}, Direction::Left}, {{1, 5}, Direction::Up},
        {{1, -5}, Direction::Down},       {{3, 3}, Direction::Up},    {{0.6f, 0.4f}, Direction::Up},
        {{0.6f, -0.4f}, Direction::Down}, {{0, 0}, Direction::None},  {{2.9f, -2.1f}, Direction::Down},
        {{1e20f, 3}, Direction::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
        EXPECT_EQ(pro::Util::getDirection(c.v), c.expected);
    }
}
