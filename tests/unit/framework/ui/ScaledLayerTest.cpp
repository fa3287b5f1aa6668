// pro::ScaledLayer: screen measures, proportion-keeping containers and node scales on screens of design
// proportions, wider ones and taller ones.
#include "framework/ScaledLayer.h"

#include "UiFixture.h"

using engine::Size;
using engine::Vec2;
using pro::HorizontalAnchor;
using pro::ScaledLayer;
using pro::ScaleMode;
using pro::VerticalAnchor;

namespace {

// Every test starts with _rateYX at 0, because the base fixture clears it in both SetUp and
// TearDown. That 0 marks the screen as not yet measured, so the first ScaledLayer call in a test
// measures whatever window is set at that moment.
class ScaledLayerTest : public ui_test::SceneFixture {};

// One row of the layout table: a window size, the arguments for addChildLayout and the scale and
// position its container must end up with. The design size stays 1280 x 720 in all rows.
struct LayoutCase {
    const char* name;
    Size frame;
    ScaleMode mode;
    VerticalAnchor v;
    HorizontalAnchor h;
    Vec2 containerScale;
    Vec2 position;  // of the container, from the design position (100, 200)
};

}  // namespace

// For a 1600 x 720 window the x scale is 1600 / 1280 = 1.25 and the y scale 720 / 720 = 1, so the
// rate, y over x, is 1 / 1.25 = 0.8.
TEST_F(ScaledLayerTest, MeasuresTheScreenOnce) {
    useWindow(Size(1600, 720));
    ScaledLayer::initValues();
    EXPECT_EQ(ScaledLayer::_screenSize, Size(1600, 720));
    EXPECT_EQ(ScaledLayer::_designSize, Size(1280, 720));
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, 1.25f);
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleY, 1.0f);
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 0.8f);
    useWindow(Size(1280, 960));
    // Measured afresh, this window would give (960 / 720) / 1 = 4/3, so a rate still at 0.8 shows
    // that create() left the stored values alone.
    ScaledLayer::create();  // a later screen keeps the first measures
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 0.8f);
}

// With no window view there is no frame size to read. The rate must stay 0, the unmeasured mark,
// and the node must keep its default scale instead of being multiplied by that 0.
TEST_F(ScaledLayerTest, WithoutAWindowNothingIsMeasuredAndNothingChanges) {
    director().setWindowView(nullptr);
    engine::Node* node = engine::Node::create();
    ScaledLayer::adjustNodeScale(node, ScaleMode::Fit);
    EXPECT_EQ(ScaledLayer::_rateYX, 0);
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getScaleY(), 1);
}

