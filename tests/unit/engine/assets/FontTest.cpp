// TrueType text measuring and rendering with its fallbacks, line wrapping, and bitmap fonts.
#include "engine/assets/FontCache.h"

#include <gtest/gtest.h>

#include "AssetTestFolder.h"
#include "engine/assets/detail/FntReader.h"
#include "engine/assets/detail/TextLayout.h"
#include "engine/core/Log.h"

using engine::FontCache;
using engine::Image;
using engine::Size;

namespace {
// Exercises measuring, wrapping and rendering through FontCache, the wrapLines helper on its own,
// and bitmap fonts read from .fnt text. Tests that use the cache build an AssetTestFolder and
// decide which fonts exist in it, which makes the fallbacks reachable. TrueType tests copy a real
// font from the fixed path below, so it must be installed on the machine. Their sizes are mostly
// compared with each other, not with fixed numbers, because glyph widths come from the font file.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void installFont(const AssetTestFolder& folder, const std::string& relative) {
    // copy_file creates no folders, so the parent has to exist first. The copy throws if the
    // system font is absent, which fails the test at this point.
    std::filesystem::create_directories(std::filesystem::path(folder.path(relative)).parent_path());
    std::filesystem::copy_file(kSystemFont, folder.path(relative));
}

// Takes a plain function pointer, so a lambda passed here must not capture anything.
int countPixels(const Image& image, bool (*test)(engine::Color4B)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += test(image.pixelAt(x, y)) ? 1 : 0;
    }
    return count;
}
}  // namespace

TEST(FontCache, MeasuresWrapsAndRendersWhiteText) {
    AssetTestFolder folder;
    installFont(folder, "fonts/ui.ttf");
    FontCache& fonts = FontCache::instance();
    const Size hello = fonts.measureText("fonts/ui.ttf", 24, "Hello");
    const Size both = fonts.measureText("fonts/ui.ttf", 24, "Hello World");
    EXPECT_GT(hello.width, 30);
    EXPECT_GT(hello.height, 20);
    EXPECT_GT(both.width, hello.width);
    EXPECT_EQ(both.height, hello.height);

    // Wide enough for either word alone, so the break falls at the space and neither word has to
    // be cut.
    const float wrapWidth = std::max(hello.width, fonts.measureText("fonts/ui.ttf", 24, "World").width) + 5;
    const Size wrapped = fonts.measureText("fonts/ui.ttf", 24, "Hello World", wrapWidth);
    EXPECT_LE(wrapped.width, wrapWidth);
    EXPECT_EQ(wrapped.height, 2 * hello.height);
    EXPECT_EQ(fonts.measureText("fonts/ui.ttf", 24, "Hello\nWorld").height, 2 * hello.height);

    Image picture = fonts.renderText("fonts/ui.ttf", 24, "Hello World", {.wrapWidth = wrapWidth});
    // The picture must have exactly the measured size, since callers may lay out text by measuring
    // before anything is drawn.
    EXPECT_EQ(Size(picture.width(), picture.height()), wrapped);
    EXPECT_GT(countPixels(picture, [](engine::Color4B c) { return c.a > 0; }), 50);
    // Counts drawn pixels that are not white and expects none. Soft glyph edges must show in alpha
    // alone; colour darkened by coverage would be caught here.
    EXPECT_EQ(countPixels(picture, [](engine::Color4B c) { return c.a > 0 && (c.r != 255 || c.b != 255); }),
              0);
    EXPECT_TRUE(fonts.renderText("fonts/ui.ttf", 24, "").isEmpty());
}

TEST(FontCache, OutlineGrowsTheBlockAndHasItsOwnColour) {
    AssetTestFolder folder;
    installFont(folder, "fonts/ui.ttf");
    FontCache& fonts = FontCache::instance();
    const Size plain = fonts.measureText("fonts/ui.ttf", 24, "Go");
    const Size outlined = fonts.measureText("fonts/ui.ttf", 24, "Go", 0, 2);
    // The outline goes around the whole block: 2 points on each of two sides adds 4 to both width
    // and height.
    EXPECT_EQ(outlined, Size(plain.width + 4, plain.height + 4));
    Image picture = fonts.renderText(
        "fonts/ui.ttf", 24, "Go",
        {.outlinePoints = 2, .textColor = {255, 255, 0, 255}, .outlineColor = {0, 0, 255, 255}});
    EXPECT_EQ(Size(picture.width(), picture.height()), outlined);
    // Only exact matches count, so pixels blended between text and outline are left out. The low
    // threshold asks just for a solid area of each colour.
    EXPECT_GT(countPixels(picture, [](engine::Color4B c) { return c == engine::Color4B(0, 0, 255, 255); }),
              10);
    EXPECT_GT(countPixels(picture, [](engine::Color4B c) { return c == engine::Color4B(255, 255, 0, 255); }),
              10);
}

