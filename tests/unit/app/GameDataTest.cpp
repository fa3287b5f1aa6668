// Player data against a real settings store: defaults, clamping, flush rules, persistence, bad stored values.
#include "app/services/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "../framework/services/ServiceTestFolder.h"
#include "app/services/SettingsKeys.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

using engine::Settings;

// The Java side reads these two from its own thread.
static_assert(std::is_same_v<decltype(GameData::topLevel), std::atomic<int>&>);
// Drives GameData against a real settings store in a test folder. Tests either write raw values to
// the store before the first getInstance and check what GameData makes of them, or change the
// player data and read the store back. Flush behaviour is seen through the store's pending count
// and a copy of its file, persistence through relaunch. A fixed clock makes the time results
// exact, and the room and language globals are set anew for each test because they live outside
// both singletons.
static_assert(std::is_same_v<decltype(GameData::noAds), std::atomic<bool>&>);

namespace {
// The clock's fixed answer in seconds; the rating and energy times below are offsets from it.
constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kDay = 86400;

class GameDataTest : public ::testing::Test {
protected:
    GameDataTest() {
        engine::Clock::setSource([] { return kNow; });
        g_nAvailableRoomIndex = 1;
        g_nCurrentRoomIndex = 1;
        g_CurrentLanguage = 0;
    }
    ~GameDataTest() override {
        GameData::destroyInstance();
        engine::Clock::setSource({});
    }
    /// The player data as the next launch sees it: everything closed and read again from the file.
    GameData* relaunch() {
        // Both singletons must go: if the store stayed, the values could come from its memory
        // instead of the file. Pointers taken from getInstance earlier are stale after this.
        GameData::destroyInstance();
        Settings::destroyInstance();
        return GameData::getInstance();
    }
    // Fetched at each use, because relaunch destroys the instance and a kept reference would
    // dangle.
    Settings& store() { return Settings::instance(); }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so it outlasts the GameData that a test creates.
    ServiceTestFolder folder;
};

// Byte i holds bits 8i to 8i+7: 0x0102 with size 4 gives 02 01 00 00. A size under 8 cuts off the
// high bytes, a larger one leaves zeros at the end.
std::vector<uint8_t> littleEndian(int64_t value, size_t size = 8) {
    std::vector<uint8_t> bytes(size);
    // The bound of 8 keeps the shift below 64 bits, past which it would be undefined.
    for (size_t i = 0; i < size && i < 8; ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
    return bytes;
}
}  // namespace

TEST_F(GameDataTest, FreshInstallDefaults) {
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->topLevel, 1);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->roomCoins, 560);
    for (int type = 0; type < kBoosterTypeCount; ++type) {
        EXPECT_EQ(data->getBoosterCount(BoosterType(type)), 2) << type;
        EXPECT_TRUE(data->getBoosterEnabled(BoosterType(type))) << type;
    }
    EXPECT_EQ(data->energy, 5);
    EXPECT_FALSE(data->energyEnabled);
    EXPECT_FALSE(data->isNoAds());
    EXPECT_EQ(data->lastEnergyTime, 0);
    // With no rating time stored the answer is a fixed 7 days, not a count from the clock.
    EXPECT_EQ(data->getLastRateAbsDays(), 7);
    EXPECT_EQ(data->getLastRateLevelId(), 0);
    EXPECT_FALSE(data->isRateClickOk());
    EXPECT_EQ(data->getLevelStar(1), 0);
    EXPECT_EQ(data->getLevelMaxScore(1), 0);
    EXPECT_EQ(g_nAvailableRoomIndex, 1);
    EXPECT_EQ(g_nCurrentRoomIndex, 1);
    EXPECT_EQ(g_CurrentLanguage, 0);
}

