// Completing a room: the banner shows once however often completion is asked for, the carousel opens after it,
// the closing lines come in order, and the camera tour runs its two objects and frames the room at its end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../items/HomeRoomFixture.h"
#include "engine/director/Transition.h"

namespace {

using home_test::HomeRoomFixture;

class RoomCompletionTest : public HomeRoomFixture {
protected:
    void SetUp() override {
        HomeRoomFixture::SetUp();
        storeBegun();
        room = openRoom();
        ASSERT_NE(room, nullptr);
    }
    static void expectPlaced(engine::Node* node, engine::Vec2 anchor, engine::Vec2 at, float sx, float sy) {
        EXPECT_NEAR(node->getAnchorPoint().x, anchor.x, 1e-4);
        EXPECT_NEAR(node->getAnchorPoint().y, anchor.y, 1e-4);
        EXPECT_NEAR(node->getPositionX(), at.x, 0.5);
        EXPECT_NEAR(node->getPositionY(), at.y, 0.5);
        EXPECT_NEAR(node->getScaleX(), sx, 1e-3);
        EXPECT_NEAR(node->getScaleY(), sy, 1e-3);
    }
    /// Where an object of the tour starts (+1) or ends (-1) its pan.
    static engine::Vec2 panPoint(float degrees, float side) {
        const float a = degrees * 0.017453292f;
        return engine::Vec2(640 + side * std::cos(a) * 150, 360 + side * std::sin(a) * 150);
    }
    static int banners() {
        int count = 0;
        for (engine::Node* child : RoomLayer::getInstance()->getChildren())
            count += child->getName() == RoomLayer::kCompleteNodeName;
        return count;
    }
    RoomLayer* room = nullptr;
};

TEST_F(RoomCompletionTest, TheBannerShowsOnceAndThenTheCarouselOpens) {
    room->completeRoom();
    engine::Settings::instance().setString(RoomLayer::kProgressKey, std::string(42, '0'));
    room->completeRoom();  // while the banner is up: stored again, no second banner
    EXPECT_EQ(banners(), 1);
    EXPECT_TRUE(room->isComplete());
    EXPECT_EQ(storedText(RoomLayer::kProgressKey)[2 * home_test::kRoomIndex + 1], '1');
    EXPECT_FALSE(room->getRoomSelectLayer()->isVisible());
    seconds(4.0f);  // "show" at 0.65 of its speed
    EXPECT_EQ(banners(), 0);
    EXPECT_TRUE(room->getRoomSelectLayer()->isVisible());
    EXPECT_EQ(g_nAvailableRoomIndex, home_test::kRoomIndex + 1);
}

TEST_F(RoomCompletionTest, TheClosingLinesComeLastLineFirst) {
    std::vector<int> modes;
    for (const NARRATIVEINFO& line : room->getEndNarratives()) modes.push_back(line.mode);
    EXPECT_EQ(modes, std::vector<int>({NARRATIVE_POST, NARRATIVE_CAMERA, NARRATIVE_CURTAIN}));
}

TEST_F(RoomCompletionTest, TheTourRevealsEachObjectAndFramesTheRoomAtItsEnd) {
    for (const char* id : {"floor", "sofa", "dust"}) item(id)->hide();
    engine::Node* decorated = room->getRoomNode();
    engine::Node* before = room->getBeforeRoomNode();
    const float sx = room->getCameraScaleX();
    const float sy = room->getCameraScaleY();
    room->startLastAnimation(true);
    ASSERT_NE(room->getChildByName(RoomLayer::kTourBlockerName), nullptr);

    struct Object {
        float x, y, angle;
    };
    const Object objects[] = {{600, 320, 135}, {520, 315, 45}};
    float elapsed = 0;
    auto until = [&](float t) {
        seconds(t - elapsed);
        elapsed = t;
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Object& o = objects[i];
        const engine::Vec2 anchor(o.x / 1280, o.y / 720);
        const float t0 = 13.5f * i;
        until(t0 + 0.05f);  // the undecorated room, zoomed in
        EXPECT_FALSE(decorated->isVisible());
        EXPECT_TRUE(before->isVisible());
        expectPlaced(before, anchor, panPoint(o.angle, 1), 1.5f * sx + 0.5f, 1.5f * sy + 0.5f);
        until(t0 + 5.2f);  // zoomed out; the flash has started
        EXPECT_NEAR(before->getScaleX(), 1.5f * sx, 1e-3);
        EXPECT_FALSE(decorated->isVisible());
        key(engine::KeyCode::Escape);  // the tour runs to its end
        until(t0 + 5.7f);  // the decorated room takes its place
        EXPECT_TRUE(decorated->isVisible());
        EXPECT_FALSE(before->isVisible());
        until(t0 + 11.6f);  // the pan across has ended
        expectPlaced(decorated, anchor, panPoint(o.angle, -1), 1.5f * sx, 1.5f * sy);
    }
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(runningScene()), nullptr) << "the back key waited";
    EXPECT_FALSE(item("floor")->isShowToolButton());
    until(27.1f);
    EXPECT_EQ(room->getChildByName(RoomLayer::kTourBlockerName), nullptr);
    EXPECT_TRUE(decorated->isVisible());
    EXPECT_FALSE(before->isVisible());
    expectPlaced(decorated, engine::Vec2(0, 0), room->getCameraOrigin(), sx, sy);
    seconds(0.5f);
    EXPECT_TRUE(item("floor")->isShowToolButton()) << "a replay ends with the room's next step";
}

}  // namespace
