// Candy sources: spawn point, draw table, generator pictures, next kinds and spawn delays.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "match/CandySource.h"

namespace {

class CandySourceTest : public BoardFixture {
protected:
    /// Gives the cell a generator decoration and the kinds, and binds a source to it.
    CandySource& generatorAt(int row, int col, std::vector<CandyKind> kinds) {
        Cell* c = cell(row, col);
        // Both slots are written each time, with an empty kind where none was given, so no earlier
        // kind stays in the cell. Kinds past the second are ignored.
        for (int i = 0; i < 2; ++i) c->genKinds[i] = i < int(kinds.size()) ? kinds[i] : CandyKind{};
        generator = engine::LayoutReader::createNode("elems/generator.csb");
        EXPECT_NE(generator, nullptr);
        generator->setName("generator");
        sceneRoot()->addChild(generator);
        c->addNode(generator);
        // Comes last, because binding reads the cell's kinds and sets the pictures of the
        // decoration, which must already be named and attached to the cell.
        source.initWithCell(c, board.get(), level.get());
        return source;
    }
    // Searches the decoration of the latest generatorAt call. The result is null if the child does
    // not exist or is not a sprite.
    engine::Sprite* generatorChild(const char* name) const {
        return dynamic_cast<engine::Sprite*>(generator->findByName(name));
    }

