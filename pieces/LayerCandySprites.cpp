// pieces/LayerCandySprites.cpp: the bottom and top layers: factories, the ice's travelling lock, the sticky
// cover's extra pictures and the shutter's pattern and tail.
#include "pieces/LayerCandySprites.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "pieces/ObstacleEffects.h"

namespace {
// Handles hits on the pieces that lie below and above the middle layer, and the cell locks that go
// with them. For marble, tied, frozen and sticky pieces kind.param is the number of layers: a hit
// takes one off and redraws, and the hit on the last layer is passed to the base class, which
// removes the piece. The covers release their cell locks in step with their layers. Shutters form
// a chain whose tail receives the hits of all its members, rolls up one shutter at a time and
// queues hits that arrive during a roll.
constexpr float kStickyInnerArtSize = 144;  // the inner comb is drawn for 144-point cells
constexpr int kStickyInnerFirst = 2;        // frames exist for 2 to 7 layers
constexpr int kStickyInnerLast = 7;
constexpr float kPatternTile = 64;  // pixels of one shutter pattern tile; 8 x 8 tiles repeat
constexpr int kPatternTiles = 8;
constexpr const char* kShutterPattern = "images/shutter_pattern.png";

constexpr int kOilSound = 8;
constexpr int kMarbleGoneSound = 29, kMarbleLayerSound = 30;
constexpr int kTiedSound = 24;
constexpr int kFrozenGoneSound = 17, kFrozenLayerSound = 18;
constexpr int kStickyGoneSound = 38, kStickyLayerSound = 39;
constexpr int kShutterRollSound = 73, kShutterLastSound = 74;
constexpr float kShutterRollSeconds = 0.5f;
constexpr const char* kShutterBox = "shutter_box";
constexpr const char* kShutterBoxLayout = "elems/shutter_box.csb";

/// A hit that the chain would refuse (a piece already going, or carried mid-move) changes no lock.
bool refusesHit(const CandySprite& piece) {
    // Callers test this before they touch sounds, counters or locks, but still pass a refused hit
    // on to the base class.
    return piece.destroying || piece.boardState == CandySprite::kStateMoving;
}

int wrap(int value, int period) {
    // In C++ the remainder of a negative number is negative, so the period is added and the
    // remainder taken again: wrap(-3, 8) goes from -3 to 5, and wrap(10, 8) stays 2.
    return ((value % period) + period) % period;
}
}  // namespace

GrassCandySprite* GrassCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) GrassCandySprite());
}
OilCandySprite* OilCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) OilCandySprite());
}
MarbleCandySprite* MarbleCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) MarbleCandySprite());
}
FrozenCandySprite* FrozenCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) FrozenCandySprite());
}
StickyCandySprite* StickyCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) StickyCandySprite());
}
TiedCandySprite* TiedCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) TiedCandySprite());
}
ShutterCandySprite* ShutterCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) ShutterCandySprite());
}

void FrozenCandySprite::onAttach() {
    // One swap lock for each layer left, to match destroy, which takes one off per hit. A cover
    // that starts with 3 locks and is hit once has 2 left, and onDetach then removes exactly those
    // 2.
    if (Cell* cell = getCell()) cell->_swapLocks += kind.param;
}

void FrozenCandySprite::onDetach() {
    if (Cell* cell = getCell()) cell->_swapLocks -= kind.param;
}

void OilCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason) {
    // Counted before the base class runs, since that call may mark the piece as destroying and the
    // test would then fail.
    if (!refusesHit(*this)) {
        ++_explodedCount;
        obstacle::playSound(kOilSound);
    }
    BottomCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
}

void MarbleCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason) {
    // With param 3, two hits leave 2 and then 1, and the third enters this branch and removes the
    // marble.
    if (refusesHit(*this) || kind.param < 2) {
        // The branch is also entered for refused hits, which must stay silent, hence the second
        // test.
        if (!refusesHit(*this)) obstacle::playSound(kMarbleGoneSound);
        BottomCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
        return;
    }
    --kind.param;
    // The picture is chosen from kind, so param has to be lowered first.
    updateImage();
    processDelayedDestroy();
    obstacle::playSound(kMarbleLayerSound);
}

void TiedCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason) {
    if (refusesHit(*this))
        return TopCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    obstacle::playSound(kTiedSound);
    // Shown before param is lowered, so the effect is the one numbered for the layer being broken.
    obstacle::showEffect(this, obstacle::numbered("effects/explode_tied", kind.param));
    // One layer holds one drop lock and one swap lock. They come off on the last hit too, before
    // the base class removes the piece.
    if (Cell* cell = getCell()) {
        --cell->_dropLocks;
        --cell->_swapLocks;
    }
    if (kind.param < 2) return TopCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    --kind.param;
    updateImage();
}

void FrozenCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason) {
    if (refusesHit(*this))
        return TopCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    obstacle::showEffect(this, obstacle::numbered("effects/explode_frozen", kind.param));
    // Frozen covers hold swap locks alone, so a hit leaves the cell's drop and match locks
    // untouched.
    if (Cell* cell = getCell()) --cell->_swapLocks;
    if (kind.param < 2) {
        obstacle::playSound(kFrozenGoneSound);
        return TopCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    }
    --kind.param;
    updateImage();
    obstacle::playSound(kFrozenLayerSound);
}

void StickyCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason) {
    if (refusesHit(*this))
        return TopCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    // Covers of two or more layers share effect 2: param 5 uses number 2, param 1 uses number 1.
    obstacle::showEffect(this, obstacle::numbered("effects/explode_sticky", std::min(kind.param, 2)));
    // A sticky layer blocks matching, dropping and swapping, so each accepted hit releases one
    // lock of all three kinds.
    if (Cell* cell = getCell()) {
        --cell->_matchLocks;
        --cell->_dropLocks;
        --cell->_swapLocks;
    }
    if (kind.param < 2) {
        obstacle::playSound(kStickyGoneSound);
        return TopCandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    }
    --kind.param;
    updateImage();
    obstacle::playSound(kStickyLayerSound);
}

void StickyCandySprite::onEnterBoard(Board* newBoard) {
    // The base class goes first because updateApple looks up the middle piece through the board.
    TopCandySprite::onEnterBoard(newBoard);
    updateApple();
}

void StickyCandySprite::updateImage() {
    TopCandySprite::updateImage();
    // The inner comb and the apple are created on the first call and reused afterwards; later
    // calls change just the frame, scale and visibility.
    if (!_inner) {
        _inner = engine::Sprite::create();
        _inner->setName("inner");
        // Fits the art to the standard cell: a cell 72 points wide gives a scale of 0.5.
        _inner->setScale(gMatchDefCellSize.width / kStickyInnerArtSize);
        addChild(_inner, -1);
    }
    const int layers = kind.param;
    // Outside 2 to 7 layers there is no frame to load, so the comb is hidden and its old frame is
    // left in place.
    const bool thick = layers > 1 && layers >= kStickyInnerFirst && layers <= kStickyInnerLast;
    if (thick) {
        static_cast<engine::Sprite*>(_inner)->setSpriteFrame("images/game/candy/sticky_inner_" +
                                                             std::to_string(layers) + ".png");
    }
    _inner->setVisible(thick);
    if (!_apple) {
        _apple = engine::Sprite::createWithSpriteFrameName("images/game/candy/apple_.png");
        _apple->setName("apple");
        addChild(_apple, 1);
    }
    // The apple follows the scale of the main picture, or the standard art scale if there is no
    // picture.
    _apple->setScale(image ? image->getScaleX() : artScale(gMatchDefCellSize));
    updateApple();
}

void StickyCandySprite::updateApple() {
    if (!_apple) return;
    const CandySprite* middle = board ? board->getCandyGlobal(row, col) : nullptr;
    // The apple shows through when one layer is left and the middle piece in the same cell is an
    // apple. Without a board it stays hidden.
    _apple->setVisible(middle && middle->kind.type == CandyType::Apple && kind.param == 1);
}

bool ShutterCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    TopCandySprite::initWithKind(newKind, newBoard);
    // A reset clears all chain state, so a reused shutter does not remember old members, queued
    // rolls or hit ids. With a null tail it acts as its own tail.
    _tail = nullptr;
    _chain.clear();
    _rolling = false;
    _queuedRolls = 0;
    _hitUids.clear();
    return true;
}

void ShutterCandySprite::onEnterBoard(Board* newBoard) {
    TopCandySprite::onEnterBoard(newBoard);
    auto* mask = image ? dynamic_cast<engine::Sprite*>(image->getChildByName("mask")) : nullptr;
    if (!mask) return;
    mask->setTexture(kShutterPattern);
    // Each cell shows the pattern tile for its own column and row, so neighbouring shutters join
    // into one picture. Column 10, row 3 gives x = 2 * 64 = 128 and y = 3 * 64 = 192.
    mask->setTextureRect(engine::Rect(wrap(col, kPatternTiles) * kPatternTile,
                                      wrap(row, kPatternTiles) * kPatternTile, kPatternTile, kPatternTile));
    mask->setScale(2, 1.90625f);
}

void ShutterCandySprite::setTail(ShutterCandySprite* tail) {
    _tail = tail;
    // Just the shutter that is its own tail shows the bottom edge, so the chain has a single lower
    // end.
    if (engine::Node* bottom = image ? image->getChildByName("bottom") : nullptr)
        bottom->setVisible(tail == this);
}

void ShutterCandySprite::onDetach() {
    // A shutter holds one lock of each of these four kinds, whatever its param, so this must run
    // once for each cell that is uncovered.
    if (Cell* cell = getCell()) {
        --cell->_matchLocks;
        --cell->_dropLocks;
        --cell->_swapLocks;
        --cell->_hideLocks;
    }
}

void ShutterCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason) {
    // Hits on any member go to the tail, which keeps the chain, the hit ids and the queue for all
    // of them.
    ShutterCandySprite* tail = _tail ? _tail : this;
    if (tail != this) return tail->destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    if (destroying) return;
    if (uid != -1) {
        // One explosion can touch several shutters of a chain but counts once, by its uid. A uid
        // of -1 is not recorded, so such hits count each time.
        if (_hitUids.indexOf(uid) != -1) return;
        _hitUids.add(uid);
    }
    if (_rolling) {
        ++_queuedRolls;
        return;
    }
    _rolling = true;
    // The chain includes the tail: with three members, two hits run rollChain and the third, with
    // one left, runs rollLast. An empty chain also goes to rollLast.
    if (_chain.count() > 1) {
        rollChain();
    } else {
        rollLast();
    }
}

// The shutter next to the box rolls up into it while the rest of the chain moves up one cell.
void ShutterCandySprite::rollChain() {
    obstacle::playSound(kShutterRollSound);
    // This reference, copied into the callback below, keeps the first shutter alive after it
    // leaves the chain and until endRoll has destroyed it.
    engine::RefPtr<ShutterCandySprite> first(_chain[0]);
    _chain.removeAt(0);
    first->playAnim("rollup", false, nullptr);
    IMatchBoardServices* layer = services();
    const float up = (layer ? layer->getCellSize() : gMatchDefCellSize).height;
    for (ShutterCandySprite* shutter : _chain) {
        // The tail is left out because it gets its own move below, followed by endRoll; with both
        // it would travel two cells.
        if (shutter != this) shutter->runAction(engine::MoveBy::create(kShutterRollSeconds, {0, up}));
    }
    // Balanced by the -1 in endRoll, so the two must stay paired.
    if (layer) layer->addTravelCount(1);
    runAction(engine::Sequence::create(engine::MoveBy::create(kShutterRollSeconds, {0, up}),
                                       engine::CallFunc::create([this, first] { endRoll(first.get()); })));
}

void ShutterCandySprite::endRoll(ShutterCandySprite* first) {
    first->destroyImmediately(false, true);
    if (IMatchBoardServices* layer = services()) layer->addTravelCount(-1);
    // Frees the tail's cell and has to run before the rows change. With shutters on rows 2, 3 and
    // 4, the first goes and the others end on rows 2 and 3, so row 4 alone is uncovered while row
    // 3 passes to another shutter with its locks in place.
    onDetach();
    if (board) {
        for (ShutterCandySprite* shutter : _chain) {
            // The board files a cover under its cell, so it is taken out with the old row and put
            // back with the new one. Starting next to the box, each shutter moves into a cell that
            // has just been vacated.
            board->removeTopCandyGlobal(shutter->row, shutter->col, shutter);
            --shutter->row;
            board->addTopCandyGlobal(shutter->row, shutter->col, shutter);
        }
    }
    // Must be reset before the queue is served, or the replayed hit would be queued again.
    _rolling = false;
    playQueuedRoll();
}

void ShutterCandySprite::playQueuedRoll() {
    if (_queuedRolls <= 0) return;
    // One queued hit is replayed per roll; with two waiting, the second is picked up by the
    // endRoll of the next roll.
    --_queuedRolls;
    // The zero delay lets the scheduler start the next roll outside the action callback that ended
    // this one. The uid -1 gets past the duplicate check, as the original hit was already
    // recorded.
    scheduleOnce([this](float) { destroy(-1, ExplosionReason::Match, 0, false, ExplosionReason::Match); }, 0,
                 "reserved_destroy");
}

// The last shutter rolls into its box, which bursts; a shutter of no chain (or a cell without a box) just
// rolls up.
void ShutterCandySprite::rollLast() {
    obstacle::playSound(kShutterLastSound);
    Cell* cell = getCell();
    if (engine::Node* box = cell ? cell->findNode(kShutterBox) : nullptr) {
        // The box leaves the cell's list at once, while its node stays on screen until the burst
        // animation ends.
        cell->_nodes.removeAt(cell->_nodes.indexOf(box));
        engine::Timeline* boxTimeline = engine::LayoutReader::createTimeline(kShutterBoxLayout);
        if (boxTimeline && boxTimeline->hasAnimation("rollup_explode")) {
            boxTimeline->setAnimationEndCallFunc("rollup_explode", [box] { box->removeFromParent(); });
            boxTimeline->play("rollup_explode", false);
            box->runAction(boxTimeline);
        } else {
            // Without the animation no end callback would come, so the box is removed directly.
            box->removeFromParent();
        }
    }
    IMatchBoardServices* layer = services();
    // The matching -1 is in the end callback below. _rolling is not reset on this path, so further
    // hits on the chain are merely queued.
    if (layer) layer->addTravelCount(1);
    obstacle::playAnimThen(this, "rollup", [this, layer] {
        // onDestroy may drop the last reference to this shutter, so it is held until the callback
        // returns.
        engine::RefPtr<CandySprite> keep(this);
        if (layer) layer->addTravelCount(-1);
        // The locks come off while the shutter still has its place on the board; after onDestroy
        // its cell may no longer be found.
        onDetach();
        onDestroy(false, true);
    });
}
