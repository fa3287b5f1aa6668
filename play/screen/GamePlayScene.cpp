// play/screen/GamePlayScene.cpp: building the level screen, its keys, pause and resume, the end of a level
// and leaving it; the outcomes are in GamePlaySceneOutcome.cpp.
#include "play/screen/GamePlayScene.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "dialogs/BuyEnergyDialog.h"
#include "dialogs/SettingsDialog.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/LevelManager.h"
#include "framework/Localization.h"
#include "framework/Popup.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"
#include "match/BoardGeometry.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "pieces/SpawnManager.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/TutorialDialog.h"
#include "play/screen/TutorialManager.h"

// Shared by all level screens and empty until code outside this class sets it, so both users test
// it before the call: createScene then falls back to an empty scene, and leaveForHome logs and
// stays where it is.
GamePlayScene::LoadingSceneMaker GamePlayScene::_loadingSceneMaker;
bool GamePlayScene::_devKeysEnabled = false;

namespace {

constexpr const char* kLogTag = "level screen";
constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;
// Draw order on this screen, from the back: background 0, board 1, bars 2, fly layer 3, effects 4,
// dialogs 5 (kDialogZOrder). A piece in the fly layer therefore passes over the bars, and a dialog
// covers them all.
constexpr int kFlyLayerZOrder = 3;
constexpr int kEffectsZOrder = 4;
constexpr int kBarZOrder = 2;
constexpr int kBoardZOrder = 1;

/// The effect sound of a goal whose remaining count changed; -1 for none.
int goalSound(TargetType code) {
    // The sounds do not follow the order of the codes (14 gives 67 but 16 gives 66), so arithmetic
    // on the code cannot replace this table.
    switch (static_cast<int>(code)) {
        case 12:
            return 64;
        case 13:
            return 65;
        case 14:
            return 67;
        case 16:
            return 66;
        case 18:
            return 68;
        default:
            return -1;
    }
}

/// A child of the screen's layout by name; a missing one (or one of another kind) is logged and skipped.
template <typename T = engine::Node>
T* layoutChild(engine::Node* parent, const std::string& name) {
    // A null parent ends in the same warning as a missing child, so a layout that failed to load
    // is reported once per lookup and the caller just gets null.
    T* child = parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
    if (!child)
        engine::Log::warning(kLogTag, "%s: no node \"%s\"; skipped", GamePlayScene::kLayoutFile,
                             name.c_str());
    return child;
}

/// Takes a child out of the loaded layout, keeping it alive for its new parent.
engine::RefPtr<engine::Node> takeOut(engine::Node* layout, const char* name) {
    // The reference has to be taken before removeFromParent, because the layout may hold the last
    // one and removal would then destroy the node. The caller must keep the result until the node
    // has been added elsewhere.
    engine::RefPtr<engine::Node> node = layoutChild(layout, name);
    if (node) node->removeFromParent();
    return node;
}

/// Stops every action and schedule of a subtree, the node's own included.
void stopSubtree(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->unscheduleAllCallbacks();
    node->unscheduleUpdate();
    // Walks a copy of the child list, so a change to the node's own list during the walk cannot
    // invalidate the loop. The copy holds plain pointers and keeps no child alive.
    for (engine::Node* child : std::vector<engine::Node*>(node->getChildren())) stopSubtree(child);
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------------

engine::Scene* GamePlayScene::createScene() {
    auto* manager = pro::LevelManager::getInstance();
    // The cast also turns away a current level that is not a Level, which init could not use
    // either.
    if (!dynamic_cast<Level*>(manager->getCurrentLevel())) {
        engine::Log::error(kLogTag, "no current level to play; back to the home screen");
        if (_loadingSceneMaker) return _loadingSceneMaker(LAYER_HOME_AFTER_LEVEL);
        return engine::Scene::create();
    }
    engine::Scene* scene = engine::Scene::create();
    // If the allocation or init fails, the scene is still returned, only without a level screen in
    // it.
    if (GamePlayScene* screen = engine::createWithInit(new (std::nothrow) GamePlayScene())) {
        scene->addChild(screen);
    }
    return scene;
}

// The order matters: the pause flag goes up first, the handle and the services come next, the
// level is reset before any child reads it, and the board's intro starts last. Play begins only
// when that intro calls startGame; without a board layer the screen stays paused.
bool GamePlayScene::init() {
    if (!pro::ScaledLayer::init()) return false;
    setName("GamePlayScene");
    // Must run before createChilds: the level's observers copy `_self`, and a copy taken earlier
    // would be an empty pointer that they then dereference.
    watchSelf();
    GameState::_isPaused = true;
    TutorialManager::_curDlg = nullptr;  // a step of an earlier screen is never this screen's

    _gameData = GameData::getInstance();
    _spawnManager = SpawnManager::getInstance();
    _localization = pro::Localization::getInstance();
    _boosterManager = BoosterManager::getInstance();
    pro::SoundManager::playBgMusic(kLevelMusic);

    _levelManager = pro::LevelManager::getInstance();
    _level = dynamic_cast<Level*>(_levelManager->getCurrentLevel());
    if (!_level) return false;
    // Comes before createChilds so that the target bar and the board layer are set up from the
    // fresh level and not from what an earlier attempt left in the same object.
    _level->reset();
    GGBridge::sendUMEvent(_level->index, kLevelLogStart);

    createChilds();
    if (_boardLayer) _boardLayer->startLevel([this] { startGame(); });
    return true;
}

GamePlayScene::~GamePlayScene() {
    // A screen that left emptied its booster callbacks then, before the next screen could take them; one that
    // goes without leaving (the app's exit) empties them here, so none outlives its button.
    if (!_isLeaving && GameData::hasInstance()) {
        // Takes the types from the buttons and the player data from getInstance, since
        // `_boosterManager` and `_gameData` are still null when init stopped at its first check.
        for (const ItemButton& button : _itemButtons) {
            const int slot = static_cast<int>(button.getType());
            if (slot > 0 && slot < kBoosterTypeCount)
                GameData::getInstance()->boosterListeners[slot] = nullptr;
        }
    }
    engine::TextureCache::instance().removeUnusedTextures();
}

void GamePlayScene::createChilds() {
    addBackground();
    // This reference keeps the layout alive until both bars have been taken out of it.
    engine::RefPtr<engine::Node> layout = engine::LayoutReader::createNode(kLayoutFile);
    addTopBar(layout.get());
    addBottomBar(layout.get());
    addBoardLayer();
    useLayerBoosters();
    _flyLayer = engine::Layer::create();
    addChild(_flyLayer, kFlyLayerZOrder);
    addEffects();
}

void GamePlayScene::addBackground() {
    engine::Sprite* background = engine::Sprite::create(kBackgroundFile);
    if (!background) return;
    const engine::Size size = background->getContentSize();
    background->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    // Width and height are scaled separately, so the picture fills the design area exactly but may
    // be stretched: 1024 x 768 gets the factors 1.25 and 0.9375. An empty size skips the step,
    // which would otherwise divide by zero.
    if (size.width > 0 && size.height > 0) {
        background->setScale(kDesignWidth / size.width, kDesignHeight / size.height);
    }
    addChild(background, 0);
}

void GamePlayScene::addTopBar(engine::Node* layout) {
    engine::RefPtr<engine::Node> topBar = takeOut(layout, "top_bar");
    if (!topBar) return;
    _topBar = topBar.get();
    addChildLayout(_topBar, pro::ScaleMode::None, _topBar->getPosition(), pro::VerticalAnchor::Top,
                   pro::HorizontalAnchor::None, kBarZOrder);
    // The target bar is set up before the observers that call into it. Without a top bar neither
    // happens, so a level change never reaches a target bar that was not initialised.
    _targetBar.initWithLevel(_level, _topBar);
    installLevelObservers();

    if (auto* setting = layoutChild<engine::Widget>(_topBar, "btn_setting")) {
        adjustNodeScale(setting, pro::ScaleMode::Fit);
        // While the pause flag is already set, as during the intro, a click gives its sound and
        // button effect but opens no menu, because pauseGame returns at once.
        setting->addClickEventListener([this, setting](engine::Ref*) {
            pro::SoundManager::playEffectSound(kClickSound);
            pro::Util::doButtonClick(setting, [this] { pauseGame(true); });
        });
    }
    if (auto* label = layoutChild<engine::Text>(_topBar, "lbl_level")) {
        label->setString("Level " + pro::Util::getString(_level->index));
    }
}

void GamePlayScene::watchSelf() {
    // The handle's watcher is this screen's first child, so it goes (and the handle reads none) before the
    // board layer and the dialogs that hold callbacks into this screen.
    auto self = std::make_shared<engine::WatchedNodePtr<GamePlayScene>>();
    *self = this;
    // The handle is filled before this move because `_self` points to it as const; from here on
    // the callbacks can read it but not redirect it.
    _self = std::move(self);
}

void GamePlayScene::installLevelObservers() {
    // The level is not owned by this screen and can outlive it with these observers still
    // installed. Each one therefore tests the handle before it touches `this`.
    _level->_onTargetChanged = [this, self = _self](int index, int remaining) {
        if (!*self) return;
        // The range check protects the read of `targets`; the index itself is passed on to the
        // target bar unchecked.
        if (index >= 0 && index < LevelInfo::kMaxTargets) {
            const int sound = goalSound(_level->targets[index].code);
            if (sound >= 0) pro::SoundManager::playEffectSound(sound);
        }
        _targetBar.updateTarget(index, remaining);
    };
    _level->_onRemainChanged = [this, self = _self](int) {
        if (*self) _targetBar.updateMoveTime();
    };
    _level->_onScoreChanged = [this, self = _self](int score) {
        if (*self) _targetBar.updateScore(score);
    };
}

void GamePlayScene::addBottomBar(engine::Node* layout) {
    engine::RefPtr<engine::Node> bottomBar = takeOut(layout, "bottom_bar");
    if (!bottomBar) return;
    addChildLayout(bottomBar.get(), pro::ScaleMode::None, bottomBar->getPosition(),
                   pro::VerticalAnchor::Bottom, pro::HorizontalAnchor::None, kBarZOrder);
    for (int i = 0; i < kInGameBoosterCount; ++i) {
        const std::string name = "item" + std::to_string(i + 1);  // "item1" to "item5"
        // A missing node is passed on as null, after layoutChild has logged it, so bindItemButton
        // must accept null.
        bindItemButton(i, layoutChild(bottomBar.get(), name));
    }
}

void GamePlayScene::addBoardLayer() {
    _boardLayer = MatchGameLayer::create();
    if (!_boardLayer) return;
    addChildLayout(_boardLayer, pro::ScaleMode::Fit, gMatchCenterPos, pro::VerticalAnchor::None,
                   pro::HorizontalAnchor::None, kBoardZOrder);
    _boardLayer->initWithLevel(_level, this);
    // These hooks hold a plain `this` without the watched handle, which relies on the board layer
    // being a child of this screen. They are set before init calls startLevel, so the intro
    // already finds them in place.
    _boardLayer->_screenHooks.gameFailed = [this] { onGameFailed(); };
    _boardLayer->_screenHooks.builtinEffect = [this](const std::string& name) {
        showBuiltinEffect(name, false, {});
    };
    _boardLayer->_screenHooks.fiveLeft = [this] { showFiveLeftEffect(); };
    _boardLayer->_screenHooks.selectBoosterCandy = [this](CandySprite* piece) {
        onSelectBoosterCandy(piece);
    };
}

void GamePlayScene::showTutorialStep(const TutorialInfo* step, MatchGameLayer* layer) {
    TutorialDialog* dialog = TutorialDialog::create();
    if (!dialog || !dialog->initWithInfo(step, layer)) return;
    showPopup(dialog);
}

void GamePlayScene::hideTutorialStep() {
    if (TutorialDialog* shown = TutorialManager::_curDlg) shown->close();
}

void GamePlayScene::addEffects() {
    engine::Node* effects = engine::LayoutReader::createNode(kEffectsFile);
    if (!effects) return;
    addChild(effects, kEffectsZOrder);
    _effectsTimeline = engine::LayoutReader::createTimeline(kEffectsFile);
    // With no timeline the member stays null, and showBuiltinEffect then calls its `done` at once
    // instead of waiting for an animation.
    if (!_effectsTimeline) return;
    if (_effectsTimeline->hasAnimation("normal")) _effectsTimeline->play("normal", false);
    effects->runAction(_effectsTimeline.get());
}

void GamePlayScene::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    // This method can run again when the screen is entered again, and the check keeps a second
    // listener from handling each key twice. Until the first transition has finished, the screen
    // hears no keys.
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
            onKeyReleased(code);
            // Stops the back key here so that listeners later in the order do not act on the same
            // press.
            if (engine::isBackKey(code)) event->stopPropagation();
        };
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    }
    if (!_gameData->isNoAds() && _level->index >= kFirstLevelWithBanner) GGBridge::showBanner();
}

