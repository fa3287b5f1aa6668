// match/BoardGravity.cpp: one gravity step of a board: refill from candy sources, portals, straight falls
// along the cells' gravity and diagonal slides around blocked columns.
#include "match/Board.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "match/CandySource.h"
#include "match/Cell.h"
#include "match/DropSupply.h"
#include "pieces/CandySprite.h"

namespace {

constexpr const char* kLogTag = "Board";

struct Offset {
    int dRow, dCol;
};

// The side pieces come from, as a step toward it; false for a value that is no single side.
bool upstreamStep(pro::Direction gravity, Offset& step) {
    switch (gravity) {
        case pro::Direction::Up:
            step = {-1, 0};
            return true;
        case pro::Direction::Left:
            step = {0, -1};
            return true;
        case pro::Direction::Down:
            step = {1, 0};
            return true;
        case pro::Direction::Right:
            step = {0, 1};
            return true;
        default:
            return false;
    }
}

bool isSettled(const CandySprite* piece) {
    return piece->boardState == CandySprite::kStateSettled;
}

// The portal's entry lies on the enabled board (its border is shown).
bool isEntryShown(const Cell* entry) {
    return entry && !entry->_nodes.empty() && entry->_nodes[0]->isVisible();
}

}  // namespace

// --- one step ----------------------------------------------------------------------------------------

bool Board::dropCandies() {
    // Every move of this step is checked against one supply map of the board.
    DropSupply supply(*this);
    _dropSupply = &supply;
    // Each piece enters each cell at most once a step and new pieces only fill empty cells, so a step
    // fills at most cells x (cells + 1) times; the bound only guards against a piece that ignores its
    // path.
    const int limit = info.rows * info.cols * (info.rows * info.cols + 1);
    int filled = 0;
    for (;;) {
        int round = 0;
        for (int pass; filled + round <= limit && (pass = fillPass(true)) > 0;) round += pass;
        round += fillPass(false);
        filled += round;
        if (round == 0) break;
        if (filled > limit) {
            engine::Log::error(kLogTag, "gravity step of board %d stopped after %d fills", info.index,
                               filled);
            break;
        }
    }
    _dropSupply = nullptr;
    if (filled == 0) return false;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            CandySprite* piece = _candies[r][c];
            if (piece && isSettled(piece) && piece->path.count() > 0) piece->startMoving();
        }
    }
    return true;
}

int Board::fillPass(bool straightOnly) {
    int filled = 0;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            const Cell* cell = _cells[r][c];
            if (!cell || !cell->present || _candies[r][c]) continue;
            if (getCanFillCandy(r, c, straightOnly)) ++filled;
        }
    }
    return filled;
}

// A move from one cell into another is sound only while the target cannot feed the source: otherwise the
// piece could be carried round a loop of cells that feed each other, for ever.
bool Board::canDropBetween(pro::IntVec2 from, pro::IntVec2 to) {
    if (_dropSupply) return !_dropSupply->canFeed(to, from);
    DropSupply supply(*this);
    return !supply.canFeed(to, from);
}

// --- filling one cell --------------------------------------------------------------------------------

CandySprite* Board::getCanFillCandy(int localRow, int localCol, bool straightOnly) {
    Cell* cell = localCell({localRow, localCol});
    if (!cell || !cell->present) return nullptr;
    if (cell->_enabled) {
        if (!cell->_candySource) return nullptr;
        float delay = 0;
        CandySprite* piece = cell->_candySource->spawnNewCandy(delay);
        if (piece) piece->addNextMovePos(cell->row, cell->col, delay);
        return piece;
    }
    if (cell->portalOut > 0) return fillFromPortal(cell);
    bool blocked = false;
    if (CandySprite* piece = queryStraightDrop(localRow, localCol, blocked)) return piece;
    if (blocked && !straightOnly) return queryDiagonalDrop(localRow, localCol);
    return nullptr;
}

