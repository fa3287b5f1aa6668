// home/RoomLayer.cpp: the room screen: building a room from its content and layout, its stored progress,
// deciding the next step, and the touch on the room's items.
#include "home/RoomLayer.h"

#include <cstdio>

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/MessageBox.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "framework/LevelManager.h"
#include "home/DesignPaperLayer.h"
#include "home/DwellcraftData.h"
#include "home/ItemSelectLayer.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomProgress.h"
#include "home/RoomSelectLayer.h"

// Set in init and emptied by the destructor of the screen it points to, so callers must expect
// null.
RoomLayer* RoomLayer::g_this = nullptr;

namespace {
constexpr const char* kErrorTitle = "Error";
constexpr const char* kCtaSuffix = "_cta";
constexpr int kOutsideNodeCount = 20;  // "%s-%d-%d" nodes looked up per variant
constexpr float kToolButtonStepSeconds = 0.2f;
constexpr float kBlueprintTurnSeconds = 1.0f;

// Only the number passes through the format; the id is joined as plain text, so its length and any
// percent sign in it do no harm. 16 characters hold a separator and the longest int.
std::string numbered(const char* format, const std::string& id, int a) {
    char text[16];
    std::snprintf(text, sizeof text, format, a);
    return id + text;
}

/// The player data's coin callback while a room screen owns it: the coin counter counts to the new balance.
struct CoinCountUp {
    // Not owned. The callback is a named type rather than a lambda so that the destructor can find
    // it in the slot and compare this pointer.
    RoomLayer* room;
    void operator()(int) const { room->startUpdate(); }
};

void setVisibleIfPresent(engine::Node* parent, const std::string& name, bool visible) {
    if (!parent) return;
    if (engine::Node* child = parent->getChildByName(name)) child->setVisible(visible);
}
}  // namespace

// The scene is returned even when the layer could not be created; it is then empty.
engine::Scene* RoomLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (RoomLayer* layer = create()) scene->addChild(layer);
    return scene;
}

RoomLayer* RoomLayer::create() {
    return engine::createWithInit(new RoomLayer());
}

RoomLayer* RoomLayer::getInstance() {
    return g_this;
}

bool RoomLayer::init() {
    if (!pro::ScaledLayer::init()) return false;
    setName("RoomLayer");
    setTag(kTag);
    // This has to be set before the room is built: RoomItem::createToolButton asks getInstance for
    // the screen to attach its button to, and without it the buttons would have no parent.
    g_this = this;
    _isBegun = false;
    _isComplete = false;
    _items.clear();
    _levelManager = pro::LevelManager::getInstance();
    // The child layers come before the room, because loading ends in decideRoomState, which may
    // start a story or show the room list at once.
    createChildLayers();
    showControlButtons(false, false);
    loadRoomUIByIndex(g_nCurrentRoomIndex, false);
    // The counters are set after loading because decideRoomState may just have credited coins.
    // With 100 room coins and 30 pending, the balance is now 130 but the counter starts at 100,
    // until collectPendingRoomCoins lets it run up.
    GameData* data = GameData::getInstance();
    // Room coins credited by this build count up on the counter once their popup has shown.
    _shownRoomCoins = static_cast<float>(data->roomCoins - _roomCoinsToCountUp);
    _roomCoinStep = 0;
    _shownCoinAmount = static_cast<float>(data->coins);
    _coinStep = 0;
    updateCoin(0);  // the steps are 0: the counters show the amounts on display
    schedule([this](float dt) { updateCoin(dt); }, kCounterTickSeconds, "updateCoin");
    installInput();
    return true;
}

// The depths order the screen: room nodes at 0, tool buttons at 1, the chooser at 3, story and
// room list at 4 on top.
void RoomLayer::createChildLayers() {
    _itemSelectLayer = ItemSelectLayer::create();
    if (_itemSelectLayer) addChild(_itemSelectLayer, 3);
    _narrativeLayer = NarrativeLayer::create();
    if (_narrativeLayer) {
        addChild(_narrativeLayer, 4);
        _narrativeLayer->setVisible(false);
    }
    _roomSelectLayer = RoomSelectLayer::create();
    if (_roomSelectLayer) {
        addChild(_roomSelectLayer, 4);
        _roomSelectLayer->setVisible(false);
    }
}

