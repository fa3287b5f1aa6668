// tests/unit/engine/render/GlTestContext.cpp: the test GL context, golden comparison and small fixtures.
#include "tests/unit/engine/render/GlTestContext.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"

namespace engine::test {
namespace {

SDL_GLContext createContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) return context;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    return SDL_GL_CreateContext(window);
}

bool makeContext() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "no SDL video: " << SDL_GetError();
        return false;
    }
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

std::filesystem::path goldenPath(const std::string& name) {
    return (std::filesystem::path(ROOMVISTA_GOLDEN_DIR) / (name + ".png")).lexically_normal();
}

}  // namespace

bool ensureGlContext() {
    static const bool made = makeContext();
    return made;
}

::testing::AssertionResult matchesGolden(const Image& image, const std::string& name) {
    const std::filesystem::path path = goldenPath(name);
    const char* update = std::getenv("ROOMVISTA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!image.savePng(path.string())) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::optional<Image> golden = Image::load(path.string());
    if (!golden) {
        return ::testing::AssertionFailure()
               << "no golden " << path << " (ROOMVISTA_UPDATE_GOLDEN=1 makes it)";
    }
    if (*golden == image) return ::testing::AssertionSuccess();
    const std::string actualPath = ::testing::TempDir() + name + ".actual.png";
    image.savePng(actualPath);
    int differing = 0;
    if (golden->width() == image.width() && golden->height() == image.height()) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                differing += golden->pixelAt(x, y) == image.pixelAt(x, y) ? 0 : 1;
        }
    }
    return ::testing::AssertionFailure()
           << name << ": " << image.width() << "x" << image.height() << " drawn, " << golden->width() << "x"
           << golden->height() << " expected, " << differing << " pixels differ; drawn picture in "
           << actualPath;
}

bool isGlTexture(uint32_t id) {
    using IsTexture = unsigned char (*)(unsigned);
    auto isTexture = reinterpret_cast<IsTexture>(SDL_GL_GetProcAddress("glIsTexture"));
    return isTexture && isTexture(id) != 0;
}

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << "), expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

Texture* solidTexture(int width, int height, Color4B color, const std::string& name) {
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
    quad.bl = {rect.getMinX(), rect.getMinY(), u0, v1, color};
    quad.br = {rect.getMaxX(), rect.getMinY(), u1, v1, color};
    quad.tl = {rect.getMinX(), rect.getMaxY(), u0, v0, color};
    quad.tr = {rect.getMaxX(), rect.getMaxY(), u1, v0, color};
    return quad;
}

}  // namespace engine::test
