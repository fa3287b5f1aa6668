// home/RoomLayerControls.cpp: the room screen's controls: the control layer, the counters, the info
// popups, the first-room tutorial, starting a level, the settings dialog and the back key.
#include "home/RoomLayer.h"

#include <cstdio>

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/LevelStartDialog.h"
#include "dialogs/SettingsDialog.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "framework/ScaledLayer.h"
#include "framework/SoundManager.h"
#include "home/DwellcraftData.h"
#include "home/ItemSelectLayer.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomSelectLayer.h"
#include "match/Level.h"

// Drives everything the player operates around the room: the button layer, the two balance
// counters, short popups, the tutorial and the ways out to a level or another scene. The control
// layer is built once from its layout and afterwards only shown or hidden, with its tag holding
// the state. Counters move in two stages: startUpdate fixes a step for each balance and updateCoin
// applies it tick by tick. Scene changes go through the two makers below, which are empty until
// set from outside, so each use tests them first.
std::function<engine::Scene*(LAYER_ID)> RoomLayer::_loadingSceneMaker;
std::function<engine::Scene*()> RoomLayer::_startSceneMaker;

namespace {
constexpr int kClickSound = 0;
// Stacking order on the layer: controls at 2, tutorial at 5, dialogs at kDialogZ (28), popups at
// 100. The completion banner and tour blocker at 10000 cover them all.
constexpr int kControlZ = 2;
constexpr int kTutorialZ = 5;
constexpr int kPopupZ = 100;
constexpr int kShownTag = 0;
constexpr int kHiddenTag = 1;
constexpr int kArrowLastFrame = 30;
constexpr float kInfoSpeed = 0.4f;
constexpr float kSceneFadeSeconds = 1.0f;
constexpr const char* kTutorialName = "Tutorial";

struct InfoStyle {
    const char* key;
    engine::Color4B color;
    bool formatted;
};
// Indexed by CHANGE_INFOSTATE_TYPE, so the rows must keep the order of the enum. The last row
// takes no amount.
const InfoStyle kInfoStyles[] = {
    {"GENERIC_WORD:COINS_ADDED", engine::Color4B(255, 255, 255, 255), true},
    {"FLOATY_TEXT:COINS_NEEDED", engine::Color4B(0, 0, 0, 255), true},
    {"OUT_OF_LIVES:HEADER", engine::Color4B(255, 255, 255, 255), false},
};

/// A fresh timeline of `file` playing `animation` once on `node`; nullptr when the file has none.
engine::Timeline* playOnce(engine::Node* node, const char* file, const char* animation) {
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    if (!timeline || !node) return nullptr;
    timeline->play(animation, false);
    node->runAction(timeline);
    return timeline;
}

// A null scene leaves the current one running.
void fadeTo(engine::Scene* scene) {
    if (scene)
        engine::Director::instance().replaceScene(engine::TransitionFade::create(kSceneFadeSeconds, scene));
}
}  // namespace

// --- the control layer ------------------------------------------------------------------------------

void RoomLayer::showControlButtons(bool tutorial, bool arrow) {
    if (!_controlLayer) {
        buildControlLayer();
        return;
    }
    // The tag check keeps a repeated call from restarting the animation on a layer that is already
    // shown.
    if (_controlLayer->getTag() != kShownTag) {
        _controlLayer->setTag(kShownTag);
        runControlAnimation("show");
    }
    engine::Node* play = _controlLayer->findByName("btnPlay");
    engine::Node* pointer = play ? play->getChildByName("arrow") : nullptr;
    if (pointer) pointer->setVisible(arrow);
    if (!tutorial) return;
    // The arrow's position is relative to the play button, so it is converted to world space
    // before the tutorial is placed there.
    if (pointer) showTutorial(2, play->convertToWorldSpace(pointer->getPosition()));
    // Leaves the play button as the way forward during this step; nothing in this method enables
    // the items again.
    for (const engine::RefPtr<RoomItem>& item : _items) item->setEnabled(false);
}

