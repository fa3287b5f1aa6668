// Level-screen slips that the usual levels do not show: the sound of every obstacle goal whose count
// changes, and the banner advertisement on either side of its first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenFixture.h"
#include "engine/ui/Text.h"

namespace {

using screen_test::ScreenFixture;

class GamePlaySceneSlips : public ScreenFixture {
protected:
    /// How many effect sounds of any number have been played.
    int anyEffectPlays() const { return audioCalls("playEffect "); }
};

TEST_F(GamePlaySceneSlips, EachObstacleGoalSoundsItsOwnCount) {
    struct Case {
        TargetType code;
        int sound;  // -1: no sound
    };
    const Case cases[] = {
        {TargetType(12), 64},  // apples
        {TargetType(13), 65},  // pear platters
        {TargetType(14), 67},  // sculptures
        {TargetType(15), -1},  // paper boxes
        {TargetType(16), 66},  // drops
        {TargetType(17), -1},  // blockers
        {TargetType(18), 68},  // nuts
        {TargetType(1), -1},   // red pieces
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        level->targets[0].code = c.code;
        const int before = anyEffectPlays();
        const int soundBefore = c.sound < 0 ? 0 : effectPlays(c.sound);
        level->_onTargetChanged(0, 2);
        EXPECT_EQ(anyEffectPlays() - before, c.sound < 0 ? 0 : 1);
        if (c.sound >= 0) {
            EXPECT_EQ(effectPlays(c.sound) - soundBefore, 1);
        }
        EXPECT_EQ(screen->findByName("target1")->getChildByName<engine::Text>("count")->getString(), "2")
            << "the goal's count shows either way";
    }
}

TEST_F(GamePlaySceneSlips, TheBannerAdvertisementFirstShowsOnLevel6) {
    struct Case {
        int level;
        int banners;
    };
    for (int n : {5, 6}) folder->writeAsset(Level::getFileName(n), levelText());
    for (const Case& c : {Case{5, 0}, Case{6, 1}}) {
        SCOPED_TRACE(c.level);
        restart();
        build(c.level);
        seconds(0.5f);
        EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "showBanner"), c.banners);
    }
}

}  // namespace
