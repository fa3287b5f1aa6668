// PositionConvert: a node's top-left corner in world and screen coordinates, and the colour packings.
#include "app/services/PositionConvert.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

class PositionConvertTest : public ::testing::Test {
protected:
    PositionConvertTest() {
        // A 640 x 720 window shows the 1280 x 720 design at x scale 0.5 and y scale 1.
        engine::WindowView* view = engine::WindowView::createHeadless(engine::Size(640, 720));
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        engine::Director::instance().setWindowView(view);
        parent = engine::Node::create();
        parent->setPosition(100, 50);
        parent->setScale(2);
        node = engine::Node::create();
        node->setContentSize(engine::Size(40, 20));
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(10, 10);
        parent->addChild(node);
    }
    ~PositionConvertTest() override { test_support::resetEngine(); }

    engine::RefPtr<engine::Node> parent;
    engine::Node* node = nullptr;
};

TEST_F(PositionConvertTest, TheCornerIsTheWorldPositionLessHalfTheBoxScaledByTheParent) {
    // World point of (10, 10) in a parent at (100, 50) scaled 2: (120, 70); half the box is 20 x 10.
    EXPECT_EQ(PositionConvert::convertToParent(parent.get(), node), engine::Vec2(120 - 20 * 2, 70 + 10 * 2));
}

TEST_F(PositionConvertTest, TheScreenRectangleCountsFromTheTopInPixels) {
    const engine::Rect rect = PositionConvert::convertToUI(parent.get(), node);
    EXPECT_FLOAT_EQ(rect.origin.x, 80 * 0.5f);
    EXPECT_FLOAT_EQ(rect.origin.y, 720 - 90);
    EXPECT_FLOAT_EQ(rect.size.width, 40 * 2 * 0.5f);
    EXPECT_FLOAT_EQ(rect.size.height, 20 * 2);
    EXPECT_EQ(PositionConvert::convertSize(101), 50);  // the smaller scale, truncated
}

TEST(PositionConvertColours, PackingsByTable) {
    struct Case {
        int packed;
        engine::Color3B colour;
    };
    const Case cases[] = {
        {0x123456, {0x12, 0x34, 0x56}},
        {0x7F123456, {0x12, 0x34, 0x56}},  // bits above blue, green and red are dropped
        {-1, {0xFF, 0xFF, 0xFF}},          // a negative value keeps its low bytes
        {0, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(PositionConvert::int2rgb(c.packed), c.colour) << c.packed;
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B(0x12, 0x34, 0x56, 0x78)), 0x78123456u);
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B::WHITE), 0xFFFFFFFFu);
}

}  // namespace
