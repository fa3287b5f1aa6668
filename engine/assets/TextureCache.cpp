// engine/assets/TextureCache.cpp: loading and releasing shared textures.
#include "engine/assets/TextureCache.h"

#include <memory>

#include "engine/assets/FileSystem.h"
#include "engine/assets/PictureHeader.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Shares one texture per image file, keyed by full path. addImage resolves the path, returns a
// cached texture or calls load, and remembers failures so they are neither read nor logged again.
// load reads the header first, to choose between decoding at once and handing the bytes to a
// background task. The removal calls rely on reference counts: 1 means the cache is the sole
// holder. A cached SpriteFrame also retains its texture, so unused frames must be released before
// their atlas can go.
constexpr const char* kTag = "assets";
std::unique_ptr<TextureCache>& slot() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
}  // namespace

TextureCache& TextureCache::instance() {
    if (!slot()) slot().reset(new TextureCache());
    return *slot();
}

void TextureCache::destroyInstance() {
    slot().reset();
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string full = FileSystem::instance().fullPath(path);
    if (full.empty()) {
        // There is no full path to use here, so the path as asked for is what gets remembered.
        if (_reportedPaths.insert(path).second) Log::error(kTag, "texture file not found: %s", path.c_str());
        return nullptr;
    }
    if (auto found = _textures.find(full); found != _textures.end()) {
        // Asking again renews the texture's round, which protects a picture not drawn yet from the
        // next removeTexturesOfGoneScenes.
        found->second.askedIn = _round;
        return found->second.texture.get();
    }

    // A file that failed once (already logged by the reader) is not read again.
    if (_reportedPaths.count(full)) return nullptr;
    Texture* texture = load(full);
    if (!texture) {
        _reportedPaths.insert(full);
        return nullptr;
    }
    _textures.emplace(full, Entry{texture, _round});
    return texture;
}

Texture* TextureCache::load(const std::string& full) {
    std::optional<std::vector<uint8_t>> bytes = FileSystem::instance().readBytes(full);
    if (!bytes) return nullptr;
    std::optional<PictureSize> claimed = readPictureSize(bytes->data(), bytes->size());
    // Only a header with positive sides within the image limit may skip the immediate decode,
    // since its size is promised to users before the pixels exist.
    const bool fits = claimed && claimed->width > 0 && claimed->height > 0 &&
                      claimed->width <= Image::maxSide() && claimed->height <= Image::maxSide();
    if (!fits || !_decodeInBackground) {
        // Decoded here, so that a file that is not a picture (or too large) gives no texture at all.
        std::optional<Image> image = Image::decode(*bytes, full);
        return image ? Texture::create(std::move(*image), full) : nullptr;
    }
    // The header is sound: the texture exists at once with its size and the pixels follow.
    auto decoding = BackgroundTasks::submit(
        [bytes = std::move(*bytes), full] { return Image::decode(bytes, full); });
    return Texture::createDecoding(std::move(decoding), claimed->width, claimed->height, full);
}

// A lookup here does not renew the round, so it does not keep an undrawn picture alive.
Texture* TextureCache::getTextureForKey(const std::string& path) const {
    const std::string full = FileSystem::instance().fullPath(path);
    auto found = _textures.find(full.empty() ? path : full);
    return found == _textures.end() ? nullptr : found->second.texture.get();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& item) { return item.second.texture->referenceCount() == 1; });
}

// Takes textures held only here that were drawn or belong to an older round. A picture loaded in
// round 3 and not yet drawn survives the call that ends round 3; the call ending round 4 drops it
// unless it was asked for again or is retained elsewhere.
void TextureCache::removeTexturesOfGoneScenes() {
    std::erase_if(_textures, [this](const auto& item) {
        const Entry& entry = item.second;
        const bool drawn = entry.texture->rendererHandle() != 0;
        return entry.texture->referenceCount() == 1 && (drawn || entry.askedIn != _round);
    });
    // Raised after the sweep, so the sweep still compares with the round in which pictures were
    // asked for.
    ++_round;
}

void TextureCache::removeAll() {
    // Remembered failures stay, so a file that could not be read is still not tried again.
    _textures.clear();
}

}  // namespace engine
