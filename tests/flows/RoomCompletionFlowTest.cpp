// Room 1 completed in the launched game through the real touch input: every item bought for room coins
// given through the store, the last item's story ending in the curtain and the camera tour, the carousel
// entering room 2; a second launch on the same store opens room 2 with room 1 complete.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../unit/app/shell/AppFixture.h"
#include "app/services/SettingsKeys.h"
#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "engine/ui/Widget.h"
#include "home/NarrativeLayer.h"
#include "home/RoomLayer.h"
#include "home/RoomSelectLayer.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"

using app_test::AppFixture;

namespace {

constexpr int kRoomCoinsGiven = 100000;
constexpr float kTourSeconds = 27;  // two objects of 13.5 s

class RoomCompletionFlowTest : public AppFixture {
protected:
    bool launchSeeded() {
        if (!launch()) return false;
        engine::Random::seed(1);
        return true;
    }
    /// Ends the app as a player quitting it would, keeping the store for the next launch.
    void quit() {
        app.reset();
        runner.reset();
        resetAll();
    }
    int runScriptFile(const std::string& name) {
        std::ifstream file(std::string(ROOMVISTA_FLOW_SCRIPTS) + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_FALSE(text.str().empty()) << name;
        ScriptDriver driver(*runner);
        addGameScriptCommands(driver);
        std::ostringstream out, err;
        driver.setOutput(out, err);
        const int code = driver.runText(text.str(), name);
        failure = err.str();
        return code;
    }
    static std::string progress() { return engine::Settings::instance().getString("RoomBeginAndCompleteInfo", ""); }
    static bool tourRuns() {
        RoomLayer* room = RoomLayer::getInstance();
        return room && room->getChildByName(RoomLayer::kTourBlockerName);
    }
    void tapStory(NarrativeLayer* story) { tapWidget(story->getLayoutNode()->findByName("btnCancel")); }
    /// A finger's tap at the centre of `area`.
    void tapWidget(engine::Node* area) {
        ASSERT_NE(area, nullptr);
        const engine::Size size = area->getContentSize();
        const engine::Vec2 at = area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        runner->touchBegan(at);
        runner->touchEnded(at);
    }
    /// Taps the story on as a reader would until the camera tour starts; false when it never does.
    bool readUntilTheTour(int limitFrames) {
        for (int frame = 0; frame < limitFrames; frame += 72) {
            if (tourRuns()) return true;
            frames(72);
            NarrativeLayer* story = NarrativeLayer::getInstance();
            if (!tourRuns() && story && story->isVisible()) tapStory(story);
        }
        return tourRuns();
    }

    std::string failure;
};

TEST_F(RoomCompletionFlowTest, RoomOneIsCompletedWithItsTourAndRoomTwoOpensAlsoOnTheNextRun) {
    engine::Settings::instance().setInteger(SettingsKeys::kRoomCoin, kRoomCoinsGiven);
    engine::Settings::instance().setInteger(SettingsKeys::kTopLevel, 2);  // level 1 passed: no play tutorial
    ASSERT_TRUE(launchSeeded());
    ASSERT_EQ(runScriptFile("room_complete_first.flow"), 0) << failure;
    ASSERT_LT(engine::Settings::instance().getInteger(SettingsKeys::kRoomCoin, -1), kRoomCoinsGiven);

    // The last item's lines lead to the camera tour, which takes its touches for the whole of its run.
    ASSERT_TRUE(readUntilTheTour(60 * 60)) << "the camera tour never started";
    int tourFrames = 0;
    while (tourRuns() && tourFrames < 60 * 40) {
        frames(1);
        ++tourFrames;
    }
    EXPECT_NEAR(tourFrames / 60.0f, kTourSeconds, 0.6f);
    ASSERT_EQ(runScriptFile("room_enter_second.flow"), 0) << failure;

    // The player enters the centred room with its Enter button; the room is rebuilt in place.
    RoomSelectLayer* carousel = RoomLayer::getInstance()->getRoomSelectLayer();
    ASSERT_EQ(carousel->getCenteredIndex(), 2);
    tapWidget(carousel->getEnterButton(2));
    seconds(1);
    EXPECT_FALSE(carousel->isVisible());
    EXPECT_EQ(RoomLayer::getInstance()->getRoomIndex(), 2);
    EXPECT_EQ(engine::Settings::instance().getInteger(SettingsKeys::kCurrentRoomIndex, -1), 2);
    quit();

    ASSERT_TRUE(launchSeeded());
    ASSERT_EQ(runScriptFile("room_second_run.flow"), 0) << failure;
    EXPECT_EQ(RoomLayer::getInstance()->getRoomIndex(), 2);
    EXPECT_FALSE(RoomLayer::getInstance()->isComplete());
    const std::string flags = progress();
    ASSERT_GE(flags.size(), 6u);
    EXPECT_EQ(flags.substr(2, 4), "1110") << "room 1 begun and complete, room 2 begun";
}

}  // namespace
