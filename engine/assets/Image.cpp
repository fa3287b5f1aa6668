// engine/assets/Image.cpp: picture decoding and PNG writing through SDL_image.
#include "engine/assets/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/assets/FileSystem.h"
#include "engine/assets/PictureHeader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Decodes PNG, JPEG and WebP bytes into tightly packed RGBA pixels and writes such pixels back as
// PNG. Decoding runs as a chain of checks: byte count, claimed size from the header, the decoder
// itself, then the decoded size, and only after these are the pixels copied or converted. A failed
// step logs the picture's name and gives nullopt. The size limit is one value shared by all
// pictures, so a change affects later decodes but not pictures already held.
constexpr const char* kTag = "assets";

void initDecoders() {
    // The decoders for JPEG and WebP are loaded on demand; asking once keeps later decodes fast.
    static const bool initialised = [] {
        // The static initialiser runs this once, even when several threads decode their first
        // picture together.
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
    // The cast comes first so the product is computed in size_t, not int. A 2 x 3 picture takes 24
    // bytes.
    _pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

namespace {
int& maxSideSlot() {
    static int side = Image::kDefaultMaxSide;
    return side;
}
}  // namespace

void Image::setMaxSide(int side) {
    // The limit can be lowered but not raised past the default: 4096 is taken as it is, 10000
    // becomes 8192, and 0 or less restores 8192.
    maxSideSlot() = side > 0 ? std::min(side, kDefaultMaxSide) : kDefaultMaxSide;
}

int Image::maxSide() {
    return maxSideSlot();
}

std::optional<Image> Image::decode(const uint8_t* data, std::size_t size, const std::string& nameForLog) {
    initDecoders();
    // The upper bound keeps the cast of `size` to int below from overflowing.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        Log::error(kTag, "not a picture (empty): %s", nameForLog.c_str());
        return std::nullopt;
    }
    // What the header claims is checked before a single pixel is decoded. Only the three formats whose
    // header can be checked are decoded: the decoder reads others too (XCF, TGA, ...), with no size limit.
    std::optional<PictureSize> claimed = readPictureSize(data, size);
    if (!claimed) {
        Log::error(kTag, "not a PNG, JPEG or WebP picture with a readable header: %s", nameForLog.c_str());
        return std::nullopt;
    }
    if (!fitsTheLimit(claimed->width, claimed->height, nameForLog)) return std::nullopt;
    // Allocating the pixel buffer may throw; the handler below turns that into the same nullopt as
    // other failures, and the surface is freed on the way out.
    try {
        SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
        // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
        SurfacePtr decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
        if (!decoded) {
            Log::error(kTag, "cannot decode picture %s: %s", nameForLog.c_str(), IMG_GetError());
            return std::nullopt;
        }
        // The decoder's own result is measured as well, since it decides how much memory
        // fromSurface takes.
        if (decoded->w <= 0 || decoded->h <= 0 || !fitsTheLimit(decoded->w, decoded->h, nameForLog)) {
            return std::nullopt;
        }
        return fromSurface(decoded.get(), nameForLog);
    } catch (const std::bad_alloc&) {
        Log::error(kTag, "not enough memory to decode picture %s", nameForLog.c_str());
        return std::nullopt;
    }
}

bool Image::fitsTheLimit(int width, int height, const std::string& nameForLog) {
    // A side exactly at the limit is accepted.
    if (width <= maxSide() && height <= maxSide()) return true;
    Log::error(kTag, "picture %s is %dx%d, more than %d pixels on a side: refused", nameForLog.c_str(), width,
               height, maxSide());
    return false;
}

std::optional<Image> Image::fromSurface(SDL_Surface* decoded, const std::string& nameForLog) {
    // The decoded pixels go into the picture's own buffer in one pass: copied as they are when the decoder
    // gave RGBA already, else converted straight into it.
    Image image;
    image._width = decoded->w;
    image._height = decoded->h;
    const std::size_t rowBytes = static_cast<std::size_t>(decoded->w) * 4;
    const std::size_t bytes = rowBytes * decoded->h;
    // SDL requires some surfaces to be locked before their pixels are read, so the pointer is
    // taken only after this call.
    SDL_LockSurface(decoded);
    const auto* source = static_cast<const uint8_t*>(decoded->pixels);
    bool done = false;
    // One block copy is right only when rows have no padding. A picture 3 pixels wide needs 12
    // bytes a row; with a pitch of 16 it goes through the conversion below, which honours the
    // pitch.
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && std::size_t(decoded->pitch) == rowBytes) {
        image._pixels.assign(source, source + bytes);
        done = true;
    } else if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format)) {
        image._pixels.resize(bytes);
        done = SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, source, decoded->pitch,
                                 SDL_PIXELFORMAT_RGBA32, image._pixels.data(), int(rowBytes)) == 0;
    }
    SDL_UnlockSurface(decoded);
    // A failed direct conversion also falls through to the surface route below, not just palette
    // pictures.
    if (done) return image;
    // Palette pictures: SDL converts those through a surface of its own.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::error(kTag, "cannot convert picture %s to RGBA: %s", nameForLog.c_str(), SDL_GetError());
        return std::nullopt;
    }
    image._pixels.resize(bytes);
    SDL_LockSurface(rgba.get());
    const auto* converted = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // Copying row by row leaves out padding at the end of the surface's rows, as _pixels has
        // none.
        std::memcpy(image._pixels.data() + row * rowBytes, converted + std::size_t(row) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::optional<Image> Image::load(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = FileSystem::instance().readBytes(path);
    // readBytes has already logged the failure, so nothing is added here.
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
    // The surface borrows _pixels without copying them, so freeing it leaves the picture's own
    // buffer alone.
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::error(kTag, "cannot save PNG %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B::TRANSPARENT;
    // In a picture 10 wide, the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    // Writes outside the picture are ignored, so callers may draw shapes that overhang its edges.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

}  // namespace engine
