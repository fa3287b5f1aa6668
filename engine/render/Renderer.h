// engine/render/Renderer.h: what nodes draw into. Nodes turn themselves into textured quads and strips;
// a Renderer turns those into GPU work (the GL renderer) or records them (tests, headless).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Texture;

/// One vertex in design points (world space), texture coordinates 0..1 (v = 0 at the image's top row),
/// colour already multiplied by the node's displayed tint and opacity.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

/// A quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

enum class BlendMode : uint8_t {
    Normal,    // straight alpha: src*a + dst*(1-a)
    Additive,  // src*a + dst
    Opaque,    // no blending
};

/// The drawing contract. All calls happen on the main thread between beginFrame and endFrame. Draw
/// order is call order, except that a non-zero global z (set around a subtree by Node::visit) moves
/// that subtree's draws: the frame is sorted by global z, stably, before it reaches the GPU.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame whose design area (0,0)-(designSize) is stretched onto the target.
    virtual void beginFrame(Size designSize, Color4B clearColor) = 0;
    virtual void endFrame() = 0;

    /// Textured quads; texture nullptr draws solid colour.
    virtual void drawQuads(Texture* texture, const Quad* quads, std::size_t count, BlendMode blend) = 0;
    /// A triangle strip (motion streaks); texture may be nullptr.
    virtual void drawTriangleStrip(Texture* texture, const Vertex* vertices, std::size_t count,
                                   BlendMode blend) = 0;

    /// Stencil clipping, nestable. Between beginStencil and beginClippedContent draws write the mask
    /// only: every drawn pixel when alphaThreshold >= 1, else only pixels whose alpha is above it.
    /// After beginClippedContent draws show only inside the mask (outside when inverted); endStencil pops.
    virtual void beginStencil(bool inverted, float alphaThreshold) = 0;
    virtual void beginClippedContent() = 0;
    virtual void endStencil() = 0;

    /// Global z of the draws that follow (Node::visit sets it around subtrees with a global z-order).
    void setGlobalZ(float z) { _globalZ = z; }
    float globalZ() const { return _globalZ; }

private:
    float _globalZ = 0;
};

}  // namespace engine
