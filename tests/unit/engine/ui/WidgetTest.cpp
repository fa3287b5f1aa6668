// Widgets click on a touch that begins and ends on their box, and obey the enabled and visibility rules.
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"

using engine::Vec2;
using engine::Widget;
using TouchType = engine::Widget::TouchEventType;

namespace {

/// Records the kind of each draw call and the quads drawn.
class CallRecorder : public engine::Renderer {
public:
    void beginFrame(engine::Size, engine::Color4B) override {}
    void endFrame() override {}
    // A clipping mask is drawn through this call too, so its quad lands in the same list as the
    // visible ones.
    void drawQuads(engine::Texture*, const engine::Quad* quads, std::size_t count,
                   engine::BlendMode) override {
        calls.push_back("quads");
        // The parameter hides the member of the same name, hence the explicit this. The quads are
        // copied so that a test can still read them once the visit is over.
        this->quads.insert(this->quads.end(), quads, quads + count);
    }
    void drawTriangleStrip(engine::Texture*, const engine::Vertex*, std::size_t, engine::BlendMode) override {
        calls.push_back("strip");
    }
    void beginStencil(bool, float) override { calls.push_back("stencil"); }
    void beginClippedContent() override { calls.push_back("clipped"); }
    void endStencil() override { calls.push_back("end"); }

    // Keeps the order across all kinds of call. Its indices do not match those of quads, since
    // strips and stencil calls add an entry here but no quad.
    std::vector<std::string> calls;
    std::vector<engine::Quad> quads;
};

/// A 100 x 50 touchable widget centred at (200, 100) in `parent`.
Widget* addWidget(engine::Node* parent, Vec2 position = {200, 100}) {
    Widget* widget = Widget::create();
    // With its centre at (200, 100) the box spans x 150 to 250 and y 75 to 125, which the touch
    // points in the tests rely on.
    widget->setContentSize({100, 50});
    widget->setPosition(position);
    widget->setTouchEnabled(true);
    parent->addChild(widget);
    return widget;
}

}  // namespace

using WidgetTest = UiFixture;

TEST_F(WidgetTest, ClickNeedsATouchThatBeginsAndEndsOnAnEnabledVisibleWidget) {
    struct Case {
        const char* name;
        // Left null when the case needs no change to the widget or its holder.
        std::function<void(Widget*, engine::Node* holder)> setUp;
        Vec2 begin, end;
        int clicks;
    };
    // The plain box is x 150..250, y 75..125, and its corner (150, 75) counts as inside. A holder
    // scaled by 2 moves the centre to (400, 200) and the box to x 300..500, so 480 hits only if
    // the parent's transform is applied. A quarter turn gives x 175..225, y 50..150: (200, 140) is
    // inside only the turned box and (240, 100) only the unturned one.
    const Case cases[] = {
        {"inside", nullptr, {200, 100}, {210, 110}, 1},
        {"edge of the box", nullptr, {150, 75}, {150, 75}, 1},
        {"begins outside", nullptr, {260, 100}, {200, 100}, 0},
        {"ends outside", nullptr, {200, 100}, {260, 100}, 0},
        {"disabled", [](Widget* w, engine::Node*) { w->setEnabled(false); }, {200, 100}, {200, 100}, 0},
        {"not touch enabled",
         [](Widget* w, engine::Node*) { w->setTouchEnabled(false); },
         {200, 100},
         {200, 100},
         0},
        {"hidden", [](Widget* w, engine::Node*) { w->setVisible(false); }, {200, 100}, {200, 100}, 0},
        {"hidden ancestor",
         [](Widget*, engine::Node* holder) { holder->setVisible(false); },
         {200, 100},
         {200, 100},
         0},
        {"scaled up by its parent",
         [](Widget*, engine::Node* holder) { holder->setScale(2); },
         {480, 200},
         {480, 200},
         1},
        {"turned a quarter", [](Widget* w, engine::Node*) { w->setRotation(90); }, {200, 140}, {200, 140}, 1},
        {"turned, outside its turned box",
         [](Widget* w, engine::Node*) { w->setRotation(90); },
         {240, 100},
         {240, 100},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A holder for each case lets its changes and its widget go together at the end of the
        // pass, so no earlier widget shares the spot with a later one.
        engine::Node* holder = engine::Node::create();
        _scene->addChild(holder);
        Widget* widget = addWidget(holder);
        int clicks = 0;
        widget->addClickEventListener([&](engine::Ref* sender) {
            EXPECT_EQ(sender, widget);
            ++clicks;
        });
        // Calling an empty std::function throws, so the null cases are skipped here.
        if (c.setUp) c.setUp(widget, holder);
        // The drag also sends a Moved at the end point, so "begins outside" slides onto the widget
        // before the release and still must not click.
        drag({c.begin, c.end});
        EXPECT_EQ(clicks, c.clicks);
        holder->removeFromParent();
    }
}

TEST_F(WidgetTest, TouchEventsReportEachPhaseAndAnEndOutsideAsCanceled) {
    Widget* widget = addWidget(_scene.get());
    std::vector<TouchType> events;
    widget->addTouchEventListener([&](engine::Ref*, TouchType type) { events.push_back(type); });

    // Two points make three events, since the second is sent as Moved and again as the end. At x
    // 205 the finger is still inside the box, so the touch finishes as Ended.
    drag({{200, 100}, {205, 100}});
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::Began, TouchType::Moved, TouchType::Ended}));
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(200, 100));
    EXPECT_EQ(widget->getTouchEndPosition(), Vec2(205, 100));

    events.clear();
    // The release at x 400 lies beyond the right edge at 250, so the last event becomes Canceled
    // in place of Ended.
    drag({{200, 100}, {400, 100}});
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::Began, TouchType::Moved, TouchType::Canceled}));
}

