// The room carousel over a small room: card spacing and centring, locks and the cap on the rooms opened,
// swipes against taps, the edges of the strip, and entering a room.
#include <gtest/gtest.h>

#include <string>

#include "../items/HomeRoomFixture.h"
#include "app/services/SettingsKeys.h"
#include "engine/director/Transition.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

using home_test::HomeRoomFixture;

// Every test starts on an open room with its begun progress stored, and drives the carousel that
// belongs to that room layer. The carousel pointer is borrowed from the layer, so nothing here
// deletes it.
class RoomSelectLayerTest : public HomeRoomFixture {
protected:
    void SetUp() override {
        HomeRoomFixture::SetUp();
        storeBegun();
        ASSERT_NE(openRoom(), nullptr);
        carousel = RoomLayer::getInstance()->getRoomSelectLayer();
        ASSERT_NE(carousel, nullptr);
    }
    // Both flags have to be set, since a button that is enabled but takes no touches cannot be
    // pressed either.
    static bool enterable(RoomSelectLayer* layer, int r) {
        engine::Widget* enter = layer->getEnterButton(r);
        return enter->isEnabled() && enter->isTouchEnabled();
    }
    RoomSelectLayer* carousel = nullptr;
};

// Cards keep fixed places on the strip and the strip slides as a whole. Centring room r means a
// strip x of 640 - 576 * (r - 1): 640 for room 1, -512 for room 3. The card's own offset then
// brings it back to 640, the middle of a 1280 wide screen.
TEST_F(RoomSelectLayerTest, CardsStandOneMarginApartAndTheCurrentRoomIsCentred) {
    EXPECT_FLOAT_EQ(fMarginX, 576);
    for (int r : {1, 2, 20}) EXPECT_FLOAT_EQ(carousel->getCard(r)->getPositionX(), 576.0f * (r - 1)) << r;
    carousel->show(false);
    EXPECT_TRUE(carousel->isVisible());
    EXPECT_EQ(carousel->getCenteredIndex(), home_test::kRoomIndex);
    EXPECT_FLOAT_EQ(carousel->getStrip()->getPositionX(), 640 - 576.0f * (home_test::kRoomIndex - 1));
    EXPECT_FLOAT_EQ(carousel->cardX(home_test::kRoomIndex), 640);
    // The position is right as soon as show returns, while the scales are read after 0.6 seconds,
    // when they have settled.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(carousel->getCard(home_test::kRoomIndex)->getScale(), fScaleCenter);
    EXPECT_FLOAT_EQ(carousel->getCard(home_test::kRoomIndex + 1)->getScale(), fScaleSide);
    EXPECT_FLOAT_EQ(carousel->getEnterButton(home_test::kRoomIndex)->getScale(), fScaleButLoading);
    EXPECT_FLOAT_EQ(carousel->getEnterButton(1)->getScale(), 0);
}

TEST_F(RoomSelectLayerTest, LocksAndTheCapOnTheRoomsOpened) {
    struct Case {
        int current;
        int available;
        bool completed;
        int opened;
    };
    // The expected count is the available one, raised after a finished room to current + 1 but not
    // past 20. So 3 of 3 gives 4, 3 of 10 stays at 10 because 4 is lower, and 20 stays at 20.
    const Case cases[] = {
        {3, 3, false, 3},    // opening from the button raises nothing
        {3, 3, true, 4},     // after a finished room the next one opens
        {3, 10, true, 10},   // never lowered
        {15, 15, true, 16},  // room 16 is shown as coming
        {20, 20, true, 20},  // nothing beyond the last room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.available));
        g_nCurrentRoomIndex = c.current;
        g_nAvailableRoomIndex = c.available;
        carousel->show(c.completed);
        EXPECT_EQ(g_nAvailableRoomIndex, c.opened);
        for (int r = 1; r <= 20; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(carousel->getCover(r)->isVisible(), r > c.opened);
            // Caption and cover follow the opened count alone, but entering also stops at room 15.
            // In the fourth case room 16 has no cover and reads as enterable, yet its button must
            // refuse touches.
            EXPECT_EQ(carousel->getCaption(r)->getString(),
                      AfxGetStringByLang(r > c.opened ? "EPISODE:LOCKED" : "EPISODE:ENTER"));
            EXPECT_EQ(enterable(carousel, r), r <= c.opened && r <= 15);
        }
        // The blocker goes up when there is a room to move on to. With room 20 finished, opened
        // equals current, so touches stay possible.
        if (c.completed) {
            EXPECT_EQ(carousel->getBlocker()->isVisible(), c.opened != c.current);
        }
        // Lets the slide to the next room end and the blocker go down before the next case calls
        // show again.
        seconds(1.5f);
    }
    // The index is a global that outlives the test, so it is set back to the fixture's room. A
    // failed EXPECT does not return early, so this line is still reached.
    g_nCurrentRoomIndex = home_test::kRoomIndex;
}

TEST_F(RoomSelectLayerTest, AfterAFinishedRoomTheCarouselSlidesOnToTheNextRoom) {
    carousel->show(true);
    EXPECT_TRUE(carousel->getBlocker()->isVisible()) << "no touch while the room is marked done";
    seconds(1.5f);
    EXPECT_EQ(carousel->getCenteredIndex(), home_test::kRoomIndex + 1);
    EXPECT_FLOAT_EQ(carousel->getStrip()->getPositionX(), RoomSelectLayer::stripXFor(home_test::kRoomIndex + 1));
    EXPECT_FALSE(carousel->getBlocker()->isVisible());
}

