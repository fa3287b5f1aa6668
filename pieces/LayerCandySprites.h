// pieces/LayerCandySprites.h: the pieces that share a cell with a middle piece: the bottom layer (grass,
// oil, marble) and the top layer (frozen, sticky, tied, shutter), which keeps lock counters on its cell.
#pragma once

#include "framework/List.h"
#include "pieces/CandySprite.h"

class BottomCandySprite : public CandySprite {
protected:
    BottomCandySprite() = default;
};

class GrassCandySprite : public BottomCandySprite {
public:
    static GrassCandySprite* create();
    bool isExplodable() const override { return false; }

protected:
    GrassCandySprite() = default;
};

class OilCandySprite : public BottomCandySprite {
public:
    static OilCandySprite* create();
    static inline int _explodedCount = 0;  // oil destroyed since the board last reset it
    /// Counts the oil as cleared in this turn, then removes it.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;

protected:
    OilCandySprite() = default;
};

class MarbleCandySprite : public BottomCandySprite {
public:
    static MarbleCandySprite* create();
    /// Removes one layer, or the marble with its last.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;

protected:
    MarbleCandySprite() = default;
};

class TopCandySprite : public CandySprite {
public:
    /// The piece starts lying on the cell it now names (carried by the piece under it).
    virtual void onAttach() {}
    /// The piece stops lying on its cell.
    virtual void onDetach() {}

protected:
    TopCandySprite() = default;
};

class FrozenCandySprite : public TopCandySprite {
public:
    static FrozenCandySprite* create();
    bool isMovable() const override { return true; }
    bool isBottomCoverable() const override { return true; }
    /// The ice keeps its cell's swap lock while it travels: its layers join the new cell's `_swapLocks`.
    void onAttach() override;
    void onDetach() override;
    /// Each hit frees one swap lock and melts a layer, or the ice with its last.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;

protected:
    FrozenCandySprite() = default;
};

class StickyCandySprite : public TopCandySprite {
public:
    static StickyCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
    bool isBottomCoverable() const override { return true; }
    void onEnterBoard(Board* board) override;
    /// Each hit frees one match, drop and swap lock and removes a layer, or the cover with its last.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;
    /// The blob border, then the "inner" picture of thick covers and the "apple" over a lone apple.
    void updateImage() override;

protected:
    StickyCandySprite() = default;

private:
    void updateApple();
    engine::Node* _inner = nullptr;  // children of the piece
    engine::Node* _apple = nullptr;
};

class TiedCandySprite : public TopCandySprite {
public:
    static TiedCandySprite* create();
    /// Each hit frees one drop and swap lock and unties a layer, or the tie with its last.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;

protected:
    TiedCandySprite() = default;
};

class ShutterCandySprite : public TopCandySprite {
public:
    static ShutterCandySprite* create();
    bool isExplodableByNeighbor(ExplosionReason reason) const override {
        return reason == ExplosionReason::Match || reason == ExplosionReason::Rainbow;
    }
    bool isBottomCoverable() const override { return true; }
    bool initWithKind(const CandyKind& kind, Board* board) override;
    /// The base step, then the pattern tile of its cell on the image's "mask".
    void onEnterBoard(Board* board) override;
    /// Marks the chain's tail; only the tail shows the image's "bottom".
    void setTail(ShutterCandySprite* tail);
    /// Every hit goes to the chain's tail, which rolls the chain up by one shutter (at most one step per
    /// match group; hits during a roll are queued). A shutter of no chain is a chain of its own.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;
    /// The cell under the shutter is free: its four locks fall by one.
    void onDetach() override;

    ShutterCandySprite* _tail = nullptr;
    pro::List<ShutterCandySprite*> _chain;
    bool _rolling = false;
    int _queuedRolls = 0;
    pro::List<int> _hitUids;

protected:
    ShutterCandySprite() = default;

private:
    void rollChain();
    void rollLast();
    void endRoll(ShutterCandySprite* first);
    void playQueuedRoll();
};
