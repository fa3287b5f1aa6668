// match/BoardInfo.h: BoardInfo, one board region of a level, and the size limits of the level grid and
// regions.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

constexpr int kLevelGridRows = 40;  // a level's grid of cells, in level coordinates
constexpr int kLevelGridCols = 40;
constexpr int kMaxBoardRows = 10;  // the largest region, the size of a board's grids
constexpr int kMaxBoardCols = 9;

/// A rectangle of the level grid played as one board: upper-left cell (startRow, startCol) in level
/// coordinates and its size.
struct BoardInfo {
    int32_t index = -1;  // position in the level's board list, -1 for an empty region
    int32_t startRow = 0;
    int32_t startCol = 0;
    int32_t rows = 0;
    int32_t cols = 0;
    int32_t link = 0;  // read and kept; no rule uses it

    constexpr bool operator==(const BoardInfo&) const = default;

    /// Stores the index and reads the integers "startRow", "startCol", "rows", "cols" and "link" of a
    /// "boards" entry; a missing or non-integer member (or an entry that is no object) reads 0.
    void init(int boardIndex, const rapidjson::Value& entry);
    /// True when both regions, as closed rectangles from (startCol, startRow) to (startCol + cols,
    /// startRow + rows), overlap or touch: regions that only share an edge line intersect.
    bool intersectWith(const BoardInfo& other) const;
    /// True when the region has a size of at least 1 x 1, at most kMaxBoardRows x kMaxBoardCols, and lies
    /// inside the level grid.
    bool isPlayable() const;
};
