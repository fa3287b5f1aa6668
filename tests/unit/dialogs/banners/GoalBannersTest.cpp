// The goal banners on their real layouts: automatic close timed from the end of the show animation with one
// close callback, goal icons for one and two goals, the band of the level's mode, the looping animations, the
// end banner's language listener, and a banner whose layout does not load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/LevelEndGoalsDialog.h"
#include "dialogs/LevelStartGoalsDialog.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Localization.h"
#include "framework/Util.h"
#include "match/Level.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::RefPtr;

// Turns seconds into the frame counts given to frames(), so it has to match the fixture's frame
// rate.
constexpr int kFps = 60;

// Builds the start and end banners from small levels written as JSON text. The two factories share
// one signature, so a test can run the same checks on both by looping over them.
class GoalBannersTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        // Set first, because the sheet names below are relative to this root. The sheets must be
        // in the cache before showsFrame can look a frame up.
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        for (const char* sheet :
             {"images/img_ui_level.plist", "images/img_mapnav.plist", "images/img_game_candy.plist"}) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
        // The base class has to run before _scene is used below.
        RunningSceneTest::SetUp();
        _parent = Node::create();
        _scene->addChild(_parent);
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        // Goes after the base class has taken the scene down, since an end banner keeps a listener
        // on this singleton until it is released.
        pro::Localization::destroyInstance();
    }

    // Parses real level text, so the banners see targets as a level file would give them. The
    // caller owns the result and keeps it beside the banner, which is handed only a raw pointer.
    static std::unique_ptr<Level> level(const std::string& targets, int mode = 0) {
        auto made = std::make_unique<Level>();
        const std::string json =
            R"({"movecount": 20, "mode": )" + std::to_string(mode) + R"(, "targets": )" + targets + "}";
        // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(made->initWithText(4, json, "test.txt")) << json;
        return made;
    }
    // With mode 1 the text becomes {"movecount": 20, "mode": 1, "targets": [{"target": 14,
    // "count": 6}]}.
    static std::unique_ptr<Level> oneGoal(int mode = 0) {
        return level(R"([{"target": 14, "count": 6}])", mode);
    }

    // initWithLevel is called on the concrete type before the banner is handed out as a plain
    // Popup, which gives both factories the same return type.
    static RefPtr<pro::Popup> startBanner(Level* forLevel) {
        RefPtr<LevelStartGoalsDialog> banner = LevelStartGoalsDialog::create();
        banner->initWithLevel(forLevel);
        return RefPtr<pro::Popup>(banner.get());
    }
    static RefPtr<pro::Popup> endBanner(Level* forLevel) {
        RefPtr<LevelEndGoalsDialog> banner = LevelEndGoalsDialog::create();
        banner->initWithLevel(forLevel);
        return RefPtr<pro::Popup>(banner.get());
    }
    using Make = RefPtr<pro::Popup> (*)(Level*);

    // Compares frame pointers, which works because the sprite and this lookup take their frames
    // from the same cache. The cast is unchecked, so the node must be a Sprite.
    static bool showsFrame(Node* sprite, const char* frame) {
        return static_cast<engine::Sprite*>(sprite)->getSpriteFrame() ==
               engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    }

    // A plain pointer: the scene holds the node once SetUp has added it.
    Node* _parent = nullptr;
};

TEST_F(GoalBannersTest, CloseOneSecondAfterTheShowAnimationThenCallBackOnce) {
    const int showFrames = int(pro::Popup::kShowSeconds * kFps);        // 27
    const int waitFrames = int(goal_banner::kAutoCloseSeconds * kFps);  // 60
    const int closeFrames = int(pro::Popup::kCloseSeconds * kFps);      // 21
    for (Make make : {&startBanner, &endBanner}) {
        auto made = oneGoal();
        RefPtr<pro::Popup> banner = make(made.get());
        int calls = 0;
        bool removedBeforeCallback = false;
        // The lambda refers to locals of this loop pass, so the banner must finish closing before
        // the pass ends; the frames run below see to that.
        banner->_closeCallback = [&] {
            ++calls;
            removedBeforeCallback = banner->getParent() == nullptr;
        };
        banner->show(_parent, 5);
        // Counted from the end of the show animation: a second after show() it is still up.
        frames(showFrames + waitFrames - 3);
        // 27 + 60 - 3 = 84 frames have run. A second counted from show() would have ended at frame
        // 60, so a banner that is not closing yet proves the later start.
        EXPECT_FALSE(banner->isClosing());
        // Brings the total to 90, three frames past the expected 87; the margin on both sides
        // absorbs rounding to whole frames.
        frames(6);
        EXPECT_TRUE(banner->isClosing());
        // Closing has only begun: the callback waits for the close animation, and until then the
        // banner stays in its parent.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(banner->getParent(), _parent);
        frames(closeFrames + 2);
        EXPECT_EQ(calls, 1);
        // The callback may rely on the banner being out of the tree when it is called.
        EXPECT_TRUE(removedBeforeCallback);
        // Three idle seconds would bring out a second automatic close or a repeated callback.
        frames(3 * kFps);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(GoalBannersTest, OneGoalFillsIconZeroWithTheFileCount) {
    auto made = oneGoal();
    made->targets[0].remaining = 1;  // the running count: the banner shows the file's
    RefPtr<pro::Popup> banner = startBanner(made.get());
    Node* icon = banner->findByName("target0");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(showsFrame(icon, "images/game/icons/target_sculpture.png"));
    EXPECT_EQ(icon->findByName<engine::Text>("count")->getString(), "6");
    // A single goal uses icon 0 alone; icons 1 and 2 belong to the case of two goals and must be
    // hidden.
    EXPECT_FALSE(banner->findByName("target1")->isVisible());
    EXPECT_FALSE(banner->findByName("target2")->isVisible());
}

TEST_F(GoalBannersTest, TwoGoalsFillIconsOneAndTwoAtTheLayoutsSize) {
    // The layout's sizes of the icon nodes, before any goal is put in.
    RefPtr<pro::Popup> plain = startBanner(nullptr);
    // A null level is allowed and puts no goal in, so this measures the icon as the layout made
    // it.
    const engine::Size laidOut = pro::Util::getRealSize(plain->findByName("target1"));

    auto made = level(R"([{"target": 18, "count": 5}, {"target": 25, "count": 2}])");
    RefPtr<pro::Popup> banner = startBanner(made.get());
    Node* first = banner->findByName("target1");
    Node* second = banner->findByName("target2");
    EXPECT_FALSE(banner->findByName("target0")->isVisible());
    ASSERT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_TRUE(showsFrame(first, "images/game/icons/target_nut.png"));
    EXPECT_TRUE(showsFrame(second, "images/game/icons/target_linebomb.png"));
    EXPECT_EQ(first->findByName<engine::Text>("count")->getString(), "5");
    EXPECT_EQ(second->findByName<engine::Text>("count")->getString(), "2");
    // A new frame can bring its own size, so the size after scaling is compared, not the scale
    // itself.
    const engine::Size shown = pro::Util::getRealSize(first);
    EXPECT_NEAR(shown.width, laidOut.width, 0.01f);
    EXPECT_NEAR(shown.height, laidOut.height, 0.01f);
}

TEST_F(GoalBannersTest, TheBandFollowsTheLevelsMode) {
    struct Case {
        int mode;
        bool normal, hard;
    };
    // Mode 2 shows neither band, so the hard band is not simply the opposite of the normal one.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (Make make : {&startBanner, &endBanner}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode);
            auto made = oneGoal(c.mode);
            RefPtr<pro::Popup> banner = make(made.get());
            EXPECT_EQ(banner->findByName("bg_normal")->isVisible(), c.normal);
            EXPECT_EQ(banner->findByName("bg_hard")->isVisible(), c.hard);
        }
    }
}

