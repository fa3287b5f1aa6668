// engine/render/GLRenderer.h: the OpenGL renderer (the OpenGL ES 2.0 subset): batched quads, stencil clips.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/DrawList.h"

namespace engine {

namespace detail {
struct GlApi;
class GlPrograms;
class GlTextures;
class GlFramebuffer;
}  // namespace detail

/// Draws frames with GL, using only what OpenGL ES 2.0 also has (it runs on a GLES 2.0 context and on a
/// desktop GL 2.1+ compatibility context alike). A frame is recorded between beginFrame and endFrame and
/// reaches the GPU at endFrame: stably sorted by global z, then consecutive draws with the same texture
/// and blend mode go out as one draw call, flushed at once; the next frame goes out only when that one
/// is drawn, so the driver never holds more than one finished frame. Solid colour (texture nullptr)
/// draws with a 1x1 white texture, so solid quads batch with each other. Textures are uploaded on their
/// first draw and their GPU copy is deleted after the Texture dies. The design area (0,0)-(designSize)
/// is stretched exactly onto the viewport.
///
/// Main thread only, with the renderer's GL context current for every call (creation and destruction
/// included). One GLRenderer may exist at a time: textures have a single renderer handle.
class GLRenderer : public Renderer {
public:
    /// nullptr (logged) when no context is current, an entry point or shader is missing, or another
    /// GLRenderer is alive.
    static std::unique_ptr<GLRenderer> create();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// The part of the bound framebuffer that frames fill, in pixels from its bottom-left corner (the
    /// window's drawable size, or a letterboxed part of it). The clear colour fills the whole framebuffer.
    void setViewport(int x, int y, int width, int height);

    void beginFrame(Size designSize, Color4B clearColor) override;
    void endFrame() override;
    void drawQuads(Texture* texture, const Quad* quads, std::size_t count, BlendMode blend) override;
    void drawTriangleStrip(Texture* texture, const Vertex* vertices, std::size_t count,
                           BlendMode blend) override;
    /// Up to 8 levels of nesting clip (one stencil bit each); a deeper level is ignored: its mask draws
    /// are dropped and its content is clipped by the levels around it only (logged once).
    void beginStencil(bool inverted, float alphaThreshold) override;
    void beginClippedContent() override;
    void endStencil() override;

    /// Waits until the GPU has done all the work submitted so far (benchmarks time whole frames).
    void finish();

    /// GL draw calls issued by the last finished frame.
    std::size_t drawCallCount() const { return _drawCalls; }
    /// Textures that currently have a GPU copy.
    std::size_t uploadedTextureCount() const;

    /// Renders one frame into an offscreen RGBA8 target with an 8-bit stencil of width x height pixels:
    /// binds it, sets the viewport to all of it, calls `drawFrame` (which runs beginFrame..endFrame on
    /// this renderer), reads the pixels back top row first and restores the previous framebuffer and
    /// viewport. nullopt (logged) when the target cannot be made or a frame is already being recorded.
    /// The same frame gives the same bytes on the same GL driver.
    std::optional<Image> renderToImage(int width, int height,
                                       const std::function<void(Renderer&)>& drawFrame);

private:
    struct StencilLevel {
        bool inverted = false;
        float alphaThreshold = 1;
        bool active = true;   // within the stencil bits
        bool writing = true;  // between beginStencil and beginClippedContent
    };

    struct UniformCache {
        float premultiplied = -1;  // -1: not set yet
        float alphaThreshold = -1;
    };

    GLRenderer();
    bool init();
    std::optional<detail::DrawState> stateFor(Texture* texture, BlendMode blend);
    void submit();
    /// At most one finished frame is queued in the driver: the one before waits until it is drawn.
    void waitForFrameInFlight();
    void prepareTarget();
    void drawStep(const detail::Step& step);
    void applyBlend(BlendMode blend, bool premultiplied);
    void setUniform(int location, float value, float& cached);
    void pushStencil(const detail::Step& step);
    void popStencil();
    void applyStencilState();
    void warnOnce(bool& flag, const char* message);

    std::unique_ptr<detail::GlApi> _gl;
    std::unique_ptr<detail::GlPrograms> _programs;
    std::unique_ptr<detail::GlTextures> _textures;
    std::unique_ptr<detail::GlFramebuffer> _framebuffer;
    unsigned _vertexBuffer = 0;
    int _stencilBits = 8;

    detail::DrawList _drawList;
    std::vector<detail::Step> _steps;
    std::vector<Vertex> _vertices;
    int _recordedStencilDepth = 0;  // open beginStencil calls in the frame being recorded

    // Viewport and frame
    int _viewportX = 0, _viewportY = 0, _viewportWidth = 0, _viewportHeight = 0;
    bool _inFrame = false;
    Size _designSize;
    Color4B _clearColor;
    std::size_t _drawCalls = 0;
    bool _frameInFlight = false;  // a frame was flushed and not yet waited for

    // Submission state
    std::vector<StencilLevel> _stencil;
    unsigned _boundProgram = 0;
    unsigned _boundTexture = 0;
    int _blendKey = -1;
    UniformCache _spriteUniforms;
    UniformCache _alphaTestUniforms;

    bool _warnedOutsideFrame = false;
    bool _warnedUnbalancedStencil = false;
    bool _warnedDeepStencil = false;
    bool _warnedGlError = false;
};

}  // namespace engine
