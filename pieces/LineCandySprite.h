// pieces/LineCandySprite.h: the two line pieces: the horizontal one clears its row, the vertical one its
// column, one cell after another outwards, stopped only by blockers; swapped together they make the cross.
#pragma once

#include "pieces/SpecialCandySprite.h"

class Board;

/// Seconds from the start of a sweep until its first cell is hit; each further cell is hit 0.06 s later.
inline constexpr float kSweepStartSeconds = 0.3928571f;
inline constexpr float kSweepStepSeconds = 0.06f;

class VerticalCandySprite : public SpecialCandySprite {
public:
    static VerticalCandySprite* create();

    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

    /// One sweep up and down the column from a cell (level coordinates); returns 0.3928571 s. The reason and
    /// the to-goal flag do not change what it does.
    static float destroyVertically(int row, int col, Board* board, int uid, ExplosionReason reason,
                                   bool toGoal, bool onGrass);

protected:
    VerticalCandySprite() = default;
};

class HorizontalCandySprite : public SpecialCandySprite {
public:
    static HorizontalCandySprite* create();

    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

    /// One sweep left and right along the row from a cell (level coordinates); returns 0.3928571 s.
    static float destroyHorizontally(int row, int col, Board* board, int uid, ExplosionReason reason,
                                     bool toGoal, bool onGrass);

protected:
    HorizontalCandySprite() = default;
};
