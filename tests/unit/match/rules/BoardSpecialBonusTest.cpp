// The bonus a piece earns for becoming a special: 250 for a line piece, a plane or a bomb, 500 for a colour
// bomb, on top of the 510 every piece of the turn's first group scores; in a player's swap the moved piece
// earns it, in a cascade a member drawn at random.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/core/Random.h"

namespace {

class BoardSpecialBonus : public RulesFixture {
protected:
    int scoreSum() const {
        return std::accumulate(services->scores.begin(), services->scores.end(), 0,
                               [](int sum, const FakeBoardServices::Score& s) { return sum + s.score; });
    }
};

TEST_F(BoardSpecialBonus, TheMovedPieceEarnsTheBonusOfTheSpecialItBecomes) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        pro::IntVec2 moved;  // moves up
        CandyType made;
        int members;
        int bonus;
    };
    const Case cases[] = {
        {"four in a row: a line piece", {"RRYR", "GBRB"}, {1, 2}, CandyType::Vertical, 4, 250},
        {"a square: a plane", {"RRY", "RGB", "BRG"}, {2, 1}, CandyType::Plane, 4, 250},
        {"three and three: a bomb", {"RGB", "RBG", "YRR", "RGB"}, {3, 0}, CandyType::Bomb, 5, 250},
        {"five in a row: a colour bomb", {"RRYRR", "GBRBG"}, {1, 2}, CandyType::Rainbow, 5, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        Board& b = make(c.rows);
        CandySprite* mover = piece(c.moved.x, c.moved.y);
        const pro::IntVec2 target{c.moved.x - 1, c.moved.y};
        ASSERT_EQ(b.canSwapCandies(c.moved, pro::Direction::Up, nullptr, true, true).value(), c.members);
        b.playSwapAnimation(mover, target, nullptr);
        run(0.2f);
        ASSERT_TRUE(b.explodeCandies());
        CandySprite* made = piece(target.x, target.y);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->kind.type, c.made) << "made where the moved piece landed";
        ASSERT_EQ(int(services->scores.size()), c.members);
        EXPECT_EQ(services->scores[0].score, 510 + c.bonus) << "the moved piece";
        for (int i = 1; i < c.members; ++i) EXPECT_EQ(services->scores[i].score, 510) << i;
        EXPECT_EQ(layer->turnScore, c.members * 510 + c.bonus);
        EXPECT_EQ(level->_score, c.members * 510 + c.bonus);
    }
}

TEST_F(BoardSpecialBonus, ACascadeColourBombGivesItsBonusToTheMemberItIsMadeAt) {
    Board& b = make({"RRRRR", "GBYBG"});
    engine::Random::script({3});  // the fourth member of the group becomes the colour bomb
    ASSERT_TRUE(b.explodeCandies());
    engine::Random::clearScript();
    ASSERT_EQ(services->scores.size(), 5u);
    EXPECT_EQ(scoreSum(), 5 * 510 + 500);
    int bonusLabels = 0;
    for (const auto& s : services->scores) bonusLabels += s.score == 1010;
    EXPECT_EQ(bonusLabels, 1);
    int rainbows = 0;
    for (int c = 0; c < 5; ++c) rainbows += piece(0, c) && piece(0, c)->kind.type == CandyType::Rainbow;
    EXPECT_EQ(rainbows, 1);
}

}  // namespace
