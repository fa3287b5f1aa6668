// match/CellInfo.cpp: decoding a cell's map code.
#include "match/CellInfo.h"

// Unpacks a 32-bit map code into a cell's fields by shifts and masks, and counts the generator
// kinds set afterwards.
void CellInfo::init(int cellRow, int cellCol, uint32_t mapCode) {
    row = cellRow;
    col = cellCol;
    present = (mapCode & 1u) != 0;
    passThrough = (mapCode >> 1 & 1u) != 0;
    hideExitArrow = (mapCode >> 2 & 1u) != 0;
    exit = (mapCode >> 3 & 1u) != 0;
    // For example, code 0x00105011 gives a present cell with portalIn 1, portalOut 5 and gravity
    // 1.
    portalIn = static_cast<int32_t>(mapCode >> 4 & 0xFFu);
    portalOut = static_cast<int32_t>(mapCode >> 12 & 0xFFu);
    uint32_t gravityBits = mapCode >> 20 & 0xFu;
    gravity = static_cast<pro::Direction>(gravityBits == 0 ? 1 : gravityBits);
    walls = static_cast<pro::TDirection>(mapCode >> 24 & 0xFu);
    conveyer = static_cast<ConveyerType>(mapCode >> 28 & 0xFu);
    generatorWeight = kDefaultGeneratorWeight;
    genKinds = {};
    conveyerNext = pro::IntVec2::MINUS_ONE;
    conveyerPrev = pro::IntVec2::MINUS_ONE;
}

int CellInfo::getGenKindCount() const {
    // The first slot decides alone: a kind placed only in the second slot counts as 0.
    if (genKinds[0].type == CandyType::None) return 0;
    if (genKinds[1].type == CandyType::None) return 1;
    return 2;
}
