// Sprite sheets: frames read from our plist, bad sheets refused with a log line, frame release.
#include "engine/assets/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "AssetTestFolder.h"
#include "engine/assets/detail/SheetReader.h"
#include "engine/core/Log.h"

using engine::Rect;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {
// The arguments go into the XML as they are, so rotated takes a whole element, not a word. An
// empty source leaves out the sourceSize key altogether, which is how an untrimmed frame is
// written.
std::string frameEntry(const std::string& name, const std::string& rect,
                       const std::string& rotated = "<false/>", const std::string& offset = "{0,0}",
                       const std::string& source = "") {
    return "<key>" + name + "</key><dict><key>rect</key><string>" + rect + "</string><key>rotated</key>" +
           rotated + "<key>offset</key><string>" + offset + "</string>" +
           (source.empty() ? "" : "<key>sourceSize</key><string>" + source + "</string>") + "</dict>";
}

// The size in the metadata matches the 64 x 32 picture that writeSheetPicture saves. Change them
// together: the frame rects in the tests are chosen to fit inside it or to stick out.
std::string sheet(const std::string& frames, const std::string& picture = "sheet.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>3</integer>" +
           "<key>textureFileName</key><string>" + picture +
           "</string><key>size</key><string>{64,32}</string>" + "</dict></dict></plist>";
}

const std::string kTwoFrames =
    frameEntry("images/red.png", "{{2,2},{20,10}}", "<false/>", "{1,-2}", "{24,16}") +
    frameEntry("images/blue.png", "{ {30, 2}, {10, 10} }");

// The parent folder is made first because savePng does not create it. A failed ASSERT_TRUE leaves
// only this helper, not the calling test.
void writeSheetPicture(const AssetTestFolder& folder, const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(folder.path(relative)).parent_path());
    ASSERT_TRUE(engine::Image(64, 32).savePng(folder.path(relative)));
}
}  // namespace

