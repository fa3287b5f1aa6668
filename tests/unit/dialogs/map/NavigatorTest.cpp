// The chapter navigator: chapters counted with a partial last one, where its list opens (held to 0..100), the
// entries' stars and roads, chapters ahead that cannot be tapped, and a reached chapter scrolling the map.
#include <gtest/gtest.h>

#include <string>

#include "MapFixture.h"
#include "dialogs/LevelSelectScene.h"
#include "dialogs/MapDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipScrollView.h"
#include "engine/ui/ScrollView.h"
#include "framework/LevelManager.h"

namespace {

TEST(MapDialogNumbers, ChaptersCountAPartialLastChapter) {
    struct Case {
        int levels, chapters;
    };
    for (const Case& c :
         {Case{0, 0}, Case{1, 1}, Case{15, 1}, Case{16, 2}, Case{25, 2}, Case{60, 4}, Case{61, 5}}) {
        EXPECT_EQ(MapDialog::chapterCount(c.levels), c.chapters) << c.levels;
    }
}

TEST(MapDialogNumbers, TheListOpensAtTheTopLevelsChapterHeldToZeroToAHundred) {
    struct Case {
        int top, chapters;
        float percent;
    };
    const Case cases[] = {
        {1, 4, 100}, {14, 4, 100}, {15, 4, 100}, {30, 4, 80},
        {45, 4, 60}, {60, 4, 40},  {500, 4, 0},  {100, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MapDialog::scrollPercent(c.top, c.chapters), c.percent)
            << c.top << " of " << c.chapters;
    }
}

class NavigatorTest : public map_test::MapFixture {
protected:
    /// The navigator's entry buttons in chapter order (their tags are the chapters' first levels).
    static std::vector<engine::Button*> entries(MapDialog* dialog) {
        std::vector<engine::Button*> found;
        auto* list = dialog->findByName<engine::ScrollView>("scroll");
        for (engine::Node* child : list->getInnerContainer()->getChildren()) {
            if (auto* button = child->findByName<engine::Button>("btn_mapnav")) found.push_back(button);
        }
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
        return found;
    }
    static std::string starsOf(engine::Button* entry) {
        return textOf(entry->getParent()->findByName("lbl_starnumber"));
    }
};

TEST_F(NavigatorTest, EntriesShowTheirStarsAndOnlyReachedChaptersOpen) {
    useLevels(40, 17);
    GameData* data = GameData::getInstance();
    data->setLevelStar(1, 3);
    data->setLevelStar(15, 2);
    data->setLevelStar(16, 1);
    data->setLevelStar(31, 3);  // a stale star in a chapter ahead still shows 0
    data->setRateAbsDays();     // no rating prompt over the map
    data->setRateLevelId(17);
    director().replaceScene(LevelSelectScene::createScene());
    frames(1);
    frames(1);
    LevelSelectScene* map = LevelSelectScene::getInstance();
    tap(map->findByName("btn_map"));
    seconds(0.4f);  // the press animation, then the slide in
    MapDialog* dialog = dynamic_cast<MapDialog*>(map->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    std::vector<engine::Button*> chapters = entries(dialog);
    ASSERT_EQ(chapters.size(), 3u) << "levels 31 to 40 make a chapter of their own";
    EXPECT_EQ(starsOf(chapters[0]), "5 / 45");
    EXPECT_EQ(starsOf(chapters[1]), "1 / 45");
    EXPECT_EQ(starsOf(chapters[2]), "0 / 30");
    EXPECT_TRUE(chapters[0]->isEnabled());
    EXPECT_TRUE(chapters[1]->isEnabled());
    EXPECT_FALSE(chapters[2]->isEnabled());
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "hideBanner"), 1);

    // The first chapter: the navigator closes and the map scrolls down to level 1 (240 points above the
    // view's bottom, past the 360-point base).
    tap(chapters[0]);
    seconds(0.5f);
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 1);
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, -(map->getOffsetForLevel(1) + 360 - 240));
    EXPECT_EQ(dynamic_cast<MapDialog*>(map->getChildren().back()), nullptr);
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "showBanner"), 1);
}

}  // namespace
