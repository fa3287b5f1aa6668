// The window view: design resolution, exact-fit stretching and frame-to-design conversion.
#include <gtest/gtest.h>

#include "engine/director/WindowView.h"

using namespace engine;

namespace {

// Headless views stand in for a real window: one test sets a design size that differs from the
// frame and compares scales and converted points with worked values, the other puts a factory
// behind createWithRect and checks that a zero extent is refused.
TEST(WindowView, ExactFitStretchesEachAxisAndFlipsY) {
    RefPtr<WindowView> view(WindowView::createHeadless(Size(800, 400)));
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(view->getScaleX(), 800.0f / 1280);
    EXPECT_FLOAT_EQ(view->getScaleY(), 400.0f / 720);
    EXPECT_EQ(view->getVisibleSize(), Size(1280, 720));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    struct Case {
        Vec2 frame, design;
    };
    // Frame y grows downwards and design y upwards. Frame (200, 300) gives x = 200 * 1280 / 800 =
    // 320 and y = 720 - 300 * 720 / 400 = 180.
    const Case cases[] = {
        {{0, 0}, {0, 720}}, {{800, 400}, {1280, 0}}, {{400, 200}, {640, 360}}, {{200, 300}, {320, 180}}};
    for (const Case& c : cases) {
        Vec2 design = view->frameToDesign(c.frame);
        EXPECT_NEAR(design.x, c.design.x, 1e-3);
        EXPECT_NEAR(design.y, c.design.y, 1e-3);
    }
    view.reset();
    ReleasePool::drain();
}

TEST(WindowView, FactoryMakesTheViewsAndBadSizesAreRefused) {
    WindowView::setFactory([](const std::string& title, Rect rect, float) {
        // Doubling the rect proves that the factory ran: 800 by 400 comes back as 1600 by 800.
        return WindowView::createHeadless(Size(rect.size.width * 2, rect.size.height * 2), title);
    });
    RefPtr<WindowView> view(WindowView::createWithRect("Roomvista", Rect(0, 0, 800, 400)));
    // The factory is a static setting, so it is cleared at once to keep it from reaching later
    // tests.
    WindowView::setFactory(nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(1600, 800));
    EXPECT_EQ(view->getTitle(), "Roomvista");

    EXPECT_EQ(WindowView::createHeadless(Size(0, 400)), nullptr);
    view->setDesignResolutionSize(0, 720, ResolutionPolicy::ExactFit);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1600, 800));  // unchanged
    view.reset();
    ReleasePool::drain();
}

}  // namespace
