// A level holding every obstacle, cover, 2x2 piece and collectable, played through the board layer by the
// moves the hint search ranks best (as autoplay plays them) until it ends: afterwards nothing holds the game
// back any more: no busy board, no pending destroy, nothing travelling, no drop target taken, and every
// cell locked exactly as the covers still on it say.
#include <gtest/gtest.h>

#include "../../play/loop/LoopFixture.h"
#include "pieces/TravelTargets.h"

namespace {

// Layout codes: piece code in the low byte, param in the high byte.
constexpr uint32_t piece(int code, int param = 0) {
    return uint32_t(code) | uint32_t(param) << 24;
}

class ObstacleLevelPlay : public LoopFixture {
protected:
    static LevelText everyObstacle() {
        LevelText text;
        text.colorMask = 0x1F;
        text.board(0, 0, 9, 9);
        for (int c = 0; c < 9; ++c) {
            text.cell(8, c, kPresent | 8u);  // exits along the bottom row
            text.generators.insert(text.generators.end(), {0, c, 7, 0});
        }
        text.piece(1, 1, piece(7))      // apple
            .piece(1, 3, piece(8, 2))   // sculpture
            .piece(1, 5, piece(9, 1))   // paper box
            .piece(1, 7, piece(10))     // drop
            .piece(2, 0, piece(11, 2))  // blocker
            .piece(2, 8, piece(12, 1))  // nut
            .piece(3, 4, piece(13))     // bubble
            .piece(2, 4, piece(14, 1))  // gift box
            .piece(4, 1, piece(15, 1))
            .piece(4, 2, piece(15, 2))
            .piece(5, 1, piece(15, 2))
            .piece(5, 2, piece(15, 2))
            .piece(4, 6, piece(18, 1))
            .piece(4, 7, piece(18, 2))
            .piece(5, 6, piece(18, 2))
            .piece(5, 7, piece(18, 2))
            .piece(6, 0, piece(16, 40))  // timebomb with time to spare
            .piece(3, 0, piece(17, 1))   // carpet roll
            .piece(6, 3, piece(19, 1))
            .piece(6, 4, piece(19, 1))               // two linked ribbons
            .piece(7, 1, withBottom(0, 1))           // grass
            .piece(7, 2, withBottom(0, 2))           // oil
            .piece(7, 3, withBottom(0, 4))           // marble, two layers
            .piece(3, 2, withCovers(0, 2, 0, 0, 0))  // ice
            .piece(3, 6, withCovers(0, 0, 2, 0, 0))  // sticky
            .piece(7, 5, withCovers(0, 0, 0, 0, 2))  // tie
            .piece(6, 8, withCovers(0, 0, 0, 1, 0))
            .piece(7, 8, withCovers(0, 0, 0, 1, 0));  // shutter chain
        return text;
    }

    /// The locks a cell's remaining covers hold.
    static std::array<int, 4> coverLocks(Board& b, int row, int col) {
        std::array<int, 4> held{};  // match, drop, swap, hide
        for (CandySprite* top : b.getTopCandiesGlobal(row, col)) {
            const int layers = top->kind.param;
            switch (top->kind.type) {
                case CandyType::Frozen:
                    held[2] += layers;
                    break;
                case CandyType::Sticky:
                    held[0] += layers, held[1] += layers, held[2] += layers;
                    break;
                case CandyType::Tied:
                    held[1] += layers, held[2] += layers;
                    break;
                case CandyType::Shutter:
                    for (int& lock : held) ++lock;
                    break;
                default:
                    break;
            }
        }
        return held;
    }

    /// Plays the best-ranked move of the idle board as a finger would; false when there is none.
    bool playBestMove() {
        Board* b = layer->_curBoard;
        const BoardMove move = b->findBestMove();
        if (!move.found) return false;
        const int row = move.localPos.x + b->info.startRow, col = move.localPos.y + b->info.startCol;
        const float reach = 0.75f * cellWidth();
        switch (move.direction) {
            case pro::Direction::Up:
                drag(row, col, {0, reach});
                break;
            case pro::Direction::Down:
                drag(row, col, {0, -reach});
                break;
            case pro::Direction::Left:
                drag(row, col, {-reach, 0});
                break;
            case pro::Direction::Right:
                drag(row, col, {reach, 0});
                break;
            default:
                tap(row, col);
                frame();
                tap(row, col);
                break;
        }
        return true;
    }
};

TEST_F(ObstacleLevelPlay, ATimebombThatRunsOutFailsTheLevelWithMovesLeft) {
    LevelText text = swapBoard();
    text.piece(4, 4, piece(16, 1));  // a timebomb with one move left
    MatchGameLayer& built = play(text);
    drag(1, 2, {0, 0.6f * cellWidth()});  // three reds in row 0
    ASSERT_TRUE(runUntil([&] { return gameFailed > 0; }, 10)) << "the bang did not end the level";
    EXPECT_TRUE(level->_isFailed);
    EXPECT_GT(level->_remain, 0);
    EXPECT_EQ(built._curBoard->_busyCount, 0);
    const CandySprite* bomb = built._curBoard->getCandyGlobal(4, 4);
    ASSERT_NE(bomb, nullptr);  // it stays at 0 until a continue
    EXPECT_EQ(bomb->kind.param, 0);
}

TEST_F(ObstacleLevelPlay, EveryCounterIsBackAtRestWhenTheLevelEnds) {
    auto obstacles = [this] {
        int n = 0;
        for (const auto& b : layer->_boards) {
            for (int r = 0; r < 9; ++r) {
                for (int c = 0; c < 9; ++c) {
                    const CandySprite* middle = b->getCandyGlobal(r, c);
                    // middle obstacles (drops come in from the sources) and covers; grass and oil grow
                    n += middle && middle->kind.type >= CandyType::Carpetroll &&
                         middle->kind.type != CandyType::Drop;
                    n += b->getTopCandiesGlobal(r, c).count();
                }
            }
        }
        return n;
    };
    MatchGameLayer& built = play(everyObstacle(), [](Level& level) { level._remain = 60; });
    const int obstaclesAtStart = obstacles();
    int moves = 0;
    while (moves < 80 && !GameState::_isEnded && gameFailed == 0) {
        if (!runUntil([&] { return idle() || GameState::_isEnded || gameFailed > 0; }, 60)) break;
        if (GameState::_isEnded || gameFailed > 0) break;
        if (!playBestMove()) break;
        ++moves;
    }
    EXPECT_GT(moves, 10);
    run(30);  // bonus time and everything still flying
    EXPECT_LT(obstacles(), obstaclesAtStart / 2) << "the moves broke fewer than half of the obstacles";
    EXPECT_EQ(built._travelCount, 0);
    EXPECT_TRUE(gDropTargetCells.empty());
    for (const auto& b : built._boards) {
        EXPECT_EQ(b->_busyCount, 0);
        EXPECT_EQ(b->_pendingDestroyCount, 0);
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                const Cell* cell = b->getCellGlobal(r, c);
                if (!cell) continue;
                const std::array<int, 4> locks{cell->_matchLocks, cell->_dropLocks, cell->_swapLocks,
                                               cell->_hideLocks};
                EXPECT_EQ(locks, coverLocks(*b, r, c)) << "cell (" << r << ", " << c << ")";
                if (const CandySprite* middle = b->getCandyGlobal(r, c)) {
                    EXPECT_EQ(middle->pendingDestroyCount, 0) << "piece at (" << r << ", " << c << ")";
                }
            }
        }
    }
}

}  // namespace