TEST_F(GameDataTest, ReadsStoredValuesAndRepairsOutOfRangeOnes) {
    // Everything is stored before the first getInstance, so the new instance meets these values
    // when it reads the store.
    store().setInteger("toplevel", 12);
    store().setInteger("booster4", -1);  // not yet enabled
    store().setInteger("booster5", -7);  // broken: reads as 0
    store().setInteger("booster6", 9);
    store().setInteger("coin", 300);
    store().setInteger("ROOMCOIN", 45);
    store().setInteger("energy", 3);
    store().setString("lasttime", "1699999000");
    store().setBool("noads", true);
    store().setInteger("star3", 7);
    store().setInteger("AvailableRoomIndex", 4);
    store().setInteger("CurrentRoomIndex", 3);
    store().setInteger("CurrentLanguage", 9);
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->topLevel, 12);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Hammer), 0);
    EXPECT_FALSE(data->getBoosterEnabled(BoosterType::Hammer));
    EXPECT_EQ(data->getBoosterCount(BoosterType::Shuffle), 0);
    // -1 is the mark of a disabled booster. Another negative number such as -7 gives the same
    // count of 0 but leaves the booster enabled.
    EXPECT_TRUE(data->getBoosterEnabled(BoosterType::Shuffle));
    EXPECT_EQ(data->getBoosterCount(BoosterType::Cross), 9);
    EXPECT_EQ(data->coins, 300);
    EXPECT_EQ(data->roomCoins, 45);
    EXPECT_EQ(data->energy, 3);  // a stored energy time keeps the stored energy
    EXPECT_EQ(data->lastEnergyTime, 1699999000);
    EXPECT_TRUE(data->isNoAds());
    // The stored 7 is limited to 3 stars when read.
    EXPECT_EQ(data->getLevelStar(3), 3);
    EXPECT_EQ(g_nAvailableRoomIndex, 4);
    EXPECT_EQ(g_nCurrentRoomIndex, 3);
    EXPECT_EQ(g_CurrentLanguage, 9);
}

TEST_F(GameDataTest, MalformedLastEnergyTimeReadsAsNeverSetAndIsLogged) {
    store().setString("lasttime", "12abc");
    store().setInteger("energy", 1);
    // Must exist before getInstance, since the warning is logged while the new instance reads the
    // store.
    engine::LogCapture capture;
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->lastEnergyTime, 0);
    // The text is not read as 12 from its leading digits. With the time counted as never set, the
    // stored energy of 1 is passed over and the full 5 applies.
    EXPECT_EQ(data->energy, 5);
    EXPECT_TRUE(capture.contains("lasttime", engine::LogLevel::Warning));
}

TEST_F(GameDataTest, LevelPassAdvancesOnlyTheTopLevelAndKeepsTheBest) {
    GameData* data = GameData::getInstance();
    std::vector<int> coinCalls;
    data->coinListener = [&](int coins) { coinCalls.push_back(coins); };

    // Level 1 is the top level here, so passing it moves the top level to 2.
    data->onLevelPass(1, 5000, 2);
    EXPECT_EQ(data->topLevel, 2);
    EXPECT_EQ(data->getLevelMaxScore(1), 5000);
    EXPECT_EQ(data->getLevelStar(1), 2);

    data->onLevelPass(1, 4000, 1);  // replay of a passed level: worse result
    EXPECT_EQ(data->topLevel, 2);
    EXPECT_EQ(data->getLevelMaxScore(1), 5000);
    EXPECT_EQ(data->getLevelStar(1), 2);

    data->onLevelPass(1, 6000, 9);  // better: stars clamped to 3
    EXPECT_EQ(data->getLevelMaxScore(1), 6000);
    EXPECT_EQ(data->getLevelStar(1), 3);
    // The limited value is what gets stored, not the 9 passed in.
    EXPECT_EQ(store().getInteger("star1"), 3);

    // Each pass pays 2 coins whatever its stars or score, replays included: 3 passes make 6.
    EXPECT_EQ(data->coins, 6);
    // The listener receives the new total, not the amount added.
    EXPECT_EQ(coinCalls, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(store().getInteger("toplevel"), 2);
    EXPECT_EQ(store().getInteger("coin"), 6);
}

TEST_F(GameDataTest, CurrenciesNeverGoBelowZeroNorWrapRound) {
    GameData* data = GameData::getInstance();
    data->plusCoin(200);
    // 200 - 300 would be -100 and stops at 0; likewise the room coins below, 560 - 1000.
    data->plusCoin(-300);
    EXPECT_EQ(data->coins, 0);
    data->plusRoomCoin(-1000);
    EXPECT_EQ(data->roomCoins, 0);
    data->plusCoin(std::numeric_limits<int>::max());
    // A plain int addition would overflow here; the total has to stay at the maximum.
    data->plusCoin(10);
    EXPECT_EQ(data->coins, std::numeric_limits<int>::max());
    EXPECT_EQ(store().getInteger("coin"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().getInteger("ROOMCOIN"), 0);
}

TEST_F(GameDataTest, BoosterCountChangesCallOnlyTheirListener) {
    GameData* data = GameData::getInstance();
    int calls[kBoosterTypeCount] = {};
    // `type` is captured by value so that each listener counts for its own booster; by reference
    // it would refer to a loop variable that no longer exists when the listener runs.
    for (int type = 0; type < kBoosterTypeCount; ++type)
        data->boosterListeners[type] = [&, type] { ++calls[type]; };

    // From the default of 2: one used leaves 1, three added make 4, and each change calls the
    // listener once.
    data->decBoosterCount(BoosterType::Bomb);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Bomb), 1);
    data->plusBoosterCount(BoosterType::Bomb, 3);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Bomb), 4);
    EXPECT_EQ(store().getInteger("booster7"), 4);
    EXPECT_EQ(calls[7], 2);

    // Zero and negative amounts change nothing and call no one, so plusBoosterCount cannot be used
    // to take boosters away.
    data->plusBoosterCount(BoosterType::Bomb, 0);
    data->plusBoosterCount(BoosterType::Bomb, -2);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Bomb), 4);
    EXPECT_EQ(calls[7], 2);

    data->decBoosterCount(BoosterType::Hammer);
    data->decBoosterCount(BoosterType::Hammer);
    data->decBoosterCount(BoosterType::Hammer);  // at 0: nothing
    EXPECT_EQ(data->getBoosterCount(BoosterType::Hammer), 0);
    EXPECT_EQ(calls[4], 2);
    for (int type : {0, 1, 2, 3, 5, 6, 8}) EXPECT_EQ(calls[type], 0) << type;
}

