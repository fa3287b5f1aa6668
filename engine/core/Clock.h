// engine/core/Clock.h: the wall clock in seconds since the epoch, replaceable for tests.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    /// Seconds since the epoch: the system clock unless a source was injected.
    static int64_t nowSeconds();
    /// Replaces the source; an empty function restores the system clock.
    static void setSource(std::function<int64_t()> source);
};

}  // namespace engine
