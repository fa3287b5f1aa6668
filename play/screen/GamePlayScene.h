// play/screen/GamePlayScene.h: GamePlayScene, the level screen: HUD, board layer, fly layer and effects, and
// the flow of a level around play (start, pause menu, boosters, keys, the outcome of the level, leaving).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/LayerId.h"
#include "app/services/BoosterManager.h"
#include "dialogs/ItemButton.h"
#include "engine/core/Ref.h"
#include "engine/scene/WatchedNodePtr.h"
#include "framework/ScaledLayer.h"
#include "play/board/IMatchScreen.h"
#include "play/screen/TargetBar.h"

namespace engine {
class EventListenerKeyboard;
class Layer;
class Node;
class Scene;
class Timeline;
enum class KeyCode : int;
}  // namespace engine

namespace pro {
class LevelManager;
class Localization;
class Popup;
}  // namespace pro

class CandySprite;
class GameData;
class Level;
class MatchGameLayer;
class SpawnManager;

/// What the level screen asks of the board while a booster is used: the board layer's canUseBooster and
/// useBooster by default; tests put a fake board here.
class IBoosterBoard {
public:
    using Callback = std::function<void()>;
    virtual ~IBoosterBoard() = default;
    virtual bool canUseBooster(BoosterType type) = 0;
    /// True when the board took the booster; `done` runs when its work is over.
    virtual bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, Callback done) = 0;
};

/// The booster-use states of the level screen.
enum BoosterUseState : int {
    BoosterIdle = 0,         ///< no booster selected
    BoosterApplying = 1,     ///< a booster that needs no target is being applied
    BoosterAwaitFirst = 2,   ///< waiting for the first target piece
    BoosterAwaitSecond = 3,  ///< waiting for a second, movable target piece
};

/// Built for the level manager's current level by createScene, which starts the level: the level is reset,
/// play stays paused through the board layer's intro pan and start-goals banner, and startGame runs when the
/// banner has closed. Dialogs shown during the level stand on this screen at z-order 5.
///
/// Leaving: the screen makes at most one scene change (endGame to the loading scene for the home screen, or
/// restartGame to a fresh level screen); every later request does nothing. When it starts to leave, every
/// action and schedule of its board layer and fly layer stops, so nothing of the old level (a piece flying to
/// its goal, a booster's delayed end) reaches the level that the next screen resets.
class GamePlayScene : public pro::ScaledLayer, public IMatchScreen {
public:
    using Callback = std::function<void()>;
    /// Makes the loading scene that leads to a destination. The loading scene sits above this screen (it
    /// builds it), so the app hands its maker over; without one, leaving for the home screen is logged and
    /// does nothing.
    using LoadingSceneMaker = std::function<engine::Scene*(LAYER_ID)>;

    static constexpr const char* kBackgroundFile = "images/background/1.jpg";
    static constexpr const char* kLayoutFile = "scene/GameScene.csb";
    static constexpr const char* kEffectsFile = "effects/GameScene_effects.csb";
    static constexpr int kLevelMusic = 1;
    static constexpr int kClickSound = 0;
    static constexpr int kDialogZOrder = 5;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kFirstLevelWithBanner = 6;
    static constexpr int kInGameBoosterCount = 5;
    /// Kinds of the level log sent to the Java side.
    static constexpr int kLevelLogStart = 0;
    static constexpr int kLevelLogPass = 1;
    static constexpr int kLevelLogFail = 2;
    static constexpr int kOutOfMovesSound = 16;
    static constexpr int kLevelFailedSound = 70;

    static LoadingSceneMaker _loadingSceneMaker;
    /// The developer keys 0, 1 and 2 (forced win, failure, failed flag): debug builds only, and only when
    /// the desktop host was started with --dev-keys.
    static bool _devKeysEnabled;

    /// A new scene holding a new level screen for the current level. Without a current level (logged) the
    /// scene is the loading scene back to the home screen, never a dead end.
    static engine::Scene* createScene();
    ~GamePlayScene() override;
    const char* kindName() const override { return "GamePlayScene"; }

    // --- shown by the board layer and the flows ---------------------------------------------------------
    /// Shows a dialog on this screen at z-order 5 with its own show animation; a null dialog is ignored.
    void showPopup(pro::Popup* popup) override;
    engine::Node* getFlyLayer() override;
    engine::Vec2 getTargetWorldPosition(int goalIndex) override;
    void showTutorialStep(const TutorialInfo* step, MatchGameLayer* layer) override;
    void hideTutorialStep() override;
    /// Plays an animation of the effects timeline (looped when asked) and calls `done` at its end; at once
    /// when the timeline has no animation of that name.
    void showBuiltinEffect(const std::string& name, bool loop, Callback done);
    /// Five moves left: nothing is shown.
    void showFiveLeftEffect() {}
    /// The level is lost: play pauses (the flag only) and "game_over" plays, then the failure dialogs.
    void onGameFailed();

    // --- boosters ---------------------------------------------------------------------------------------
    /// The board layer's pick mode handed over the explodable piece under a touch.
    void onSelectBoosterCandy(CandySprite* piece);
    /// Hands the selected booster to the board; one is taken from the stored count only when the board
    /// takes it. A refused booster ends booster use and leaves the board free for the next one.
    void useBooster();
    /// Deselects the selected booster's button and ends booster use.
    void onEndBoosterUse();
    /// Enters booster use for the selected type (pick mode, then a target or the booster at once).
    void onStartBoosterUse();

