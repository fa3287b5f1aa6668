// engine/render/detail/GlPrograms.cpp: shader sources (GLSL ES 1.00 that desktop GLSL 1.10 also takes).
#include "engine/render/detail/GlPrograms.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// No #version line: GLES reads it as GLSL ES 1.00 and desktop GL as GLSL 1.10, which share this subset.
// Precision qualifiers exist only on GLES, hence the guard.
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Shared start of both fragment shaders; each body below adds its own main(). With a vertex alpha
// of 0.5, a premultiplied texture has its colour scaled by mix(1.0, 0.5, 1.0) = 0.5, while a
// straight one keeps a factor of 1 and only its alpha is halved.
constexpr const char* kFragmentHeader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_texture;
uniform float u_premultiplied;
varying vec4 v_color;
varying vec2 v_texCoord;
// A premultiplied texture needs the vertex opacity on its colour channels too.
vec4 shade() {
    vec4 tint = vec4(v_color.rgb * mix(1.0, v_color.a, u_premultiplied), v_color.a);
    return texture2D(u_texture, v_texCoord) * tint;
}
)";

constexpr const char* kSpriteBody = R"(
void main() { gl_FragColor = shade(); }
)";

// A discarded fragment writes neither colour nor stencil, which is what lets a picture's alpha
// shape a mask. The test is <=, so a threshold of 0 still drops fully transparent fragments.
constexpr const char* kAlphaTestBody = R"(
uniform float u_alphaThreshold;
void main() {
    vec4 color = shade();
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

}  // namespace

// Needs the context current. An id can also belong to a program that failed to link, and it is
// freed here as well.
GlPrograms::~GlPrograms() {
    if (_sprite.id) _gl.DeleteProgram(_sprite.id);
    if (_alphaTest.id) _gl.DeleteProgram(_alphaTest.id);
}

// Stops at the first program that fails, so after false the alpha test program may not have been
// attempted.
bool GlPrograms::build() {
    const std::string sprite = std::string(kFragmentHeader) + kSpriteBody;
    const std::string alphaTest = std::string(kFragmentHeader) + kAlphaTestBody;
    return link(_sprite, sprite.c_str(), "sprite") && link(_alphaTest, alphaTest.c_str(), "alpha test");
}

// Returns 0 on failure, having logged the driver's message and deleted the shader, so the caller
// has nothing to free for that stage.
GLuint GlPrograms::compile(GLenum kind, const char* source, const char* label) {
    GLuint shader = _gl.CreateShader(kind);
    _gl.ShaderSource(shader, 1, &source, nullptr);
    _gl.CompileShader(shader);
    GLint compiled = 0;
    _gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    // Zero-filled, so the log call gets a valid empty string even if the driver writes nothing.
    char message[1024] = {};
    _gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::error("render", "%s %s shader does not compile: %s", label,
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    _gl.DeleteShader(shader);
    return 0;
}

bool GlPrograms::link(GlProgram& program, const char* fragmentSource, const char* label) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource, label);
    // The fragment stage is skipped when the vertex stage failed, so a single check of `fragment`
    // covers both.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, label) : 0;
    if (!fragment) {
        if (vertex) _gl.DeleteShader(vertex);
        return false;
    }
    program.id = _gl.CreateProgram();
    _gl.AttachShader(program.id, vertex);
    _gl.AttachShader(program.id, fragment);
    // Slots take effect only at link time, so they must be bound before LinkProgram. Fixed slots
    // let both programs read the same vertex layout.
    _gl.BindAttribLocation(program.id, kPositionSlot, "a_position");
    _gl.BindAttribLocation(program.id, kTexCoordSlot, "a_texCoord");
    _gl.BindAttribLocation(program.id, kColorSlot, "a_color");
    _gl.LinkProgram(program.id);
    // The program keeps the compiled code; the shader objects can go at once.
    _gl.DeleteShader(vertex);
    // GL only marks an attached shader for deletion; it goes for good when the program does.
    _gl.DeleteShader(fragment);
    GLint linked = 0;
    _gl.GetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[1024] = {};
        _gl.GetProgramInfoLog(program.id, sizeof message, nullptr, message);
        Log::error("render", "%s program does not link: %s", label, message);
        // program.id stays set, which leaves the failed program for the destructor to delete.
        return false;
    }
    program.transform = _gl.GetUniformLocation(program.id, "u_transform");
    program.texture = _gl.GetUniformLocation(program.id, "u_texture");
    program.premultiplied = _gl.GetUniformLocation(program.id, "u_premultiplied");
    // The sprite program has no such uniform and gets -1, a location that GL silently ignores when
    // a uniform is set.
    program.alphaThreshold = _gl.GetUniformLocation(program.id, "u_alphaThreshold");
    return true;
}

}  // namespace engine::detail
