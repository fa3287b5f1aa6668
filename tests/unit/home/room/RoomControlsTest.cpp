// The room screen's controls: the control layer's states, the counters, the coin-shop hook, the play button
// and the back key.
#include <gtest/gtest.h>

#include "RoomScreenFixture.h"
#include "app/LayerId.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/SettingsDialog.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/LevelManager.h"
#include "home/RoomSelectLayer.h"

using room_test::RoomScreenFixture;

namespace {

// Works the room screen's control layer by taps, keys and direct calls. The two scene makers are
// replaced, so a request to leave is recorded in a list and answered with an empty scene. The
// layer's tag holds its state, 0 for shown and 1 for hidden, and the coin counters run in ticks
// towards the balances in GameData. Progress and top level are stored before a test opens the
// room, because the screen and its later saves build on them.
class RoomControlsTest : public RoomScreenFixture {
protected:
    void SetUp() override {
        RoomScreenFixture::SetUp();
        storeProgress("floor:1|");
        setTopLevel(2);
        // One test runs TearDown and SetUp a second time by hand, so the list must not carry over.
        destinations.clear();
        // The makers are static members of RoomLayer and these lambdas hold this fixture, so they
        // are set anew for each test.
        RoomLayer::_loadingSceneMaker = [this](LAYER_ID id) {
            destinations.push_back(id);
            engine::Scene* next = engine::Scene::create();
            next->setName("loading");
            return next;
        };
        // This maker gets no id, so the title screen is recorded by hand to make both kinds of
        // leaving comparable in one list.
        RoomLayer::_startSceneMaker = [this] {
            destinations.push_back(LAYER_START);
            return engine::Scene::create();
        };
    }
    engine::Node* control() const { return RoomLayer::getInstance()->getControlLayer(); }
    void press(const char* name) {
        auto* button = control()->findByName<engine::Widget>(name);
        ASSERT_NE(button, nullptr) << name;
        tap(button);
        frames(1);
    }
    std::vector<LAYER_ID> destinations;
};

TEST_F(RoomControlsTest, TheLayerShowsAndHidesOnceEachAndTheFirstCallBuildsOnly) {
    RoomLayer* room = openRoom();
    engine::Node* layer = control();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 0);
    EXPECT_EQ(layer->getLocalZOrder(), 2);
    engine::Node* play = layer->findByName("btnPlay");
    auto* button = dynamic_cast<engine::Button*>(play);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "2") << "titled with the top level";

    room->hideControlButtons();
    EXPECT_EQ(layer->getTag(), 1);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    // Stops in the middle of the slide, so that a second hide has a movement it could disturb.
    seconds(0.2f);
    engine::Vec2 partWay = layer->findByName("btnPlay")->getPosition();
    room->hideControlButtons();  // already hidden: "hide" is not played again
    frames(1);
    EXPECT_NE(layer->findByName("btnPlay")->getPosition(), partWay) << "the first hide goes on";
    seconds(0.5f);
    engine::Vec2 hidden = layer->findByName("btnPlay")->getPosition();

    // The second argument decides whether the arrow on the play button shows. It applies even when
    // the layer is already shown, as the call further down proves.
    room->showControlButtons(false, true);
    EXPECT_EQ(layer->getTag(), 0);
    seconds(0.5f);
    EXPECT_NE(layer->findByName("btnPlay")->getPosition(), hidden);
    engine::Node* arrow = play->getChildByName("arrow");
    EXPECT_TRUE(arrow->isVisible());
    room->showControlButtons(false, false);  // shown: no "show" replay, the arrow still follows
    EXPECT_FALSE(arrow->isVisible());
}

TEST_F(RoomControlsTest, TheCountersReachTheBalancesInTwentyTicks) {
    RoomLayer* room = openRoom();
    GameData* data = GameData::getInstance();
    auto* roomCoins = control()->findByName<engine::Text>("txtCoin");
    auto* coins = control()->findByName<engine::Text>("txtJewels");
    const float start = room->getShownRoomCoins();
    room->startUpdate();  // nothing changed: the steps are 0 and the display stays
    seconds(0.5f);
    EXPECT_FLOAT_EQ(room->getShownRoomCoins(), start);

    data->plusRoomCoin(1000);
    room->startUpdate();
    frames(3);  // one 0.05 s tick
    // A twentieth of the difference per tick: 1000 / 20 = 50.
    EXPECT_NEAR(room->getShownRoomCoins(), start + 50, 0.01f);
    // The balance is back at the start while the display stands 50 above it. No startUpdate
    // follows, and the next tick must land on the balance instead of counting on.
    data->plusRoomCoin(-1000);  // lowered during the count-up: reached on the next tick that passes it
    frames(3);
    EXPECT_FLOAT_EQ(room->getShownRoomCoins(), start);
    EXPECT_EQ(roomCoins->getString(), getCommaStr(static_cast<int>(start)));

    // A coin purchase (the coin shop adds the coins) counts the coin counter up to the new balance.
    data->plusCoin(2500);
    frames(3);
    EXPECT_NEAR(room->getShownCoinAmount(), 125, 0.01f);
    // 1.1 s is about 22 ticks, enough for the 19 that remain, and the display must then stop at
    // exactly 2500.
    seconds(1.1f);
    EXPECT_FLOAT_EQ(room->getShownCoinAmount(), 2500);
    EXPECT_EQ(coins->getString(), "2,500");
}