TEST_F(GameDataTest, DisabledBoosterIsEnabledAtZeroOrByAPurchase) {
    store().setInteger("booster1", -1);
    store().setInteger("booster2", -1);
    GameData* data = GameData::getInstance();
    int calls = 0;
    data->boosterListeners[1] = [&] { ++calls; };

    // Using a disabled booster neither enables it nor calls the listener.
    data->decBoosterCount(BoosterType::StartItem1);
    EXPECT_FALSE(data->getBoosterEnabled(BoosterType::StartItem1));
    data->setBoosterEnabled(BoosterType::StartItem1);
    EXPECT_TRUE(data->getBoosterEnabled(BoosterType::StartItem1));
    // The fallback -5 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getInteger("booster1", -5), 0);
    data->setBoosterEnabled(BoosterType::StartItem1);  // already enabled: nothing
    // The single call comes from the first setBoosterEnabled.
    EXPECT_EQ(calls, 1);

    // Starting from the raw -1 would give 2; the purchase also replaces the disabled mark.
    data->plusBoosterCount(BoosterType::StartItem2, 3);  // -1 counts from 0
    EXPECT_EQ(data->getBoosterCount(BoosterType::StartItem2), 3);
}

TEST_F(GameDataTest, BoosterTypesOutsideTheCatalogueAreIgnored) {
    GameData* data = GameData::getInstance();
    int calls = 0;
    // A listener in every slot, so that a bad type which reached any valid one would be counted.
    for (auto& listener : data->boosterListeners) listener = [&] { ++calls; };
    for (int type : {-1, 9, 100, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(type);
        BoosterType bad = BoosterType(type);
        EXPECT_EQ(data->getBoosterCount(bad), 0);
        EXPECT_FALSE(data->getBoosterEnabled(bad));
        data->plusBoosterCount(bad, 5);
        data->decBoosterCount(bad);
        data->setBoosterEnabled(bad);
        data->saveBoosterCount(bad);
        // A write under a bad type would leave a key such as "booster9" behind.
        EXPECT_FALSE(store().hasKey(GameData::getBoosterCountKey(type)));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store().pendingCount(), 0u);
}

TEST_F(GameDataTest, EnergyChangesOnlyWhileTheLivesSystemIsOn) {
    GameData* data = GameData::getInstance();
    std::vector<int> energyCalls;
    data->energyListener = [&](int energy) { energyCalls.push_back(energy); };
    // The two special values are ignored as well while energyEnabled is false.
    for (int n : {-1, 3, GameData::kEnergyUnlimited, GameData::kEnergyRefill}) data->plusEnergy(n);
    EXPECT_EQ(data->energy, 5);
    EXPECT_TRUE(energyCalls.empty());
    EXPECT_FALSE(store().hasKey("energy"));

    data->energyEnabled = true;
    struct Case {
        int n;
        int expected;
    };
    // The cases build on one another, so their order matters: 5 - 2 = 3, 3 - 10 stops at 0, 0 + 4
    // = 4, 4 + 9 stops at 5. Unlimited energy is not used up by -1, and a refill brings it back to
    // 5.
    const Case cases[] = {
        {-2, 3},
        {-10, 0},
        {4, 4},
        {9, 5},
        {GameData::kEnergyUnlimited, GameData::kEnergyUnlimited},
        {-1, GameData::kEnergyUnlimited},
        {GameData::kEnergyRefill, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        data->plusEnergy(c.n);
        EXPECT_EQ(data->energy, c.expected);
        EXPECT_EQ(store().getInteger("energy"), c.expected);
        // Looks only at the latest call, so the -1 case on unlimited energy passes whether or not
        // the listener was called again.
        EXPECT_EQ(energyCalls.back(), c.expected);
    }
}

TEST_F(GameDataTest, OperationsFlushAsTheirKeysRequire) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> run;
        bool flushes;
    };
    // The last field says whether the operation itself must write everything pending to the file,
    // or may leave its values for a later flush.
    const Case cases[] = {
        {"onLevelPass", [](GameData& d) { d.onLevelPass(1, 10, 1); }, true},
        {"plusCoin", [](GameData& d) { d.plusCoin(5); }, true},
        {"plusRoomCoin", [](GameData& d) { d.plusRoomCoin(5); }, true},
        {"decBoosterCount", [](GameData& d) { d.decBoosterCount(BoosterType::Cross); }, true},
        {"plusBoosterCount", [](GameData& d) { d.plusBoosterCount(BoosterType::Cross, 1); }, true},
        {"saveBoosterCount", [](GameData& d) { d.saveBoosterCount(BoosterType::Cross); }, true},
        {"setLastEnergyTime", [](GameData& d) { d.setLastEnergyTime(kNow); }, true},
        {"setNoAds", [](GameData& d) { d.setNoAds(); }, true},
        {"clear", [](GameData& d) { d.clear(); }, true},
        {"setLevelMaxScore", [](GameData& d) { d.setLevelMaxScore(4, 100); }, false},
        {"setLevelStar", [](GameData& d) { d.setLevelStar(4, 2); }, false},
        {"setRateLevelId", [](GameData& d) { d.setRateLevelId(30); }, false},
        {"setRateAbsDays", [](GameData& d) { d.setRateAbsDays(); }, false},
        {"clickRateOk", [](GameData& d) { d.clickRateOk(); }, false},
        {"home_save", [](GameData& d) { d.home_save(); }, false},
    };
    GameData* data = GameData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setInteger("unrelated", 1);  // a pending write that a flush takes along
        c.run(*data);
        if (c.flushes) {
            // Zero means the unrelated write went out too: a flush covers the whole store, not
            // just the operation's own key.
            EXPECT_EQ(store().pendingCount(), 0u);
        } else {
            // The unrelated write alone would count 1, so more than 1 shows that the operation
            // left a write of its own pending.
            EXPECT_GT(store().pendingCount(), 1u);
        }
        // Also empties the store's queue for the next case, whose count would otherwise include
        // this one's writes.
        data->flush();
        EXPECT_EQ(store().pendingCount(), 0u);
    }
}

