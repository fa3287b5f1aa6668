// engine/ui/detail/Quads.h: building the textured or solid quads that widgets draw.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine::detail {

/// `color` times a node's displayed colour and opacity (both 0..255), as a vertex colour.
Color4B tintedColor(Color4B color, Color3B displayedColor, uint8_t displayedOpacity);

/// The quad covering `rect` (node space) under `world`, with texture coordinates `uv` (0..1, v = 0 at
/// the image's top row) and one colour.
Quad makeQuad(const AffineTransform& world, const Rect& rect, const Rect& uv, Color4B color);

/// Draws `rect` of a node as a stencil mask: between beginStencil and beginClippedContent.
void drawStencilRect(Renderer& renderer, const AffineTransform& world, const Rect& rect);

}  // namespace engine::detail
