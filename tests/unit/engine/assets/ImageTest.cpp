// Picture decoding and PNG writing: exact RGBA round trip, JPEG, corrupt bytes.
#include "engine/assets/Image.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "AssetTestFolder.h"
#include "engine/core/Log.h"

using engine::Color4B;
using engine::Image;

namespace {
/// A 3 x 2 picture with distinct colours and alpha values, including fully transparent colour.
Image testPicture() {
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
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(grey.pixels().data(), 16, 8, 32, 64, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    ASSERT_EQ(IMG_SaveJPG(surface.get(), folder.path("grey.jpg").c_str(), 90), 0);
    std::optional<Image> loaded = Image::load("grey.jpg");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 16);
    EXPECT_EQ(loaded->height(), 8);
    Color4B pixel = loaded->pixelAt(5, 5);
    EXPECT_NEAR(pixel.r, 128, 4);
    EXPECT_EQ(pixel.a, 255);
}

TEST(Image, CorruptBytesGiveNulloptAndALineNamingTheFile) {
    AssetTestFolder folder;
    const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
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
    EXPECT_FALSE(Image().savePng(folder.path("empty.png")));
    EXPECT_FALSE(Image(4, 4).savePng(folder.path("no/such/folder/x.png")));
    EXPECT_TRUE(log.contains("x.png", engine::LogLevel::Error));
}