// Both listeners and the coin callback hold this screen as a raw pointer. The listeners are
// registered for this node; the coin slot belongs to the player data, so the destructor has to
// empty it.
void RoomLayer::installInput() {
    engine::EventDispatcher& dispatcher = engine::EventDispatcher::instance();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyReleased(code, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& list, engine::Event* event) {
        onTouchesBegan(list, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    // A coin purchase (the coin shop over this screen) counts the coin counter to the new balance.
    GameData::getInstance()->coinListener = CoinCountUp{this};
}

RoomLayer::~RoomLayer() {
    // Saving comes first, while the items still exist; with an empty item list the save would do
    // nothing.
    saveInformationOfCurrentRoom();
    unscheduleAllCallbacks();
    // The slot is emptied only while it is still this screen's (the latest owner wins).
    GameData* data = GameData::getInstance();
    // The target lookup gives null unless the slot holds a CoinCountUp, and the second test tells
    // this screen's callback from one set by a newer screen.
    if (auto* mine = data->coinListener.target<CoinCountUp>(); mine && mine->room == this)
        data->coinListener = nullptr;
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::instance().removeUnusedTextures();
    _items.clear();
    // A newer screen may already have registered itself, and its pointer must survive the end of
    // this one.
    if (g_this == this) g_this = nullptr;
}

// --- building a room ------------------------------------------------------------------------------

void RoomLayer::loadRoomUIByIndex(int index, bool replay) {
    removeBuiltRoom();
    _roomIndex = index;
    _roomData.loadRoomDataByIndex(index);
    _isBegun = false;
    char path[64];
    std::snprintf(path, sizeof path, kRoomLayoutFormat, AfxGetVirtualId(index));
    _roomNode = engine::LayoutReader::createNode(path);
    // The same layout is built twice. The first copy is the one the player decorates; the second
    // stays hidden here and is kept in the look before purchase.
    _beforeRoomNode = engine::LayoutReader::createNode(path);
    computeCameraFraming();
    // The old items go before the layout check, so a failed load leaves the list empty and
    // saveInformationOfCurrentRoom writes nothing.
    _items.clear();
    if (!_roomNode || !_beforeRoomNode) {
        // Logged by the reader; the player sees why the room is empty, and nothing else is built.
        engine::MessageBox::show(std::string("The room layout '") + path + "' can't be loaded!", kErrorTitle);
        _roomNode = nullptr;
        _beforeRoomNode = nullptr;
        return;
    }
    addChild(_roomNode, 0);
    addChild(_beforeRoomNode, 0);
    _beforeRoomNode->setVisible(false);
    bindRoomItems();
    loadInformationOfCurrentRoom();
    decideRoomState(replay);
}

void RoomLayer::removeBuiltRoom() {
    if (!_roomNode && !_beforeRoomNode) return;
    // The tool buttons hang on this screen and not on the room node, so removing the node alone
    // would leave them standing.
    for (const engine::RefPtr<RoomItem>& item : _items) item->removeToolButton();
    if (_roomNode) removeChild(_roomNode, true);
    if (_beforeRoomNode) removeChild(_beforeRoomNode, true);
    _roomNode = nullptr;
    _beforeRoomNode = nullptr;
    engine::TextureCache::instance().removeUnusedTextures();
}

// Computes the scale and origin that place a 1280 x 720 room on the screen, from the screen's
// height to width ratio.
void RoomLayer::computeCameraFraming() {
    const float width = static_cast<float>(SCREEN_WIDTH_1);
    const float height = static_cast<float>(SCREEN_HEIGHT_1);
    const float ratio = width > 0 ? height / width : 0.5625f;
    // t is 0 at a ratio of 0.5, where both scales are 1.15. At 0.5625 it is about 0.208, which
    // gives about 1.098 for y and 1.077 for x before the factors below.
    const float t = (ratio - 0.5f) * 10 / 3;
    _cameraScaleY = 1.15f - 0.25f * t;
    _cameraScaleX = 1.15f - 0.35f * t;
    // Screens taller than 16:9 drop the formula and stretch to fit. At 1024 x 768 the virtual size
    // cancels out below, leaving 1024 / 1280 = 0.8 for x and 768 / 720 = 1.067 for y, so the
    // origin comes out at 0, 0.
    if (ratio > 0.5625f) {
        _cameraScaleX = width / VIRT_WIDTH;
        _cameraScaleY = height / VIRT_HEIGHT;
    }
    _cameraScaleY *= VIRT_HEIGHT / 720.0f;
    _cameraScaleX *= VIRT_WIDTH / 1280.0f;
    // Puts the middle of the scaled room on the middle of the screen.
    _cameraOrigin = engine::Vec2(static_cast<float>(SCREEN_WIDTH_1 / 2) - _cameraScaleX * 1280 * 0.5f,
                                 static_cast<float>(SCREEN_HEIGHT_1 / 2) - _cameraScaleY * 720 * 0.5f);
}

void RoomLayer::bindRoomItems() {
    for (const ROOMITEMINFO& info : _roomData._items) bindRoomItem(info);
}

// An item whose node or anchor is absent is reported and never enters the item list, so it is
// neither saved nor counted when the room is checked for completion.
void RoomLayer::bindRoomItem(const ROOMITEMINFO& info) {
    engine::Node* node = _roomNode->getChildByName(info.id);
    engine::Node* before = _beforeRoomNode->getChildByName(info.id);
    // The id goes in as text: a content id is never a format.
    if (!node) {
        engine::MessageBox::show("'" + info.id + "'Item isn't exist!", kErrorTitle);
        return;
    }
    // This test must precede setInitInfo, which removes the anchor from the group when it places
    // the tool button.
    if (!node->getChildByName(info.id + kCtaSuffix)) {
        engine::MessageBox::show("The CTA of '" + info.id + "'Item isn't exist!", kErrorTitle);
        node->setVisible(false);
        if (before) before->setVisible(false);
        return;
    }
    std::vector<NARRATIVEINFO> lines;
    for (const NARRATIVEINFO& line : _roomData._narratives)
        if (line.id == info.id) lines.push_back(line);
    if (RoomItem* item = RoomItem::create()) {
        item->setInitInfo(_roomNode, node, info, lines);
        _items.emplace_back(item);
    }
    // The item removes the anchor from its own copy of the room only, so the one in the other copy
    // goes here.
    if (before) before->removeChildByName(info.id + kCtaSuffix, true);
    // A clean item is left out because its visible group is the state before cleaning.
    if (info.ctaAction != CTA_CLEAN) hideUnboughtVariants(info, node, before);
}

// RoomItem reads a purchase from the visibility of the variant nodes, so a variant left visible by
// the layout would count as bought. This hides them in both copies before the stored progress is
// applied.
void RoomLayer::hideUnboughtVariants(const ROOMITEMINFO& info, engine::Node* node, engine::Node* before) {
    for (int v = 1; v <= kMaxVariant; ++v) {
        std::string inGroup = numbered("_%d", info.id, v);
        if (node->getChildByName(inGroup)) {
            node->getChildByName(inGroup)->setVisible(false);
            setVisibleIfPresent(before, inGroup, false);
        }
        // For the id "rug" and variant 2 this covers "rug-2" and then "rug-2-0" to "rug-2-19",
        // which are looked up in the room nodes and not in the group.
        std::string outside = numbered("-%d", info.id, v);
        setVisibleIfPresent(_roomNode, outside, false);
        setVisibleIfPresent(_beforeRoomNode, outside, false);
        for (int j = 0; j < kOutsideNodeCount; ++j) {
            std::string further = numbered("-%d", outside, j);
            setVisibleIfPresent(_roomNode, further, false);
            setVisibleIfPresent(_beforeRoomNode, further, false);
        }
    }
    // Without a look before purchase the whole group is hidden. The shadow is hidden on its own
    // too; updateByIndex shows it again with the other extras once a variant is set.
    if (!node->getChildByName(info.id + "_0")) {
        node->setVisible(false);
        if (before) before->setVisible(false);
        setVisibleIfPresent(node, "shadow", false);
    }
}

void RoomLayer::decideRoomState(bool replay) {
    GameData* data = GameData::getInstance();
    // Pending room coins are the player's as soon as the screen stands: credited and flushed now, so
    // nothing earned is lost however the room goes on. The popup and the count-up keep their timing.
    const int pending = data->pendingRoomCoins;
    if (pending > 0) {
        data->plusRoomCoin(pending);
        data->pendingRoomCoins = 0;
    }
    // This has to be tested first, since isAllItemsUnlocked is true for an empty list.
    if (_items.empty()) {
        // Nothing to decorate is not a finished room: no carousel as completed, no room unlocked.
        engine::MessageBox::show("The room " + std::to_string(_roomIndex) + " has no items!", kErrorTitle);
        return;
    }
    if (!isAllItemsUnlocked()) {
        if (pending > 0) {
            // Only an unfinished room holds the counter back for the popup; in the other cases it
            // shows the full balance at once.
            _roomCoinsToCountUp = pending;
            showChangeInfoState(CHANGE_INFOSTATE_COINS_ADDED, pending);
            runAction(
                engine::Sequence::create({engine::DelayTime::create(kPendingCoinsDelaySeconds),
                                          engine::CallFunc::create([this] { collectPendingRoomCoins(); })}));
        }
        // The tool buttons do not wait for the coin popup.
        updateItems();
    } else if (!_isComplete) {
        // All items are bought but completion is not stored yet, so the room list opens with its
        // flag set. A completed room plays the last animation only on replay with the camera on,
        // and otherwise just stands.
        hideControlButtons();
        if (_roomSelectLayer) _roomSelectLayer->show(true);
    } else if (g_bShowCamera && replay) {
        hideControlButtons();
        startLastAnimation(true);
    }
}

// The amount credited in decideRoomState was zeroed there, so only coins that became pending since
// are added and nothing is paid twice. Clearing the held-back amount before startUpdate lets the
// counter reach the real balance.
void RoomLayer::collectPendingRoomCoins() {
    GameData* data = GameData::getInstance();
    if (data->pendingRoomCoins > 0) data->plusRoomCoin(data->pendingRoomCoins);
    data->pendingRoomCoins = 0;
    _roomCoinsToCountUp = 0;
    startUpdate();
}

// --- stored progress --------------------------------------------------------------------------------

void RoomLayer::loadInformationOfCurrentRoom() {
    showCounters();  // the balances as they stand before this build credits anything
    engine::Settings& store = engine::Settings::instance();
    // The flags in memory serve as the default when nothing is stored. The last argument of
    // progressFlag picks the flag: false for begun, true for complete.
    g_StrRoomBeginAndCompleteInfo =
        paddedProgressFlags(store.getString(kProgressKey, g_StrRoomBeginAndCompleteInfo));
    _isBegun = progressFlag(g_StrRoomBeginAndCompleteInfo, g_nCurrentRoomIndex, false);
    _isComplete = progressFlag(g_StrRoomBeginAndCompleteInfo, g_nCurrentRoomIndex, true);
    for (const StoredVariant& entry : parseRoomInfo(store.getString(roomInfoKey(g_nCurrentRoomIndex)))) {
        // Stored purchases make the same call that showNarratives makes after a new one, so the
        // showable count follows the bought items on both paths. An entry whose id matches no item
        // still makes it.
        if (entry.variant >= 1) _roomData.removeCurrentShowableCount();
        if (RoomItem* item = getItemByID(entry.id)) item->updateByIndex(entry.variant, false);
    }
}

void RoomLayer::saveInformationOfCurrentRoom() {
    // A room that could not be built (its layout or content failed) never read its progress: writing it
    // back would wipe what the player stored.
    if (_items.empty()) return;
    engine::Settings& store = engine::Settings::instance();
    // The two updates are chained: the complete flag is written into the string that already
    // carries the begun flag, and other rooms' flags pass through.
    std::string flags = withProgressFlag(g_StrRoomBeginAndCompleteInfo, g_nCurrentRoomIndex, false, _isBegun);
    g_StrRoomBeginAndCompleteInfo = withProgressFlag(flags, g_nCurrentRoomIndex, true, _isComplete);
    store.setString(kProgressKey, g_StrRoomBeginAndCompleteInfo);
    // Each item gets an entry, also when its variant is 0. A purchase waiting for the chooser is
    // written as 0, so leaving in the middle of one does not store it as bought.
    std::vector<StoredVariant> entries;
    for (const engine::RefPtr<RoomItem>& item : _items)
        entries.push_back({item->getItemInfo().id, item->getCurrentIndex()});
    store.setString(roomInfoKey(g_nCurrentRoomIndex), formatRoomInfo(entries));
    store.flush();
}

std::string RoomLayer::roomInfoKey(int roomIndex) {
    char key[32];
    std::snprintf(key, sizeof key, kRoomInfoKeyFormat, AfxGetVirtualId(roomIndex));
    return key;
}

// --- the next step ----------------------------------------------------------------------------------

void RoomLayer::updateItems() {
    std::vector<RoomItem*> locked;
    for (const engine::RefPtr<RoomItem>& item : _items)
        if (!item->isUnlocked()) locked.push_back(item.get());
    const std::size_t total = _items.size();
    if (_narrativeLayer) _narrativeLayer->setLastItem(false);
    bool skipToCounts = false;
    if (locked.size() == total) {
        if (!_isBegun) {
            // Set before the story starts, because startOpeningStory saves and the flag has to be
            // in that save; a reload then does not begin the story again.
            _isBegun = true;
            if (startOpeningStory()) return;
        } else if (g_nCurrentRoomIndex == 1) {
            showTutorial(1, engine::Vec2(static_cast<float>(SCREEN_WIDTH_1 / 2),
                                         static_cast<float>(SCREEN_HEIGHT_1 / 2)));
        } else {
            skipToCounts = true;
        }
    }
    // In room 1 at top level 1, with just one item bought, such as 4 of 5 still locked, the
    // control buttons are shown and no tool button is offered.
    if (!skipToCounts && g_nCurrentRoomIndex == 1 && GameData::getInstance()->topLevel == 1 &&
        total == locked.size() + 1) {
        showControlButtons(true, true);
        return;
    }
    showNextToolButtons(std::move(locked));
}

bool RoomLayer::startOpeningStory() {
    std::vector<NARRATIVEINFO> opening;
    // The list is walked backwards, so the lines are handed over last first. Lines in other modes
    // are left out.
    for (auto line = _roomData._narratives.rbegin(); line != _roomData._narratives.rend(); ++line)
        if (line->mode == NARRATIVE_BLUEPRINT || line->mode == NARRATIVE_PRE) opening.push_back(*line);
    // False tells updateItems that no story took over, so it goes on to the tool buttons.
    if (opening.empty() || !_narrativeLayer) return false;
    _narrativeLayer->setNarratives(opening, NARRATIVE_SPOKEN);
    _narrativeLayer->setVisible(true);
    _narrativeLayer->start();
    saveInformationOfCurrentRoom();
    return true;
}

// Offers a limited number of locked items whose parents are done.
void RoomLayer::showNextToolButtons(std::vector<RoomItem*> locked) {
    const std::size_t count = static_cast<std::size_t>(_roomData.getCurrentShowableCount());
    const std::size_t shown = std::min(count, locked.size());
    // The last item is recognised before the parent check, so it means one item left in the whole
    // room and not one item ready.
    if (locked.size() == 1) {
        locked.front()->setLastItem(true);
        if (_narrativeLayer) _narrativeLayer->setLastItem(true);
    }
    for (std::size_t i = 0; i < locked.size();) {
        bool waiting = false;
        for (const std::string& parent : locked[i]->getItemInfo().parentIds) {
            RoomItem* parentItem = getItemByID(parent);
            // A parent id that matches no item does not block, and a parent whose purchase is
            // still pending does.
            if (parentItem && !parentItem->isUnlocked()) waiting = true;
        }
        if (waiting)
            locked.erase(locked.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // With a showable count of 3 and 4 items ready, the first three get their buttons after 0, 0.2
    // and 0.4 seconds and the fourth stays disabled. With only 2 ready, both appear.
    for (std::size_t k = 0; k < locked.size(); ++k) {
        locked[k]->setEnabled(false);
        if (k >= shown) continue;
        locked[k]->setEnabled(true);
        locked[k]->show();
        locked[k]->showToolButton(static_cast<float>(k) * kToolButtonStepSeconds);
    }
    showControlButtons(false, false);
}

// --- items ------------------------------------------------------------------------------------------

RoomItem* RoomLayer::getItemByID(const std::string& id) const {
    for (const engine::RefPtr<RoomItem>& item : _items)
        if (item->getItemInfo().id == id) return item.get();
    return nullptr;
}

// Passing null spares no item and retracts all the buttons.
void RoomLayer::hideItems(RoomItem* keep) {
    for (const engine::RefPtr<RoomItem>& item : _items)
        if (item.get() != keep) item->hide();
}

void RoomLayer::showNarratives(RoomItem* item) {
    if (_narrativeLayer) {
        _narrativeLayer->setVisible(true);
        _narrativeLayer->setRoomItem(item);
        _narrativeLayer->start();
    }
    // This runs without a story layer too, because the count must move on with the purchase either
    // way.
    _roomData.removeCurrentShowableCount();
}

void RoomLayer::showDesignPaper(bool flag) {
    engine::Director::instance().pushScene(
        engine::TransitionPageTurn::create(kBlueprintTurnSeconds, DesignPaperLayer::scene(flag), true));
}

// An item with a pending purchase counts as locked, so a room is not finished until its last
// variant is confirmed.
bool RoomLayer::isAllItemsUnlocked() const {
    for (const engine::RefPtr<RoomItem>& item : _items)
        if (!item->isUnlocked()) return false;
    return true;
}

void RoomLayer::showRoomsLayer(bool flag) {
    hideControlButtons();
    if (_roomSelectLayer) _roomSelectLayer->show(flag);
}

void RoomLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first finger is considered, and an open overlay keeps the touch from the items
    // beneath it.
    if (touches.empty() || !_roomNode || isOverlayOpen()) return;
    const engine::Vec2 location = touches.front()->getLocation();
    const std::vector<engine::Node*> groups = _roomNode->getChildren();
    // Groups are walked from last to first, so the one later in the child list gets the touch when
    // two overlap.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!(*group)->isVisible() || (*group)->getChildren().empty()) continue;
        for (engine::Node* child : (*group)->getChildren()) {
            if (!child->isVisible()) continue;
            engine::Vec2 local = child->convertToNodeSpace(location);
            engine::Size size = child->getContentSize();
            // The touch is tested in the child's own space, which takes its position, scale and
            // rotation into account; a point exactly on the edge misses.
            if (local.x <= 0 || local.y <= 0 || local.x >= size.width || local.y >= size.height) continue;
            RoomItem* item = getItemByID((*group)->getName());
            // A locked item reacts only while its tool button is out. The return below ends the
            // search at the first child hit, so a group that does not react still covers those
            // behind it.
            if (item && (item->isUnlocked() || item->isShowToolButton())) item->onSelectItem();
            return;
        }
    }
}
