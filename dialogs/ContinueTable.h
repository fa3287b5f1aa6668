// dialogs/ContinueTable.h: the prices and rewards of continuing a lost level: the six-row continue table of
// the out-of-moves dialog and the level-failed dialog's price.
#pragma once

#include <algorithm>

#include "app/services/BoosterManager.h"

inline constexpr int kContinueRows = 6;
/// Coins of continue row i (i = the level's continue counter, at most 5).
inline constexpr int g_ContinueCosts[kContinueRows] = {900, 1200, 2000, 2800, 3300, 3800};
inline constexpr int g_ContinueExtraMoves[kContinueRows] = {5, 5, 5, 5, 5, 15};
/// The two bonus boosters of each row; None gives nothing.
inline constexpr BoosterType g_ContinueBonusBoosters[kContinueRows][2] = {
    {BoosterType::None, BoosterType::None},
    {BoosterType::StartItem1, BoosterType::None},
    {BoosterType::StartItem1, BoosterType::StartItem3},
    {BoosterType::Cross, BoosterType::StartItem1},
    {BoosterType::Bomb, BoosterType::StartItem2},
    {BoosterType::Cross, BoosterType::StartItem2},
};
/// The level-failed dialog's price.
inline constexpr int kFailedContinueCost = 800;

/// The row a continue counter picks: counters above 5 use row 5, below 0 row 0.
inline int continueRow(int continueCount) {
    return std::clamp(continueCount, 0, kContinueRows - 1);
}
