// Every pairing of two specials, swapped on a small board and handed to the board's pair rule, plays its
// combined effect: the cells it clears, the specials it makes, the planes it sends; and everything it held
// back is given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SpecialsFixture.h"
#include "match/CandyList.h"

namespace {

using PairingsTest = SpecialsFixture;
using Cells = SpecialsFixture::Cells;

// Full rows and columns joined as a set, so crossings count once: rows and columns 2 to 4 on a
// board of 7 give 21 + 21 - 9 = 33 cells.
Cells lines(std::vector<int> rows, std::vector<int> cols, int size) {
    Cells out;
    for (int r : rows) {
        for (int c = 0; c < size; ++c) out.insert({r, c});
    }
    for (int c : cols) {
        for (int r = 0; r < size; ++r) out.insert({r, c});
    }
    return out;
}

// Cut at the board's edges, so a reach of 6 from (3, 3) on a board of 7 is the whole board.
Cells block(int row, int col, int reach, int size) {
    Cells out;
    for (int r = row - reach; r <= row + reach; ++r) {
        for (int c = col - reach; c <= col + reach; ++c) {
            if (r >= 0 && r < size && c >= 0 && c < size) out.insert({r, c});
        }
    }
    return out;
}

// Reds (the colour the colour bomb chooses) on cells that share no row or column with another red's.
const std::vector<std::string> kColourRows{"R.Y.G", ".....", "..R.B", "G....", "YW.R."};
// Has to match the R letters in kColourRows, since the checks look for pieces on exactly these
// cells.
const std::vector<std::pair<int, int>> kReds{{0, 0}, {2, 2}, {4, 3}};

class PairingsCase {
public:
    const char* name;
    std::vector<std::string> rows;
    CandyType a, b;  // a is moved onto b
    // The two cells are neighbours. A blast is expected around a's cell, except when a line or a
    // bomb is moved onto a plane: then it is around b's.
    int aRow, aCol, bRow, bCol;
    // Late enough for the effect to show, early enough that no plane has landed and the specials
    // made on the reds still stand there.
    float checkSeconds;
    std::function<void()> check;
};

TEST_F(PairingsTest, EveryPairPlaysItsCombinedEffect) {
    const int n = 7;
    const auto rows = plainRows(n, n);
    // The set is captured by value because the check runs after the temporary passed in is gone;
    // the captured fixture stays the same object through TearDown and SetUp.
    auto hitsAre = [this](Cells expected) { return [this, expected] { EXPECT_EQ(hitCells(), expected); }; };
    auto plusBy = [](int r, int c) {
        Cells out{{r, c}, {r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        return out;
    };
    auto madeOnReds = [this](std::vector<CandyType> types) {
        // ASSERT_NE returns only from this inner lambda, which has to return void for it, so after
        // a failure the case still runs on to its counter check.
        return [this, types] {
            for (auto [r, c] : kReds) {
                CandySprite* made = piece(r, c);
                ASSERT_NE(made, nullptr) << r << "," << c;
                EXPECT_NE(std::find(types.begin(), types.end(), made->kind.type), types.end())
                    << r << "," << c;
            }
        };
    };
    Cells bigBomb = block(3, 3, 2, n);
    // Adds the cells beyond each side of the 5 x 5 block: k = -1 gives (0, 2), (6, 2), (2, 0) and
    // (2, 6), and the total is 25 + 12 = 37.
    for (int k = -1; k <= 1; ++k) bigBomb.insert({{0, 3 + k}, {6, 3 + k}, {3 + k, 0}, {3 + k, 6}});
    const PairingsCase cases[] = {
        {"line + line: the cross", rows, CandyType::Horizontal, CandyType::Vertical, 3, 3, 3, 4, 1.2f,
         hitsAre(lines({3}, {3}, n))},
        {"line + bomb in a row", rows, CandyType::Horizontal, CandyType::Bomb, 3, 3, 3, 4, 2.2f,
         hitsAre(lines({2, 3, 4}, {2, 3, 4}, n))},
        {"bomb + line in a column", rows, CandyType::Bomb, CandyType::Vertical, 3, 3, 4, 3, 2.2f,
         hitsAre(lines({2, 3, 4}, {2, 3, 4}, n))},
        {"bomb + bomb: the big bomb", rows, CandyType::Bomb, CandyType::Bomb, 3, 3, 3, 4, 1.0f,
         hitsAre(bigBomb)},
        {"plane + plane: the big plane", rows, CandyType::Plane, CandyType::Plane, 3, 3, 3, 4, 0.7f,
         [this] {
             EXPECT_EQ(hitCells(), block(3, 3, 1, 7));
             // Three targets are already listed while the hits are still the block alone, so no
             // plane has struck yet.
             EXPECT_EQ(gPlaneTargets.count(), 3);
         }},
        {"plane + line", rows, CandyType::Plane, CandyType::Horizontal, 3, 3, 3, 4, 1.2f,
         hitsAre(plusBy(3, 3))},
        {"line + plane: the plane acts", rows, CandyType::Vertical, CandyType::Plane, 3, 3, 3, 4, 1.2f,
         hitsAre(plusBy(3, 4))},
        {"plane + bomb", rows, CandyType::Plane, CandyType::Bomb, 3, 3, 4, 3, 1.2f, hitsAre(plusBy(3, 3))},
        {"bomb + plane: the plane acts", rows, CandyType::Bomb, CandyType::Plane, 3, 3, 4, 3, 1.2f,
         hitsAre(plusBy(4, 3))},
        {"colour bomb + line", kColourRows, CandyType::Rainbow, CandyType::Horizontal, 4, 1, 4, 2, 1.3f,
         madeOnReds({CandyType::Horizontal, CandyType::Vertical})},
        {"line + colour bomb", kColourRows, CandyType::Vertical, CandyType::Rainbow, 4, 2, 4, 1, 1.3f,
         madeOnReds({CandyType::Horizontal, CandyType::Vertical})},
        {"colour bomb + bomb", kColourRows, CandyType::Rainbow, CandyType::Bomb, 4, 1, 4, 2, 1.3f,
         madeOnReds({CandyType::Bomb})},
        {"bomb + colour bomb", kColourRows, CandyType::Bomb, CandyType::Rainbow, 4, 2, 4, 1, 1.3f,
         madeOnReds({CandyType::Bomb})},
        {"colour bomb + plane", kColourRows, CandyType::Rainbow, CandyType::Plane, 4, 1, 4, 2, 1.3f,
         madeOnReds({CandyType::Plane})},
        {"plane + colour bomb", kColourRows, CandyType::Plane, CandyType::Rainbow, 4, 2, 4, 1, 1.3f,
         madeOnReds({CandyType::Plane})},
        {"colour bomb + colour bomb", rows, CandyType::Rainbow, CandyType::Rainbow, 3, 3, 3, 4, 1.5f,
         hitsAre(block(3, 3, 6, n))},
        {"colour bomb + plain piece", kColourRows, CandyType::Rainbow, CandyType::Color, 4, 1, 4, 2, 2.2f,
         [this] {
             // The plain piece was yellow: every yellow goes, the partner in the wave too; the reds stay.
             EXPECT_EQ(piece(0, 2), nullptr);
             EXPECT_EQ(piece(4, 0), nullptr);
             // The partner was placed as a yellow piece, so it goes with the yellows of the board.
             EXPECT_EQ(piece(4, 2), nullptr);
             for (auto [r, c] : kReds) EXPECT_NE(piece(r, c), nullptr);
         }},
    };
    for (const PairingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(c.rows);
        CandySprite* a =
            place(c.aRow, c.aCol, c.a, c.a == CandyType::Color ? CandyColor::Yellow : CandyColor::None);
        CandySprite* b =
            place(c.bRow, c.bCol, c.b, c.b == CandyType::Color ? CandyColor::Yellow : CandyColor::None);
        CandyList group(2);
        group.keepFirst = true;
        // The order matters: a goes in first and the cross is expected on its column 3, not on b's
        // column 4.
        group.candies.add(a);
        group.candies.add(b);
        ASSERT_TRUE(board->explodeSpecialCandies(group, 510));
        runFor(c.checkSeconds);
        c.check();
        // Time for the new specials to finish and the planes to land, so that what they held is
        // released before the counters are read.
        runFor(5.0f);
        expectCountersBackToZero();
    }
}

TEST_F(PairingsTest, APlaneCarryingALineSweepsTheRowOfTheCellItLandsOn) {
    buildBoard(plainRows(7, 7));
    CandySprite* plane = place(6, 0, CandyType::Plane);
    CandySprite* line = place(6, 1, CandyType::Horizontal);
    CandyList group(2);
    group.candies.add(plane);
    group.candies.add(line);
    ASSERT_TRUE(board->explodeSpecialCandies(group, 510));
    runFor(1.1f);
    ASSERT_EQ(gPlaneTargets.count(), 1);
    // Read while the target is still listed, and copied because the row is checked three seconds
    // later, after the landing.
    const pro::IntVec2 target = gPlaneTargets[0];
    runFor(3.0f);
    for (int c = 0; c < 7; ++c) {
        // The target's x is the row. A piece counts as swept when its cell is empty or it is still
        // being destroyed.
        CandySprite* p = piece(target.x, c);
        EXPECT_TRUE(!p || p->destroying) << c;
    }
    expectCountersBackToZero();
}

}  // namespace
