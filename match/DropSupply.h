// match/DropSupply.h: DropSupply, which cells of a board can feed which by gravity, so that a fall never
// carries a piece around a loop of cells that feed each other.
#pragma once

#include <array>
#include <bitset>

#include "framework/IntVec2.h"
#include "match/BoardInfo.h"

class Board;

/// A cell is fed by its upstream neighbour (or, for a portal exit, by its portal's entry) and by the two
/// diagonal cells it may slide from; an entry cell is fed by its candy source only. The map follows these
/// links through any number of cells, by the board's cells, gravities and walls as they stand (locks and
/// pieces are not looked at, so it answers "can" rather than "will"). Built for one gravity step of the
/// board: answers are computed on first use and kept.
class DropSupply {
public:
    explicit DropSupply(const Board& board) : _board(board) {}

    /// True when pieces can reach local cell `fed` from local cell `supplier`, directly or through other
    /// cells. A move from A into B is sound only while B cannot feed A: otherwise the piece could be
    /// carried back to A, and round again, for ever.
    bool canFeed(pro::IntVec2 supplier, pro::IntVec2 fed);

private:
    static constexpr int kCells = kMaxBoardRows * kMaxBoardCols;
    using CellSet = std::bitset<kCells>;

    static int indexOf(pro::IntVec2 local) { return local.x * kMaxBoardCols + local.y; }
    /// The cells that feed one cell directly; returns how many were written (at most 3).
    int directSuppliers(pro::IntVec2 local, pro::IntVec2 (&out)[3]) const;
    const CellSet& suppliersOf(pro::IntVec2 local);

    const Board& _board;
    std::array<CellSet, kCells> _suppliers{};
    CellSet _known;
};
