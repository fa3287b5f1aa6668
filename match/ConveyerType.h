// match/ConveyerType.h: ConveyerType, which side a conveyer belt cell takes pieces from and passes them to.
#pragma once

#include <cstdint>

#include "framework/Direction.h"

/// Belt values 1 to 12, named from side to side; 0 is no belt. A map code can hold 13 to 15, which are no
/// belt either (the level reader drops them).
enum class ConveyerType : int32_t {
    None = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    UpToDown = 3,
    DownToUp = 4,
    DownToLeft = 5,
    LeftToUp = 6,
    UpToRight = 7,
    RightToDown = 8,
    LeftToDown = 9,
    UpToLeft = 10,
    RightToUp = 11,
    DownToRight = 12,
};

/// The side a belt takes pieces from; None outside 1..12.
constexpr pro::Direction conveyerFromSide(ConveyerType type) {
    using pro::Direction;
    switch (type) {
        case ConveyerType::LeftToRight:
        case ConveyerType::LeftToUp:
        case ConveyerType::LeftToDown:
            return Direction::Left;
        case ConveyerType::RightToLeft:
        case ConveyerType::RightToDown:
        case ConveyerType::RightToUp:
            return Direction::Right;
        case ConveyerType::UpToDown:
        case ConveyerType::UpToRight:
        case ConveyerType::UpToLeft:
            return Direction::Up;
        case ConveyerType::DownToUp:
        case ConveyerType::DownToLeft:
        case ConveyerType::DownToRight:
            return Direction::Down;
        default:
            return Direction::None;
    }
}

/// The side a belt passes pieces to; None outside 1..12.
constexpr pro::Direction conveyerToSide(ConveyerType type) {
    using pro::Direction;
    switch (type) {
        case ConveyerType::LeftToRight:
        case ConveyerType::UpToRight:
        case ConveyerType::DownToRight:
            return Direction::Right;
        case ConveyerType::RightToLeft:
        case ConveyerType::DownToLeft:
        case ConveyerType::UpToLeft:
            return Direction::Left;
        case ConveyerType::UpToDown:
        case ConveyerType::RightToDown:
        case ConveyerType::LeftToDown:
            return Direction::Down;
        case ConveyerType::DownToUp:
        case ConveyerType::LeftToUp:
        case ConveyerType::RightToUp:
            return Direction::Up;
        default:
            return Direction::None;
    }
}
