// match/DropSupply.cpp: the cells that feed each cell of a board, directly and through other cells.
#include "match/DropSupply.h"

#include "engine/scene/Node.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "pieces/CandySprite.h"

namespace {

bool isEntry(const Cell* cell) {
    return cell->present && cell->_enabled;
}

bool isEntryShown(const Cell* entry) {
    return entry && !entry->_nodes.empty() && entry->_nodes[0]->isVisible();
}

}  // namespace

bool DropSupply::canFeed(pro::IntVec2 supplier, pro::IntVec2 fed) {
    if (!_board.isInRegion(supplier.x, supplier.y) || !_board.isInRegion(fed.x, fed.y)) return false;
    return suppliersOf(fed).test(indexOf(supplier));
}

bool DropSupply::toLocal(const Cell* cell, pro::IntVec2& local) const {
    if (!cell) return false;
    local = {cell->row - _board.info.startRow, cell->col - _board.info.startCol};
    return _board.isInRegion(local.x, local.y);
}

// Walks the straight supply upward like the straight fall does, looking through movable pieces: it ends
// cut off where the fall would report its column blocked.
bool DropSupply::canBeCutOff(pro::IntVec2 start) {
    const int index = indexOf(start);
    if (_cutOffKnown.test(index)) return _cutOff.test(index);
    bool cutOff = false;
    CellSet seen;
    seen.set(index);
    int row = start.x, col = start.y;
    for (bool walking = true; walking;) {
        bool wall = false;
        const Cell* source = _board.getPrevDropCell(row, col, &wall);
        if (!source || wall) {
            cutOff = true;
            break;
        }
        for (;;) {
            const CandySprite* piece = _board._candies[row][col];
            if ((!source->present && !source->passThrough) || (source->present && source->_dropLocks > 0) ||
                seen.test(indexOf({row, col})) || (piece && !piece->isMovable())) {
                cutOff = true;
                walking = false;
                break;
            }
            seen.set(indexOf({row, col}));
            if (isEntry(source)) {
                walking = false;
                break;
            }
            if (source->portalOut <= 0) break;
            pro::IntVec2 entry;
            if (!isEntryShown(source->_portalEntry) || !toLocal(source->_portalEntry, entry)) {
                walking = false;
                break;
            }
            source = source->_portalEntry;
            row = entry.x;
            col = entry.y;
        }
    }
    _cutOffKnown.set(index);
    if (cutOff) _cutOff.set(index);
    return cutOff;
}

int DropSupply::directSuppliers(pro::IntVec2 local, pro::IntVec2 (&out)[3]) {
    const Cell* cell = _board._cells[local.x][local.y];
    if (!cell || isEntry(cell)) return 0;  // an entry cell takes only new pieces
    int count = 0;
    if (cell->portalOut > 0) {
        // A portal exit is fed through its portal only.
        pro::IntVec2 entry;
        if (toLocal(cell->_portalEntry, entry)) out[count++] = entry;
        return count;
    }
    int row = local.x, col = local.y;
    bool wall = false;
    const Cell* upstream = _board.getPrevDropCell(row, col, &wall);
    if (upstream && !wall && (upstream->present || upstream->passThrough)) out[count++] = {row, col};
    if (!cell->present || !canBeCutOff(local)) return count;
    for (bool secondSide : {false, true}) {
        bool blocked = false;
        pro::IntVec2 at;
        const Cell* diagonal = _board.getDiagonalDropCell(local.x, local.y, secondSide, blocked);
        if (diagonal && diagonal->present && !blocked && toLocal(diagonal, at)) out[count++] = at;
    }
    return count;
}

// Every cell reachable backwards along the feeding links, found once per cell with a walk that visits each
// cell at most once.
const DropSupply::CellSet& DropSupply::suppliersOf(pro::IntVec2 local) {
    const int index = indexOf(local);
    if (_suppliersKnown.test(index)) return _suppliers[index];
    CellSet found;
    pro::IntVec2 stack[kCells + 1];  // each cell is pushed once, the start cell perhaps twice
    int depth = 0;
    stack[depth++] = local;
    while (depth > 0) {
        pro::IntVec2 next[3];
        const int count = directSuppliers(stack[--depth], next);
        for (int i = 0; i < count; ++i) {
            if (found.test(indexOf(next[i]))) continue;
            found.set(indexOf(next[i]));
            stack[depth++] = next[i];
        }
    }
    _suppliers[index] = found;
    _suppliersKnown.set(index);
    return _suppliers[index];
}
