// Scroll views: percent jumps, timed scrolls, drags within bounds and through children, offsets, bounce.
#include "engine/ui/ScrollView.h"

#include <vector>

#include "UiFixture.h"
#include "engine/ui/ClipScrollView.h"

using engine::ScrollView;
using engine::Vec2;

namespace {

/// A 100 x 100 view at (0, 0) over a 400 x 500 inner container.
ScrollView* addScrollView(engine::Node* parent, ScrollView::Direction direction) {
    // With these sizes the inner container moves between -300 and 0 in x, which is 100 - 400, and
    // between -400 and 0 in y, which is 100 - 500. The tests below count on these limits.
    ScrollView* view = ScrollView::create();
    view->setContentSize({100, 100});
    view->setInnerContainerSize({400, 500});
    view->setDirection(direction);
    parent->addChild(view);
    return view;
}

}  // namespace

using ScrollViewTest = UiFixture;

// The y axis points up, so the top shows at y -400 and the bottom at 0. Vertical percents count
// from the top: 25 gives -400 + 100 = -300. Horizontal ones count from the left: 50 gives -150.
TEST_F(ScrollViewTest, StartsShowingTheTopAndJumpsToPercents) {
    ScrollView* view = addScrollView(_scene.get(), ScrollView::Direction::Both);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    struct Case {
        const char* name;
        void (*jump)(ScrollView*);
        Vec2 position;
    };
    // The rows share one view and run in order. The row for horizontal 50 expects y 0 because the
    // row before it left the view at the bottom.
    const Case cases[] = {
        {"vertical 100 shows the bottom", [](ScrollView* v) { v->jumpToPercentVertical(100); }, {0, 0}},
        {"vertical 0 shows the top", [](ScrollView* v) { v->jumpToPercentVertical(0); }, {0, -400}},
        {"vertical 25", [](ScrollView* v) { v->jumpToPercentVertical(25); }, {0, -300}},
        {"vertical above 100 is 100", [](ScrollView* v) { v->jumpToPercentVertical(250); }, {0, 0}},
        {"horizontal 50 keeps y", [](ScrollView* v) { v->jumpToPercentHorizontal(50); }, {-150, 0}},
        {"both",
         [](ScrollView* v) {
             v->jumpToPercentBothDirection({100, 50});
         },
         {-300, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.jump(view);
        EXPECT_EQ(view->getInnerContainerPosition(), c.position);
    }
}

TEST_F(ScrollViewTest, InnerContainerIsNeverSmallerThanTheViewAndHoldsTheChildren) {
    ScrollView* view = addScrollView(_scene.get(), ScrollView::Direction::Vertical);
    // Both sides are below the view's and are raised to 100. The container then just fills the
    // view, so the only position left is (0, 0).
    view->setInnerContainerSize({50, 20});
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(100, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    engine::Node* child = engine::Node::create();
    child->setName("item");
    view->addChild(child);
    // addChild on the view hands the child to the inner container, so its parent is not the view
    // itself. Finding and removing still work through the view.
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->findByName("item"), child);
    view->removeChild(child);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, TimedScrollMovesOverGameTime) {
    ScrollView* view = addScrollView(_scene.get(), ScrollView::Direction::Vertical);
    // The way is 400 points in one second at a steady speed, so 30 frames, half a second, lead to
    // -200. The further 31 go one frame past the end, where the position must be exact and the
    // scroll finished.
    view->scrollToPercentVertical(100, 1.0f, false);
    frames(30);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200, 0.5f);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(31);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, DragMovesAlongItsDirectionAndStopsAtTheBounds) {
    ScrollView* view = addScrollView(_scene.get(), ScrollView::Direction::Vertical);
    drag({{50, 50}, {50, 70}, {80, 120}});  // 70 up, 30 right (ignored: vertical)
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -330));
    // The finger goes down by 98, which would lead from -330 to -428, so the view stops at -400.
    drag({{50, 99}, {50, 1}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));  // the top edge: no further
    // Five drags of 98 make 490 points, more than the 400 there are, so the last one runs into the
    // limit at 0.
    for (int i = 0; i < 5; ++i) drag({{50, 1}, {50, 99}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));  // the bottom edge
}

