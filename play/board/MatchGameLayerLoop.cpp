// play/board/MatchGameLayerLoop.cpp: the board layer's frame loop (candy sources, explosions, gravity, the end
// check, board changes, the turn cycle, hints, gravity arrows, no-move handling), the end of the level, and
// the guard that lets go of a counter the loop has waited on for too long.
#include "play/board/MatchGameLayer.h"
#include "play/board/IMatchScreen.h"

#include <utility>

#include "dialogs/LevelEndGoalsDialog.h"
#include "engine/core/Log.h"
#include "match/Board.h"
#include "match/CandySource.h"
#include "match/Cell.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "match/TutorialInfo.h"
#include "pieces/CandySprite.h"

namespace {

constexpr const char* kLogTag = "board layer";
constexpr float kHintSeconds = 3;
constexpr float kGravityMapSeconds = 5;
constexpr int kAwesomeScore = 40000;
constexpr int kExcellentScore = 25000;
constexpr int kFiveLeft = 5;

/// What the loop can be waiting on; the guard times one at a time.
enum Stall : int {
    kStallNone = 0,
    kStallBusy = 1,           // the board's busy counter
    kStallTravel = 2,         // pieces travelling over the board
    kStallMoving = 3,         // a middle piece moving or being destroyed
    kStallPendingDestroy = 4  // a piece flying to its goal icon
};

const char* stallName(int what) {
    switch (what) {
        case kStallBusy:
            return "the board's busy counter";
        case kStallTravel:
            return "the travel counter";
        case kStallMoving:
            return "a moving or dying piece";
        case kStallPendingDestroy:
            return "the pending-destroy counter";
        default:
            return "nothing";
    }
}

}  // namespace

const char* const g_TurnScoreEffectNames[2] = {"awesome", "excellent"};

void MatchGameLayer::update(float dt) {
    if (GameState::_isPaused) return;
    switch (_phase) {
        case MatchPhase::Built:
        case MatchPhase::Intro:
            return;
        case MatchPhase::ApplyStartItems:
            if (_startItemsApplied) return;
            _startItemsApplied = true;
            if (_curBoard) {
                _curBoard->applyStartItems([this] { onStartItemsApplied(); });
            } else {
                onStartItemsApplied();
            }
            return;
        case MatchPhase::Playing:
        case MatchPhase::BonusTime:
            stepPlay(dt);
            return;
    }
}

void MatchGameLayer::onStartItemsApplied() {
    if (_phase != MatchPhase::ApplyStartItems) return;
    onFirstTurnStart();
    _phase = MatchPhase::Playing;
}

void MatchGameLayer::stepPlay(float dt) {
    const bool idleLastFrame = std::exchange(_idleLastFrame, false);
    for (const std::unique_ptr<CandySource>& source : _candySources) source->update(dt);
    if (!_curBoard) return;
    Board& board = *_curBoard;
    clampCounters();
    if (GameState::_isEnded) {
        // Only bonus steps now, and only once the board is idle and quiet (collectables stay where they are).
        if (_phase != MatchPhase::BonusTime) return;
        if (board._busyCount > 0) return watchStall(kStallBusy, dt);
        if (board.explodeCandies() || board.dropCandies()) return watchStall(kStallNone, dt);
        if (!board.checkQuiet()) return watchStall(kStallMoving, dt);
        watchStall(kStallNone, dt);
        stepBonusTime(dt);
        return;
    }
    if (board._busyCount > 0) return watchStall(kStallBusy, dt);
    if (board.explodeCandies() || board.dropCandies() || board.onUpdate()) {
        _hintElapsed = 0;
        _gravityMapElapsed = 0;
        return watchStall(kStallNone, dt);
    }
    if (checkGameEnd()) return watchStall(kStallNone, dt);
    if (_travelCount > 0) return watchStall(kStallTravel, dt);
    if (!board.checkQuiet()) return watchStall(kStallMoving, dt);
    // Only the end check waits on the pieces flying to their goals: play goes on meanwhile.
    watchStall(board._pendingDestroyCount > 0 ? kStallPendingDestroy : kStallNone, dt);
    if (board.hasNoTarget() && changeBoard()) return;
    if (_turnPending) {
        stepPendingTurn();
        return;
    }
    stepHints(dt, idleLastFrame);
}

void MatchGameLayer::stepPendingTurn() {
    if (!_beforeTurnDone) {
        _curBoard->onBeforeNewTurn();
        _beforeTurnDone = true;
    } else {
        onNewTurnStart();
    }
}

