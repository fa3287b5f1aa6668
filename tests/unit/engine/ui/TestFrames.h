// Sprite frames made in memory for widget and layout tests, and their clean-up.
#pragma once

#include <string>

#include "engine/assets/FontCache.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"

/// Adds a frame of `width` x `height` pixels (at the top left of a 256 x 256 texture of its own) to the
/// cache.
inline void addTestFrame(const std::string& name, int width, int height) {
    engine::Texture* texture = engine::Texture::create(engine::Image(256, 256), name);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, width, height));
    engine::SpriteFrameCache::instance().addSpriteFrame(frame, name);
}

inline void dropTestAssets() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
}
