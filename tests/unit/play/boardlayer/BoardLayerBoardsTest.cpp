// The start of a level and board switching: the intro pan's timing over one, two and three boards, the
// start-goals banner and the start callback, which boards show, enabling and disabling a board (grids,
// off-board lists, candy sources), and moving play to the next board with and without sticky pieces.
#include <gtest/gtest.h>

#include <vector>

#include "BoardLayerFixture.h"
#include "match/CandySource.h"

namespace {

using engine::Vec2;

class BoardLayerBoardsTest : public BoardLayerFixture {
protected:
    /// Boards of 9 x 9 cells, each nine rows below the last and two columns right or left of it.
    static LevelText stackedBoards(int count) {
        LevelText text;
        for (int i = 0; i < count; ++i) text.board(9 * i, i % 2 == 1 ? 2 : 0, 9, 9);
        return text;
    }

    bool isShown(Board* shownBoard) {
        const BoardInfo& r = shownBoard->info;
        Cell* cell =
            shownBoard->_cells[0][0] ? shownBoard->_cells[0][0] : layer->getCell(r.startRow, r.startCol);
        CandySprite* piece =
            shownBoard->_candies[0][0] ? shownBoard->_candies[0][0] : layer->getCandy(r.startRow, r.startCol);
        EXPECT_TRUE(cell && piece);
        EXPECT_EQ(cell->_nodes[0]->isVisible(), piece->isVisible());
        return cell->_nodes[0]->isVisible();
    }
};

TEST_F(BoardLayerBoardsTest, TheIntroPansFromTheLastBoardToTheFirstAt720PointsPerSecond) {
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(testing::Message() << count << " boards");
        TearDown();
        SetUp();
        MatchGameLayer& built = build(stackedBoards(count));
        int started = 0;
        built.startLevel([&] { ++started; });
        EXPECT_EQ(built._phase, MatchPhase::Intro);
        EXPECT_EQ(built._curBoard, board(0));
        EXPECT_TRUE(board(0)->_active);
        for (int i = 0; i < count; ++i) EXPECT_TRUE(isShown(board(i))) << "board " << i;

        std::vector<Vec2> stops;  // root positions, last board first
        for (int i = count - 1; i >= 0; --i) stops.push_back(-built.getBoardCenterPos(board(i)));
        EXPECT_EQ(built._boardRoot->getPosition(), stops[0]);
        const float firstWait = count == 1 ? 0.5f : 1.0f;
        float bannerAt = firstWait;
        for (size_t k = 1; k < stops.size(); ++k) bannerAt += stops[k - 1].distance(stops[k]) / 720 + 0.5f;

        int frames = 0;
        auto runTo = [&frames](float seconds) {
            for (; frames < int(seconds * 60 + 0.5f); ++frames) frame();
        };
        if (count >= 2) {
            runTo(firstWait - 2 * kFrame);
            EXPECT_EQ(built._boardRoot->getPosition(), stops[0]) << "still waiting";
            runTo(firstWait + stops[0].distance(stops[1]) / 720 / 2);
            const Vec2 halfway = (stops[0] + stops[1]) * 0.5f;
            const float oneFrame = 720 * kFrame;  // an action's first frame counts no time
            EXPECT_NEAR(built._boardRoot->getPosition().x, halfway.x, oneFrame + 1);
            EXPECT_NEAR(built._boardRoot->getPosition().y, halfway.y, oneFrame + 1);
        }
        runTo(bannerAt - 2 * kFrame);
        EXPECT_TRUE(screen->popups.empty()) << "banner before the pan ended";
        EXPECT_EQ(built._boardRoot->getPosition(), stops.back());
        runTo(bannerAt + 2 * kFrame);
        ASSERT_EQ(screen->popups.size(), 1u) << "banner after " << bannerAt << " s";
        for (int i = 1; i < count; ++i) EXPECT_FALSE(isShown(board(i))) << "board " << i;
        EXPECT_TRUE(isShown(board(0)));
        EXPECT_EQ(started, 0);

        run(2.0f);  // the banner closes by itself
        EXPECT_EQ(started, 1);
        EXPECT_EQ(built._phase, MatchPhase::ApplyStartItems);
        if (count == 1) {
            EXPECT_FALSE(built.changeBoard());
        }
    }
}

