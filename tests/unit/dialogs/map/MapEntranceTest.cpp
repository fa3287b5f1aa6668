// Entering and leaving the level map: the indicator over the top level, its move after a won level that then
// opens the next level's start dialog, the rating prompt or the Java side's pop-up window by the prompt's state,
// the back key to the title, and a level started through its start dialog (with lives off no time is stored).
#include <gtest/gtest.h>

#include <string>

#include "MapFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/LevelSelectScene.h"
#include "dialogs/RateDailog.h"
#include "engine/core/Clock.h"

namespace {

// The level map runs here under a frozen clock, with its outside effects turned into lists the
// tests can compare: Java calls go to javaCalls, and departures go to destinations once
// recordDestinations has been called. A test first sets levels with useLevels, then GameData flags
// and settings, and only then calls openMap, because the map acts on that state as it enters.
// Input and stepped frames follow, and the checks read the map's children, the level manager and
// the settings store.
constexpr int64_t kNow = 1'900'000'000;
constexpr int64_t kDay = 86400;

class MapEntranceTest : public map_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // With the time fixed, kNow minus 7 * kDay is exactly seven days ago, so the day limits
        // can be tested at their edges.
        engine::Clock::setSource([] { return kNow; });
        auto registry = std::make_unique<engine::JavaRegistry>();
        for (const char* method : {"showPopWindow", "rateApp"}) {
            registry->add(JavaClasses::kCPController, method, "()V",
                          [this, method](const std::vector<engine::JavaValue>&) {
                              javaCalls.push_back(method);
                              return engine::JavaValue(0);
                          });
        }
        // Set after the base set-up so that this registry is the one in force; it knows only the
        // two methods added above.
        engine::Java::setBackend(std::move(registry));
    }
    void TearDown() override {
        // The maker is static and captures this fixture, so it has to be dropped before the
        // fixture is destroyed. The clock source is static too and would carry kNow into later
        // tests.
        LevelSelectScene::_loadingSceneMaker = nullptr;
        engine::Clock::setSource({});
        MapFixture::TearDown();
    }
    /// Leaving the map records where to instead of building the loading scene.
    void recordDestinations() {
        LevelSelectScene::_loadingSceneMaker = [this](LAYER_ID destination) {
            destinations.push_back(destination);
            // An empty scene gives the map something valid to switch to without loading the
            // destination.
            return engine::Scene::create();
        };
    }
    std::vector<LAYER_ID> destinations;
    // Needs useLevels first. The two frames let the scene change and the map's entry work run
    // before the instance is fetched.
    LevelSelectScene* openMap() {
        director().replaceScene(LevelSelectScene::createScene());
        frames(1);
        frames(1);
        return LevelSelectScene::getInstance();
    }
    // Looks at direct children only and gives nullptr when no prompt is up.
    static RateDailog* rateDialog(LevelSelectScene* map) {
        for (engine::Node* child : map->getChildren()) {
            if (auto* rate = dynamic_cast<RateDailog*>(child)) return rate;
        }
        return nullptr;
    }
    // Stores the time as eight bytes, lowest first: 258 would become 2, 1 and six zeros.
    static void promptedAt(int64_t seconds) {
        std::vector<uint8_t> bytes(8);
        for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(uint64_t(seconds) >> (8 * i));
        engine::Settings::instance().setBytes(SettingsKeys::kTimeRate, bytes);
    }
};

TEST_F(MapEntranceTest, TheIndicatorStandsOverTheTopLevel) {
    useLevels(30, 4);
    LevelSelectScene* map = openMap();
    const engine::Vec2 level = map->getPositionForLevel(4);
    EXPECT_NEAR(map->getLevelIndicator()->getPositionX(), level.x, 0.01);
    EXPECT_NEAR(map->getLevelIndicator()->getPositionY(), level.y + 38, 5.01) << "it bobs by 5 points";
}

