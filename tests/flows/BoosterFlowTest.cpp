// The five in-game boosters in the launched game: the flow script taps each booster's button and its target
// cell on level 12, then autoplay wins the level. Each booster is spent once, acts on the board and costs
// no move, and the win is recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameFlowFixture.h"
#include "app/services/GameData.h"
#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "match/Board.h"
#include "match/Level.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/GamePlayScene.h"


namespace {

constexpr int kMoves = 35;  // level 12's moves

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class BoosterFlowTest : public flow_test::GameFlowFixture {
protected:
    static int stored(const std::string& key) {
        return engine::Settings::instance().getInteger(key.c_str(), -1);
    }

};

TEST_F(BoosterFlowTest, EachBoosterIsUsedOnceFromItsButtonAndTheLevelIsWon) {
    folder.writeAsset("level/levels.txt", readFile(std::string(ROOMVISTA_RESOURCES) + "/level/levels.txt"));
    const std::string script = readFile(std::string(ROOMVISTA_FLOW_SCRIPTS) + "/booster_each_once.script");
    const size_t autoplay = script.find("\nautoplay");
    ASSERT_NE(autoplay, std::string::npos);
    ASSERT_TRUE(launch());
    engine::Random::seed(1);
    frames(1);

    ASSERT_EQ(runScript(script.substr(0, autoplay + 1), "booster_each_once.script"), 0) << failure;
    GamePlayScene* screen = levelScreen();
    ASSERT_NE(screen, nullptr);
    MatchGameLayer* layer = screen->getBoardLayer();
    EXPECT_EQ(screen->getLevel()->_remain, kMoves) << "boosters cost no move";
    EXPECT_GT(screen->getLevel()->_score, 0) << "the boosters' hits scored";
    EXPECT_FALSE(layer->_boosterApplied);
    EXPECT_EQ(screen->getBoosterUseState(), BoosterIdle);
    for (int type = 4; type <= 8; ++type) {
        EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterType(type)), 1) << "booster " << type;
        EXPECT_EQ(screen->getItemButton(type - 4).isSelected(), false);
    }

    ASSERT_EQ(runScript(script.substr(autoplay + 1), "booster_each_once.script"), 0) << failure;
    EXPECT_GT(stored("score12"), 0) << "the win is recorded";
    EXPECT_EQ(stored("coin"), 2);
    for (int type = 4; type <= 8; ++type) EXPECT_EQ(stored("booster" + std::to_string(type)), 1);
}

}  // namespace
