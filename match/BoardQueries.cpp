// match/BoardQueries.cpp: the board's visits of its region, neighbour lookups across walls and the quiet
// test.
#include "match/Board.h"

#include "match/Cell.h"
#include "pieces/CandySprite.h"

namespace {

// Walks the region cell by cell and answers questions about it: which cells or living pieces pass
// a filter, what lies next to a cell, whether every piece has come to rest. The region visits take
// local rows and columns counted from 0, while the neighbour lookups by cell or piece go through
// level coordinates. The collecting methods append to the caller's list and leave what it already
// holds, so a caller that wants a fresh result passes an empty one.
struct Step {
    int dRow, dCol;
};

// Offsets of the single Direction8 bits; none for any other value.
bool stepOf(pro::Direction8 direction, Step& step) {
    switch (direction) {
        case pro::Direction8::Up:
            step = {-1, 0};
            return true;
        case pro::Direction8::Left:
            step = {0, -1};
            return true;
        case pro::Direction8::Down:
            step = {1, 0};
            return true;
        case pro::Direction8::Right:
            step = {0, 1};
            return true;
        case pro::Direction8::UpLeft:
            step = {-1, -1};
            return true;
        case pro::Direction8::DownLeft:
            step = {1, -1};
            return true;
        case pro::Direction8::DownRight:
            step = {1, 1};
            return true;
        case pro::Direction8::UpRight:
            step = {-1, 1};
            return true;
        default:
            return false;
    }
}

constexpr pro::Direction8 kSides[4] = {pro::Direction8::Up, pro::Direction8::Left, pro::Direction8::Down,
                                       pro::Direction8::Right};

}  // namespace

// Visits in reading order, row by row, so the lists built on it come out in that order too. A
// `return` inside a visitor ends only that position, never the walk.
template <typename Visit>
void Board::forEachPosition(Visit visit) const {
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) visit(r, c);
    }
}

// Takes local indices and does not check them, so callers must stay within the region. A piece
// already on its way out counts as dead even while the grid still holds it.
bool Board::isAlive(int r, int c) const {
    const Cell* cell = _cells[r][c];
    const CandySprite* piece = _candies[r][c];
    return cell && cell->present && piece && piece->boardState != CandySprite::kStateDestroying &&
           !piece->destroying;
}

// Cells that are not `present` are still offered to the filter; only empty slots are passed over.
// The result counts the cells added by this call, not the length of `out`.
int Board::getCells(const CellFilter& filter, pro::List<Cell*>& out, bool skipListed) const {
    int added = 0;
    forEachPosition([&](int r, int c) {
        Cell* cell = _cells[r][c];
        if (!cell || (skipListed && out.indexOf(cell) >= 0)) return;
        if (filter && !filter(cell)) return;
        out.add(cell);
        ++added;
    });
    return added;
}

int Board::getAliveCandies(const CandyFilter& filter, pro::List<CandySprite*>& out, bool skipListed) const {
    int added = 0;
    forEachPosition([&](int r, int c) {
        if (!isAlive(r, c)) return;
        CandySprite* piece = _candies[r][c];
        // The filter runs before the duplicate test, so it also sees pieces that are already
        // listed.
        if (filter && !filter(_cells[r][c], piece)) return;
        if (skipListed && out.indexOf(piece) >= 0) return;
        out.add(piece);
        ++added;
    });
    return added;
}

// Either list may be null, and with both null this only counts. Cell and piece are appended
// together, so two lists that start empty match index by index.
int Board::getAliveCellsAndCandies(const CandyFilter& filter, pro::List<Cell*>* cells,
                                   pro::List<CandySprite*>* pieces) const {
    int matches = 0;
    forEachPosition([&](int r, int c) {
        if (!isAlive(r, c) || (filter && !filter(_cells[r][c], _candies[r][c]))) return;
        if (cells) cells->add(_cells[r][c]);
        if (pieces) pieces->add(_candies[r][c]);
        ++matches;
    });
    return matches;
}

Cell* Board::getNeighborCell(int row, int col, pro::Direction8 direction, bool walls) const {
    return getNeighborCell(getCellGlobal(row, col), direction, walls);
}

