// pieces/CandyPath.h: CandyPath, the pending movement steps of a piece (delay, spawn, move, hole in, hole
// out), merged as they are added and turned into one sequence of engine actions.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Direction.h"
#include "framework/List.h"

namespace engine {
class FiniteTimeAction;
}

class Board;

class CandyPath {
public:
    enum Kind : uint16_t { Delay = 0, Spawn = 1, Move = 2, HoleIn = 3, HoleOut = 4 };

    /// One step in three 32-bit words: the kind (16 bits, 16 unused); a delay in seconds, or a direction
    /// (low 16 bits) and a signed count or row (high 16 bits); a tilt (move) or a column (holes).
    struct STEP {
        uint16_t kind = Delay;
        uint16_t unused = 0;
        uint32_t second = 0;
        uint32_t third = 0;

        bool operator==(const STEP&) const = default;

        static STEP makeDelay(float seconds);
        static STEP makeSpawn();
        static STEP makeMove(int direction, int count, int tilt);
        static STEP makeHole(Kind kind, int row, int col, pro::Direction side);

        float delay() const;
        int direction() const { return int(second & 0xffffu); }
        int count() const { return int(int16_t(second >> 16)); }
        int row() const { return count(); }
        int tilt() const { return int(int16_t(third & 0xffffu)); }
        int column() const { return int(third & 0xffffu); }
    };

    CandyPath() : _steps(8) {}

    /// Appends with merging: delays add up, moves in the same direction add their counts (the first tilt
    /// stays), a spawn or hole step after one of its own kind is dropped.
    void addStep(const STEP& step);
    void addDelay(float seconds);
    void addSpawn();
    /// A move by (row delta, column delta); nothing for a zero move.
    void addMove(int rowDelta, int colDelta, int tilt);
    void addHoleIn(int row, int col, pro::Direction side);
    void addHoleOut(int row, int col, pro::Direction side);
    /// Appends one finite action per timed step, for a board layer of that board's cell size.
    void makeAction(std::vector<engine::FiniteTimeAction*>& actions, const Board* board) const;
    void clear() { _steps.clear(); }
    void addPath(const CandyPath& other);
    void copyTo(CandyPath& other) const { other._steps = _steps; }

    int count() const { return _steps.count(); }
    int capacity() const { return _steps.capacity(); }
    const STEP& operator[](int index) const { return _steps[index]; }

    /// Seconds a move of `count` cells takes in `direction` (diagonals 1.3 times longer).
    static float moveSeconds(int direction, int count);

private:
    pro::List<STEP> _steps;
};
