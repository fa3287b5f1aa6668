// The five in-game boosters on a small board: what each hits, what it credits to the goals, the score it
// gives, when it reports its end, how a rainbow pairs with a special, and the boosters the board refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoosterFixture.h"
#include "pieces/RainbowCandySprite.h"

namespace {

// Larger than the six reds on the board, so the goal cannot be completed and the drop in its
// remaining count is the number of reds credited.
constexpr int kRedGoal = 30;
// No three alike in a line; reds at (0, 0), (1, 4), (2, 2), (2, 3), (3, 2) and (4, 1).
const std::vector<std::string> kBoard = {"RGBYP", "GBYPR", "BYRRG", "YPRGB", "PRGBY"};

class BoardBoosters : public BoosterFixture {
protected:
    void prepare(const std::vector<std::string>& rows = kBoard) {
        make(rows);
        setGoal(0, TargetType::Red, kRedGoal);
    }
    int redsCredited() const { return kRedGoal - level->targets[0].remaining; }
    // Returns whether the board accepted the booster. The callback counts instead of setting a
    // flag, so a booster that reports its end twice is noticed.
    bool use(BoosterType type, CandySprite* target) {
        layer->boosterApplied = true;  // the board layer marks a booster under way before it asks the board
        return board->useBooster(type, target, nullptr, [this] { ++finished; });
    }
    /// The fired specials still standing on the effect layer.
    std::vector<CandySprite*> fired() const {
        std::vector<CandySprite*> found;
        // Other effect nodes may share this layer, so the cast keeps only the pieces.
        for (engine::Node* child : fx->effectLayer->getChildren()) {
            if (auto* p = dynamic_cast<CandySprite*>(child)) found.push_back(p);
        }
        return found;
    }
    // Has to be set back to 0 by hand in tests that run several cases.
    int finished = 0;
};

TEST_F(BoardBoosters, EachBoosterHitsCreditsAndScoresAsItShould) {
    struct Case {
        BoosterType type;
        std::string after;  // the board once everything has settled (nothing refills it)
        int reds;           // red pieces credited to the goal
        int score;
        float endsAfter;  // seconds until the booster reports its end
    };
    // The cross clears row 2 and column 2, 5 + 5 - 1 = 9 pieces. The bomb clears all but the four
    // corners, 21 pieces, and the rainbow clears the six reds. Each of these scores 500 for one
    // piece fewer than it clears: 8, 20 and 5. The hammer scores nothing.
    const Case cases[] = {
        {BoosterType::Hammer, "RGBYP/GBYPR/BY.RG/YPRGB/PRGBY", 1, 0, BoosterServices::kEffectSeconds},
        {BoosterType::Cross, "RG.YP/GB.PR/...../YP.GB/PR.BY", 3, 8 * 500, 0.1f},
        {BoosterType::Bomb, "R...P/...../...../...../P...Y", 5, 20 * 500, 0.1f},
        {BoosterType::Rainbow, ".GBYP/GBYP./BY..G/YP.GB/P.GBY", 6, 5 * 500, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        startOver();
        finished = 0;
        prepare();
        // A hint is faked on a piece that is not the target. Using a booster must drop it at once,
        // so it is checked before any time runs.
        piece(0, 1)->reserved = true;
        board->_hintCandies.add(piece(0, 1));
        board->_hintsShown = true;

        ASSERT_TRUE(use(c.type, piece(2, 2)));
        EXPECT_FALSE(piece(0, 1)->reserved);
        EXPECT_TRUE(board->_hintCandies.empty());
        EXPECT_FALSE(board->_hintsShown);
        // Stops one and a half frames before the expected end, then runs two and a half more, so
        // the end must fall within that window. For 0.1 seconds this means between 0.075 and about
        // 0.117.
        run(c.endsAfter - 1.5f / 60);
        EXPECT_EQ(finished, 0);
        run(2.5f / 60);
        EXPECT_EQ(finished, 1);
        // Lets the effects play out before the board is compared, and shows that the end is
        // reported only once.
        run(4);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(pieceCodes(), c.after);
        EXPECT_EQ(redsCredited(), c.reds);
        EXPECT_EQ(level->_score, c.score);
        EXPECT_TRUE(fired().empty()) << "a fired special leaves the effect layer";
    }
}

TEST_F(BoardBoosters, TheHammerSwingsAtItsTargetAndBreaksItWhenItLands) {
    prepare();
    CandySprite* target = piece(2, 2);
    ASSERT_TRUE(use(BoosterType::Hammer, target));
    const auto swings = fx->playedOf("effects/booster_hammer.csb");
    ASSERT_EQ(swings.size(), 1u);
    EXPECT_EQ(swings[0].position, layer->getCellPosition(2, 2));
    EXPECT_FLOAT_EQ(swings[0].scale, 75.f / 122 * 2.5f);
    // The blow has to land between 0.13 and 0.18 seconds after the start: the piece is untouched
    // at the first check and being destroyed at the second.
    run(0.13f);
    EXPECT_EQ(piece(2, 2), target);
    EXPECT_FALSE(target->destroying);
    run(0.05f);
    EXPECT_TRUE(target->destroying);
}

TEST_F(BoardBoosters, TheShuffleReshufflesTheWholeBoardAndEndsWithIt) {
    prepare();
    // Acts on the whole board, so it is accepted without a target, unlike the hammer in the
    // refusal test.
    ASSERT_TRUE(use(BoosterType::Shuffle, nullptr));
    EXPECT_EQ(fx->banners, (std::vector<std::string>{"effects/reshuffle.csb"}));
    // The board counts as busy from the start of the shuffle until its end, which has to come
    // between 1.95 and 2.05 seconds.
    EXPECT_EQ(board->_busyCount, 1);
    run(1.95f);
    EXPECT_EQ(finished, 0);
    run(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_FALSE(level->_isFailed);
}

TEST_F(BoardBoosters, ARainbowTakesTheColourOfAPlainTargetAndPairsWithASpecialOne) {
    struct Case {
        char target;
        CandyFunction fired;
        CandyFunction left;  // the target's own
        CandyColor colour;
    };
    // With a plain red target both pieces keep their own function and the rainbow takes the colour
    // red. With a special target the rainbow carries the combined function and no colour, and the
    // target is left with None, so the pair's effect belongs to one piece only.
    const Case cases[] = {
        {'R', CandyFunction::Own, CandyFunction::Own, CandyColor::Red},
        {'L', CandyFunction::WithPlane, CandyFunction::None, CandyColor::None},
        {'H', CandyFunction::WithHorizontal, CandyFunction::None, CandyColor::None},
        {'O', CandyFunction::WithBomb, CandyFunction::None, CandyColor::None},
        {'W', CandyFunction::TwoRainbows, CandyFunction::None, CandyColor::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        startOver();
        finished = 0;
        std::vector<std::string> rows = kBoard;
        rows[2][2] = c.target;
        prepare(rows);
        CandySprite* target = piece(2, 2);
        // Holds the target so that its function can still be read after the booster call, even if
        // the board lets go of it.
        engine::RefPtr<CandySprite> keep(target);
        ASSERT_TRUE(use(BoosterType::Rainbow, target));
        // Read before any time runs, because a fired special leaves the effect layer when it is
        // done.
        const std::vector<CandySprite*> shot = fired();
        ASSERT_EQ(shot.size(), 1u);
        auto* rainbow = dynamic_cast<RainbowCandySprite*>(shot[0]);
        ASSERT_NE(rainbow, nullptr);
        // The rainbow does not stand in the board's grid but still carries the row and column of
        // its target.
        EXPECT_TRUE(rainbow->detached);
        EXPECT_EQ(rainbow->row, 2);
        EXPECT_EQ(rainbow->col, 2);
        EXPECT_EQ(rainbow->candyFunction, c.fired);
        EXPECT_EQ(rainbow->targetColor, c.colour);
        EXPECT_EQ(target->candyFunction, c.left);
        run(6);
    }
}

TEST_F(BoardBoosters, TheCrossFiresAHiddenPieceWithTwoLines) {
    prepare();
    ASSERT_TRUE(use(BoosterType::Cross, piece(2, 2)));
    const std::vector<CandySprite*> shot = fired();
    ASSERT_EQ(shot.size(), 1u);
    // One hidden horizontal piece does the work of both lines: its function, not its type, makes
    // it clear the column as well as the row.
    EXPECT_EQ(shot[0]->kind.type, CandyType::Horizontal);
    EXPECT_EQ(shot[0]->candyFunction, CandyFunction::TwoLines);
    EXPECT_FALSE(shot[0]->isVisible());
    run(4);
}

TEST_F(BoardBoosters, ABoosterWithoutAPieceToActOnOrOfAnotherKindIsRefusedAndDoesNothing) {
    prepare();
    const std::string before = pieceCodes();
    // Has the coordinates of a real board cell but no board, so the refusal must go by the piece's
    // board and not by its position.
    CandySprite* offBoard = services->addNewCandy(2, 2, kindOf('R'), nullptr);  // a piece of no board
    CandySprite* dying = piece(0, 0);
    dying->destroying = true;
    struct Case {
        const char* name;
        BoosterType type;
        CandySprite* target;
    };
    const Case cases[] = {
        {"hammer without a target", BoosterType::Hammer, nullptr},
        {"bomb at a piece of no board", BoosterType::Bomb, offBoard},
        {"cross at a piece being destroyed", BoosterType::Cross, dying},
        {"a start item", BoosterType::StartItem1, piece(2, 2)},
        {"no booster", BoosterType::None, piece(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(use(c.type, c.target));
        // Gives anything wrongly started a second to show up as an effect, a fired piece or a
        // reported end.
        run(1);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(fx->played.empty());
        EXPECT_TRUE(fired().empty());
        EXPECT_EQ(board->_busyCount, 0);
    }
    // The flag was set by hand, so it is put back before the board is compared with its starting
    // letters.
    dying->destroying = false;
    EXPECT_EQ(pieceCodes(), before);
    offBoard->removeFromParent();  // a piece of no board goes back to its pool by hand
    SpawnManager::getInstance()->returnCandySprite(offBoard);
}

}  // namespace
