// The title scene (layout, looping animation, play button, back key) and the loading scene's destinations.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/GameLoadingScene.h"
#include "app/StartScene.h"
#include "engine/layout/Timeline.h"
#include "engine/store/Settings.h"

using app_test::AppFixture;

namespace {
// Each test starts with the app launched and one frame run, on the title scene. A failed launch is
// fatal in SetUp, so the test body is then skipped.
class ScenesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(launch());
        frames(1);
    }
    /// The loading layer of the shown scene, or nullptr.
    static GameLoadingScene* loadingLayer() {
        // The children are checked first because front() on an empty list is undefined. The cast
        // gives nullptr when another screen is shown, so callers assert on the result before using
        // it.
        engine::Scene* scene = shownScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GameLoadingScene*>(scene->getChildren().front())
                   : nullptr;
    }
};
}  // namespace

TEST_F(ScenesTest, TitleLoopsItsAnimation) {
    ASSERT_EQ(screenName(), "StartScene");
    engine::Node* screen = shownScene()->getChildren().front();
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    engine::Node* layout = screen->getChildren().front();
    ASSERT_EQ(layout->getNumberOfRunningActions(), 1u);
    EXPECT_NE(layout->getChildByName("btn_play"), nullptr);
    // The logo bobs through its loop: after a whole loop (4 s) it is back where it started, and moving.
    engine::Node* logo = layout->getChildByName("logo");
    ASSERT_NE(logo, nullptr);
    float start = logo->getPositionY();
    // Half a loop in, the logo must be away from its start.
    seconds(2);
    EXPECT_NE(logo->getPositionY(), start);
    seconds(2);
    // Frame steps need not land exactly on the end of the loop, hence the tolerance of half a
    // unit.
    EXPECT_NEAR(logo->getPositionY(), start, 0.5f);
    // An animation that played once and stopped would also be back at its start after 4 s;
    // movement in the fifth second proves the loop.
    seconds(1);
    EXPECT_NE(logo->getPositionY(), start);
}

TEST_F(ScenesTest, BackKeyAsksTheJavaSideAndTheTitleStays) {
    // Drops the calls made during launch, so the list below holds only what the keys caused.
    javaCalls.clear();
    pressBack();
    runner->keyPressed(engine::KeyCode::Backspace);
    runner->keyReleased(engine::KeyCode::Backspace);
    runner->keyPressed(engine::KeyCode::Enter);
    runner->keyReleased(engine::KeyCode::Enter);
    frames(5);
    // One call comes from pressBack and one from Backspace; Enter adds none.
    EXPECT_EQ(javaCalls, (std::vector<std::string>{"exitAlert", "exitAlert"}));
    EXPECT_EQ(screenName(), "StartScene");
    EXPECT_FALSE(isTransitionRunning());
}

TEST_F(ScenesTest, PlayAnimatesThenFadesOnceToTheLoadingScene) {
    tapNode("btn_play");
    tapNode("btn_play");  // during the click animation: ignored
    seconds(0.1f);
    EXPECT_FALSE(isTransitionRunning());  // the click animation plays first
    // The click animation is still running after 0.1 s and over by 0.2 s, when the scene change
    // has begun.
    seconds(0.1f);
    ASSERT_TRUE(isTransitionRunning());
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // While the fade runs, runningScene() is the transition itself, yet shownScene() already leads
    // to the incoming loading scene.
    ASSERT_NE(loadingLayer(), nullptr);
    EXPECT_EQ(loadingLayer()->getDestination(), LAYER_HOME);
    runner->touchBegan(engine::Vec2(640, 190));  // where the button was: input is off while the fade runs
    runner->touchEnded(engine::Vec2(640, 190));
    seconds(1);
    EXPECT_FALSE(isTransitionRunning());
    EXPECT_EQ(screenName(), "GameLoadingScene");
    EXPECT_NE(loadingLayer()->getLayout(), nullptr);
}

