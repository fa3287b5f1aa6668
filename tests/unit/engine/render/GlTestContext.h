// tests/unit/engine/render/GlTestContext.h: a hidden GL context for renderer tests, and small fixtures.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Image.h"
#include "engine/assets/Texture.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "tests/unit/engine/render/GoldenImage.h"

namespace engine::test {

/// Makes a GLES 2.0 context (desktop GL when ES is refused) current on a hidden window, once per
/// process; the offscreen video driver is used unless SDL_VIDEODRIVER says otherwise. False when no
/// GL context can be had at all.
bool ensureGlContext();

/// True when `id` names a texture of the current GL context.
bool isGlTexture(uint32_t id);

/// An autoreleased texture of one colour.
Texture* solidTexture(int width, int height, Color4B color, const std::string& name = "solid");
/// An autoreleased texture: the top `topRows` rows `top`, the rest `bottom`.
Texture* splitTexture(int width, int height, int topRows, Color4B top, Color4B bottom,
                      const std::string& name = "split");

/// A quad over `rect` (design points) showing the texture's `uv` part (0..1, v down), in one colour.
Quad rectQuad(Rect rect, Color4B color = Color4B::WHITE, Rect uv = Rect(0, 0, 1, 1));

}  // namespace engine::test