// A container scales about its anchored edge. From the left or bottom the design coordinate is
// multiplied: 100 * 0.8 = 80. From the right or top the distance to that edge is: 1280 - (1280 -
// 100) * 0.8 = 336, and 720 - (720 - 200) * 1.25 = 70. Only the axis that the mode rescales moves,
// so the anchor of the other axis has no effect, and an unanchored axis keeps its design position.
TEST_F(ScaledLayerTest, ContainersUndoTheStretchOnOneAxis) {
    const Size exact(1280, 720), wider(1600, 720), taller(1280, 960);
    const LayoutCase cases[] = {
        {"rate 1, fit",
         exact,
         ScaleMode::Fit,
         VerticalAnchor::Top,
         HorizontalAnchor::Left,
         {1, 1},
         {100, 200}},
        {"rate 1, fill",
         exact,
         ScaleMode::Fill,
         VerticalAnchor::Bottom,
         HorizontalAnchor::Right,
         {1, 1},
         {100, 200}},
        {"wider, no mode",
         wider,
         ScaleMode::None,
         VerticalAnchor::Top,
         HorizontalAnchor::Left,
         {1, 1},
         {100, 200}},
        // rate 0.8: fit shrinks x to the height scale, fill grows y to the width scale
        {"wider, fit, left",
         wider,
         ScaleMode::Fit,
         VerticalAnchor::Top,
         HorizontalAnchor::Left,
         {0.8f, 1},
         {80, 200}},
        {"wider, fit, right",
         wider,
         ScaleMode::Fit,
         VerticalAnchor::None,
         HorizontalAnchor::Right,
         {0.8f, 1},
         {336, 200}},
        {"wider, fit, unanchored",
         wider,
         ScaleMode::Fit,
         VerticalAnchor::None,
         HorizontalAnchor::None,
         {0.8f, 1},
         {100, 200}},
        {"wider, fill, bottom",
         wider,
         ScaleMode::Fill,
         VerticalAnchor::Bottom,
         HorizontalAnchor::Left,
         {1, 1.25f},
         {100, 250}},
        {"wider, fill, top",
         wider,
         ScaleMode::Fill,
         VerticalAnchor::Top,
         HorizontalAnchor::None,
         {1, 1.25f},
         {100, 70}},
        // rate 4/3: fit shrinks y to the width scale, fill grows x to the height scale
        {"taller, fit, bottom",
         taller,
         ScaleMode::Fit,
         VerticalAnchor::Bottom,
         HorizontalAnchor::Left,
         {1, 0.75f},
         {100, 150}},
        {"taller, fit, top",
         taller,
         ScaleMode::Fit,
         VerticalAnchor::Top,
         HorizontalAnchor::None,
         {1, 0.75f},
         {100, 330}},
        {"taller, fill, left",
         taller,
         ScaleMode::Fill,
         VerticalAnchor::Top,
         HorizontalAnchor::Left,
         {4.f / 3, 1},
         {400.f / 3, 200}},
        {"taller, fill, right",
         taller,
         ScaleMode::Fill,
         VerticalAnchor::None,
         HorizontalAnchor::Right,
         {4.f / 3, 1},
         {-880.f / 3, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the measures of the first row would hold for all later ones, since a
        // nonzero rate stops create() from measuring again.
        ScaledLayer::_rateYX = 0;
        useWindow(c.frame);
        ScaledLayer* screen = ScaledLayer::create();
        engine::Node* part = engine::Node::create();
        // An arbitrary position away from the origin, so that the (0, 0) expected below can only
        // come from addChildLayout moving the part to its container's origin.
        part->setPosition(55, 66);
        screen->addChildLayout(part, c.mode, Vec2(100, 200), c.v, c.h, 7);
        engine::Node* container = part->getParent();
        // The part is not added to the screen directly: its parent is a container made by
        // addChildLayout, which carries the scale, position and z order. The checks below
        // dereference it, so a missing one has to end the test here.
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->getParent(), screen);
        EXPECT_EQ(container->getLocalZOrder(), 7);
        EXPECT_EQ(part->getPosition(), Vec2(0, 0));
        EXPECT_NEAR(container->getScaleX(), c.containerScale.x, 1e-5);
        EXPECT_NEAR(container->getScaleY(), c.containerScale.y, 1e-5);
        EXPECT_NEAR(container->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(container->getPositionY(), c.position.y, 1e-3);
        // For the wider window with fit this compares 1.25 * 0.8 with 1 * 1; with fill, 1.25 * 1
        // with 1 * 1.25. Mode None is left out because it keeps the window's stretch.
        if (c.mode != ScaleMode::None) {
            // On screen the part shows with equal x and y scales: its design proportions.
            EXPECT_NEAR(ScaledLayer::_scaleX * container->getScaleX(),
                        ScaledLayer::_scaleY * container->getScaleY(), 1e-5);
        }
    }
}

TEST_F(ScaledLayerTest, AddingNoNodeAddsNothing) {
    ScaledLayer* screen = ScaledLayer::create();
    // Counted after create(), so the check holds whatever children the layer may start with.
    std::size_t before = screen->getChildrenCount();
    screen->addChildLayout(nullptr, ScaleMode::Fit, Vec2(), VerticalAnchor::Top, HorizontalAnchor::Left, 0);
    EXPECT_EQ(screen->getChildrenCount(), before);
}

// The factor is applied on top of the scale the node already has, and on one axis only. At rate
// 0.8 fit gives x 2 * 0.8 = 1.6 and fill gives y 3 / 0.8 = 3.75; at rate 4/3 fit gives y 3 / (4/3)
// = 2.25 and fill gives x 2 * 4/3 = 8/3.
TEST_F(ScaledLayerTest, AdjustNodeScaleMultipliesTheNodesOwnScale) {
    struct Case {
        const char* name;
        Size frame;
        ScaleMode mode;
        Vec2 scale;  // from a node at scale (2, 3)
    };
    const Case cases[] = {
        {"rate 1", Size(1280, 720), ScaleMode::Fit, {2, 3}},
        {"wider, none", Size(1600, 720), ScaleMode::None, {2, 3}},
        {"wider, fit", Size(1600, 720), ScaleMode::Fit, {1.6f, 3}},
        {"wider, fill", Size(1600, 720), ScaleMode::Fill, {2, 3.75f}},
        {"taller, fit", Size(1280, 960), ScaleMode::Fit, {2, 2.25f}},
        {"taller, fill", Size(1280, 960), ScaleMode::Fill, {8.f / 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledLayer::_rateYX = 0;
        useWindow(c.frame);
        engine::Node* node = engine::Node::create();
        node->setScale(2, 3);
        // No ScaledLayer is created in this test, so the rate is still 0 when the call begins.
        ScaledLayer::adjustNodeScale(node, c.mode);  // measures the screen itself
        EXPECT_NEAR(node->getScaleX(), c.scale.x, 1e-5);
        EXPECT_NEAR(node->getScaleY(), c.scale.y, 1e-5);
    }
}
