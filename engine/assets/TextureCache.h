// engine/assets/TextureCache.h: textures loaded from files, shared by full path, freed when unused.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"

namespace engine {

/// Main thread only. The cache holds one reference to each texture it loaded; users that keep a
/// texture beyond the current frame retain it (sprites and sprite frames do).
class TextureCache {
public:
    static TextureCache& instance();
    /// Drops the cache (textures still retained elsewhere live on); the next instance() starts empty.
    static void destroyInstance();

    /// The texture of an image file found through FileSystem, loaded on first use and shared by full
    /// path. nullptr when the file is missing or not a picture (logged once per path). Borrowed. A file
    /// whose header is sound is decoded in the background: the texture's size is there at once and its
    /// pixels when first asked for (a picture that is damaged past its header then has none, logged).
    Texture* addImage(const std::string& path);
    /// The cached texture of `path` (resolved like addImage), or nullptr; never loads.
    Texture* getTextureForKey(const std::string& path) const;

    /// Releases every texture that only the cache still holds.
    void removeUnusedTextures();
    /// Releases every texture that only the cache still holds and that was drawn (it has a GPU copy) or
    /// was not asked for since the last call: the pictures of scenes that have gone, shown or hidden. A
    /// picture asked for since the last call and not drawn yet (loaded ahead of its first use) stays.
    /// The director calls this once a scene is dropped.
    void removeTexturesOfGoneScenes();
    /// Releases the cache's reference to every texture.
    void removeAll();
    std::size_t textureCount() const { return _textures.size(); }

    /// Whether pictures are decoded on worker threads (the default) or at once on the calling thread.
    void setDecodeInBackground(bool background) { _decodeInBackground = background; }

private:
    TextureCache() = default;
    Texture* load(const std::string& full);

    struct Entry {
        RefPtr<Texture> texture;
        unsigned askedIn = 0;  // the removeTexturesOfGoneScenes round it was last asked for in
    };

    bool _decodeInBackground = true;
    std::map<std::string, Entry> _textures;  // by full path
    unsigned _round = 0;                      // calls of removeTexturesOfGoneScenes so far
    std::set<std::string> _reportedPaths;              // missing paths and unreadable files, logged once
};

}  // namespace engine
