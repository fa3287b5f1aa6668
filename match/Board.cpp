// match/Board.cpp: construction, teardown and the grid accessors of a board.
#include "match/Board.h"

#include <algorithm>
#include <utility>

#include "match/CandyList.h"
#include "match/Cell.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"

namespace {
// The stack answered for positions outside the region: emptied on every such call, so whatever a caller
// appended to it before is gone.
pro::List<CandySprite*>& outsideTopList() {
    // One list serves every board, so a reference kept from an earlier outside call is emptied by
    // the next one.
    static pro::List<CandySprite*> list(8);
    list.clear();
    return list;
}
}  // namespace

Board::Board(const BoardInfo& region) : info(region) {
    // A region larger than the grids is clipped to them, so no index ever leaves the arrays.
    info.rows = std::clamp(info.rows, 0, kMaxBoardRows);
    info.cols = std::clamp(info.cols, 0, kMaxBoardCols);
}

// Walks the full arrays rather than the clipped region, so a piece in any slot goes back to the
// pools. Each middle or bottom slot is set to null before its piece is handed over. The queued
// match groups belong to the board and are deleted here.
Board::~Board() {
    SpawnManager* pools = SpawnManager::getInstance();
    for (int r = 0; r < kMaxBoardRows; ++r) {
        for (int c = 0; c < kMaxBoardCols; ++c) {
            if (_candies[r][c]) pools->returnCandySprite(std::exchange(_candies[r][c], nullptr));
            if (_bottomCandies[r][c]) pools->returnCandySprite(std::exchange(_bottomCandies[r][c], nullptr));
            for (CandySprite* top : _topCandies[r][c]) {
                if (top) pools->returnCandySprite(top);
            }
            _topCandies[r][c].clear();
        }
    }
    for (CandyList* list : _matchLists) delete list;
    _matchLists.clear();
}

bool Board::isInRegion(int localRow, int localCol) const {
    return localRow >= 0 && localRow < info.rows && localCol >= 0 && localCol < info.cols;
}

bool Board::isInRegionGlobal(int row, int col) const {
    return isInRegion(row - info.startRow, col - info.startCol);
}

// Both outputs are written even when the answer is false, so they may be negative or too large and
// must not index a grid then. With a start row of 10, level row 12 becomes local 2, while level
// row 9 becomes -1 and is refused.
bool Board::toLocal(int row, int col, int& localRow, int& localCol) const {
    localRow = row - info.startRow;
    localCol = col - info.startCol;
    return isInRegion(localRow, localCol);
}

Cell* Board::getCellGlobal(int row, int col) const {
    int r, c;
    return toLocal(row, col, r, c) ? _cells[r][c] : nullptr;
}

CandySprite* Board::getCandyGlobal(int row, int col) const {
    int r, c;
    return toLocal(row, col, r, c) ? _candies[r][c] : nullptr;
}

// Only overwrites the slot: the piece that stood there is not returned to the pools, so the caller
// must still hold it. Null empties the cell.
void Board::setCandyGlobal(int row, int col, CandySprite* piece) {
    int r, c;
    if (!toLocal(row, col, r, c)) return;
    _candies[r][c] = piece;
    // The kept hint answer was found for the old arrangement of pieces.
    forgetHintSearch();
}

CandySprite* Board::getBottomCandyGlobal(int row, int col) const {
    int r, c;
    return toLocal(row, col, r, c) ? _bottomCandies[r][c] : nullptr;
}

void Board::setBottomCandyGlobal(int row, int col, CandySprite* piece) {
    int r, c;
    if (toLocal(row, col, r, c)) _bottomCandies[r][c] = piece;
}

pro::List<CandySprite*>& Board::getTopCandiesGlobal(int row, int col) {
    int r, c;
    return toLocal(row, col, r, c) ? _topCandies[r][c] : outsideTopList();
}

const pro::List<CandySprite*>& Board::getTopCandiesGlobal(int row, int col) const {
    int r, c;
    return toLocal(row, col, r, c) ? _topCandies[r][c] : outsideTopList();
}

CandySprite* Board::getTopCandyGlobal(int row, int col, CandyType type) const {
    // Outside the region this loops over the emptied shared list and so ends in null.
    for (CandySprite* top : getTopCandiesGlobal(row, col)) {
        if (top && top->kind.type == type) return top;
    }
    return nullptr;
}

CandySprite* Board::getTopmostCandyGlobal(int row, int col) const {
    const pro::List<CandySprite*>& tops = getTopCandiesGlobal(row, col);
    // The stack is stored lowest first, so the last entry is the topmost.
    return tops.empty() ? nullptr : tops[tops.count() - 1];
}

void Board::addTopCandyGlobal(int row, int col, CandySprite* piece) {
    int r, c;
    // The piece goes on top of the stack, with no check for one already listed.
    if (toLocal(row, col, r, c)) _topCandies[r][c].add(piece);
}

void Board::removeTopCandyGlobal(int row, int col, CandySprite* piece) {
    int r, c;
    if (!toLocal(row, col, r, c)) return;
    _topCandies[r][c].removeAt(_topCandies[r][c].indexOf(piece));
}
