// A built two-board level drawn through offscreen GL: during the intro pan both boards show, and once the
// start banner has gone the first board stands centred on the screen and the second is hidden. With
// ROOMVISTA_LEVEL_NOW_PNG set, the settled picture is also written there (docs/level-now.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BoardLayerFixture.h"
#include "LevelDrawingTest.h"
#include "engine/assets/Image.h"

namespace {

using engine::Color4B;

// Piece codes of level files.
constexpr uint32_t kHorizontal = 2, kVertical = 3, kBomb = 4, kPlane = 5, kRainbow = 6, kApple = 7,
                   kSculpture = 8, kPaperbox = 9, kDrop = 10, kBlocker = 11, kNut = 12, kBubble = 13,
                   kGiftbox = 14, kPlatter = 15, kTimebomb = 16, kCarpetroll = 17, kDropbaker = 18,
                   kRibbon = 19;
constexpr uint32_t param(uint32_t code, int value) {
    return code | uint32_t(value) << 24;
}
constexpr uint32_t kExit = kPresent | 8;
constexpr uint32_t kTopWall = 1u << 24, kLeftWall = 2u << 24;
constexpr uint32_t belt(int type) {
    return kPresent | uint32_t(type) << 28;
}

/// Board 1: 9 x 9 with a notched outline, a hole crossed by a portal, walls, a belt loop, a generator, exits
/// and pieces of every layer. Board 2, below it: 8 x 9 with a drop baker and grass.
LevelText showcaseLevel() {
    LevelText text;
    text.board(0, 0, 9, 9).board(9, 0, 8, 9);
    for (auto [r, c] : {std::pair{0, 0}, {0, 8}, {4, 3}, {4, 4}, {4, 5}, {8, 0}, {8, 8}}) text.cell(r, c, 0);
    text.cell(3, 4, portalEntry(1)).cell(5, 4, portalExit(1));
    text.cell(3, 2, kPresent | kTopWall).cell(3, 6, kPresent | kLeftWall).cell(2, 0, kPresent | kTopWall);
    text.cell(6, 0, belt(8)).cell(7, 0, belt(7)).cell(7, 1, belt(6)).cell(6, 1, belt(5));
    for (int c = 2; c <= 6; ++c) text.cell(8, c, kExit);
    text.generators = {0, 4, 4, 1, int(kDrop)};

    text.piece(1, 1, withBottom(plainPiece(1), 1))
        .piece(1, 2, withBottom(plainPiece(2), 1))
        .piece(1, 3, withBottom(plainPiece(3), 1))
        .piece(2, 1, withBottom(plainPiece(4), 1));
    text.piece(1, 4, param(kPlatter, 1)).piece(1, 5, kPlatter).piece(2, 4, kPlatter).piece(2, 5, kPlatter);
    text.piece(1, 6, withCovers(plainPiece(5), 1, 0, 0, 0))
        .piece(1, 7, withCovers(plainPiece(6), 2, 0, 0, 0));
    text.piece(2, 6, withBottom(plainPiece(1), 2)).piece(2, 7, withBottom(plainPiece(2), 2));
    text.piece(2, 2, param(kBlocker, 2)).piece(2, 3, param(kPaperbox, 1)).piece(0, 6, param(kTimebomb, 9));
    text.piece(3, 1, kHorizontal).piece(3, 7, kVertical).piece(5, 3, kBomb).piece(5, 5, kPlane);
    text.piece(6, 4, kRainbow).piece(3, 0, kApple).piece(3, 8, param(kSculpture, 2)).piece(7, 3, kDrop);
    text.piece(5, 1, withCovers(plainPiece(3), 0, 1, 0, 0))
        .piece(5, 2, withCovers(plainPiece(4), 0, 1, 0, 0));
    text.piece(7, 4, withCovers(plainPiece(5), 0, 0, 0, 2)).piece(5, 7, withBottom(plainPiece(6), 3));
    text.piece(6, 7, withBottom(plainPiece(1), 4));
    text.piece(6, 6, withCovers(plainPiece(2), 0, 0, 1, 0))
        .piece(7, 6, withCovers(plainPiece(3), 0, 0, 1, 0));
    text.piece(0, 2, param(kNut, 1))
        .piece(6, 8, kBubble)
        .piece(7, 7, param(kGiftbox, 2))
        .piece(0, 1, param(kCarpetroll, 2))
        .piece(4, 7, param(kRibbon, 1))
        .piece(4, 8, param(kRibbon, 1));

    text.piece(10, 3, param(kDropbaker, 1))
        .piece(10, 4, kDropbaker)
        .piece(11, 3, kDropbaker)
        .piece(11, 4, kDropbaker);
    for (int c = 0; c < 9; ++c) text.piece(14, c, withBottom(plainPiece(1 + c % 6), 1));
    return text;
}

class LevelScreenshotTest : public LevelDrawingTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(prepareDrawing(11)) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithText(7, showcaseLevel().json(), "showcase.txt"));
        ASSERT_TRUE(launchLevel(level.get()));
    }
    void TearDown() override { stopDrawing(); }
    engine::Image capture(const std::string& name) {
        engine::Image image = LevelDrawingTest::capture(name);
        if (const char* docs = std::getenv("ROOMVISTA_LEVEL_NOW_PNG"); docs && name == "level_now") {
            std::filesystem::copy_file(test_support::picturePath(name), docs,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return image;
    }
    /// The pixel at design point (x, y), y up.
    static Color4B at(const engine::Image& image, float x, float y) {
        return test_support::pixelUp(image, int(x), int(y));
    }
    /// Blue-dominant navy: a board cell's tile.
    static bool isCellTile(Color4B c) { return c.b > 100 && c.b > c.r + 40 && c.b > c.g + 30; }

    std::unique_ptr<Level> level;
};

TEST_F(LevelScreenshotTest, TheFirstBoardSettlesCentredAfterThePanOverBoth) {
    MatchGameLayer* layer = app->boardLayer;
    bool started = false;
    layer->startLevel([&] { started = true; });
    // Half way through the pan (1 s wait, then 675 points at 720 per second) both boards are on screen.
    runner->step(60 + 28);
    engine::Image panning = capture("level_panning");
    ASSERT_EQ(panning.width(), 1280);
    EXPECT_TRUE(layer->_boards[1]->_cells[0][0] == nullptr);  // shown, not enabled

    for (int i = 0; i < 600 && !started; ++i) runner->step(1);
    ASSERT_TRUE(started) << "the start banner never closed";
    runner->step(30);
    engine::Image settled = capture("level_now");

    // The first board's cells stand centred: cell (r, c) at (640 + 75 (c - 4), 360 - 75 (r - 4)).
    auto cellCentre = [](int r, int c) { return engine::Vec2(640 + 75.f * (c - 4), 360 - 75.f * (r - 4)); };
    const engine::Image plain =
        engine::Image::load(engine::FileSystem::instance().fullPath("images/background/1.jpg"))
            .value_or(engine::Image());
    ASSERT_EQ(plain.width(), 1280);
    for (auto [r, c] : {std::pair{4, 0}, {0, 4}, {8, 4}, {4, 8}, {6, 5}}) {
        // Just inside the tile's top-left corner, clear of the piece standing on it.
        const engine::Vec2 p = cellCentre(r, c) + engine::Vec2(-30, 30);
        EXPECT_TRUE(isCellTile(at(settled, p.x, p.y))) << "cell " << r << "," << c;
    }
    // The hole in the middle and the notched corners show the background; nothing of the second board shows.
    for (auto [r, c] : {std::pair{4, 4}, {0, 0}, {8, 8}}) {
        const engine::Vec2 p = cellCentre(r, c);
        const Color4B shot = at(settled, p.x, p.y), back = at(plain, p.x, p.y);
        EXPECT_NEAR(shot.b, back.b, 12) << "cell " << r << "," << c;
        EXPECT_NEAR(shot.r, back.r, 12) << "cell " << r << "," << c;
    }
    EXPECT_FALSE(isCellTile(at(settled, 640, 4)));  // below the first board: the hidden second board
}

}  // namespace