TEST_F(MapEntranceTest, AfterAWonLevelTheIndicatorMovesOnAndOpensTheNextLevel) {
    useLevels(30, 3);
    ASSERT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(2));  // level 2 was just won
    // Set after useLevels, which destroys the GameData instance and would lose the flag.
    GameData::getInstance()->lastLevelWon = true;
    LevelSelectScene* map = openMap();
    EXPECT_FALSE(GameData::getInstance()->lastLevelWon) << "taken by the indicator";
    EXPECT_EQ(map->getChildByName(LevelSelectScene::kLevelStartName), nullptr);
    seconds(1.2f);
    EXPECT_NEAR(map->getLevelIndicator()->getPositionY(), map->getPositionForLevel(3).y + 38, 5.01);
    EXPECT_NE(map->getChildByName(LevelSelectScene::kLevelStartName), nullptr);
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 3);
}

TEST_F(MapEntranceTest, TheRatingPromptComesByItsDaysAndLevels) {
    struct Case {
        const char* what;
        int top;
        int64_t promptedDaysAgo;  // -1: never
        bool rated;
        int lastPromptLevel;
        const char* expected;  // "rate", "popwindow" or "nothing"
    };
    // Neighbouring rows pin each limit from both sides. Where the last prompt level equals the top
    // level, only the days can decide; in the last row one day is too short, so the 70 - 20 = 50
    // levels must bring the prompt.
    const Case cases[] = {
        {"never prompted, top 11", 11, -1, false, 0, "rate"},
        {"top 10 is too early", 10, -1, false, 0, "popwindow"},
        {"top 5 gets nothing", 5, -1, false, 0, "nothing"},
        {"6 days after the last prompt", 20, 6, false, 20, "popwindow"},
        {"7 days after, not rated", 20, 7, false, 20, "rate"},
        {"7 days after, rated", 20, 7, true, 20, "popwindow"},
        {"14 days after, rated", 20, 14, true, 20, "rate"},
        {"50 levels after the last prompt", 70, 1, true, 20, "rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This drops GameData, so the settings written below are in place before the map asks for
        // it again.
        useLevels(100, c.top);
        engine::Settings::instance().setBytes(SettingsKeys::kTimeRate, {});  // no prompt stored
        if (c.promptedDaysAgo >= 0) promptedAt(kNow - c.promptedDaysAgo * kDay);
        engine::Settings::instance().setBool(SettingsKeys::kRateOk, c.rated);
        engine::Settings::instance().setInteger(SettingsKeys::kLastRateLevelId, c.lastPromptLevel);
        javaCalls.clear();
        LevelSelectScene* map = openMap();
        const std::string expected = c.expected;
        EXPECT_EQ(rateDialog(map) != nullptr, expected == "rate");
        // Comparing the whole list also fails on a repeated call or an additional rateApp.
        EXPECT_EQ(javaCalls == std::vector<std::string>{"showPopWindow"}, expected == "popwindow");
        if (expected == "rate") {
            EXPECT_EQ(GameData::getInstance()->getLastRateAbsDays(), 0) << "the prompt's day is stored";
            EXPECT_EQ(GameData::getInstance()->getLastRateLevelId(), c.top);
        }
    }
}

TEST_F(MapEntranceTest, TheBackKeyLeavesForTheTitleOnce) {
    useLevels(30, 2);
    recordDestinations();
    openMap();
    key(engine::KeyCode::Escape);
    // No frame runs between the keys, so the second reaches the same map, which must not leave
    // again.
    key(engine::KeyCode::Backspace);
    EXPECT_EQ(destinations, std::vector<LAYER_ID>{LAYER_START});
}

TEST_F(MapEntranceTest, PlayInTheLevelStartDialogLeavesForTheLevelAndStoresNoLifeTimeWithLivesOff) {
    useLevels(30, 2);
    recordDestinations();
    LevelSelectScene* map = openMap();
    // Selects the level directly, so the test does not depend on where the map is scrolled.
    map->onSelectLevelIndex(2);
    seconds(0.6f);
    engine::Node* dialog = map->getChildByName(LevelSelectScene::kLevelStartName);
    ASSERT_NE(dialog, nullptr);
    tap(dialog->findByName("btn_play"));
    seconds(0.2f);
    EXPECT_EQ(destinations, std::vector<LAYER_ID>{LAYER_GAME});
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 2);
    // Checks that the key is absent, since a stored zero would also count as a time.
    EXPECT_FALSE(engine::Settings::instance().hasKey(SettingsKeys::kLastEnergyTime))
        << "a stored time would make the next launch read the unused lives as 0";
}

}  // namespace
