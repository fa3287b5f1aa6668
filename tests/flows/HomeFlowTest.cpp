// The home in the launched game on the shipped content, frame by frame: a fresh store goes from the title
// into room 1, through its opening story and first-room tutorial, buys the first item, plays level 1 from the
// play button and comes back to room 1 with the reward credited and stored; a second launch starts where it
// stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GameFlowFixture.h"
#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"
#include "home/ToolButton.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"


namespace {

class HomeFlowTest : public flow_test::GameFlowFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The shipped level list, not the fixture's small one: level 1 is played for real.
        std::filesystem::remove(folder.root() + "/assets/level/levels.txt");
    }
    int runScript(const std::string& text) { return GameFlowFixture::runScript(text, "home.script"); }
    static RoomLayer* room() { return RoomLayer::getInstance(); }
    void tapAt(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Size size = node->getContentSize();
        engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        runner->touchBegan(at);
        runner->touchEnded(at);
        frames(1);
    }
    /// Taps the story on until it closes (at most `limit` taps, one a second).
    void tapThroughStory(int limit = 30) {
        for (int i = 0; i < limit && room()->getNarrativeLayer()->isVisible(); ++i) {
            tapAt(room()->getNarrativeLayer()->findByName("btnCancel"));
            seconds(1);
        }
        seconds(1.5f);
    }
    static std::string stored(const char* key) { return engine::Settings::instance().getString(key, ""); }
    static int storedInt(const char* key) { return engine::Settings::instance().getInteger(key, -1); }
    /// The items whose tool buttons are up.
    static std::vector<std::string> offered() {
        std::vector<std::string> ids;
        for (const auto& item : room()->getItems())
            if (item->isShowToolButton()) ids.push_back(item->getItemInfo().id);
        return ids;
    }

};

TEST_F(HomeFlowTest, AFreshStoreGoesFromTheTitleThroughRoomOneToLevelOneAndBack) {
    ASSERT_TRUE(launchSeeded());
    frames(1);
    tapNode("btn_play");
    seconds(4.5f);
    ASSERT_EQ(screenName(), "RoomLayer");
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(room()->getRoomIndex(), 1);
    EXPECT_TRUE(room()->getNarrativeLayer()->isVisible()) << "the opening story plays";
    EXPECT_EQ(stored("RoomBeginAndCompleteInfo").substr(0, 4), "0010") << "room 1 begun, stored at once";
    EXPECT_TRUE(offered().empty());

    // The opening story, then the first-room tutorial over the first tool button.
    tapThroughStory();
    ASSERT_NE(room()->getChildByName("Tutorial"), nullptr);
    const std::vector<std::string> first = offered();
    ASSERT_EQ(first.size(), 1u) << "room 1 offers one item first";
    RoomItem* item = room()->getItemByID(first.front());
    const int cost = item->getItemInfo().cost;
    const int coinsBefore = GameData::getInstance()->roomCoins;
    ASSERT_GE(coinsBefore, cost) << "a fresh store can buy the first item";

    // Buy it: the tool button opens its panel, the panel buys, the chooser confirms a variant.
    tapAt(item->getToolButton()->findByName("imgCTA"));
    seconds(0.8f);
    tapAt(item->getToolButton()->findByName("background"));
    seconds(1);
    ASSERT_EQ(runScript("tap-node btnItem2\nwait 0.5\ntap-node btnConfirm\nwait 1.5\n"), 0) << failure;
    EXPECT_EQ(GameData::getInstance()->roomCoins, coinsBefore - cost);
    tapThroughStory();
    EXPECT_TRUE(item->isUnlocked());
    EXPECT_EQ(item->getCurrentIndex(), 2);

    // Level 1 is still the top level: the tutorial points at the play button instead of the next items.
    EXPECT_TRUE(offered().empty());
    engine::Node* arrow = room()->getControlLayer()->findByName("btnPlay")->getChildByName("arrow");
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(stored("Room51_Info").rfind(first.front() + ":2|", 0), 0u) << stored("Room51_Info");

    // Play: the level-start dialog and level 1, won by autoplay.
    tapAt(room()->getControlLayer()->findByName("btnPlay"));
    seconds(1);
    ASSERT_NE(room()->getChildByName("levelStart"), nullptr) << "the level-start dialog";
    ASSERT_EQ(runScript("tap-node btn_play\n"), 0) << failure;
    ASSERT_EQ(runScript("wait 1\nautoplay 900\nexpect-setting toplevel 2\n"), 0) << failure;
    const int reward = GameData::getInstance()->pendingRoomCoins;
    EXPECT_GT(reward, 0) << "the level-won dialog pays the level's room coins";
    ASSERT_EQ(runScript("tap-node btnNext\n"), 0) << failure;  // the level-won dialog's continue
    seconds(4);

    // Back in room 1: the reward credited and stored, the next items offered.
    ASSERT_EQ(screenName(), "RoomLayer");
    EXPECT_EQ(room()->getRoomIndex(), 1);
    EXPECT_EQ(GameData::getInstance()->pendingRoomCoins, 0);
    EXPECT_EQ(storedInt("ROOMCOIN"), coinsBefore - cost + reward);
    EXPECT_FALSE(room()->getNarrativeLayer()->isVisible());
    seconds(2);
    EXPECT_FALSE(offered().empty()) << "with level 1 won the room goes on";
    const std::string progress = stored("Room51_Info");

    // A second launch on the same store starts where this one stopped.
    app.reset();
    runner.reset();
    resetAll();
    engine::Settings::destroyInstance();
    ASSERT_TRUE(launchSeeded());
    frames(1);
    tapNode("btn_play");
    seconds(4.5f);
    ASSERT_EQ(screenName(), "RoomLayer");
    EXPECT_EQ(room()->getRoomIndex(), 1);
    EXPECT_FALSE(room()->getNarrativeLayer()->isVisible()) << "the opening story is not played again";
    EXPECT_TRUE(room()->getItemByID(first.front())->isUnlocked());
    EXPECT_EQ(room()->getItemByID(first.front())->getCurrentIndex(), 2);
    EXPECT_EQ(stored("Room51_Info"), progress);
    EXPECT_EQ(GameData::getInstance()->roomCoins, coinsBefore - cost + reward);
    EXPECT_EQ(GameData::getInstance()->topLevel, 2);
}

}  // namespace
