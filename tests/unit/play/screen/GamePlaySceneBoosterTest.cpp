// Booster use on the level screen through its real booster buttons: selecting, picking a target, the board
// taking or refusing the booster, deselecting, switching buttons and the back key while a booster runs.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/ui/Text.h"

namespace {

using screen_test::ScreenFixture;

// Buttons in catalogue order: 1 hammer, 2 shuffle, 3 cross, 4 bomb, 5 rainbow.
constexpr int kHammerButton = 1;
constexpr int kShuffleButton = 2;
constexpr int kBombButton = 4;

class GamePlaySceneBoosterTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        buildPlaying();
    }
    static int count(BoosterType type) { return GameData::getInstance()->getBoosterCount(type); }
    static int storedCount(BoosterType type) {
        return stored(GameData::getBoosterCountKey(static_cast<int>(type)).c_str(), 2);
    }
    bool selected(int button) { return screen->getItemButton(button - 1).isSelected(); }
    void expectIdle() {
        EXPECT_EQ(screen->getBoosterUseState(), BoosterIdle);
        EXPECT_EQ(screen->getBoosterType(), BoosterType::None);
        EXPECT_FALSE(layer->_boosterPicking);
        for (int i = 1; i <= 5; ++i) EXPECT_FALSE(selected(i)) << i;
    }
};

TEST_F(GamePlaySceneBoosterTest, AHammerWaitsForItsTargetAndIsSpentWhenTheBoardTakesIt) {
    tap(itemButton(kHammerButton));
    EXPECT_EQ(screen->getBoosterUseState(), BoosterAwaitFirst);
    EXPECT_EQ(screen->getBoosterType(), BoosterType::Hammer);
    EXPECT_TRUE(layer->_boosterPicking);
    EXPECT_TRUE(selected(kHammerButton));
    EXPECT_EQ(effectPlays(0), 1);
    key(engine::KeyCode::Escape);  // waiting for a target: the back key does nothing
    EXPECT_EQ(screen->getBoosterUseState(), BoosterAwaitFirst);
    EXPECT_EQ(count(BoosterType::Hammer), 2);  // selecting costs nothing

    CandySprite* target = piece(1, 1);
    ASSERT_NE(target, nullptr);
    screen->onSelectBoosterCandy(target);
    EXPECT_EQ(booster.used, (std::vector<BoosterType>{BoosterType::Hammer}));
    EXPECT_EQ(booster.firstPiece, target);
    EXPECT_EQ(count(BoosterType::Hammer), 1);
    EXPECT_EQ(storedCount(BoosterType::Hammer), 1);
    EXPECT_EQ(screen->getBoosterUseState(), BoosterApplying);
    screen->onSelectBoosterCandy(piece(0, 0));  // further picks while the board works are ignored
    EXPECT_EQ(booster.used.size(), 1u);

    booster.finish();
    expectIdle();
    EXPECT_EQ(count(BoosterType::Hammer), 1);
}

TEST_F(GamePlaySceneBoosterTest, ARefusedBoosterCostsNothingAndLeavesTheBoardFree) {
    booster.accepts = false;
    tap(itemButton(kHammerButton));
    screen->onSelectBoosterCandy(piece(1, 1));
    EXPECT_EQ(booster.used.size(), 1u);
    EXPECT_EQ(count(BoosterType::Hammer), 2);
    EXPECT_EQ(storedCount(BoosterType::Hammer), 2);
    EXPECT_FALSE(layer->_boosterApplied);
    expectIdle();

    booster.accepts = true;  // the next booster goes through
    tap(itemButton(kHammerButton));
    screen->onSelectBoosterCandy(piece(1, 1));
    EXPECT_EQ(count(BoosterType::Hammer), 1);
}

TEST_F(GamePlaySceneBoosterTest, AShuffleActsAtOnceAndTheBackKeyOnlyDeselectsIt) {
    tap(itemButton(kShuffleButton));
    EXPECT_EQ(booster.used, (std::vector<BoosterType>{BoosterType::Shuffle}));
    EXPECT_EQ(booster.firstPiece, nullptr);
    EXPECT_EQ(count(BoosterType::Shuffle), 1);
    EXPECT_EQ(screen->getBoosterUseState(), BoosterApplying);
    key(engine::KeyCode::Escape);
    expectIdle();
    EXPECT_EQ(pauseMenu(), nullptr);  // the key ended the booster use, it did not pause
    booster.finish();                 // the shuffle completes; its end finds nothing to clear
    expectIdle();
    EXPECT_EQ(count(BoosterType::Shuffle), 1);
}

TEST_F(GamePlaySceneBoosterTest, TappingTheSameButtonAgainDeselectsIt) {
    tap(itemButton(kHammerButton));
    tap(itemButton(kHammerButton));
    expectIdle();
    EXPECT_TRUE(booster.used.empty());
    EXPECT_EQ(count(BoosterType::Hammer), 2);
}

TEST_F(GamePlaySceneBoosterTest, AnotherButtonTakesOverTheSelection) {
    tap(itemButton(kHammerButton));
    tap(itemButton(kBombButton));
    EXPECT_FALSE(selected(kHammerButton));
    EXPECT_TRUE(selected(kBombButton));
    EXPECT_EQ(screen->getBoosterType(), BoosterType::Bomb);
    EXPECT_EQ(screen->getBoosterUseState(), BoosterAwaitFirst);
    screen->onSelectBoosterCandy(piece(0, 1));
    EXPECT_EQ(booster.used, (std::vector<BoosterType>{BoosterType::Bomb}));
    EXPECT_EQ(count(BoosterType::Hammer), 2);
    EXPECT_EQ(count(BoosterType::Bomb), 1);
}

TEST_F(GamePlaySceneBoosterTest, ButtonsIgnoreTapsWhileTheBoardCannotTakeABooster) {
    booster.usable = false;
    tap(itemButton(kHammerButton));
    tap(itemButton(kShuffleButton));
    expectIdle();
    EXPECT_TRUE(booster.used.empty());
    EXPECT_EQ(effectPlays(0), 0);
}

TEST_F(GamePlaySceneBoosterTest, TheButtonsFollowTheStoredCounts) {
    GameData::getInstance()->plusBoosterCount(BoosterType::Rainbow, 3);
    EXPECT_EQ(screen->findByName("item5")->getChildByName<engine::Text>("txt_count")->getString(), "5");
    screen->onDestroy();  // the screen lets go of the callbacks
    EXPECT_FALSE(GameData::getInstance()->boosterListeners[static_cast<int>(BoosterType::Rainbow)]);
}

}  // namespace