// --- dialogs and effects ------------------------------------------------------------------------------

void GamePlayScene::showPopup(pro::Popup* popup) {
    if (popup) popup->show(this, kDialogZOrder);
}

engine::Node* GamePlayScene::getFlyLayer() {
    return _flyLayer;
}

engine::Vec2 GamePlayScene::getTargetWorldPosition(int goalIndex) {
    // One goal goes in "target0", two in "target1" and "target2" (the target bar's rule).
    const int goals = _level ? _level->targetCount : 0;
    // Other counts use the index as it is: three goals give "target0" to "target2", while the
    // second of two goals (index 1) gives "target2".
    const int number = goals == 2 ? goalIndex + 1 : goalIndex;
    const std::string name = "target" + std::to_string(number);
    engine::Node* goal = _topBar ? _topBar->getChildByName(name) : nullptr;
    // Without a goal node the answer is the middle of the top edge, (640, 720), so a piece flying
    // to its goal still has somewhere to go.
    if (!goal) return engine::Vec2(kDesignWidth / 2, kDesignHeight);
    engine::Node* icon = goal->getChildByName("icon");
    return pro::Util::getWorldPosition(icon ? icon : goal);
}

void GamePlayScene::showBuiltinEffect(const std::string& name, bool loop, Callback done) {
    if (!_effectsTimeline || !_effectsTimeline->hasAnimation(name)) {
        // Flows wait for `done` to go on, so a missing animation must not swallow it. It then runs
        // before this method returns, and callers cannot count on a delay.
        if (done) done();
        return;
    }
    _effectsTimeline->setAnimationEndCallFunc(name, std::move(done));
    _effectsTimeline->play(name, loop);
}

