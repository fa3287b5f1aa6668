// The level-won dialog on either side of its advertisement thresholds: the interstitial after "show" from
// level 5 on, the one asked for at once from level 6 on.
#include <gtest/gtest.h>

#include <vector>

#include "LevelDialogFixture.h"
#include "dialogs/CompleteLevelDialog.h"
#include "engine/core/Random.h"

namespace {

using engine::RefPtr;
using level_dialog_test::kCloseSeconds;

using LevelWonBoundaryTest = level_dialog_test::LevelDialogFixture;

TEST_F(LevelWonBoundaryTest, InterstitialsStartOnLevels5And6) {
    struct Case {
        int levelIndex;
        std::vector<int> flags;  // the requests in order (the player's top level is the level: flags 0, 1)
    };
    const Case cases[] = {
        {4, {}},
        {5, {1}},     // after "show" only
        {6, {0, 1}},  // at once, then after "show"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        recordInterstitials();
        interstitials.clear();
        GameData::getInstance()->topLevel = c.levelIndex;
        level = makeLevel(c.levelIndex, 1);
        engine::Random::script({0});
        RefPtr<CompleteLevelDialog> dialog = CompleteLevelDialog::createWithLevel(level.get(), 0);
        dialog->show1(parent, 5);
        engine::Random::clearScript();
        seconds(3.4f);  // the volleys have landed and "show" has played
        ASSERT_EQ(interstitials.size(), c.flags.size());
        for (size_t i = 0; i < c.flags.size(); ++i) EXPECT_EQ(interstitials[i].flag, c.flags[i]) << i;
        dialog->close();
        seconds(kCloseSeconds);
    }
}

}  // namespace