TEST_F(GameDataTest, FlushedValueIsOnDiskAtOnceUnflushedIsNot) {
    GameData* data = GameData::getInstance();
    data->plusCoin(50);
    data->setLevelMaxScore(3, 900);
    // What a killed process leaves behind: the files as they are now, read by another store.
    std::string copy = folder.root() + "/copy.sqlite";
    // Copied while the store is still open, because closing it first could write out the score
    // that must be missing.
    std::filesystem::copy_file(folder.storeFile(), copy);
    // SQLite in write-ahead mode may hold committed data in this side file, and looks for it under
    // the database's name plus "-wal". Without it the copy could lack the coins.
    if (std::filesystem::exists(folder.storeFile() + "-wal")) {
        std::filesystem::copy_file(folder.storeFile() + "-wal", copy + "-wal");
    }
    // A separate store object, since the shared instance would also answer from its unflushed
    // values.
    Settings other;
    ASSERT_TRUE(other.open(copy));
    EXPECT_EQ(other.getInteger("coin", -1), 50);
    EXPECT_FALSE(other.hasKey("score3"));
}

TEST_F(GameDataTest, ValuesSurviveCloseAndReopen) {
    GameData* data = GameData::getInstance();
    data->onLevelPass(1, 700, 3);
    data->plusRoomCoin(40);
    data->plusBoosterCount(BoosterType::Rainbow, 1);
    data->setNoAds();
    data->setLastEnergyTime(kNow - 60);
    data->setRateLevelId(11);
    data->clickRateOk();
    g_nAvailableRoomIndex = 3;
    g_nCurrentRoomIndex = 2;
    g_CurrentLanguage = 4;
    // home_save takes the three globals but does not flush, hence the flush after it.
    data->home_save();
    data->flush();

    // Put back to the starting values, so that the 3, 2 and 4 expected below can only come from
    // the file.
    g_nAvailableRoomIndex = g_nCurrentRoomIndex = 1;
    g_CurrentLanguage = 0;
    data = relaunch();
    EXPECT_EQ(data->topLevel, 2);
    // The 2 coins paid for the one pass; the room coins are the default 560 plus 40.
    EXPECT_EQ(data->coins, 2);
    EXPECT_EQ(data->roomCoins, 600);
    // The default 2 plus the 1 added.
    EXPECT_EQ(data->getBoosterCount(BoosterType::Rainbow), 3);
    EXPECT_TRUE(data->isNoAds());
    EXPECT_EQ(data->lastEnergyTime, kNow - 60);
    EXPECT_EQ(data->energy, 0);  // an energy time is stored now, so the stored (absent) energy counts
    EXPECT_EQ(data->getLevelMaxScore(1), 700);
    EXPECT_EQ(data->getLevelStar(1), 3);
    EXPECT_EQ(data->getLastRateLevelId(), 11);
    EXPECT_TRUE(data->isRateClickOk());
    EXPECT_EQ(g_nAvailableRoomIndex, 3);
    EXPECT_EQ(g_nCurrentRoomIndex, 2);
    EXPECT_EQ(g_CurrentLanguage, 4);
}

