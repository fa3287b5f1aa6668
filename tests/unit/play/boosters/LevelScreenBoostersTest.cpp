// The in-game boosters from the level screen's buttons on the real board layer: each acts on the board, is
// spent exactly once and only when the board takes it, holds off other boosters while it works, and leaves
// booster use idle at its end.
#include <gtest/gtest.h>

#include "../screen/ScreenFixture.h"
#include "app/services/GameData.h"
#include "engine/input/EventDispatcher.h"

namespace {

using screen_test::ScreenFixture;

class LevelScreenBoosters : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        build();
        startPlay();
    }
    static int count(BoosterType type) { return GameData::getInstance()->getBoosterCount(type); }
    /// A tap on a board cell, as a finger makes it.
    void tapCell(int row, int col) {
        const engine::Vec2 at = layer->getCellWorldPos({row, col});
        auto& dispatcher = engine::EventDispatcher::instance();
        dispatcher.dispatchTouch(runningScene(), engine::TouchPhase::Began, 0, at);
        dispatcher.dispatchTouch(runningScene(), engine::TouchPhase::Ended, 0, at);
    }
    bool boardIdle() const {
        return layer->_curBoard->_busyCount == 0 && layer->_curBoard->checkQuiet() && !layer->_boosterApplied;
    }
    void expectIdle() {
        EXPECT_EQ(screen->getBoosterUseState(), BoosterIdle);
        EXPECT_EQ(screen->getBoosterType(), BoosterType::None);
        EXPECT_FALSE(layer->_boosterPicking);
        EXPECT_FALSE(layer->_boosterApplied);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(screen->getItemButton(i).isSelected()) << i;
    }
};

TEST_F(LevelScreenBoosters, EachBoosterActsOnTheBoardAndIsSpentOnce) {
    struct Case {
        int button;  // 1 hammer, 2 shuffle, 3 cross, 4 bomb, 5 rainbow
        BoosterType type;
        bool needsTarget;
    };
    const Case cases[] = {
        {1, BoosterType::Hammer, true}, {2, BoosterType::Shuffle, false}, {3, BoosterType::Cross, true},
        {4, BoosterType::Bomb, true},   {5, BoosterType::Rainbow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CandySprite* target = piece(1, 1);
        engine::RefPtr<CandySprite> keep(target);
        const int movesBefore = level->_remain;
        tap(itemButton(c.button));
        if (c.needsTarget) {
            EXPECT_EQ(count(c.type), 2) << "selecting costs nothing";
            tapCell(1, 1);
            EXPECT_EQ(target->boardState, CandySprite::kStateDestroying) << "the target is hit";
        }
        EXPECT_EQ(count(c.type), 1);
        EXPECT_TRUE(layer->_boosterApplied);
        if (!c.needsTarget) {
            EXPECT_GT(layer->_curBoard->_busyCount, 0) << "the board is being reshuffled";
        }
        // While it works, no other booster can be used.
        const int other = c.button == 1 ? 4 : 1;
        const BoosterType otherType = c.button == 1 ? BoosterType::Bomb : BoosterType::Hammer;
        const int otherCount = count(otherType);
        tap(itemButton(other));
        tapCell(2, 2);
        EXPECT_EQ(count(otherType), otherCount);
        EXPECT_FALSE(screen->getItemButton(other - 1).isSelected());
        for (int i = 0; i < 900 && !(boardIdle() && screen->getBoosterUseState() == BoosterIdle); ++i)
            frames(1);
        expectIdle();
        EXPECT_EQ(count(c.type), 1);
        EXPECT_EQ(stored(GameData::getBoosterCountKey(static_cast<int>(c.type)).c_str()), 1);
        EXPECT_EQ(level->_remain, movesBefore) << "a booster costs no move";
        seconds(2);  // the cascade the booster started settles
    }
}

TEST_F(LevelScreenBoosters, ABoosterTheBoardRefusesCostsNothingAndLeavesTheBoardFree) {
    // A piece that stands on no board (already taken off it) cannot take the hammer.
    CandySprite* stray =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, nullptr);
    tap(itemButton(1));
    screen->onSelectBoosterCandy(stray);
    EXPECT_EQ(count(BoosterType::Hammer), 2);
    expectIdle();
    SpawnManager::getInstance()->returnCandySprite(stray);

    tap(itemButton(4));
    tapCell(1, 1);
    EXPECT_EQ(count(BoosterType::Bomb), 1);
    EXPECT_TRUE(layer->_boosterApplied);
    // The bomb goes off and the board settles, so its fired piece is back in its pool.
    for (int i = 0; i < 900 && !(boardIdle() && screen->getBoosterUseState() == BoosterIdle); ++i) frames(1);
    seconds(2);
}

}  // namespace
