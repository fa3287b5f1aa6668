// engine/ui/detail/Quads.cpp: quads for widget backgrounds, partial pictures and stencil masks.
#include "engine/ui/detail/Quads.h"

namespace engine::detail {

Color4B tintedColor(Color4B color, Color3B displayedColor, uint8_t displayedOpacity) {
    // Multiplies as int, where 255 * 255 still fits, and rounds down: 255 leaves a channel
    // unchanged, 0 clears it, and 128 with 128 gives 64.
    auto mul = [](int a, int b) { return static_cast<uint8_t>(a * b / 255); };
    return {mul(color.r, displayedColor.r), mul(color.g, displayedColor.g), mul(color.b, displayedColor.b),
            mul(color.a, displayedOpacity)};
}

// Each corner goes through the transform separately, so a rotated or skewed node gets a matching
// quad.
Quad makeQuad(const AffineTransform& world, const Rect& rect, const Rect& uv, Color4B color) {
    auto vertex = [&](float x, float y, float u, float v) {
        Vec2 p = world.apply(Vec2(x, y));
        return Vertex{p.x, p.y, u, v, color};
    };
    Quad quad;
    // Node y grows upwards while v grows downwards, so the bottom corners take the largest v and
    // the top corners the smallest; swapping them would turn the picture upside down.
    quad.bl = vertex(rect.getMinX(), rect.getMinY(), uv.getMinX(), uv.getMaxY());
    quad.br = vertex(rect.getMaxX(), rect.getMinY(), uv.getMaxX(), uv.getMaxY());
    quad.tl = vertex(rect.getMinX(), rect.getMaxY(), uv.getMinX(), uv.getMinY());
    quad.tr = vertex(rect.getMaxX(), rect.getMaxY(), uv.getMaxX(), uv.getMinY());
    return quad;
}

void drawStencilRect(Renderer& renderer, const AffineTransform& world, const Rect& rect) {
    // Drawn without a texture, so the texture coordinates are only filler.
    Quad quad = makeQuad(world, rect, Rect(0, 0, 1, 1), Color4B::WHITE);
    renderer.drawQuads(nullptr, &quad, 1, BlendMode::Normal);
}

}  // namespace engine::detail