    // One source is bound again by each call, so every binding has to rebuild its table and spawn
    // point.
    CandySource source;
    engine::Node* generator = nullptr;
};

TEST_F(CandySourceTest, SpawnPointIsTheNeighbourOnTheGravitySide) {
    build({"...", "...", "..."}, 5, 5);
    struct Case {
        pro::Direction gravity;
        int row, col;
    };
    // Gravity names the side the pieces come from, not the way they fall: for the cell (6, 6), Up
    // gives (5, 6) and Down gives (7, 6). None is treated like Up.
    const Case cases[] = {{pro::Direction::Up, 5, 6},
                          {pro::Direction::Left, 6, 5},
                          {pro::Direction::Down, 7, 6},
                          {pro::Direction::Right, 6, 7},
                          {pro::Direction::None, 5, 6}};
    for (const Case& c : cases) {
        cell(6, 6)->gravity = c.gravity;
        source.initWithCell(cell(6, 6), board.get(), level.get());
        EXPECT_EQ(source._spawnRow, c.row);
        EXPECT_EQ(source._spawnCol, c.col);
    }
}

TEST_F(CandySourceTest, DrawTableHoldsTheGeneratorKindsAndTheirWeightInEmptyKinds) {
    build({".."});
    CandyKind red{CandyType::Color, CandyColor::Red, 0};
    CandyKind apple{CandyType::Apple, CandyColor::None, 0};
    generatorAt(0, 0, {red});
    // The table has 8 entries for each generator kind, with the kinds first and empty entries
    // behind them: one kind gives 8 entries, two give 16.
    ASSERT_EQ(source._kinds.count(), 8);
    EXPECT_EQ(source._kinds[0], red);
    EXPECT_EQ(source._kinds[7].type, CandyType::None);
    ASSERT_NE(generatorChild("candy0"), nullptr);
    EXPECT_TRUE(generatorChild("candy0")->isVisible());
    EXPECT_EQ(generatorChild("candy0")->getSpriteFrame(),
              engine::SpriteFrameCache::instance().getSpriteFrameByName("images/game/candy/simple_red.png"));
    EXPECT_FALSE(generatorChild("candy1")->isVisible());

    generatorAt(0, 1, {red, apple});
    EXPECT_EQ(source._kinds.count(), 16);
    EXPECT_EQ(source._kinds[1], apple);
    // A single kind is shown in candy0. Two kinds use candy1 and candy2 instead, and candy0 is
    // hidden.
    EXPECT_TRUE(generatorChild("candy1")->isVisible());
    EXPECT_TRUE(generatorChild("candy2")->isVisible());
    EXPECT_FALSE(generatorChild("candy0")->isVisible());
}

TEST_F(CandySourceTest, AKindWithoutAPictureKeepsTheLaidOutPicture) {
    build({"."});
    // A second, unbound copy of the layout supplies the original picture to compare with.
    engine::Node* laidOut = engine::LayoutReader::createNode("elems/generator.csb");
    engine::SpriteFrame* before =
        dynamic_cast<engine::Sprite*>(laidOut->findByName("candy0"))->getSpriteFrame();
    // The colour value 9 has no picture. The child must still be shown, with its frame unchanged.
    generatorAt(0, 0, {CandyKind{CandyType::Color, static_cast<CandyColor>(9), 0}});
    EXPECT_TRUE(generatorChild("candy0")->isVisible());
    EXPECT_EQ(generatorChild("candy0")->getSpriteFrame(), before);
}

TEST_F(CandySourceTest, NextKindDrawsFromTheTableOnceAndFallsBackToTheLevel) {
    build({"."});
    CandyKind apple{CandyType::Apple, CandyColor::None, 0};
    CandyKind line{CandyType::Vertical, CandyColor::None, 0};
    generatorAt(0, 0, {apple, line});
    // Scripted raw values make the draws predictable. The first one picks the table entry: 0 is
    // the apple, 1 the line, and entries from 2 on are empty.
    engine::Random::script({0});
    EXPECT_EQ(source.getNextKind(), apple);
    // Index 1, the line kind: its direction comes from a fair coin (an odd raw value: horizontal).
    engine::Random::script({1, 3});
    EXPECT_EQ(source.getNextKind().type, CandyType::Horizontal);
    engine::Random::script({1, 2});
    EXPECT_EQ(source.getNextKind().type, CandyType::Vertical);
    // An empty entry: the level's next piece.
    engine::Random::script({5});
    EXPECT_EQ(source.getNextKind().type, CandyType::Color);
    EXPECT_EQ(source._lastIndex, 0);
    // Bonus time draws from the table but always takes the level's piece.
    GameState::_isBonusTime = true;
    engine::Random::script({0});
    EXPECT_EQ(source.getNextKind().type, CandyType::Color);
}

TEST_F(CandySourceTest, SpawnedPiecesWaitAThirteenthOfASecondMoreEach) {
    build({"."});
    source.initWithCell(cell(0, 0), board.get(), level.get());
    // Starting at -1 makes a spawn that writes no delay fail the checks, since a real delay is 0
    // or more.
    float first = -1, second = -1, third = -1;
    CandySprite* a = source.spawnNewCandy(first);
    CandySprite* b = source.spawnNewCandy(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(first, 0);
    // Each spawn returns the current delay and then raises it by 0.13, so the first piece gets 0
    // and the second 0.13.
    EXPECT_FLOAT_EQ(second, 0.13f);
    EXPECT_EQ(a->row, -1);  // the neighbour above the entry cell
    EXPECT_EQ(a->col, 0);
    EXPECT_EQ(a->getOpacity(), 0);
    EXPECT_EQ(a->getParent(), services->candyLayer);
    EXPECT_EQ(a->board, board.get());
    source.update(0.2f);
    // Two spawns have raised the delay to 0.26, and 0.2 seconds take it down to 0.06. The next
    // update would go below 0 and has to stop there, so the third piece waits for nothing.
    EXPECT_NEAR(source._delay, 0.06f, 1e-5f);
    source.update(0.2f);  // counts down to 0, never below
    CandySprite* c = source.spawnNewCandy(third);
    EXPECT_FLOAT_EQ(third, 0);
    // No gravity runs here to take them onto the board: they go back to their pool.
    for (CandySprite* spawned : {a, b, c}) {
        spawned->removeFromParent();
        SpawnManager::getInstance()->returnCandySprite(spawned);
    }
}

}  // namespace
