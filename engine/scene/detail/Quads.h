// engine/scene/detail/Quads.h: building world-space quads and vertex colours for drawing nodes.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine::detail {

/// Texture coordinates of a quad: u, v of the bottom-left corner and of the top-right (v = 0 at the
/// picture's top row).
struct UvRect {
    float uLeft = 0, vBottom = 1, uRight = 1, vTop = 0;
};

/// The node's displayed tint and opacity as a vertex colour.
inline Color4B displayedColor(const Node& node) {
    return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
}

/// Vertex colour of a picture pixel colour times the displayed colour.
inline Color4B modulate(Color4B color, Color4B by) {
    return {static_cast<uint8_t>(color.r * by.r / 255), static_cast<uint8_t>(color.g * by.g / 255),
            static_cast<uint8_t>(color.b * by.b / 255), static_cast<uint8_t>(color.a * by.a / 255)};
}

/// A quad covering `rect` (node space) transformed to world space by `world`.
inline Quad makeQuad(const AffineTransform& world, const Rect& rect, UvRect uv, Color4B color) {
    auto vertex = [&](float x, float y, float u, float v) {
        Vec2 p = world.apply(Vec2(x, y));
        return Vertex{p.x, p.y, u, v, color};
    };
    return {vertex(rect.getMinX(), rect.getMinY(), uv.uLeft, uv.vBottom),
            vertex(rect.getMaxX(), rect.getMinY(), uv.uRight, uv.vBottom),
            vertex(rect.getMinX(), rect.getMaxY(), uv.uLeft, uv.vTop),
            vertex(rect.getMaxX(), rect.getMaxY(), uv.uRight, uv.vTop)};
}

}  // namespace engine::detail
