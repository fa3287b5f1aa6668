// engine/render/detail/GlFramebuffer.cpp: framebuffer object set-up and read-back.
#include "engine/render/detail/GlFramebuffer.h"

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// Builds an offscreen colour texture with a stencil renderbuffer and copies the colour back as an
// image. Resizing drops the old GL objects, makes the texture, then tries a stencil-only format
// and, if that leaves the framebuffer incomplete, a packed depth-stencil one. The stored size is
// zero whenever there is no usable target, and read-back relies on that to return an empty image.
// The GL context must be current for all of this, destruction included.
constexpr GLenum kDepth24Stencil8 = 0x88F0;  // GL_OES_packed_depth_stencil, core in desktop GL 3.0
}

GlFramebuffer::~GlFramebuffer() {
    destroy();
}

// Works on a half-built target too, since names that are still 0 are skipped. Zeroing them
// afterwards makes a second call harmless.
void GlFramebuffer::destroy() {
    if (_framebuffer) _gl.DeleteFramebuffers(1, &_framebuffer);
    if (_color) _gl.DeleteTextures(1, &_color);
    if (_stencil) _gl.DeleteRenderbuffers(1, &_stencil);
    _framebuffer = _color = _stencil = 0;
    _width = _height = 0;
}

bool GlFramebuffer::resize(int width, int height) {
    if (width == _width && height == _height && _framebuffer) return true;
    destroy();
    if (width <= 0 || height <= 0) {
        Log::error("render", "offscreen target %dx%d: sides must be positive", width, height);
        return false;
    }
    GLint previous = 0;
    // Remember the caller's binding rather than assume 0: on some platforms the window's
    // framebuffer has another name.
    _gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    _gl.GenFramebuffers(1, &_framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);

    _gl.GenTextures(1, &_color);
    _gl.BindTexture(GL_TEXTURE_2D, _color);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    // Stored before the stencil step, because attachStencil sizes its renderbuffer from these
    // fields.
    _width = width;
    _height = height;

    const bool complete = attachStencil(GL_STENCIL_INDEX8, false) || attachStencil(kDepth24Stencil8, true);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::error("render", "no complete offscreen target of %dx%d with a stencil buffer", width, height);
        destroy();
    }
    return complete;
}

bool GlFramebuffer::attachStencil(GLenum format, bool packedDepth) {
    if (_stencil) {
        // A second attempt starts by detaching the first buffer from both points, so nothing of
        // the refused format counts in the completeness check.
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        _gl.DeleteRenderbuffers(1, &_stencil);
        _stencil = 0;
    }
    _gl.GenRenderbuffers(1, &_stencil);
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _stencil);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, format, _width, _height);
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    if (packedDepth)
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    // A refused format leaves an error behind; clear it so later checks see only their own.
    while (_gl.GetError() != GL_NO_ERROR) {
    }
    return _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

Image GlFramebuffer::readPixels() const {
    Image image(_width, _height);
    if (image.isEmpty()) return image;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Widen before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(_width) * _height * 4);
    _gl.ReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    for (int row = 0; row < _height; ++row) {
        // Flips the rows: with a height of 3, image row 0 comes from GL row 2 and image row 2 from
        // GL row 0.
        std::memcpy(image.pixels().data() + row * rowBytes, bottomUp.data() + (_height - 1 - row) * rowBytes,
                    rowBytes);
    }
    return image;
}

}  // namespace engine::detail
