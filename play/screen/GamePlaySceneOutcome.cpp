// play/screen/GamePlaySceneOutcome.cpp: how a level ends or goes on: the won level recorded and its dialog,
// the failure dialogs and their paid continues, giving up, and the retry dialog.
#include "play/screen/GamePlayScene.h"

#include <memory>
#include <utility>

#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/LevelFailDialog.h"
#include "dialogs/LevelRetryDialog.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/SoundManager.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "play/board/MatchGameLayer.h"

GamePlayScene::Callback GamePlayScene::whileAlive(Callback action) {
    return [self = _self, action = std::move(action)] {
        if (*self && action) action();
    };
}

// --- a won level ---------------------------------------------------------------------------------------

void GamePlayScene::recordPass() {
    _passRecorded = true;
    _gameData->onLevelPass(_level->index, _level->_score, _level->getStar());
}

void GamePlayScene::completeWonLevel() {
    GGBridge::sendUMEvent(_level->index, kLevelLogPass);
    if (!_passRecorded) recordPass();
    // Bonus time raised the score and maybe the stars; the pass itself is paid already.
    _gameData->raiseLevelBest(_level->index, _level->_score, _level->getStar());
    pauseGame(false);  // the update does nothing from now on
    showLevelWonDlg();
}

void GamePlayScene::showLevelWonDlg() {
    const int movesLeft = _boardLayer ? _boardLayer->_bonusStartMoves : 0;
    CompleteLevelDialog* dialog = CompleteLevelDialog::createWithLevel(_level, movesLeft);
    if (!dialog) {
        endGame(true);
        return;
    }
    dialog->setOnContinueListener(whileAlive([this] {
        _gameData->plusEnergy(1);
        endGame(true);
    }));
    dialog->show1(this, kDialogZOrder);
}

// --- a lost level --------------------------------------------------------------------------------------

void GamePlayScene::onGameFailed() {
    if (_isFailing || _isLeaving) return;
    _isFailing = true;
    GameState::_isPaused = true;  // only the flag: the music goes on and the nodes are not paused
    showBuiltinEffect("game_over", false, whileAlive([this] { showFailureDlg(); }));
}

void GamePlayScene::showFailureDlg() {
    if (_isLeaving) return;
    // The 800-coin continue resumes play only with moves left; a failure with none is an offer of moves.
    if (_level->_isFailed && _level->_remain > 0) {
        showLevelFailDlg();
    } else {
        showOutOfMovesDlg();
    }
}

void GamePlayScene::showOutOfMovesDlg() {
    OutofMovesDialog* dialog = OutofMovesDialog::create();
    if (!dialog) return giveUp(RetryFrom::OutOfMoves);
    dialog->initWithLevel(_level);
    const Callback quit = whileAlive([this] { giveUp(RetryFrom::OutOfMoves); });
    dialog->setOnQuitListener(quit);
    dialog->_backKeyCallback = quit;
    dialog->_onContinueListener = [this, self = _self](int moves, BoosterType bonus1, BoosterType bonus2) {
        if (*self) continueAfterOutOfMoves(moves, bonus1, bonus2);
    };
    dialog->_closeCallback = whileAlive([this] { _level->continueCount += 1; });  // however it closed
    dialog->show(this, kDialogZOrder);
    pro::SoundManager::playEffectSound(kOutOfMovesSound);
}

void GamePlayScene::continueAfterOutOfMoves(int extraMoves, BoosterType bonus1, BoosterType bonus2) {
    _level->incRemainMove(extraMoves);
    // A failure with no moves left came here too: its spent timebombs go, or they would fail it again.
    if (_level->_isFailed && _boardLayer) _boardLayer->onFailedContinue();
    resumeAfterContinue();
    for (BoosterType bonus : {bonus1, bonus2}) {
        if (bonus == BoosterType::None) continue;
        if (_boosterManager->getItem(bonus).isStartItem) {
            if (_boardLayer) _boardLayer->applyStartItem(bonus);
        } else {
            _gameData->plusBoosterCount(bonus, 1);
        }
    }
}

void GamePlayScene::showLevelFailDlg() {
    LevelFailDialog* dialog = LevelFailDialog::create();
    if (!dialog) return giveUp(RetryFrom::LevelFailed);
    dialog->initWithLevel(_level);
    const Callback quit = whileAlive([this] { giveUp(RetryFrom::LevelFailed); });
    dialog->setOnQuitListener(quit);
    dialog->_backKeyCallback = quit;  // only a dialog without its layout closes on the back key
    dialog->_onContinueListener = whileAlive([this] { continueAfterLevelFailed(); });
    dialog->show(this, kDialogZOrder);
    pro::SoundManager::playEffectSound(kLevelFailedSound);
}

void GamePlayScene::continueAfterLevelFailed() {
    if (_boardLayer) _boardLayer->onFailedContinue();
    resumeAfterContinue();
}

void GamePlayScene::resumeAfterContinue() {
    _level->_isFailed = false;
    _isFailing = false;
    GameState::_isPaused = false;  // play resumes with the next frame
}

// --- giving up and retrying ----------------------------------------------------------------------------

void GamePlayScene::giveUp(RetryFrom from) {
    if (_isLeaving) return;
    if (from == RetryFrom::OutOfMoves) _level->_isFailed = true;
    GameState::_isEnded = true;
    if (isOutOfLives()) {
        GameState::_isPaused = false;  // the next frame's update leaves the level
    } else {
        showRetryDlg(from);
    }
    GGBridge::sendUMEvent(_level->index, kLevelLogFail);
}

void GamePlayScene::showRetryDlg(RetryFrom from) {
    LevelRetryDialog* dialog = LevelRetryDialog::create();
    if (!dialog) return endGame(false);
    dialog->initWithLevel(_level);
    if (engine::Widget* button = dialog->_closeButton.get()) {
        const Callback leave = whileAlive([this, from] {
            if (from == RetryFrom::LevelFailed) {
                GameState::_isEnded = true;  // the level is left once the dialog has closed
            } else {
                endGame(false);
            }
        });
        button->addClickEventListener([dialog, leave](engine::Ref*) {
            if (dialog->isClosing()) return;
            dialog->close();
            leave();
        });
    }
    dialog->setOnRetryListener(whileAlive([this] { restartGame(); }));
    dialog->_closeCallback = [dialog, leave = whileAlive([this] { endGame(false); })] {
        dialog->releaseBoosterSlots();
        leave();  // nothing when the screen is already being left or replaced
    };
    dialog->show(this, kDialogZOrder);
}
