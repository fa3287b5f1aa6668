// LevelTarget: which kinds and pairs each goal code counts, and crediting, reserving and raising a goal.
#include "match/LevelTarget.h"

#include <gtest/gtest.h>

namespace {

CandyKind kind(CandyType type, CandyColor color = CandyColor::None) {
    return CandyKind{type, color, 0};
}

// Both counts start equal: the second field is what remains to be collected, the third what is not
// yet reserved.
LevelTarget goal(TargetType code, int count) {
    return LevelTarget{code, count, count};
}

}  // namespace

TEST(LevelTarget, EachCodeCountsItsKinds) {
    using T = CandyType;
    struct Case {
        TargetType code;
        CandyKind accepted;
        CandyKind refused;
    };
    // The refused kind is mostly a near relative of the accepted one. Colour goals look at the
    // colour alone, so a red bomb counts for Red while a yellow plain piece does not. Line appears
    // twice because both directions must count, and Special takes a plane but not a timebomb.
    const Case cases[] = {
        {TargetType::Red, kind(T::Bomb, CandyColor::Red), kind(T::Color, CandyColor::Yellow)},
        {TargetType::Cyan, kind(T::Timebomb, CandyColor::Cyan), kind(T::Color, CandyColor::None)},
        {TargetType::Line, kind(T::Vertical), kind(T::Bomb)},
        {TargetType::Line, kind(T::Horizontal), kind(T::Plane)},
        {TargetType::Bomb, kind(T::Bomb), kind(T::Rainbow)},
        {TargetType::Plane, kind(T::Plane), kind(T::Bomb)},
        {TargetType::Rainbow, kind(T::Rainbow), kind(T::Color)},
        {TargetType::Special, kind(T::Plane), kind(T::Timebomb)},
        {TargetType::Apple, kind(T::Apple), kind(T::Drop)},
        {TargetType::PearPlatter, kind(T::PearPlatter), kind(T::Dropbaker)},
        {TargetType::Sculpture, kind(T::Sculpture), kind(T::Paperbox)},
        {TargetType::Paperbox, kind(T::Paperbox), kind(T::Giftbox)},
        {TargetType::Drop, kind(T::Drop), kind(T::Dropbaker)},
        {TargetType::Blocker, kind(T::Blocker), kind(T::Nut)},
        {TargetType::Nut, kind(T::Nut), kind(T::Blocker)},
        {TargetType::Bubble, kind(T::Bubble), kind(T::Oil)},
        {TargetType::Grass, kind(T::Grass), kind(T::Oil)},
        {TargetType::Oil, kind(T::Oil), kind(T::Grass)},
        {TargetType::Tie, kind(T::Tied), kind(T::Sticky)},
        {TargetType::Frozen, kind(T::Frozen), kind(T::Sticky)},
        {TargetType::Marble, kind(T::Marble), kind(T::Grass)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // A count of 1 keeps the goal unfinished, so a refusal on the next line comes from the
        // kind and not from an exhausted count.
        EXPECT_TRUE(goal(c.code, 1).isAcceptable(c.accepted));
        EXPECT_FALSE(goal(c.code, 1).isAcceptable(c.refused));
    }
}

TEST(LevelTarget, PairCodesCountOnlyPairs) {
    const CandyKind line = kind(CandyType::Horizontal);
    const CandyKind other = kind(CandyType::Vertical);
    const CandyKind bomb = kind(CandyType::Bomb);
    struct Case {
        TargetType code;
        CandyKind a, b;
        bool accepted;
    };
    // LineBomb is tried with the bomb second and first, since the order of the two pieces must not
    // matter. LineLine pairs a horizontal with a vertical piece. The last two rows show that a
    // single-piece goal ignores a pair even when each piece alone would count for it.
    const Case cases[] = {
        {TargetType::LineLine, line, other, true}, {TargetType::LineLine, line, bomb, false},
        {TargetType::LineBomb, line, bomb, true},  {TargetType::LineBomb, bomb, other, true},
        {TargetType::LineBomb, bomb, bomb, false}, {TargetType::BombBomb, bomb, bomb, true},
        {TargetType::BombBomb, bomb, line, false}, {TargetType::Bomb, bomb, bomb, false},
        {TargetType::Line, line, other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(goal(c.code, 1).isAcceptable(c.a, c.b), c.accepted);
    }
    // The single form never counts for a pair code.
    EXPECT_FALSE(goal(TargetType::LineLine, 1).isAcceptable(line));
    EXPECT_FALSE(goal(TargetType::BombBomb, 1).isAcceptable(bomb));
}

TEST(LevelTarget, CodesOutsideTheTableCountNothing) {
    // The cast below lets any number become a code, so the lookup has to cope with zero, negative
    // and far too large values, for single pieces and for pairs. The count of 5 rules out a
    // finished goal as the cause.
    for (int code : {0, 28, -1, 1000}) {
        SCOPED_TRACE(code);
        LevelTarget target = goal(static_cast<TargetType>(code), 5);
        EXPECT_FALSE(target.isAcceptable(kind(CandyType::Color, CandyColor::Red)));
        EXPECT_FALSE(target.isAcceptable(kind(CandyType::Bomb), kind(CandyType::Bomb)));
    }
}

TEST(LevelTarget, AcceptAndReserveStopAtZero) {
    // The counts go from 1, 1 to 1, 0 on the first reserve and to 0, 0 on the first accept. A
    // reservation therefore does not use up what remains, and accepting a reserved piece does not
    // push the unreserved count below zero.
    LevelTarget target = goal(TargetType::Bomb, 1);
    EXPECT_TRUE(target.reserve(kind(CandyType::Bomb)));
    EXPECT_FALSE(target.reserve(kind(CandyType::Bomb)));
    EXPECT_EQ(target, (LevelTarget{TargetType::Bomb, 1, 0}));
    EXPECT_TRUE(target.accept(kind(CandyType::Bomb)));
    EXPECT_FALSE(target.accept(kind(CandyType::Bomb)));
    EXPECT_FALSE(target.accept(kind(CandyType::Plane)));
    EXPECT_EQ(target, (LevelTarget{TargetType::Bomb, 0, 0}));
}

TEST(LevelTarget, AddRaisesBothCountsOnlyForAcceptedKindsAndPositiveAmounts) {
    // Starting from zero shows that the goal itself can be raised after it is finished; leaving
    // finished goals alone is the job of Level::addTarget.
    LevelTarget target = goal(TargetType::Oil, 0);
    EXPECT_TRUE(target.add(kind(CandyType::Oil), 3));
    EXPECT_EQ(target, (LevelTarget{TargetType::Oil, 3, 3}));
    EXPECT_FALSE(target.add(kind(CandyType::Grass), 3));
    EXPECT_FALSE(target.add(kind(CandyType::Oil), 0));
    // A negative amount must be refused, not added, or it would lower both counts from 3 to 1.
    EXPECT_FALSE(target.add(kind(CandyType::Oil), -2));
    EXPECT_EQ(target, (LevelTarget{TargetType::Oil, 3, 3}));
}