// --- keys -----------------------------------------------------------------------------------------------

void GamePlayScene::onKeyReleased(engine::KeyCode code) {
    if (engine::isBackKey(code)) {
        onBackKey();
        return;
    }
#ifndef NDEBUG
    if (_devKeysEnabled) onDevKey(code);
#endif
}

bool GamePlayScene::isPlayingFreely() const {
    // The pause flag is deliberately not part of the answer: onBackKey needs true for a paused
    // level as well, or it could never resume one.
    return _boardLayer && _boardLayer->_phase == MatchPhase::Playing && !GameState::_isEnded &&
           !GameState::_isBonusTime && !_isFailing && !_isLeaving;
}

void GamePlayScene::onBackKey() {
    // While a booster is selected the back key neither pauses nor resumes: it ends the use in
    // BoosterApplying and has no effect in the two waiting states.
    if (_boosterType != BoosterType::None) {
        if (_boosterUseState == BoosterApplying) onEndBoosterUse();
        return;
    }
    // Outside free play (the intro, the game-over animation, bonus time) the pause flag belongs to the flow
    // that set it: the back key must not resume play under it.
    if (!isPlayingFreely()) return;
    if (GameState::_isPaused) {
        resumeGame();
    } else {
        pauseGame(true);
    }
}

void GamePlayScene::onDevKey(engine::KeyCode code) {
    // Digits 0 and 2 only set a flag on the level for other code to act on, while digit 1 starts
    // the failure flow directly and so needs its own guard.
    switch (code) {
        case engine::KeyCode::Digit0:
            _level->_isForcedSuccess = true;
            break;
        case engine::KeyCode::Digit1:
            // A level that has ended (or is failing, or being left) has nothing left to lose.
            if (!GameState::_isEnded && !_isFailing && !_isLeaving) onGameFailed();
            break;
        case engine::KeyCode::Digit2:
            _level->_isFailed = true;
            break;
        default:
            break;
    }
}

