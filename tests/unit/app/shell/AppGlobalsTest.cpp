// The screen globals and the free helpers of the start-up unit, by table.
#include "app/services/AppGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

using engine::Vec2;
using Pieces = std::vector<std::string>;

namespace {
/// Sets the launch screen size for one test and puts it back.
class ScreenSize {
public:
    // The initialisers run before the body, so the old size is saved before the globals are
    // overwritten.
    ScreenSize(int width, int height) : _width(SCREEN_WIDTH_1), _height(SCREEN_HEIGHT_1) {
        SCREEN_WIDTH_1 = width;
        SCREEN_HEIGHT_1 = height;
    }
    // Runs at the end of the scope, also when an ASSERT leaves the test early, so a changed size
    // does not leak into later tests.
    ~ScreenSize() {
        SCREEN_WIDTH_1 = _width;
        SCREEN_HEIGHT_1 = _height;
    }

private:
    int _width, _height;
};
}  // namespace

TEST(AppGlobals, Constants) {
    EXPECT_EQ(VIRT_WIDTH, 1280);
    EXPECT_EQ(VIRT_HEIGHT, 720);
    EXPECT_EQ(g_ScreenOrientation, 0);
    EXPECT_STREQ(FONT_PATH1, "fonts/Cooper Black.ttf");
    EXPECT_EQ(getAdmobWidth(), 0);
    EXPECT_EQ(getPostionWithAdmobWidth(nullptr, Vec2(3, 4)), Vec2(3, 4));
    // The three LToD conversions must hand back their argument unchanged, so exact float
    // comparison is right here, for zero, a negative value and the full design width.
    for (float v : {0.f, -2.5f, 1280.f}) {
        EXPECT_EQ(LToD_X(v), v);
        EXPECT_EQ(LToD_Y(v), v);
        EXPECT_EQ(LToD_Size(v), v);
    }
    EXPECT_EQ(getResPath("images/a.png"), "images/a.png");
    EXPECT_EQ(updateLife(true), 0);
    EXPECT_EQ(updateLife(false), 0);
}