TEST(SpriteFrameCache, ReadsFramesAndTheirPictureBesideThePlist) {
    AssetTestFolder folder;
    folder.write("images/sheet.plist", sheet(kTwoFrames));
    writeSheetPicture(folder, "images/sheet.png");
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("images/sheet.plist"));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("images/sheet.plist"));  // again: nothing changes
    EXPECT_EQ(cache.frameCount(), 2u);

    SpriteFrame* red = cache.getSpriteFrameByName("images/red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->rect(), Rect(2, 2, 20, 10));
    EXPECT_EQ(red->offset(), engine::Vec2(1, -2));
    EXPECT_EQ(red->originalSize(), engine::Size(24, 16));
    // The sheet names its picture as sheet.png only; the full path shows that the name is resolved
    // against the plist's own folder, images/, and not the asset root.
    EXPECT_EQ(red->texture()->name(), folder.path("images/sheet.png"));
    SpriteFrame* blue = cache.getSpriteFrameByName("images/blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->originalSize(), engine::Size(10, 10));  // untrimmed: the rect's size
    EXPECT_EQ(blue->texture(), red->texture());
}

TEST(SpriteFrameCache, BadSheetsAddNothingAndSayWhy) {
    struct Case {
        const char* what;
        std::string plist;  // "" = no plist file
        std::string logged;
    };
    // A frame that cannot be read, such as a rect with only one size number, refuses the whole
    // sheet, while rotated and oversized frames are skipped alone. In the last row both frames are
    // valid, but without their picture neither may be added.
    const Case cases[] = {
        {"missing plist", "", "sheet.plist"},
        {"not XML", "<plist><dict><key>frames", "XML error"},
        {"not a plist", "<html/>", "no <plist><dict>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "missing frames"},
        {"no picture name", sheet(kTwoFrames, ""), "missing textureFileName"},
        {"bad rect", sheet(frameEntry("a", "{{2,2},{20}}")), "frame 'a': bad or missing rect"},
        {"negative rect", sheet(frameEntry("a", "{{-1,2},{20,5}}")), "rect out of range"},
        {"infinite offset", sheet(frameEntry("a", "{{0,0},{2,2}}", "<false/>", "{inf,0}")), "bad offset"},
        {"missing picture", sheet(kTwoFrames, "gone.png"), "gone.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetTestFolder folder;
        if (!c.plist.empty()) folder.write("sheet.plist", c.plist);
        // This picture is written in each case, so a refusal comes from the plist itself or, in
        // the last row, from its naming another picture.
        writeSheetPicture(folder, "sheet.png");
        engine::LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
        EXPECT_EQ(SpriteFrameCache::instance().frameCount(), 0u);
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Error));
        EXPECT_TRUE(log.contains("sheet.plist", engine::LogLevel::Error));
    }
}

TEST(SpriteFrameCache, RotatedAndOversizedFramesAreSkippedAlone) {
    AssetTestFolder folder;
    // The frame too_wide runs from x = 60 to 68 on a picture 64 wide. The good frame comes last,
    // so loading has to go on after both skipped ones and still return true.
    folder.write("sheet.plist",
                 sheet(frameEntry("turned", "{{0,0},{8,8}}", "<true/>") +
                       frameEntry("too_wide", "{{60,0},{8,8}}") + frameEntry("fine", "{{0,0},{8,8}}")));
    writeSheetPicture(folder, "sheet.png");
    engine::LogCapture log;
    EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(log.contains("frame 'turned' is rotated", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("frame 'too_wide' reaches outside", engine::LogLevel::Error));
    EXPECT_EQ(SpriteFrameCache::instance().frameCount(), 1u);
    EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame("fine"));
}

TEST(SpriteFrameCache, MissingNameIsNullAndLoggedOnce) {
    AssetTestFolder folder;
    engine::LogCapture log;
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("images/none.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("images/none.png"), nullptr);
    // Two lookups give one line: a missing name is remembered, so code that asks for it again and
    // again does not flood the log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("images/none.png", engine::LogLevel::Warning));
}

TEST(SpriteFrameCache, RemovingKeepsFramesInUseAndHandAddedOnes) {
    AssetTestFolder folder;
    folder.write("sheet.plist", sheet(kTwoFrames));
    writeSheetPicture(folder, "sheet.png");
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    engine::RefPtr<SpriteFrame> inUse = cache.getSpriteFrameByName("images/red.png");
    cache.addSpriteFrame(SpriteFrame::create(inUse->texture(), Rect(0, 0, 4, 4)), "by_hand");
    // The release pool still holds the frame that create returned. Without this drain, by_hand
    // would count as used and survive the next call.
    engine::ReleasePool::drain();

    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.frameCount(), 1u);  // the frame in use; the others had no other owner
    EXPECT_EQ(cache.getSpriteFrameByName("images/red.png"), inUse.get());
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));  // reload brings back what was released
    EXPECT_EQ(cache.frameCount(), 2u);
    // The reload adds the blue frame again but keeps the red object instead of replacing it, so
    // its owner and the cache still share one frame. The hand-added frame stays gone, as no sheet
    // lists it.
    EXPECT_EQ(cache.getSpriteFrameByName("images/red.png"), inUse.get());

    cache.addSpriteFrame(SpriteFrame::create(inUse->texture(), Rect(0, 0, 4, 4)), "by_hand");
    // This goes by origin, not by use: both sheet frames leave the cache, the red one too although
    // it has an owner, and by_hand stays because it came from no plist.
    cache.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache.frameCount(), 1u);
    EXPECT_TRUE(cache.hasSpriteFrame("by_hand"));
    EXPECT_EQ(inUse->rect(), Rect(2, 2, 20, 10));  // its owner still holds a whole frame
    engine::ReleasePool::drain();
}

TEST(SheetReader, BraceSyntax) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Spaces around braces, commas and numbers are allowed, but the whole text must match, so a
    // missing brace or a trailing character fails. The value 1e999 is too large for a float and is
    // refused, as nan is.
    const Case cases[] = {{"{{1,2},{3,4}}", true},
                          {" { {1.5, -2} , {3,4} } ", true},
                          {"{{1,2},{3,4}", false},
                          {"{{1,2},{3,4}}x", false},
                          {"{{1,2};{3,4}}", false},
                          {"{{nan,2},{3,4}}", false},
                          {"", false},
                          {"{{1,2},{3,1e999}}", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rect rect;
        EXPECT_EQ(engine::detail::parsePlistRect(c.text, rect), c.ok);
    }
    Rect rect;
    // A negative position parses here; refusing one as out of range, as for the rect starting at
    // -1, is left to the loading of the sheet.
    ASSERT_TRUE(engine::detail::parsePlistRect(" { {1.5, -2} , {3,4} } ", rect));
    EXPECT_EQ(rect, Rect(1.5f, -2, 3, 4));
}
