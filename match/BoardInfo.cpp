// match/BoardInfo.cpp: reading a board region, its intersection test and its size limits.
#include "match/BoardInfo.h"

#include "match/detail/LevelJson.h"

void BoardInfo::init(int boardIndex, const rapidjson::Value& entry) {
    index = boardIndex;
    startRow = level_json::intMember(entry, "startRow", 0);
    startCol = level_json::intMember(entry, "startCol", 0);
    rows = level_json::intMember(entry, "rows", 0);
    cols = level_json::intMember(entry, "cols", 0);
    link = level_json::intMember(entry, "link", 0);
}

bool BoardInfo::intersectWith(const BoardInfo& other) const {
    // In 64 bits: start + size of two arbitrary ints can overflow.
    auto end = [](int32_t start, int32_t size) { return static_cast<int64_t>(start) + size; };
    return !(end(startCol, cols) < other.startCol || end(other.startCol, other.cols) < startCol ||
             end(startRow, rows) < other.startRow || end(other.startRow, other.rows) < startRow);
}

bool BoardInfo::isPlayable() const {
    // Compared as start <= limit - size, so that no sum of two file values can overflow.
    return startRow >= 0 && startCol >= 0 && rows >= 1 && cols >= 1 && rows <= kMaxBoardRows &&
           cols <= kMaxBoardCols && startRow <= kLevelGridRows - rows && startCol <= kLevelGridCols - cols;
}