Cell* Board::getNeighborCell(const Cell* cell, pro::Direction8 direction, bool walls) const {
    Step step;
    if (!cell || !stepOf(direction, step)) return nullptr;
    if (walls) {
        // A cell answers for all four of its sides here. Diagonal steps match none of these tests,
        // so walls never stop them.
        if (direction == pro::Direction8::Up && cell->hasWall(pro::TDirection::Top)) return nullptr;
        if (direction == pro::Direction8::Left && cell->hasWall(pro::TDirection::Left)) return nullptr;
        if (direction == pro::Direction8::Down && cell->hasBottomWall()) return nullptr;
        if (direction == pro::Direction8::Right && cell->hasRightWall()) return nullptr;
    }
    return getCellGlobal(cell->row + step.dRow, cell->col + step.dCol);
}

void Board::getNeighborCells(Cell* cell, const CandyFilter& filter, pro::List<Cell*>& out, bool walls) const {
    for (pro::Direction8 side : kSides) {
        Cell* next = getNeighborCell(cell, side, walls);
        if (!next || out.indexOf(next) >= 0) continue;
        // The piece handed to the filter can be null, as the neighbour may be empty.
        if (filter && !filter(next, getCandyGlobal(next->row, next->col))) continue;
        out.add(next);
    }
}

// A cell of `cells` can itself land in `out` when it adjoins another one; a neighbour shared by
// two cells is added once.
void Board::getNeighborCells(const pro::List<Cell*>& cells, const CandyFilter& filter, pro::List<Cell*>& out,
                             bool walls) const {
    for (int i = 0; i < cells.count(); ++i) getNeighborCells(cells[i], filter, out, walls);
}

void Board::getNeighborCandies(const pro::List<CandySprite*>& pieces, const CandyFilter& filter,
                               pro::List<CandySprite*>& out, bool walls) const {
    for (int i = 0; i < pieces.count(); ++i) {
        const CandySprite* piece = pieces[i];
        if (!piece) continue;
        Cell* cell = getCellGlobal(piece->row, piece->col);
        for (pro::Direction8 side : kSides) {
            Cell* next = getNeighborCell(cell, side, walls);
            // Unlike the cell lookup, this drops cells that are not present. It does not ask
            // `isAlive`, so a neighbour being destroyed is still returned.
            if (!next || !next->present) continue;
            CandySprite* neighbour = getCandyGlobal(next->row, next->col);
            if (!neighbour || out.indexOf(neighbour) >= 0) continue;
            if (filter && !filter(next, neighbour)) continue;
            out.add(neighbour);
        }
    }
}

// Works in local coordinates, x being the row and y the column, and ignores walls.
bool Board::getNeighborPos(pro::IntVec2 localPos, pro::Direction direction, pro::IntVec2* out) const {
    pro::IntVec2 next = localPos;
    switch (direction) {
        case pro::Direction::Up:
            next.x -= 1;
            break;
        case pro::Direction::Left:
            next.y -= 1;
            break;
        case pro::Direction::Down:
            next.x += 1;
            break;
        case pro::Direction::Right:
            next.y += 1;
            break;
        default:
            return false;
    }
    // Written even when the step leaves the region: Up from {0, 3} stores {-1, 3} and returns
    // false. Only a direction outside the four leaves `out` untouched.
    if (out) *out = next;
    return isInRegion(next.x, next.y);
}

// Empty positions count as quiet, so a board without pieces is quiet.
bool Board::checkQuiet() const {
    bool quiet = true;
    forEachPosition([&](int r, int c) {
        const CandySprite* piece = _candies[r][c];
        if (piece && piece->boardState != CandySprite::kStateConverted &&
            piece->boardState != CandySprite::kStateSettled) {
            quiet = false;
        }
    });
    return quiet;
}

// Undoes the marks `canBeBroken` sets when it reserves a group; until then those pieces can
// neither start a match nor join a run.
void Board::clearCandiesReserved() {
    forEachPosition([&](int r, int c) {
        if (_candies[r][c]) _candies[r][c]->reserved = false;
    });
}