TEST_F(BoardLayerBoardsTest, EnablingABoardMovesItsCellsAndPiecesIntoItsGridsAndBack) {
    MatchGameLayer& built = build(LevelText().board(0, 0, 5, 5).board(4, 0, 5, 5));
    const int allCells = built._offBoardCells.count();
    ASSERT_EQ(allCells, 45);
    CandySprite* piece = built.getCandy(1, 1);
    ASSERT_NE(piece, nullptr);

    built.enableBoard(board(0), true);
    EXPECT_EQ(built.getCandy(1, 1), nullptr);
    EXPECT_EQ(board(0)->getCandyGlobal(1, 1), piece);
    EXPECT_EQ(piece->board, board(0));
    EXPECT_EQ(built.getCell(1, 1), nullptr);
    EXPECT_NE(built.getCell(5, 1), nullptr);  // the other board's cells stay off board
    EXPECT_NE(built.getCandy(5, 1), nullptr);
    EXPECT_EQ(built._offBoardCells.count(), allCells - 25);
    EXPECT_TRUE(board(0)->_active);
    // The top row feeds the board: one candy source per entry cell.
    ASSERT_EQ(built._candySources.size(), 5u);
    for (int col = 0; col < 5; ++col) {
        Cell* entry = board(0)->getCellGlobal(0, col);
        ASSERT_NE(entry->_candySource, nullptr);
        EXPECT_EQ(entry->_candySource->_board, board(0));
    }
    built.enableBoard(board(0), true);  // already enabled: nothing happens
    EXPECT_EQ(built._candySources.size(), 5u);

    board(0)->_busyCount = 0;
    built.enableBoard(board(0), false);
    EXPECT_EQ(built.getCandy(1, 1), piece);
    EXPECT_EQ(board(0)->getCandyGlobal(1, 1), nullptr);
    EXPECT_EQ(piece->board, nullptr);
    EXPECT_EQ(built._offBoardCells.count(), allCells);
    EXPECT_TRUE(built._candySources.empty());
    EXPECT_EQ(built.getCell(0, 0)->_candySource, nullptr);
    EXPECT_FALSE(board(0)->_active);
    EXPECT_EQ(board(0)->_busyCount, 1);
}

TEST_F(BoardLayerBoardsTest, PlayMovesToTheNextBoardAfterItsWaitAndPan) {
    struct Case {
        bool sticky;
        float wait;  // before the boards are swapped
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 1.4f}}) {
        SCOPED_TRACE(c.sticky ? "sticky" : "plain");
        TearDown();
        SetUp();
        LevelText text;
        text.board(0, 0, 5, 5).board(4, 0, 5, 5);
        if (c.sticky) text.piece(2, 2, withCovers(plainPiece(1), 0, 1, 0, 0));
        MatchGameLayer& built = build(text);
        built.startLevel({});
        run(4.0f);  // the intro and the banner
        ASSERT_EQ(built._phase, MatchPhase::ApplyStartItems);
        Board* first = board(0);
        Board* second = board(1);
        Cell* shared = first->getCellGlobal(4, 2);

        ASSERT_TRUE(built.changeBoard());
        EXPECT_EQ(first->_busyCount, 1);
        // An action's first frame counts no time, so each step may end up to a frame late.
        run(c.wait - 2 * kFrame);
        EXPECT_TRUE(first->_active);
        EXPECT_FALSE(second->_active);
        run(5 * kFrame);
        EXPECT_FALSE(first->_active);
        EXPECT_TRUE(second->_active);
        // The shared cell is now in the second board's grid and feeds it from its top row.
        EXPECT_EQ(second->_cells[0][2], shared);
        EXPECT_EQ(first->getCellGlobal(4, 2), nullptr);
        ASSERT_NE(shared->_candySource, nullptr);
        EXPECT_EQ(shared->_candySource->_board, second);
        EXPECT_EQ(built._curBoard, first);  // until the pan is over
        EXPECT_TRUE(isShown(first));

        const float pan = built.getBoardCenterPos(first).distance(built.getBoardCenterPos(second)) / 1080;
        run(pan + 1.0f + 2 * kFrame);
        EXPECT_EQ(built._curBoard, second);
        EXPECT_EQ(built._curBoardIndex, 1);
        EXPECT_EQ(built._boardRoot->getPosition(), -built.getBoardCenterPos(second));
        EXPECT_FALSE(isShown(first));
        EXPECT_TRUE(isShown(second));
        EXPECT_FALSE(built.changeBoard());  // the last board
    }
}

}  // namespace