// --- pause, resume, start -------------------------------------------------------------------------------

void GamePlayScene::showPauseDlg() {
    SettingsDialog* menu = SettingsDialog::create();
    if (!menu) return;
    // Cleared for each new menu, since a quit from an earlier one would otherwise keep this menu's
    // close from resuming play.
    _pauseMenuQuit = false;
    menu->_closeCallback = [this] {
        if (!_pauseMenuQuit) resumeGame();
    };
    menu->setOnQuitListener([this] {
        // Set before anything else so that the menu's close callback, when it runs, does not
        // resume play under the retry dialog.
        _pauseMenuQuit = true;
        pauseGame(false);  // already paused: the level stays paused under what follows
        showRetryDlg(RetryFrom::PauseMenu);
    });
    menu->show(this, kDialogZOrder);
}

void GamePlayScene::pauseGame(bool showMenu) {
    // Also keeps a second menu from opening: `showMenu` is not looked at when play is already
    // paused.
    if (GameState::_isPaused) return;
    GameState::_isPaused = true;
    pause();
    if (_boardLayer) _boardLayer->pause();
    pro::SoundManager::pauseBgMusic();
    if (showMenu) showPauseDlg();
}

void GamePlayScene::resumeGame() {
    // A dialog that closes late must not wake the old board after the scene change has been asked
    // for.
    if (_isLeaving) return;
    // Becomes true if the flag or either node was paused. If none was, the music is left alone.
    bool resumed = GameState::_isPaused;
    GameState::_isPaused = false;
    // The nodes are resumed whenever they are paused, even when someone else cleared the flag first.
    if (isPaused()) {
        resume();
        resumed = true;
    }
    if (_boardLayer && _boardLayer->isPaused()) {
        _boardLayer->resume();
        resumed = true;
    }
    if (resumed) pro::SoundManager::resumeBgMusic();
}

