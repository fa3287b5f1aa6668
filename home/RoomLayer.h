// home/RoomLayer.h: the room screen: the room being decorated, its progress, its next step and its controls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/LayerId.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Event.h"
#include "framework/ScaledLayer.h"
#include "home/RoomData.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine
namespace pro {
class LevelManager;
}

class RoomItem;
class ItemSelectLayer;
class NarrativeLayer;
class RoomSelectLayer;

/// The room screen's info popups.
enum CHANGE_INFOSTATE_TYPE : int {
    CHANGE_INFOSTATE_COINS_ADDED = 0,
    CHANGE_INFOSTATE_COINS_NEEDED = 1,
    CHANGE_INFOSTATE_OUT_OF_LIVES = 2,
};

/// The home screen. It shows room g_nCurrentRoomIndex, binds a RoomItem to each item of the room's layout,
/// restores and stores the room's progress and decides after every step what the player can do next. It
/// owns the item chooser, the story overlay, the room carousel and the control layer. At most one exists;
/// getInstance gives it, or nullptr.
class RoomLayer : public pro::ScaledLayer {
public:
    static constexpr int kTag = 10001;
    static constexpr const char* kRoomLayoutFormat = "Dwellcraft/roomUIs/rooms/Room_%d.csb";
    static constexpr const char* kControlLayoutFile = "Dwellcraft/roomUIs/ControlLayer.csb";
    static constexpr const char* kCoinInfoLayoutFile = "Dwellcraft/anims/coininfo.csb";
    static constexpr const char* kTutorialLayoutFile = "Dwellcraft/roomUIs/tutorial.csb";
    static constexpr const char* kArrowLayoutFile = "Dwellcraft/anims/arrow.csb";
    static constexpr const char* kProgressKey = "RoomBeginAndCompleteInfo";
    static constexpr const char* kRoomInfoKeyFormat = "Room%d_Info";
    static constexpr int kDialogZ = 28;
    static constexpr int kCounterTicks = 20;
    static constexpr float kCounterTickSeconds = 0.05f;
    static constexpr float kPendingCoinsDelaySeconds = 1.5f;

    /// The loading scene for a destination and the title scene; the app's loading scene installs them
    /// when it builds the home screen (the screens above the home are not reached from here directly).
    static std::function<engine::Scene*(LAYER_ID)> _loadingSceneMaker;
    static std::function<engine::Scene*()> _startSceneMaker;

    /// A new scene holding a new room screen as its only child.
    static engine::Scene* scene();
    /// Autoreleased; nullptr when set-up fails.
    static RoomLayer* create();
    /// The live room screen, or nullptr.
    static RoomLayer* getInstance();

    ~RoomLayer() override;
    const char* kindName() const override { return "RoomLayer"; }

    // --- the room and its progress
    /// Builds room `index` (1..20); the carousel passes replay true when it changes rooms in place.
    void loadRoomUIByIndex(int index, bool replay);
    /// Decides and starts the next step of the room.
    void updateItems();
    void loadInformationOfCurrentRoom();
    void saveInformationOfCurrentRoom();
    /// The first item whose id is `id`, or nullptr.
    RoomItem* getItemByID(const std::string& id) const;
    /// Hides every item but `keep` (their tool buttons retract).
    void hideItems(RoomItem* keep);
    /// Plays the story lines of `item` on the story overlay and drops the current showable count.
    void showNarratives(RoomItem* item);
    /// Pushes the blueprint view with a 1 s backward page turn.
    void showDesignPaper(bool flag);
    bool isAllItemsUnlocked() const;
    void showRoomsLayer(bool flag);
    /// Credits what is still pending and starts the counters towards the new balances.
    void collectPendingRoomCoins();
    /// The settings key of a room index's variants ("Room%d_Info" with its virtual id).
    static std::string roomInfoKey(int roomIndex);

    // --- controls
    /// Builds the control layer on first use (the flags are then not applied); later calls show it and set
    /// the play arrow, and with `tutorial` point tutorial step 2 at the play button.
    void showControlButtons(bool tutorial, bool arrow);
    void hideControlButtons();
    /// An info popup at the screen centre; `amount` replaces the first "%d" of the text.
    void showChangeInfoState(CHANGE_INFOSTATE_TYPE type, int amount);
    void showTutorial(int step, engine::Vec2 point);
    void hideTutorial();
    /// Starts the counters towards the current balances (in 20 ticks).
    void startUpdate();
    /// One counter tick.
    void updateCoin(float dt);
    /// Opens the level-start dialog for `level`; nothing when the level manager refuses it.
    void onClickBtnLevel(int level);
    void OnSetting();
    /// The play button: the top level, when there is a level left to play.
    void play3MatchGame();
    void startLevel(int level);
    void OnAddLife() {}
    void OnAddCoin() {}
    void updateLifeTime(float) {}
    void OnAddJewels();
    void showGetCoinDialog();
    void showExitDialog();
    void onBack(engine::Ref* sender);

