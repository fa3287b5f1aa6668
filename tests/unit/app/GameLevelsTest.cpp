// The level list with the game's own levels: start-up hands LevelFactory over; bad level files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../framework/services/ServiceTestFolder.h"
#include "engine/core/Log.h"
#include "framework/LevelManager.h"
#include "match/Level.h"
#include "match/LevelFactory.h"

namespace {
// Runs pro::LevelManager with the game's LevelFactory on level files written into a test folder.
// readFile supplies the sample level's text, and gives an empty string when the file cannot be
// opened. The fixture lists four levels: 1 and 2 are complete, 3 is cut in half and 4 has no file.
// Tests then switch levels and check which one, if any, is current.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameLevelsTest : public ::testing::Test {
protected:
    GameLevelsTest() {
        const std::string basic = readFile(std::string(ROOMVISTA_TEST_DATA) + "/levels/basic.txt");
        folder.writeAsset("level/levels.txt", R"({"levels": [{}, {}, {}, {}]})");
        folder.writeAsset("level/1.txt", basic);
        folder.writeAsset("level/2.txt", basic);
        folder.writeAsset("level/3.txt", basic.substr(0, basic.size() / 2));  // cut short
        levels = pro::LevelManager::getInstance();
        levels->setFactory(std::make_unique<LevelFactory>());
    }
    ~GameLevelsTest() override { pro::LevelManager::destroyInstance(); }
    // Null both when no level is current and when the current one is not a Level.
    Level* current() { return dynamic_cast<Level*>(levels->getCurrentLevel()); }

    ServiceTestFolder folder;
    pro::LevelManager* levels = nullptr;
};
}  // namespace

TEST_F(GameLevelsTest, GameLevelBecomesCurrentAndMovesOn) {
    // A missing sample would give empty level files, so this names the cause before a load fails.
    ASSERT_FALSE(readFile(std::string(ROOMVISTA_TEST_DATA) + "/levels/basic.txt").empty());
    ASSERT_TRUE(levels->setCurrentLevel(1));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getIndex(), 1);
    Level* first = current();
    EXPECT_TRUE(levels->setCurrentLevel(1));
    EXPECT_EQ(current(), first);  // reset, not made again
    EXPECT_TRUE(levels->gotoNextLevel());
    EXPECT_EQ(current()->getIndex(), 2);
}

TEST_F(GameLevelsTest, MalformedOrMissingLevelFileLeavesNoLevelCurrent) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        // Makes a good level current again each time, so the null below shows that the failed load
        // removed it.
        ASSERT_TRUE(levels->setCurrentLevel(1));
        engine::LogCapture capture;
        EXPECT_FALSE(levels->setCurrentLevel(n));
        EXPECT_EQ(levels->getCurrentLevel(), nullptr);
        EXPECT_TRUE(capture.contains("level/" + std::to_string(n) + ".txt", engine::LogLevel::Warning));
    }
    ASSERT_TRUE(levels->setCurrentLevel(2));
    // The level after 2 is the shortened 3, so moving on fails just as a direct choice does.
    EXPECT_FALSE(levels->gotoNextLevel());
    EXPECT_EQ(levels->getCurrentLevel(), nullptr);
}
