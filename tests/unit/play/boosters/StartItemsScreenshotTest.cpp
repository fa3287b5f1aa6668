// The start items drawn through offscreen GL: once the start banner has closed, the chosen bomb or line piece
// and rainbow appear on the board half a second apart and the double-planes banner crosses the screen; play
// begins when it has gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../boardlayer/BoardLayerFixture.h"
#include "../boardlayer/LevelDrawingTest.h"
#include "app/services/GameData.h"
#include "engine/assets/Image.h"
#include "engine/store/Settings.h"

namespace {

class StartItemsScreenshotTest : public LevelDrawingTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(prepareDrawing(3)) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        _data = std::filesystem::path(::testing::TempDir()) / "start-items-data";
        std::filesystem::remove_all(_data);
        engine::Settings::destroyInstance();
        GameData::destroyInstance();
        engine::FileSystem::instance().setWritablePath(_data.string());
        LevelText text;
        text.board(0, 0, 9, 9);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) text.piece(r, c, plainPiece(0));
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithText(4, text.json(), "start_items.txt"));
        level->_startItemFlags = {true, true, true};
        ASSERT_TRUE(launchLevel(level.get()));
    }
    void TearDown() override {
        stopDrawing();
        GameData::destroyInstance();
        engine::Settings::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }
    int specials() const {
        pro::List<CandySprite*> found;
        return app->boardLayer->_curBoard->getAliveCandies(
            [](Cell*, CandySprite* p) { return isSpecialType(p->kind.type); }, found, false);
    }

    std::unique_ptr<Level> level;

private:
    std::filesystem::path _data;
};

TEST_F(StartItemsScreenshotTest, TheItemsAppearOneAfterAnotherAndTheDoublePlanesBannerCrossesTheScreen) {
    MatchGameLayer* layer = app->boardLayer;
    bool started = false;
    layer->startLevel([&] {
        started = true;
        GameState::_isPaused = false;  // what the level screen's start does
    });
    for (int i = 0; i < 900 && !started; ++i) runner->step(1);
    ASSERT_TRUE(started) << "the start banner never closed";
    ASSERT_EQ(layer->_phase, MatchPhase::ApplyStartItems);

    runner->step(40);  // the first item has appeared
    EXPECT_EQ(specials(), 1);
    runner->step(30);  // the second too
    EXPECT_EQ(specials(), 2);
    runner->step(50);  // the banner of the third is up
    const engine::Image banner = capture("start_items_banner");
    ASSERT_EQ(banner.width(), 1280);
    const engine::Color4B band = banner.pixelAt(60, 360);  // left of the board, across the band
    EXPECT_GT(band.r, band.b + 40) << "the red band crosses the screen";
    EXPECT_EQ(layer->_phase, MatchPhase::ApplyStartItems) << "play waits for the banner";

    for (int i = 0; i < 300 && layer->_phase != MatchPhase::Playing; ++i) runner->step(1);
    EXPECT_EQ(layer->_phase, MatchPhase::Playing);
    EXPECT_TRUE(level->_doublePlanes);
    for (int type = 1; type <= 3; ++type) {
        EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterType(type)), 1) << "item " << type;
    }
}

}  // namespace