TEST_F(RoomControlsTest, PlayStartsTheTopLevelAndDoesNothingPastTheLastLevel) {
    openRoom();
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    // SetUp made 2 the top level, so the play button needs at least two levels to have one to
    // start.
    ASSERT_GE(levels->getLevelCount(), 2);
    press("btnPlay");
    engine::Node* dialog = RoomLayer::getInstance()->getChildByName("levelStart");
    ASSERT_NE(dialog, nullptr) << "the level-start dialog";
    EXPECT_EQ(dialog->getLocalZOrder(), 28);
    EXPECT_TRUE(destinations.empty()) << "the level starts from the dialog's play button";
    seconds(0.6f);
    tap(dialog->findByName("btn_play"));
    seconds(0.6f);
    EXPECT_EQ(destinations, std::vector<LAYER_ID>{LAYER_GAME});
    ASSERT_NE(levels->getCurrentLevel(), nullptr);
    // Only the floor was in the stored progress; the save lists all the room's items, with 0 for
    // those not bought.
    EXPECT_EQ(storedText("Room51_Info"), "floor:1|wall:0|rug:0|picture:0|") << "saved before the level";

    // Gives the second half a fresh screen and store. The calls stay paired, since the framework's
    // own TearDown at the end answers this second SetUp.
    TearDown();
    SetUp();
    // One past the last level: there is nothing to start, so neither a dialog nor a scene change
    // may follow.
    setTopLevel(pro::LevelManager::getInstance()->getLevelCount() + 1);
    openRoom();
    press("btnPlay");
    EXPECT_EQ(RoomLayer::getInstance()->getChildByName("levelStart"), nullptr);
    EXPECT_TRUE(destinations.empty());
}

TEST_F(RoomControlsTest, TheButtonsOpenWhatTheyName) {
    RoomLayer* room = openRoom();
    // Finds a child by its type. The pointer argument only tells the compiler which type T is and
    // is never read, which is why the callers pass a null.
    auto childOf = [room]<typename T>(T*) -> T* {
        for (engine::Node* child : room->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    };
    press("btnAddJewels");
    auto* shop = childOf(static_cast<BuyCoinDialog*>(nullptr));
    ASSERT_NE(shop, nullptr) << "the coin shop";
    EXPECT_EQ(shop->getLocalZOrder(), 28);
    EXPECT_EQ(effectPlays(0), 1);
    shop->close();
    // The closed dialog gets a second to go, so that it does not lie over the next button.
    seconds(1);

    press("btnSetting");
    auto* settings = childOf(static_cast<SettingsDialog*>(nullptr));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 28);
    // The count of plays runs on through the test: 1 after the shop, 2 after the settings.
    EXPECT_EQ(effectPlays(0), 2);
    settings->close();
    seconds(1);

    press("btnSelectRooms");
    EXPECT_TRUE(room->getRoomSelectLayer()->isVisible());
    EXPECT_EQ(control()->getTag(), 1) << "the controls hide for the carousel";
    room->getRoomSelectLayer()->OnClose();
    seconds(1);
    EXPECT_EQ(control()->getTag(), 0);

    // Pressed last because it leaves the room. The blueprint comes in without either scene maker,
    // so the list stays empty.
    press("btnBluePrint");
    EXPECT_NE(dynamic_cast<engine::TransitionPageTurn*>(runningScene()), nullptr) << "the blueprint turns in";
    EXPECT_TRUE(destinations.empty());
}

TEST_F(RoomControlsTest, TheBackKeyLeavesForTheTitleUnlessTheScreenIsBusy) {
    // Must be set before the room opens. At 0.5 s the 1.5 s delay is still running and blocks the
    // key; after another 1.5 s it is over, and the same key works.
    GameData::getInstance()->pendingRoomCoins = 50;  // its 1.5 s delay runs on the screen itself
    RoomLayer* room = openRoom(0.5f);
    key(engine::KeyCode::Backspace);
    key(engine::KeyCode::Escape);
    EXPECT_TRUE(destinations.empty()) << "busy, and backspace is not the key";
    seconds(1.5f);
    ASSERT_EQ(room->getNumberOfRunningActions(), 0u);
    key(engine::KeyCode::Escape);
    EXPECT_EQ(destinations, std::vector<LAYER_ID>{LAYER_START});
    // The maker is called during the key press itself, but the fade is looked for only after one
    // more frame.
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(runningScene()), nullptr);
    EXPECT_EQ(storedText("Room51_Info"), "floor:1|wall:0|rug:0|picture:0|");
}

}  // namespace
