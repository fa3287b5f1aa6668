// match/LevelTarget.h: LevelTarget, one goal of a level: its code and the units still to collect.
#pragma once

#include <cstdint>

#include "match/CandyKind.h"
#include "match/TargetType.h"

struct LevelTarget {
    TargetType code = TargetType::None;
    int32_t remaining = 0;   // still to collect
    int32_t unreserved = 0;  // still free to be promised to a piece on its way; follows `remaining` on add

    constexpr bool operator==(const LevelTarget&) const = default;

    /// Whether the goal counts a destroyed piece of this kind (never true for the pair codes 24 to 26).
    bool isAcceptable(const CandyKind& kind) const;
    /// Whether the goal counts this pair of specials swapped together (only the pair codes 24 to 26).
    bool isAcceptable(const CandyKind& a, const CandyKind& b) const;

    /// Takes one unit from `remaining` when there is one left and the kind is acceptable.
    bool accept(const CandyKind& kind);
    bool accept(const CandyKind& a, const CandyKind& b);
    /// Takes one unit from `unreserved` when there is one left and the kind is acceptable.
    bool reserve(const CandyKind& kind);
    bool reserve(const CandyKind& a, const CandyKind& b);
    /// For an acceptable kind raises both counts by n (above 0) and returns true, even when the goal has
    /// nothing left to collect; else false.
    bool add(const CandyKind& kind, int n);
};