TEST(FontCache, MissingFontFallsBackToTheDefaultOnceLogged) {
    AssetTestFolder folder;
    installFont(folder, FontCache::kDefaultFontPath);
    folder.write("fonts/corrupt.ttf", "not a font");
    FontCache& fonts = FontCache::instance();
    // Measuring with the default font first gives the expected size and also loads that font, so
    // its loading cannot add lines to the captures below.
    const Size expected = fonts.measureText(FontCache::kDefaultFontPath, 20, "Play");
    // The first file does not exist; the second exists but is not a font. Both must take the same
    // fallback.
    for (const char* path : {"fonts/gone.ttf", "fonts/corrupt.ttf"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_EQ(fonts.measureText(path, 20, "Play"), expected);
        EXPECT_FALSE(fonts.renderText(path, 20, "Play").isEmpty());
        // The measure and the render both ask for the broken font, yet one line is allowed, so the
        // failure has to be remembered after the first call.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(path, engine::LogLevel::Error));
    }
}

TEST(FontCache, WithoutAnyFontTextHasFixedWidthsAndDrawsNothing) {
    AssetTestFolder folder;
    engine::LogCapture log;
    FontCache& fonts = FontCache::instance();
    EXPECT_EQ(fonts.measureText("fonts/gone.ttf", 10, "abcd\n\xc3\xa9t\xc3\xa9"), Size(24, 20));
    EXPECT_TRUE(fonts.renderText("fonts/gone.ttf", 10, "abcd").isEmpty());
    EXPECT_TRUE(log.contains("fonts/gone.ttf", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains(FontCache::kDefaultFontPath, engine::LogLevel::Error));
}

// Measures are remembered: what comes out must match a fresh cache, and each input of a measure counts.
TEST(FontCache, RememberedMeasuresGiveWhatAFreshCacheGives) {
    AssetTestFolder folder;
    installFont(folder, "fonts/ui.ttf");
    FontCache& fonts = FontCache::instance();
    const Size base = fonts.measureText("fonts/ui.ttf", 24, "Score 1,230");
    struct Case {
        float size, wrap, outline;
        const char* text;
    };
    // The first case repeats the base measure. Each of the others changes a single input (size,
    // wrap width, outline or text), so an input missing from the cache key would return the base
    // size and fail.
    const Case cases[] = {{24, 0, 0, "Score 1,230"}, {30, 0, 0, "Score 1,230"}, {24, 60, 0, "Score 1,230"},
                          {24, 0, 2, "Score 1,230"}, {24, 0, 0, "Score 12,300"}};
    std::vector<Size> remembered;
    for (const Case& c : cases) remembered.push_back(fonts.measureText("fonts/ui.ttf", c.size, c.text, c.wrap, c.outline));
    EXPECT_EQ(remembered[0], base);
    for (std::size_t i = 1; i < remembered.size(); ++i) EXPECT_NE(remembered[i], base) << "case " << i;

    // A fresh cache measures from scratch and agrees with what was remembered.
    FontCache::destroyInstance();
    for (std::size_t i = 0; i < remembered.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(FontCache::instance().measureText("fonts/ui.ttf", c.size, c.text, c.wrap, c.outline),
                  remembered[i])
            << "case " << i;
    }
}

TEST(TextLayout, WrapsBetweenWordsAndCutsLongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A width of 0 turns wrapping off, leaving only the line breaks in the text. "one two" is
    // exactly 7 wide and still fits in 7. In the long-word case "gh" is what remains after the
    // cuts, and "ij" cannot join it because "gh ij" would need 5 of the 3 available.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one  two", 8, {"one  two"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 4, {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},  // never splits a code point
        {"x", 0.5f, {"x"}},                                                 // at least one code point a line
        {"", 5, {""}},
    };
    // One unit per byte keeps the widths easy to count by hand. The accented letter takes two
    // bytes, so a width of 4 holds two of them.
    auto byteWidth = [](const std::string& line) { return static_cast<float>(line.size()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::detail::wrapLines(c.text, c.width, byteWidth), c.lines);
    }
}

namespace {
// The page is 32 pixels wide. Glyph 49 ends at 10 + 8 = 18 and fits, while glyph 50 ends at 30 + 8
// = 38, beyond the edge. The ids are character codes: 48 is '0' and 50 is '2'.
const char* kFnt =
    "info face=\"Digits\" size=32 bold=0 padding=0,0,0,0\n"
    "common lineHeight=36 base=29 scaleW=32 scaleH=32 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=3\n"
    "char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=-2 xadvance=12 page=0 chnl=15\n"
    "char id=49 x=10 y=0 width=8 height=20 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "char id=50 x=30 y=0 width=8 height=20 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n";
}

TEST(BitmapFont, ReadsGlyphsAndItsPageOnce) {
    AssetTestFolder folder;
    folder.write("fonts/digits.fnt", kFnt);
    // A blank picture is enough, since only its size matters to the glyph checks.
    ASSERT_TRUE(Image(32, 32).savePng(folder.path("fonts/digits.png")));
    engine::LogCapture log;
    engine::BitmapFont* font = FontCache::instance().bitmapFont("fonts/digits.fnt");
    ASSERT_NE(font, nullptr);
    // The second request returns the same object instead of reading the file again.
    EXPECT_EQ(FontCache::instance().bitmapFont("fonts/digits.fnt"), font);
    EXPECT_EQ(font->lineHeight(), 36);
    EXPECT_EQ(font->data().base, 29);
    ASSERT_NE(font->glyph('0'), nullptr);
    // In order: the rectangle on the page, the drawing offset, and the advance to the next glyph.
    EXPECT_EQ(*font->glyph('0'), (engine::BitmapGlyph{{0, 0, 10, 20}, {1, -2}, 12}));
    EXPECT_EQ(font->glyph('2'), nullptr);  // reaches outside the 32-pixel page
    EXPECT_TRUE(log.contains("1 glyphs reach outside", engine::LogLevel::Error));
    // The page name in the .fnt has no folder; it is looked up beside the .fnt file, here in
    // fonts/.
    EXPECT_EQ(font->texture()->name(), folder.path("fonts/digits.png"));
}

TEST(BitmapFont, BadFilesGiveNullAndALine) {
    struct Case {
        const char* what;
        std::string fnt;  // "" = no file
        bool picture;
        std::string logged;
    };
    const std::string good = kFnt;
    // The bad char rows append one broken line to a valid file, so nothing else can be the reason
    // for the null result. The last row has a valid file but no picture.
    const Case cases[] = {
        {"missing file", "", true, "bitmap font not found"},
        {"no common line", "page id=0 file=\"digits.png\"\n", true, "no common line"},
        {"no page", "common lineHeight=36\n", true, "no page 0"},
        {"bad number", good + "char id=51 x=zero\n", true, "bad number in char"},
        {"negative glyph", good + "char id=51 x=0 y=0 width=-4 height=3\n", true, "negative glyph"},
        {"missing picture", good, false, "digits.png is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case: its destructor destroys the font cache, so the result for the
        // previous "digits.fnt" cannot answer for this one.
        AssetTestFolder folder;
        if (!c.fnt.empty()) folder.write("digits.fnt", c.fnt);
        if (c.picture) {
            ASSERT_TRUE(Image(32, 32).savePng(folder.path("digits.png")));
        }
        engine::LogCapture log;
        EXPECT_EQ(FontCache::instance().bitmapFont("digits.fnt"), nullptr);
        // Asking again must still give null, not a half-loaded font left behind by the first
        // attempt.
        EXPECT_EQ(FontCache::instance().bitmapFont("digits.fnt"), nullptr);
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Error));
        // The log has to name the .fnt file even when the missing piece is the picture it refers
        // to.
        EXPECT_TRUE(log.contains("digits.fnt", engine::LogLevel::Error));
    }
}
