// match/TargetType.h: TargetType, the goal codes of level files and of the running level's goals.
#pragma once

#include <cstdint>

/// What a goal counts. Codes 1 to 6 look only at a piece's colour; 24 to 26 count pairs of specials swapped
/// together. Code 0 is no goal; a level file's goal must lie in 1..27.
enum class TargetType : int32_t {
    None = 0,
    Red = 1,
    Yellow = 2,
    Green = 3,
    Blue = 4,
    Purple = 5,
    Cyan = 6,
    Line = 7,  // a line piece (vertical or horizontal)
    Bomb = 8,
    Plane = 9,
    Rainbow = 10,
    Special = 11,  // any special
    Apple = 12,
    PearPlatter = 13,
    Sculpture = 14,
    Paperbox = 15,
    Drop = 16,
    Blocker = 17,
    Nut = 18,
    Bubble = 19,
    Grass = 20,
    Oil = 21,
    Tie = 22,
    Frozen = 23,
    LineLine = 24,  // two line pieces swapped together
    LineBomb = 25,  // a line piece swapped with a bomb, in either order
    BombBomb = 26,  // two bombs swapped together
    Marble = 27,
};

constexpr int kFirstTargetCode = 1;
constexpr int kLastTargetCode = 27;
