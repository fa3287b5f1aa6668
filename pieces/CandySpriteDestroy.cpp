// pieces/CandySpriteDestroy.cpp: the destroy chain: top layer first, neighbour rules, the piece's own effect
// and delay, bottom layer, neighbours, score label, goal credit or flight, and the return to the pool.
#include "pieces/CandySprite.h"

#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/SpawnManager.h"
#include "framework/MotionActions.h"

namespace {
constexpr int kNeighborScore = 500;
constexpr float kSlideSeconds = 0.25f;  // a matched piece sliding into the new special's cell
constexpr float kGoalFlightSeconds = 0.9f;

bool hitsOwnBottom(ExplosionReason reason) {
    return reason != ExplosionReason::LineSweep && reason != ExplosionReason::Blast &&
           reason != ExplosionReason::Neighbor && reason != ExplosionReason::PlaneTakeOff;
}

bool spreadsToNeighbors(ExplosionReason reason) {
    return reason == ExplosionReason::Match || reason == ExplosionReason::LineSweep ||
           reason == ExplosionReason::Rainbow;
}
}  // namespace

float CandySprite::destroyByFunction(int, ExplosionReason, bool, bool) {
    return isMiddleKind() ? 0.13f : 0.f;
}

void CandySprite::giveBackPending() {
    if (pendingDestroyCount <= 0) return;
    if (--pendingDestroyCount == 0 && boardState == kStateDestroying) boardState = kStateSettled;
}

void CandySprite::processDelayedDestroy() {
    giveBackPending();
}

// The layer rules of a grid piece of a middle kind, before it is hit itself: a cover over the cell takes the
// hit, a neighbour's explosion reaches only kinds that accept it, a plane take-off only apples. Returns false
// when the call must end; `absorbed` tells that the hit was taken by something else and a pending destroy
// goes back.
bool CandySprite::runLayerRules(int uid, ExplosionReason reason, int score, bool onGrass,
                                ExplosionReason neighborReason, bool& absorbed) {
    absorbed = false;
    if (detached || !isMiddleKind()) return true;
    if (destroyTop(uid, reason, score, onGrass, neighborReason) || hasTop()) {
        absorbed = true;
        return false;
    }
    if (reason == ExplosionReason::Neighbor && !isExplodableByNeighbor(neighborReason)) return false;
    if (reason == ExplosionReason::PlaneTakeOff && kind.type != CandyType::Apple) {
        absorbed = true;
        return false;
    }
    return true;
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                          ExplosionReason neighborReason) {
    engine::RefPtr<CandySprite> keep(this);  // the chain may take the piece out of the scene
    if (reason == ExplosionReason::Rainbow) playAnim("normal", true, nullptr);
    if (boardState == kStateMoving) {
        if (pendingDestroyCount > 0) --pendingDestroyCount;
        return;
    }
    bool absorbed = false;
    if (!runLayerRules(uid, reason, score, onGrass, neighborReason, absorbed)) {
        if (absorbed) giveBackPending();
        return;
    }
    if (!isExplodable()) return giveBackPending();
    if (destroying) return;
    const bool grass = onGrass || getBottomGrassFlag();
    Level* level = currentLevel();
    const bool toGoal =
        isMiddleKind() && !isSpecialType(kind.type) && level && level->getAcceptableTarget(kind, true) != -1;
    const float delaySeconds = destroyByFunction(uid, reason, toGoal, grass);
    if (delaySeconds < 0) return giveBackPending();
    commitDestroy(uid, reason, score, grass);
    if (delaySeconds == 0) {
        onDestroy(false, false);
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                       engine::CallFunc::create([this] { onDestroy(false, false); })));
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                          const pro::IntVec2& target) {
    engine::RefPtr<CandySprite> keep(this);
    if (boardState == kStateMoving) {
        if (pendingDestroyCount > 0) --pendingDestroyCount;
        return;
    }
    if (!detached && isMiddleKind() &&
        (destroyTop(uid, reason, score, onGrass, ExplosionReason::Match) || hasTop())) {
        return giveBackPending();
    }
    if (!isExplodable()) return giveBackPending();
    if (destroying) return;
    const bool grass = onGrass || getBottomGrassFlag();
    if (destroyByFunction(uid, reason, true, grass) < 0) return giveBackPending();
    commitDestroy(uid, reason, score, grass);
    ++pendingDestroyCount;
    engine::Size cell = services() ? services()->getCellSize() : gMatchDefCellSize;
    engine::Vec2 slide(cell.width * float(target.y - col), -(cell.height * float(target.x - row)));
    runAction(engine::Sequence::create(
        engine::ActionEase::create(engine::EaseKind::SineIn, engine::MoveBy::create(kSlideSeconds, slide)),
        engine::CallFunc::create([this] { onDestroy(false, false); })));
}

// The piece is committed to leaving: it is marked as being destroyed, its cell's bottom layer and its
// neighbours are hit, and its score is shown.
void CandySprite::commitDestroy(int uid, ExplosionReason reason, int score, bool grass) {
    destroying = true;
    boardState = kStateDestroying;
    if (!detached && isMiddleKind()) {
        Cell* cell = getCell();
        if (hitsOwnBottom(reason) && cell && cell->present) cell->destroyBottom(uid, grass);
        if (isEffectiveToNeighbors() && spreadsToNeighbors(reason)) destroyNeighbors(uid, reason);
    }
    if (score > 0 && services()) services()->showScoreLabel(score, getPosition(), kind.color);
}

