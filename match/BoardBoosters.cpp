// match/BoardBoosters.cpp: the five in-game boosters on the board: the hammer, the shuffle, and the cross,
// bomb and rainbow that fire a hidden or detached special at the chosen piece.
#include "match/Board.h"

#include <utility>

#include "engine/core/Ref.h"
#include "match/CandyList.h"
#include "match/IMatchBoardServices.h"
#include "pieces/CandySprite.h"
#include "pieces/RainbowCandySprite.h"
#include "pieces/SpawnManager.h"

namespace {
constexpr const char* kHammerEffect = "effects/booster_hammer.csb";
constexpr float kHammerScale = 2.5f;        // times the art scale of a cell
constexpr float kHammerHitSeconds = 0.15f;  // the target breaks when the hammer lands
constexpr float kFiredEndSeconds = 0.1f;    // a fired special's booster ends this long after it went off

/// What a rainbow fired at a special does with that special's kind.
CandyFunction rainbowPairing(CandyType type) {
    switch (type) {
        case CandyType::Vertical:
        case CandyType::Horizontal:
            return CandyFunction::WithHorizontal;
        case CandyType::Bomb:
            return CandyFunction::WithBomb;
        case CandyType::Plane:
            return CandyFunction::WithPlane;
        case CandyType::Rainbow:
            return CandyFunction::TwoRainbows;
        default:
            return CandyFunction::Own;
    }
}

CandyType firedType(BoosterType type) {
    switch (type) {
        case BoosterType::Cross:
            return CandyType::Horizontal;
        case BoosterType::Bomb:
            return CandyType::Bomb;
        default:
            return CandyType::Rainbow;
    }
}
}  // namespace

bool Board::useBooster(BoosterType type, CandySprite* target, CandySprite*, std::function<void()> done) {
    // Refused before anything happens (and so never spent): a type that is no in-game booster, or a
    // booster that needs a target without a piece of this board to act on.
    switch (type) {
        case BoosterType::Shuffle:
            break;
        case BoosterType::Hammer:
        case BoosterType::Cross:
        case BoosterType::Bomb:
        case BoosterType::Rainbow:
            if (!isBoosterTarget(target)) return false;
            break;
        default:
            return false;
    }
    clearCandiesReserved();
    clearHints(true);
    switch (type) {
        case BoosterType::Hammer:
            return useHammer(target, std::move(done));
        case BoosterType::Shuffle:
            shakeCandies(true, std::move(done));
            return true;
        default:
            return fireBoosterPiece(type, target, std::move(done));
    }
}

bool Board::isBoosterTarget(const CandySprite* target) const {
    return target && !target->destroying && target->boardState != CandySprite::kStateDestroying &&
           getCandyGlobal(target->row, target->col) == target;
}

bool Board::useHammer(CandySprite* target, std::function<void()> done) {
    showEffectThen(kHammerEffect, "", {target->row, target->col}, kHammerScale, std::move(done));
    target->destroyDelay(kHammerHitSeconds, CandyList::generateUid(), ExplosionReason::Booster, 0, false,
                         ExplosionReason::Booster);
    return true;
}

bool Board::fireBoosterPiece(BoosterType type, CandySprite* target, std::function<void()> done) {
    const pro::IntVec2 cell{target->row, target->col};
    engine::RefPtr<CandySprite> keepTarget(target);
    CandySprite* fired =
        SpawnManager::getInstance()->spawnCandySprite(CandyKind{firedType(type), CandyColor::None, 0}, this);
    if (!fired) return false;  // the pools could not make it: nothing happened, nothing is spent
    if (type == BoosterType::Cross) {
        fired->candyFunction = CandyFunction::TwoLines;
        fired->setVisible(false);
    } else if (type == BoosterType::Rainbow) {
        static_cast<RainbowCandySprite*>(fired)->targetColor = target->kind.color;
        if (isSpecialType(target->kind.type)) {
            fired->candyFunction = rainbowPairing(target->kind.type);
            target->candyFunction = CandyFunction::None;
        }
    }
    fired->detached = true;
    fired->row = cell.x;
    fired->col = cell.y;
    if (_layer) _layer->showEffect(fired, _layer->getCellPosition(cell.x, cell.y), 0, 1, nullptr, 0);
    const int uid = CandyList::generateUid();
    fired->destroy(uid, ExplosionReason::Booster, 0, target->getBottomGrassFlag(), ExplosionReason::Match);
    // The special's own effect may already have taken the target off its cell.
    if (getCandyGlobal(cell.x, cell.y) == target) {
        target->destroy(uid, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    }
    _timers.after(kFiredEndSeconds, std::move(done));
    return true;
}