TEST_F(GameDataTest, DestroyedInstanceComesBackWithoutItsCallbacks) {
    GameData* data = GameData::getInstance();
    data->coinListener = [](int) { FAIL() << "callback of a deleted GameData"; };
    data->boosterListeners[4] = [] { FAIL() << "callback of a deleted GameData"; };
    GameData::destroyInstance();
    data = GameData::getInstance();
    EXPECT_FALSE(data->coinListener);
    EXPECT_FALSE(data->boosterListeners[4]);
    // These two changes would run the old callbacks, and fail the test, if any had been carried
    // over.
    data->plusCoin(1);
    data->decBoosterCount(BoosterType::Hammer);
}

TEST_F(GameDataTest, ClearResetsTheTopLevelAndPendingRoomCoins) {
    store().setInteger("toplevel", 30);
    GameData* data = GameData::getInstance();
    data->pendingRoomCoins = 120;
    data->clear();
    EXPECT_EQ(data->topLevel, 1);
    EXPECT_EQ(data->pendingRoomCoins, 0);
    // The file held 30 before, so 1 after a relaunch shows that clear stored its reset.
    EXPECT_EQ(relaunch()->topLevel, 1);
}

TEST_F(GameDataTest, TotalStarsOverARange) {
    store().setInteger("toplevel", 4);
    GameData* data = GameData::getInstance();
    data->setLevelStar(1, 3);
    data->setLevelStar(2, 1);
    data->setLevelStar(3, -4);  // clamped to 0
    data->setLevelStar(4, 2);
    data->setLevelStar(5, 3);  // above the top level
    // An end of -1 stands for the top level, 4: 3 + 1 + 0 + 2 = 6, without level 5.
    EXPECT_EQ(data->getTotalStar(1, -1), 6);
    // An explicit end may go past the top level: 1 + 0 + 2 + 3 = 6.
    EXPECT_EQ(data->getTotalStar(2, 5), 6);
    // A start after the end is an empty range.
    EXPECT_EQ(data->getTotalStar(5, 4), 0);
    EXPECT_EQ(store().getInteger("star3", -1), 0);
}

