// match/DropSupply.cpp: the cells that feed each cell of a board, directly and through other cells.
#include "match/DropSupply.h"

#include "match/Board.h"
#include "match/Cell.h"

bool DropSupply::canFeed(pro::IntVec2 supplier, pro::IntVec2 fed) {
    if (!_board.isInRegion(supplier.x, supplier.y) || !_board.isInRegion(fed.x, fed.y)) return false;
    return suppliersOf(fed).test(indexOf(supplier));
}

int DropSupply::directSuppliers(pro::IntVec2 local, pro::IntVec2 (&out)[3]) const {
    const Cell* cell = _board._cells[local.x][local.y];
    if (!cell || (cell->present && cell->_enabled)) return 0;  // an entry cell takes only new pieces
    int count = 0;
    if (cell->portalOut > 0) {
        // A portal exit is fed through its portal only.
        const Cell* entry = cell->_portalEntry;
        pro::IntVec2 entryLocal{entry ? entry->row - _board.info.startRow : -1,
                                entry ? entry->col - _board.info.startCol : -1};
        if (entry && _board.isInRegion(entryLocal.x, entryLocal.y)) out[count++] = entryLocal;
        return count;
    }
    int row = local.x, col = local.y;
    bool wall = false;
    const Cell* upstream = _board.getPrevDropCell(row, col, &wall);
    if (upstream && !wall && (upstream->present || upstream->passThrough)) out[count++] = {row, col};
    if (!cell->present) return count;
    for (bool secondSide : {false, true}) {
        bool blocked = false;
        const Cell* diagonal = _board.getDiagonalDropCell(local.x, local.y, secondSide, blocked);
        if (diagonal && diagonal->present && !blocked) {
            out[count++] = {diagonal->row - _board.info.startRow, diagonal->col - _board.info.startCol};
        }
    }
    return count;
}

// Every cell reachable backwards along the feeding links, found once per cell with a walk that visits each
// cell at most once.
const DropSupply::CellSet& DropSupply::suppliersOf(pro::IntVec2 local) {
    const int index = indexOf(local);
    if (_known.test(index)) return _suppliers[index];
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
    _known.set(index);
    return _suppliers[index];
}
