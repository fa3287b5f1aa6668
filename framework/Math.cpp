// framework/Math.cpp: random numbers, angles and array helpers of pro::Math.
#include "framework/Math.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace pro {

void Math::randomize() {
    engine::Random::seed(static_cast<uint32_t>(engine::Clock::nowSeconds()));
}

bool Math::random() {
    return engine::Random::next() % 2 == 0;
}

int Math::random(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(engine::Random::next() % static_cast<uint32_t>(n));
}

int Math::random(int a, int b) {
    if (a >= b) return a;
    // The span is computed in 64 bits: b - a overflows an int for ranges wider than half the int range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(engine::Random::next() % span));
}

float Math::random(float a, float b) {
    return a + (b - a) * static_cast<float>(engine::Random::next() % 4096) / 4095.0f;
}

int Math::random(int count, const int* percents) {
    int r = static_cast<int>(engine::Random::next() % 100);
    if (count < 2 || percents == nullptr) return 0;
    for (int i = 0; i + 1 < count; ++i) {
        r -= percents[i];
        if (r < 0) return i;
    }
    return count - 1;
}

float Math::getRotation(engine::Vec2 v) {
    return std::atan2(v.x, v.y) * 57.29578f;
}

float Math::getRotation(engine::Vec2 a, engine::Vec2 b) {
    return getRotation(b - a);
}

engine::Vec2 Math::getVector(float angleDegrees) {
    float r = (90.0f - angleDegrees) * PI / 180.0f;
    return {std::cos(r), std::sin(r)};
}

int Math::getMaxIndex(const int* values, int count) {
    if (count <= 0 || values == nullptr) return -1;
    // The first value is the first candidate, so an array whose values all equal the smallest int still
    // names its first index instead of none.
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (values[i] > values[best]) best = i;
    }
    return best;
}

int Math::getMinIndex(const float* values, int count, const std::function<bool(float)>& filter) {
    if (values == nullptr) return -1;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        if (filter && !filter(values[i])) continue;
        if (best < 0 || values[i] < values[best]) best = i;
    }
    return best;
}

}  // namespace pro
