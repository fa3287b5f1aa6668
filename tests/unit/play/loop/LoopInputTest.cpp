// Touches on the board layer: the cell under a point (rounded down, so points beyond row 0 or column 0 are
// off the board), a drag of half a cell swaps while the finger is down, a shorter one is a tap, a second
// tap on the same piece explodes it alone, refused swaps nudge back, and the booster pick mode.
#include <gtest/gtest.h>

#include "LoopFixture.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Each test sends touch phases through the fixture on a small swap board, then reads the layer's
// state directly. `_touchedCandy` is the piece held, `_tappedCandy` the first tap remembered, and
// `_turnPending` says that a swap or explosion was accepted. The sounds played tell apart the
// outcomes that leave the same state behind. In these coordinates y grows upward while row numbers
// grow downward, so a positive y offset aims at the row above.
class LoopInput : public LoopFixture {};

TEST_F(LoopInput, APointBelongsToTheNearestCellCentreRoundedDown) {
    MatchGameLayer& built = build(swapBoard());
    struct Case {
        Vec2 point;  // board root space; cell (0, 0) is centred on the origin, cells are 75 points
        // x is the row and y the column, the reverse of the point, whose x runs along the columns.
        pro::IntVec2 cell;
    };
    // The points sit just inside and just outside the half-cell edge. 37.4 / 75 + 0.5 is 0.999,
    // which rounds down to 0, while 37.6 gives 1.001 and so 1. On the negative side -37.6 gives
    // -0.001, which rounds down to -1 where cutting off the fraction would give 0.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{37.4f, -37.4f}, {0, 0}},
        {{37.6f, -37.6f}, {1, 1}},
        {{-37.4f, 37.4f}, {0, 0}},
        {{-37.6f, 0}, {0, -1}},  // toward zero this was column 0: a touch left of the board hit it
        {{-70, 0}, {0, -1}},
        {{0, 37.6f}, {-1, 0}},   // and above the board, row 0
        {{0, 70}, {-1, 0}},
        {{-112.6f, 112.6f}, {-2, -2}},
        {{300, -300}, {4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(built.cellAtRootPoint(c.point), c.cell) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(LoopInput, ATouchJustOutsideRowZeroOrColumnZeroTakesNoPiece) {
    MatchGameLayer& built = play(swapBoard());
    const float w = cellWidth();
    // 0.7 of a cell is past the half-cell edge but less than a whole cell away, the range where
    // rounding toward zero would still pick row or column 0.
    for (Vec2 offset : {Vec2(0, 0.7f * w), Vec2(-0.7f * w, 0), Vec2(-0.7f * w, 0.7f * w)}) {
        touch(TouchPhase::Began, cellPos(0, 0) + offset);
        EXPECT_EQ(built._touchedCandy, nullptr) << offset.x << ", " << offset.y;
        touch(TouchPhase::Ended, cellPos(0, 0) + offset);
    }
    // 0.3 of a cell toward the same corner is still inside cell (0, 0), so the outermost piece can
    // be held there.
    touch(TouchPhase::Began, cellPos(0, 0) + Vec2(-0.3f * w, 0.3f * w));
    EXPECT_EQ(built._touchedCandy, board(0)->getCandyGlobal(0, 0));
    touch(TouchPhase::Ended, cellPos(0, 0) + Vec2(-0.3f * w, 0.3f * w));
}

TEST_F(LoopInput, ADragOfHalfACellSwapsBeforeTheFingerLifts) {
    struct Case {
        float cells;  // drag length
        bool swaps;
    };
    for (const Case& c : {Case{0.5f, true}, Case{0.49f, false}, Case{0.9f, true}}) {
        SCOPED_TRACE(c.cells);
        // One test body covers several boards, so the fixture is rebuilt by hand. Pointers to the
        // layer, board and pieces belong to one pass and are fetched again after this.
        TearDown();
        SetUp();
        MatchGameLayer& built = play(swapBoard());
        Board* b = board(0);
        CandySprite* red = b->getCandyGlobal(1, 2);
        CandySprite* above = b->getCandyGlobal(0, 2);
        // The last argument keeps the drag from lifting the finger, so `_turnPending` is read
        // before any Ended phase could have caused the swap.
        drag(1, 2, Vec2(0, c.cells * cellWidth()), false);  // up, finger still down
        EXPECT_EQ(built._turnPending, c.swaps);
        touch(TouchPhase::Ended, cellPos(1, 2) + Vec2(0, c.cells * cellWidth()));
        if (!c.swaps) {
            EXPECT_EQ(built._tappedCandy, nullptr) << "a plain piece cannot be tapped away";
            EXPECT_EQ(b->getCandyGlobal(1, 2), red);
            EXPECT_TRUE(soundsPlayed().empty());
            continue;
        }
        EXPECT_EQ(soundsPlayed(), std::vector<int>{45});  // a match of three
        EXPECT_GT(b->_busyCount, 0);
        EXPECT_EQ(built._touchedCandy, red) << "held while the swap animation runs";
        EXPECT_EQ(b->getCandyGlobal(0, 2), red);
        EXPECT_EQ(b->getCandyGlobal(1, 2), above);
        // The held piece is let go when the swap animation ends, which 0.2 s covers.
        run(0.2f);
        EXPECT_EQ(built._touchedCandy, nullptr);
        // The bound is an upper limit rather than an exact count, so further reds cleared by the
        // cascade do not fail it.
        EXPECT_TRUE(runUntil([&] { return idle() && level->targets[0].remaining <= 27; }, 5))
            << "the loop exploded the three reds and they reached their goal";
    }
}

TEST_F(LoopInput, LaterMovesOfTheSameTouchDoNothingWhileTheSwapRuns) {
    MatchGameLayer& built = play(swapBoard());
    drag(1, 2, Vec2(0, 0.6f * cellWidth()), false);
    ASSERT_TRUE(built._turnPending);
    // The finger goes on 0.9 of a cell to the right, enough for a swap of its own. The single 45
    // in the sound list shows that neither this move nor the lift started another swap or a
    // refusal.
    touch(TouchPhase::Moved, cellPos(1, 2) + Vec2(0.9f * cellWidth(), 0.6f * cellWidth()));
    touch(TouchPhase::Ended, cellPos(1, 2) + Vec2(0.9f * cellWidth(), 0.6f * cellWidth()));
    EXPECT_EQ(soundsPlayed(), std::vector<int>{45});
}

TEST_F(LoopInput, ASwapThatMatchesNothingNudgesBackAndARefusedOneOnlySounds) {
    MatchGameLayer& built = play(swapBoard());
    Board* b = board(0);
    CandySprite* left = b->getCandyGlobal(1, 0);
    CandySprite* right = b->getCandyGlobal(1, 1);
    drag(1, 0, Vec2(0.6f * cellWidth(), 0));
    EXPECT_EQ(soundsPlayed(), std::vector<int>{48});
    EXPECT_FALSE(built._turnPending);
    EXPECT_GT(b->_busyCount, 0);
    // Taken before time runs on, as the nudge must end on exactly this position.
    const Vec2 home = left->getPosition();
    // 0.12 s catches the piece on its way; the 0.2 s that follow bring it home.
    run(0.12f);
    EXPECT_NE(left->getPosition(), home) << "the piece nudges toward its neighbour";
    run(0.2f);
    EXPECT_EQ(left->getPosition(), home);
    EXPECT_EQ(b->getCandyGlobal(1, 0), left);
    EXPECT_EQ(b->getCandyGlobal(1, 1), right);
    EXPECT_EQ(built._touchedCandy, nullptr);
    EXPECT_EQ(b->_busyCount, 0);

    // Drops the 48 of the first half, so the next list holds only what the second drag plays.
    audio->clearCalls();
    drag(0, 0, Vec2(0, 0.6f * cellWidth()));  // up, off the board
    EXPECT_EQ(soundsPlayed(), std::vector<int>{49});
    EXPECT_EQ(b->_busyCount, 0);
    EXPECT_FALSE(built._turnPending);
    EXPECT_EQ(built._touchedCandy, nullptr);
    EXPECT_TRUE(runUntil([&] { return idle(); }, 1));
    EXPECT_EQ(level->_remain, 20) << "no move spent";
}

TEST_F(LoopInput, ASecondTapOnTheSamePieceExplodesItAlone) {
    // The two listed cells hold pieces that a tap can set off; the other cell tapped here, (4, 2),
    // holds a plain one.
    MatchGameLayer& built = play(swapBoard({{4, 0}, {4, 4}}));
    Board* b = board(0);
    CandySprite* first = b->getCandyGlobal(4, 4);
    CandySprite* second = b->getCandyGlobal(4, 0);
    tap(4, 4);
    EXPECT_EQ(built._tappedCandy, first);
    tap(4, 0);  // another piece: only recorded as the new first tap
    EXPECT_EQ(built._tappedCandy, second);
    EXPECT_FALSE(built._turnPending);
    EXPECT_TRUE(soundsPlayed().empty());
    tap(4, 2);  // a plain piece forgets the first tap
    EXPECT_EQ(built._tappedCandy, nullptr);
    tap(4, 0);
    tap(4, 0);
    EXPECT_TRUE(built._turnPending);
    EXPECT_EQ(built._tappedCandy, nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<int>{46});
    // The tap only queues the piece as a match list of its own. The explosion itself is left to
    // the frame loop.
    EXPECT_EQ(b->_matchLists.count(), 1);
    frame();
    EXPECT_TRUE(b->_matchLists.empty()) << "the next frame explodes it";
    EXPECT_EQ(second->boardState, CandySprite::kStateDestroying);
}

TEST_F(LoopInput, PickingAPieceForABoosterHandsItOverAndNeverSwaps) {
    MatchGameLayer& built = play(swapBoard());
    std::vector<CandySprite*> picked;
    built._screenHooks.selectBoosterCandy = [&](CandySprite* piece) { picked.push_back(piece); };
    built._boosterPicking = true;
    // Long enough to count as a swap, so only the picking mode keeps the turn from starting.
    // Comparing the whole vector also shows that the piece is handed over once.
    drag(1, 2, Vec2(0, 0.6f * cellWidth()));
    EXPECT_EQ(picked, std::vector<CandySprite*>{board(0)->getCandyGlobal(1, 2)});
    EXPECT_FALSE(built._turnPending);
    EXPECT_EQ(built._touchedCandy, nullptr);
}

TEST_F(LoopInput, NoTouchIsTakenWhilePausedEndedOrBusy) {
    MatchGameLayer& built = play(swapBoard());
    // Each pass sets one block and clears the other two: 0 is paused, 1 is ended, 2 is busy. The
    // trace number therefore names the block that let the drag through.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        GameState::_isPaused = which == 0;
        GameState::_isEnded = which == 1;
        board(0)->_busyCount = which == 2 ? 1 : 0;
        drag(1, 2, Vec2(0, 0.6f * cellWidth()));
        EXPECT_FALSE(built._turnPending);
        EXPECT_TRUE(soundsPlayed().empty());
    }
}

}  // namespace