    // --- pause, start, leave ----------------------------------------------------------------------------
    void showPauseDlg();
    /// Only while not paused: the pause flag, this screen and the board layer paused, the music paused, and
    /// the pause menu when asked.
    void pauseGame(bool showMenu);
    /// Clears the pause flag and resumes this screen, the board layer and the music, whichever of them is
    /// paused; nothing once the screen is leaving.
    void resumeGame();
    void startGame();
    /// Leaves for the home screen through the loading scene; stores whether the level was won.
    void endGame(bool won);
    /// Replays the level in a new level screen.
    void restartGame();
    /// Empties the player data's change callbacks of the five in-game boosters.
    void onDestroy();
    void showQuitDlg() { endGame(false); }
    /// Replays with the next level of the list when there is one, else leaves as endGame(false). Nothing
    /// calls it.
    void startNextLevel();

    // --- state, read by the flows and tests ---------------------------------------------------------------
    Level* getLevel() const { return _level; }
    MatchGameLayer* getBoardLayer() const { return _boardLayer; }
    BoosterType getBoosterType() const { return _boosterType; }
    BoosterUseState getBoosterUseState() const { return _boosterUseState; }
    ItemButton& getItemButton(int index) { return _itemButtons[index]; }
    bool isLeaving() const { return _isLeaving; }
    bool isFailing() const { return _isFailing; }
    /// Puts `board` (not owned; none for the board layer) in place of the board layer's booster operations.
    void setBoosterBoard(IBoosterBoard* board);

protected:
    GamePlayScene() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void createChilds();
    void addBackground();
    void addTopBar(engine::Node* layout);
    void addBottomBar(engine::Node* layout);
    void bindItemButton(int index, engine::Node* node);
    void addBoardLayer();
    /// Booster use asks the board layer itself (setBoosterBoard can put another board in its place).
    void useLayerBoosters();
    void addEffects();
    /// Makes the watched handle of this screen that the callbacks below share (whileAlive).
    void watchSelf();
    void installLevelObservers();
    void onKeyReleased(engine::KeyCode code);
    void onBackKey();
    void onDevKey(engine::KeyCode code);
    /// The level is playing with no end or failure flow running and the screen not leaving.
    bool isPlayingFreely() const;
    void onBoosterSelected(int index, bool selected);
    void openBoosterShop(BoosterType type);
    /// The first scene change of this screen: pauses, stops the old board's work and empties the booster
    /// callbacks. False when the screen is already leaving.
    bool beginLeaving();
    /// The fade to the loading scene for the home screen; stores whether the level was won.
    void leaveForHome(bool won);
    /// Lives are switched on and none is left.
    bool isOutOfLives() const;
    /// The lives shop; when it has closed, `replay` runs if a life was bought, else the level is left.
    void offerLivesThen(Callback replay);
    void stopBoardWork();
    // --- outcomes (GamePlaySceneOutcome.cpp) --------------------------------------------------------------
    /// Where the retry dialog was opened from: its close button leaves at once from the first two, and from
    /// the level-failed dialog only once its close animation has ended.
    enum class RetryFrom { PauseMenu, OutOfMoves, LevelFailed };
    /// The goals are met: the pass is recorded at once (top level, coins, score and stars so far), so a game
    /// closed during bonus time keeps the win.
    void recordPass();
    void completeWonLevel();
    void showLevelWonDlg();
    /// After "game_over": the level-failed dialog when the failed flag is set and moves are left (its
    /// continue can resume play), else the out-of-moves dialog.
    void showFailureDlg();
    void showOutOfMovesDlg();
    void showLevelFailDlg();
    void continueAfterOutOfMoves(int extraMoves, BoosterType bonus1, BoosterType bonus2);
    void continueAfterLevelFailed();
    /// Resumes play after a paid continue.
    void resumeAfterContinue();
    void giveUp(RetryFrom from);
    void showRetryDlg(RetryFrom from);
    /// Runs `action` only while this screen lives (for callbacks kept by dialogs and timelines).
    Callback whileAlive(Callback action);

    Level* _level = nullptr;
    pro::LevelManager* _levelManager = nullptr;
    SpawnManager* _spawnManager = nullptr;
    pro::Localization* _localization = nullptr;
    GameData* _gameData = nullptr;
    BoosterManager* _boosterManager = nullptr;
    TargetBar _targetBar;
    MatchGameLayer* _boardLayer = nullptr;  // a child
    std::array<ItemButton, kInGameBoosterCount> _itemButtons;
    engine::Layer* _flyLayer = nullptr;  // a child
    engine::RefPtr<engine::Timeline> _effectsTimeline;
    BoosterType _boosterType = BoosterType::None;
    BoosterUseState _boosterUseState = BoosterIdle;
    CandySprite* _firstCandy = nullptr;
    CandySprite* _secondCandy = nullptr;

    engine::Node* _topBar = nullptr;                // a child of its container
    std::unique_ptr<IBoosterBoard> _layerBoosters;  // the board layer's own booster operations
    IBoosterBoard* _boosterBoard = nullptr;         // what booster use asks: _layerBoosters or a test's
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    bool _isLeaving = false;  // the one scene change has been asked for
    bool _isFailing = false;  // the failure flow runs (game over, then its dialogs); its continues clear it
    bool _pauseMenuQuit = false;  // the open pause menu was left through its exit button
    bool _passRecorded = false;   // the won level's pass is in the player data
    /// This screen as the callbacks kept by others (player data, the level, dialogs, timelines) see it: they
    /// share this one watched handle and do nothing once it reads none, when the screen is destroyed.
    std::shared_ptr<const engine::WatchedNodePtr<GamePlayScene>> _self;
};