// A portal exit takes the piece standing in its entry cell; nothing else feeds it.
CandySprite* Board::fillFromPortal(Cell* exit) {
    Cell* entry = exit->_portalEntry;
    pro::IntVec2 entryLocal, exitLocal;
    if (!isEntryShown(entry) || !localOf(entry, entryLocal) || !localOf(exit, exitLocal)) return nullptr;
    if (entry->_dropLocks > 0) return nullptr;
    CandySprite* piece = localCandy(entryLocal);
    if (!piece || !piece->isMovable() || !isSettled(piece) || !canDropBetween(entryLocal, exitLocal)) {
        return nullptr;
    }
    return piece->addNextMovePos(exit->row, exit->col, entry->gravity, exit->gravity) ? piece : nullptr;
}

// --- upstream cells ----------------------------------------------------------------------------------

Cell* Board::getPrevDropCell(int& localRow, int& localCol, bool* wall) const {
    const Cell* cell = localCell({localRow, localCol});
    Offset step;
    if (!cell || !upstreamStep(cell->gravity, step)) return nullptr;
    const int row = localRow + step.dRow, col = localCol + step.dCol;
    Cell* upstream = localCell({row, col});
    if (!upstream) return nullptr;
    if (wall) {
        *wall = false;
        if (upstream->present) {
            switch (cell->gravity) {
                case pro::Direction::Up:
                    *wall = cell->hasWall(pro::TDirection::Top);
                    break;
                case pro::Direction::Left:
                    *wall = cell->hasWall(pro::TDirection::Left);
                    break;
                case pro::Direction::Down:
                    *wall = upstream->hasWall(pro::TDirection::Top);
                    break;
                default:
                    *wall = upstream->hasWall(pro::TDirection::Left);
                    break;
            }
        }
    }
    localRow = row;
    localCol = col;
    return upstream;
}

Cell* Board::getPrevDropCellGlobal(int& row, int& col, bool* wall) const {
    int localRow = row - info.startRow, localCol = col - info.startCol;
    Cell* upstream = getPrevDropCell(localRow, localCol, wall);
    if (upstream) {
        row = localRow + info.startRow;
        col = localCol + info.startCol;
    }
    return upstream;
}

// --- the straight fall -------------------------------------------------------------------------------

CandySprite* Board::queryStraightDrop(int localRow, int localCol, bool& blocked) {
    blocked = false;
    const Cell* target = localCell({localRow, localCol});
    if (!target) return nullptr;
    // The target and the cells where the falling piece turns, from the target upward.
    pro::IntVec2 waypoints[kMaxBoardRows * kMaxBoardCols + 1];
    int waypointCount = 0;
    waypoints[waypointCount++] = {target->row, target->col};
    pro::Direction direction = target->gravity;
    bool visited[kMaxBoardRows][kMaxBoardCols] = {};
    visited[localRow][localCol] = true;
    bool throughPortal = false;
    int row = localRow, col = localCol;
    for (;;) {
        bool wall = false;
        Cell* source = getPrevDropCell(row, col, &wall);
        if (!source || wall) {
            blocked = true;
            return nullptr;
        }
        // Looks at `source`; an empty portal exit hands the walk over to its entry, which is looked at
        // the same way (without a wall test).
        for (;;) {
            if ((!source->present && !source->passThrough) || (source->present && source->_dropLocks > 0)) {
                blocked = true;
                return nullptr;
            }
            // A walk that comes back to a cell it has seen went round a loop with nothing in it: there is
            // no supply on this side.
            if (visited[row][col]) {
                blocked = true;
                return nullptr;
            }
            visited[row][col] = true;
            if (CandySprite* piece = _candies[row][col]) {
                return takeStraightDrop(piece, {row, col}, {localRow, localCol}, waypoints, waypointCount,
                                        throughPortal, blocked);
            }
            if (source->_enabled) return nullptr;  // the source fills that cell first
            if (source->portalOut <= 0) break;
            Cell* entry = source->_portalEntry;
            pro::IntVec2 entryLocal;
            if (!isEntryShown(entry) || !localOf(entry, entryLocal)) return nullptr;
            source = entry;
            row = entryLocal.x;
            col = entryLocal.y;
            throughPortal = true;
        }
        if (!throughPortal && source->gravity != direction) {
            waypoints[waypointCount++] = {source->row, source->col};
            direction = source->gravity;
        }
    }
}

