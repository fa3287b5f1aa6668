// framework/Direction.h: the direction bit sets of board cells (sides, eight neighbours, wall sides).
#pragma once

#include <cstdint>

namespace pro {

/// The four sides of a cell as bits. Up is toward row 0, left toward column 0.
enum class Direction : int32_t { None = 0, Up = 1, Left = 2, Down = 4, Right = 8 };

/// The eight neighbours of a cell: the four sides of `Direction` plus the diagonals.
enum class Direction8 : int32_t {
    None = 0,
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8,
    UpLeft = 16,
    DownLeft = 32,
    DownRight = 64,
    UpRight = 128,
};

/// The wall sides that a cell stores: a wall on its upper side and one on its left side.
enum class TDirection : int32_t { None = 0, Top = 1, Left = 2 };

/// The side bit of a `Direction` as the same bit of a `Direction8`.
constexpr Direction8 toDirection8(Direction d) {
    return static_cast<Direction8>(static_cast<int32_t>(d));
}

/// Bit-set operators for the three direction types.
#define PRO_DIRECTION_BIT_OPERATORS(T)                                            \
    constexpr T operator|(T a, T b) {                                             \
        return static_cast<T>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); \
    }                                                                             \
    constexpr T operator&(T a, T b) {                                             \
        return static_cast<T>(static_cast<int32_t>(a) & static_cast<int32_t>(b)); \
    }                                                                             \
    constexpr T operator~(T a) {                                                  \
        return static_cast<T>(~static_cast<int32_t>(a));                          \
    }                                                                             \
    constexpr T& operator|=(T& a, T b) {                                          \
        return a = a | b;                                                         \
    }                                                                             \
    constexpr T& operator&=(T& a, T b) {                                          \
        return a = a & b;                                                         \
    }                                                                             \
    constexpr bool hasAny(T set, T bits) {                                        \
        return (static_cast<int32_t>(set) & static_cast<int32_t>(bits)) != 0;     \
    }

PRO_DIRECTION_BIT_OPERATORS(Direction)
PRO_DIRECTION_BIT_OPERATORS(Direction8)
PRO_DIRECTION_BIT_OPERATORS(TDirection)

#undef PRO_DIRECTION_BIT_OPERATORS

}  // namespace pro
