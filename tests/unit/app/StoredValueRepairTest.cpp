// Damaged stored player values (text for a number, times at the ends of the int64 range) are repaired in the
// store with a warning naming the key, and no time arithmetic overflows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "../framework/services/ServiceTestFolder.h"
#include "app/services/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

using engine::Settings;

namespace {
constexpr int64_t kNow = 1'700'000'000;
// Differences with these two leave the int64 range: kNow - kMin is 2^63 + 1,700,000,000, which no
// int64_t can hold, so a plain subtraction in the tested code would overflow.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

class StoredValueRepair : public ::testing::Test {
protected:
    StoredValueRepair() {
        engine::Clock::setSource([] { return kNow; });
        g_nCurrentRoomIndex = 1;
    }
    ~StoredValueRepair() override {
        // Runs before `folder` is destroyed, because members go after the destructor body, so the
        // player data goes while its folder still exists.
        GameData::destroyInstance();
        engine::Clock::setSource({});
    }
    Settings& store() { return Settings::instance(); }

    ServiceTestFolder folder;
};

std::vector<uint8_t> littleEndian(int64_t value) {
    std::vector<uint8_t> bytes(8);
    // The cast to uint64_t gives negative values a defined bit pattern to shift, least significant
    // byte first: kMin becomes seven 0x00 and then 0x80, kMax seven 0xFF and then 0x7F.
    for (size_t i = 0; i < 8; ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
    return bytes;
}
}  // namespace

TEST_F(StoredValueRepair, NumbersStoredAsTextAreRepairedToTheirDefaults) {
    struct Case {
        const char* key;
        int repaired;
    };
    const Case cases[] = {{"coin", 0}, {"ROOMCOIN", 560}, {"toplevel", 1}, {"booster4", 2}, {"energy", 0},
                          {"noads", 0}, {"CurrentRoomIndex", 1}};
    // The bad text has to be in the store, and the capture running, before the first
    // getInstance(), so that the loading of the values and its warnings are observed.
    for (const Case& c : cases) store().setString(c.key, "lots");
    engine::LogCapture capture;
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->roomCoins, 560);
    EXPECT_EQ(data->topLevel, 1);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Hammer), 2);
    EXPECT_FALSE(data->isNoAds());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(capture.contains(std::string("\"") + c.key + "\"", engine::LogLevel::Warning));
        EXPECT_EQ(store().findInteger(c.key), c.repaired);  // the store holds a number again
    }
}

TEST_F(StoredValueRepair, ATimeOutsideTheClockIsRepairedAndTheLivesComeBack) {
    store().setString("lasttime", std::to_string(kMin));
    // One stored life makes the refill visible: the 5 expected below cannot come from the store.
    store().setInteger("energy", 1);
    store().setBytes("time_rate", littleEndian(kMin));
    engine::LogCapture capture;
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->lastEnergyTime, 0);
    EXPECT_EQ(data->energy, 5);  // no time stored: full lives
    EXPECT_EQ(store().getString("lasttime"), "0");
    EXPECT_TRUE(capture.contains("\"lasttime\"", engine::LogLevel::Warning));
    EXPECT_EQ(data->getLastRateAbsDays(), GameData::kRateDaysWhenUnset);
    EXPECT_TRUE(capture.contains("\"time_rate\"", engine::LogLevel::Warning));
    EXPECT_TRUE(store().getBytes("time_rate").empty());
}

TEST_F(StoredValueRepair, LifeTimesAtTheEndsOfTheRangeDoNotOverflow) {
    GameData* data = GameData::getInstance();
    data->energyEnabled = true;
    data->plusEnergy(-5);
    data->setLastEnergyTime(kMin);  // a life time from the far past: every life has come back
    // kNow - kMin does not fit, yet the result must be a full refill with 0 seconds left to wait.
    EXPECT_EQ(data->regainEnergy(kNow), 0);
    EXPECT_EQ(data->energy, GameData::kMaxEnergy);

    data->plusEnergy(-1);
    data->setLastEnergyTime(kNow);
    EXPECT_EQ(data->regainEnergy(kMin), GameData::kEnergyPeriodSeconds);  // a clock far behind: no time passed
    EXPECT_EQ(data->energy, GameData::kMaxEnergy - 1);

    data->plusEnergy(GameData::kEnergyUnlimited);
    data->setLastEnergyTime(kMax);  // unlimited until the end of time
    // The wait of kMax - kMin is 2^64 - 1, too large for int64_t and int, so the largest int is
    // expected.
    EXPECT_EQ(data->regainEnergy(kMin), std::numeric_limits<int>::max());
    EXPECT_EQ(data->energy, GameData::kEnergyUnlimited);
}

TEST_F(StoredValueRepair, RatingDaysOfATimeInTheFarFutureAreRepaired) {
    store().setBytes("time_rate", littleEndian(kMax));
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getLastRateAbsDays(), GameData::kRateDaysWhenUnset);
}

TEST_F(StoredValueRepair, AStoreThatCannotOpenIsReportedOnceThroughShutdown) {
    std::filesystem::remove_all(folder.root() + "/data");
    // The temporary stream closes at the end of the statement, so a regular file blocks the
    // folder's path before GameData opens the store.
    std::ofstream(folder.root() + "/data") << "a file where the data folder should be";
    engine::LogCapture capture;
    GameData* data = GameData::getInstance();
    data->plusCoin(3);
    Settings::destroyInstance();  // the host closes the store before the app's own shutdown flushes
    data->flush();
    int reports = 0;
    // Matching lines are counted, as contains() could not tell one report from several; each
    // comparison adds 0 or 1.
    for (const auto& line : capture.lines()) {
        reports += line.message.find("cannot open settings store") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
    // flush() ran after the store was destroyed and must not have created a new one.
    EXPECT_FALSE(Settings::hasInstance());
}