TEST_F(ScenesTest, TapsUntilTheSceneChangeAppliesStartNoSecondChange) {
    engine::Node* button = shownScene()->findByName("btn_play");
    ASSERT_NE(button, nullptr);
    // The point is worked out once, before the first tap, so every tap hits the same place
    // whatever the click animation does to the button.
    engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, 10));
    // Tap every frame, also in the frame between the end of the click animation and the fade's start.
    int frameCount = 0;
    // The limit of 60 frames keeps the test from hanging if no change ever starts; the assertion
    // after the loop then reports it.
    while (!isTransitionRunning() && frameCount++ < 60) {
        runner->touchBegan(at);
        runner->touchEnded(at);
        frames(1);
    }
    ASSERT_TRUE(isTransitionRunning());
    engine::Scene* fade = runningScene();
    // 0.4 s is well inside the fade of 1 s, so the same transition object must still be running.
    seconds(0.4f);
    EXPECT_EQ(runningScene(), fade);  // no second change cut the first fade short
}

TEST_F(ScenesTest, LoadingDestinations) {
    struct Case {
        LAYER_ID id;
        const char* screen;
    };
    const Case cases[] = {
        {LAYER_HOME, "RoomLayer"},
        {LAYER_HOME_AFTER_LEVEL, "RoomLayer"},
        {LAYER_GAME, "GamePlayScene"},
        {LAYER_START, "StartScene"},
        {static_cast<LAYER_ID>(1), "StartScene"},  // no screen of its own: the title, not a dead end
        {static_cast<LAYER_ID>(42), "StartScene"},
    };
    // The LAYER_GAME row builds the play screen, so a level is made current before the table runs.
    ASSERT_TRUE(makeLevelCurrent(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        engine::Scene* scene = GameLoadingScene::createDestinationScene(c.id);
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        engine::Node* screen = scene->getChildren().front();
        EXPECT_EQ(screen->getName(), c.screen);
    }
}

TEST_F(ScenesTest, LoadFinishGivesTheDestinationButNoneForTheTitle) {
    engine::Scene* home = GameLoadingScene::createScene(LAYER_HOME_AFTER_LEVEL);
    auto* layer = dynamic_cast<GameLoadingScene*>(home->getChildren().front());
    // Called directly on a scene that was never run, so the result does not depend on frames or on
    // the loading time.
    engine::Scene* next = layer->onLoadFinish();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getChildren().front()->getName(), "RoomLayer");
    auto* toTitle =
        dynamic_cast<GameLoadingScene*>(GameLoadingScene::createScene(LAYER_START)->getChildren().front());
    // The nullptr comes from onLoadFinish itself: createDestinationScene does build a StartScene
    // for the same id.
    EXPECT_EQ(toTitle->onLoadFinish(), nullptr);
}

TEST_F(ScenesTest, AVeryLongFrameLeavesOnTheFirstUpdate) {
    ASSERT_TRUE(makeLevelCurrent(1));
    engine::Director::instance().replaceScene(GameLoadingScene::createScene(LAYER_GAME));
    // The replacement takes effect with the next frame, so the loading layer is looked up only
    // after it.
    frames(1);
    GameLoadingScene* loading = loadingLayer();
    ASSERT_NE(loading, nullptr);
    // The stored index and the global differ on purpose: update() must write the global's 5 over
    // the stored 99.
    engine::Settings::instance().setInteger("CurrentRoomIndex", 99);
    g_nCurrentRoomIndex = 5;
    // The frame above may already have added time, so the checks compare with this value and not
    // with zero.
    float before = loading->getElapsed();
    loading->update(2.0f);
    EXPECT_TRUE(loading->isDone());
    EXPECT_FLOAT_EQ(loading->getElapsed(), before + 2.0f);
    EXPECT_EQ(engine::Settings::instance().getInteger("CurrentRoomIndex"), 5);
    loading->update(2.0f);  // done: nothing more
    EXPECT_FLOAT_EQ(loading->getElapsed(), before + 2.0f);
    frames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    // Leaving the loading scene fades in half the time of the 1 s fade that leads to it from the
    // title.
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    // Covers the 0.5 s fade with a little to spare.
    seconds(0.6f);
    EXPECT_EQ(screenName(), "GamePlayScene");
}
