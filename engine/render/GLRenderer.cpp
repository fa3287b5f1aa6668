// engine/render/GLRenderer.cpp: frame recording and submission of the GL renderer.
#include "engine/render/GLRenderer.h"

#include <cstddef>

#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/GlFramebuffer.h"
#include "engine/render/detail/GlPrograms.h"
#include "engine/render/detail/GlTextures.h"

namespace engine {
namespace {
constexpr const char* kTag = "render";
constexpr int kMaxStencilBits = 8;
}  // namespace

using detail::DrawState;
using detail::Step;
using detail::StepKind;

GLRenderer::GLRenderer() : _gl(std::make_unique<detail::GlApi>()) {}

std::unique_ptr<GLRenderer> GLRenderer::create() {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init()) return nullptr;
    return renderer;
}

bool GLRenderer::init() {
    if (!_gl->load()) return false;
    _programs = std::make_unique<detail::GlPrograms>(*_gl);
    if (!_programs->build()) return false;
    // Every program is built by now: the driver may free its shader compiler (Mesa otherwise keeps
    // the compiler's library of built-in functions, several megabytes, for the process's life).
    if (_gl->ReleaseShaderCompiler) _gl->ReleaseShaderCompiler();
    _textures = std::make_unique<detail::GlTextures>(*_gl);
    if (!_textures->init()) {
        _textures.reset();
        return false;
    }
    _framebuffer = std::make_unique<detail::GlFramebuffer>(*_gl);
    _gl->GenBuffers(1, &_vertexBuffer);
    GLint maxTextureSize = 0;
    _gl->GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Image::setMaxSide(maxTextureSize);  // no picture is decoded that this GPU could not hold
    GLint viewport[4] = {};
    _gl->GetIntegerv(GL_VIEWPORT, viewport);
    setViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    Log::info(kTag, "GL renderer on %s (%s)", reinterpret_cast<const char*>(_gl->GetString(GL_VERSION)),
              reinterpret_cast<const char*>(_gl->GetString(GL_RENDERER)));
    return true;
}

GLRenderer::~GLRenderer() {
    if (_vertexBuffer) _gl->DeleteBuffers(1, &_vertexBuffer);
    _framebuffer.reset();
    _textures.reset();
    _programs.reset();
}

void GLRenderer::setViewport(int x, int y, int width, int height) {
    _viewportX = x;
    _viewportY = y;
    _viewportWidth = width;
    _viewportHeight = height;
}

void GLRenderer::finish() {
    _gl->Finish();
    _frameInFlight = false;
}

void GLRenderer::waitForFrameInFlight() {
    // By the time the next frame is recorded the last one is normally done, so this rarely waits.
    if (_frameInFlight) finish();
}

std::size_t GLRenderer::uploadedTextureCount() const {
    return _textures->uploadedCount();
}

void GLRenderer::warnOnce(bool& flag, const char* message) {
    if (!flag) Log::warning(kTag, "%s", message);
    flag = true;
}

// --- recording -------------------------------------------------------------------------------------

void GLRenderer::beginFrame(Size designSize, Color4B clearColor) {
    if (_inFrame) warnOnce(_warnedOutsideFrame, "beginFrame inside a frame: the unfinished frame is dropped");
    _inFrame = true;
    _designSize = designSize;
    _clearColor = clearColor;
    _drawList.clear();
    _recordedStencilDepth = 0;
}

std::optional<DrawState> GLRenderer::stateFor(Texture* texture, BlendMode blend) {
    if (!_inFrame) {
        warnOnce(_warnedOutsideFrame, "draw outside beginFrame/endFrame ignored");
        return std::nullopt;
    }
    detail::TextureBinding binding = _textures->bind(texture);
    if (binding.id == 0) return std::nullopt;  // logged by the texture store
    return DrawState{binding.id, binding.premultiplied, blend};
}

void GLRenderer::drawQuads(Texture* texture, const Quad* quads, std::size_t count, BlendMode blend) {
    if (count == 0) return;
    if (std::optional<DrawState> state = stateFor(texture, blend))
        _drawList.addQuads(globalZ(), *state, quads, count);
}

void GLRenderer::drawTriangleStrip(Texture* texture, const Vertex* vertices, std::size_t count,
                                   BlendMode blend) {
    if (count < 3) return;
    if (std::optional<DrawState> state = stateFor(texture, blend)) {
        _drawList.addTriangleStrip(globalZ(), *state, vertices, count);
    }
}

void GLRenderer::beginStencil(bool inverted, float alphaThreshold) {
    if (!_inFrame) return warnOnce(_warnedOutsideFrame, "beginStencil outside a frame ignored");
    ++_recordedStencilDepth;
    _drawList.addStencilStep(globalZ(), StepKind::BeginStencil, inverted, alphaThreshold);
}

