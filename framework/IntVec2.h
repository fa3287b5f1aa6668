// framework/IntVec2.h: pro::IntVec2, an integer board position (x the row growing downward, y the column).
#pragma once

#include <cstdint>

namespace pro {

struct IntVec2 {
    int32_t x = 0;  // row
    int32_t y = 0;  // column

    constexpr IntVec2() = default;
    constexpr IntVec2(int32_t row, int32_t col) : x(row), y(col) {}

    constexpr bool operator==(const IntVec2&) const = default;
    constexpr IntVec2 operator+(IntVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr IntVec2 operator-(IntVec2 o) const { return {x - o.x, y - o.y}; }

    static const IntVec2 ZERO;       // (0, 0)
    static const IntVec2 ONE;        // (1, 1)
    static const IntVec2 MINUS_ONE;  // (-1, -1): no position
};

inline constexpr IntVec2 IntVec2::ZERO{0, 0};
inline constexpr IntVec2 IntVec2::ONE{1, 1};
inline constexpr IntVec2 IntVec2::MINUS_ONE{-1, -1};

}  // namespace pro
