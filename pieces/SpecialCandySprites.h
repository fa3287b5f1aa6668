// pieces/SpecialCandySprites.h: the special pieces: line pieces, bomb, plane and colour bomb (rainbow).
// Their effects are played by their destroy chains.
#pragma once

#include "pieces/CandySprite.h"

/// The five specials share their rules: explodable, set off by a tap (the rainbow is not), movable,
/// conveyable.
class SpecialCandySprite : public CandySprite {
public:
    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }

protected:
    SpecialCandySprite() = default;
};

class VerticalCandySprite : public SpecialCandySprite {
public:
    static VerticalCandySprite* create();

protected:
    VerticalCandySprite() = default;
};

class HorizontalCandySprite : public SpecialCandySprite {
public:
    static HorizontalCandySprite* create();

protected:
    HorizontalCandySprite() = default;
};

class BombCandySprite : public SpecialCandySprite {
public:
    static BombCandySprite* create();

protected:
    BombCandySprite() = default;
};

class PlaneCandySprite : public SpecialCandySprite {
public:
    static PlaneCandySprite* create();

protected:
    PlaneCandySprite() = default;
};

class RainbowCandySprite : public SpecialCandySprite {
public:
    static RainbowCandySprite* create();

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isSinglyExplodable() const override { return false; }

    CandyColor targetColor = CandyColor::None;  // 0: chosen when the colour bomb explodes

protected:
    RainbowCandySprite() = default;
};
