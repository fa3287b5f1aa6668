// The texture cache: sharing by full path, bad files logged once, release of unused textures.
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>

#include "AssetTestFolder.h"
#include "engine/core/Log.h"

using engine::Image;
using engine::Texture;
using engine::TextureCache;

namespace {
void writePng(const AssetTestFolder& folder, const std::string& relative, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(folder.path(relative)).parent_path());
    Image image(width, height);
    image.setPixel(0, 0, {1, 2, 3, 4});
    ASSERT_TRUE(image.savePng(folder.path(relative)));
}
}  // namespace

TEST(TextureCache, SharesOneTexturePerFile) {
    AssetTestFolder folder;
    writePng(folder, "images/a.png", 4, 2);
    TextureCache& cache = TextureCache::instance();
    Texture* texture = cache.addImage("images/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.addImage("images/../images/a.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("images/a.png"), texture);
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->name(), folder.path("images/a.png"));
    EXPECT_EQ(texture->image().pixelAt(0, 0), engine::Color4B(1, 2, 3, 4));
    EXPECT_FALSE(texture->isPremultiplied());
    EXPECT_EQ(texture->rendererHandle(), 0u);
}

TEST(TextureCache, MissingOrCorruptFileIsNullAndLoggedOncePerPath) {
    AssetTestFolder folder;
    folder.write("images/bad.png", "\x89PNG but not really");
    TextureCache& cache = TextureCache::instance();
    for (const char* path : {"images/none.png", "images/bad.png"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_EQ(cache.addImage(path), nullptr);
        EXPECT_EQ(cache.addImage(path), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(path, engine::LogLevel::Error));
    }
    EXPECT_EQ(cache.getTextureForKey("images/none.png"), nullptr);
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST(TextureCache, RemoveUnusedDropsOnlyTexturesNobodyRetainsAndTellsTheRenderer) {
    AssetTestFolder folder;
    writePng(folder, "kept.png", 1, 1);
    writePng(folder, "dropped.png", 1, 1);
    std::vector<uint32_t> destroyedHandles;
    Texture::setDestroyHook([&](uint32_t handle) { destroyedHandles.push_back(handle); });
    TextureCache& cache = TextureCache::instance();
    engine::RefPtr<Texture> kept = cache.addImage("kept.png");
    kept->setRendererHandle(7);
    cache.addImage("dropped.png")->setRendererHandle(9);
    engine::ReleasePool::drain();  // the end of the frame: only real owners remain

    cache.removeUnusedTextures();
    EXPECT_EQ(destroyedHandles, std::vector<uint32_t>{9});
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("kept.png"), kept.get());

    cache.removeAll();
    EXPECT_EQ(kept->referenceCount(), 1);  // still alive for its owner
    kept.reset();
    EXPECT_EQ(destroyedHandles, (std::vector<uint32_t>{9, 7}));
    Texture::setDestroyHook({});
}

// What goes when a scene is dropped: pictures nobody holds that were drawn, or that nobody asked for
// since the scene before went (a hidden one). A picture asked for since then and not drawn yet (loaded
// ahead of its first use) stays until the next time; a dropped one is read from its file again when it is
// asked for.
TEST(TextureCache, RemoveTexturesOfGoneScenesKeepsOnlyPicturesHeldOrAskedForLately) {
    AssetTestFolder folder;
    writePng(folder, "shown.png", 3, 2);
    writePng(folder, "ahead.png", 1, 1);
    writePng(folder, "held.png", 1, 1);
    TextureCache& cache = TextureCache::instance();
    cache.addImage("shown.png")->setRendererHandle(5);
    Texture* ahead = cache.addImage("ahead.png");
    engine::RefPtr<Texture> held = cache.addImage("held.png");
    held->setRendererHandle(6);
    engine::ReleasePool::drain();

    cache.removeTexturesOfGoneScenes();
    EXPECT_EQ(cache.getTextureForKey("shown.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("ahead.png"), ahead);
    EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());

    Texture* again = cache.addImage("shown.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->size(), engine::Size(3, 2));
    EXPECT_EQ(again->rendererHandle(), 0u);  // to be uploaded again on its next draw
    EXPECT_EQ(again->image().pixelAt(0, 0), engine::Color4B(1, 2, 3, 4));

    // The next scene never asked for the picture loaded ahead: it goes now; the one asked again stays.
    cache.removeTexturesOfGoneScenes();
    EXPECT_EQ(cache.getTextureForKey("ahead.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("shown.png"), again);
    EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());
    EXPECT_EQ(cache.textureCount(), 2u);
    held.reset();
}

TEST(Texture, WorksWithoutARendererAndCanDropItsPixels) {
    EXPECT_EQ(Texture::create(Image(), "empty"), nullptr);
    engine::RefPtr<Texture> texture = Texture::create(Image(2, 3), "label");
    ASSERT_TRUE(texture);
    texture->releasePixels();
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->size(), engine::Size(2, 3));  // the size outlives the pixels
    engine::ReleasePool::drain();
}
