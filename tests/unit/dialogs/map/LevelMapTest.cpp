// The level map on its real layouts over a level list of chosen length: level numbering and looks, level
// positions by loop (the last level of a loop stays in it), the world's end at the current chapter, the
// segment ring while scrolling both ways, the lock past the end, the panels with lives off, the coin panel
// following the balance, the way into a level, and a world file that does not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MapFixture.h"
#include "dialogs/CoinCollectEffect.h"
#include "dialogs/LevelSelectScene.h"
#include "dialogs/LevelStartDialog.h"
#include "engine/core/Log.h"
#include "engine/ui/ClipScrollView.h"
#include "framework/LevelManager.h"

namespace {

using engine::RefPtr;

// Drives the level map by taps, scroll offsets and direct calls, over a level list whose length
// and top level are chosen with useLevels before openMap puts the scene on. The map shows its
// world through a ring of background segments that are reused while scrolling; the helpers check
// that the ring is numbered and stacked without gaps and that it covers the view. Content offsets
// are the negative of the world height at the view's lower edge, so moving up the map makes them
// smaller. The map instance, the player data and the level manager are singletons that the tests
// read back after each action.
class LevelMapTest : public map_test::MapFixture {
protected:
    LevelSelectScene* openMap() {
        director().replaceScene(LevelSelectScene::createScene());
        frames(1);
        frames(1);
        // The instance is asked for only after two frames, by which time the scene change has been
        // carried out.
        return LevelSelectScene::getInstance();
    }
    // An offset of 0 shows the bottom of the world, and -1500 puts world height 1500 at the lower
    // edge of the view.
    static void scrollTo(LevelSelectScene* map, float contentY) {
        map->getScrollView()->setContentOffset(engine::Vec2(0, contentY));
    }
    /// Every segment numbered from its first level, the ring's first levels contiguous bottom to top, and
    /// the ring's segments stacked without gaps.
    static void expectRingConsistent(const LevelSelectScene* map) {
        const auto& ring = map->getSegments();
        for (size_t i = 0; i < ring.size(); ++i) {
            const BgSegment& s = ring[i];
            for (int k = 0; k < s.getLevelCount(); ++k)
                EXPECT_EQ(s._levelButtons[k].getLevel(), s._firstLevel + k);
            // The topmost segment has no neighbour above it. For the others, a segment ending at
            // level 12 must be followed by one starting at 13 whose bottom is this one's top.
            if (i + 1 < ring.size()) {
                EXPECT_EQ(ring[i + 1]._firstLevel, s.getLastLevel() + 1);
                EXPECT_NEAR(ring[i + 1].getBottom(), s.getBottom() + s.getHeight(), 0.01);
            }
        }
    }
    /// The part of the world the view shows lies within the ring (or the base segment below it).
    static void expectViewCovered(const LevelSelectScene* map) {
        const float viewBottom = -map->getScrollView()->getContentOffset().y;
        // The first and last segments are read without a check, so this helper is for maps whose
        // ring is not empty.
        const auto& ring = map->getSegments();
        const float ringTop = ring.back().getBottom() + ring.back().getHeight();
        EXPECT_LE(ring.front().getBottom(), std::max(viewBottom, ring.front().getBottom()));
        // No earlier segment exists below level 1, so only a ring that starts at a later level has
        // to reach down to the view's lower edge.
        if (ring.front()._firstLevel > 1) {
            EXPECT_LE(ring.front().getBottom(), viewBottom);
        }
        // The view is 720 high: with its lower edge at 1500 the ring must reach at least 2220.
        EXPECT_GE(ringTop, viewBottom + 720);
    }
    // Looks only through the segments in the ring now, so a level far from the view gives null.
    // The result points at the button stored in its segment and should be used before the next
    // scroll, which may give that segment other levels.
    static const LevelButton* buttonOf(const LevelSelectScene* map, int level) {
        for (const BgSegment& s : map->getSegments()) {
            for (const LevelButton& b : s._levelButtons) {
                if (b.getLevel() == level) return &b;
            }
        }
        return nullptr;
    }
    static bool shown(const engine::RefPtr<engine::Node>& node) { return node && node->isVisible(); }
};

TEST_F(LevelMapTest, LevelButtonsShowPassedCurrentLockedAndMissingLevels) {
    useLevels(20, 4);
    GameData::getInstance()->setLevelStar(1, 3);
    GameData::getInstance()->setLevelStar(2, 1);
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    struct Case {
        int level;
        bool enabled;
        const char* plate;  // the one plate shown
        int stars;
        bool arc;
    };
    // With top level 4, levels 1 to 3 are passed and show the star arc, even level 3 without a
    // star, and only the full three stars turn the plate gold. Level 4 is current: enabled and
    // blue, but without the arc. Level 5 is locked.
    const Case cases[] = {
        {1, true, "img_gold", 3, true},  {2, true, "img_blue", 1, true},     {3, true, "img_blue", 0, true},
        {4, true, "img_blue", 0, false}, {5, false, "img_silver", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelButton* button = buttonOf(map, c.level);
        ASSERT_NE(button, nullptr);
        engine::Node* node = button->getNode();
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(button->getButton()->isEnabled(), c.enabled);
        EXPECT_EQ(button->getButton()->getTag(), c.level);
        EXPECT_EQ(textOf(node->getChildByName("label")), std::to_string(c.level));
        for (const char* plate : {"img_silver", "img_blue", "img_gold"}) {
            EXPECT_EQ(node->getChildByName(plate)->isVisible(), std::string(plate) == c.plate) << plate;
        }
        EXPECT_EQ(node->getChildByName("bg_3star")->isVisible(), c.arc);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(node->getChildByName("star" + std::to_string(k))->isVisible(), k <= c.stars) << k;
        }
    }
    // Each segment's twinkles run.
    for (const BgSegment& segment : map->getSegments()) {
        ASSERT_EQ(segment._idleAnims.size(), 2u);
        for (const auto& [node, timeline] : segment._idleAnims) EXPECT_TRUE(timeline->isPlaying());
    }
    // A segment that straddles the end shows only the levels that exist.
    const LevelButton* past = buttonOf(map, 21);
    ASSERT_NE(past, nullptr);
    EXPECT_FALSE(past->getNode()->isVisible());
}

TEST_F(LevelMapTest, TheLastLevelOfALoopLiesInThatLoop) {
    useLevels(100, 1);
    LevelSelectScene* map = openMap();
    const int perLoop = map->getLevelsPerLoop();
    const float loop = map->getLoopHeight();
    ASSERT_EQ(perLoop, 24);
    ASSERT_FLOAT_EQ(loop, 4 * 720);
    // Level 24 is the edge case: 24 / 24 would already count as the second loop, while (24 - 1) /
    // 24 = 0 keeps it in the first. Levels one loop apart, such as 6 and 30, must differ by
    // exactly one loop height.
    for (int n : {1, 6, 7, 23, 24}) {
        SCOPED_TRACE(n);
        EXPECT_LT(map->getOffsetForLevel(n), loop) << "in the first loop";
        EXPECT_NEAR(map->getOffsetForLevel(n + perLoop) - map->getOffsetForLevel(n), loop, 0.01);
    }
    EXPECT_GT(map->getOffsetForLevel(24), map->getOffsetForLevel(23));
    EXPECT_LT(map->getOffsetForLevel(24), map->getOffsetForLevel(25));
    BgSegment* segment = nullptr;
    // The optional second argument receives the segment the position belongs to; index 3 is the
    // last of the loop's four.
    map->getOffsetForLevel(24, &segment);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->_segmentIndex, 3) << "the last button of the last segment";
}