// The piece the straight walk found upstream: it falls along the waypoints when it is free to.
CandySprite* Board::takeStraightDrop(CandySprite* piece, pro::IntVec2 from, pro::IntVec2 to,
                                     const pro::IntVec2* waypoints, int waypointCount, bool throughPortal,
                                     bool& blocked) {
    if (!piece->isMovable()) {
        blocked = true;
        return nullptr;
    }
    // A piece beyond a portal is not pulled through it: the portal's exit takes it first. A piece that the
    // target itself feeds stays: pulling it would only carry it round a loop (nor does the target slide a
    // piece in diagonally then: the loop is its supply).
    if (!isSettled(piece) || throughPortal || !canDropBetween(from, to)) return nullptr;
    for (int i = waypointCount - 1; i >= 0; --i)
        piece->addNextMovePos(waypoints[i].x, waypoints[i].y, false, 0);
    return piece;
}

// --- the diagonal slide ------------------------------------------------------------------------------

// A wall between two side neighbours (local positions) sits on the lower or the right one.
bool Board::isWallBetween(int rowA, int colA, int rowB, int colB) const {
    if (colA == colB) {
        const Cell* lower = localCell({rowA > rowB ? rowA : rowB, colA});
        return lower && lower->hasWall(pro::TDirection::Top);
    }
    const Cell* right = localCell({rowA, colA > colB ? colA : colB});
    return right && right->hasWall(pro::TDirection::Left);
}

Cell* Board::getDiagonalDropCell(int localRow, int localCol, bool secondSide, bool& blocked) const {
    blocked = false;
    const Cell* target = localCell({localRow, localCol});
    if (!target) return nullptr;
    Offset first, second;
    switch (target->gravity) {
        case pro::Direction::Up:
            first = {-1, -1}, second = {-1, 1};
            break;
        case pro::Direction::Down:
            first = {1, -1}, second = {1, 1};
            break;
        case pro::Direction::Left:
            first = {-1, -1}, second = {1, -1};
            break;
        case pro::Direction::Right:
            first = {-1, 1}, second = {1, 1};
            break;
        default:
            return nullptr;
    }
    const Offset side = secondSide ? second : first;
    const int row = localRow + side.dRow, col = localCol + side.dCol;
    Cell* diagonal = localCell({row, col});
    if (!diagonal || !diagonal->present) return diagonal;
    // The slide goes round the corner through the cell next to the target in the diagonal's row, or
    // through the one in its column; it is blocked only when walls close both routes.
    const bool byRowWalled =
        isWallBetween(localRow, localCol, row, localCol) || isWallBetween(row, localCol, row, col);
    const bool byColumnWalled =
        isWallBetween(localRow, localCol, localRow, col) || isWallBetween(localRow, col, row, col);
    blocked = byRowWalled && byColumnWalled;
    return diagonal;
}

CandySprite* Board::queryDiagonalDrop(int localRow, int localCol) {
    Cell* target = localCell({localRow, localCol});
    if (!target) return nullptr;
    for (bool secondSide : {false, true}) {
        bool blocked = false;
        Cell* diagonal = getDiagonalDropCell(localRow, localCol, secondSide, blocked);
        pro::IntVec2 from;
        if (!diagonal || !diagonal->present || blocked || diagonal->_dropLocks > 0 ||
            !localOf(diagonal, from)) {
            continue;
        }
        CandySprite* piece = localCandy(from);
        if (!piece || !piece->isMovable() || !isSettled(piece) ||
            !canDropBetween(from, {localRow, localCol})) {
            continue;
        }
        // The piece leans into the slide from the first side; from the second it slides upright.
        int tilt = 0;
        if (!secondSide) {
            tilt = diagonal->gravity == pro::Direction::Up || diagonal->gravity == pro::Direction::Right ? -1
                                                                                                         : 1;
        }
        return piece->addNextMovePos(target->row, target->col, false, tilt) ? piece : nullptr;
    }
    return nullptr;
}
