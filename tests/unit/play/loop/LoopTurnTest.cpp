// The frame loop and the turn cycle: explosions, gravity and refill before anything else; the move is
// charged only once the cascade has settled (the before-turn hook in the first idle frame, the turn start
// in the next); combo sounds and turn score; hints after 3 s and gravity arrows after 5 s; the five-left
// hook; a board without a move; and the guard that lets go of a counter that never returns to 0.
#include <gtest/gtest.h>

#include "LoopFixture.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/FileSystem.h"

namespace {

using engine::Vec2;

// The tests play a small board by single frames, by seconds or until a condition holds, and read
// the layer's counters between the steps. A swap sets `_turnPending`, the cascade runs until the
// board is quiet, and closing the turn then takes the move and resets combo and turn score. Tests
// that need a resource of their own write it to a temporary folder, which has to happen before the
// board is built. TearDown takes that folder out of the search again.
class LoopTurn : public LoopFixture {
protected:
    void TearDown() override {
        LoopFixture::TearDown();
        engine::FileSystem::instance().clearSearchPaths();
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    // Named after the running test, so tests running side by side in separate processes do not
    // delete each other's files. It can be called only while a test runs, as there is no current
    // test info otherwise.
    static std::filesystem::path folder() {
        return std::filesystem::path(::testing::TempDir()) /
               ("loop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    /// A file in a search path ahead of the resources.
    static void writeAsset(const std::string& gamePath, const std::string& text) {
        const std::filesystem::path file = folder() / gamePath;
        // The game path may hold folders of its own, such as "effects/" in
        // "effects/drop_flow.csb".
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // its folder joins the search.
        std::ofstream(file, std::ios::binary) << text;
        engine::FileSystem::instance().addSearchPath(folder().string(), true);
    }
    // 0.6 of a cell is over the half cell that a swap needs; the red at (1, 2) moves up beside the
    // two in row 0.
    void swapThreeReds() { drag(1, 2, Vec2(0, 0.6f * cellWidth())); }
};

TEST_F(LoopTurn, TheMoveIsChargedInTheSecondIdleFrameAfterTheCascade) {
    MatchGameLayer& built = play(swapBoard());
    Board* b = board(0);
    swapThreeReds();
    ASSERT_TRUE(built._turnPending);
    // -1 stands for not seen yet. The cap of 600 frames ends the loop if the move is not charged,
    // and the checks below then fail on the -1.
    int frames = 0, beforeTurnAt = -1, chargedAt = -1, lastWorkAt = -1;
    while (frames < 600 && chargedAt < 0) {
        const int emptyCells = [&] {
            int n = 0;
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 5; ++c) n += b->_candies[r][c] == nullptr;
            return n;
        }();
        // Sampled before the frame runs, so it describes the board that the frame finds.
        // Afterwards the same frame may have changed it.
        const bool quiet = b->_busyCount == 0 && b->checkQuiet() && emptyCells == 0 && b->_matchLists.empty();
        if (!quiet) lastWorkAt = frames;
        frame();
        ++frames;
        if (beforeTurnAt < 0 && built._beforeTurnDone) {
            beforeTurnAt = frames;
            EXPECT_TRUE(quiet) << "the before-turn hook ran while the board still worked";
            EXPECT_EQ(level->_remain, 20);
            EXPECT_TRUE(built._turnPending);
        }
        if (level->_remain != 20) chargedAt = frames;
    }
    ASSERT_GT(beforeTurnAt, 0);
    EXPECT_GT(beforeTurnAt, lastWorkAt) << "charged before the cascade settled";
    // The first idle frame runs the hook and leaves the 20 moves alone; the next one starts the
    // new turn and takes the move.
    EXPECT_EQ(chargedAt, beforeTurnAt + 1);
    EXPECT_EQ(level->_remain, 19);
    EXPECT_EQ(built._turn, 1);
    EXPECT_FALSE(built._turnPending);
}

TEST_F(LoopTurn, ExplodedGroupsSoundTheirComboAndScoreTheTurn) {
    MatchGameLayer& built = play(swapBoard());
    swapThreeReds();
    ASSERT_TRUE(runUntil([&] { return soundCount(50) > 0; }, 1)) << "the first group's combo sound";
    EXPECT_EQ(built._combo, 1);
    // Three pieces at 510 points each, 1530 in total.
    EXPECT_EQ(built._turnScore, 3 * 510);
    // The turn start sets the score back to 0, so the last value seen while the turn was pending
    // is kept. It may exceed 1530 when the refill makes further matches.
    const int turnScore = [&] {
        int last = 0;
        runUntil([&] {
            if (built._turnPending) last = built._turnScore;
            return !built._turnPending;
        }, 10);
        return last;
    }();
    EXPECT_GE(turnScore, 3 * 510);
    EXPECT_GE(level->_score, turnScore) << "every exploded piece's label credits the level";
    EXPECT_EQ(built._turnScore, 0);
    EXPECT_EQ(built._combo, 0);
    EXPECT_TRUE(effects.empty()) << "a small turn shows no turn-score effect";
}

TEST_F(LoopTurn, BigTurnsShowTheirEffect) {
    MatchGameLayer& built = play(swapBoard());
    struct Case {
        int score;
        const char* effect;
    };
    // The scores lie on both sides of the two limits, 25000 and 40000. An empty name stands for no
    // effect.
    for (const Case& c : {Case{24999, ""}, Case{25000, "excellent"}, Case{39999, "excellent"},
                          Case{40000, "awesome"}}) {
        effects.clear();
        built.showHighScoreEffect(c.score);
        EXPECT_EQ(effects, *c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{})
            << c.score;
    }
}

TEST_F(LoopTurn, TheHintShowsEveryThreeSecondsAndAMoveStartsTheCountAgain) {
    MatchGameLayer& built = play(swapBoard());
    Board* b = board(0);
    ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
    // 2.9 s stays just under the 3 s and the next 0.15 s reaches 3.05 s. Counting starts from a
    // board at rest, hence the wait for idle before it.
    run(2.9f);
    EXPECT_FALSE(b->_hintsShown);
    EXPECT_EQ(soundCount(34), 0);
    run(0.15f);
    EXPECT_TRUE(b->_hintsShown);
    EXPECT_EQ(soundCount(34), 1);
    run(3.0f);
    EXPECT_EQ(soundCount(34), 2) << "and again 3 s later";

    swapThreeReds();
    ASSERT_TRUE(runUntil([&] { return built._turnPending == false && idle(); }, 10));
    const int shown = soundCount(34);
    // Still short of 3 s after the cascade, so a hint here would mean that the count had run on
    // through the move.
    run(2.8f);
    EXPECT_EQ(soundCount(34), shown) << "the explosions started the count again";
}

TEST_F(LoopTurn, TheGravityArrowsShowEveryFiveSeconds) {
    // An arrow layout of our own: the shipped resources have none yet.
    writeAsset("effects/drop_flow.csb",
               R"({"format": "roomvista-layout", "version": 1, "root": {"kind": "Node", "name": "arrow"}})");
    LevelText text = swapBoard();
    text.map.clear();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) text.cell(r, c, kPresent | (c == 4 ? gravityBits(2) : 0));  // from the left
    MatchGameLayer& built = play(text);
    ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
    // Counts whatever hangs on the effect layer, so the check for 0 has to pass before a later
    // child can be taken for an arrow.
    const auto arrows = [&] { return built._effectLayer->getChildrenCount(); };
    run(2.0f);  // the arrows of the start are gone
    ASSERT_EQ(arrows(), 0u);
    // The wait already done counts toward the 5 s. With 2.0 s elapsed the next run lasts 2.9 s and
    // ends at 4.9 s; the 0.2 s after it pass the limit.
    const float idleFor = built._gravityMapElapsed;
    run(4.9f - idleFor);
    EXPECT_EQ(arrows(), 0u);
    run(0.2f);
    EXPECT_GT(arrows(), 0u);
}

TEST_F(LoopTurn, TheFiveLeftHookRunsOnceForTheTurnThatLeavesFive) {
    // Six moves at the start, so a single turn leaves five.
    MatchGameLayer& built = play(swapBoard(), [](Level& l) { l._remain = 6; });
    drag(1, 2, Vec2(0, 0.6f * cellWidth()));
    ASSERT_TRUE(runUntil([&] { return !built._turnPending; }, 10));
    EXPECT_EQ(level->_remain, 5);
    EXPECT_EQ(fiveLeft, 1);
    // The count stays at five during this second, which must not set the hook off again.
    run(1.0f);
    EXPECT_EQ(fiveLeft, 1);
}

TEST_F(LoopTurn, ABoardWithoutAMoveEndsTheLevelRatherThanWaitForEver) {
    // The formula below gives the rows 1 3 5, 2 4 1 and 3 5 2: four colours twice and colour 4
    // once.
    LevelText text;
    text.board(0, 0, 3, 3);
    // No swap matches, and no colour has three pieces: no arrangement of the board ever gives a move.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) text.piece(r, c, plainPiece((r + 2 * c) % 5 + 1));
    play(text);
    EXPECT_TRUE(runUntil([&] { return layer->_curBoard->_busyCount > 0; }, 0.1f)) << "the reshuffle starts";
    EXPECT_EQ(soundCount(11), 1);
    // The reshuffle gets its time first: the level is still not failed after 1.8 s and fails
    // within the second that follows.
    run(1.8f);
    EXPECT_EQ(gameFailed, 0);
    EXPECT_TRUE(runUntil([&] { return gameFailed > 0; }, 1));
    EXPECT_TRUE(level->_isFailed);
    // The board stays without a move, so a loop that tried again would show up here as a second
    // failure or reshuffle sound.
    run(5.0f);
    EXPECT_EQ(gameFailed, 1);
    EXPECT_EQ(soundCount(11), 1) << "no second reshuffle";
}

TEST_F(LoopTurn, ACounterThatNeverReturnsToZeroIsLoggedAndLetGo) {
    struct Case {
        const char* name;
        std::function<void(MatchGameLayer&)> stick;
        std::function<int(MatchGameLayer&)> read;
    };
    // Each case sets one counter that nothing will bring down and reads the same one back. Travel
    // is stuck at 2, so counting down by one would not be enough.
    const Case cases[] = {
        {"busy", [](MatchGameLayer& l) { l._curBoard->_busyCount = 1; },
         [](MatchGameLayer& l) { return l._curBoard->_busyCount; }},
        {"travel", [](MatchGameLayer& l) { l._travelCount = 2; }, [](MatchGameLayer& l) { return l._travelCount; }},
        {"pending destroys", [](MatchGameLayer& l) { l._curBoard->_pendingDestroyCount = 1; },
         [](MatchGameLayer& l) { return l._curBoard->_pendingDestroyCount; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MatchGameLayer& built = play(swapBoard());
        ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
        // Made anew in each pass once the board is idle, so a message from an earlier case cannot
        // satisfy the check.
        engine::LogCapture log;
        c.stick(built);
        // Half a second before the limit the counter must still hold; the next run ends half a
        // second after it.
        run(MatchGameLayer::kStallSeconds - 0.5f);
        EXPECT_NE(c.read(built), 0) << "still waiting";
        run(1.0f);
        EXPECT_EQ(c.read(built), 0);
        EXPECT_TRUE(log.contains("letting go", engine::LogLevel::Error));
    }
}

TEST_F(LoopTurn, ACounterBelowZeroIsPutBackAtZero) {
    MatchGameLayer& built = play(swapBoard());
    engine::LogCapture log;
    built._travelCount = -1;
    // One frame is enough: a negative count is corrected at once and does not wait for the stall
    // limit.
    frame();
    EXPECT_EQ(built._travelCount, 0);
    EXPECT_TRUE(log.contains("the travel counter fell to -1", engine::LogLevel::Error));
}

}  // namespace
