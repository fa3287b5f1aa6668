// The room screen building a room from its content, layout and stored progress, and deciding each next step.
#include <gtest/gtest.h>

#include "RoomScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "home/ItemSelectLayer.h"
#include "home/RoomSelectLayer.h"

using room_test::RoomScreenFixture;

namespace {

using RoomScreenTest = RoomScreenFixture;

// Runs the room screen from stored text to visible state and back again. A test first writes the
// store, the top level and, where needed, its own layout or content, because openRoom builds the
// screen from them and runs the frames in which the next step is decided. It then checks tool
// buttons, tutorial, story, chooser and coin counter, or the texts written back to the store.
// Tests about leaving the screen drop the scene, reset the director and drain the release pool, in
// that order, before they look at what is left.
TEST_F(RoomScreenTest, AFirstVisitPlaysTheOpeningLinesAndStoresTheBegunFlagAtOnce) {
    RoomLayer* room = openRoom(0.5f);  // before the first line (the blueprint view) comes on
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getItems().size(), 4u);
    EXPECT_TRUE(room->isBegun());
    EXPECT_TRUE(room->getNarrativeLayer()->isVisible());
    // Room 1's begun flag is character 2, so a visit broken off during the story already counts as
    // begun.
    EXPECT_EQ(storedText(RoomLayer::kProgressKey), "0010" + std::string(38, '0'));
    EXPECT_EQ(storedText("Room51_Info"), "floor:0|wall:0|rug:0|picture:0|");
    EXPECT_EQ(toolButtons(), "") << "no tool button before the story";
    EXPECT_EQ(tutorial(), nullptr);

    // The story ends: the first-room tutorial at the screen centre and one tool button (counts 1, 2).
    room->getNarrativeLayer()->end();
    seconds(2);
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->getPosition(), engine::Vec2(640, 360));
    auto* words = tutorial()->findByName("avatar")->findByName<engine::Text>("txtTitle");
    EXPECT_EQ(words->getString(), AfxGetStringByLang("IE_TUTORIAL:3"));
    // The wall has no parent either and could be offered, but the first count is 1, so only the
    // first free item in room order gets its button.
    EXPECT_EQ(toolButtons(), "floor ");
}

TEST_F(RoomScreenTest, ARoomWithoutOpeningLinesGoesStraightToItsToolButtons) {
    folder->writeAsset(room_test::kContentFile, room_test::firstRoomContent(false));
    g_nCurrentRoomIndex = 2;  // same layout and content under room 2's id: no tutorial there
    folder->writeAsset("Dwellcraft/roomUIs/rooms/Room_58.csb", room_test::firstRoomLayout());
    folder->writeAsset("Dwellcraft/room_data/room_58.json", room_test::firstRoomContent(false));
    RoomLayer* room = openRoom();
    EXPECT_FALSE(room->getNarrativeLayer()->isVisible());
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(toolButtons(), "floor ") << "room 2 shows 1, then 2";
}

