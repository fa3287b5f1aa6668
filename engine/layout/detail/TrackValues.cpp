// engine/layout/detail/TrackValues.cpp: keyframe lookup and interpolation of timeline tracks.
#include "engine/layout/detail/TrackValues.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// frameName points into the key, so the result must not be used after the track is gone.
TrackValue valueOf(const TimelineKey& key) {
    return TrackValue{key.numbers, &key.frameName};
}

}  // namespace

bool isStepProperty(TrackProperty property) {
    return property == TrackProperty::Visible || property == TrackProperty::Frame ||
           property == TrackProperty::Z;
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f)));
}

TrackValue valueAt(const TimelineTrack& track, double frame) {
    const std::vector<TimelineKey>& keys = track.keys;
    // Finds the first key strictly after `frame`, so a key exactly on it becomes `from`. This also
    // keeps to.frame - from.frame above zero in the division below.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const TimelineKey& key) { return f < key.frame; });
    if (next == keys.begin()) return valueOf(keys.front());
    if (next == keys.end()) return valueOf(keys.back());
    const TimelineKey& from = *(next - 1);
    const TimelineKey& to = *next;
    if (isStepProperty(track.property)) return valueOf(from);
    // Between keys on frames 10 and 20 with values 0 and 100, frame 15 gives t = 0.5, and a linear
    // ease gives 50.
    float t = static_cast<float>((frame - from.frame) / (to.frame - from.frame));
    float eased = ease(from.ease, t);
    TrackValue value;
    for (std::size_t i = 0; i < value.numbers.size(); ++i) {
        value.numbers[i] = from.numbers[i] + (to.numbers[i] - from.numbers[i]) * eased;
    }
    return value;
}

}  // namespace engine::detail
