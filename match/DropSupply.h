// match/DropSupply.h: DropSupply, which cells of a board can feed which by gravity, so that a fall never
// carries a piece around a loop of cells that feed each other.
#pragma once

#include <array>
#include <bitset>

#include "framework/IntVec2.h"
#include "match/BoardInfo.h"

class Board;
class Cell;

/// The feeding links of a board's cells: a cell is fed by its upstream neighbour (a portal exit by its
/// portal's entry, an entry cell by its candy source only), and by its two diagonal cells when its
/// straight supply can be cut off (a wall, the board's edge, a hole, a held or immovable piece, or a loop
/// with nothing in it). The map follows these links through any number of cells. Movable pieces are
/// looked through: it answers "can ever" for the board as it stands, which stays true while pieces only
/// fall. Built for one gravity step; answers are computed on first use and kept.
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
    bool toLocal(const Cell* cell, pro::IntVec2& local) const;
    /// The cells that feed one cell directly; returns how many were written (at most 3).
    int directSuppliers(pro::IntVec2 local, pro::IntVec2 (&out)[3]);
    /// The straight supply of a cell can end cut off, so that it takes pieces diagonally.
    bool canBeCutOff(pro::IntVec2 local);
    const CellSet& suppliersOf(pro::IntVec2 local);

    const Board& _board;
    std::array<CellSet, kCells> _suppliers{};
    CellSet _suppliersKnown;
    CellSet _cutOff;
    CellSet _cutOffKnown;
};
