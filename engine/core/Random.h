// engine/core/Random.h: the process-wide pseudo-random source: seedable, and scriptable for tests.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Every random draw of the game goes through here. `next()` gives a raw value in 0..kMax, like the
/// standard generator, so callers reduce it with their own modulo. Tests can queue exact raw values:
/// queued values are returned first, in order, before the seeded sequence resumes.
class Random {
public:
    static constexpr uint32_t kMax = 0x7fffffff;

    static void seed(uint32_t value);
    /// Next raw value, 0..kMax.
    static uint32_t next();
    /// Queues raw values to be returned by the next calls of `next()`.
    static void script(const std::vector<uint32_t>& values);
    static void clearScript();
    /// Number of draws since the last seed; lets tests check how many draws a rule makes.
    static uint64_t drawCount();
    /// Uniform float in [0, 1), from one draw.
    static float nextUnit();
};

}  // namespace engine
