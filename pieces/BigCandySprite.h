// pieces/BigCandySprite.h: the 2 x 2 pieces: one master part (top-left cell) that draws the picture and
// keeps the state, and three slave parts without a picture that hand their hits to the master.
#pragma once

#include "engine/core/Geometry.h"
#include "framework/IntVec2.h"
#include "framework/List.h"
#include "pieces/CandySprite.h"

namespace engine {
class Node;
}

class BigCandySprite : public CandySprite {
public:
    /// The base reset, then no master.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason reason) const override {
        return reason == ExplosionReason::Match || reason == ExplosionReason::Rainbow;
    }

    /// In cells: (0.5, 0.5) for the master, (0, 0) for a slave.
    virtual engine::Vec2 getCenterOffset() const;
    /// Appends the three slave cells (right, below, below right); returns 3.
    virtual int getSlavePositions(pro::List<pro::IntVec2>& out) const;
    virtual bool isMaster() const = 0;
    virtual BigCandySprite* getMaster() const { return _master; }
    virtual void setMaster(BigCandySprite* master) { _master = master; }
    /// Appends the board's middle pieces at the slave cells that are parts of this piece (same kind,
    /// this piece their master); how many, 0 without a board.
    virtual int getSlaves(pro::List<BigCandySprite*>& out) const;

protected:
    /// The part that keeps the state: this piece for the master, else its master (none for a slave
    /// that was never linked).
    BigCandySprite* stateHolder();
    /// Removes every slave, then the master, at once.
    void removeWhole();

protected:
    BigCandySprite() = default;

    BigCandySprite* _master = nullptr;  // none for the master
};

class PearPlatterCandySprite : public BigCandySprite {
public:
    static constexpr int kPears = 8;

    static PearPlatterCandySprite* create();
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMaster() const override { return kind.param == 1; }
    /// Every hit on any part takes one pear, which flies to the pear goal; the eighth removes the platter.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;

    int _pearsLeft = kPears;

protected:
    PearPlatterCandySprite() = default;

private:
    void flyPear(engine::Node* pear, int goal);
};

class DropbakerCandySprite : public BigCandySprite {
public:
    static DropbakerCandySprite* create();
    /// Counters back to their start, lights by param (2 for param 5), the layout's lights and drop point.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMaster() const override { return kind.param == 1 || kind.param == 5; }
    /// From any part: the master is already being removed, or the hits queued on it reach the hits it
    /// still needs (the plane's target choice leaves such a baker alone).
    bool isDestroying() const;
    /// One step per match group or blast (hits during a step wait their turn); every fourth step throws
    /// a drop and puts out a light; the last light removes the baker.
    void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                 ExplosionReason neighborReason) override;
    using CandySprite::destroy;
    /// Throws a drop onto a random free cell, searching the rows from the top; nothing when none is free.
    void generateDrop();

    engine::Node* _led1 = nullptr;  // the layout's "led1" (a check box), borrowed from the image
    engine::Node* _led2 = nullptr;
    engine::Node* _dropNode = nullptr;  // where thrown drops start
    int _steps = 0;
    int _lights = 1;
    int _queuedHits = 0;
    bool _busy = false;
    pro::List<int> _hitUids;

protected:
    DropbakerCandySprite() = default;

private:
    void startStep();
    void endStep();
};
