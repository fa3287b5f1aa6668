// match/LevelInfoPlayable.cpp: the check that a level read from its file can be played to an end.
#include "match/LevelInfo.h"

#include "engine/core/Log.h"

namespace {
// Tests the description step by step: moves, colours, the entries the reader left out, then a
// search of the kept boards for a present cell. The first failed test logs its line and ends the
// check, so a second fault in the same file shows up only once the first is gone. The counts and
// grids must be filled before the check runs.
constexpr const char* kLogTag = "level";
constexpr int kMinColors = 3;  // fewer colours cannot refill a board without cascading for ever
}  // namespace

bool LevelInfo::checkPlayable(const std::string& fileName) const {
    const char* file = fileName.c_str();
    if (movecount < 1) {
        engine::Log::error(kLogTag, "%s: \"movecount\" is missing, not a whole number or below 1: not played",
                           file);
        return false;
    }
    if (colorCount < kMinColors) {
        engine::Log::error(kLogTag, "%s: \"color\" names %d colours, at least %d are needed: not played", file,
                           colorCount, kMinColors);
        return false;
    }
    // One left-out entry refuses the whole level, even when the other boards could be played.
    if (_unusableBoards > 0) {
        engine::Log::error(kLogTag, "%s: \"boards\" has %d entries larger than %d x %d cells or outside the grid: "
                           "not played", file, _unusableBoards, kMaxBoardRows, kMaxBoardCols);
        return false;
    }
    for (int i = 0; i < boards.count(); ++i) {
        if (hasPresentCell(boards[i])) return true;
    }
    engine::Log::error(kLogTag, "%s: \"boards\" holds no board with a cell of \"map\": not played", file);
    return false;
}

// Scans the board's rectangle in level-grid coordinates. The cells are indexed without a bounds
// check, so the rectangle must lie inside the grid; zero rows or columns give false.
bool LevelInfo::hasPresentCell(const BoardInfo& board) const {
    for (int row = board.startRow; row < board.startRow + board.rows; ++row) {
        for (int col = board.startCol; col < board.startCol + board.cols; ++col) {
            if (cells[row][col].present) return true;
        }
    }
    return false;
}