TEST_F(ScrollViewTest, DraggingFromAChildButtonScrollsAndCancelsItsClick) {
    ScrollView* view = addScrollView(_scene.get(), ScrollView::Direction::Vertical);
    engine::Widget* button = engine::Widget::create();
    button->setTouchEnabled(true);
    // The button fills the whole inner container, so every touch in this test begins on it and
    // reaches the view only through it.
    button->setContentSize({100, 500});
    button->setAnchorPoint({0, 0});
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });

    drag({{50, 50}, {50, 55}, {50, 55}});  // within the threshold: a click, no scroll
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    // The finger moves 20 and then 40 points. The move that crosses the threshold counts in full,
    // so the view goes from -400 to -340, and the button loses its highlight and its click.
    drag({{50, 20}, {50, 40}, {50, 80}});  // a drag
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -340));  // the move past the threshold, then 40
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheViewCannotBePressed) {
    ScrollView* view = addScrollView(_scene.get(), ScrollView::Direction::Vertical);
    engine::Widget* button = engine::Widget::create();
    button->setTouchEnabled(true);
    button->setContentSize({100, 100});
    button->setAnchorPoint({0, 0});
    button->setPosition({0, 250});  // inner y 250..350: outside the view while the top shows
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });

    tap({50, 150 - 400 + 250});  // where the button is, below the view
    EXPECT_EQ(clicks, 0);
    view->jumpToPercentVertical(50);  // inner y -200: the button spans 50..150 of the view
    // The view shows only the part of the button from 50 to 100, and y 60 lies in it.
    tap({50, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ClipScrollViewOffsetsBounceAndReportEveryScroll) {
    engine::ClipScrollView* view = engine::ClipScrollView::create({100, 100});
    // 100 - 1000 gives the lowest offset of -900, where the top end of the content shows.
    view->setContainerSize({100, 1000});
    _scene->addChild(view);
    std::vector<float> seen;
    view->setOnScroll([&](engine::ClipScrollView* v) { seen.push_back(v->getContentOffset().y); });
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -900));

    view->setContentOffset({0, -500});
    EXPECT_EQ(seen, std::vector<float>{-500});
    view->setContentOffset({0, -100}, true);
    // Takes the length from the class constant, so the test follows when that changes; the added
    // frame carries it past the end of the animation.
    frames(static_cast<int>(engine::ClipScrollView::kAnimatedOffsetSeconds * 60) + 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    // The jump gave a single report, so the others come from the animation, which reports while it
    // moves and not just on arrival.
    EXPECT_GT(seen.size(), 3u);

    view->setContentOffsetInDuration({0, -900}, 0.5f);
    frames(31);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900));

    // A drag past the top end pulls at half speed (40 points of finger, 20 of offset), then slides back.
    touch(engine::TouchPhase::Began, {50, 50});
    // The finger goes from 50 to 10, 40 points past the end. Half of that is added to the offset:
    // -900 - 20 = -920.
    touch(engine::TouchPhase::Moved, {50, 30});
    touch(engine::TouchPhase::Moved, {50, 10});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -920));
    // The pull lasts only as long as the touch; 13 frames after the release the offset is back at
    // its limit.
    touch(engine::TouchPhase::Ended, {50, 10});
    frames(13);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900));
}

// The callback sets the offset from inside its own call. Setting 40 calls it once, its correction
// to 0 calls it again, and there the test for y above 0 ends the chain, which makes two calls.
// Without that condition the callback would call itself without end.
TEST_F(ScrollViewTest, ScrollCallbackMayCorrectTheOffset) {
    engine::ClipScrollView* view = engine::ClipScrollView::create({100, 100});
    view->setContainerSize({100, 1000});
    _scene->addChild(view);
    int calls = 0;
    view->setOnScroll([&](engine::ClipScrollView* v) {
        ++calls;
        if (v->getContentOffset().y > 0) v->setContentOffset({0, 0});
    });
    view->setContentOffset({0, 40});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(calls, 2);
}
