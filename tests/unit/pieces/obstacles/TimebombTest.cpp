// Timebombs: the countdown before each turn, "urgent" from three moves on, the bang at 0 that holds the
// board and fails the level, and the continue that removes the bombs that went off.
#include <gtest/gtest.h>

#include "ObstacleFixture.h"
#include "engine/ui/Text.h"
#include "pieces/ColorCandySprite.h"

namespace {

class Timebomb : public ObstacleFixture {
protected:
    TimebombCandySprite* bomb(int row, int col, int moves) {
        return static_cast<TimebombCandySprite*>(put(row, col, CandyType::Timebomb, moves, CandyColor::Blue));
    }
    static std::string text(TimebombCandySprite* bomb) {
        return bomb->getTimeText() ? bomb->getTimeText()->getString() : "";
    }
};

TEST_F(Timebomb, CountsDownOncePerTurnAndShowsTheNewCountAtTheEndOfItsStep) {
    make({"RGB"});
    TimebombCandySprite* four = bomb(0, 0, 4);
    TimebombCandySprite* spent = bomb(0, 2, 0);
    ASSERT_NE(four->getTimeText(), nullptr);
    EXPECT_EQ(text(four), "4");
    board->onBeforeNewTurn();
    EXPECT_EQ(four->kind.param, 3);
    EXPECT_EQ(spent->kind.param, 0);  // a countdown at 0 stays there
    EXPECT_EQ(text(four), "4");       // until the step ends
    run(0.5f);
    EXPECT_EQ(text(four), "3");
    EXPECT_EQ(soundCount(72), 1);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_FALSE(level->_isFailed);
}

TEST_F(Timebomb, TheBangAtZeroHoldsTheBoardAndThenFailsTheLevel) {
    make({"RGB"});
    TimebombCandySprite* last = bomb(0, 1, 1);
    EXPECT_FALSE(last->updateTime());
    EXPECT_EQ(effectCount("effects/timebomb_bang.csb"), 1);
    EXPECT_EQ(board->_busyCount, 1);
    EXPECT_FALSE(level->_isFailed);
    fx->endEffects();
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_TRUE(level->_isFailed);
    EXPECT_EQ(piece(0, 1), last);  // it stays at 0 until a continue
}

TEST_F(Timebomb, AContinueRemovesOnlyTheBombsThatWentOff) {
    make({"RGB"});
    bomb(0, 0, 0);
    TimebombCandySprite* counting = bomb(0, 2, 2);
    board->onFailedContinue();
    run(0.5f);
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(piece(0, 2), counting);
    EXPECT_EQ(effectCount("effects/explode_time_blue.csb"), 1);
    EXPECT_EQ(soundCount(71), 1);
}

}  // namespace
