// app/services/PositionConvert.h: PositionConvert, conversions between node places and the screen's own
// coordinates and colour packings, for native views laid over the game (nothing in the game uses them).
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

class PositionConvert {
public:
    /// World position of `node`'s top-left corner: the world point of its position, less half its bounding
    /// box's width times the parent's x scale, plus half its height times the parent's y scale.
    static engine::Vec2 convertToParent(const engine::Node* parent, const engine::Node* node);
    /// That corner in screen pixels with the origin at the top left (design points times the window
    /// view's scale), with the bounding box's size times the parent's and the view's scale.
    static engine::Rect convertToUI(const engine::Node* parent, const engine::Node* node);
    /// The colour whose red, green and blue are v / 65536, v / 256 and v, each modulo 256.
    static engine::Color3B int2rgb(int v);
    /// The colour packed as 0xAARRGGBB.
    static uint32_t rgb2int(engine::Color4B colour);
    /// `x` times the smaller of the window view's x and y scale, truncated.
    static int convertSize(float x);
};
