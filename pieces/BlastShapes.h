// pieces/BlastShapes.h: the cells that bombs and planes blast, as (row, column) offsets from the blast's
// centre, and the walls each blasted cell breaks: every wall between two cells of the blast and no other.
#pragma once

#include <array>
#include <cstddef>

#include "framework/Direction.h"
#include "framework/IntVec2.h"

namespace blast {

/// Both walls a cell carries (its top and its left wall).
inline constexpr pro::TDirection kBothWalls = pro::TDirection::Top | pro::TDirection::Left;

/// True when the offset is the centre (always part of the blast) or one of the listed cells.
template <std::size_t N>
constexpr bool contains(const std::array<pro::IntVec2, N>& cells, pro::IntVec2 offset) {
    if (offset == pro::IntVec2{0, 0}) return true;
    for (const pro::IntVec2& cell : cells) {
        if (cell == offset) return true;
    }
    return false;
}

/// The walls of the cell at `offset` that lie between two cells of the blast: a cell carries only its top
/// and left walls, so its top wall when the cell above is blasted too, its left wall when the cell to its
/// left is.
template <std::size_t N>
constexpr pro::TDirection wallsWithin(const std::array<pro::IntVec2, N>& cells, pro::IntVec2 offset) {
    pro::TDirection walls = pro::TDirection::None;
    if (contains(cells, offset + pro::IntVec2{-1, 0})) walls |= pro::TDirection::Top;
    if (contains(cells, offset + pro::IntVec2{0, -1})) walls |= pro::TDirection::Left;
    return walls;
}

/// `wallsWithin` for every cell of the blast, in its order.
template <std::size_t N>
constexpr std::array<pro::TDirection, N> wallsOf(const std::array<pro::IntVec2, N>& cells) {
    std::array<pro::TDirection, N> walls{};
    for (std::size_t i = 0; i < N; ++i) walls[i] = wallsWithin(cells, cells[i]);
    return walls;
}

}  // namespace blast

/// The plain bomb: ring 1 (the 8 cells around it) then ring 2 (the 12 cells beyond, without the corners
/// of the 5 x 5 square).
inline constexpr std::array<pro::IntVec2, 20> gBombArea{{
    {-1, 0},  {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-2, 0}, {-2, -1},
    {-1, -2}, {0, -2},  {1, -2}, {2, -1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},  {-1, 2}, {-2, 1},
}};
inline constexpr std::array<int, 2> gBombRingSizes{8, 12};
inline constexpr std::array<pro::TDirection, 20> gBombAreaWalls = blast::wallsOf(gBombArea);

/// The big bomb (two bombs): ring 1 (8 cells), ring 2 (the border of the 5 x 5 square, 16 cells), ring 3
/// (12 cells).
inline constexpr std::array<pro::IntVec2, 36> gBigBombArea{{
    {-1, 0},  {-1, -1}, {0, -1},  {1, -1}, {1, 0},  {1, 1},  {0, 1},  {-1, 1},  {-2, 0},
    {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0},   {2, 1},
    {2, 2},   {1, 2},   {0, 2},   {-1, 2}, {-2, 2}, {-2, 1}, {-3, 0}, {-3, -1}, {-1, -3},
    {0, -3},  {1, -3},  {3, -1},  {3, 0},  {3, 1},  {1, 3},  {0, 3},  {-1, 3},  {-3, 1},
}};
inline constexpr std::array<int, 3> gBigBombRingSizes{8, 16, 12};
inline constexpr std::array<pro::TDirection, 36> gBigBombAreaWalls = blast::wallsOf(gBigBombArea);

/// The plane's four sides (up, left, down, right) and its four diagonal cells.
inline constexpr std::array<pro::IntVec2, 4> gPlaneSides{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
inline constexpr std::array<pro::TDirection, 4> gPlaneSideWalls = blast::wallsOf(gPlaneSides);
inline constexpr std::array<pro::IntVec2, 4> gPlaneCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

/// The big plane (two planes): the 3 x 3 block around it.
inline constexpr std::array<pro::IntVec2, 8> gBigPlaneArea{{
    {-1, -1},
    {-1, 0},
    {-1, 1},
    {0, -1},
    {0, 1},
    {1, -1},
    {1, 0},
    {1, 1},
}};
inline constexpr std::array<pro::TDirection, 8> gBigPlaneAreaWalls = blast::wallsOf(gBigPlaneArea);
