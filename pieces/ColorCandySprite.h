// pieces/ColorCandySprite.h: the plain coloured piece and the timebomb, a coloured piece with a move
// countdown.
#pragma once

#include "pieces/CandySprite.h"

namespace engine {
class Text;
}

class ColorCandySprite : public CandySprite {
public:
    static ColorCandySprite* create();

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    bool isConveyable() const override { return true; }
    /// 0.13 s always; a colour-bomb hit shows the colour burst under the piece, and the piece shrinks
    /// unless it is about to fly to its goal.
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

protected:
    ColorCandySprite() = default;
};

class TimebombCandySprite : public ColorCandySprite {
public:
    static TimebombCandySprite* create();

    /// The plain piece's reset, then the picture of its colour (none for a colour outside 1..6) and the
    /// countdown text.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    engine::Text* getTimeText() const { return _timeText; }
    /// The explosion of its colour, then the plain piece's removal (0.13 s).
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;
    /// Counts down one move (a countdown at 0 stays there); true while moves remain.
    bool updateTime();
    /// Plays the step and shows the count; "urgent" from 3 on; at 0 the bang fails the level.
    void updateText();

protected:
    TimebombCandySprite() = default;

private:
    engine::Text* _timeText = nullptr;  // the image's child "time"
};

/// The still picture of a timebomb of that colour; "" for a colour outside 1..6.
const char* getTimebombFrameName(CandyColor color);
/// The explosion layout of a timebomb of that colour; "" for a colour outside 1..6.
const char* getTimebombExplosionFile(CandyColor color);
