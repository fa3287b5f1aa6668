// engine/render/detail/GlPrograms.h: the two shader programs: textured colour and stencil-mask alpha test.
#pragma once

#include "engine/render/detail/GlApi.h"

namespace engine::detail {

/// Vertex attribute slots shared by both programs (bound before linking).
enum AttributeSlot : GLuint { kPositionSlot = 0, kTexCoordSlot = 1, kColorSlot = 2 };

/// One linked program and the uniform locations the renderer sets.
struct GlProgram {
    GLuint id = 0;
    GLint transform = -1;       // vec4: xy scale and zw offset from design points to clip space
    GLint texture = -1;         // sampler2D, unit 0
    GLint premultiplied = -1;   // float 0 or 1: the texture's colour is already multiplied by alpha
    GLint alphaThreshold = -1;  // float, mask program only: fragments at or below it are discarded
};

/// Compiles and links the programs of the current context; frees them on destruction.
class GlPrograms {
public:
    explicit GlPrograms(const GlApi& gl) : _gl(gl) {}
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    /// False (with the compiler's log) when a shader does not build.
    bool build();
    /// Colour = texture x vertex colour.
    const GlProgram& sprite() const { return _sprite; }
    /// As sprite, but drops fragments whose alpha is not above the threshold (stencil masks).
    const GlProgram& alphaTest() const { return _alphaTest; }

private:
    GLuint compile(GLenum kind, const char* source, const char* label);
    bool link(GlProgram& program, const char* fragmentSource, const char* label);

    const GlApi& _gl;
    GlProgram _sprite;
    GlProgram _alphaTest;
};

}  // namespace engine::detail
