// app/services/GameData.h: the player's saved progress and currencies, written through to the settings store.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "app/services/BoosterManager.h"
#include "framework/ProcessService.h"

namespace engine {
class Settings;
}

/// Home indices of the room screens, loaded and saved by GameData (home_load, home_save).
extern int g_nAvailableRoomIndex;  ///< highest room opened, 1 at first
extern int g_nCurrentRoomIndex;    ///< room being decorated, 1 to 20, 1 at first
extern int g_CurrentLanguage;      ///< language number of the home texts, 0 (English) at first

/// The player data. Every operation writes its change to the settings store at once, so memory and store
/// agree after each call; the flushed ones also reach the disk at once. Main thread only, except that
/// `topLevel` and `noAds` may be read from the Java side's thread (they are atomic).
///
/// The fields are public for reading; change them only through the operations (the callbacks and
/// `lastLevelWon`, `pendingRoomCoins` and `energyEnabled` are set directly by their owners).
class GameData : public pro::ProcessService<GameData> {
public:
    using Listener = std::function<void()>;
    using ValueListener = std::function<void(int)>;

    static constexpr int kDefaultTopLevel = 1;
    static constexpr int kDefaultBoosterCount = 2;
    static constexpr int kDefaultRoomCoins = 560;
    static constexpr int kMaxEnergy = 5;
    static constexpr int kMaxStars = 3;
    /// Room indices of the home run from 1 to this.
    static constexpr int kHomeRoomCount = 20;
    static constexpr int kCoinsPerLevelPass = 2;
    /// Days reported by getLastRateAbsDays when no rating time is stored.
    static constexpr int kRateDaysWhenUnset = 7;
    /// plusEnergy arguments: unlimited lives, and a refill to kMaxEnergy.
    static constexpr int kEnergyUnlimited = std::numeric_limits<int>::max();
    static constexpr int kEnergyRefill = std::numeric_limits<int>::min() + 1;
    /// One life comes back every 30 minutes.
    static constexpr int kEnergyPeriodSeconds = 1800;

    // The singleton (getInstance, hasInstance, destroyInstance) is made on first use: the constructor
    // reads the stored values. Destroying it takes its callbacks with it; flush first to keep unflushed
    // writes on disk.

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    bool lastLevelWon = false;  ///< set by the level screen when it ends a level
    int pendingRoomCoins = 0;   ///< room coins won in the last level, not yet credited; never stored
    int roomCoins = kDefaultRoomCoins;
    /// The Java side reads these two from its own thread, also while no GameData exists (before start-up,
    /// after exit): they live outside the object, keep the last value the main thread gave them, and are
    /// read by the native queries without touching the object.
    std::atomic<int>& topLevel = _sharedTopLevel;
    int boosterCounts[kBoosterTypeCount] = {};     ///< -1: not yet enabled (reads as 0)
    Listener boosterListeners[kBoosterTypeCount];  ///< called after that booster's count changed
    int energy = 0;                                ///< 0 to 5; kEnergyUnlimited means unlimited
    int coins = 0;
    ValueListener energyListener;  ///< called with the energy after it changed
    ValueListener coinListener;    ///< called with the coins after they changed
    int64_t lastEnergyTime = 0;    ///< seconds since the epoch of the last energy change
    std::atomic<bool>& noAds = _sharedNoAds;
    bool energyEnabled = false;  ///< the lives system; nothing switches it on

    /// A won level: the top level moves on when it was the top level, the score and stars are kept when
    /// higher, and the pass pays 2 coins; flushed. The level screen calls it once, when the goals are met.
    void onLevelPass(int level, int score, int stars);
    /// Keeps the score and stars of a level already passed when they are higher (the end of bonus time);
    /// no coins, no top level; flushed.
    void raiseLevelBest(int level, int score, int stars);
    void plusCoin(int n);
    void plusRoomCoin(int n);
    /// Credits the pending room coins now (stored and flushed) when the room screen cannot: the app is
    /// leaving for the background or exiting with a won reward not yet shown. Nothing earned is lost.
    void settlePendingRoomCoins();

    // Booster counts. A type outside 0..8 is ignored: reads give 0 (false), writes do nothing.
    int getBoosterCount(BoosterType type) const;
    void decBoosterCount(BoosterType type);
    void plusBoosterCount(BoosterType type, int n);
    bool getBoosterEnabled(BoosterType type) const;
    void setBoosterEnabled(BoosterType type);
    void saveBoosterCount(BoosterType type);

    void plusEnergy(int n);
    void setLastEnergyTime(int64_t seconds);
    /// Catches the lives up with the time passed since lastEnergyTime, while the lives system is on. Unlimited
    /// lives whose end time (lastEnergyTime) has come are refilled to 5. Below 5, one life comes back per
    /// whole kEnergyPeriodSeconds, and the stored time moves on by as many periods, so the part of a period
    /// already waited is kept; a negative elapsed time (a clock set back) counts as 0. Returns the seconds
    /// until the next change: to the end of unlimited lives, to the next life (kEnergyPeriodSeconds when no
    /// time is stored), or 0 with lives full or the system off.
    int regainEnergy(int64_t nowSeconds);
    void setNoAds();
    bool isNoAds() const { return noAds.load(); }

    int getLevelStar(int level) const;
    int getLevelMaxScore(int level) const;
    void setLevelMaxScore(int level, int score);
    void setLevelStar(int level, int stars);
    /// Sum of the stars of levels first..last; last = -1 means the top level; 0 when last < first.
    int getTotalStar(int first, int last) const;

    static std::string getLevelStarKey(int level);
    static std::string getLevelScoreKey(int level);
    static std::string getBoosterCountKey(int type);

    void clear();
    void home_save();
    void home_load();

    int getLastRateLevelId() const;
    void setRateLevelId(int level);
    /// Whole days since the stored rating time; kRateDaysWhenUnset when none (or not 8 bytes) is stored.
    int getLastRateAbsDays() const;
    void setRateAbsDays();
    bool isRateClickOk() const;
    void clickRateOk();

    /// Writes every pending store change to disk (the app calls it when going to the background and at exit).
    void flush();

private:
    friend class pro::ProcessService<GameData>;
    GameData();
    ~GameData();

    static engine::Settings& store();
    static bool isBoosterType(BoosterType type);
    void storeBoosterCount(int index);
    /// The score and stars of a level, each kept when higher than the stored one (not flushed).
    void keepLevelBest(int level, int score, int stars);
    void notifyBooster(int index);
    void notifyCoins();

    static std::atomic<int> _sharedTopLevel;
    static std::atomic<bool> _sharedNoAds;

public:
    /// What the Java side's queries answer: the last top level and no-ads flag the main thread recorded
    /// (1 and false before the player data was first read). Safe from any thread at any time.
    static int topLevelForJava() { return _sharedTopLevel.load(); }
    static bool noAdsForJava() { return _sharedNoAds.load(); }
};
