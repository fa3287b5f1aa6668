// Pictures in formats other than PNG, JPEG and WebP are refused before decoding: their size cannot be
// checked from the header, so the decoder would spend whatever memory they claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Log.h"

using engine::Image;

namespace {
void putLittleEndian(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

/// A well-formed 2 x 2 Windows bitmap, 24 bits a pixel (rows padded to 4 bytes).
std::vector<uint8_t> smallBitmap() {
    std::vector<uint8_t> bytes(54 + 2 * 8, 0x80);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittleEndian(bytes, 2, uint32_t(bytes.size()), 4);
    putLittleEndian(bytes, 6, 0, 4);
    putLittleEndian(bytes, 10, 54, 4);  // pixels start
    putLittleEndian(bytes, 14, 40, 4);  // info header size
    putLittleEndian(bytes, 18, 2, 4);   // width
    putLittleEndian(bytes, 22, 2, 4);   // height
    putLittleEndian(bytes, 26, 1, 2);   // planes
    putLittleEndian(bytes, 28, 24, 2);  // bits a pixel
    putLittleEndian(bytes, 30, 0, 4);   // no compression
    putLittleEndian(bytes, 34, 16, 4);
    for (std::size_t at = 38; at < 54; ++at) bytes[at] = 0;
    return bytes;
}
}  // namespace

TEST(ImageFormat, ABitmapIsRefusedBeforeDecodingAndNamed) {
    engine::LogCapture log;
    EXPECT_EQ(Image::decode(smallBitmap(), "textures/odd.png"), std::nullopt);
    EXPECT_TRUE(log.contains("textures/odd.png", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("not a PNG, JPEG or WebP", engine::LogLevel::Error));
}
