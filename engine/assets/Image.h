// engine/assets/Image.h: an RGBA8 picture in memory, decoded from PNG/JPEG/WebP bytes, savable as PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

struct SDL_Surface;

namespace engine {

/// Pixels are RGBA8, four bytes each, rows from the top of the picture down, straight (not
/// premultiplied) alpha. A plain value: copies are deep and compare with ==. Needs no window.
class Image {
public:
    Image() = default;
    /// A width x height picture, every pixel transparent black; empty when either side is not positive.
    Image(int width, int height);

    /// No picture is decoded that is larger than this on a side (the renderer lowers it to what its GPU
    /// can hold).
    static constexpr int kDefaultMaxSide = 8192;
    /// Sets the limit (at most kDefaultMaxSide; a value below 1 restores it).
    static void setMaxSide(int side);
    static int maxSide();

    /// Decodes PNG, JPEG or WebP bytes; nullopt (and one log line naming `nameForLog`) when they are
    /// not a picture SDL_image can read, when the picture (as its header claims, before decoding, or as
    /// decoded) is larger than maxSide() on a side, or when memory runs out.
    static std::optional<Image> decode(const uint8_t* data, std::size_t size, const std::string& nameForLog);
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog) {
        return decode(bytes.data(), bytes.size(), nameForLog);
    }
    /// Reads and decodes a file found through FileSystem; nullopt (logged) when missing or undecodable.
    static std::optional<Image> load(const std::string& path);

    /// Writes the picture as a PNG file at `path` (a plain file path, not resolved). False (logged) on
    /// failure.
    bool savePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool isEmpty() const { return _width <= 0 || _height <= 0; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    std::vector<uint8_t>& pixels() { return _pixels; }
    /// The pixel at column x, row y (0 = top row); transparent black outside the picture.
    Color4B pixelAt(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    bool operator==(const Image&) const = default;

private:
    static bool fitsTheLimit(int width, int height, const std::string& nameForLog);
    static std::optional<Image> fromSurface(SDL_Surface* decoded, const std::string& nameForLog);

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
