// pieces/BombCandySprite.h: the bomb: blasts the cells around it and shakes the pieces further out; two
// bombs make the big bomb, a bomb with a line piece three row sweeps and three column sweeps.
#pragma once

#include "pieces/SpecialCandySprite.h"

class Board;

class BombCandySprite : public SpecialCandySprite {
public:
    static BombCandySprite* create();

    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

    // The blasts at a cell (level coordinates). The reason and the to-goal flag do not change what they do.
    /// Rings 1 and 2 of gBombArea at 0.625 s and 0.685 s; returns 0.625.
    static float destroyBomb(int row, int col, Board* board, int uid, ExplosionReason reason, bool toGoal,
                             bool onGrass);
    /// Rings 1 to 3 of gBigBombArea at 0.5, 0.56 and 0.62 s; returns 0.5.
    static float destroyBigBomb(int row, int col, Board* board, int uid, ExplosionReason reason, bool toGoal,
                                bool onGrass);
    /// Three row sweeps after 0.6 s, three column sweeps 0.4 s later; returns 1.3.
    static float destroyBombLinearH(int row, int col, Board* board, int uid, ExplosionReason reason,
                                    bool toGoal, bool onGrass);
    /// Three column sweeps after 0.6 s, three row sweeps 0.4 s later; returns 1.3.
    static float destroyBombLinearV(int row, int col, Board* board, int uid, ExplosionReason reason,
                                    bool toGoal, bool onGrass);

protected:
    BombCandySprite() = default;
};
