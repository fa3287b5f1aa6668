// The board builder's placement rule as the test fakes share it with the board layer: a new piece meant for
// a board lands only inside the board's region.
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"

namespace {

using BoardBuilderTest = BoardFixture;

// Tries six positions through the add call of each of three layers on one board, 18 placements in
// all. A refused call has to return null and leave no trace: no node on the layer and no entry in
// an off-board list.
TEST_F(BoardBuilderTest, ANewPieceMeantForABoardLandsOnlyInsideItsRegion) {
    // A region away from the level's corner (rows 2 and 3, columns 1 to 3), so that level positions
    // outside it are valid cells of the level grid.
    Board& b = build({"...", "..."}, 2, 1);
    using Place = std::function<CandySprite*(int, int)>;
    struct Layer {
        const char* name;
        Place place;
        // Its child count shows whether a refused call left a node behind.
        engine::Node* nodes;
        // Looks the piece up by level position in the grid that belongs to this layer. Top pieces
        // are stacked, so there the topmost one is compared.
        std::function<bool(int, int, CandySprite*)> registered;
    };
    const Layer layers[] = {
        {"middle",
         [&](int r, int c) {
             return services->addNewCandy(r, c, {CandyType::Color, CandyColor::Red, 0}, &b);
         },
         services->candyLayer, [&](int r, int c, CandySprite* p) { return b.getCandyGlobal(r, c) == p; }},
        {"bottom",
         [&](int r, int c) {
             return services->addNewBottomCandy(r, c, {CandyType::Grass, CandyColor::None, 0}, &b);
         },
         services->bottomLayer,
         [&](int r, int c, CandySprite* p) { return b.getBottomCandyGlobal(r, c) == p; }},
        {"top",
         [&](int r, int c) {
             return services->addNewTopCandy(r, c, {CandyType::Frozen, CandyColor::None, 1}, &b);
         },
         services->topLayer,
         [&](int r, int c, CandySprite* p) { return b.getTopmostCandyGlobal(r, c) == p; }},
    };
    struct Case {
        const char* name;
        int row, col;
        bool inside;
    };
    // The region starts at (2, 1) and spans 2 rows and 3 columns, so its last cell is (2 + 2 - 1,
    // 1 + 3 - 1) = (3, 3).
    const Case cases[] = {
        {"the region's first cell", 2, 1, true},
        {"its last cell", 3, 3, true},
        {"one row above", 1, 1, false},
        {"one column left", 2, 0, false},
        {"one column right of its last cell", 3, 4, false},
        {"the level's corner", 0, 0, false},
    };
    for (const Layer& layer : layers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layer.name) + ", " + c.name);
            // Accepted pieces from earlier cases stay on the layer, so the count is taken anew
            // before each call.
            const size_t before = layer.nodes->getChildrenCount();
            CandySprite* placed = layer.place(c.row, c.col);
            EXPECT_EQ(placed != nullptr, c.inside);
            EXPECT_EQ(layer.nodes->getChildrenCount(), before + (c.inside ? 1 : 0))
                << "nothing left on the layer";
            if (placed) {
                EXPECT_TRUE(layer.registered(c.row, c.col, placed)) << "in the board's grid";
                EXPECT_EQ(placed->board, &b);
            }
        }
    }
    // A refused piece must not fall back to the lists for pieces without a board.
    EXPECT_TRUE(services->offBoardCandies.empty());
    EXPECT_TRUE(services->offBoardBottomCandies.empty());
    EXPECT_TRUE(services->offBoardTopCandies.empty());
}

TEST_F(BoardBuilderTest, AConversionOutsideTheRegionMakesNoPiece) {
    Board& b = build({"R.R", "..."}, 2, 1);
    const size_t before = services->candyLayer->getChildrenCount();
    EXPECT_EQ(b.convertCandy({1, 2}, ConvertType::Bomb, 0, true), nullptr);  // the row above the region
    EXPECT_EQ(services->candyLayer->getChildrenCount(), before);
    // Positions are level-wide: with the region starting at (2, 1), this is its first row and
    // second column, the '.' in the map.
    CandySprite* made = b.convertCandy({2, 2}, ConvertType::Bomb, 0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(b.getCandyGlobal(2, 2), made);
}

}  // namespace
