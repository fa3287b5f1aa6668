// engine/action/detail/ActionHelpers.h: small helpers shared by the action implementations.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/action/Action.h"
#include "engine/scene/detail/Create.h"

namespace engine::detail {

/// Gives a clone the tag of its original.
template <typename T>
T* withTagOf(T* copy, const Action& original) {
    if (copy) copy->setTag(original.getTag());
    return copy;
}

inline float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

/// One colour or opacity channel between two values, rounded and kept within 0..255.
inline uint8_t lerpChannel(float from, float to, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(from, to, t)), 0L, 255L));
}

}  // namespace engine::detail
