// match/CellInfo.h: CellInfo, the description of one cell of a level, decoded from its 32-bit map code.
#pragma once

#include <array>
#include <cstdint>

#include "framework/Direction.h"
#include "framework/IntVec2.h"
#include "match/CandyKind.h"
#include "match/ConveyerType.h"

constexpr int kDefaultGeneratorWeight = 7;  // empty draws per generator kind of a candy source

/// One cell. Map code bits: 0 present, 1 pass-through, 2 no exit arrow, 3 exit, 4..11 portal entry id,
/// 12..19 portal exit id, 20..23 gravity, 24..27 walls, 28..31 conveyer belt.
struct CellInfo {
    int32_t row = -1;  // level coordinates; -1, -1 for an empty description
    int32_t col = -1;
    bool present = false;        // pieces can stand here
    bool passThrough = false;    // an absent cell through which the search for a board entry looks further up
    bool hideExitArrow = false;  // no drop-out arrow on this exit cell
    bool exit = false;           // collectables leave the board here
    int32_t portalIn = 0;        // portal entry id, 0 none
    int32_t portalOut = 0;       // portal exit id, 0 none
    pro::Direction gravity = pro::Direction::Down;  // the side new pieces come from (a 4-bit value)
    pro::TDirection walls = pro::TDirection::None;  // walls on the upper and left sides (a 4-bit value)
    ConveyerType conveyer = ConveyerType::None;     // 0..15 as coded; the reader keeps only belts of a loop
    int32_t generatorWeight = kDefaultGeneratorWeight;
    std::array<CandyKind, 2> genKinds{};  // what a candy source here may spawn; type None when not given
    pro::IntVec2 conveyerNext = pro::IntVec2::MINUS_ONE;
    pro::IntVec2 conveyerPrev = pro::IntVec2::MINUS_ONE;

    bool operator==(const CellInfo&) const = default;

    /// Stores the position and decodes the map code (gravity 1 when its bits are 0); the generator weight
    /// goes back to its default, without generator kinds or conveyer links.
    void init(int cellRow, int cellCol, uint32_t mapCode);
    /// 0 when the first generator kind has type None, 1 when only the second has, else 2.
    int getGenKindCount() const;
};
