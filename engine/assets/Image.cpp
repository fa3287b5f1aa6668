// engine/assets/Image.cpp: picture decoding and PNG writing through SDL_image.
#include "engine/assets/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "assets";

void initDecoders() {
    // The decoders for JPEG and WebP are loaded on demand; asking once keeps later decodes fast.
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
        return true;
    }();
    (void)initialised;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

Image::Image(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

std::optional<Image> Image::decode(const uint8_t* data, std::size_t size, const std::string& nameForLog) {
    initDecoders();
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        Log::error(kTag, "not a picture (empty): %s", nameForLog.c_str());
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SurfacePtr decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!decoded) {
        Log::error(kTag, "cannot decode picture %s: %s", nameForLog.c_str(), IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        Log::error(kTag, "cannot convert picture %s to RGBA: %s", nameForLog.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image._pixels.data() + row * rowBytes,
                    source + static_cast<std::size_t>(row) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::optional<Image> Image::load(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = FileSystem::instance().readBytes(path);
    if (!bytes) return std::nullopt;
    return decode(*bytes, path);
}

bool Image::savePng(const std::string& path) const {
    initDecoders();
    if (isEmpty()) {
        Log::error(kTag, "cannot save an empty picture to %s", path.c_str());
        return false;
    }
    // SDL only reads the pixels here, though the signature takes a non-const pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_pixels.data()), _width,
                                                          _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::error(kTag, "cannot save PNG %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B::TRANSPARENT;
    const uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

}  // namespace engine
