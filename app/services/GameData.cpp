// app/services/GameData.cpp: reading the player data from the settings store and writing every change back.
#include "app/services/GameData.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "app/services/SettingsKeys.h"
#include "app/services/StoredValues.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

// Keeps the player's progress in memory and writes each change to the settings store. The
// constructor loads the values and repairs those out of range; after that an operation changes the
// field, stores it, usually flushes, and calls the listener last, so a listener sees values
// already stored. Scores, stars and rating data have no field and are read from the store on
// demand. The three room and language numbers are globals, which home_load fills and home_save
// writes back.
int g_nAvailableRoomIndex = 1;
int g_nCurrentRoomIndex = 1;
int g_CurrentLanguage = 0;

namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr size_t kTimeRateBytes = 8;

/// a + b kept inside 0..int max (coins and counts never go negative, nor wrap round).
int addClamped(int a, int b) {
    // Summed in 64 bits, since two large ints could overflow before the clamp: 2147483647 + 2
    // stays 2147483647, and 1 + -5 gives 0.
    int64_t sum = int64_t(a) + int64_t(b);
    return int(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

int clampStars(int stars) {
    return std::clamp(stars, 0, GameData::kMaxStars);
}

// Lowest byte first, whatever the processor's own order. 86400 is hex 15180, so the bytes are 80
// 51 01 and five zeros. The cast to unsigned keeps the shift free of sign bits.
std::vector<uint8_t> encodeLittleEndian(int64_t value) {
    std::vector<uint8_t> bytes(kTimeRateBytes);
    for (size_t i = 0; i < kTimeRateBytes; ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
    return bytes;
}
}  // namespace

std::atomic<int> GameData::_sharedTopLevel{kDefaultTopLevel};
std::atomic<bool> GameData::_sharedNoAds{false};

GameData::GameData() {
    // A damaged value (text for a number, a number out of range) is repaired in the store and logged.
    using stored_values::readInteger;
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    // The upper limit is one below the int maximum so that onLevelPass can add 1 to a loaded top
    // level without overflow.
    topLevel = readInteger(store(), SettingsKeys::kTopLevel, kDefaultTopLevel, 1, kMaxInt - 1);
    for (int type = 0; type < kBoosterTypeCount; ++type) {
        int count = readInteger(store(), getBoosterCountKey(type), kDefaultBoosterCount,
                                std::numeric_limits<int>::min(), kMaxInt);
        // -1 is kept because it marks a booster not yet enabled; anything lower has no meaning and
        // becomes 0, so -5 loads as 0.
        boosterCounts[type] = count < -1 ? 0 : count;
    }
    energy = readInteger(store(), SettingsKeys::kEnergy, 0, 0, kEnergyUnlimited);
    // The read range has to reach up to the unlimited mark, so ordinary values are cut to 5
    // separately: a stored 40 loads as 5.
    if (energy != kEnergyUnlimited) energy = std::min(energy, kMaxEnergy);
    coins = readInteger(store(), SettingsKeys::kCoin, 0, 0, kMaxInt);
    roomCoins = readInteger(store(), SettingsKeys::kRoomCoin, kDefaultRoomCoins, 0, kMaxInt);
    lastEnergyTime = stored_values::readSecondsText(store(), SettingsKeys::kLastEnergyTime);
    // With no stored time there is nothing to count lives from, so the player starts with full
    // lives.
    if (lastEnergyTime == 0) energy = kMaxEnergy;
    noAds = stored_values::readBool(store(), SettingsKeys::kNoAds, false);
    home_load();
}

GameData::~GameData() = default;

engine::Settings& GameData::store() {
    // Looked up on each use, not kept: the store may be closed and reopened (tests, exit) under us.
    return engine::Settings::instance();
}

void GameData::flush() {
    // A closed store has nothing pending (closing flushed it): it is not opened again just to flush.
    if (engine::Settings::hasInstance()) store().flush();
}

// --- level results and currencies ---------------------------------------------------------------

void GameData::onLevelPass(int level, int score, int stars) {
    // Replaying an earlier level leaves the top level alone but still pays the coins and can raise
    // the best score and stars.
    if (level == topLevel) {
        topLevel = level + 1;
        store().setInteger(SettingsKeys::kTopLevel, topLevel);
    }
    keepLevelBest(level, score, stars);
    coins = addClamped(coins, kCoinsPerLevelPass);
    store().setInteger(SettingsKeys::kCoin, coins);
    // One flush covers the top level, score, stars and coins written above.
    flush();
    notifyCoins();
}

void GameData::raiseLevelBest(int level, int score, int stars) {
    keepLevelBest(level, score, stars);
    flush();
}

void GameData::keepLevelBest(int level, int score, int stars) {
    if (score > getLevelMaxScore(level)) setLevelMaxScore(level, score);
    // Clamped before comparing, so 5 stars against a stored 3 writes nothing. Equal results are
    // not rewritten either. The callers flush.
    if (clampStars(stars) > getLevelStar(level)) setLevelStar(level, stars);
}

void GameData::plusCoin(int n) {
    // A negative n spends coins, stopping at 0. The shortfall is not reported, so a caller must
    // check the balance first.
    coins = addClamped(coins, n);
    store().setInteger(SettingsKeys::kCoin, coins);
    flush();
    notifyCoins();
}

void GameData::plusRoomCoin(int n) {
    roomCoins = addClamped(roomCoins, n);
    store().setInteger(SettingsKeys::kRoomCoin, roomCoins);
    flush();
}

void GameData::settlePendingRoomCoins() {
    if (pendingRoomCoins <= 0) return;
    const int pending = pendingRoomCoins;
    // Cleared before the credit, so a further call finds nothing pending and cannot pay the same
    // reward twice.
    pendingRoomCoins = 0;
    plusRoomCoin(pending);
}

void GameData::notifyCoins() {
    // An empty std::function throws when called, hence the test.
    if (coinListener) coinListener(coins);
}

// --- boosters -----------------------------------------------------------------------------------

bool GameData::isBoosterType(BoosterType type) {
    int index = int(type);
    return index >= 0 && index < kBoosterTypeCount;
}

int GameData::getBoosterCount(BoosterType type) const {
    if (!isBoosterType(type)) return 0;
    // The -1 mark must not leak out as a count, so it reads as 0.
    return std::max(0, boosterCounts[int(type)]);
}

void GameData::decBoosterCount(BoosterType type) {
    // The test below 1 also covers -1: decrementing a disabled booster must not change its mark.
    if (!isBoosterType(type) || boosterCounts[int(type)] < 1) return;
    --boosterCounts[int(type)];
    storeBoosterCount(int(type));
    notifyBooster(int(type));
}

void GameData::plusBoosterCount(BoosterType type, int n) {
    if (!isBoosterType(type) || n < 1) return;
    int& count = boosterCounts[int(type)];
    // Raised to 0 first, so adding 3 to a booster at -1 gives 3, not 2. Receiving boosters thereby
    // enables the type as well.
    count = addClamped(std::max(count, 0), n);
    storeBoosterCount(int(type));
    notifyBooster(int(type));
}

bool GameData::getBoosterEnabled(BoosterType type) const {
    return isBoosterType(type) && boosterCounts[int(type)] != -1;
}

void GameData::setBoosterEnabled(BoosterType type) {
    // Acts only on the -1 mark; a booster already enabled keeps its count.
    if (!isBoosterType(type) || boosterCounts[int(type)] != -1) return;
    boosterCounts[int(type)] = 0;
    storeBoosterCount(int(type));
    notifyBooster(int(type));
}

void GameData::saveBoosterCount(BoosterType type) {
    if (!isBoosterType(type)) return;
    storeBoosterCount(int(type));
}

// Takes a raw index without checking it: callers must have passed isBoosterType first.
void GameData::storeBoosterCount(int index) {
    store().setInteger(getBoosterCountKey(index), boosterCounts[index]);
    flush();
}

void GameData::notifyBooster(int index) {
    if (boosterListeners[index]) boosterListeners[index]();
}

// --- lives and advertisements -------------------------------------------------------------------

void GameData::plusEnergy(int n) {
    if (!energyEnabled) return;
    // The two special arguments are tested before any arithmetic; as a plain number the refill
    // value is hugely negative and would clamp the lives to 0.
    if (n == kEnergyUnlimited) {
        energy = kEnergyUnlimited;
    } else if (n == kEnergyRefill) {
        energy = kMaxEnergy;
    } else if (energy != kEnergyUnlimited) {
        // Ordinary gains and losses are held to 0..5 and do not touch unlimited lives, so a
        // negative n costs nothing while those last.
        energy = int(std::clamp<int64_t>(int64_t(energy) + n, 0, kMaxEnergy));
    }
    store().setInteger(SettingsKeys::kEnergy, energy);
    flush();
    if (energyListener) energyListener(energy);
}

void GameData::setLastEnergyTime(int64_t seconds) {
    lastEnergyTime = seconds;
    store().setString(SettingsKeys::kLastEnergyTime, std::to_string(seconds));
    flush();
}

int GameData::regainEnergy(int64_t nowSeconds) {
    if (!energyEnabled) return 0;
    if (energy == kEnergyUnlimited) {
        // While lives are unlimited, lastEnergyTime is the moment they end, not the last change.
        const int64_t left = stored_values::secondsBetween(nowSeconds, lastEnergyTime);
        if (left > 0) return int(std::min<int64_t>(left, std::numeric_limits<int>::max()));
        plusEnergy(kEnergyRefill);
        return 0;
    }
    if (energy >= kMaxEnergy) return 0;
    if (lastEnergyTime == 0) return kEnergyPeriodSeconds;
    // Worked example: with 2 lives, a stored time of 1000 and now 5000, 4000 seconds have passed,
    // which is 2 periods. Lives become 4, the stored time moves to 4600, and the result is 1800 -
    // 400 = 1400 seconds.
    const int64_t elapsed = std::max<int64_t>(0, stored_values::secondsBetween(lastEnergyTime, nowSeconds));
    const int64_t periods = elapsed / kEnergyPeriodSeconds;
    if (periods > 0) {
        // Capped at 5 before the cast, so a very long absence neither overflows int nor matches
        // the unlimited mark.
        plusEnergy(int(std::min<int64_t>(periods, kMaxEnergy)));
        // Moves on by whole periods instead of to the present, otherwise the 400 seconds in the
        // example would be lost.
        setLastEnergyTime(stored_values::addSeconds(lastEnergyTime, periods * kEnergyPeriodSeconds));
        if (energy >= kMaxEnergy) return 0;
    }
    return int(kEnergyPeriodSeconds - elapsed % kEnergyPeriodSeconds);
}

void GameData::setNoAds() {
    noAds = true;
    store().setBool(SettingsKeys::kNoAds, true);
    flush();
}

// --- per-level scores and stars -----------------------------------------------------------------

int GameData::getLevelStar(int level) const {
    // Clamped on reading too, so a damaged stored 9 counts as 3 in the totals.
    return clampStars(store().getInteger(getLevelStarKey(level), 0));
}

int GameData::getLevelMaxScore(int level) const {
    return store().getInteger(getLevelScoreKey(level), 0);
}

void GameData::setLevelMaxScore(int level, int score) {
    store().setInteger(getLevelScoreKey(level), score);
}

void GameData::setLevelStar(int level, int stars) {
    store().setInteger(getLevelStarKey(level), clampStars(stars));
}

int GameData::getTotalStar(int first, int last) const {
    // Resolved before the loop, so the top level itself is included in the sum.
    if (last == -1) last = topLevel;
    int total = 0;
    // The 64-bit counter lets the loop end even when last is the int maximum, where an int counter
    // would overflow.
    for (int64_t level = first; level <= last; ++level) total += getLevelStar(int(level));
    return total;
}

std::string GameData::getLevelStarKey(int level) {
    return SettingsKeys::kStarPrefix + std::to_string(level);
}

std::string GameData::getLevelScoreKey(int level) {
    return SettingsKeys::kScorePrefix + std::to_string(level);
}

std::string GameData::getBoosterCountKey(int type) {
    return SettingsKeys::kBoosterPrefix + std::to_string(type);
}

// --- progress reset and home indices ------------------------------------------------------------

void GameData::clear() {
    // A reward still pending belongs to the old progress and is dropped. Stars, scores, coins and
    // boosters stay as they are.
    pendingRoomCoins = 0;
    topLevel = kDefaultTopLevel;
    store().setInteger(SettingsKeys::kTopLevel, kDefaultTopLevel);
    flush();
}

// Does not flush; the values reach the disk with the next flush.
void GameData::home_save() {
    store().setInteger(SettingsKeys::kAvailableRoomIndex, g_nAvailableRoomIndex);
    store().setInteger(SettingsKeys::kCurrentRoomIndex, g_nCurrentRoomIndex);
    store().setInteger(SettingsKeys::kCurrentLanguage, g_CurrentLanguage);
}

void GameData::home_load() {
    // A stored room index outside the rooms (a damaged store) would name no room: it is held to 1..20.
    using stored_values::readInteger;
    // The fallback is the global's present value, clamped as well so that a missing entry cannot
    // bring in a room outside the range.
    g_nAvailableRoomIndex = readInteger(store(), SettingsKeys::kAvailableRoomIndex,
                                        std::clamp(g_nAvailableRoomIndex, 1, kHomeRoomCount), 1, kHomeRoomCount);
    g_nCurrentRoomIndex = readInteger(store(), SettingsKeys::kCurrentRoomIndex,
                                      std::clamp(g_nCurrentRoomIndex, 1, kHomeRoomCount), 1, kHomeRoomCount);
    g_CurrentLanguage = readInteger(store(), SettingsKeys::kCurrentLanguage, 0, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
}

// --- rating prompt ------------------------------------------------------------------------------

int GameData::getLastRateLevelId() const {
    return store().getInteger(SettingsKeys::kLastRateLevelId, 0);
}

void GameData::setRateLevelId(int level) {
    store().setInteger(SettingsKeys::kLastRateLevelId, level);
}

int GameData::getLastRateAbsDays() const {
    // Only an 8-byte time is a rating time; anything else (absent, cut short, out of range) counts as unset.
    std::optional<int64_t> stored = stored_values::readSecondsBytes(store(), SettingsKeys::kTimeRate);
    if (!stored) return kRateDaysWhenUnset;
    // Integer division drops the started day: 200000 seconds give 2. The result is negative when
    // the clock has been set back past the rating time.
    const int64_t days = stored_values::secondsBetween(*stored, engine::Clock::nowSeconds()) / kSecondsPerDay;
    return int(std::clamp<int64_t>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GameData::setRateAbsDays() {
    // Must stay at 8 bytes, the only length getLastRateAbsDays accepts as a time.
    store().setBytes(SettingsKeys::kTimeRate, encodeLittleEndian(engine::Clock::nowSeconds()));
}

bool GameData::isRateClickOk() const {
    return store().getBool(SettingsKeys::kRateOk, false);
}

void GameData::clickRateOk() {
    store().setBool(SettingsKeys::kRateOk, true);
}