void RoomLayer::hideControlButtons() {
    if (!_controlLayer || _controlLayer->getTag() == kHiddenTag) return;
    _controlLayer->setTag(kHiddenTag);
    runControlAnimation("hide");
}

// Stops the running timeline first, so "show" and "hide" never drive the same nodes together.
// Callers must have checked that the control layer exists.
void RoomLayer::runControlAnimation(const char* name) {
    _controlLayer->stopAllActions();
    playOnce(_controlLayer, kControlLayoutFile, name);
}

void RoomLayer::buildControlLayer() {
    engine::Node* layout = engine::LayoutReader::createNode(kControlLayoutFile);
    if (!layout) return;  // logged by the reader; the room still works without its controls
    _controlLayer = layout;
    addChild(layout, kControlZ);
    layout->setTag(kShownTag);
    wireControlButtons(layout);
    // Shows the same top level that play3MatchGame will open.
    if (auto* play = layout->findByName<engine::Button>("btnPlay"))
        play->setTitleText(std::to_string(GameData::getInstance()->topLevel.load()));
    if (engine::Node* pointer = layout->findByName("arrow")) {
        if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(kArrowLayoutFile)) {
            // The arrow loops from the start even while invisible; showControlButtons only
            // switches its visibility.
            timeline->gotoFrameAndPlay(0, kArrowLastFrame, true);
            pointer->runAction(timeline);
        }
        pointer->setVisible(false);
    }
}

void RoomLayer::wireControlButtons(engine::Node* layout) {
    // A button missing from the layout is skipped, and the others still get their listeners.
    auto wire = [layout](const char* name, std::function<void()> action) {
        auto* button = layout->findByName<engine::Widget>(name);
        if (!button) return;
        button->addClickEventListener([action = std::move(action)](engine::Ref*) { action(); });
    };
    wire("btnBluePrint", [this] { showDesignPaper(false); });
    wire("btnSelectRooms", [this] { showRoomsLayer(false); });
    wire("btnSetting", [this] { OnSetting(); });
    wire("btnPlay", [this] { play3MatchGame(); });
    wire("btnAddLife", [this] { OnAddLife(); });
    wire("btnAddCoin", [this] { OnAddCoin(); });
    wire("btnAddJewels", [this] { OnAddJewels(); });
    for (const char* name : {"btnBluePrint", "btnSelectRooms", "btnSetting", "btnPlay"})
        pro::ScaledLayer::adjustNodeScale(layout->findByName(name), pro::ScaleMode::Fit);
    // The names cross over: "txtCoin" shows the room coins and "txtJewels" the coin balance.
    // Either pointer stays null if the layout lacks the text, so the counter code checks before
    // writing.
    _roomCoinText = layout->findByName<engine::Text>("txtCoin");
    _coinText = layout->findByName<engine::Text>("txtJewels");
}

// --- info popups and the tutorial -------------------------------------------------------------------

void RoomLayer::showChangeInfoState(CHANGE_INFOSTATE_TYPE type, int amount) {
    // Keeps a value cast from outside the enum from reading past the style table.
    if (type < 0 || type >= static_cast<int>(std::size(kInfoStyles))) return;
    engine::Node* popup = engine::LayoutReader::createNode(kCoinInfoLayoutFile);
    if (!popup) return;
    const InfoStyle& style = kInfoStyles[type];
    if (auto* text = popup->findByName<engine::Text>("txtInfo")) {
        std::string message = AfxGetStringByLang(style.key);
        text->setString(style.formatted ? formatAmount(message, amount) : message);
        text->setTextColor(style.color);
    }
    // Plays "show" whatever the tag says, and leaves the tag as it was.
    if (type == CHANGE_INFOSTATE_COINS_NEEDED && _controlLayer) runControlAnimation("show");
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(kCoinInfoLayoutFile)) {
        timeline->setTimeSpeed(kInfoSpeed);
        // The popup takes itself off the screen when its animation ends, so nothing has to keep a
        // pointer to it. At speed 0.4 it stays up two and a half times the authored length.
        timeline->setAnimationEndCallFunc("show", [popup] { popup->removeFromParent(); });
        timeline->play("show", false);
        popup->runAction(timeline);
    }
    engine::Vec2 centre(static_cast<float>(SCREEN_WIDTH_1 / 2), static_cast<float>(SCREEN_HEIGHT_1 / 2));
    popup->setPosition(getPostionWithAdmobWidth(this, centre));
    addChild(popup, kPopupZ);
}