TEST_F(GameDataTest, KeysAreThePrefixAndTheNumber) {
    EXPECT_EQ(GameData::getLevelStarKey(12), "star12");
    EXPECT_EQ(GameData::getLevelScoreKey(12), "score12");
    EXPECT_EQ(GameData::getBoosterCountKey(8), "booster8");
}

TEST_F(GameDataTest, RatingDaysCountWholeDaysSinceTheStoredTime) {
    GameData* data = GameData::getInstance();
    data->setRateAbsDays();
    EXPECT_EQ(store().getBytes("time_rate"), littleEndian(kNow));
    EXPECT_EQ(data->getLastRateAbsDays(), 0);
    // Three days and five seconds ago counts as 3, since part of a day is dropped; one second
    // short of a day, below, counts as 0.
    store().setBytes("time_rate", littleEndian(kNow - 3 * kDay - 5));
    EXPECT_EQ(data->getLastRateAbsDays(), 3);
    store().setBytes("time_rate", littleEndian(kNow - kDay + 1));
    EXPECT_EQ(data->getLastRateAbsDays(), 0);
}

TEST_F(GameDataTest, RatingTimeOfAnotherSizeReadsAsAbsent) {
    GameData* data = GameData::getInstance();
    // Every size here differs from the 8 bytes that setRateAbsDays stores.
    for (size_t size : {0u, 1u, 4u, 7u, 9u, 16u}) {
        SCOPED_TRACE(size);
        // Sizes 9 and 16 begin with a complete valid time, so reading just the first 8 bytes would
        // give 30 days instead of 7.
        store().setBytes("time_rate", littleEndian(kNow - 30 * kDay, size));
        // New for each size, so that a warning from an earlier one does not count.
        engine::LogCapture capture;
        EXPECT_EQ(data->getLastRateAbsDays(), 7);
        // An empty value counts as absent without a warning; other wrong sizes are logged.
        EXPECT_EQ(capture.contains("time_rate", engine::LogLevel::Warning), size != 0);
    }
    // Eight characters long, so a check of the length alone would let it through.
    store().setString("time_rate", "12345678");  // not data at all
    EXPECT_EQ(data->getLastRateAbsDays(), 7);
}

TEST_F(GameDataTest, HomeLoadDefaultsToTheCurrentRoomGlobals) {
    GameData* data = GameData::getInstance();
    // Set after getInstance, because creating the instance already loads these globals from the
    // store.
    g_nAvailableRoomIndex = 6;
    g_nCurrentRoomIndex = 5;
    g_CurrentLanguage = 2;
    data->home_load();  // nothing stored: the rooms keep their values, the language falls back to 0
    EXPECT_EQ(g_nAvailableRoomIndex, 6);
    EXPECT_EQ(g_nCurrentRoomIndex, 5);
    EXPECT_EQ(g_CurrentLanguage, 0);
}

TEST(SettingsKeys, FixedKeysAreDistinctAndNotAPrefixKeyWithANumber) {
    const std::string prefixes[] = {SettingsKeys::kScorePrefix, SettingsKeys::kStarPrefix,
                                    SettingsKeys::kBoosterPrefix};
    for (const char* a : SettingsKeys::kAllFixedKeys) {
        int same = 0;
        // Each key also meets itself, so a count of 1 means that no other key equals it.
        for (const char* b : SettingsKeys::kAllFixedKeys) same += std::string(a) == b;
        EXPECT_EQ(same, 1) << a;
        // rfind from position 0 can match only at the start, so the result 0 would mean that the
        // key begins with the prefix and could collide with a numbered one.
        for (const std::string& prefix : prefixes) EXPECT_NE(std::string(a).rfind(prefix, 0), 0u) << a;
    }
}
