// pieces/ObstacleCandySprites.h: the single-cell middle-layer obstacles and the collectable drop; their
// layers are in CandyKind::param.
#pragma once

#include "pieces/CandySprite.h"

class IMatchBoardServices;

#include "engine/scene/Sprite.h"
#include "framework/Direction.h"

/// True for the reasons that break the obstacles that yield only to a match or a colour bomb next to them.
constexpr bool isMatchOrRainbow(ExplosionReason reason) {
    return reason == ExplosionReason::Match || reason == ExplosionReason::Rainbow;
}

class CarpetrollCandySprite : public CandySprite {
public:
    static CarpetrollCandySprite* create();
    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    /// Rolls one layer up; the last one unrolls the carpet from the piece's cell.
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;
    /// Unrolls a carpet from (row, col): grass grows under the cell and along four arms that walls and
    /// uncovered blockers stop, setting off the other rolls they reach; 0.3 s.
    static float destroySpread(int row, int col, Board* board, int uid, ExplosionReason reason = {},
                               bool unusedA = false, bool unusedB = false);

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
    /// The cover over the apple takes the hit first; the apple goes with the hit that leaves it uncovered.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;

protected:
    AppleCandySprite() = default;
};

class SculptureCandySprite : public CandySprite {
public:
    static SculptureCandySprite* create();
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

protected:
    SculptureCandySprite() = default;
};

class PaperboxCandySprite : public CandySprite {
public:
    static PaperboxCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

protected:
    PaperboxCandySprite() = default;
};

class BlockerCandySprite : public CandySprite {
public:
    static BlockerCandySprite* create();
    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    bool isLinearBlockable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

protected:
    BlockerCandySprite() = default;
};

class NutCandySprite : public CandySprite {
public:
    static NutCandySprite* create();
    bool isMovable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

protected:
    NutCandySprite() = default;
};

class BubbleCandySprite : public CandySprite {
public:
    static BubbleCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
    /// Counts the bubble as cleared in this turn; removed after 0.13 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

    /// Bubbles destroyed since the board last reset it (at each turn start).
    static inline int _explodedCount = 0;

protected:
    BubbleCandySprite() = default;
};

class GiftboxCandySprite : public CandySprite {
public:
    static GiftboxCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;
    /// Leaves a special in its cell: line pieces, a plane or a bomb, rarely a colour bomb.
    void onAfterDestroy() override;

protected:
    GiftboxCandySprite() = default;
};

class RibbonCandySprite : public CandySprite {
public:
    static RibbonCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override { return isMatchOrRainbow(reason); }
    /// The base reset, then no fellows and every link picture hidden.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    /// The default entry, then the links with the ribbons around it.
    void onEnterBoard(Board* board) override;
    /// Every link picture hidden.
    void onExitBoard() override;
    /// Loses a layer, or (last layer, or set off by a linked ribbon) goes and sets off its fellows.
    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;
    /// Links the ribbon with the ribbons next to it that no wall parts from it; draws the up and left links.
    void touchFellows(IMatchBoardServices* layer);
    /// Forgets the fellow on that side and sets itself off.
    void onFellowDestroy(pro::Direction side);

    enum Side { Up = 0, Down = 1, Left = 2, Right = 3 };
    CandySprite* _fellows[4] = {};  // linked ribbon neighbours
    engine::RefPtr<engine::Sprite>
        _linkImages[4];  // link pictures (only up and left are made), on the parent

protected:
    RibbonCandySprite() = default;

private:
    void showLink(Side side, IMatchBoardServices* layer);
};
