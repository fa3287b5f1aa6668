// framework/Math.h: pro::Math, random numbers from the engine's random source, angles and small array
// helpers.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace pro {

/// Every random operation takes raw values from `engine::Random::next()`, one value per call unless stated,
/// so tests can script exact results.
class Math {
public:
    static constexpr float PI = 3.1415927f;

    /// Seeds the random source with the current time in seconds.
    static void randomize();

    /// True when the next raw value is even.
    static bool random();
    /// Raw value modulo n, 0..n-1; 0 without a draw when n <= 0.
    static int random(int n);
    /// a + raw value modulo (b - a): a to b - 1; a without a draw when a >= b.
    static int random(int a, int b);
    /// a + (b - a) * (raw value modulo 4096) / 4095: a to b, both included.
    static float random(float a, float b);
    /// Weighted pick over `count` percentages: always draws one value; 0 when count < 2; else r = value
    /// modulo 100 minus percents[0], percents[1], ... in turn, and the index at which r became negative, or
    /// count - 1 when it never did before the last entry.
    static int random(int count, const int* percents);

    /// Angle of the vector in degrees, clockwise from straight up.
    static float getRotation(engine::Vec2 v);
    /// `getRotation` of b - a.
    static float getRotation(engine::Vec2 a, engine::Vec2 b);
    /// Unit vector of an angle in degrees clockwise from up.
    static engine::Vec2 getVector(float angleDegrees);

    /// Index of the first largest value; -1 when count <= 0.
    static int getMaxIndex(const int* values, int count);
    /// Index of the first smallest value among those the filter accepts; -1 when it accepts none.
    static int getMinIndex(const float* values, int count, const std::function<bool(float)>& filter);

    /// Fills indices with 0..count-1, then exchange-sorts the values in place (ascending when the flag is
    /// set, else descending), moving the indices alongside, so indices[i] is where values[i] came from.
    template <typename T>
    static void sort(T* values, int count, int* indices, bool ascending) {
        for (int i = 0; i < count; ++i) indices[i] = i;
        for (int k = 0; k + 1 < count; ++k) {
            for (int q = k + 1; q < count; ++q) {
                bool outOfOrder = ascending ? values[q] < values[k] : values[k] < values[q];
                if (!outOfOrder) continue;
                T value = values[k];
                values[k] = values[q];
                values[q] = value;
                int index = indices[k];
                indices[k] = indices[q];
                indices[q] = index;
            }
        }
    }
};

}  // namespace pro
