// match/Board.h: Board, one board region of a level: grids of cells and of pieces in three layers, the
// queued match groups, the hint, and the busy and pending-destroy counters.
#pragma once

#include <functional>

#include "framework/Direction.h"
#include "framework/IntVec2.h"
#include "framework/List.h"
#include "match/BoardInfo.h"
#include "match/CandyKind.h"
#include "match/ConvertType.h"

class CandyList;
class CandySprite;
class Cell;
class IMatchBoardServices;
class Level;

/// Level coordinates ("Global" operations) are positions of the level's 40 x 40 grid; local ones subtract
/// the region's start row and column. Every accessor answers none, or does nothing, outside the region.
class Board {
public:
    using CellFilter = std::function<bool(Cell*)>;
    using CandyFilter = std::function<bool(Cell*, CandySprite*)>;

    explicit Board(const BoardInfo& region);
    /// Returns every piece still in the grids to the pools. The cells belong to the board layer.
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- region --------------------------------------------------------------------------------------
    bool isInRegionGlobal(int row, int col) const;
    bool isInRegion(int localRow, int localCol) const;

    // --- grids at level coordinates ------------------------------------------------------------------
    Cell* getCellGlobal(int row, int col) const;
    CandySprite* getCandyGlobal(int row, int col) const;
    void setCandyGlobal(int row, int col, CandySprite* piece);
    CandySprite* getBottomCandyGlobal(int row, int col) const;
    void setBottomCandyGlobal(int row, int col, CandySprite* piece);
    /// The cell's top stack, lowest first; outside the region a shared list emptied on every such call.
    pro::List<CandySprite*>& getTopCandiesGlobal(int row, int col);
    const pro::List<CandySprite*>& getTopCandiesGlobal(int row, int col) const;
    /// The lowest top piece of that type, else none.
    CandySprite* getTopCandyGlobal(int row, int col, CandyType type) const;
    CandySprite* getTopmostCandyGlobal(int row, int col) const;
    void addTopCandyGlobal(int row, int col, CandySprite* piece);
    /// Removes the first occurrence; the others keep their order.
    void removeTopCandyGlobal(int row, int col, CandySprite* piece);

    // --- queries (rows top to bottom, columns left to right) -----------------------------------------
    /// Appends each cell the filter accepts (skipping cells already listed when `skipListed`).
    int getCells(const CellFilter& filter, pro::List<Cell*>& out, bool skipListed) const;
    /// Alive pieces: on a present cell, not in state 4 and not destroying; the filter decides.
    int getAliveCandies(const CandyFilter& filter, pro::List<CandySprite*>& out, bool skipListed) const;
    int getAliveCellsAndCandies(const CandyFilter& filter, pro::List<Cell*>* cells,
                                pro::List<CandySprite*>* pieces) const;
    /// The cell one step away (Direction8 bits); with `walls` the four sides are refused across a wall.
    Cell* getNeighborCell(int row, int col, pro::Direction8 direction, bool walls) const;
    Cell* getNeighborCell(const Cell* cell, pro::Direction8 direction, bool walls) const;
    /// The side neighbours (up, left, down, right) not yet listed that the filter accepts.
    void getNeighborCells(Cell* cell, const CandyFilter& filter, pro::List<Cell*>& out, bool walls) const;
    void getNeighborCells(const pro::List<Cell*>& cells, const CandyFilter& filter, pro::List<Cell*>& out,
                          bool walls) const;
    /// The middle pieces next to the given ones (up, left, down, right) not yet listed that the filter
    /// accepts.
    void getNeighborCandies(const pro::List<CandySprite*>& pieces, const CandyFilter& filter,
                            pro::List<CandySprite*>& out, bool walls) const;
    /// One step up, left, down or right of a local position; true when it stays in the region.
    bool getNeighborPos(pro::IntVec2 localPos, pro::Direction direction, pro::IntVec2* out) const;
    /// Every middle piece is just converted (1) or settled (2); true on an empty board.
    bool checkQuiet() const;
    void clearCandiesReserved();

    /// Replaces the middle piece at a level position by a new special (or a bubble) and returns it; none for
    /// a ConvertType outside 1..6 or without a board layer.
    CandySprite* convertCandy(pro::IntVec2 position, ConvertType convertType, int score, bool silent);

    BoardInfo info;
    Level* _level = nullptr;
    IMatchBoardServices* _layer = nullptr;
    Board* _nextBoard = nullptr;
    Board* _prevBoard = nullptr;
    Cell* _cells[kMaxBoardRows][kMaxBoardCols] = {};
    CandySprite* _candies[kMaxBoardRows][kMaxBoardCols] = {};
    CandySprite* _bottomCandies[kMaxBoardRows][kMaxBoardCols] = {};
    pro::List<CandySprite*> _topCandies[kMaxBoardRows][kMaxBoardCols];
    bool _active = false;
    int _busyCount = 0;
    int _pendingDestroyCount = 0;
    pro::List<CandyList*> _matchLists;
    pro::List<CandySprite*> _hintCandies;
    bool _hintsShown = false;

private:
    /// Local indices of a level position; false outside the region.
    bool toLocal(int row, int col, int& localRow, int& localCol) const;
    template <typename Visit>
    void forEachPosition(Visit visit) const;
    bool isAlive(int localRow, int localCol) const;
};