TEST_F(WidgetTest, PressedLookFollowsTheFingerInAndOutOfTheBox) {
    Widget* widget = addWidget(_scene.get());
    touch(engine::TouchPhase::Began, {200, 100});
    EXPECT_TRUE(widget->isHighlighted());
    // The press goes on while the finger is away: the look is worked out anew on each move, so
    // coming back to x 200 lights the widget again. The release clears it even though it happens
    // inside the box.
    touch(engine::TouchPhase::Moved, {400, 100});
    EXPECT_FALSE(widget->isHighlighted());
    touch(engine::TouchPhase::Moved, {200, 100});
    EXPECT_TRUE(widget->isHighlighted());
    touch(engine::TouchPhase::Ended, {200, 100});
    EXPECT_FALSE(widget->isHighlighted());
}

TEST_F(WidgetTest, FrontWidgetSwallowsTheTouchUnlessToldNotTo) {
    Widget* back = addWidget(_scene.get());
    // Both widgets cover the same box, and the one added later is in front and gets the touch
    // first.
    Widget* front = addWidget(_scene.get());
    int backClicks = 0, frontClicks = 0;
    back->addClickEventListener([&](engine::Ref*) { ++backClicks; });
    front->addClickEventListener([&](engine::Ref*) { ++frontClicks; });

    tap({200, 100});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Now the front widget still clicks but lets the touch through, so this tap raises both
    // counts: 1 to 2 in front, 0 to 1 behind.
    front->setSwallowTouches(false);
    tap({200, 100});
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(WidgetTest, ClippingPanelHidesTouchesOutsideItsBox) {
    engine::Panel* panel = engine::Panel::create();
    panel->setContentSize({100, 100});  // (0, 0) to (100, 100)
    panel->setClippingEnabled(true);
    _scene->addChild(panel);
    Widget* widget = addWidget(panel, {100, 50});  // spans x 50..150: half of it outside the panel
    int clicks = 0;
    widget->addClickEventListener([&](engine::Ref*) { ++clicks; });

    // x 120 is on the widget but past the panel's edge at 100, so the clipping panel keeps the
    // touch from its child. x 80 is inside both boxes. With clipping off, the same point at 120
    // clicks.
    tap({120, 50});
    EXPECT_EQ(clicks, 0);
    tap({80, 50});
    EXPECT_EQ(clicks, 1);
    panel->setClippingEnabled(false);
    tap({120, 50});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ClickMayRemoveTheWidgetAndReplaceItsListener) {
    Widget* widget = addWidget(_scene.get());
    // Holds a reference across the removal, so that getParent can be asked of a live widget
    // afterwards.
    engine::RefPtr<Widget> watch(widget);
    int clicks = 0;
    widget->addClickEventListener([&](engine::Ref*) {
        ++clicks;
        // The lambda goes on to read its captured widget after its own listener has been replaced,
        // so the widget has to keep the running callable alive until it returns.
        widget->addClickEventListener(nullptr);
        widget->removeFromParent();
    });
    tap({200, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(watch->getParent(), nullptr);
    tap({200, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, DisablingDuringAPressCancelsTheClick) {
    Widget* widget = addWidget(_scene.get());
    int clicks = 0;
    widget->addClickEventListener([&](engine::Ref*) { ++clicks; });
    touch(engine::TouchPhase::Began, {200, 100});
    // The release lands on the box, so only the change of state in mid-press can stop the click.
    // Disabling also takes away the bright look.
    widget->setEnabled(false);
    touch(engine::TouchPhase::Ended, {200, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(widget->isBright());
}

TEST_F(WidgetTest, WidgetAddedAgainAfterRemovalStillTakesTouches) {
    Widget* widget = addWidget(_scene.get());
    // Without this reference the removal could free the widget before it is added again.
    engine::RefPtr<Widget> keep(widget);
    int clicks = 0;
    widget->addClickEventListener([&](engine::Ref*) { ++clicks; });
    widget->removeFromParent();  // cleanup drops its listener
    // Being added again has to register the widget for touches anew. The click callback is stored
    // in the widget itself and survives the removal.
    _scene->addChild(widget);
    tap({200, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ClippingPanelDrawsItsBackgroundAndChildrenInsideAStencilOfItsBox) {
    engine::Panel* panel = engine::Panel::create();
    panel->setContentSize({100, 50});
    panel->setPosition({10, 20});
    panel->setBackgroundColor({255, 0, 0, 200});
    panel->setOpacity(51);
    panel->setClippingEnabled(true);
    engine::Panel* child = engine::Panel::create();
    child->setContentSize({10, 10});
    child->setBackgroundColor({0, 0, 255, 255});
    panel->addChild(child);
    _scene->addChild(panel);

    CallRecorder recorder;
    // The identity transform makes the recorded corners scene coordinates.
    _scene->visit(recorder, engine::AffineTransform::IDENTITY);
    // The first quads call is the mask and comes before the clipped content begins. The next two
    // are the panel's background and the child, both drawn before the stencil ends.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"stencil", "quads", "clipped", "quads", "quads", "end"}));
    // Stops the test here if a quad is missing, as the lines below index all three.
    ASSERT_EQ(recorder.quads.size(), 3u);
    const engine::Quad& mask = recorder.quads[0];
    EXPECT_EQ(Vec2(mask.bl.x, mask.bl.y), Vec2(10, 20));
    // The panel's corner is at its position, so the mask ends at (10 + 100, 20 + 50).
    EXPECT_EQ(Vec2(mask.tr.x, mask.tr.y), Vec2(110, 70));
    // 200 * 51 / 255 = 40.
    EXPECT_EQ(recorder.quads[1].bl.color, engine::Color4B(255, 0, 0, 40));  // alpha 200 at opacity 51
    EXPECT_EQ(recorder.quads[2].bl.color.a, 51);  // the child's opacity cascades from the panel

    recorder.calls.clear();
    // A hidden panel must open no stencil and draw no child, so not one call is recorded.
    panel->setVisible(false);
    _scene->visit(recorder, engine::AffineTransform::IDENTITY);
    EXPECT_TRUE(recorder.calls.empty());
}