TEST_F(LevelMapTest, TheWorldEndsAtTheCurrentChapterWithTheLockAboveIt) {
    struct Case {
        int count, top, lastShown;
        bool comingSoon;
    };
    // The last level shown is the top level rounded up to a multiple of 15: 15 stays 15, 16
    // becomes 30, 40 becomes 45. The coming-soon cloud is expected where the list has no full
    // chapter beyond that: after 45 the next would need 60 levels and the list has 50.
    const Case cases[] = {{60, 1, 15, false}, {60, 15, 15, false}, {60, 16, 30, false},
                          {60, 46, 60, true}, {50, 40, 45, true},  {20, 3, 15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " levels, top " + std::to_string(c.top));
        useLevels(c.count, c.top);
        LevelSelectScene* map = openMap();
        EXPECT_EQ(map->getLastShownLevel(), c.lastShown);
        // The sum is cut to a whole number before 480 is added: an offset of 1000.7 gives 1360.7,
        // then 1360, then 1840.
        const float expected = float(int(map->getOffsetForLevel(c.lastShown) + 360)) + 480;
        EXPECT_FLOAT_EQ(map->getContentHeight(), expected);
        EXPECT_FLOAT_EQ(map->getScrollView()->getContainerSize().height, expected);
        auto* lock = dynamic_cast<engine::Sprite*>(map->getMapLock());
        ASSERT_NE(lock, nullptr);
        // Half the height added to the lock's centre gives its upper edge, which stands 100 above
        // the end of the content.
        EXPECT_NEAR(lock->getPositionY() + lock->getContentSize().height / 2, expected + 100, 0.5);
        EXPECT_EQ(lock->getContentSize().width == 460, c.comingSoon) << "the coming-soon cloud is 460 wide";
        // The top level is in view.
        const float y = map->getPositionForLevel(std::min(c.top, c.count)).y;
        const float viewBottom = -map->getScrollView()->getContentOffset().y;
        EXPECT_GE(y, viewBottom);
        EXPECT_LE(y, viewBottom + 720);
    }
}

