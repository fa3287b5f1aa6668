// Loading bars show a clamped percent of their picture; image views and texts size to their content.
#include "engine/ui/LoadingBar.h"

#include <cmath>
#include <limits>

#include "TestFrames.h"
#include "UiFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::LoadingBar;
using engine::Rect;
using engine::TextureSource;
using engine::Vec2;

// The picture is 200 wide, so one percent of the bar is 2 pixels.
class LoadingBarTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        addTestFrame("bar", 200, 20);
    }
    void TearDown() override {
        UiFixture::TearDown();
        dropTestAssets();
    }
};

// Runs one bar through all the percents. 42.5 shows 85 of 200 pixels, while -5 is kept as 0 and
// 250 as 100. NaN counts as 0; it needs its own row because every ordered comparison with NaN is
// false, so a plain range check can let it through.
TEST_F(LoadingBarTest, PercentIsClampedAndShowsThatPartOfThePicture) {
    struct Case {
        float percent;
        float kept;
        float shownWidth;  // pixels of the picture shown; 0 = nothing drawn
    };
    const Case cases[] = {
        {-5, 0, 0},      {0, 0, 0},       {42.5f, 42.5f, 85},
        {100, 100, 200}, {250, 100, 200}, {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    LoadingBar* bar = LoadingBar::create("bar", TextureSource::Frame);
    _scene->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), engine::Size(200, 20));
    // A bar created without a percent starts full.
    EXPECT_EQ(bar->getPercent(), 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getPercent(), c.kept);
        engine::Sprite* shown = bar->getRenderer();
        // At zero percent the picture is hidden instead of being given an empty rectangle, so the
        // rectangle is checked only when something shows.
        EXPECT_EQ(shown->isVisible(), c.shownWidth > 0);
        if (c.shownWidth > 0) {
            EXPECT_EQ(shown->getTextureRect(), Rect(0, 0, c.shownWidth, 20));
        }
    }
}

// 25 percent of 200 is 50 pixels, taken from the picture's right end at x 150. The anchor at the
// right middle, placed at (200, 10), keeps that end fixed while the percent changes.
TEST_F(LoadingBarTest, RightDirectionShowsThePicturesRightEndPinnedRight) {
    LoadingBar* bar = LoadingBar::create("bar", TextureSource::Frame, 25);
    bar->setDirection(LoadingBar::Direction::Right);
    engine::Sprite* shown = bar->getRenderer();
    EXPECT_EQ(shown->getTextureRect(), Rect(150, 0, 50, 20));
    EXPECT_EQ(shown->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(shown->getPosition(), Vec2(200, 10));
    // Its world box: the right quarter of the bar.
    engine::Rect box = shown->getBoundingBox();
    EXPECT_EQ(box, Rect(150, 0, 50, 20));

    // Twice the width doubles everything across: the 50 pixels cover 100 and start at 300.
    bar->setContentSize({400, 20});  // stretched: the shown part scales with it
    EXPECT_EQ(bar->getRenderer()->getBoundingBox(), Rect(300, 0, 100, 20));
}

TEST_F(LoadingBarTest, ImageViewFollowsItsPictureUntilGivenASize) {
    engine::ImageView* view = engine::ImageView::create("bar", TextureSource::Frame);
    EXPECT_EQ(view->getContentSize(), engine::Size(200, 20));
    EXPECT_FALSE(view->isTouchEnabled());
    view->setContentSize({100, 40});
    // Loading a picture again must not bring back its 200 x 20 size once a size was set by hand.
    view->loadTexture("bar", TextureSource::Frame);
    EXPECT_EQ(view->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(view->getRenderer()->getBoundingBox(), Rect(0, 0, 100, 40));

    // An unknown frame still gives a usable view, only with no size, so callers need no null check
    // for it.
    engine::ImageView* missing = engine::ImageView::create("no_such_frame", TextureSource::Frame);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
}

// The size follows the label as the text grows, until a text area is set; from then on the area is
// the size and the label sits at its middle, (150, 40).
TEST_F(LoadingBarTest, TextTakesItsLabelsSizeAndAreaSize) {
    engine::Text* text = engine::Text::create("one", "", 20);
    engine::Size oneWord = text->getContentSize();
    EXPECT_GT(oneWord.width, 0);
    text->setString("one two three");
    EXPECT_GT(text->getContentSize().width, oneWord.width);
    EXPECT_EQ(text->getContentSize(), text->getRenderer()->getContentSize());
    text->setTextAreaSize({300, 80});
    EXPECT_EQ(text->getContentSize(), engine::Size(300, 80));
    EXPECT_EQ(text->getRenderer()->getPosition(), Vec2(150, 40));
}