bool CandySprite::destroyTop(int uid, ExplosionReason reason, int score, bool onGrass,
                             ExplosionReason neighborReason) {
    if (!board) return false;
    CandySprite* top = board->getTopmostCandyGlobal(row, col);
    if (!top) return false;
    if ((reason == ExplosionReason::Neighbor || reason == ExplosionReason::PlaneTakeOff) &&
        !top->isExplodableByNeighbor(neighborReason)) {
        return false;
    }
    if (reason == ExplosionReason::StickySweep) {
        bool any = false;
        while (top && top->kind.type == CandyType::Sticky) {
            const int layersBefore = top->kind.param;
            top->destroy(uid, ExplosionReason::StickySweep, score, false, ExplosionReason::Match);
            any = true;
            CandySprite* next = board->getTopmostCandyGlobal(row, col);
            // A cover loses its layers one hit at a time until it goes; one that refused the hit ends the
            // sweep of this cell.
            if (next == top && top->kind.param >= layersBefore) break;
            top = next;
        }
        return any;
    }
    const bool covered = top->isBottomCoverable();
    top->destroy(uid, reason, score, false, ExplosionReason::Match);
    if (covered || board->getTopmostCandyGlobal(row, col)) return true;
    Cell* cell = getCell();
    if (cell && cell->present) cell->destroyBottom(uid, onGrass);
    return true;
}

void CandySprite::destroyNeighbors(int uid, ExplosionReason reason) {
    if (!board) return;
    const Cell* cell = getCell();
    struct Side {
        int dRow, dCol;
        bool blocked;
    };
    const Side sides[4] = {
        {0, -1, cell && cell->hasWall(pro::TDirection::Left)},
        {-1, 0, cell && cell->hasWall(pro::TDirection::Top)},
        {0, 1, cell && cell->hasRightWall()},
        {1, 0, cell && cell->hasBottomWall()},
    };
    for (const Side& side : sides) {
        if (side.blocked) continue;
        CandySprite* neighbour = board->getCandyGlobal(row + side.dRow, col + side.dCol);
        if (neighbour && neighbour->queryExplodableByNeighbor(reason)) {
            neighbour->destroy(uid, ExplosionReason::Neighbor, kNeighborScore, false, reason);
        }
    }
}

void CandySprite::destroyDelay(float delaySeconds, int uid, ExplosionReason reason, int score, bool onGrass,
                               ExplosionReason) {
    if (destroying) return;
    if (reserved) {
        reserved = false;
        return;
    }
    boardState = kStateDestroying;
    ++pendingDestroyCount;
    runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                       engine::CallFunc::create([this, uid, reason, score, onGrass] {
                                           destroy(uid, reason, score, onGrass, ExplosionReason::Match);
                                       })));
}

void CandySprite::onDestroy(bool noCredit, bool creditNow) {
    engine::RefPtr<CandySprite> keep(this);
    boardState = kStateDestroying;
    destroying = true;
    if (!detached) {
        leaveGrid();
        if (isBlobType(kind.type)) refresh(true);
        onAfterDestroy();
    }
    // The piece leaves play: whatever destroys were still pending on it are void.
    pendingDestroyCount = 0;
    if (!detached && !noCredit) {
        Level* level = currentLevel();
        if (creditNow || !isMiddleKind() || isSpecialType(kind.type)) {
            if (level) level->onCandyAcquired(kind);
        } else {
            int goal = level ? level->getAcceptableTarget(kind, true) : -1;
            if (goal != -1 && flyToGoal(goal)) return;
            if (goal != -1) level->onCandyAcquired(kind);
        }
    }
    removeFromParent();
    SpawnManager::getInstance()->returnCandySprite(this);
}

// Clears the piece's grid slot, only when the slot still holds this piece (a slot already taken by
// another piece is left alone), and makes the special asked for in its cell.
void CandySprite::leaveGrid() {
    if (!board) return;
    switch (layerOf(kind.type)) {
        case 2:
            board->removeTopCandyGlobal(row, col, this);
            break;
        case 1:
            if (board->getBottomCandyGlobal(row, col) == this) board->setBottomCandyGlobal(row, col, nullptr);
            break;
        case 0:
            if (board->getCandyGlobal(row, col) == this) board->setCandyGlobal(row, col, nullptr);
            if (convertOnDestroy != ConvertType::None) {
                ConvertType make = std::exchange(convertOnDestroy, ConvertType::None);
                board->convertCandy({row, col}, make, 0, false);
            }
            break;
        default:
            break;
    }
}

// The flight of a destroyed piece to its goal icon on the target bar; false when there is no layer to fly
// on (the caller then credits the goal at once).
bool CandySprite::flyToGoal(int goalIndex) {
    IMatchBoardServices* layer = services();
    engine::Node* flyLayer = layer ? layer->getFlyLayer() : nullptr;
    if (!flyLayer) return false;
    engine::Vec2 start = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    engine::Vec2 end = layer->getTargetWorldPosition(goalIndex);
    engine::Vec2 from = flyLayer->convertToNodeSpace(start);
    engine::Vec2 to = flyLayer->convertToNodeSpace(end);
    removeFromParent();
    setPosition(from);
    flyLayer->addChild(this);
    Board* home = board;
    ++home->_pendingDestroyCount;
    float apexY = from.y - layer->getCellSize().height;
    // The pool's reference rides on the landing callback: a piece whose screen is torn down mid-flight is
    // freed with its action instead of staying referenced by nobody's pool.
    runAction(engine::Sequence::create(
        engine::ActionEase::create(engine::EaseKind::SineIn, pro::ParabolicSpline1To::create(
                                                                 kGoalFlightSeconds, from, to, apexY)),
        engine::CallFunc::create([poolReference = takePoolReference(), home]() mutable {
            CandySprite* piece = poolReference.get();
            if (Level* level = home->_level) level->onCandyAcquired(piece->kind);
            --home->_pendingDestroyCount;
            piece->removeFromParent();
            SpawnManager::getInstance()->returnCandySprite(std::move(poolReference));
        })));
    return true;
}
