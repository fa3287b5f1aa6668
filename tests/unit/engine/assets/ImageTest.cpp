// Picture decoding and PNG writing: exact RGBA round trip, JPEG, corrupt bytes.
#include "engine/assets/Image.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetTestFolder.h"
#include "engine/assets/PictureHeader.h"
#include "engine/core/Log.h"

using engine::Color4B;
using engine::Image;

namespace {
/// A 3 x 2 picture with distinct colours and alpha values, including fully transparent colour.
Image testPicture() {
    // Width and height differ, so mixing them up cannot pass unnoticed. The pixel at (0, 1) keeps
    // colour 10, 20, 30 under alpha 0; multiplying by alpha anywhere would turn it into 0, 0, 0.
    Image image(3, 2);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {0, 255, 0, 128});
    image.setPixel(2, 0, {0, 0, 255, 1});
    image.setPixel(0, 1, {10, 20, 30, 0});
    image.setPixel(1, 1, {200, 100, 50, 255});
    image.setPixel(2, 1, {255, 255, 255, 77});
    return image;
}
}  // namespace

TEST(Image, PngRoundTripKeepsStraightAlphaAndRowOrder) {
    AssetTestFolder folder;
    const Image original = testPicture();
    ASSERT_TRUE(original.savePng(folder.path("picture.png")));
    std::optional<Image> loaded = Image::load("picture.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, original);
    EXPECT_EQ(loaded->pixelAt(0, 0), Color4B(255, 0, 0, 255));  // top-left stays first
    EXPECT_EQ(loaded->pixelAt(1, 0), Color4B(0, 255, 0, 128));  // colour not multiplied by alpha
}

TEST(Image, DecodesJpeg) {
    AssetTestFolder folder;
    Image grey(16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) grey.setPixel(x, y, {128, 128, 128, 255});
    }
    // The surface borrows grey's pixels without copying them, so grey has to outlive it; being
    // declared first, it is destroyed last. The row pitch of 64 is 16 pixels of 4 bytes.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(grey.pixels().data(), 16, 8, 32, 64, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    ASSERT_EQ(IMG_SaveJPG(surface.get(), folder.path("grey.jpg").c_str(), 90), 0);
    std::optional<Image> loaded = Image::load("grey.jpg");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 16);
    EXPECT_EQ(loaded->height(), 8);
    Color4B pixel = loaded->pixelAt(5, 5);
    // JPEG is lossy, so the grey may come back anywhere from 124 to 132. It stores no alpha
    // either, so decoding has to fill in 255.
    EXPECT_NEAR(pixel.r, 128, 4);
    EXPECT_EQ(pixel.a, 255);
}

TEST(Image, CorruptBytesGiveNulloptAndALineNamingTheFile) {
    AssetTestFolder folder;
    const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
    // The last row is 48 bytes, enough room for a header, but has zeros where the IHDR chunk
    // belongs: a good signature alone must not pass.
    const std::string cases[] = {"", "not a picture", pngSignature, pngSignature + std::string(40, '\0')};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        folder.write("broken.png", bytes);
        engine::LogCapture log;
        EXPECT_EQ(Image::load("broken.png"), std::nullopt);
        EXPECT_TRUE(log.contains("broken.png", engine::LogLevel::Error));
    }
}

TEST(Image, SavingAnEmptyPictureFails) {
    AssetTestFolder folder;
    engine::LogCapture log;
    // Two different failures: the first picture has no pixels, the second has them but points into
    // a folder that does not exist, which savePng does not create.
    EXPECT_FALSE(Image().savePng(folder.path("empty.png")));
    EXPECT_FALSE(Image(4, 4).savePng(folder.path("no/such/folder/x.png")));
    EXPECT_TRUE(log.contains("x.png", engine::LogLevel::Error));
}

namespace {
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

/// The start of a PNG file whose IHDR claims width x height (nothing after the header).
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    // The length of 16 is given because the literal holds zero bytes; without it the string would
    // end after the 8-byte signature.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 640 is 0x280 and becomes 00
        // 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xFF);
    }
    return bytesOf(bytes + std::string("\x08\x06\0\0\0", 5));
}
}  // namespace

