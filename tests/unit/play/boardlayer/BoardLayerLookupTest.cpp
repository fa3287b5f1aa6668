// Lookups across boards (the enabled board's grids against the off-board lists), placing new and existing
// pieces, a placement outside the board's region, blob bottom pieces growing in, score labels and effects.
#include <gtest/gtest.h>

#include "BoardLayerFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"

namespace {

using engine::Vec2;

// Each test starts from the same two 4x4 boards: board 0 on columns 0 to 3, which is enabled, and
// board 1 on columns 5 to 8, which is not. Column 4 belongs to neither. So in these tests a cell
// such as (1, 1) is on the enabled board, while (1, 6) is off it and is reached through the
// layer's own lookups.
class BoardLayerLookupTest : public BoardLayerFixture {
protected:
    /// Two boards side by side, the first one enabled.
    MatchGameLayer& buildTwo(LevelText text = {}) {
        // The text is taken by value, so a test can pass its own pieces, even from a temporary,
        // and the boards are added to the copy.
        text.board(0, 0, 4, 4).board(0, 5, 4, 4);
        MatchGameLayer& built = build(text);
        // This has to follow build(), because board(0) reads the layer that build() creates.
        built.enableBoard(board(0), true);
        return built;
    }
};

TEST_F(BoardLayerLookupTest, LookupsFindOnlyWhatIsOffTheEnabledBoard) {
    LevelText text;
    // The code packs one full stack into a cell: 0x201 for the piece of colour 2, plus 0x2000 for
    // the bottom, 0x10000 for frozen and 0x200000 for shutter, giving 0x212201. The cell at (1, 1)
    // gets the same stack without the shutter.
    text.piece(1, 6, withBottom(withCovers(plainPiece(2), 1, 0, 1, 0), 2));
    text.piece(1, 1, withBottom(withCovers(plainPiece(2), 1, 0, 0, 0), 2));
    MatchGameLayer& built = buildTwo(text);

    // The cell at (1, 1) is filled, yet the layer reports nothing there, because its pieces belong
    // to the enabled board's grids. The last check of this group finds the frozen cover through
    // the board itself.
    EXPECT_EQ(built.getCell(1, 1), nullptr);
    EXPECT_EQ(built.getCandy(1, 1), nullptr);
    EXPECT_EQ(built.getBottomCandy(1, 1), nullptr);
    EXPECT_EQ(built.getTopCandy(1, 1, CandyType::Frozen), nullptr);
    EXPECT_NE(board(0)->getTopCandyGlobal(1, 1, CandyType::Frozen), nullptr);

    Cell* offBoard = built.getCell(1, 6);
    ASSERT_NE(offBoard, nullptr);
    EXPECT_EQ(built.getCandy(1, 6)->kind.color, CandyColor::Yellow);
    EXPECT_EQ(built.getBottomCandy(1, 6)->kind.type, CandyType::Oil);
    pro::List<CandySprite*> tops;
    // The null entry shows that the list is not cleared: the call returns 2, the number it added,
    // while the count becomes 3 and the covers sit at indexes 1 and 2.
    tops.add(nullptr);  // appended after what the list holds
    EXPECT_EQ(built.getTopCandies(1, 6, tops), 2);
    ASSERT_EQ(tops.count(), 3);
    EXPECT_EQ(tops[1]->kind.type, CandyType::Frozen);
    EXPECT_EQ(tops[2]->kind.type, CandyType::Shutter);
    EXPECT_EQ(built.getTopCandy(1, 6, CandyType::Shutter), tops[2]);
    EXPECT_EQ(built.getTopCandy(1, 6, CandyType::Tied), nullptr);
    EXPECT_EQ(built.getCell(20, 20), nullptr);  // on no board at all

    // A cell off board finds its neighbours through the layer, one on the board through its board.
    EXPECT_EQ(offBoard->getRightCell(), built.getCell(1, 7));
    // Column 3 is the last one of board 0 and column 4 has no cell, so there is no right
    // neighbour.
    EXPECT_EQ(board(0)->getCellGlobal(1, 3)->getRightCell(), nullptr);
}

TEST_F(BoardLayerLookupTest, NewPiecesGoIntoTheBoardsGridOrTheOffBoardList) {
    // Both target cells are laid out empty, so the pieces added below are the only ones that the
    // lookups can find there.
    MatchGameLayer& built = buildTwo(LevelText().piece(2, 2, kEmptyCell).piece(2, 6, kEmptyCell));
    const CandyKind bomb{CandyType::Bomb, CandyColor::None, 0};
    CandySprite* onBoard = built.addNewCandy(2, 2, bomb, board(0));
    ASSERT_NE(onBoard, nullptr);
    EXPECT_EQ(board(0)->getCandyGlobal(2, 2), onBoard);
    EXPECT_EQ(onBoard->board, board(0));
    EXPECT_EQ(onBoard->boardState, CandySprite::kStateSettled);
    EXPECT_EQ(onBoard->getParent(), built._candyLayer);
    EXPECT_EQ(onBoard->getPosition(), built.getCellPosition(2, 2));
    EXPECT_EQ(std::make_pair(onBoard->row, onBoard->col), std::make_pair(2, 2));

    CandySprite* offBoard = built.addNewCandy(2, 6, bomb, nullptr);
    ASSERT_NE(offBoard, nullptr);
    EXPECT_EQ(built.getCandy(2, 6), offBoard);
    EXPECT_EQ(offBoard->board, nullptr);

    CandySprite* top = built.addNewTopCandy(2, 2, {CandyType::Tied, CandyColor::None, 1}, board(0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(board(0)->getTopmostCandyGlobal(2, 2), top);
    EXPECT_EQ(top->getParent(), built._topLayer);
}

// Cell (1, 6) exists, but on board 1. Naming board 0 as the owner makes the placement invalid, and
// it must fail without leaving a child on the layer or losing a pooled piece.
TEST_F(BoardLayerLookupTest, APieceOutsideItsBoardsRegionIsNotPlaced) {
    MatchGameLayer& built = buildTwo();
    SpawnManager* pools = SpawnManager::getInstance();
    struct Case {
        const char* what;
        CandyKind kind;
        engine::Node* layer;
    };
    const Case cases[] = {
        {"middle", {CandyType::Horizontal, CandyColor::None, 0}, built._candyLayer},
        {"bottom", {CandyType::Grass, CandyColor::None, 0}, built._bottomLayer},
        {"top", {CandyType::Frozen, CandyColor::None, 1}, built._topLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Return one piece of the kind, so the pool has something to lend.
        CandySprite* spare = pools->spawnCandySprite(c.kind, nullptr);
        // With exactly one piece in this kind's pool, the count of 1 checked after the failed call
        // shows that nothing was kept out of it.
        pools->returnCandySprite(spare);
        const size_t children = c.layer->getChildrenCount();
        CandySprite* placed = c.layer == built._candyLayer ? built.addNewCandy(1, 6, c.kind, board(0))
                              : c.layer == built._bottomLayer
                                  ? built.addNewBottomCandy(1, 6, c.kind, board(0))
                                  : built.addNewTopCandy(1, 6, c.kind, board(0));
        EXPECT_EQ(placed, nullptr);
        EXPECT_EQ(c.layer->getChildrenCount(), children);
        EXPECT_EQ(pools->getCandyPool(c.kind.type).count(), 1);  // still in its pool
        EXPECT_EQ(spare->getParent(), nullptr);
    }
}

// Growth is timed from the moment of placing: scale 0 at once, about 0.5 after 0.25 s (15 frames),
// and full size by 0.55 s (33 frames).
TEST_F(BoardLayerLookupTest, BlobBottomPiecesGrowInOnABoardAndNowhereElse) {
    MatchGameLayer& built = buildTwo();
    const CandyKind grass{CandyType::Grass, CandyColor::None, 0};
    CandySprite* growing = built.addNewBottomCandy(1, 1, grass, board(0));
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(board(0)->getBottomCandyGlobal(1, 1), growing);
    EXPECT_EQ(growing->getScale(), 0);
    run(0.25f);
    EXPECT_NEAR(growing->getScale(), 0.5f, 0.05f);
    run(0.3f);
    EXPECT_FLOAT_EQ(growing->getScale(), 1);

    // The marble is on the enabled board too but starts at full size, so the board alone does not
    // cause the growth. The grass placed off board next shows that the kind alone does not either.
    CandySprite* marble = built.addNewBottomCandy(1, 2, {CandyType::Marble, CandyColor::None, 1}, board(0));
    EXPECT_FLOAT_EQ(marble->getScale(), 1);
    CandySprite* offBoard = built.addNewBottomCandy(1, 6, grass, nullptr);
    EXPECT_FLOAT_EQ(offBoard->getScale(), 1);
    EXPECT_EQ(built.getBottomCandy(1, 6), offBoard);
}

TEST_F(BoardLayerLookupTest, ExistingPiecesArePutBackOnTheirLayersWithoutBeingRegistered) {
    MatchGameLayer& built = buildTwo();
    CandySprite* spawned =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, board(0));
    // This sets the parent, position and board only. The grid keeps its own piece at (0, 2), and
    // row and column stay at -1 until the caller fills them in.
    built.addChildCandy(0, 2, spawned, board(0));
    EXPECT_EQ(spawned->getParent(), built._candyLayer);
    EXPECT_EQ(spawned->getPosition(), built.getCellPosition(0, 2));
    EXPECT_EQ(spawned->board, board(0));
    EXPECT_EQ(std::make_pair(spawned->row, spawned->col), std::make_pair(-1, -1));  // the caller sets them
    EXPECT_NE(board(0)->getCandyGlobal(0, 2), spawned);
    // No grid holds this piece, so the test takes it off the layer itself before handing it back
    // to the pool.
    built._candyLayer->removeChild(spawned);
    SpawnManager::getInstance()->returnCandySprite(spawned);

    CandySprite* tie = built.addNewTopCandy(3, 3, {CandyType::Tied, CandyColor::None, 1}, board(0));
    // Holds a reference while the piece has no parent, so that leaving the layer cannot destroy
    // it.
    engine::RefPtr<CandySprite> keep(tie);
    tie->removeFromParent();  // carried by a moving piece, then set down again
    // No cell is passed here: the piece goes back to the position of the row and column it already
    // carries, (3, 3).
    built.addTopCandy(tie);
    EXPECT_EQ(tie->getParent(), built._topLayer);
    EXPECT_EQ(tie->getPosition(), built.getCellPosition(3, 3));
}

TEST_F(BoardLayerLookupTest, AScoreLabelCreditsTheLevelRisesFadesAndGoesBackToItsPool) {
    MatchGameLayer& built = buildTwo();
    level->reset();
    // A score of zero neither changes the level's total nor creates a label.
    built.showScoreLabel(0, {0, 0}, CandyColor::Red);
    EXPECT_EQ(level->_score, 0);
    EXPECT_EQ(built._scoreLayer->getChildrenCount(), 0u);

    built.showScoreLabel(120, {75, -75}, CandyColor::Red);
    EXPECT_EQ(level->_score, 120);
    ASSERT_EQ(built._scoreLayer->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(built._scoreLayer->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 0}));
    run(0.5f);
    // The label started at y = -75, so after half a second it must be above -25, and it is still
    // fully opaque.
    EXPECT_GT(label->getPositionY(), -75 + 50);  // eased out: most of the rise is done
    EXPECT_EQ(label->getOpacity(), 255);
    // By 1.05 s in total the label has left the layer and is back in the pool for reuse.
    run(0.55f);
    EXPECT_EQ(built._scoreLayer->getChildrenCount(), 0u);
    EXPECT_EQ(SpawnManager::getInstance()->getLabelPool().count(), 1);
}

TEST_F(BoardLayerLookupTest, AnEffectLayoutPlaysOnceThenLeaves) {
    MatchGameLayer& built = buildTwo();
    int created = 0, done = 0;
    // The first callback runs during the call itself, before any frame is stepped. The second runs
    // at the end, while the node is still on the effect layer, so it can still use the node's
    // parent.
    built.showEffect(
        "effects/convert_special.csb", [&](engine::Node*) { ++created; }, "", {75, 0}, 30, 2,
        [&](engine::Node* node) {
            ++done;
            EXPECT_EQ(node->getParent(), built._effectLayer);
        },
        3);
    ASSERT_EQ(built._effectLayer->getChildrenCount(), 1u);
    engine::Node* effect = built._effectLayer->getChildren()[0];
    EXPECT_EQ(effect->getPosition(), Vec2(75, 0));
    EXPECT_FLOAT_EQ(effect->getRotation(), 30);
    EXPECT_FLOAT_EQ(effect->getScaleX(), 2);
    EXPECT_EQ(effect->getLocalZOrder(), 3);
    EXPECT_EQ(created, 1);
    run(3.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(built._effectLayer->getChildrenCount(), 0u);

    engine::LogCapture log;
    built.showEffect(
        "effects/no_such_effect.csb", nullptr, "", {0, 0}, 0, 1, [&](engine::Node*) { ++done; }, 0);
    // A layout that cannot be loaded is logged by name and adds no node. The finishing callback is
    // not run either, so done keeps the 1 from the first effect.
    EXPECT_TRUE(log.contains("effects/no_such_effect.csb"));
    EXPECT_EQ(built._effectLayer->getChildrenCount(), 0u);
    EXPECT_EQ(done, 1);
}

}  // namespace