void RoomLayer::showTutorial(int step, engine::Vec2 point) {
    // One named node serves all steps: a later step moves it and changes its animation and text
    // instead of adding a second one.
    engine::Node* tutorial = getChildByName(kTutorialName);
    if (!tutorial) {
        tutorial = engine::LayoutReader::createNode(kTutorialLayoutFile);
        if (!tutorial) return;
        tutorial->setName(kTutorialName);
        addChild(tutorial, kTutorialZ);
    }
    tutorial->setPosition(point);
    char animation[16];
    // The buffer holds "tut" and any int, which needs at most 15 characters with the terminator.
    std::snprintf(animation, sizeof animation, "tut%d", step);
    tutorial->stopAllActions();
    playOnce(tutorial, kTutorialLayoutFile, animation);
    engine::Node* avatar = tutorial->findByName("avatar");
    if (auto* title = avatar ? avatar->findByName<engine::Text>("txtTitle") : nullptr)
        title->setString(AfxGetStringByLang("IE_TUTORIAL:" + std::to_string(step + 2)));
}

void RoomLayer::hideTutorial() {
    if (engine::Node* tutorial = getChildByName(kTutorialName)) tutorial->removeFromParent();
}

// --- counters ---------------------------------------------------------------------------------------

void RoomLayer::startUpdate() {
    GameData* data = GameData::getInstance();
    _roomCoinStep = (static_cast<float>(data->roomCoins) - _shownRoomCoins) / kCounterTicks;
    _coinStep = (static_cast<float>(data->coins) - _shownCoinAmount) / kCounterTicks;
}

void RoomLayer::updateCoin(float) {
    GameData* data = GameData::getInstance();
    tickCounter(_shownRoomCoins, _roomCoinStep, data->roomCoins, _roomCoinText);
    tickCounter(_shownCoinAmount, _coinStep, data->coins, _coinText);
}

// Adds one step and stops at the balance once it is passed. With 300 reached on tick 20, tick 21
// makes 310, which is set back to 300 and the step to 0 before the text is written, so the player
// never sees the overshoot. This also removes small float errors left by the division. The balance
// is read afresh each tick, so a change during the count moves the target but not the step.
void RoomLayer::tickCounter(float& shown, float& step, int balance, engine::Text* text) {
    shown += step;
    const float target = static_cast<float>(balance);
    if ((step > 0 && shown > target) || (step < 0 && shown < target)) {
        shown = target;
        step = 0;
    }
    if (text) text->setString(getCommaStr(static_cast<int>(shown)));
}

// Writes the balances straight from GameData, without counting, and leaves the amounts held for
// the counters unchanged.
void RoomLayer::showCounters() {
    GameData* data = GameData::getInstance();
    if (_roomCoinText) _roomCoinText->setString(getCommaStr(data->roomCoins));
    if (_coinText) _coinText->setString(std::to_string(data->coins));
}

// --- starting a level -------------------------------------------------------------------------------

void RoomLayer::play3MatchGame() {
    const int top = GameData::getInstance()->topLevel;
    // The top level can be one past the last: with 60 levels and a top level of 61 the button does
    // nothing.
    if (!_levelManager || _levelManager->getLevelCount() < top) return;  // every level is passed
    // Saved before the dialog opens, since starting the level from it replaces this screen.
    saveInformationOfCurrentRoom();
    onClickBtnLevel(top);
}

