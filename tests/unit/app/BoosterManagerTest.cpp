// The booster catalogue: its rows, and the lookups by type and by position among start or in-game rows.
#include "app/services/BoosterManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Checks the booster catalogue through its singleton: first the contents of each row, then the
// lookups that turn a type or a position into a row. Expected values stand in literal tables, and
// a booster type's number doubles as its row index, which is why plain ints are cast to
// BoosterType throughout. The fixture destroys the instance after each test, so the next one
// starts with a new catalogue.
class BoosterManagerTest : public ::testing::Test {
protected:
    ~BoosterManagerTest() override { BoosterManager::destroyInstance(); }
    BoosterManager& boosters = *BoosterManager::getInstance();
};
}  // namespace

TEST_F(BoosterManagerTest, CatalogueRows) {
    struct Row {
        int type;
        bool start, inGame;
        int phase, price;
        std::string icon;
    };
    // Listed in type order, so index i is also the type's number: 1 to 3 are start items, 4 to 8
    // are in-game items, and 0 is neither.
    const Row rows[] = {
        {0, false, false, 0, 0, ""},
        {1, true, false, 0, 500, "images/game/icons/item_start1.png"},
        {2, true, false, 0, 600, "images/game/icons/item_start2.png"},
        {3, true, false, 0, 600, "images/game/icons/item_start3.png"},
        {4, false, true, 1, 500, "images/game/icons/item_hammer.png"},
        {5, false, true, 0, 400, "images/game/icons/item_shuffle.png"},
        {6, false, true, 1, 600, "images/game/icons/item_cross.png"},
        {7, false, true, 1, 700, "images/game/icons/item_bomb.png"},
        {8, false, true, 1, 800, "images/game/icons/item_rainbow.png"},
    };
    // Stops the test on a wrong count, because the loop below indexes rows 0 to 8 directly.
    ASSERT_EQ(boosters.items().count(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        const BoosterInfo& info = boosters.items()[i];
        EXPECT_EQ(int(info.type), row.type);
        EXPECT_EQ(info.isStartItem, row.start);
        EXPECT_EQ(info.isInGame, row.inGame);
        // The flags come from the row at position i, but phase, price and icon come from lookups
        // by type, so both ways must lead to the same row.
        EXPECT_EQ(boosters.getItemPhase(BoosterType(row.type)), row.phase);
        EXPECT_EQ(boosters.getItemCost(BoosterType(row.type)), row.price);
        EXPECT_EQ(boosters.getItemImageFilename(BoosterType(row.type)), row.icon);
    }
}

TEST_F(BoosterManagerTest, UnknownTypeGivesTheEmptyRow) {
    // Valid types run from 0 to 8; these lie just below, just above and far above that range.
    for (int type : {-1, 9, 1000}) {
        SCOPED_TRACE(type);
        const BoosterInfo& info = boosters.getItem(BoosterType(type));
        EXPECT_EQ(info.type, BoosterType::None);
        EXPECT_EQ(info.price, 0);
        EXPECT_STREQ(info.icon, "");
    }
}

TEST_F(BoosterManagerTest, PositionsAmongStartAndInGameRows) {
    struct Case {
        int n;
        BoosterType start, inGame;
    };
    // Positions count from 0 within each group: position 2 is type 3 among the start items but
    // type 6 among the in-game ones. Start items end at position 2, in-game items at 4.
    const Case cases[] = {
        {-1, BoosterType::None, BoosterType::None},         {0, BoosterType::StartItem1, BoosterType::Hammer},
        {1, BoosterType::StartItem2, BoosterType::Shuffle}, {2, BoosterType::StartItem3, BoosterType::Cross},
        {3, BoosterType::None, BoosterType::Bomb},          {4, BoosterType::None, BoosterType::Rainbow},
        {5, BoosterType::None, BoosterType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(boosters.getStartItemType(c.n), c.start);
        EXPECT_EQ(boosters.getInGameItemType(c.n), c.inGame);
        if (c.inGame != BoosterType::None) {
            EXPECT_EQ(boosters.getInGameItemIndex(c.inGame), c.n);
        }
    }
    // None, the three start items and two numbers outside the catalogue have no in-game position.
    for (int type : {0, 1, 2, 3, 9, -1})
        EXPECT_EQ(boosters.getInGameItemIndex(BoosterType(type)), -1) << type;
}
