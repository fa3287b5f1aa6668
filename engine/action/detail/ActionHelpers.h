// engine/action/detail/ActionHelpers.h: small helpers shared by the action implementations.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

inline float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

/// One colour or opacity channel between two values, rounded and kept within 0..255.
inline uint8_t lerpChannel(float from, float to, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(from, to, t)), 0L, 255L));
}

}  // namespace engine::detail
