// match/CandyKind.h: the piece vocabulary: CandyType, CandyColor and CandyKind, the kind of a piece.
#pragma once

#include <cstdint>

/// The piece kinds, with their layer: 1 to 20 middle, 21 to 23 bottom, 24 to 27 top. No piece has value 5.
enum class CandyType : int32_t {
    None = 0,
    Color = 1,       // plain coloured piece
    Vertical = 2,    // vertical line piece: clears its column
    Horizontal = 3,  // horizontal line piece: clears its row
    Bomb = 4,
    Timebomb = 6,  // coloured, counts moves down (param: moves left)
    Plane = 7,
    Rainbow = 8,  // colour bomb
    Carpetroll = 9,
    Drop = 10,  // collectable
    Apple = 11,
    Sculpture = 12,  // param: layers
    Paperbox = 13,   // param: layers
    Blocker = 14,    // param: layers
    Nut = 15,        // param: layers
    Bubble = 16,
    Giftbox = 17,  // param: layers
    Ribbon = 18,
    PearPlatter = 19,  // 2 x 2
    Dropbaker = 20,    // 2 x 2; param 1 or 5 on the master cell (5 holds a second drop)
    Grass = 21,
    Oil = 22,
    Marble = 23,   // param: layers
    Frozen = 24,   // param: layers
    Sticky = 25,   // param: layers
    Tied = 26,     // param: layers
    Shutter = 27,  // param: 1
};

/// Colours of pieces. In a level file 0 on a plain piece or a timebomb asks for a random colour of the level;
/// specials made in play carry 0. A code may carry a value above 6: such a colour has no entry in any colour
/// table (check with `isCandyColor` before indexing one).
enum class CandyColor : int32_t { None = 0, Red = 1, Yellow = 2, Green = 3, Blue = 4, Purple = 5, Cyan = 6 };

constexpr int kCandyColorCount = 6;

/// True for the six real colours 1 to 6.
constexpr bool isCandyColor(CandyColor color) {
    return static_cast<int32_t>(color) >= 1 && static_cast<int32_t>(color) <= kCandyColorCount;
}

/// The specials are exactly the line pieces, the bomb, the plane and the rainbow.
constexpr bool isSpecialType(CandyType type) {
    return type == CandyType::Vertical || type == CandyType::Horizontal || type == CandyType::Bomb ||
           type == CandyType::Plane || type == CandyType::Rainbow;
}

constexpr bool isLineType(CandyType type) {
    return type == CandyType::Vertical || type == CandyType::Horizontal;
}

/// What a piece is: its type, colour and a type-dependent parameter (layers left, countdown, master mark).
/// A kind of type None means no piece.
struct CandyKind {
    CandyType type = CandyType::None;
    CandyColor color = CandyColor::None;
    int32_t param = 0;

    constexpr bool operator==(const CandyKind&) const = default;
};