TEST(AppGlobals, SplitDropsEmptyPieces) {
    struct Case {
        const char* text;
        char separator;
        Pieces pieces;
    };
    // Leading, trailing and doubled separators add nothing, so ",,," and the empty text both give
    // an empty list, not a list of empty strings. A separator that does not occur leaves the text
    // as one piece.
    const Case cases[] = {
        {"51,58,60", ',', {"51", "58", "60"}},
        {"a,,b", ',', {"a", "b"}},
        {",,,", ',', {}},
        {"", ',', {}},
        {",lead,trail,", ',', {"lead", "trail"}},
        {"one", ',', {"one"}},
        {"1|2|3", '|', {"1", "2", "3"}},
        {"k:v:", ':', {"k", "v"}},
        {"a,b", '|', {"a,b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(componentsSeparatedByString(c.text, c.separator), c.pieces);
    }
}

TEST(AppGlobals, CommaGroupsOfThreeFromTheRight) {
    struct Case {
        int n;
        const char* text;
    };
    // The rows sit at the edges of the grouping: 999 is the last value without a comma and 1000
    // the first with one. The minus sign does not count as a digit, so -1234 gives "-1,234". The
    // last row is written as a subtraction because 2147483648 does not fit an int; negating that
    // value as an int would overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {25000, "25,000"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {-5, "-5"},
        {-1234, "-1,234"},
        {-1000000, "-1,000,000"},
        {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(getCommaStr(c.n), c.text) << c.n;
}

TEST(AppGlobals, ResourceFileNameIsTheLastPiece) {
    // A trailing slash does not end the name: "a//b/" still gives "b". A path without a single
    // piece, "/" or the empty one, comes back as it was.
    const std::pair<const char*, const char*> cases[] = {
        {"images/ui/btn.png", "btn.png"}, {"btn.png", "btn.png"}, {"a//b/", "b"}, {"/", "/"}, {"", ""}};
    for (auto [path, name] : cases) EXPECT_EQ(getResFileName(path), name) << path;
}

TEST(AppGlobals, WatchAngleCountsCounterClockwiseFromPlusX) {
    struct Case {
        Vec2 b;  // from a = (10, 10)
        float degrees;
    };
    // Angles stay in 0 to 360: (20, 0) lies 10 right and 10 down of a, which reads as 315 and not
    // -45. Two equal points have no direction and give 0.
    const Case cases[] = {
        {{20, 10}, 0}, {{20, 20}, 45}, {{10, 20}, 90}, {{0, 20}, 135}, {{0, 10}, 180},
        {{0, 0}, 225}, {{10, 0}, 270}, {{20, 0}, 315}, {{10, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(watchAngle(Vec2(10, 10), c.b), c.degrees, 1e-3);
    }
}

TEST(AppGlobals, LifeCountIsOneAboveTen) {
    // The count does not grow with n: 10 gives 0, 11 gives 1, and 500 still gives 1.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {10, 0}, {11, 1}, {500, 1}};
    for (auto [n, lives] : cases) EXPECT_EQ(getLifeCount(n), lives) << n;
}

TEST(AppGlobals, HomeProgressDefaultIsTwentyOneEmptySlots) {
    // Starting from a non-empty string shows that the default replaces the old progress and is not
    // appended to it: 21 slots of two characters make 42.
    g_StrRoomBeginAndCompleteInfo = "1101";
    initialize_home();
    EXPECT_EQ(g_StrRoomBeginAndCompleteInfo.size(), 42u);
    EXPECT_EQ(g_StrRoomBeginAndCompleteInfo, std::string(42, '0'));
}

TEST(AppGlobals, GoCenterUsesIntegerHalvesOfTheScreen) {
    // Odd sizes tell integer from float halves: 1281 / 2 is 640 and 721 / 2 is 360, while float
    // halves would give 640.5 and 360.5 and fail the exact comparison.
    ScreenSize screen(1281, 721);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    goCenter(node.get());
    EXPECT_EQ(node->getPosition(), Vec2(640, 360));
    goCenter(nullptr);
    engine::ReleasePool::drain();  // no director drains it here
}

TEST(AppGlobals, FixScaleByMode) {
    struct Case {
        const char* name;
        int width, height;
        SCREEN_SCALE_MODE mode;
        Vec2 scale;
        float childX;  // from 640
        int sceneWidth, sceneHeight;
    };
    // Fit height takes 1080 / 720 = 1.5 for both axes. The scene is then 2560 / 1.5 = 1706.67
    // wide, cut to 1706, and the child at 640 moves to 853.33, the middle of that wider scene.
    // Stretch scales each axis by itself (2 and 1.5) and keeps the 1280 x 720 scene.
    const Case cases[] = {
        {"stretch, design", 1280, 720, SCREEN_SCALE_STRETCH, {1, 1}, 640, 1280, 720},
        {"stretch, other", 2560, 1080, SCREEN_SCALE_STRETCH, {2, 1.5f}, 640, 1280, 720},
        {"enlarged", 1280, 720, SCREEN_SCALE_ENLARGED, {1.35f, 1.35f}, 640, 1280, 720},
        {"fit height",
         2560,
         1080,
         SCREEN_SCALE_FIT_HEIGHT,
         {1.5f, 1.5f},
         2560.f * 640 / 1280 / 1.5f,
         1706,
         720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenSize screen(c.width, c.height);
        // Cleared for each row, so the sizes checked below must come from this call and not from
        // the row before.
        SCENE_WIDTH = SCENE_HEIGHT = 0;
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // Both coordinates start off zero to show that fixScale moves x to 0 and leaves y alone.
        node->setPosition(99, 77);
        engine::Node* child = engine::Node::create();
        child->setPositionX(640);
        node->addChild(child);
        fixScale(node.get(), c.mode);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scale.x);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scale.y);
        EXPECT_FLOAT_EQ(child->getPositionX(), c.childX);
        EXPECT_EQ(node->getPosition(), Vec2(0, 77));
        EXPECT_EQ(SCENE_WIDTH, c.sceneWidth);
        EXPECT_EQ(SCENE_HEIGHT, c.sceneHeight);
    }
    // Before launch there is no screen size: nothing changes.
    ScreenSize none(0, 0);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    fixScale(node.get(), SCREEN_SCALE_FIT_HEIGHT);
    fixScale(nullptr, SCREEN_SCALE_STRETCH);
    // A scale worked out from a height of 0 would be 0 / 720 = 0, so a scale still at 1 shows that
    // nothing was applied.
    EXPECT_EQ(node->getScaleX(), 1);
    engine::ReleasePool::drain();  // no director drains it here
}