    // --- reading the screen
    int getRoomIndex() const { return _roomIndex; }
    engine::Node* getRoomNode() const { return _roomNode; }
    engine::Node* getBeforeRoomNode() const { return _beforeRoomNode; }
    engine::Node* getControlLayer() const { return _controlLayer; }
    const RoomData& getRoomData() const { return _roomData; }
    const std::vector<engine::RefPtr<RoomItem>>& getItems() const { return _items; }
    ItemSelectLayer* getItemSelectLayer() const { return _itemSelectLayer; }
    NarrativeLayer* getNarrativeLayer() const { return _narrativeLayer; }
    RoomSelectLayer* getRoomSelectLayer() const { return _roomSelectLayer; }
    bool isBegun() const { return _isBegun; }
    bool isComplete() const { return _isComplete; }
    float getShownRoomCoins() const { return _shownRoomCoins; }
    float getShownCoinAmount() const { return _shownCoinAmount; }
    engine::Vec2 getCameraOrigin() const { return _cameraOrigin; }
    float getCameraScaleX() const { return _cameraScaleX; }
    float getCameraScaleY() const { return _cameraScaleY; }

    // --- room completion and camera tour
    static constexpr const char* kCompleteLayoutFile = "Dwellcraft/anims/complete.csb";
    static constexpr const char* kCompleteNodeName = "completeNode";
    static constexpr const char* kTourBlockerName = "emptyWithLastAnim";
    static constexpr const char* kTourBlockerPicture = "Dwellcraft/images/other_ui/dialog_inner_bevel_black";
    static constexpr int kCompleteZ = 10000;
    static constexpr int kParticleZ = 100;
    /// The camera tour's objects per room index ("x,y,angle,zoom|..."); entry 0 is empty.
    static const char* const strAnmationObjects[21];
    /// Marks the room complete and stores it; shows the banner (once), then opens the carousel.
    void completeRoom();
    /// The final camera tour, object by object; then updateItems (replay) or the story goes on.
    void startLastAnimation(bool replay);
    void animReplaceSceneInCamera();
    void startTwinkleParticle();
    void startStageLastParticle();
    /// The room's closing story lines (curtain, camera, post), the last line of the room first.
    std::vector<NARRATIVEINFO> getEndNarratives() const;
    /// The chooser, the story overlay or the carousel is open, a tool button's panel is expanded, or the
    /// camera tour runs: the room's own hit test takes no touch then.
    bool isOverlayOpen() const;
    /// The back key over the room: cancels the open chooser, ends the story or closes the carousel (and
    /// swallows the key during the camera tour); false when none of them is open.
    bool closeOpenOverlay();
    // --- end of room completion and camera tour

protected:
    RoomLayer() = default;
    bool init() override;
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    static RoomLayer* g_this;

    void createChildLayers();
    void installInput();
    void removeBuiltRoom();
    void computeCameraFraming();
    void bindRoomItems();
    void bindRoomItem(const ROOMITEMINFO& info);
    void hideUnboughtVariants(const ROOMITEMINFO& info, engine::Node* node, engine::Node* before);
    void decideRoomState(bool replay);
    bool startOpeningStory();
    void showNextToolButtons(std::vector<RoomItem*> locked);
    void buildControlLayer();
    void wireControlButtons(engine::Node* layout);
    void runControlAnimation(const char* name);
    void tickCounter(float& shown, float& step, int balance, engine::Text* text);
    /// Writes the shown amounts into the counter texts.
    void showCounters();
    void clearLevelStartItems();
    void startSelectedLevel(int level);
    void quitToStartScene();
    std::string progressFlags() const;

    int _roomIndex = 0;
    engine::Node* _roomNode = nullptr;        // a child
    engine::Node* _beforeRoomNode = nullptr;  // a child
    engine::Node* _controlLayer = nullptr;    // a child; tag 0 shown, 1 hidden
    RoomData _roomData;
    std::vector<engine::RefPtr<RoomItem>> _items;
    ItemSelectLayer* _itemSelectLayer = nullptr;  // a child
    NarrativeLayer* _narrativeLayer = nullptr;    // a child
    RoomSelectLayer* _roomSelectLayer = nullptr;  // a child
    engine::Vec2 _cameraOrigin;
    float _cameraScaleX = 1;
    float _cameraScaleY = 1;
    bool _isBegun = false;
    bool _isComplete = false;
    engine::Text* _roomCoinText = nullptr;  // in the control layer
    engine::Text* _coinText = nullptr;      // in the control layer
    float _shownRoomCoins = 0;
    float _roomCoinStep = 0;
    float _shownCoinAmount = 0;
    float _coinStep = 0;
    int _roomCoinsToCountUp = 0;  // credited by this build, shown once the coins-added popup has played
    pro::LevelManager* _levelManager = nullptr;
};
