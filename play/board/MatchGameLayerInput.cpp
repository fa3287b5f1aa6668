// play/board/MatchGameLayerInput.cpp: the board layer's touches: a drag of half a cell swaps, a second tap on the
// same piece explodes it alone, refused swaps nudge back; the booster pick mode hands the piece over.
#include "play/board/MatchGameLayer.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/GameState.h"
#include "pieces/CandySprite.h"

namespace {
constexpr int kSoundPairOrAlone = 46;  // an accepted swap of score 4, and the second tap
constexpr int kSoundThree = 45;        // an accepted swap of score 3
constexpr int kSoundSwap = 47;         // any other accepted swap
constexpr int kSoundNoMatch = 48;      // NoMatch: the pieces nudge toward each other and back
constexpr int kSoundRefused = 49;      // Refused

int acceptedSwapSound(int score) {
    return score == 4 ? kSoundPairOrAlone : score == 3 ? kSoundThree : kSoundSwap;
}
}  // namespace

void MatchGameLayer::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    if (!_touchListener) {
        _touchListener = engine::EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(false);
        _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    }
    scheduleUpdate();
}

pro::IntVec2 MatchGameLayer::cellAtRootPoint(engine::Vec2 point) const {
    // Rounded down, not toward zero: a point up to a cell beyond row 0 or column 0 is outside the board.
    const int col = static_cast<int>(std::floor((point.x - _origin.x) / _cellSize.width + 0.5f));
    const int row = static_cast<int>(std::floor((_origin.y - point.y) / _cellSize.height + 0.5f));
    return {row, col};
}

bool MatchGameLayer::isTouchUsable() const {
    return !GameState::_isPaused && !GameState::_isEnded && _phase == MatchPhase::Playing && _curBoard &&
           _curBoard->_busyCount == 0;
}

bool MatchGameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isTouchUsable() || !_curBoard->checkQuiet()) return false;
    _touchStart = _boardRoot->convertToNodeSpace(touch->getLocation());
    _touchCell = cellAtRootPoint(_touchStart);
    Cell* cell = _curBoard->getCellGlobal(_touchCell.x, _touchCell.y);
    if (!cell || !cell->present) return false;
    CandySprite* piece = _curBoard->getCandyGlobal(_touchCell.x, _touchCell.y);
    if (_boosterPicking) {
        if (piece && piece->isExplodable() && _screenHooks.selectBoosterCandy) _screenHooks.selectBoosterCandy(piece);
        return false;
    }
    if (cell->_dropLocks > 0 || cell->_swapLocks > 0 || !piece || !piece->isMovable()) {
        _touchedCandy = nullptr;
        return false;
    }
    _touchedCandy = piece;
    return true;
}

void MatchGameLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!isTouchUsable() || !_touchedCandy) return;
    const engine::Vec2 delta = _boardRoot->convertToNodeSpace(touch->getLocation()) - _touchStart;
    if (delta.length() >= _cellSize.width / 2) onTouchEnded(touch, event);  // the swap starts under the finger
}

void MatchGameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!isTouchUsable() || !_touchedCandy) return;
    const engine::Vec2 delta = _boardRoot->convertToNodeSpace(touch->getLocation()) - _touchStart;
    if (delta.length() >= _cellSize.width / 2) {
        handleSwipe(delta);
    } else {
        handleTap();
    }
}

void MatchGameLayer::handleSwipe(engine::Vec2 delta) {
    const pro::Direction direction = pro::Util::getDirection(delta);
    const pro::IntVec2 local{_touchCell.x - _curBoard->info.startRow, _touchCell.y - _curBoard->info.startCol};
    SwapOutcome outcome = _curBoard->canSwapCandies(local, direction, &_swapTarget, true, true);
    CandySprite* partner = _curBoard->getCandyGlobal(_swapTarget.x, _swapTarget.y);
    _curBoard->checkTutorial(outcome, _touchedCandy, partner);
    // The piece stays touched while an animation runs (the board is busy then, so the touch does nothing).
    auto done = [this] {
        _touchedCandy = nullptr;
        _tappedCandy = nullptr;
    };
    switch (outcome.result) {
        case SwapResult::Refused:
            pro::SoundManager::playEffectSound(kSoundRefused);
            _touchedCandy = nullptr;
            _tappedCandy = nullptr;
            break;
        case SwapResult::NoMatch:
            pro::SoundManager::playEffectSound(kSoundNoMatch);
            _curBoard->playNoSwapAnimation(_touchedCandy, _swapTarget, done);
            break;
        case SwapResult::Accepted:
            pro::SoundManager::playEffectSound(acceptedSwapSound(outcome.score));
            _curBoard->playSwapAnimation(_touchedCandy, _swapTarget, done);
            onAfterUserAction();
            break;
    }
}

void MatchGameLayer::handleTap() {
    CandySprite* piece = _touchedCandy;
    _touchedCandy = nullptr;
    if (!piece->isSinglyExplodable()) {
        _tappedCandy = nullptr;
        return;
    }
    if (piece != _tappedCandy) {
        _tappedCandy = piece;  // the first tap
        return;
    }
    _tappedCandy = nullptr;
    pro::SoundManager::playEffectSound(kSoundPairOrAlone);
    _curBoard->registerSingleSelection(piece, nullptr);
    SwapOutcome outcome{SwapResult::Accepted, SwapOutcome::kAloneScore};
    _curBoard->checkTutorial(outcome, piece, nullptr);
    if (outcome.isAccepted()) onAfterUserAction();
}

void MatchGameLayer::onAfterUserAction() {
    _curBoard->onAfterUserAction();
    _boosterApplied = false;
    _turnPending = true;
    _beforeTurnDone = false;
    hideTutorial();
}