void GLRenderer::beginClippedContent() {
    if (!_inFrame) return warnOnce(_warnedOutsideFrame, "beginClippedContent outside a frame ignored");
    if (_recordedStencilDepth == 0) {
        return warnOnce(_warnedUnbalancedStencil, "beginClippedContent without beginStencil ignored");
    }
    _drawList.addStencilStep(globalZ(), StepKind::BeginClippedContent);
}

void GLRenderer::endStencil() {
    if (!_inFrame) return warnOnce(_warnedOutsideFrame, "endStencil outside a frame ignored");
    if (_recordedStencilDepth == 0) {
        return warnOnce(_warnedUnbalancedStencil, "endStencil without beginStencil ignored");
    }
    --_recordedStencilDepth;
    _drawList.addStencilStep(globalZ(), StepKind::EndStencil);
}

void GLRenderer::endFrame() {
    if (!_inFrame) return warnOnce(_warnedOutsideFrame, "endFrame without beginFrame ignored");
    // A clip left open would leave the stencil test on for the next frame's first draws.
    if (_recordedStencilDepth > 0) warnOnce(_warnedUnbalancedStencil, "frame ended with open stencil clips");
    while (_recordedStencilDepth > 0) endStencil();
    _inFrame = false;
    _drawList.build(_steps, _vertices);
    submit();
    // The frame goes to the GPU now; the next one waits for it before it goes out (submit). A driver
    // that never blocks on its own (a software rasterizer drawing into an offscreen surface) would
    // otherwise queue frame after frame, each holding its own command buffers.
    _gl->Flush();
    _frameInFlight = true;
    _textures->deleteDeadTextures();
    if (GLenum error = _gl->GetError(); error != GL_NO_ERROR && !_warnedGlError) {
        _warnedGlError = true;
        Log::warning(kTag, "GL error 0x%x during a frame", error);
    }
}

// --- submission ------------------------------------------------------------------------------------

void GLRenderer::prepareTarget() {
    _gl->Disable(GL_SCISSOR_TEST);
    _gl->Disable(GL_DEPTH_TEST);
    _gl->Disable(GL_CULL_FACE);
    _gl->Disable(GL_STENCIL_TEST);
    _gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl->StencilMask(0xff);
    const Color4F clear = Color4F::from(_clearColor);
    _gl->ClearColor(clear.r, clear.g, clear.b, clear.a);
    _gl->ClearStencil(0);
    _gl->Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _gl->Viewport(_viewportX, _viewportY, _viewportWidth, _viewportHeight);
    GLint stencilBits = kMaxStencilBits;
    _gl->GetIntegerv(GL_STENCIL_BITS, &stencilBits);
    _stencilBits = stencilBits < kMaxStencilBits ? stencilBits : kMaxStencilBits;
}

void GLRenderer::submit() {
    _drawCalls = 0;
    waitForFrameInFlight();
    prepareTarget();
    if (_vertices.empty() || _designSize.isEmpty()) return;

    // Design points to clip space: x' = x * 2 / width - 1, the same for y.
    const float scaleX = 2.0f / _designSize.width, scaleY = 2.0f / _designSize.height;
    for (const detail::GlProgram* program : {&_programs->sprite(), &_programs->alphaTest()}) {
        _gl->UseProgram(program->id);
        _gl->Uniform4f(program->transform, scaleX, scaleY, -1.0f, -1.0f);
        _gl->Uniform1i(program->texture, 0);
    }
    _gl->BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    _gl->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                    _vertices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    _gl->VertexAttribPointer(detail::kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(Vertex, x)));
    _gl->VertexAttribPointer(detail::kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(Vertex, u)));
    _gl->VertexAttribPointer(detail::kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             reinterpret_cast<const void*>(offsetof(Vertex, color)));
    for (GLuint slot : {detail::kPositionSlot, detail::kTexCoordSlot, detail::kColorSlot}) {
        _gl->EnableVertexAttribArray(slot);
    }
    _gl->ActiveTexture(GL_TEXTURE0);
    _boundProgram = _boundTexture = 0;
    _blendKey = -1;
    _stencil.clear();

    for (const Step& step : _steps) {
        switch (step.kind) {
            case StepKind::Draw:
                drawStep(step);
                break;
            case StepKind::BeginStencil:
                pushStencil(step);
                break;
            case StepKind::BeginClippedContent:
                if (!_stencil.empty()) _stencil.back().writing = false;
                applyStencilState();
                break;
            case StepKind::EndStencil:
                popStencil();
                break;
        }
    }
    _gl->Disable(GL_STENCIL_TEST);
    _gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GLRenderer::drawStep(const Step& step) {
    const bool writingMask = !_stencil.empty() && _stencil.back().writing;
    if (writingMask && !_stencil.back().active) return;  // a clip deeper than the stencil bits
    const bool alphaTest = writingMask && _stencil.back().alphaThreshold < 1;
    const detail::GlProgram& program = alphaTest ? _programs->alphaTest() : _programs->sprite();
    if (_boundProgram != program.id) {
        _gl->UseProgram(program.id);
        _boundProgram = program.id;
    }
    // Uniforms keep their values in the program between draws and frames: set only the changes.
    UniformCache& cache = alphaTest ? _alphaTestUniforms : _spriteUniforms;
    if (alphaTest) setUniform(program.alphaThreshold, _stencil.back().alphaThreshold, cache.alphaThreshold);
    setUniform(program.premultiplied, step.state.premultiplied ? 1.0f : 0.0f, cache.premultiplied);
    if (_boundTexture != step.state.texture) {
        _gl->BindTexture(GL_TEXTURE_2D, step.state.texture);
        _boundTexture = step.state.texture;
    }
    applyBlend(step.state.blend, step.state.premultiplied);
    _gl->DrawArrays(GL_TRIANGLES, static_cast<GLint>(step.first), static_cast<GLsizei>(step.count));
    ++_drawCalls;
}