void GamePlayScene::startGame() {
    // The energy is taken here, once the intro is over, and not when the screen is built.
    _gameData->plusEnergy(-1);
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
    // Scheduled after the flags are cleared; otherwise the first update could see `_isEnded` left
    // over from the previous level and end this one at once.
    scheduleUpdate();
}

// --- the end of a level --------------------------------------------------------------------------------

void GamePlayScene::update(float) {
    if (_isLeaving) return;
    // The pass is recorded in the first frame after the goals were met, before bonus time.
    if (GameState::_isEnded && !_passRecorded && _level->isSuccess()) recordPass();
    // The outcome waits until the level has ended, play is not paused and bonus time is over. Only
    // the recording of the pass above runs without waiting for the last two.
    if (!GameState::_isEnded || GameState::_isPaused || GameState::_isBonusTime) return;
    // A level that ended without its goals met goes straight home from here, with no dialog.
    if (!_level->isSuccess()) {
        endGame(false);
        return;
    }
    completeWonLevel();
}

// --- leaving --------------------------------------------------------------------------------------------

bool GamePlayScene::beginLeaving() {
    if (_isLeaving) return false;
    // Pauses before `_isLeaving` is set; after that resumeGame refuses, so the pause holds until
    // the screen is gone.
    pauseGame(false);
    _isLeaving = true;
    stopBoardWork();
    // Must happen before the caller builds the next screen, which puts its own callbacks into the
    // same slots; emptying them later would cut off the new buttons.
    onDestroy();
    return true;
}