TEST_F(RoomScreenTest, UpdateItemsStepByStep) {
    struct Case {
        const char* name;
        const char* stored;
        int topLevel;
        const char* buttons;
        bool tutorialShown;
        bool playArrow;
    };
    // Stored entries with a variant from 1 to 3 each use up one count of the list 1, 2, and the
    // next count limits how many buttons come up. With "floor:2|" the 1 is gone, so two buttons
    // show: wall and rug. With "floor:7|ghost:2|" only the ghost uses up the 1, so two show again,
    // and the floor is among them because 7 left it not bought.
    const Case cases[] = {
        // Begun, nothing bought: tutorial step 1 and the first count (1) of tool buttons.
        {"nothing bought", "", 1, "floor ", true, false},
        // The first item bought while level 1 is still the top level: the tutorial points at play instead.
        {"first item, level 1", "floor:2|", 1, "", true, true},
        // With a level won the next count (2) shows; the picture waits for the wall (its parent).
        {"first item, level 2", "floor:2|", 2, "wall rug ", false, false},
        // The counts are used up: three at a time, but parents still hold the picture back.
        {"counts used up", "floor:1|rug:3|", 3, "wall ", false, false},
        // A variant outside 0..3 counts as not bought and pops no count; an unknown item's variant does pop
        // one.
        {"bad entries", "floor:7|ghost:2|", 1, "floor wall ", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each case closes that state and opens a
        // fresh one. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Storing the room as begun keeps the opening lines from playing, so the screen goes
        // straight to choosing its next step.
        storeProgress(c.stored);
        setTopLevel(c.topLevel);
        RoomLayer* room = openRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(toolButtons(), c.buttons);
        EXPECT_EQ(tutorial() != nullptr, c.tutorialShown);
        engine::Node* arrow = room->getControlLayer()->findByName("btnPlay")->getChildByName("arrow");
        EXPECT_EQ(arrow->isVisible(), c.playArrow);
    }
}

TEST_F(RoomScreenTest, ATapOnABoughtItemOpensTheChooserForIt) {
    storeProgress("floor:1|");
    setTopLevel(2);
    RoomLayer* room = openRoom();
    ItemSelectLayer* chooser = room->getItemSelectLayer();
    ASSERT_FALSE(chooser->isShown());
    engine::LogCapture log;  // the test room has no thumbnails
    // The picture's look is in the layout but hidden while its variant is 0, so a tap at its place
    // must not reach the chooser.
    tap(room->getRoomNode()->getChildByName("picture")->getChildByName("picture_1"));  // hidden: not bought
    frames(1);
    EXPECT_FALSE(chooser->isShown());
    tap(room->getRoomNode()->getChildByName("floor")->getChildByName("floor_1"));
    frames(1);
    EXPECT_TRUE(chooser->isShown());
    EXPECT_EQ(chooser->getSelectItem(), itemOf("floor"));
}

TEST_F(RoomScreenTest, StoredVariantsAreRestoredAndStoredBack) {
    storeProgress("wall:3|floor:2|ghost:1|");
    setTopLevel(4);
    RoomLayer* room = openRoom();
    EXPECT_EQ(itemOf("floor")->getCurrentIndex(), 2);
    EXPECT_EQ(itemOf("wall")->getCurrentIndex(), 3);
    EXPECT_EQ(itemOf("rug")->getCurrentIndex(), 0);
    // The picture also names a parent, "nothing", that is no item of this room. An unknown parent
    // does not hold an item back; with the wall bought the picture is offered.
    EXPECT_EQ(toolButtons(), "rug picture ") << "three pops used up the counts";
    room->saveInformationOfCurrentRoom();
    EXPECT_EQ(storedText("Room51_Info"), "floor:2|wall:3|rug:0|picture:0|")
        << "room order, unknown ids dropped";
    EXPECT_EQ(storedText(RoomLayer::kProgressKey).size(), 42u);
}

TEST_F(RoomScreenTest, AShortStoredFlagTextIsPaddedAndReadSafely) {
    // The flags live in the store and in a global text, so both are shortened here and both must
    // come back with 42 characters.
    engine::Settings::instance().setString(RoomLayer::kProgressKey, "0");
    g_StrRoomBeginAndCompleteInfo = "0";
    RoomLayer* room = openRoom();
    EXPECT_TRUE(room->isBegun()) << "not begun: the opening lines start and set the flag";
    EXPECT_EQ(g_StrRoomBeginAndCompleteInfo.size(), 42u);
    EXPECT_EQ(storedText(RoomLayer::kProgressKey), "0010" + std::string(38, '0'));
}

TEST_F(RoomScreenTest, PendingRoomCoinsAreCreditedAtOnceAndCountUpAfterThePopup) {
    storeProgress("");
    GameData* data = GameData::getInstance();
    const int before = data->roomCoins;
    data->pendingRoomCoins = 300;
    // The scene is built but not yet run, so the checks up to runScene see what construction alone
    // does: the coins are credited and stored while the counter still shows the old sum.
    scene = RoomLayer::scene();
    RoomLayer* room = RoomLayer::getInstance();
    EXPECT_EQ(data->pendingRoomCoins, 0);
    EXPECT_EQ(data->roomCoins, before + 300);
    EXPECT_EQ(stored("ROOMCOIN"), before + 300) << "stored as soon as the screen stands";
    engine::Node* popup = nullptr;
    // The popup is recognised by its txtInfo text, as it is looked up among the room's direct
    // children.
    for (engine::Node* child : room->getChildren())
        if (child->findByName("txtInfo")) popup = child;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_EQ(popup->findByName<engine::Text>("txtInfo")->getString(),
              formatAmount(AfxGetStringByLang("GENERIC_WORD:COINS_ADDED"), 300));

    auto* counter = room->getControlLayer()->findByName<engine::Text>("txtCoin");
    EXPECT_EQ(counter->getString(), getCommaStr(before));
    runScene(scene.get());
    EXPECT_FLOAT_EQ(room->getShownRoomCoins(), static_cast<float>(before))
        << "the counter waits for the popup";
    EXPECT_EQ(counter->getString(), getCommaStr(before));
    seconds(1.45f);
    EXPECT_FLOAT_EQ(room->getShownRoomCoins(), static_cast<float>(before));
    seconds(0.1f);  // the 1.5 s delay ends, then the first tick
    // 300 coins count up in steps of a twentieth, 15 each. The tolerance of one step accepts up to
    // two steps by now, since the exact frame in which the delay ends is not fixed.
    EXPECT_NEAR(room->getShownRoomCoins(), before + 300.0f / 20, 300.0f / 20 + 0.01f);
    seconds(1.1f);
    EXPECT_FLOAT_EQ(room->getShownRoomCoins(), static_cast<float>(before + 300));
    EXPECT_EQ(counter->getString(), getCommaStr(before + 300));
}

TEST_F(RoomScreenTest, PendingRoomCoinsOfAFinishedRoomAreCreditedWithoutThePopup) {
    storeProgress("floor:1|wall:1|rug:1|picture:1|");
    engine::Settings::instance().setString(RoomLayer::kProgressKey, "0011" + std::string(38, '0'));
    GameData* data = GameData::getInstance();
    const int before = data->roomCoins;
    data->pendingRoomCoins = 120;
    RoomLayer* room = openRoom();
    EXPECT_EQ(data->roomCoins, before + 120);
    EXPECT_EQ(data->pendingRoomCoins, 0);
    for (engine::Node* child : room->getChildren()) EXPECT_EQ(child->findByName("txtInfo"), nullptr);
    // openRoom has run only one second, less than the 1.5 s delay used with the popup, so the full
    // sum here shows that the counter did not wait.
    EXPECT_FLOAT_EQ(room->getShownRoomCoins(), static_cast<float>(before + 120));
}

TEST_F(RoomScreenTest, ContentFaultsShowTheErrorBoxAndBuildNoMore) {
    struct Case {
        const char* name;
        std::string layout;  // empty: no layout file
        std::string content;
        const char* message;
        size_t items;
    };
    // The id is made of printf directives on purpose. It must appear unchanged in the message,
    // which fails if the id is ever used as part of a format string.
    const std::string cells =
        R"({"cells": [{"id": "floor"}, {"id": "%s%n"}, {"id": "wall"}], "narratives": []})";
    const Case cases[] = {
        {"no layout", "", room_test::firstRoomContent(),
         "Error: The room layout 'Dwellcraft/roomUIs/rooms/Room_51.csb' can't be loaded!", 0},
        {"an item without its node", room_test::firstRoomLayout(), cells, "Error: '%s%n'Item isn't exist!",
         2},
        {"an item without its anchor",
         room_test::layout(
             room_test::item("floor", 640, 120, true) +
             R"(, {"kind": "Node", "name": "wall", "children": [{"kind": "Node", "name": "wall_0"}]})"),
         R"({"cells": [{"id": "floor"}, {"id": "wall"}], "narratives": []})",
         "Error: The CTA of 'wall'Item isn't exist!", 1},
        {"a room without items", room_test::firstRoomLayout(), R"({"cells": [], "narratives": []})",
         "Error: The room 1 has no items!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.layout.empty())
            folder->writeAsset(room_test::kLayoutFile, "");
        else
            folder->writeAsset(room_test::kLayoutFile, c.layout);
        folder->writeAsset(room_test::kContentFile, c.content);
        storeProgress("");
        engine::LogCapture log;
        RoomLayer* room = openRoom();
        ASSERT_NE(room, nullptr);
        const auto& shown = engine::MessageBox::shown();
        // The expected text is searched for among the shown boxes, so a further box does not fail
        // the case.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end());
        EXPECT_EQ(room->getItems().size(), c.items);
        // With no items, a check that every item is bought would hold trivially. A room that
        // failed to build must therefore not count as complete, which would open the carousel and
        // unlock room 2.
        EXPECT_FALSE(room->getRoomSelectLayer()->isVisible()) << "no carousel as after a completed room";
        EXPECT_EQ(g_nAvailableRoomIndex, 1) << "no room unlocked";
        EXPECT_FALSE(room->isComplete());
    }
}

TEST_F(RoomScreenTest, AScreenGoingLeavesACoinCallbackThatIsNotItsOwn) {
    openRoom();
    int calls = 0;
    // The screen filled this slot when it opened. Replacing the callback afterwards means the
    // screen, when it goes, must recognise that the slot is no longer its own and leave it filled.
    GameData::getInstance()->coinListener = [&calls](int) { ++calls; };  // a later owner took the slot
    scene = nullptr;
    director().reset();
    engine::ReleasePool::drain();
    ASSERT_TRUE(GameData::getInstance()->coinListener);
    GameData::getInstance()->plusCoin(5);
    EXPECT_EQ(calls, 1);
    // The lambda refers to the local counter, so it has to be gone before this function returns.
    GameData::getInstance()->coinListener = nullptr;
}

TEST_F(RoomScreenTest, ARoomThatCannotBeBuiltLeavesItsStoredProgressAlone) {
    folder->writeAsset(room_test::kLayoutFile, "{");
    storeProgress("floor:2|wall:1|");
    engine::LogCapture log;
    RoomLayer* room = openRoom();
    // The room has no usable item list here, so writing it out would wipe "floor:2|wall:1|". Both
    // ways of saving are tried, the direct call and the one made when the screen goes, and neither
    // may touch the stored texts.
    room->saveInformationOfCurrentRoom();
    scene = nullptr;
    director().reset();
    engine::ReleasePool::drain();
    EXPECT_EQ(storedText("Room51_Info"), "floor:2|wall:1|");
    EXPECT_EQ(storedText(RoomLayer::kProgressKey), "0010" + std::string(38, '0'));
}

TEST_F(RoomScreenTest, TheScreenIsGoneWithItsScene) {
    openRoom();
    ASSERT_NE(RoomLayer::getInstance(), nullptr);
    EXPECT_TRUE(GameData::getInstance()->coinListener) << "the coin counter follows purchases";
    // The test's own reference goes first, then the director's, and draining the pool releases
    // what was left for later. Only then is the screen destroyed and its instance pointer null.
    scene = nullptr;
    director().reset();
    engine::ReleasePool::drain();
    EXPECT_EQ(RoomLayer::getInstance(), nullptr);
    EXPECT_FALSE(GameData::getInstance()->coinListener) << "emptied with the screen";
    EXPECT_EQ(storedText("Room51_Info"), "floor:0|wall:0|rug:0|picture:0|") << "stored on the way out";
}

}  // namespace
