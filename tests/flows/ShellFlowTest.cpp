// The whole scene flow of the shell, frame by frame: title -> (play) 1 s fade -> loading scene, which counts
// 1.5 s, stores the home indices and fades in 0.5 s to the home screen; and the level screen's way back.
#include <gtest/gtest.h>

#include "../unit/app/shell/AppFixture.h"
#include "app/GameLoadingScene.h"
#include "engine/store/Settings.h"
#include "home/RoomLayer.h"

using app_test::AppFixture;

namespace {

class ShellFlowTest : public AppFixture {
protected:
    static GameLoadingScene* loadingLayer() {
        engine::Scene* scene = shownScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GameLoadingScene*>(scene->getChildren().front())
                   : nullptr;
    }
    /// Runs frames until `done` holds (at most `limit`); returns the frames run.
    template <typename Done>
    int runUntil(Done done, int limit) {
        int count = 0;
        while (!done() && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }
    static bool stored(const char* key) { return engine::Settings::instance().hasKey(key); }
    static int storedValue(const char* key) { return engine::Settings::instance().getInteger(key, -1); }
};

}  // namespace

TEST_F(ShellFlowTest, TitleToHomeThroughTheLoadingScene) {
    ASSERT_TRUE(launch());
    frames(1);
    ASSERT_EQ(screenName(), "StartScene");
    ASSERT_FALSE(stored("CurrentRoomIndex"));

    // Play: the click animation (0.12 s), then the 1 s fade through black into the loading scene.
    tapNode("btn_play");
    int untilFade = runUntil([] { return isTransitionRunning(); }, 60);
    EXPECT_GE(untilFade, 7);
    EXPECT_LE(untilFade, 10);
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    ASSERT_NE(loadingLayer(), nullptr);

    // The loading scene counts from its entrance at the middle of the fade.
    int untilCounting = runUntil([this] { return loadingLayer()->getElapsed() > 0; }, 120);
    EXPECT_NEAR(untilCounting, 30, 2);
    g_nCurrentRoomIndex = 3;  // as the room screens would leave them
    g_nAvailableRoomIndex = 4;
    g_CurrentLanguage = 2;

    // 1.5 s of counting, then the home indices are stored and the 0.5 s fade to the home screen starts.
    int untilDone = runUntil([this] { return loadingLayer()->isDone(); }, 200);
    EXPECT_NEAR(untilDone, 90, 1);
    EXPECT_EQ(storedValue("CurrentRoomIndex"), 3);
    EXPECT_EQ(storedValue("AvailableRoomIndex"), 4);
    EXPECT_EQ(storedValue("CurrentLanguage"), 2);
    frames(1);
    fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(screenName(), "RoomLayer");

    int untilHome = runUntil([] { return !isTransitionRunning(); }, 120);
    EXPECT_NEAR(untilHome, 30, 2);
    auto* home = dynamic_cast<RoomLayer*>(shownScene()->getChildren().front());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(RoomLayer::getInstance(), home);
    EXPECT_EQ(home->getRoomIndex(), 3) << "the room the indices name";
}

TEST_F(ShellFlowTest, EveryPassThroughTheLoadingSceneStoresTheHomeIndices) {
    ASSERT_TRUE(launch());
    frames(1);
    ASSERT_TRUE(makeLevelCurrent(1));
    for (LAYER_ID destination : {LAYER_GAME, LAYER_HOME_AFTER_LEVEL, LAYER_START}) {
        SCOPED_TRACE(static_cast<int>(destination));
        g_nCurrentRoomIndex = 2 + static_cast<int>(destination);
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(1, GameLoadingScene::createScene(destination)));
        seconds(0.5f + 1.45f);  // to the fade's middle, then just under 1.5 s of counting
        EXPECT_NE(storedValue("CurrentRoomIndex"), g_nCurrentRoomIndex);
        seconds(0.1f);
        EXPECT_EQ(storedValue("CurrentRoomIndex"), g_nCurrentRoomIndex);
        seconds(0.6f);
        EXPECT_FALSE(isTransitionRunning());
        EXPECT_EQ(screenName(), destination == LAYER_START  ? "StartScene"
                                : destination == LAYER_GAME ? "GamePlayScene"
                                                            : "RoomLayer");
    }
}

TEST_F(ShellFlowTest, ScenesGoAwayWhenReplaced) {
    ASSERT_TRUE(launch());
    frames(1);
    tapNode("btn_play");
    seconds(4);  // title -> loading -> home, both fades over
    ASSERT_EQ(screenName(), "RoomLayer");
    // The first visit plays room 1's opening story; every later one shows its tutorial instead, so the count
    // is taken from the second visit on.
    auto homeAgain = [this] {
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(1, GameLoadingScene::createScene(LAYER_HOME_AFTER_LEVEL)));
        seconds(4);
        engine::ReleasePool::drain();
    };
    homeAgain();
    ASSERT_EQ(screenName(), "RoomLayer");
    long settled = engine::Ref::liveCount();
    // Another round through the loading scene to the home screen leaves no more live objects than before.
    homeAgain();
    ASSERT_EQ(screenName(), "RoomLayer");
    EXPECT_LE(engine::Ref::liveCount(), settled);
}
