// app/services/SettingsKeys.h: the settings-store keys of the player data, in one place so a typo fails to compile.
#pragma once

namespace SettingsKeys {

inline constexpr const char* kTopLevel = "toplevel";
/// Prefixes followed by a number: "score12", "star12", "booster4".
inline constexpr const char* kScorePrefix = "score";
inline constexpr const char* kStarPrefix = "star";
inline constexpr const char* kBoosterPrefix = "booster";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kRoomCoin = "ROOMCOIN";
inline constexpr const char* kEnergy = "energy";
inline constexpr const char* kLastEnergyTime = "lasttime";
inline constexpr const char* kNoAds = "noads";
inline constexpr const char* kRateOk = "rateok";
inline constexpr const char* kLastRateLevelId = "lastratelevelid";
inline constexpr const char* kTimeRate = "time_rate";
inline constexpr const char* kAvailableRoomIndex = "AvailableRoomIndex";
inline constexpr const char* kCurrentRoomIndex = "CurrentRoomIndex";
inline constexpr const char* kCurrentLanguage = "CurrentLanguage";

/// Every fixed key above (the prefixes are completed by a number), for tests that loop over them.
inline constexpr const char* kAllFixedKeys[] = {
    kTopLevel,        kCoin,     kRoomCoin,           kEnergy,           kLastEnergyTime,  kNoAds, kRateOk,
    kLastRateLevelId, kTimeRate, kAvailableRoomIndex, kCurrentRoomIndex, kCurrentLanguage,
};

}  // namespace SettingsKeys