void GLRenderer::setUniform(int location, float value, float& cached) {
    if (cached == value) return;
    cached = value;
    _gl->Uniform1f(location, value);
}

void GLRenderer::applyBlend(BlendMode blend, bool premultiplied) {
    const int key = static_cast<int>(blend) * 2 + (premultiplied ? 1 : 0);
    if (key == _blendKey) return;
    _blendKey = key;
    if (blend == BlendMode::Opaque) {
        _gl->Disable(GL_BLEND);
        return;
    }
    _gl->Enable(GL_BLEND);
    const GLenum source = premultiplied ? GL_ONE : GL_SRC_ALPHA;
    // Alpha is blended so that the target's alpha stays meaningful (screenshots keep it): normal
    // drawing covers, additive light leaves the coverage as it was.
    if (blend == BlendMode::Normal) {
        _gl->BlendFuncSeparate(source, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        _gl->BlendFuncSeparate(source, GL_ONE, GL_ZERO, GL_ONE);
    }
}

// Each active clip level owns one stencil bit. Content passes where every enclosing level's bit is set
// (or clear, for an inverted level); a level's bit is cleared when the level begins and set by its mask.
void GLRenderer::pushStencil(const Step& step) {
    StencilLevel level;
    level.inverted = step.inverted;
    level.alphaThreshold = step.alphaThreshold;
    int activeLevels = 0;
    for (const StencilLevel& l : _stencil) activeLevels += l.active ? 1 : 0;
    level.active = activeLevels < _stencilBits;
    if (!level.active) {
        warnOnce(_warnedDeepStencil, "stencil clips nested deeper than the stencil bits are ignored");
    }
    _stencil.push_back(level);
    if (!level.active) return;
    const auto bit = static_cast<GLuint>(1u << activeLevels);
    _gl->Enable(GL_STENCIL_TEST);
    _gl->StencilMask(bit);
    _gl->Clear(GL_STENCIL_BUFFER_BIT);  // only this level's bit: the clear obeys the write mask
    _gl->ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _gl->StencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    _gl->StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void GLRenderer::popStencil() {
    if (_stencil.empty()) return;
    _stencil.pop_back();
    // Back in the enclosing level: its mask when it was still being written, else its content test.
    if (!_stencil.empty() && _stencil.back().writing && _stencil.back().active) {
        int index = -1;
        for (const StencilLevel& l : _stencil) index += l.active ? 1 : 0;
        const auto bit = static_cast<GLuint>(1u << index);
        _gl->Enable(GL_STENCIL_TEST);
        _gl->StencilMask(bit);
        _gl->ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        _gl->StencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        _gl->StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    applyStencilState();
}

void GLRenderer::applyStencilState() {
    GLuint mask = 0, reference = 0;
    int index = 0;
    for (const StencilLevel& level : _stencil) {
        if (!level.active) continue;
        const GLuint bit = 1u << index++;
        mask |= bit;
        if (!level.inverted) reference |= bit;
    }
    _gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl->StencilMask(0);
    if (mask == 0) {
        _gl->Disable(GL_STENCIL_TEST);
        return;
    }
    _gl->Enable(GL_STENCIL_TEST);
    _gl->StencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
    _gl->StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// --- offscreen frames ------------------------------------------------------------------------------

std::optional<Image> GLRenderer::renderToImage(int width, int height,
                                               const std::function<void(Renderer&)>& drawFrame) {
    if (_inFrame) {
        Log::error(kTag, "cannot render to an image while a frame is being recorded");
        return std::nullopt;
    }
    if (!_framebuffer->resize(width, height)) return std::nullopt;
    GLint previousFramebuffer = 0;
    _gl->GetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    const int saved[4] = {_viewportX, _viewportY, _viewportWidth, _viewportHeight};
    _gl->BindFramebuffer(GL_FRAMEBUFFER, _framebuffer->id());
    setViewport(0, 0, width, height);
    drawFrame(*this);
    if (_inFrame) endFrame();  // a drawFrame that forgot endFrame still gives its picture
    Image image = _framebuffer->readPixels();
    _gl->BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    setViewport(saved[0], saved[1], saved[2], saved[3]);
    return image;
}

}  // namespace engine