TEST(PictureHeader, TheSizeEachFormatClaimsByTable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<engine::PictureSize> size;
    };
    const std::string riff("RIFF\0\0\0\0WEBP", 12);
    // A side too large for an int makes both sides come back as 0x7FFFFFFF, even the height of 2
    // in the second row, so a limit check refuses the picture instead of meeting a negative
    // number.
    const Case cases[] = {
        {"png", pngHeader(640, 480), engine::PictureSize{640, 480}},
        {"png past int", pngHeader(0xFFFFFFFF, 2), engine::PictureSize{0x7FFFFFFF, 0x7FFFFFFF}},
        {"jpeg", bytesOf(std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\x2C\x02\x58", 17)),
         engine::PictureSize{600, 300}},
        {"webp extended", bytesOf(riff + std::string("VP8X\x0a\0\0\0\0\0\0\0\xff\x0f\0\xff\x07\0", 18) +
                                  std::string(4, '\0')),
         engine::PictureSize{4096, 2048}},
        {"webp lossless", bytesOf(riff + std::string("VP8L\0\0\0\0\x2f\x3f\x80\x1f\0", 13) + std::string(8, '\0')),
         engine::PictureSize{64, 127}},
        {"webp lossy", bytesOf(riff + std::string("VP8 \0\0\0\0\0\0\0\x9d\x01\x2a\x20\x03\x58\x02", 18) +
                               std::string(4, '\0')),
         engine::PictureSize{800, 600}},
        {"cut short", bytesOf(std::string("\x89PNG\r\n\x1a\n", 8)), std::nullopt},
        {"not a picture", bytesOf("GIF89a and so on, longer than thirty bytes"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<engine::PictureSize> size = engine::readPictureSize(c.bytes.data(), c.bytes.size());
        // Stops unless both optionals agree, so testing size alone is enough to read c.size as
        // well.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
    }
}

TEST(Image, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded) {
    // A header claiming 65535 x 65535 would need 16 GB: refused from the header alone.
    engine::LogCapture log;
    // Decoding would give nullopt too, as nothing follows the header. The size in the log line is
    // what shows that the header was read and the limit applied.
    EXPECT_EQ(Image::decode(pngHeader(65535, 65535), "huge.png"), std::nullopt);
    EXPECT_TRUE(log.contains("huge.png is 65535x65535", engine::LogLevel::Error));

    // Real pictures at and past a lowered limit (as a small GPU would set it).
    AssetTestFolder folder;
    // One picture has a side exactly at the coming limit of 64, which is still allowed; the other
    // is one pixel over in height only, so checking the width alone would let it through.
    ASSERT_TRUE(Image(64, 3).savePng(folder.path("fits.png")));
    ASSERT_TRUE(Image(3, 65).savePng(folder.path("tall.png")));
    // The limit is static and would carry over into later tests. Only EXPECT checks follow, which
    // do not end the test, so the calls that bring back the default are reached even after a
    // failure.
    Image::setMaxSide(64);
    EXPECT_TRUE(Image::load("fits.png"));
    EXPECT_EQ(Image::load("tall.png"), std::nullopt);
    EXPECT_TRUE(log.contains("more than 64 pixels", engine::LogLevel::Error));
    Image::setMaxSide(1 << 20);  // never above the default
    EXPECT_EQ(Image::maxSide(), Image::kDefaultMaxSide);
    Image::setMaxSide(0);
    EXPECT_EQ(Image::maxSide(), Image::kDefaultMaxSide);
}

TEST(Image, PalettePicturesDecodeToTheirColours) {
    AssetTestFolder folder;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8), SDL_FreeSurface);
    ASSERT_TRUE(surface);
    SDL_Color colours[2] = {{200, 10, 20, 255}, {5, 6, 250, 255}};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    // Index 1 comes first, so the left pixel must show the second palette colour; palette order
    // cannot pass for pixel order.
    static_cast<uint8_t*>(surface->pixels)[0] = 1;
    static_cast<uint8_t*>(surface->pixels)[1] = 0;
    ASSERT_EQ(IMG_SavePNG(surface.get(), folder.path("palette.png").c_str()), 0);
    std::optional<Image> loaded = Image::load("palette.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixelAt(0, 0), Color4B(5, 6, 250, 255));
    EXPECT_EQ(loaded->pixelAt(1, 0), Color4B(200, 10, 20, 255));
}
