// Start items: which chosen items are spent and placed, when each acts, when the start goes on, and the
// single items a paid continue grants.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "BoosterFixture.h"

namespace {

// Small boards are made, start items are chosen through the level's flags, and the outcome is
// checked over game time. The callback given to applyStartItems raises the finished counter, and
// timeUntilDone runs frames until that counter moves, which measures when the start goes on.
// Stored booster counts live in the GameData singleton and are set anew for each case, while
// placed specials are counted on the board itself. Expected times add this constant wherever the
// last item plays an effect.
constexpr float kEffect = BoosterServices::kEffectSeconds;

class BoardStartItems : public BoosterFixture {
protected:
    /// The specials on the board, by type, counted.
    int specials(CandyType type) const {
        // Only the returned number is used; the list is here because the call needs one to fill.
        pro::List<CandySprite*> found;
        return board->getAliveCandies([type](Cell*, CandySprite* p) { return p->kind.type == type; }, found,
                                      false);
    }
    int bombsAndLines() const {
        return specials(CandyType::Bomb) + specials(CandyType::Vertical) + specials(CandyType::Horizontal);
    }
    /// Runs frames until the start goes on (at most `seconds`); the game time it took.
    float timeUntilDone(float seconds) {
        // Stays 0 when the callback already ran inside applyStartItems, as the cases with doneAt 0
        // expect. If it never runs, the loop stops at the limit and the caller's check on finished
        // fails.
        float elapsed = 0;
        while (finished == 0 && elapsed < seconds) {
            frame();
            elapsed += 1 / 60.f;
        }
        return elapsed;
    }
    // Reaches n from either side, one at a time downwards and in one step upwards, so a case does
    // not depend on what the one before it spent.
    static void setCount(BoosterType type, int n) {
        while (count(type) > n) data().decBoosterCount(type);
        if (count(type) < n) data().plusBoosterCount(type, n - count(type));
    }
    // Counts callback runs, so that a second run shows up. Tests that loop over cases must reset
    // it, because one fixture object serves the whole test and timeUntilDone returns at once when
    // it is not 0.
    int finished = 0;
};

TEST_F(BoardStartItems, ChosenItemsAreSpentOnlyWhenPlacedAndTheStartGoesOnAfterTheLast) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::array<bool, 3> chosen;
        std::array<int, 3> counts;  // stored counts of types 1 to 3 before
        bool result;
        std::array<int, 3> spent;  // of types 1 to 3
        int bombsOrLines, rainbows;
        bool doublePlanes;
        float doneAt;  // seconds until the callback
    };
    // Items act at 0.5, 1.0 and 1.5 s and an effect adds 0.4 s, so three placed items end at 1.9
    // s. With one piece the rainbow gives up its turn to the double planes, which act at 1.0 s and
    // end at 1.4 s. Without double planes the rainbow keeps its turn, finds nothing at 1.0 s and
    // plays no effect, so the start goes on right then.
    const Case cases[] = {
        {"all three, room for all",
         {"RGB", "GBR", "BRG"},
         {true, true, true},
         {2, 2, 2},
         true,
         {1, 1, 1},
         1,
         1,
         true,
         1.5f + kEffect},
        {"all three, one piece: the rainbow is dropped",
         {"RXX", "XXX"},
         {true, true, true},
         {2, 2, 2},
         true,
         {1, 0, 1},
         1,
         0,
         true,
         1.0f + kEffect},
        {"bomb and rainbow, one piece: the second finds nothing",
         {"RXX", "XXX"},
         {true, true, false},
         {2, 2, 2},
         true,
         {1, 0, 0},
         1,
         0,
         false,
         1.0f},
        {"bomb and rainbow, no piece",
         {"XXX", "XXX"},
         {true, true, false},
         {2, 2, 2},
         false,
         {0, 0, 0},
         0,
         0,
         false,
         0},
        {"double planes need no piece",
         {"XXX", "XXX"},
         {true, false, true},
         {2, 2, 2},
         true,
         {0, 0, 1},
         0,
         0,
         true,
         0.5f + kEffect},
        {"an item with none left is not used",
         {"RGB", "GBR"},
         {true, true, false},
         {0, 1, 2},
         true,
         {0, 1, 0},
         0,
         1,
         false,
         0.5f + kEffect},
        {"nothing chosen",
         {"RGB", "GBR"},
         {false, false, false},
         {2, 2, 2},
         false,
         {0, 0, 0},
         0,
         0,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        finished = 0;
        make(c.rows);
        for (int k = 0; k < 3; ++k) {
            setCount(BoosterType(k + 1), c.counts[k]);
            level->_startItemFlags[k] = c.chosen[k];
        }
        // Confirms that the numbers 1 to 3 used in the casts start at StartItem1.
        ASSERT_EQ(count(BoosterType::StartItem1), c.counts[0]);

        EXPECT_EQ(board->applyStartItems([this] { ++finished; }), c.result);
        // The flags must be cleared in every case, also when nothing could be placed.
        EXPECT_EQ(level->_startItemFlags, (std::array<bool, 3>{}));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(count(BoosterType(k + 1)), c.counts[k] - c.spent[k]) << "type " << k + 1;
        }
        const float doneAt = timeUntilDone(3);
        EXPECT_EQ(finished, 1);
        // Time is counted in whole frames, so one and a half frames (0.025 s) of difference are
        // allowed.
        EXPECT_NEAR(doneAt, c.doneAt, 1.5f / 60);
        run(1);
        EXPECT_EQ(finished, 1) << "the callback runs once";
        EXPECT_EQ(bombsAndLines(), c.bombsOrLines);
        EXPECT_EQ(specials(CandyType::Rainbow), c.rainbows);
        EXPECT_EQ(level->_doublePlanes, c.doublePlanes);
    }
}

