// pieces/CandyFunction.h: CandyFunction, the pairing effect a special carries, and ExplosionReason, why a
// piece is being destroyed.
#pragma once

#include <cstdint>

enum class CandyFunction : int32_t {
    Own = 0,             // its own effect
    None = 1,            // the piece only disappears
    WithHorizontal = 2,  // with a horizontal line piece
    WithVertical = 3,    // with a vertical line piece
    WithBomb = 4,
    WithPlane = 5,
    TwoRainbows = 6,
    TwoPlanes = 7,
    TwoBombs = 8,
    TwoLines = 9,  // the cross
    BombLineAlongRow = 10,
    BombLineAlongColumn = 11,
};

enum class ExplosionReason : int32_t {
    Match = 0,  // matched pieces and tapped specials
    LineSweep = 1,
    Blast = 2,  // bomb areas and plane hits
    Rainbow = 3,
    Neighbor = 4,      // an explosion next to the piece
    PlaneTakeOff = 5,  // the diagonal cells of a plane taking off
    Booster = 6,       // boosters and bonus time
    Linked = 7,        // set off by a linked obstacle
    StickySweep = 8,   // removes every sticky top piece of the cell
};
