// pieces/ObstacleCandySprites.h: the single-cell middle-layer obstacles and the collectable drop; their
// layers are in CandyKind::param.
#pragma once

#include "pieces/CandySprite.h"

#include "engine/scene/Sprite.h"

/// True for the reasons that break the obstacles that yield only to a match or a colour bomb next to them.
constexpr bool isMatchOrRainbow(ExplosionReason reason) {
    return reason == ExplosionReason::Match || reason == ExplosionReason::Rainbow;
}

class CarpetrollCandySprite : public CandySprite {
public:
    static CarpetrollCandySprite* create();
    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }

protected:
    CarpetrollCandySprite() = default;
};

class DropCandySprite : public CandySprite {
public:
    static DropCandySprite* create();
    bool isExplodable() const override { return false; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }

protected:
    DropCandySprite() = default;
};

class AppleCandySprite : public CandySprite {
public:
    static AppleCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }

protected:
    AppleCandySprite() = default;
};

class SculptureCandySprite : public CandySprite {
public:
    static SculptureCandySprite* create();

protected:
    SculptureCandySprite() = default;
};

class PaperboxCandySprite : public CandySprite {
public:
    static PaperboxCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }

protected:
    PaperboxCandySprite() = default;
};

class BlockerCandySprite : public CandySprite {
public:
    static BlockerCandySprite* create();
    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    bool isLinearBlockable() const override { return true; }

protected:
    BlockerCandySprite() = default;
};

class NutCandySprite : public CandySprite {
public:
    static NutCandySprite* create();
    bool isMovable() const override { return true; }

protected:
    NutCandySprite() = default;
};

class BubbleCandySprite : public CandySprite {
public:
    static BubbleCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }

    /// Bubbles destroyed since the board last reset it (at each turn start).
    static inline int _explodedCount = 0;

protected:
    BubbleCandySprite() = default;
};

class GiftboxCandySprite : public CandySprite {
public:
    static GiftboxCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }

protected:
    GiftboxCandySprite() = default;
};

class RibbonCandySprite : public CandySprite {
public:
    static RibbonCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    /// The base reset, then no fellows and every link picture hidden.
    bool initWithKind(const CandyKind& kind, Board* board) override;

    enum Side { Up = 0, Down = 1, Left = 2, Right = 3 };
    CandySprite* _fellows[4] = {};  // linked ribbon neighbours
    engine::RefPtr<engine::Sprite>
        _linkImages[4];  // link pictures (only up and left are made), on the parent

protected:
    RibbonCandySprite() = default;
};
