// tests/unit/engine/render/GlTestContext.cpp: the test GL context and small fixtures.
#include "tests/unit/engine/render/GlTestContext.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::test {
namespace {

// Provides one hidden SDL window with a GL context for the whole process, and builds the textures
// and quads that the tests draw. ensureGlContext() comes before any GL use; it runs makeContext()
// once, which asks for GLES 2.0 and, through createContext(), tries desktop GL 2.1 on the same
// window if that is refused.
SDL_GLContext createContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) return context;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    return SDL_GL_CreateContext(window);
}

bool makeContext() {
    // SDL reads these hints while it starts the video subsystem, so they come before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "no SDL video: " << SDL_GetError();
        return false;
    }
    // SDL applies GL attributes when a window and its context are created, so they are set before
    // both. The stencil bits are needed by the draws between beginStencil and endStencil.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("render tests", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? createContext(window) : nullptr;
    if (!context) {
        ADD_FAILURE() << "no GL context: " << SDL_GetError();
        return false;
    }
    return SDL_GL_MakeCurrent(window, context) == 0;
}

}  // namespace

bool ensureGlContext() {
    // The static keeps a failure too: later calls return false without another try or another
    // message.
    static const bool made = makeContext();
    return made;
}

bool isGlTexture(uint32_t id) {
    using IsTexture = unsigned char (*)(unsigned);
    // Looked up at run time, so the tests need no GL header or library for it; if the lookup fails
    // the answer is false.
    auto isTexture = reinterpret_cast<IsTexture>(SDL_GL_GetProcAddress("glIsTexture"));
    return isTexture && isTexture(id) != 0;
}

Texture* solidTexture(int width, int height, Color4B color, const std::string& name) {
    // With topRows equal to height, every row takes the top colour.
    return splitTexture(width, height, height, color, color, name);
}

Texture* splitTexture(int width, int height, int topRows, Color4B top, Color4B bottom,
                      const std::string& name) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, y < topRows ? top : bottom);
    }
    return Texture::create(std::move(image), name);
}

Quad rectQuad(Rect rect, Color4B color, Rect uv) {
    const float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
    Quad quad;
    // v runs down the picture while y runs up, so the bottom corners take the larger v: with the
    // full uv, bl gets v = 1 and tl gets v = 0.
    quad.bl = {rect.getMinX(), rect.getMinY(), u0, v1, color};
    quad.br = {rect.getMaxX(), rect.getMinY(), u1, v1, color};
    quad.tl = {rect.getMinX(), rect.getMaxY(), u0, v0, color};
    quad.tr = {rect.getMaxX(), rect.getMaxY(), u1, v0, color};
    return quad;
}

}  // namespace engine::test
