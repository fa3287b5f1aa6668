// app/services/BoosterManager.h: the fixed catalogue of boosters: start items and in-game boosters, prices, icons.
#pragma once

#include <cstdint>

#include "framework/List.h"
#include "framework/ProcessService.h"

/// 0 none, 1 to 3 the start items chosen before a level, 4 to 8 the boosters used during play.
enum class BoosterType : int32_t {
    None = 0,
    StartItem1 = 1,
    StartItem2 = 2,
    StartItem3 = 3,
    Hammer = 4,
    Shuffle = 5,
    Cross = 6,
    Bomb = 7,
    Rainbow = 8,
};

/// Number of booster types, none included (the size of per-type tables).
constexpr int kBoosterTypeCount = 9;

/// One catalogue row.
struct BoosterInfo {
    BoosterType type = BoosterType::None;
    bool isStartItem = false;
    bool isInGame = false;
    int phase = 0;          ///< 1 when the player picks a target piece, else 0
    int price = 0;          ///< in coins
    const char* icon = "";  ///< image path; empty for the empty row

    bool operator==(const BoosterInfo&) const = default;
};

class BoosterManager : public pro::ProcessService<BoosterManager> {
public:
    // The singleton (getInstance, destroyInstance) is made on first use with the nine catalogue rows.

    /// The first row of that type; the empty row 0 when none matches.
    const BoosterInfo& getItem(BoosterType type) const;
    int getItemCost(BoosterType type) const { return getItem(type).price; }
    int getItemPhase(BoosterType type) const { return getItem(type).phase; }
    const char* getItemImageFilename(BoosterType type) const { return getItem(type).icon; }

    /// Type of the n-th start-item row (from 0); None when n < 0 or there is no such row.
    BoosterType getStartItemType(int n) const;
    /// Type of the n-th in-game row (from 0); None when n < 0 or there is no such row.
    BoosterType getInGameItemType(int n) const;
    /// Position of the type among the in-game rows; -1 when it is not an in-game booster.
    int getInGameItemIndex(BoosterType type) const;

    const pro::List<BoosterInfo>& items() const { return _items; }

private:
    friend class pro::ProcessService<BoosterManager>;
    BoosterManager();
    BoosterType nthTypeWhere(int n, bool BoosterInfo::*flag) const;

    pro::List<BoosterInfo> _items;
};