TEST_F(BoardStartItems, ItemsActHalfASecondApartWithTheirEffects) {
    make({"RGB", "GBR", "BRG"});
    level->_startItemFlags = {true, true, true};
    board->applyStartItems([this] { ++finished; });
    EXPECT_TRUE(level->_doublePlanes) << "set at once";
    // The checks sit 0.05 s before and after the steps: 0.45, 0.55, 1.05 and 1.55 s.
    run(0.45f);
    EXPECT_EQ(bombsAndLines() + specials(CandyType::Rainbow), 0);
    run(0.1f);
    EXPECT_EQ(bombsAndLines(), 1);
    const auto spawned = fx->playedOf("effects/spawn_start_item.csb");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].animation, "spawn");
    EXPECT_FLOAT_EQ(spawned[0].scale, 75.f / 122);
    run(0.5f);
    EXPECT_EQ(specials(CandyType::Rainbow), 1);
    // At 1.05 s the double planes flag is long set, but their banner and sound still wait for 1.5
    // s.
    EXPECT_TRUE(fx->banners.empty());
    EXPECT_EQ(soundCount(25), 0);
    run(0.5f);
    EXPECT_EQ(fx->banners, (std::vector<std::string>{"effects/play_double_planes.csb play"}));
    EXPECT_EQ(soundCount(25), 1);
    EXPECT_EQ(level->_score, 0) << "start items score nothing";
}

TEST_F(BoardStartItems, OnlyUnlockedPlainPiecesTakeAnItem) {
    // Plain pieces held by a cover (any of its locks), and pieces that are not plain, never become start
    // items.
    make({"RHO", "GXL"});
    cell(0, 0)->_matchLocks = 1;
    cell(1, 0)->_hideLocks = 1;
    pro::List<CandySprite*> candidates;
    EXPECT_EQ(board->getStartItemCandidates(candidates), 0);
    // Double planes stay unchosen because they need no piece and would make the call succeed.
    level->_startItemFlags = {true, true, false};
    EXPECT_FALSE(board->applyStartItems([this] { ++finished; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(count(BoosterType::StartItem1), 2);
    EXPECT_EQ(count(BoosterType::StartItem2), 2);
}

TEST_F(BoardStartItems, AContinueItemHoldsTheBoardUntilItsEffectHasPlayed) {
    struct Case {
        BoosterType type;
        std::vector<std::string> rows;
        int bombsOrLines, rainbows;
    };
    const Case cases[] = {
        {BoosterType::StartItem1, {"RGB", "GBR"}, 1, 0},
        {BoosterType::StartItem2, {"RGB", "GBR"}, 0, 1},
        {BoosterType::StartItem3, {"RGB", "GBR"}, 0, 0},  // double planes are no continue item
        {BoosterType::StartItem1, {"XXX", "XXX"}, 0, 0},  // no piece: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        startOver();
        finished = 0;
        make(c.rows);
        board->applyStartItem(c.type);
        // The board is held only when a piece will change, so the last two cases expect it free
        // from the start.
        const bool placing = c.bombsOrLines + c.rainbows > 0;
        EXPECT_EQ(board->_busyCount, placing ? 1 : 0);
        run(0.45f);
        EXPECT_EQ(bombsAndLines() + specials(CandyType::Rainbow), 0);
        // Reaches 0.95 s, just past the 0.5 s wait plus the 0.4 s effect.
        run(0.1f + kEffect);
        EXPECT_EQ(board->_busyCount, 0);
        EXPECT_EQ(bombsAndLines(), c.bombsOrLines);
        EXPECT_EQ(specials(CandyType::Rainbow), c.rainbows);
        EXPECT_EQ(count(c.type), 2) << "a continue's item is not taken from the stored count";
    }
}

}  // namespace