TEST_F(GoalBannersTest, AnimationsLoopWhileTheBannerIsUp) {
    for (Make make : {&startBanner, &endBanner}) {
        auto made = oneGoal();
        RefPtr<pro::Popup> banner = make(made.get());
        banner->_autoClose = false;  // held up, to watch the loops go round
        Node* root = banner->findByName("anim_win")->getParent();
        Node* shine = banner->findByName("anim_win");
        // The looping timeline runs as an action under the node's own tag, which is how it is
        // found here.
        auto* shineTimeline = dynamic_cast<engine::Timeline*>(shine->getActionByTag(shine->getTag()));
        ASSERT_NE(shineTimeline, nullptr);
        EXPECT_EQ(shine->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(root->getNumberOfRunningActions(), 0u);  // the banner's own loop starts once it is shown

        banner->show(_parent, 5);
        // Two frames beyond the 27 of the show animation, after which the root's own loop must
        // have started.
        frames(int(pro::Popup::kShowSeconds * kFps) + 2);
        ASSERT_EQ(root->getNumberOfRunningActions(), 1u);
        frames(5 * kFps);  // past the end of both timelines
        EXPECT_TRUE(shineTimeline->isPlaying());
        // A timeline that had stopped at its end would not stay below its duration; together with
        // isPlaying() this shows that it wrapped round.
        EXPECT_LT(shineTimeline->getCurrentFrame(), shineTimeline->getDuration());
        // Automatic closing is off, so the banner is closed by hand; the 60 frames after it
        // outlast the 21 of the close animation before the next banner is shown.
        banner->close();
        frames(kFps);
    }
}

TEST_F(GoalBannersTest, TheEndBannerListensToTheLanguageWhileItLives) {
    auto made = oneGoal();
    pro::Localization* languages = pro::Localization::getInstance();
    {
        RefPtr<pro::Popup> banner = endBanner(made.get());
        EXPECT_EQ(languages->listeners().count(), 1);
        const std::string text = banner->findByName<engine::Text>("lbl_text")->getString();
        // The language itself stays the same, so the listener must fill in the same text again.
        languages->onLanguageChanged();
        EXPECT_EQ(banner->findByName<engine::Text>("lbl_text")->getString(), text);
    }
    // Leaving the block drops the test's reference, but the pool can still hold the one from
    // create(). Only after draining it is the banner destroyed and its listener gone.
    engine::ReleasePool::drain();
    EXPECT_EQ(languages->listeners().count(), 0);
}

TEST_F(GoalBannersTest, ABannerWhoseLayoutIsMissingStillClosesByItself) {
    engine::LogCapture log;
    auto made = oneGoal();
    RefPtr<pro::Popup> banner = pro::Popup::create();
    // Only the layout root is missing from the result: build() still arranges the automatic close
    // on the banner it was given.
    EXPECT_EQ(goal_banner::build(banner.get(), made.get(), "scene/NoSuchBanner.csb", 190), nullptr);
    EXPECT_TRUE(log.contains("scene/NoSuchBanner.csb"));
    int calls = 0;
    banner->_closeCallback = [&] { ++calls; };
    banner->show(_parent, 5);
    // The whole run takes 27 + 60 + 21 = 108 frames, so 180 are enough for the close and would
    // also show a second callback.
    frames(3 * kFps);
    EXPECT_EQ(calls, 1);
}

}  // namespace
