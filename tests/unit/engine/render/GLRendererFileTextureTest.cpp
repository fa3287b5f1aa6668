// tests/unit/engine/render/GLRendererFileTextureTest.cpp: pictures of files (or of text) on the GPU: their
// CPU copy goes after the upload and is made again for the next renderer; a picture damaged past its header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "tests/unit/engine/assets/AssetTestFolder.h"
#include "tests/unit/engine/render/GlTestContext.h"
#include "tests/unit/engine/render/GoldenImage.h"

namespace engine {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};

/// The centre pixel of a 16 x 16 frame whose whole design area is covered by `texture`.
Color4B drawnCentre(GLRenderer& renderer, Texture* texture) {
    std::optional<Image> image = renderer.renderToImage(16, 16, [&](Renderer& r) {
        r.beginFrame(Size(16, 16), Color4B::BLACK);
        Quad q = test::rectQuad(Rect(0, 0, 16, 16), Color4B::WHITE);
        r.drawQuads(texture, &q, 1, BlendMode::Normal);
        r.endFrame();
    });
    return image ? image->pixelAt(8, 8) : Color4B::TRANSPARENT;
}

class GLRendererFileTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ensureGlContext());
        std::filesystem::create_directories(folder.path("images"));
        Image red(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) red.setPixel(x, y, kRed);
        ASSERT_TRUE(red.savePng(folder.path("images/red.png")));
    }
    AssetTestFolder folder;
};

TEST_F(GLRendererFileTextureTest, PixelsLeaveAfterUploadAndComeBackFromTheFileForTheNextRenderer) {
    RefPtr<Texture> texture = TextureCache::instance().addImage("images/red.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(4, 4));
    std::unique_ptr<GLRenderer> renderer = GLRenderer::create();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(test::colorNear(drawnCentre(*renderer, texture.get()), kRed));
    EXPECT_FALSE(texture->hasPixels());  // on the GPU only

    // The context goes (a lost context, a new window): the next renderer reads the file again.
    renderer.reset();
    renderer = GLRenderer::create();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(test::colorNear(drawnCentre(*renderer, texture.get()), kRed));
    EXPECT_FALSE(texture->hasPixels());
    renderer.reset();
}

// Pixels made in memory with a way to make them again (rendered text) leave the CPU like a file's.
TEST_F(GLRendererFileTextureTest, PixelsThatCanBeMadeAgainLeaveAndAreMadeForTheNextRenderer) {
    int made = 0;
    auto makeRed = [&made] {
        ++made;
        Image red(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) red.setPixel(x, y, kRed);
        return red;
    };
    RefPtr<Texture> texture = Texture::create(makeRed(), "text \"red\"");
    texture->setRemake(makeRed);
    std::unique_ptr<GLRenderer> renderer = GLRenderer::create();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(test::colorNear(drawnCentre(*renderer, texture.get()), kRed));
    EXPECT_FALSE(texture->hasPixels());
    renderer.reset();
    renderer = GLRenderer::create();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(test::colorNear(drawnCentre(*renderer, texture.get()), kRed));
    EXPECT_EQ(made, 2);
    renderer.reset();
}

TEST_F(GLRendererFileTextureTest, PictureDamagedPastItsHeaderHasItsSizeDrawsNothingAndIsNamed) {
    std::ifstream in(folder.path("images/red.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    folder.write("images/cut.png", bytes.substr(0, 40));  // the header, then nothing
    LogCapture log;
    RefPtr<Texture> texture = TextureCache::instance().addImage("images/cut.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(4, 4));
    std::unique_ptr<GLRenderer> renderer = GLRenderer::create();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(test::colorNear(drawnCentre(*renderer, texture.get()), Color4B::BLACK));
    EXPECT_TRUE(log.contains("images/cut.png", LogLevel::Error));
    renderer.reset();
}

}  // namespace
}  // namespace engine