void MatchGameLayer::stepHints(float dt, bool idleLastFrame) {
    // The move search is kept while the board stays idle frame after frame; a frame that did anything
    // else (a drop, an explosion, a turn, a board change) may have changed what it would find.
    if (!idleLastFrame) _curBoard->forgetHintSearch();
    _idleLastFrame = true;
    if (!_curBoard->checkAndGetHints()) {
        _curBoard->shakeCandies(false, nullptr);
        return;
    }
    _hintElapsed += dt;
    if (_hintElapsed >= kHintSeconds) {
        _hintElapsed = 0;
        _curBoard->showHints();
    }
    _gravityMapElapsed += dt;
    if (_gravityMapElapsed >= kGravityMapSeconds) {
        _gravityMapElapsed = 0;
        _curBoard->showGravityMap();
    }
}

bool MatchGameLayer::checkGameEnd() {
    if (!_curBoard || !_level || _travelCount > 0 || !_curBoard->checkQuiet()) return false;
    if (_curBoard->_pendingDestroyCount > 0) return false;
    if (!_level->isSuccess()) {
        if (_level->_remain > 0 && !_level->_isFailed) return false;
        if (_screenHooks.gameFailed) _screenHooks.gameFailed();
        return true;
    }
    if (_turnScore > 0) _level->onNewTurn();  // the winning move scored: it is charged now
    GameState::_isEnded = true;
    GameState::_isPaused = true;
    LevelEndGoalsDialog* banner = _scene ? LevelEndGoalsDialog::create() : nullptr;
    if (!banner) {
        onEndGoalsClosed();  // nothing to wait for
        return true;
    }
    banner->initWithLevel(_level);
    banner->_closeCallback = [this] { onEndGoalsClosed(); };
    _endBanner = banner;
    _scene->showPopup(banner);
    return true;
}

void MatchGameLayer::onNewTurnStart() {
    showHighScoreEffect(_turnScore);
    _turnScore = 0;
    _combo = 0;
    _turn += 1;
    _level->onNewTurn();
    if (_level->_remain == kFiveLeft && _screenHooks.fiveLeft) _screenHooks.fiveLeft();
    _curBoard->onNewTurnStart();
    showTutorial();
    _turnPending = false;
}

void MatchGameLayer::showHighScoreEffect(int turnScore) {
    const char* name = turnScore >= kAwesomeScore     ? g_TurnScoreEffectNames[0]
                       : turnScore >= kExcellentScore ? g_TurnScoreEffectNames[1]
                                                      : nullptr;
    if (name && _screenHooks.builtinEffect) _screenHooks.builtinEffect(name);
}

void MatchGameLayer::showTutorial() {
    const TutorialInfo* step = _level ? _level->getTutorialInfo(_turn) : nullptr;
    if (!step || !_scene) return;
    _scene->showTutorialStep(step, this);
}

void MatchGameLayer::hideTutorial() {
    if (_scene) _scene->hideTutorialStep();
}

// --- the guard against a wait that never ends ---------------------------------------------------------

void MatchGameLayer::watchStall(int what, float dt) {
    if (what != _stallWhat) {
        _stallWhat = what;
        _stallSeconds = 0;
    }
    if (what == kStallNone) return;
    _stallSeconds += dt;
    if (_stallSeconds < kStallSeconds) return;
    letGoOfStall(what);
    _stallWhat = kStallNone;
    _stallSeconds = 0;
}

void MatchGameLayer::letGoOfStall(int what) {
    Board& board = *_curBoard;
    engine::Log::error(kLogTag,
                       "the frame loop waited %.0f s on %s (busy %d, travelling %d, pending destroys %d): "
                       "letting go",
                       double(kStallSeconds), stallName(what), board._busyCount, _travelCount,
                       board._pendingDestroyCount);
    switch (what) {
        case kStallBusy:
            board._busyCount = 0;
            break;
        case kStallTravel:
            _travelCount = 0;
            break;
        case kStallPendingDestroy:
            board._pendingDestroyCount = 0;
            break;
        case kStallMoving:
            // A piece still marked moving with no action left to end its move has settled where it stands.
            for (int r = 0; r < board.info.rows; ++r) {
                for (int c = 0; c < board.info.cols; ++c) {
                    CandySprite* piece = board._candies[r][c];
                    if (!piece || piece->boardState != CandySprite::kStateMoving) continue;
                    if (piece->getNumberOfRunningActions() > 0) continue;
                    engine::Log::error(kLogTag, "piece at (%d, %d) stuck moving: settled", piece->row, piece->col);
                    piece->boardState = CandySprite::kStateSettled;
                }
            }
            break;
        default:
            break;
    }
}

void MatchGameLayer::clampCounters() {
    // A counter lowered more often than raised would read as free while work is still under way elsewhere.
    auto clamp = [](int& counter, const char* name) {
        if (counter >= 0) return;
        engine::Log::error(kLogTag, "%s fell to %d: back to 0", name, counter);
        counter = 0;
    };
    clamp(_curBoard->_busyCount, "the board's busy counter");
    clamp(_travelCount, "the travel counter");
    clamp(_curBoard->_pendingDestroyCount, "the pending-destroy counter");
}
