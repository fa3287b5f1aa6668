// match/ConvertType.h: ConvertType, the special a match group makes, and the piece type it becomes.
#pragma once

#include <cstdint>

#include "match/CandyKind.h"

enum class ConvertType : int32_t {
    None = 0,
    Horizontal = 1,  // horizontal line piece
    Vertical = 2,    // vertical line piece
    Bomb = 3,
    Rainbow = 4,
    Plane = 5,
    Bubble = 6,  // only when bubbles spread
};

/// The piece type a conversion makes; None for ConvertType::None and for values outside the table.
constexpr CandyType candyTypeFor(ConvertType convert) {
    switch (convert) {
        case ConvertType::Horizontal:
            return CandyType::Horizontal;
        case ConvertType::Vertical:
            return CandyType::Vertical;
        case ConvertType::Bomb:
            return CandyType::Bomb;
        case ConvertType::Rainbow:
            return CandyType::Rainbow;
        case ConvertType::Plane:
            return CandyType::Plane;
        case ConvertType::Bubble:
            return CandyType::Bubble;
        default:
            return CandyType::None;
    }
}
