// Transitions: fade timing and hook order, input off while they run, page turn, cut-short changes.
#include "DirectorFixture.h"

#include "engine/director/Transition.h"
#include "engine/input/EventListener.h"

using namespace engine;
using namespace director_test;

namespace {

// Steps transitions in frames of 1/60 s and checks the hook log, the overlay's opacity and the
// input switch at chosen frames. A fade swaps the scenes at its midpoint, while a page turn keeps
// both entered until its end. runA() brings up scene A with a listener that counts touches and
// then clears the log, so the entries that follow belong to the transition. Finally, a transition
// is cut short, paused, and run with no scene before it.
class TransitionTest : public DirectorTest {
protected:
    /// Runs scene A with a claiming touch listener; returns it.
    RecordingScene* runA() {
        auto* a = RecordingScene::create("A", &_log);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++_touches;
            return false;
        };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, a);
        director().runWithScene(a);
        frames(1);
        _log.clear();
        return a;
    }
    void tap() {
        // Goes straight to the dispatcher, aimed at the running scene, which is the transition
        // itself during a change. Only Began raises the counter.
        EventDispatcher::instance().dispatchTouch(director().getRunningScene(), TouchPhase::Began, 0, Vec2(5, 5));
        EventDispatcher::instance().dispatchTouch(director().getRunningScene(), TouchPhase::Ended, 0, Vec2(5, 5));
    }
    int _touches = 0;
};

TEST_F(TransitionTest, FadeSwitchesAtTheMidpointAndFinishesAtTheEnd) {
    runA();
    auto* b = RecordingScene::create("B", &_log);
    auto* fade = TransitionFade::create(1.0f, b, Color3B::BLACK);
    director().replaceScene(fade);
    frames(1);  // applies the change; the fade's first 1/60 s runs in this frame
    EXPECT_EQ(director().getRunningScene(), fade);
    EXPECT_EQ(_log, (Log{"A:onExitTransitionDidStart"}));
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());

    frames(28);  // 29/60 s: still the first half
    EXPECT_EQ(_log.size(), 1u);
    // The cover darkens over 30 frames: 29/30 of 255 is about 246.
    EXPECT_GT(fade->getOverlayOpacity(), 240);
    frames(1);  // 30/60 s: the midpoint
    EXPECT_EQ(_log, (Log{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup", "B:onEnter"}));

    frames(29);  // 59/60 s
    EXPECT_EQ(_log.size(), 4u);
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());
    // One frame before the end, 1/30 of 255 is left, about 8.
    EXPECT_LT(fade->getOverlayOpacity(), 10);
    frames(1);  // 60/60 s: the end
    EXPECT_EQ(_log.back(), "B:onEnterTransitionDidFinish");
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    // B has finished entering, but takes the transition's place as running scene only in the
    // following frame.
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(TransitionTest, InputIsOffWhileAFadeRuns) {
    runA();
    tap();
    EXPECT_EQ(_touches, 1);
    director().replaceScene(TransitionFade::create(0.5f, RecordingScene::create("B", &_log), Color3B::BLACK));
    frames(1);
    tap();
    frames(10);
    tap();
    // Only the tap before the fade counted. The fade lasts 30 frames and 11 have run, so both
    // later taps fell inside it.
    EXPECT_EQ(_touches, 1);
}

TEST_F(TransitionTest, FadeDrawsTheOldSceneThenTheNewUnderTheColour) {
    CountingRenderer renderer;
    director().setRenderer(&renderer);
    runA();
    director().replaceScene(TransitionFade::create(1.0f, RecordingScene::create("B", &_log), Color3B::BLACK));
    frames(15);
    // Frame 15 of the 30 that darken gives half of 255, about 127.
    EXPECT_NEAR(renderer.lastQuadAlpha, 255 * 15 / 30.0, 2);
    frames(30);
    // Frame 45 is halfway through the clearing half, so the alpha is the same on its way down.
    EXPECT_NEAR(renderer.lastQuadAlpha, 255 * 15 / 30.0, 2);
}

TEST_F(TransitionTest, PageTurnEntersTheNewSceneAtOnceAndExitsTheOldAtTheEnd) {
    runA();
    auto* b = RecordingScene::create("B", &_log);
    auto* turn = TransitionPageTurn::create(1.0f, b, true);
    director().pushScene(turn);
    frames(1);
    EXPECT_EQ(_log, (Log{"A:onExitTransitionDidStart", "B:onEnter"}));
    // The incoming page starts at a negative offset, which is left of its final place.
    EXPECT_LT(turn->getIncomingOffset(), 0);  // backwards: from the left
    frames(59);
    EXPECT_EQ(_log, (Log{"A:onExitTransitionDidStart", "B:onEnter", "A:onExit", "B:onEnterTransitionDidFinish"}));
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(director().sceneCount(), 2u);  // pushed: A waits underneath, not cleaned up

    _log.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(_log, (Log{"B:onExit", "B:cleanup", "A:onEnter", "A:onEnterTransitionDidFinish"}));
}

TEST_F(TransitionTest, AChangeDuringATransitionCompletesItFirst) {
    runA();
    director().replaceScene(TransitionFade::create(1.0f, RecordingScene::create("B", &_log), Color3B::BLACK));
    // 5/60 s is well before the midpoint, so A has not exited when the next change is asked for.
    frames(5);
    director().replaceScene(RecordingScene::create("C", &_log));
    frames(1);
    // One frame holds it all: the fade is completed, with A out and B fully entered, and only then
    // does C replace B.
    EXPECT_EQ(_log, (Log{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup", "B:onEnter",
                         "B:onEnterTransitionDidFinish", "B:onExit", "B:cleanup", "C:onEnter",
                         "C:onEnterTransitionDidFinish"}));
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    EXPECT_EQ(director().getRunningScene()->getName(), "C");
    // Runs past the time when the fade would have ended, to show that it does not bring B back.
    frames(60);
    EXPECT_EQ(director().getRunningScene()->getName(), "C");
}

TEST_F(TransitionTest, PausedDirectorHoldsTheTransition) {
    runA();
    director().replaceScene(TransitionFade::create(0.5f, RecordingScene::create("B", &_log), Color3B::BLACK));
    frames(1);
    director().pause();
    // Two seconds, four times the fade's length, pass without a further hook.
    frames(120);
    EXPECT_EQ(_log, (Log{"A:onExitTransitionDidStart"}));
    director().resume();
    // One frame ran before the pause, so these 30 carry the 30-frame fade past its end.
    frames(30);
    EXPECT_EQ(_log.back(), "B:onEnterTransitionDidFinish");
}

TEST_F(TransitionTest, FirstSceneMayArriveThroughAFade) {
    auto* b = RecordingScene::create("B", &_log);
    director().runWithScene(TransitionFade::create(0.5f, b, Color3B::BLACK));
    // 30 frames for the fade and one more for B to take its place. No scene was there before, so
    // the log holds B's hooks alone.
    frames(31);
    EXPECT_EQ(_log, (Log{"B:onEnter", "B:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director().getRunningScene(), b);
}

}  // namespace