TEST_F(LevelMapTest, ScrollingRecyclesTheSegmentsBothWaysAndNeverBelowLevelOne) {
    useLevels(200, 181);  // the world reaches level 195
    LevelSelectScene* map = openMap();
    expectRingConsistent(map);
    expectViewCovered(map);
    // The smallest allowed offset, which shows the upper end of the world.
    const float top = map->getScrollView()->minContainerOffset().y;
    // Down to the first level in steps of a drag, then back up.
    for (float y = -map->getScrollView()->getContentOffset().y; y > 0; y -= 150) {
        // Both checks run after each step, so a ring that goes wrong only partway is caught even
        // if it ends up right.
        scrollTo(map, -y);
        expectRingConsistent(map);
        expectViewCovered(map);
    }
    // The loop stops before it reaches the bottom: from 400 it visits 400, 250 and 100. The offset
    // 0 is therefore set on its own.
    scrollTo(map, 0);
    EXPECT_EQ(map->getSegments().front()._firstLevel, 1);
    EXPECT_TRUE(buttonOf(map, 1) && buttonOf(map, 1)->getNode()->isVisible());
    scrollTo(map, 300);  // pulled below the first level: held at it
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, 0);
    for (float y = 0; y < -top; y += 170) {
        // The step up is 170 and not 150, so the segments are reused at other offsets than on the
        // way down.
        scrollTo(map, -y);
        expectRingConsistent(map);
        expectViewCovered(map);
    }
    scrollTo(map, top);
    BgSegment* holder = nullptr;
    const float y = map->getPositionForLevel(195, &holder).y;
    ASSERT_NE(holder, nullptr);
    const int first = holder->_firstLevel;
    // These two bounds keep the index 195 - first within the segment's buttons.
    ASSERT_LE(first, 195);
    ASSERT_GE(holder->getLastLevel(), 195) << "the segment the position names shows the level now";
    EXPECT_NEAR(y, holder->getBottom() + holder->_levelButtons[195 - first].getPositionInSegment().y, 0.01)
        << "the computed position is where the ring shows the level";
}

TEST_F(LevelMapTest, TheLockFadesPastTheEndOfTheWorld) {
    useLevels(60, 1);
    LevelSelectScene* map = openMap();
    const float end = map->getScrollView()->minContainerOffset().y;
    scrollTo(map, end);
    seconds(0.5f);
    EXPECT_EQ(map->getMapLock()->getOpacity(), 255);
    // Pulls the map 80 past its end; after 0.35 s the fade has finished at 125, with the lock
    // still partly visible.
    scrollTo(map, end - 80);
    seconds(0.35f);
    EXPECT_EQ(map->getMapLock()->getOpacity(), 125);
    scrollTo(map, end);
    // No time passes between the scroll and this check, so the full opacity must come back at once
    // and not by a fade.
    EXPECT_EQ(map->getMapLock()->getOpacity(), 255);
}

TEST_F(LevelMapTest, WithLivesOffTheCoinPanelTakesTheLivesPlaceAndFollowsTheBalance) {
    useLevels(20, 1);
    LevelSelectScene* map = openMap();
    engine::Node* heart = map->findByName("btn_heart");
    engine::Node* coin = map->findByName("btn_coin");
    EXPECT_FALSE(heart->isVisible());
    // The hidden heart panel keeps its position and so serves as the reference for the coin panel.
    EXPECT_EQ(coin->getPosition(), heart->getPosition());
    EXPECT_EQ(textOf(heart->findByName("time")), "FULL");
    EXPECT_EQ(textOf(coin->findByName("count")), "0");
    GameData::getInstance()->plusCoin(1250);
    // No frame runs after plusCoin, so the label is changed by the listener during the call.
    EXPECT_EQ(textOf(coin->findByName("count")), "1250");

    // Replaced by another screen, the map empties its own listener and leaves a newer owner's alone.
    int seen = 0;
    // Takes the slot over while the map is still alive. Were the map to empty the slot without
    // checking whose it is, the coin added below would not be seen.
    GameData::getInstance()->coinListener = [&seen](int) { ++seen; };  // the next screen's, made first
    director().replaceScene(engine::Scene::create());
    frames(2);
    // The map has to be gone before the slot is tested, so references left in the pool are dropped
    // now.
    engine::ReleasePool::drain();
    EXPECT_EQ(LevelSelectScene::getInstance(), nullptr);
    GameData::getInstance()->plusCoin(1);
    EXPECT_EQ(seen, 1);
    // The listener refers to the local `seen`, so the slot must be emptied before this function
    // returns.
    GameData::getInstance()->coinListener = nullptr;
}

