// Label: content sizes measured without GL, dimensions and alignment, bitmap-font glyph layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

// Builds labels from a TrueType file and from a small bitmap font, reads the content size back
// after setters, and checks placement through the quads that draw() records for the running scene.
// The TrueType tests compare a label with the font's own measurement or with another state of the
// same label, so few glyph sizes are written down. The bitmap tests use exact numbers, because
// their fixture writes the font's metrics itself. References into draw().calls point into the
// fixture's renderer and must not be read after the next draw().
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using LabelTest = SceneFixture;

TEST_F(LabelTest, TrueTypeContentSizeIsTheMeasuredTextOrTheDimensions) {
    Label* label = Label::createWithTTF("Level 12", kFont, 30);
    Size measured = FontCache::instance().measureText(kFont, 30, "Level 12");
    EXPECT_GT(measured.width, 0);
    EXPECT_EQ(label->getContentSize(), measured);
    label->setString("Level 12\nand more");
    // The factor 1.5 tells two lines from one without fixing the font's line spacing.
    EXPECT_GT(label->getContentSize().height, measured.height * 1.5f);
    label->setDimensions(400, 0);  // a width; the height follows the text
    EXPECT_EQ(label->getContentSize().width, 400);
    label->setDimensions(400, 100);
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
    // With both dimensions set the text has no say in the size, so emptying it changes nothing.
    // The size drops to zero only once the dimensions are 0 again.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, WrapWidthAndOutlineChangeTheMeasure) {
    Label* label = Label::createWithTTF("one two three four five six", kFont, 20);
    Size oneLine = label->getContentSize();
    label->setMaxLineWidth(oneLine.width / 2);
    EXPECT_LE(label->getContentSize().width, oneLine.width / 2);
    float wrappedHeight = label->getContentSize().height;
    EXPECT_GT(wrappedHeight, oneLine.height);
    // A width of 0 turns wrapping off, so the text is one line again and only the outline can make
    // it wider than oneLine.
    label->setMaxLineWidth(0);
    label->enableOutline(Color4B::BLACK, 2);
    EXPECT_GT(label->getContentSize().width, oneLine.width);
}

TEST_F(LabelTest, TrueTypePictureIsPlacedByTheAlignments) {
    Label* label =
        Label::createWithTTF("Hi", kFont, 24, Size(200, 100), TextAlign::Right, TextVAlign::Bottom);
    // With this anchor and no position set, the 200 x 100 box starts at the scene's origin, so its
    // edges read directly as quad coordinates.
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _scene->addChild(label);
    const auto& calls = draw().calls;
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(calls[0].texture, nullptr);
    const Quad& q = calls[0].quads[0];
    EXPECT_FLOAT_EQ(q.br.x, 200);  // right edge
    EXPECT_FLOAT_EQ(q.bl.y, 0);    // bottom edge
    EXPECT_FLOAT_EQ(q.tr.x - q.tl.x, static_cast<float>(calls[0].texture->width()));
    label->setAlignment(TextAlign::Center, TextVAlign::Top);
    const Quad& centred = draw().calls.at(0).quads[0];
    // Leaves room for half a unit: a picture 25 wide that starts on a whole pixel, 87 or 88, has
    // its centre at 99.5 or 100.5.
    EXPECT_NEAR((centred.bl.x + centred.br.x) / 2, 100, 0.51);
    EXPECT_FLOAT_EQ(centred.tl.y, 100);
}

class BitmapLabelTest : public SceneFixture {
protected:
    // The base SetUp makes the scene that the labels are added to. The folder must come before the
    // font file, since an ofstream creates no folders. The stream is a temporary, so the file is
    // closed at the end of its statement, before a test reads it.
    void SetUp() override {
        SceneFixture::SetUp();
        _folder = ::testing::TempDir() + "bmlabel/";
        std::filesystem::create_directories(_folder);
        ASSERT_TRUE(Image(64, 64).savePng(_folder + "page.png"));
        // 'A' 10 wide advancing 12; 'B' 8 wide advancing 9; space advancing 5; lines 20 high.
        std::ofstream(_folder + "test.fnt")
            << "info face=\"t\" size=16\n"
               "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
               "page id=0 file=\"page.png\"\n"
               "chars count=3\n"
               "char id=65 x=0 y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=12\n"
               "char id=66 x=10 y=0 width=8 height=14 xoffset=0 yoffset=2 xadvance=9\n"
               "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5\n";
    }
    std::string _folder;
};

TEST_F(BitmapLabelTest, GlyphAdvancesAndLineHeightGiveTheSizeAndQuads) {
    Label* label = Label::createWithBMFont(_folder + "test.fnt", "AB");
    ASSERT_TRUE(label->isBitmapFont());
    // The width is the sum of the advances, 12 + 9 = 21, not the right edge of B's picture, which
    // is 12 + 8 = 20.
    EXPECT_EQ(label->getContentSize(), Size(21, 20));
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 0);
    label->setColor({255, 0, 0});
    _scene->addChild(label);
    const auto& calls = draw().calls;
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].quads.size(), 2u);  // the space has no picture; here there is none anyway
    const Quad& a = calls[0].quads[0];
    EXPECT_EQ(Vec2(a.tl.x, a.tl.y), Vec2(101, 18));  // pen 0 + xoffset 1; line top 20 - yoffset 2
    // Right edge 101 + width 10 = 111; bottom 18 - height 14 = 4.
    EXPECT_EQ(Vec2(a.br.x, a.br.y), Vec2(111, 4));
    EXPECT_EQ(a.tl.color, (Color4B{255, 0, 0, 255}));
    const Quad& b = calls[0].quads[1];
    // Label position 100 + A's advance 12 + B's xoffset 0.
    EXPECT_EQ(b.tl.x, 112);
    EXPECT_FLOAT_EQ(b.tl.u, 10 / 64.f);
}

TEST_F(BitmapLabelTest, WrapsAtTheMaximumLineWidthAndAligns) {
    // "AB" takes 21, but "AB AB" would take 21 + 5 + 21 = 47 and "AB A" 38, so each word gets its
    // own line: three lines of 20.
    Label* label = Label::createWithBMFont(_folder + "test.fnt", "AB AB A", TextAlign::Center, 25);
    EXPECT_EQ(label->getContentSize(), Size(25, 60));  // "AB" / "AB" / "A", each within 25
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _scene->addChild(label);
    const auto& quads = draw().calls.at(0).quads;
    // Five letters; the spaces at the line breaks add no quads, which makes index 4 the last "A".
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_FLOAT_EQ(quads[4].tl.x, (25 - 12) / 2.f + 1);  // the last line's "A", centred in the width 25
    // y grows upwards from the box's bottom, so the last of the three lines spans 0 to 20.
    EXPECT_FLOAT_EQ(quads[4].tl.y, 20 - 2);
}

TEST_F(BitmapLabelTest, MissingFontGivesAnEmptyLabel) {
    // Has to exist before the label is created, because the warning is logged during creation.
    LogCapture log;
    Label* label = Label::createWithBMFont(_folder + "missing.fnt", "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_TRUE(log.contains("missing.fnt", LogLevel::Warning));
    _scene->addChild(label);
    EXPECT_TRUE(draw().calls.empty());
}

}  // namespace
