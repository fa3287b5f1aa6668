// LevelInfo's conveyer model (belt neighbours, links, loops) and its shutter chains.
#include "match/LevelInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/match/LevelJsonText.h"

using level_text::belt;
using level_text::parse;
using level_text::present;
using level_text::triples;
using pro::IntVec2;

namespace {

// Turns small hand-written levels into JSON text, parses them, and compares the resulting belt
// links and chains with lists of cells. Each map or layout triple is row, column and code, and
// each IntVec2 holds the row in x and the column in y. The belt and shutter tests go through the
// whole parser, so chain building is checked as part of reading a level. Chains are compared in
// order, so the starting cell and the direction of travel are part of the expected result.
std::vector<IntVec2> positions(const pro::List<IntVec2>& list) {
    return {list.begin(), list.end()};
}

// Belt tests leave the layout out. Shutter tests need both lists, because the present bit comes
// from the map code and the shutter bit from the layout code.
std::unique_ptr<LevelInfo> parseMap(const std::vector<std::tuple<int, int, uint32_t>>& map,
                                    const std::vector<std::tuple<int, int, uint32_t>>& layout = {}) {
    return parse(R"({"map": )" + triples(map) + R"(, "layout": )" + triples(layout) + "}");
}

}  // namespace

TEST(LevelConveyer, NeighboursOfEveryBeltValue) {
    struct Case {
        int type;
        IntVec2 next, prev;
    };
    const IntVec2 up(4, 5), left(5, 4), down(6, 5), right(5, 6);
    // Each row gives the belt value, then the neighbours that the cell (5, 5) passes to and
    // receives from. Values 1 to 4 are straight belts and 5 to 12 are corners: 12 receives from
    // (6, 5) below and passes to (5, 6) on the right. The values 13 and 15 have no next cell, yet
    // their previous cell is the cell itself, not MINUS_ONE.
    const Case cases[] = {
        {1, right, left},
        {2, left, right},
        {3, down, up},
        {4, up, down},
        {5, left, down},
        {6, up, left},
        {7, right, up},
        {8, down, right},
        {9, down, left},
        {10, left, up},
        {11, up, right},
        {12, right, down},
        {0, IntVec2::MINUS_ONE, IntVec2::MINUS_ONE},
        {13, IntVec2::MINUS_ONE, {5, 5}},
        {15, IntVec2::MINUS_ONE, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ConveyerType type = static_cast<ConveyerType>(c.type);
        EXPECT_EQ(LevelInfo::getNextConveyerPos({5, 5}, type), c.next);
        EXPECT_EQ(LevelInfo::getPrevConveyerPos({5, 5}, type), c.prev);
        // The overload that takes a cell must agree with the one that takes a position and a type,
        // so the same value is sent through the code decoder.
        CellInfo cell;
        cell.init(5, 5, belt(static_cast<uint32_t>(c.type)));
        EXPECT_EQ(LevelInfo::getNextConveyerPos(cell), c.next);
        EXPECT_EQ(LevelInfo::getPrevConveyerPos(cell), c.prev);
        // The belt value stays set here; clearing the present flag alone must be enough to leave
        // the cell without a next one.
        cell.present = false;
        EXPECT_EQ(LevelInfo::getNextConveyerPos(cell), IntVec2::MINUS_ONE);
    }
}

TEST(LevelConveyer, AnOpenRunClosesIntoALoop) {
    auto info = parseMap({{2, 3, belt(1)}, {2, 4, belt(1)}, {2, 5, belt(1)}, {2, 6, present()}});
    ASSERT_EQ(info->conveyerChains.count(), 1);
    EXPECT_EQ(positions(info->conveyerChains[0]), (std::vector<IntVec2>{{2, 3}, {2, 4}, {2, 5}}));
    // The last belt points at (2, 6), which is present but has no belt. The run therefore closes
    // on itself: the end (2, 5) leads back to the start (2, 3), and (2, 6) stays unlinked.
    EXPECT_EQ(info->cells[2][5].conveyerNext, IntVec2(2, 3));
    EXPECT_EQ(info->cells[2][3].conveyerPrev, IntVec2(2, 5));
    EXPECT_EQ(info->cells[2][4].conveyerPrev, IntVec2(2, 3));
    EXPECT_EQ(info->cells[2][6].conveyerNext, IntVec2::MINUS_ONE);
}

TEST(LevelConveyer, BeltsThatNothingFeedsAndThatFeedNothingAreDropped) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, uint32_t>> map;
    };
    // A link needs both ends to agree. In the facing pair, belt 1 at (5, 5) points to (5, 6), but
    // belt 2 there expects its feed from (5, 7), so neither belt is fed. The last case has belt
    // value 1 in bits 28 to 31 of the neighbour without the present bit.
    const Case cases[] = {
        {"single belt", {{5, 5, belt(1)}}},
        {"value 13", {{5, 5, belt(13)}, {5, 4, belt(1)}}},
        {"value 15", {{5, 5, belt(15)}}},
        {"belt at the grid edge", {{0, 39, belt(1)}}},
        {"two belts facing each other", {{5, 5, belt(1)}, {5, 6, belt(2)}}},
        {"belt whose neighbour is absent", {{5, 5, belt(1)}, {5, 6, 0u | (1u << 28)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = parseMap(c.map);
        EXPECT_EQ(info->cells[5][5].conveyer, ConveyerType::None);
        // The belt of the grid edge case lies at (0, 39) and not at (5, 5), so there it is the
        // chain count that shows the belt was dropped.
        EXPECT_EQ(info->conveyerChains.count(), 0);
    }
}

TEST(LevelConveyer, RectangularLoopsUseEveryBeltValue) {
    // Clockwise around rows 1..3, columns 1..4; counter-clockwise around rows 5..7, columns 1..3.
    auto info = parseMap({{1, 1, belt(12)},
                          {1, 2, belt(1)},
                          {1, 3, belt(1)},
                          {1, 4, belt(9)},
                          {2, 4, belt(3)},
                          {3, 4, belt(10)},
                          {3, 3, belt(2)},
                          {3, 2, belt(2)},
                          {3, 1, belt(11)},
                          {2, 1, belt(4)},
                          {5, 1, belt(8)},
                          {5, 2, belt(2)},
                          {5, 3, belt(5)},
                          {6, 3, belt(4)},
                          {7, 3, belt(6)},
                          {7, 2, belt(1)},
                          {7, 1, belt(7)},
                          {6, 1, belt(3)}});
    // Each chain starts at its first cell in row order and then follows the belts, so the
    // clockwise loop goes right from (1, 1) while the other goes down from (5, 1).
    ASSERT_EQ(info->conveyerChains.count(), 2);
    EXPECT_EQ(positions(info->conveyerChains[0]),
              (std::vector<IntVec2>{
                  {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {3, 3}, {3, 2}, {3, 1}, {2, 1}}));
    EXPECT_EQ(positions(info->conveyerChains[1]),
              (std::vector<IntVec2>{{5, 1}, {6, 1}, {7, 1}, {7, 2}, {7, 3}, {6, 3}, {5, 3}, {5, 2}}));
    for (const auto& loop : info->conveyerChains) {
        for (int i = 0; i < loop.count(); ++i) {
            const CellInfo& cell = info->cells[loop[i].x][loop[i].y];
            EXPECT_EQ(cell.conveyerNext, loop[(i + 1) % loop.count()]);
            // Adding the count before subtracting one keeps the index from going negative: in the
            // loop of ten, i = 0 gives 9, the last cell.
            EXPECT_EQ(cell.conveyerPrev, loop[(i + loop.count() - 1) % loop.count()]);
        }
    }
    // The list is returned by value, so emptying a chain in the copy must leave the ten cells of
    // the level's own chain alone.
    pro::List<LevelInfo::Chain> copy = info->getConveyerList();
    copy[0].clear();
    EXPECT_EQ(info->conveyerChains[0].count(), 10);
}

TEST(LevelConveyer, AnAbsentCellBreaksTheBelt) {
    // The middle cell of the run is absent, so the first cell loses its belt and the last two form a loop.
    auto info = parseMap({{4, 0, belt(1)}, {4, 1, 1u << 28}, {4, 2, belt(1)}, {4, 3, belt(1)}});
    EXPECT_EQ(info->cells[4][0].conveyer, ConveyerType::None);
    ASSERT_EQ(info->conveyerChains.count(), 1);
    // Two linked belts are enough for a loop, while the single belt left over at (4, 0) is not.
    EXPECT_EQ(positions(info->conveyerChains[0]), (std::vector<IntVec2>{{4, 2}, {4, 3}}));
}

TEST(LevelShutters, VerticalRunsBecomeChainsOfAtMostTen) {
    std::vector<std::tuple<int, int, uint32_t>> map, layout;
    // Bit 21 of a layout code is the shutter flag; the low byte holds the piece id, here 1.
    const uint32_t shutter = 1u << 21 | 1u;
    for (int row = 0; row < 12; ++row) {  // a run of twelve in column 2
        map.emplace_back(row, 2, present());
        layout.emplace_back(row, 2, shutter);
    }
    for (int row : {3, 4, 6}) {  // column 0: a run of two and a single one
        map.emplace_back(row, 0, present());
        layout.emplace_back(row, 0, shutter);
    }
    layout.emplace_back(20, 20, shutter);  // an absent cell holds no shutter
    map.emplace_back(8, 5, present());
    layout.emplace_back(8, 5, 1u);  // a present cell without the shutter bit
    auto info = parseMap(map, layout);
    // Chains are ordered by the row, then the column, of their first cell. The run of twelve is
    // cut after row 9, and its remainder starts at row 10, so it comes after both chains of column
    // 0. The gap at row 5 is what separates those two.
    ASSERT_EQ(info->shutterChains.count(), 4);
    std::vector<IntVec2> first10;
    for (int row = 0; row < 10; ++row) first10.emplace_back(row, 2);
    EXPECT_EQ(positions(info->shutterChains[0]), first10);
    EXPECT_EQ(positions(info->shutterChains[1]), (std::vector<IntVec2>{{3, 0}, {4, 0}}));
    EXPECT_EQ(positions(info->shutterChains[2]), (std::vector<IntVec2>{{6, 0}}));
    EXPECT_EQ(positions(info->shutterChains[3]), (std::vector<IntVec2>{{10, 2}, {11, 2}}));
}