void GamePlayScene::stopBoardWork() {
    stopSubtree(_boardLayer);
    stopSubtree(_flyLayer);
    if (_boardLayer) {
        _boardLayer->_boosterPicking = false;
        // Needed besides pauseGame, which returns early when the flag is already set. The failure
        // flow sets the flag alone, so the board layer can still be running at this point.
        _boardLayer->pause();
    }
}

void GamePlayScene::endGame(bool won) {
    if (!beginLeaving()) return;
    leaveForHome(won);
}

void GamePlayScene::leaveForHome(bool won) {
    // Expects the caller to have passed beginLeaving; nothing here stops a second scene change.
    if (_loadingSceneMaker) {
        engine::Scene* loading = _loadingSceneMaker(LAYER_HOME_AFTER_LEVEL);
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(kFadeSeconds, loading, engine::Color3B::BLACK));
    } else {
        engine::Log::error(kLogTag, "no loading scene to leave the level through");
    }
    _gameData->lastLevelWon = won;
}

bool GamePlayScene::isOutOfLives() const {
    // With lives switched off the count is ignored. With them on, a count of 1 still allows a
    // replay and 0 does not.
    return _gameData->energyEnabled && _gameData->energy < 1;
}

void GamePlayScene::offerLivesThen(Callback replay) {
    // Lives are off and nothing switches them on, so this never runs in the game as it ships.
    BuyEnergyDialog* shop = BuyEnergyDialog::create();
    if (!shop) return endGame(false);
    shop->initWithScene(nullptr);
    shop->_closeCallback = whileAlive([this, replay = std::move(replay)] {
        // Looks at the count again instead of asking the shop what was bought, so energy gained in
        // any way while it was open is enough.
        if (isOutOfLives()) {
            endGame(false);
        } else {
            replay();
        }
    });
    shop->show(this, kDialogZOrder);
}

void GamePlayScene::restartGame() {
    if (_isLeaving) return;
    // Has to come before beginLeaving: the shop stands on this screen, and its replay calls
    // restartGame again, which would return at once if the screen were already leaving.
    if (isOutOfLives()) return offerLivesThen([this] { restartGame(); });
    // The old board must be still before createScene runs, because the new screen resets the same
    // level object and installs its own observers on it.
    if (!beginLeaving()) return;
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kFadeSeconds, createScene(), engine::Color3B::BLACK));
}

void GamePlayScene::startNextLevel() {
    if (_isLeaving) return;
    if (isOutOfLives()) return offerLivesThen([this] { startNextLevel(); });
    // The next level replaces the current one only once this screen has stopped using it.
    if (!beginLeaving()) return;
    if (!_levelManager->gotoNextLevel()) {
        // Calls leaveForHome directly, since endGame would do nothing here: beginLeaving has
        // already succeeded once and now returns false.
        leaveForHome(false);
        return;
    }
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kFadeSeconds, createScene(), engine::Color3B::BLACK));
}

void GamePlayScene::onDestroy() {
    for (int i = 0; i < kInGameBoosterCount; ++i) {
        const BoosterType type = _boosterManager->getInGameItemType(i);
        const int slot = static_cast<int>(type);
        // The range check keeps the write inside the array; slot 0 and anything from
        // kBoosterTypeCount up are skipped.
        if (slot > 0 && slot < kBoosterTypeCount) _gameData->boosterListeners[slot] = nullptr;
    }
}
