// pieces/RainbowCandySprite.h: the colour bomb: beams of light to every piece of one colour, which vanish
// together (or, swapped with another special, first become that special and go off one by one); two colour
// bombs clear the whole board in a wave.
#pragma once

#include "pieces/SpecialCandySprite.h"

class Board;

class RainbowCandySprite : public SpecialCandySprite {
public:
    static RainbowCandySprite* create();

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isSinglyExplodable() const override { return false; }
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

    /// The colour bomb at a cell (level coordinates) for `color` (0: the colour with the most pieces, see
    /// chooseColor), carrying `function`; returns the delay after which the colour bomb itself goes,
    /// 0.12 x (n - 1) + 1.2 s for n targets. The reason and the to-goal flag do not change what it does.
    static float destroyRainbow(int row, int col, Board* board, CandyFunction function, CandyColor color,
                                int uid, ExplosionReason reason, bool toGoal, bool onGrass);
    /// Two colour bombs: every piece of the board, nearest first; returns 0.8181818.
    static float destroyBigRainbow(int row, int col, Board* board, int uid, ExplosionReason reason,
                                   bool toGoal, bool onGrass);
    /// The colour with the most targets (the lowest such colour); when the second colour has 5 or more, it
    /// or the first at random.
    static CandyColor chooseColor(const Board* board);

    CandyColor targetColor = CandyColor::None;  // 0: chosen when the colour bomb explodes

protected:
    RainbowCandySprite() = default;
};