void RoomLayer::onClickBtnLevel(int level) {
    // The level must be accepted first, because the dialog is filled from the manager's current
    // level just below.
    if (!_levelManager || !_levelManager->setCurrentLevel(level)) return;
    LevelStartDialog* dialog = LevelStartDialog::create();
    if (!dialog) return;
    dialog->setName("levelStart");
    dialog->initWithLevel(dynamic_cast<Level*>(_levelManager->getCurrentLevel()));
    dialog->_showCallback = [this] { clearLevelStartItems(); };
    // The level number is captured by value, so the play button starts the level this dialog was
    // opened for.
    dialog->setOnPlayListener([this, level] { startSelectedLevel(level); });
    dialog->show(this, kDialogZ);
}

void RoomLayer::clearLevelStartItems() {
    if (auto* level = dynamic_cast<Level*>(_levelManager->getCurrentLevel())) level->clearItemFlags();
}

// Reached only through the dialog's listener, so the manager has already been checked by
// onClickBtnLevel.
void RoomLayer::startSelectedLevel(int level) {
    if (!_levelManager->setCurrentLevel(level) || !_loadingSceneMaker) return;
    fadeTo(_loadingSceneMaker(LAYER_GAME));
}

// Starts a level at once without the dialog, and therefore checks the manager itself.
void RoomLayer::startLevel(int level) {
    if (!_levelManager || !_levelManager->setCurrentLevel(level) || !_loadingSceneMaker) return;
    fadeTo(_loadingSceneMaker(LAYER_GAME));
}

// --- settings, shop and leaving ---------------------------------------------------------------------

void RoomLayer::OnSetting() {
    pro::SoundManager::playEffectSound(kClickSound);
    SettingsDialog* dialog = SettingsDialog::create();
    if (!dialog) return;
    dialog->setOnQuitListener([this] { quitToStartScene(); });
    dialog->show(this, kDialogZ);
}

// Progress is saved even when no start scene maker is set and the screen stays.
void RoomLayer::quitToStartScene() {
    if (_startSceneMaker) fadeTo(_startSceneMaker());
    saveInformationOfCurrentRoom();
}

void RoomLayer::OnAddJewels() {
    showGetCoinDialog();
}

void RoomLayer::showGetCoinDialog() {
    pro::SoundManager::playEffectSound(kClickSound);
    if (BuyCoinDialog* shop = BuyCoinDialog::create()) shop->show(this, kDialogZ);
}

// Opens no dialog: it leaves straight away, like the quit button in the settings.
void RoomLayer::showExitDialog() {
    quitToStartScene();
}

void RoomLayer::onBack(engine::Ref* sender) {
    // With a sender, the call is ignored while the room node is still moving, for example during
    // the camera tour. A null sender skips this test.
    if (sender && _roomNode && _roomNode->getNumberOfRunningActions() > 0) return;
    if (_itemSelectLayer && _itemSelectLayer->isShown()) {
        _itemSelectLayer->OnCancel();
        return;
    }
    if (_narrativeLayer && _narrativeLayer->isVisible()) {
        _narrativeLayer->end();
        return;
    }
    if (_roomSelectLayer && _roomSelectLayer->isVisible()) {
        _roomSelectLayer->OnClose();
        return;
    }
    // A child with any of these tags blocks leaving, and nothing is saved or closed in that case.
    for (int tag : {10012, 10013, 10005, 10004, 10015, 10016})
        if (getChildByTag(tag)) return;
    saveInformationOfCurrentRoom();
    // Goes through the loading scene with a half-second fade, unlike quitToStartScene, which uses
    // the start scene maker and a full second.
    if (_loadingSceneMaker)
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(0.5f, _loadingSceneMaker(LAYER_START)));
}

void RoomLayer::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    // While the layer runs actions of its own the key is ignored and the event is not stopped, so
    // other listeners may still receive it.
    if (code != engine::KeyCode::Escape || getNumberOfRunningActions() > 0) return;
    if (closeOpenOverlay()) {  // the chooser, the story or the carousel closes first
        event->stopPropagation();
        return;
    }
    // With nothing open, the key leaves the room. Stopping the event afterwards keeps the same key
    // press from being handled again elsewhere.
    quitToStartScene();
    event->stopPropagation();
}
