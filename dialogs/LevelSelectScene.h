// dialogs/LevelSelectScene.h: LevelSelectScene, the level map: an endless landscape of level buttons scrolled
// upwards, the lives and coin panels, settings, the chapter navigator and the way into a level.
#pragma once

#include <functional>
#include <vector>

#include "app/LayerId.h"
#include "dialogs/BgSegment.h"
#include "dialogs/EnergyCountdown.h"
#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ClipScrollView.h"
#include "framework/Localization.h"

namespace engine {
class Scene;
}

/// The world is the base segment "seg0" with a ring of four segments "seg1" to "seg4" above it; as the player
/// scrolls, the segment that leaves at one end moves to the other and is renumbered, so any level can be
/// shown. The world ends at the last level of the current chapter (15 levels each) with "maplock" above it. A
/// tap on an unlocked level opens the level-start dialog; its play button fades to the level screen. Nothing
/// in the scene flow opens the map.
class LevelSelectScene : public engine::Layer, public pro::ILocalized {
public:
    using LoadingSceneMaker = std::function<engine::Scene*(LAYER_ID)>;

    static constexpr const char* kSceneName = "LevelSelectScene";
    static constexpr const char* kUiFile = "scene/LevelSelect.csb";
    static constexpr const char* kWorldFile = "scene/LevelSelectScene.csb";
    static constexpr const char* kIndicatorFrame = "images/ui/level/level_indicator.png";
    static constexpr const char* kComingSoonFile = "images/cloud_comingsoon.png";
    static constexpr const char* kLevelStartName = "levelStart";
    static constexpr int kLevelsPerChapter = 15;
    static constexpr int kSegmentCount = 4;
    static constexpr int kDialogZOrder = 3;
    static constexpr int kCoinEffectZOrder = 4;
    static constexpr float kCoinEffectMoveSeconds = 0.1f;
    static constexpr int kMapMusic = 0;
    static constexpr int kClickSound = 0;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kViewHeight = 720;

    /// Makes the loading scene that leads to a destination (the loading scene sits above the map, so whoever
    /// opens the map hands its maker over); without one, leaving the map is logged and does nothing.
    static LoadingSceneMaker _loadingSceneMaker;
    /// The map being shown, set by its constructor and cleared by its destructor; nullptr when there is none.
    static LevelSelectScene* _instance;
    static LevelSelectScene* getInstance() { return _instance; }

    /// A scene named "LevelSelectScene" holding a new map.
    static engine::Scene* createScene();
    ~LevelSelectScene() override;

    /// Sizes the world to the end of the current chapter, scrolls to the current level (the top level when
    /// none is current), renumbers every segment and catches the lives timer up.
    void refresh(bool force);
    /// Scrolls to level n (within the world's bounds).
    void gotoLevel(int n);
    /// World position of level n's button (x, y; z in *z when given) and its height above the base segment;
    /// the segment holding it through `segment` when given. 0 when the ring is empty.
    engine::Vec2 getPositionForLevel(int n, BgSegment** segment = nullptr) const;
    float getOffsetForLevel(int n, BgSegment** segment = nullptr) const;
    /// Places (or moves over 1 s) the level indicator above level n; it then bobs.
    void moveHeaderTo(int level, bool animate);

    void onSelectLevel(engine::Ref* sender);
    void onSelectLevelIndex(int n);
    void startLevel(int n);
    void showExitDlg();
    void onPlusEnergy();
    void onPlusCoin();
    /// Does nothing: the map shows no result of its own.
    void showResultDlg(bool) {}
    /// Coins fly to the coin count (a CoinCollectEffect at z 4, moved in to (0, 0) in 0.1 s).
    void onCoinCollect();

    void refreshEnergyTime();
    void onTick();
    void updateEnergyTime();
    /// The player data's lives listener: the count or the unlimited mark, and the timer.
    void onLivesChanged(int energy);
    void onLanguageChanged() override;

    void onEnterTransitionDidFinish() override;
    const char* kindName() const override { return "LevelSelectScene"; }

    // For tests and scripts.
    engine::ClipScrollView* getScrollView() const { return _mapScroll.get(); }
    const std::vector<BgSegment>& getSegments() const { return _segments; }
    int getLastShownLevel() const { return _lastShownLevel; }
    float getContentHeight() const { return _contentHeight; }
    engine::Node* getMapLock() const { return _mapLock.get(); }
    engine::Sprite* getLevelIndicator() const { return _levelIndicator.get(); }
    int getLevelsPerLoop() const { return _levelsPerLoop; }
    float getLoopHeight() const { return _loopHeight; }

protected:
    LevelSelectScene();
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    // Construction (LevelSelectScene.cpp).
    void createUI();
    void installListeners();
    void bindPanel(const char* panel, std::function<void()> action);
    void fadeTo(LAYER_ID destination);
    void startCountdown();
    void offerRating();

    // The world (LevelSelectSceneWorld.cpp).
    void createWorld();
    void stackSegments(engine::Node* world);
    void placeMapLock();
    void onScroll();
    void recycleSegments();
    BgSegment* segmentWithIndex(int index);
    const BgSegment* segmentWithIndex(int index) const;

    engine::RefPtr<engine::Sprite> _levelIndicator;
    engine::RefPtr<engine::ClipScrollView> _mapScroll;
    std::vector<BgSegment> _segments;  // bottom first
    float _recycleOffset = 0;
    float _loopHeight = 0;
    int _levelsPerLoop = 0;
    float _baseHeight = 0;
    EnergyCountdown _countdown;
    std::function<void(int)> _energyTimeListener;  // nothing sets it
    engine::RefPtr<engine::Node> _mapLock;
    bool _mapLockFaded = false;
    engine::RefPtr<engine::Node> _lifeCountText;
    engine::RefPtr<engine::Node> _lifeInfiniteText;
    engine::RefPtr<engine::Node> _lifeTimeText;
    engine::RefPtr<engine::Node> _coinCountText;
    engine::RefPtr<engine::Node> _ui;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    int _lastShownLevel = 0;
    float _contentHeight = kViewHeight;
    bool _leaving = false;
};