TEST_F(RoomSelectLayerTest, ASwipeLeavesTheStripWhereItWasLetGoAndATapCentresTheNearestCard) {
    carousel->show(false);
    seconds(0.6f);
    const float start = carousel->getStrip()->getPositionX();
    struct Case {
        float moved;
        bool tap;
    };
    // A move of 20 still counts as a tap and 21 as a swipe. After -300 the next card is 276 from
    // the middle and the old one 300, yet the centred index stays, because a swipe does not choose
    // a card.
    for (const Case c : {Case{-21, false}, Case{-20, true}, Case{-300, false}}) {
        SCOPED_TRACE(c.moved);
        carousel->getStrip()->setPositionX(start);
        const engine::Vec2 down(1000, 360);
        carousel->OnTouchBegan(down);
        carousel->OnTouchMoved(down + engine::Vec2(c.moved, 0));
        carousel->OnTouchEnded(down + engine::Vec2(c.moved, 0));
        EXPECT_FLOAT_EQ(carousel->getStrip()->getPositionX(), start + c.moved) << "the strip follows the finger";
        // 1000 - 20 is nearer the next card (at 1216 - 20) than the centred one (at 640 - 20).
        EXPECT_EQ(carousel->getCenteredIndex(), c.tap ? home_test::kRoomIndex + 1 : home_test::kRoomIndex);
        // The first wait lets a tap's slide finish. The carousel is then sent back to the
        // fixture's room, since the next case measures from that centred index and strip position.
        seconds(0.6f);
        carousel->OnChangeCurrentIndex(home_test::kRoomIndex);
        seconds(0.6f);
    }
    // Half a margin off the centre, the card between shows its Enter button partly scaled.
    carousel->OnTouchBegan(engine::Vec2(640, 360));
    // The next card moves from 1216 to 928, which is 288 or half a margin from the middle, so its
    // button has half its full scale.
    carousel->OnTouchMoved(engine::Vec2(640 - 288, 360));
    EXPECT_NEAR(carousel->getEnterButton(home_test::kRoomIndex + 1)->getScale(), fScaleButLoading / 2, 1e-3);
    EXPECT_NEAR(carousel->getCard(home_test::kRoomIndex + 1)->getScale(), 0.85f, 1e-3);
}

TEST_F(RoomSelectLayerTest, TheStripStopsAtItsEnds) {
    g_nCurrentRoomIndex = 1;
    carousel->show(false);
    // The strip stands at 645, already 5 past the 640 that centres room 1. A further pull to the
    // right is refused outright, not clamped back to 640.
    carousel->getStrip()->setPositionX(RoomSelectLayer::stripXFor(1) + 5);  // room 1 right of the centre
    const float x = carousel->getStrip()->getPositionX();
    carousel->OnTouchBegan(engine::Vec2(600, 300));
    carousel->OnTouchMoved(engine::Vec2(700, 300));
    EXPECT_FLOAT_EQ(carousel->getStrip()->getPositionX(), x);
    // The refused move still updates the last touch point: from 700 to 650 is -50. Measured from
    // the first touch at 600 it would have been +50.
    carousel->OnTouchMoved(engine::Vec2(650, 300));  // back to the left is fine
    EXPECT_FLOAT_EQ(carousel->getStrip()->getPositionX(), x - 50);
    carousel->getStrip()->setPositionX(RoomSelectLayer::stripXFor(20) - 5);
    carousel->OnTouchMoved(engine::Vec2(600, 300));
    EXPECT_FLOAT_EQ(carousel->getStrip()->getPositionX(), RoomSelectLayer::stripXFor(20) - 5);
    g_nCurrentRoomIndex = home_test::kRoomIndex;
}

TEST_F(RoomSelectLayerTest, EnterOnTheCurrentRoomClosesAndEnterOnAnotherRebuildsTheRoomThere) {
    g_nAvailableRoomIndex = 5;
    carousel->show(false);
    seconds(0.6f);
    carousel->OnClickLoad(carousel->getEnterButton(home_test::kRoomIndex));
    EXPECT_FALSE(carousel->isVisible());
    EXPECT_EQ(RoomLayer::getInstance()->getRoomIndex(), home_test::kRoomIndex);

    carousel->show(false);
    // The handler is called directly, past the button's own enabled flag, so it has to check the
    // lock itself. With 5 rooms available, room 6 is locked.
    carousel->OnClickLoad(carousel->getEnterButton(6));  // locked: nothing
    EXPECT_EQ(g_nCurrentRoomIndex, home_test::kRoomIndex);
    // The new index is set and stored and the caption changes within the call. The rebuilt room is
    // looked for two frames later, through a fresh getInstance.
    carousel->OnClickLoad(carousel->getEnterButton(1));
    EXPECT_EQ(g_nCurrentRoomIndex, 1);
    EXPECT_EQ(stored(SettingsKeys::kCurrentRoomIndex), 1);
    EXPECT_EQ(carousel->getCaption(1)->getString(), AfxGetStringByLang("GENERIC_WORD:LOADING_DOTS"));
    frames(2);
    EXPECT_FALSE(carousel->isVisible());
    EXPECT_EQ(RoomLayer::getInstance()->getRoomIndex(), 1);
    g_nCurrentRoomIndex = home_test::kRoomIndex;
}

TEST_F(RoomSelectLayerTest, TheBackKeyClosesTheCarouselOrEndsTheStoryFirst) {
    carousel->show(false);
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(carousel->isVisible());
    NarrativeLayer* overlay = story();
    overlay->setNarratives({NARRATIVEINFO()}, 0);
    overlay->setVisible(true);
    overlay->start();
    key(engine::KeyCode::Escape);
    // Gives the story time to end and hide. A running transition scene would mean that the same
    // key press had also left the room screen.
    seconds(1.1f);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(runningScene()), nullptr) << "still on the room screen";
}

}  // namespace
