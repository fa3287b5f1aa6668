// match/InitCandyInfo.h: InitCandyId, the piece codes of level files, and InitCandyInfo, the initial pieces
// of a cell decoded from its 32-bit layout code.
#pragma once

#include <cstdint>

#include "match/CandyKind.h"

/// Piece codes of the low byte of layout codes and generator kind codes. Any code not listed (0, 20 to 254)
/// is a plain piece; 255 is no piece.
enum class InitCandyId : int32_t {
    Color = 1,
    Horizontal = 2,
    Vertical = 3,
    Bomb = 4,
    Plane = 5,
    Rainbow = 6,
    Apple = 7,
    Sculpture = 8,
    Paperbox = 9,
    Drop = 10,
    Blocker = 11,
    Nut = 12,
    Bubble = 13,
    Giftbox = 14,
    PearPlatter = 15,
    Timebomb = 16,
    Carpetroll = 17,
    Dropbaker = 18,
    Ribbon = 19,
    Empty = 255,
};

/// Layout code bits: 0..7 piece code, 8..11 colour, 12..15 bottom piece, 16..17 frozen layers, 18..20 sticky
/// layers, 21 shutter, 22..23 tie layers, 24..31 param.
struct InitCandyInfo {
    InitCandyId id{};                     // middle piece
    CandyColor color = CandyColor::None;  // 0 on a plain piece or timebomb: a random colour of the level
    int32_t param = 0;                    // 0..255, the piece's CandyKind::param
    int32_t bottom = 0;   // 0 none, 1 grass, 2 oil, 3 marble of 1 layer, 4 marble of 2 layers; others none
    int32_t frozen = 0;   // layers of a frozen cover
    int32_t sticky = 0;   // layers of a sticky cover
    int32_t tied = 0;     // layers of a tie
    int32_t shutter = 0;  // 1 a shutter

    constexpr bool operator==(const InitCandyInfo&) const = default;

    void init(uint32_t layoutCode);
};
