// The board change through the board layer's frame loop: play moves on to the next board once the current
// one has nothing left for the obstacle and collectable goals, and stays while a goal of colours is open.
#include <gtest/gtest.h>

#include "../../play/loop/LoopFixture.h"
#include "match/LevelTarget.h"

namespace {

class BoardChange : public LoopFixture {
protected:
    /// Two 5 x 5 boards side by side, plain pieces in three colours.
    static LevelText twoBoards() {
        LevelText text;
        text.colorMask = 0x7;
        text.board(0, 0, 5, 5);
        text.board(0, 5, 5, 5);
        return text;
    }
    static void onlyGoal(Level& level, TargetType code, int count) {
        level.LevelInfo::targets[0] = LevelTarget{code, count, count};
        level.targetCount = 1;
        level.reset();
    }
};

TEST_F(BoardChange, ABoardWithNothingLeftForTheGoalsHandsPlayToTheNextBoard) {
    MatchGameLayer& built = play(twoBoards(), [](Level& l) { onlyGoal(l, TargetType::Apple, 1); });
    ASSERT_EQ(built._curBoard, board(0));
    EXPECT_TRUE(runUntil([&] { return built._curBoard == board(1); }, 8));
    EXPECT_EQ(built._curBoardIndex, 1);
    // The last board has no next one: play stays there.
    run(3);
    EXPECT_EQ(built._curBoard, board(1));
}

TEST_F(BoardChange, AnOpenColourGoalKeepsPlayOnTheBoard) {
    MatchGameLayer& built = play(twoBoards(), [](Level& l) { onlyGoal(l, TargetType::Red, 30); });
    run(5);
    EXPECT_EQ(built._curBoard, board(0));
}

}  // namespace
