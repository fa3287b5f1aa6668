// engine/assets/PictureHeader.cpp: PNG IHDR, JPEG start-of-frame and WebP VP8/VP8L/VP8X headers.
#include "engine/assets/PictureHeader.h"

#include <cstring>

namespace engine {
namespace {

// Finds a picture's pixel size from its first header bytes, without decoding. readPictureSize
// recognises the format by its signature and hands the bytes to the reader of that format. Each
// reader checks that enough bytes are there before it picks out the width and height with the
// endian helpers, and passes them through sized, which makes them fit an int.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t bigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t littleEndian16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t littleEndian24(const uint8_t* p) { return littleEndian16(p) | uint32_t(p[2]) << 16; }

// A side above 0x7FFFFFFF would not fit an int, so both sides then become the largest int, which a
// caller's size limit still refuses as too large.
std::optional<PictureSize> sized(uint32_t width, uint32_t height) {
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return PictureSize{0x7FFFFFFF, 0x7FFFFFFF};
    return PictureSize{int(width), int(height)};
}

std::optional<PictureSize> pngSize(const uint8_t* data, std::size_t size) {
    // Signature (8), then the IHDR chunk: length (4), "IHDR", width (4), height (4).
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    return sized(bigEndian32(data + 16), bigEndian32(data + 20));
}

// Walks the segments until a start-of-frame one. A segment is FF, a marker, then a two-byte length
// that counts itself but not the marker: one at byte 2 with length 16 puts the next at 2 + 2 + 16
// = 20.
std::optional<PictureSize> jpegSize(const uint8_t* data, std::size_t size) {
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return std::nullopt;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const uint32_t length = bigEndian16(data + at + 2);
        // C4, C8 and CC lie in the same range but are not frame headers, so they are stepped over
        // like other segments.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                  marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > size) return std::nullopt;
            // The height comes before the width in a frame header, at offsets 5 and 7, which is
            // why the later one is passed first.
            return sized(bigEndian16(data + at + 7), bigEndian16(data + at + 5));
        }
        // A length below 2 could not even cover its own two bytes.
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> webpSize(const uint8_t* data, std::size_t size) {
    // The furthest byte read in the branches below is 29, so this one check serves them all.
    if (size < 30) return std::nullopt;
    const uint8_t* chunk = data + 12;
    if (std::memcmp(chunk, "VP8X", 4) == 0) {
        // The extended header stores each side less one in 24 bits: a stored 639 means 640 pixels.
        return sized(littleEndian24(chunk + 12) + 1, littleEndian24(chunk + 15) + 1);
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        const uint8_t* b = chunk + 9;  // after the signature byte 0x2F
        const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        // Width less one sits in the lowest 14 bits and height less one in the next 14, so neither
        // side can exceed 16384.
        return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    // The top two bits of each 16-bit field are a scaling hint, so the mask drops them; these
    // sides are stored as they are, with nothing to add.
    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        // Frame tag (3), start code 9D 01 2A (3), then 14-bit width and height.
        return sized(littleEndian16(chunk + 14) & 0x3FFF, littleEndian16(chunk + 16) & 0x3FFF);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const uint8_t* data, std::size_t size) {
    if (!data) return std::nullopt;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return pngSize(data, size);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return jpegSize(data, size);
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0) {
        return webpSize(data, size);
    }
    return std::nullopt;
}

}  // namespace engine
