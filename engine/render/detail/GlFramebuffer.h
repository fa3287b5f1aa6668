// engine/render/detail/GlFramebuffer.h: an offscreen RGBA8 colour target with an 8-bit stencil.
#pragma once

#include "engine/assets/Image.h"
#include "engine/render/detail/GlApi.h"

namespace engine::detail {

/// A framebuffer object: colour in an RGBA8 texture (core GLES 2.0 has no RGBA8 renderbuffer), stencil
/// in an 8-bit renderbuffer, or a packed depth-stencil one where a stencil-only buffer is refused.
class GlFramebuffer {
public:
    explicit GlFramebuffer(const GlApi& gl) : _gl(gl) {}
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    /// Makes (or remakes) the target at width x height pixels; false (logged) when GL refuses it.
    /// Leaves the default framebuffer bound.
    bool resize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }
    GLuint id() const { return _framebuffer; }

    /// The colour buffer as an Image, top row first (GL keeps the bottom row first). Binds this target.
    Image readPixels() const;

private:
    void destroy();
    bool attachStencil(GLenum format, bool packedDepth);

    const GlApi& _gl;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _stencil = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine::detail
