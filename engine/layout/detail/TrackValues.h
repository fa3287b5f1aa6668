// engine/layout/detail/TrackValues.h: the value of a timeline track at a frame, and setting sprite frames.
#pragma once

#include <array>
#include <string>

#include "engine/layout/detail/LayoutDocument.h"

namespace engine {
class Node;
}

namespace engine::detail {

struct TrackValue {
    std::array<float, 3> numbers{};
    const std::string* frameName = nullptr;  // frame tracks: points into the key
};

/// True for properties that jump from key to key (visible, frame, z).
bool isStepProperty(TrackProperty property);
/// The track's value at `frame`: the first key's value before it, the last key's after it, and between
/// two keys the first key's easing of the way from one to the other (steps hold the first key's value).
TrackValue valueAt(const TimelineTrack& track, double frame);
uint8_t toByte(float value);
/// Shows the sprite frame `name` on a Sprite or an ImageView; other nodes are left alone.
void showSpriteFrame(Node* node, const std::string& name);

}  // namespace engine::detail
