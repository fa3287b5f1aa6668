// Shipped levels: the level list counts every level file, and each level loads with the real reader
// without a warning, within the limits the game relies on (goals, boards, colours, tutorial cells).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <set>
#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "framework/LevelManager.h"
#include "match/Level.h"
#include "match/LevelFactory.h"

namespace {

// Every level is read from the game's own resources and held against fixed limits, so a bad level
// file fails here rather than in play. Most tests call load, which reads one level directly and
// checks its log output; the first goes through LevelManager instead, which needs its factory set
// before it can make levels. Goal codes are gathered in sets across levels to prove that each kind
// is asked for somewhere. Adding or removing a level means changing this count.
constexpr int kShippedLevels = 60;

class ShippedLevels : public testing::Test {
protected:
    void SetUp() override { engine::FileSystem::instance().addSearchPath(ROOMVISTA_RESOURCES, true); }
    // The manager and the file system are singletons, so both are put back here to keep levels and
    // search paths out of other tests.
    void TearDown() override {
        pro::LevelManager::destroyInstance();
        engine::FileSystem::instance().clearSearchPaths();
    }

    /// Level n read from "level/<n>.txt" through the file system; fails the test when it logs anything.
    static std::unique_ptr<Level> load(int n) {
        // Must exist before init, so that it records what the reader logs.
        engine::LogCapture capture;
        auto level = std::make_unique<Level>();
        // A default rapidjson value is null, so the level gets no settings from a list entry.
        rapidjson::Value entry;
        EXPECT_TRUE(level->init(n, entry)) << "level " << n;
        for (const auto& line : capture.lines()) {
            // Messages below Warning are let through.
            EXPECT_LT(line.level, engine::LogLevel::Warning) << "level " << n << ": " << line.message;
        }
        return level;
    }
};

// The end is exclusive: startRow 2 with 3 rows covers rows 2, 3 and 4. Cells are in whole-level
// coordinates, not counted from the board's corner.
bool isInRegion(const BoardInfo& board, int row, int col) {
    return row >= board.startRow && row < board.startRow + board.rows && col >= board.startCol &&
           col < board.startCol + board.cols;
}

}  // namespace

TEST_F(ShippedLevels, TheListCountsEveryLevelAndTheManagerMakesEach) {
    pro::LevelManager* manager = pro::LevelManager::getInstance();
    manager->setFactory(std::make_unique<LevelFactory>());
    ASSERT_EQ(manager->getLevelCount(), kShippedLevels);
    for (int n = 1; n <= kShippedLevels; ++n) {
        ASSERT_TRUE(manager->setCurrentLevel(n)) << "level " << n;
        EXPECT_EQ(manager->getCurrentLevel()->getIndex(), n);
    }
    // One past the last level must be refused.
    EXPECT_FALSE(manager->setCurrentLevel(kShippedLevels + 1));
}

TEST_F(ShippedLevels, EachLoadsWithinTheGamesLimits) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        std::unique_ptr<Level> level = load(n);
        EXPECT_GT(level->movecount, 0);
        EXPECT_TRUE(level->targetCount == 1 || level->targetCount == 2);
        EXPECT_TRUE(level->colorCount == 5 || level->colorCount == 6);
        EXPECT_TRUE(0 < level->scores[0] && level->scores[0] < level->scores[1] &&
                    level->scores[1] < level->scores[2]);
        ASSERT_GE(level->boardCount, 1);
        for (int b = 0; b < level->boardCount; ++b) {
            const BoardInfo& board = level->boards[b];
            EXPECT_LE(board.rows, 10);
            EXPECT_LE(board.cols, 9);
            // Each board must meet the one before it: board 1 meets board 0, board 2 meets board
            // 1. The first has none to compare with.
            if (b > 0) {
                EXPECT_TRUE(board.intersectWith(level->boards[b - 1])) << "board " << b;
            }
        }
        for (int i = 0; i < level->targetCount; ++i) {
            int code = static_cast<int>(level->targets[i].code);
            // Codes up to 6 are also CandyColor values, and such a goal can only be met if the
            // level deals that colour. Higher codes are other kinds of goal.
            if (code > 6) continue;
            // Only the first colorCount entries are in use, so the rest of the array is left out.
            std::set<CandyColor> colours(level->colors.begin(), level->colors.begin() + level->colorCount);
            EXPECT_TRUE(colours.count(static_cast<CandyColor>(code))) << "goal colour " << code;
        }
        for (const TutorialInfo& step : level->tutorials) {
            EXPECT_FALSE(step.text.empty());
            for (const pro::IntVec2& cell : step.cells) {
                EXPECT_TRUE(level->cells[cell.x][cell.y].present) << cell.x << ", " << cell.y;
                bool onABoard = false;
                // One board holding the cell is enough.
                for (const BoardInfo& board : level->boards)
                    onABoard = onABoard || isInRegion(board, cell.x, cell.y);
                EXPECT_TRUE(onABoard) << cell.x << ", " << cell.y;
            }
        }
    }
}

TEST_F(ShippedLevels, TogetherTheyAskForEveryColourSpecialAndPairingGoal) {
    std::set<int> codes;
    for (int n = 1; n <= kShippedLevels; ++n) {
        std::unique_ptr<Level> level = load(n);
        for (int i = 0; i < level->targetCount; ++i) codes.insert(static_cast<int>(level->targets[i].code));
    }
    // Codes 12 to 23 and 27 are left to the next test, which also looks at how they are brought
    // in.
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24, 25, 26}) EXPECT_TRUE(codes.count(code)) << code;
}

TEST_F(ShippedLevels, FromLevel13EachObstacleGoalIsFirstAskedForAloneWithATutorialMessage) {
    std::set<int> seen;
    for (int n = 13; n <= kShippedLevels; ++n) {
        std::unique_ptr<Level> level = load(n);
        for (int i = 0; i < level->targetCount; ++i) {
            const int code = static_cast<int>(level->targets[i].code);
            // Keeps 12 to 23 and 27: code 24 is skipped, while 27 passes because of the second
            // condition.
            if ((code < 12 || code > 23) && code != 27) continue;
            // insert reports false for a code already seen, so the checks below run only at the
            // first level that asks for it.
            if (!seen.insert(code).second) continue;
            EXPECT_EQ(level->targetCount, 1) << "level " << n << " brings in goal " << code << " with another";
            EXPECT_NE(level->getTutorialInfo(0), nullptr) << "level " << n << " brings in goal " << code;
        }
    }
    for (int code : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 27}) EXPECT_TRUE(seen.count(code)) << code;
}

TEST_F(ShippedLevels, TheFirstLevelOpensWithAScriptedSwap) {
    std::unique_ptr<Level> level = load(1);
    const TutorialInfo* step = level->getTutorialInfo(0);
    // Stops the test here, as the lines below read through the pointer.
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->type, 1);
    ASSERT_EQ(step->cells.count(), 2);
    EXPECT_EQ(step->text.find("\\n"), std::string::npos);  // the file's "\n" became a line break
}
