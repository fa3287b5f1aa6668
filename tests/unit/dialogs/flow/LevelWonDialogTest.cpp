// The level-won dialog: the reward by level and moves left, pending in the player data as soon as the dialog
// exists, the two volleys and the count-up they start, the interstitial requests and their timing, and the
// continue button acting once.
#include <gtest/gtest.h>

#include "LevelDialogFixture.h"
#include "dialogs/CompleteLevelDialog.h"
#include "engine/core/Random.h"

namespace {

using engine::RefPtr;
using level_dialog_test::kClickSeconds;
using level_dialog_test::kCloseSeconds;

class LevelWonDialogTest : public level_dialog_test::LevelDialogFixture {
protected:
    RefPtr<CompleteLevelDialog> open(int levelIndex, int movesLeft) {
        level = makeLevel(levelIndex, 1);
        RefPtr<CompleteLevelDialog> dialog = CompleteLevelDialog::createWithLevel(level.get(), movesLeft);
        dialog->setOnContinueListener([this] { ++continues; });
        dialog->show1(parent, 5);
        return dialog;
    }
    /// The counter's value after each 0.03 s tick for `ticks` ticks.
    std::vector<int> counts(CompleteLevelDialog* dialog, int frameCount) {
        std::vector<int> seen;
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            const int shown = std::stoi(text(dialog, "txtCoin"));
            if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        }
        return seen;
    }

    int continues = 0;
};

TEST_F(LevelWonDialogTest, TheRewardIsPendingAtOnceAndCountedUpInTwoVolleys) {
    struct Case {
        int levelIndex;
        int movesLeft;
        int pendingBefore;
        int afterFirst;
        int afterSecond;
    };
    const Case cases[] = {
        {3, 4, 0, 100, 280},   // 4 x 45
        {5, 2, 0, 100, 190},   // 2 x 45
        {6, 2, 0, 100, 150},   // 2 x 25
        {12, 0, 0, 100, 100},  // no moves left: the second volley still flies
        {3, 1, 60, 160, 205},  // a pending amount from earlier counts in both targets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex * 100 + c.movesLeft);
        GameData* data = GameData::getInstance();
        data->pendingRoomCoins = c.pendingBefore;
        RefPtr<CompleteLevelDialog> dialog = open(c.levelIndex, c.movesLeft);
        EXPECT_EQ(data->pendingRoomCoins, c.afterSecond) << "pending before anything is pressed";
        EXPECT_EQ(text(dialog.get(), "txtCoin"), "0");
        seconds(0.45f);
        EXPECT_EQ(text(dialog.get(), "txtCoin"), "0") << "the first coin has not landed yet";
        seconds(1.0f);  // 1.45 s: the first count runs
        const int midway = std::stoi(text(dialog.get(), "txtCoin"));
        EXPECT_GT(midway, c.pendingBefore);
        EXPECT_LE(midway, c.afterFirst);
        seconds(1.5f);
        EXPECT_EQ(text(dialog.get(), "txtCoin"), std::to_string(c.afterSecond));
        EXPECT_EQ(dialog->getShownCoins(), c.afterSecond);
        EXPECT_EQ(data->pendingRoomCoins, c.afterSecond) << "the count-up adds nothing";
        dialog->close();
        seconds(kCloseSeconds);
    }
}

TEST_F(LevelWonDialogTest, TheFirstCountRunsInFortyTicks) {
    GameData::getInstance()->pendingRoomCoins = 0;
    RefPtr<CompleteLevelDialog> dialog = open(3, 0);
    seconds(0.49f);
    const std::vector<int> seen = counts(dialog.get(), 90);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    EXPECT_GE(seen.size(), 30u) << "one step of 2.5 coins every 0.03 s";
    EXPECT_LE(seen.size(), 42u);
}

TEST_F(LevelWonDialogTest, InterstitialsByLevelTopLevelAndAds) {
    struct Case {
        int levelIndex;
        int topLevel;
        bool noAds;
        std::vector<int> flags;  // the requests in order
    };
    const Case cases[] = {
        {3, 3, false, {}},       {5, 5, false, {1}},  // only after "show"
        {12, 12, false, {0, 1}}, {12, 21, false, {1, 1}},
        {12, 30, true, {}},  // advertisements removed: none at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex * 1000 + c.topLevel);
        recordInterstitials();
        interstitials.clear();
        GameData* data = GameData::getInstance();
        data->topLevel = c.topLevel;
        if (c.noAds) data->setNoAds();
        engine::Random::script({0});
        RefPtr<CompleteLevelDialog> dialog = open(c.levelIndex, 0);
        engine::Random::clearScript();
        const size_t atCreation = interstitials.size();
        seconds(1.9f);  // the second volley has landed, "show" has not begun
        EXPECT_EQ(interstitials.size(), atCreation);
        seconds(1.5f);  // "show" has played
        ASSERT_EQ(interstitials.size(), c.flags.size());
        for (size_t i = 0; i < c.flags.size(); ++i) EXPECT_EQ(interstitials[i].flag, c.flags[i]) << i;
        if (c.levelIndex >= 6 && !c.noAds) {
            EXPECT_EQ(atCreation, 1u);
            EXPECT_NEAR(interstitials[0].delay, 0.2f + 0.3f * level->getStar(), 0.01f);
        }
        dialog->close();
        seconds(kCloseSeconds);
    }
}

TEST_F(LevelWonDialogTest, ContinueClosesAndRunsOnceEvenBeforeTheCoinsLand) {
    GameData::getInstance()->pendingRoomCoins = 0;
    RefPtr<CompleteLevelDialog> dialog = open(3, 2);
    tap(find(dialog.get(), "btnNext"));
    tap(find(dialog.get(), "btnNext"));
    seconds(kClickSeconds);
    EXPECT_EQ(continues, 1);
    EXPECT_TRUE(dialog->isClosing());
    tap(find(dialog.get(), "btnNext"));
    seconds(kCloseSeconds + 2);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(GameData::getInstance()->pendingRoomCoins, 190) << "the reward stays whatever was pressed";
}

}  // namespace