TEST_F(LevelMapTest, CollectedCoinsFlyToTheCoinCountAndTheEffectThenCloses) {
    useLevels(20, 1);
    LevelSelectScene* map = openMap();
    engine::Node* count = map->findByName("btn_coin")->findByName("count");
    // Searches anew on each call, because a pointer kept from earlier would be invalid once the
    // effect has closed and been freed.
    auto coinEffect = [map]() -> CoinCollectEffect* {
        for (engine::Node* child : map->getChildren())
            if (auto* effect = dynamic_cast<CoinCollectEffect*>(child)) return effect;
        return nullptr;
    };
    map->onCoinCollect();
    frames(1);
    CoinCollectEffect* effect = coinEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), LevelSelectScene::kCoinEffectZOrder);
    EXPECT_FALSE(effect->_maskLayer->isVisible());
    seconds(0.15f);  // moved in: the coins are out, hidden
    EXPECT_EQ(effect->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(children(effect, "flying_coin"), 9);
    EXPECT_EQ(visibleChildren(effect, "flying_coin"), 0);

    // Each coin ends on the count: the last one lands 0.2 + 0.8 + 0.5 s after the move in ended (about 0.07 s
    // ago). Its last place, followed in millisecond frames, is the count's.
    seconds(1.4f);
    ASSERT_EQ(children(effect, "flying_coin"), 1);
    engine::Vec2 lastSeen;
    for (int i = 0; i < 200 && children(effect, "flying_coin") == 1; ++i) {
        // Keeps the place from just before the frame that removes the coin. Millisecond frames
        // leave it little way still to go, and the limit of 200 ends the wait after 0.2 s if the
        // coin never lands.
        lastSeen = effect->getChildByName("flying_coin")->getPosition();
        director().mainLoop(0.001f);
    }
    // The count's position is relative to its parent and the coins' to the effect, so it is taken
    // through world space to be comparable.
    const engine::Vec2 target =
        effect->convertToNodeSpace(count->getParent()->convertToWorldSpace(count->getPosition()));
    EXPECT_NEAR(lastSeen.x, target.x, 3);
    EXPECT_NEAR(lastSeen.y, target.y, 3);
    seconds(0.5f);
    EXPECT_EQ(coinEffect(), nullptr) << "closed after the ninth coin";
}

TEST_F(LevelMapTest, AnUnlockedLevelOpensTheLevelStartDialogOnceALockedOneNothing) {
    useLevels(20, 3);
    LevelSelectScene* map = openMap();
    tap(buttonOf(map, 5)->getButton());
    frames(1);
    EXPECT_EQ(map->getChildByName(LevelSelectScene::kLevelStartName), nullptr);
    tap(buttonOf(map, 2)->getButton());
    frames(1);
    auto* dialog = dynamic_cast<LevelStartDialog*>(map->getChildByName(LevelSelectScene::kLevelStartName));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 2);
    // Calls the selection directly and not through a button. Level 3 is unlocked here, so the open
    // dialog is what must keep the current level at 2.
    map->onSelectLevelIndex(3);
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 2) << "one dialog at a time";
}

TEST_F(LevelMapTest, AWorldFileThatDoesNotLoadLeavesAnEmptyMap) {
    useLevels(20, 5);
    folder->writeAsset("scene/LevelSelectScene.csb", "not a layout");
    // Without this, a world layout parsed by an earlier test could be used in place of the broken
    // file.
    engine::LayoutReader::clearCache();
    engine::LogCapture log;
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.contains("scene/LevelSelectScene.csb"));
    EXPECT_TRUE(map->getSegments().empty());
    EXPECT_FLOAT_EQ(map->getOffsetForLevel(7), 0);
    // No expectation follows these calls: refreshing, jumping to a level and scrolling must simply
    // get through with an empty ring, where there is no first or last segment to read.
    map->refresh(true);
    map->gotoLevel(12);
    scrollTo(map, -100);
    frames(2);
}

}  // namespace
