// The single-cell obstacles: layers lost per hit with their effects and sounds, the goal credit, what
// breaks them from next door, the apple under a cover, the gift box's special, the carpet roll's unrolling
// and the ribbon links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObstacleFixture.h"
#include "engine/core/Random.h"

namespace {

// The tests place an obstacle among plain pieces, strike it directly with a sweep or through the
// destruction of its neighbour, and let run() carry the animation before looking at the board.
// Most obstacles keep their remaining layers in kind.param, so one hit shows as that number
// falling by one or as the piece leaving its cell. Ribbons need an extra step: touchFellows has to
// link them before a hit can pass from one to the next. Table tests call startOver for each row,
// as sounds, effects and goals would otherwise add up.
class MiddleObstacle : public ObstacleFixture {};

TEST_F(MiddleObstacle, EachHitTakesOneLayerWithItsEffectAndSoundAndTheLastCreditsTheGoal) {
    struct Case {
        CandyType type;
        int layers;
        TargetType goal;
        // An empty list here or in sounds means that the row is not checked for them, not that
        // none may be played.
        std::vector<std::string> effects;  // in the order played
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {CandyType::Sculpture,
         3,
         TargetType::Sculpture,
         {"effects/explode_sculpture3.csb", "effects/explode_sculpture2.csb"},
         {30, 30, 29}},
        {CandyType::Paperbox,
         3,
         TargetType::Paperbox,
         {"effects/explode_paperbox2.csb", "effects/explode_paperbox2.csb", "effects/explode_paperbox1.csb"},
         {21, 21, 20}},
        {CandyType::Blocker,
         2,
         TargetType::Blocker,
         {"effects/explode_blocker2.csb", "effects/explode_blocker1.csb"},
         {41, 40}},
        {CandyType::Nut,
         2,
         TargetType::Nut,
         {"effects/explode_nut2.csb", "effects/explode_nut1.csb"},
         {32, 31}},
        // layers without a sound of their own (and without pictures) play none and break all the same
        {CandyType::Nut,
         5,
         TargetType::Nut,
         {"effects/explode_nut5.csb", "effects/explode_nut4.csb", "effects/explode_nut3.csb",
          "effects/explode_nut2.csb", "effects/explode_nut1.csb"},
         {33, 32, 31}},
        {CandyType::Giftbox, 2, TargetType::None, {}, {28, 27}},
        {CandyType::Carpetroll,
         3,
         TargetType::None,
         {"effects/explode_carpetroll3.csb", "effects/explode_carpetroll2.csb",
          "effects/explode_carpetroll1.csb"},
         {76, 75, 78}},
        {CandyType::Sculpture, 9, TargetType::Sculpture, {}, {}},  // no picture for most of its layers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " with " << c.layers << " layers");
        startOver();
        if (c.goal != TargetType::None) setGoal(0, c.goal, 1);
        make({"RGB", "G.R", "BRG"});
        CandySprite* obstacle = put(1, 1, c.type, c.layers);
        for (int hit = 1; hit <= c.layers; ++hit) {
            sweep(obstacle);
            run(0.5f);
            if (hit < c.layers) {
                // The same object must survive each hit but the last, since the loop goes on
                // sweeping through this pointer.
                ASSERT_EQ(piece(1, 1), obstacle);
                // With 3 layers the parameter reads 2 after the first hit and 1 after the second.
                EXPECT_EQ(obstacle->kind.param, c.layers - hit);
                EXPECT_EQ(obstacle->boardState, CandySprite::kStateSettled);
            }
        }
        run(1.5f);                               // the goal flight
        const CandySprite* after = piece(1, 1);  // a gift box leaves its special there
        // The cell may be empty or hold something else by now; only a piece of the obstacle's own
        // type would mean that it survived.
        EXPECT_TRUE(!after || after->kind.type != c.type);
        if (!c.effects.empty()) {
            std::vector<std::string> played;
            // rfind with position 0 tests for a prefix. A name such as "effects/explode_nut2.csb"
            // is kept, while names containing "hori" are left out so that line effects do not mix
            // with the obstacle's own.
            for (const std::string& file : services->effectFiles)
                if (file.rfind("effects/explode_", 0) == 0 && file.find("hori") == std::string::npos)
                    played.push_back(file);
            EXPECT_EQ(played, c.effects);
        }
        if (!c.sounds.empty()) {
            EXPECT_EQ(soundsPlayed(), c.sounds);
        }
        if (c.goal != TargetType::None) {
            EXPECT_EQ(level->targets[0].remaining, 0);
        }
    }
}

TEST_F(MiddleObstacle, WhatBreaksAnObstacleFromTheCellNextDoor) {
    struct Case {
        CandyType type;
        ExplosionReason neighbourReason;  // how the plain piece next to it goes
        bool hit;
    };
    // The reason decides as much as the type: a blocker breaks from a match next door but not from
    // a line sweep, and a paper box from a rainbow but not from a blast. Sculpture and nut ignore
    // even a match and need a direct hit.
    const Case cases[] = {
        {CandyType::Blocker, ExplosionReason::Match, true},
        {CandyType::Blocker, ExplosionReason::LineSweep, false},
        {CandyType::Paperbox, ExplosionReason::Rainbow, true},
        {CandyType::Paperbox, ExplosionReason::Blast, false},
        {CandyType::Bubble, ExplosionReason::LineSweep, true},
        {CandyType::Apple, ExplosionReason::Match, true},
        {CandyType::Sculpture, ExplosionReason::Match, false},
        {CandyType::Nut, ExplosionReason::Match, false},
        {CandyType::Ribbon, ExplosionReason::Match, true},
        {CandyType::Giftbox, ExplosionReason::LineSweep, false},
        {CandyType::Carpetroll, ExplosionReason::Match, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << int(c.type) << ", neighbour reason " << int(c.neighbourReason));
        startOver();
        make({"RG", "BY"});
        // Two layers let a single hit show as a change from 2 to 1 on an obstacle that stays in
        // place.
        put(0, 1, c.type, 2);
        piece(0, 0)->destroy(nextUid++, c.neighbourReason, 0, false, ExplosionReason::Match);
        run(0.5f);
        CandySprite* obstacle = piece(0, 1);
        // A hit can show in three ways: the obstacle is gone, another type stands in its cell, or
        // its parameter is no longer 2.
        const bool touched = !obstacle || obstacle->kind.type != c.type || obstacle->kind.param != 2;
        EXPECT_EQ(touched, c.hit);
    }
}

TEST_F(MiddleObstacle, AnAppleGoesWithTheHitThatRemovesItsLastCover) {
    make({"RG", "BY"});
    CandySprite* apple = put(0, 1, CandyType::Apple, 0);
    cover(0, 1, CandyType::Frozen, 1);
    piece(0, 0)->destroy(nextUid++, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    run(0.5f);
    EXPECT_EQ(piece(0, 1), apple);  // a match next door does not crack ice
    EXPECT_NE(board->getTopCandyGlobal(0, 1, CandyType::Frozen), nullptr);
    // One sweep removes both the last layer of ice and the apple under it. The apple differs here
    // from a plain piece, which survives the hit that takes its cover.
    sweep(apple);
    run(0.5f);
    EXPECT_EQ(board->getTopCandyGlobal(0, 1, CandyType::Frozen), nullptr);
    EXPECT_EQ(piece(0, 1), nullptr);
    EXPECT_EQ(soundCount(19), 1);
    EXPECT_EQ(locks(0, 1), (CellLocks{0, 0, 0, 0}));
}

TEST_F(MiddleObstacle, AGiftBoxLeavesTheSpecialOfItsDraw) {
    struct Case {
        // Added up, the percentages end at 25, 50, 75, 95 and 100. A draw of 30 is past 25 but
        // below 50 and gives the second special; 80 lies between 75 and 95 and gives the fourth.
        int draw;  // raw value; its remainder by 100 walks the percentages 25, 25, 25, 20, 5
        CandyType special;
    };
    const Case cases[] = {{10, CandyType::Vertical},
                          {30, CandyType::Horizontal},
                          {60, CandyType::Plane},
                          {80, CandyType::Bomb},
                          {97, CandyType::Rainbow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        startOver();
        make({"RGB"});
        CandySprite* box = put(0, 1, CandyType::Giftbox, 1);
        // The value is scripted after the board is made and right before the sweep, so that it is
        // the box that draws it.
        engine::Random::script({unsigned(c.draw)});
        sweep(box);
        run(0.5f);
        ASSERT_NE(piece(0, 1), nullptr);
        EXPECT_EQ(piece(0, 1)->kind.type, c.special);
    }
}

TEST_F(MiddleObstacle, ACarpetRollUnrollsGrassUntilWallsAndBlockersAndSetsOffTheRollsItReaches) {
    std::vector<std::string> rows(9, std::string(9, 'R'));
    make(rows);
    CandySprite* roll = put(4, 4, CandyType::Carpetroll, 1, CandyColor::Red);
    cell(4, 4)->walls = pro::TDirection::Top;  // the upper arm is stopped at once
    put(4, 6, CandyType::Blocker, 1);          // stops the right arm
    CandySprite* other = put(4, 2, CandyType::Carpetroll, 1, CandyColor::Green);
    sweep(roll);
    // The second roll is two cells away and due at 0.3 + 0.12 = 0.42 s. The checks at 0.40 s and
    // 0.50 s lie on either side of that moment.
    run(0.40f);
    EXPECT_EQ(piece(4, 2), other);  // set off 0.3 + 2 x 0.06 s after the first
    EXPECT_FALSE(other->destroying);
    run(0.1f);
    // By now the roll may still be going or may already have left its cell, so either state counts
    // as set off.
    EXPECT_TRUE(other->destroying || piece(4, 2) != other);
    run(2);
    auto grass = [this](int r, int c) {
        const CandySprite* bottom = board->getBottomCandyGlobal(r, c);
        return bottom && bottom->kind.type == CandyType::Grass;
    };
    // The lower arm runs to the board's edge at row 8, while the wall on top of the starting cell
    // keeps rows 0 to 3 bare.
    for (int r = 4; r < 9; ++r) EXPECT_TRUE(grass(r, 4)) << r;
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(grass(r, 4)) << r;
    // Grass covers the row from the left edge through the second roll's cell, and stops at column
    // 5, just before the blocker in column 6.
    for (int c = 0; c <= 5; ++c) EXPECT_TRUE(grass(4, c)) << c;
    EXPECT_FALSE(grass(4, 6));  // under the blocker
    EXPECT_FALSE(grass(4, 7));
    // The second roll has no wall around it, so its column is covered from row 0 to row 8.
    for (int r = 0; r < 9; ++r) EXPECT_TRUE(grass(r, 2)) << r;  // the second roll's own arms
    EXPECT_EQ(piece(4, 6)->kind.type, CandyType::Blocker);
    EXPECT_EQ(piece(5, 4)->kind.type, CandyType::Color);  // grass grows under pieces; they stay
}

TEST_F(MiddleObstacle, LinkedRibbonsGoTogetherOneLinkAfterTheOther) {
    make({"RGBY", "GBRG"});
    CandySprite* left = put(0, 0, CandyType::Ribbon, 1);
    CandySprite* middle = put(0, 1, CandyType::Ribbon, 1);
    // Three layers here, against one on the others, show that a hit passed along a link removes
    // the whole ribbon at once.
    CandySprite* right = put(0, 2, CandyType::Ribbon, 3);
    cell(0, 3)->walls = pro::TDirection::Left;
    CandySprite* walled = put(0, 3, CandyType::Ribbon, 1);
    // Linking waits until all four ribbons stand in their cells, because each one looks for
    // neighbours that are already there.
    for (CandySprite* ribbon : {left, middle, right, walled})
        static_cast<RibbonCandySprite*>(ribbon)->touchFellows(layer);
    auto* m = static_cast<RibbonCandySprite*>(middle);
    EXPECT_EQ(m->_fellows[RibbonCandySprite::Left], left);
    EXPECT_EQ(m->_fellows[RibbonCandySprite::Right], right);
    EXPECT_EQ(static_cast<RibbonCandySprite*>(right)->_fellows[RibbonCandySprite::Right], nullptr);  // wall
    ASSERT_TRUE(m->_linkImages[RibbonCandySprite::Left]);
    EXPECT_TRUE(m->_linkImages[RibbonCandySprite::Left]->isVisible());
    // There is no cell above row 0, so no image is made for that side.
    EXPECT_FALSE(m->_linkImages[RibbonCandySprite::Up]);

    sweep(middle);
    // At 0.1 s the hit has not yet crossed the first link, which takes 0.13 s; the next run brings
    // the total to 0.7 s, enough for both sides.
    run(0.1f);
    EXPECT_EQ(piece(0, 0), left);  // 0.13 s per link
    run(0.6f);
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(piece(0, 1), nullptr);
    EXPECT_EQ(piece(0, 2), nullptr);  // reason 7 takes every layer
    EXPECT_EQ(piece(0, 3), walled);
    int linkedScores = 0;
    // Each comparison adds 1 or 0, so only scores of exactly 500 are counted and others in the
    // list do not matter.
    for (const auto& score : services->scores) linkedScores += score.score == 500;
    EXPECT_EQ(linkedScores, 3);  // the swept ribbon and its two fellows
}

TEST_F(MiddleObstacle, ARibbonOffBoardFindsItsFellowsThroughTheBoardLayer) {
    make({"RG"});
    // The board has one row and two columns, so (5, 5) and (6, 5) lie outside it and the pieces
    // are created with no board.
    auto* a = static_cast<RibbonCandySprite*>(
        services->addNewCandy(5, 5, {CandyType::Ribbon, CandyColor::None, 1}, nullptr));
    auto* b = static_cast<RibbonCandySprite*>(
        services->addNewCandy(6, 5, {CandyType::Ribbon, CandyColor::None, 1}, nullptr));
    // Row 6 is below row 5, so b finds a on its upper side, and a later finds b on its lower side.
    b->touchFellows(layer);
    EXPECT_EQ(b->_fellows[RibbonCandySprite::Up], a);
    a->touchFellows(layer);
    EXPECT_EQ(a->_fellows[RibbonCandySprite::Down], b);
    EXPECT_FALSE(a->_linkImages[RibbonCandySprite::Down]);  // the lower ribbon draws that link
    for (CandySprite* ribbon : {static_cast<CandySprite*>(a), static_cast<CandySprite*>(b)}) {
        ribbon->removeFromParent();  // off-board pieces belong to the board layer, which gives them back
        SpawnManager::getInstance()->returnCandySprite(ribbon);
    }
}

TEST_F(MiddleObstacle, ABubbleClearedCountsForTheTurn) {
    make({"RU"});
    sweep(piece(0, 1));
    run(0.5f);
    EXPECT_EQ(piece(0, 1), nullptr);
    // The counter is static and shared by all bubbles, so a result of 1 relies on it being 0 when
    // the test begins.
    EXPECT_EQ(BubbleCandySprite::_explodedCount, 1);
    EXPECT_EQ(soundCount(23), 1);
}

}  // namespace
