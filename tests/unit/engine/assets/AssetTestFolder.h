// A temporary resource root for asset tests: files written into it, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Ref.h"

// Points the shared FileSystem at a fresh temporary folder for as long as the object lives, then
// restores the old root. A test creates it before touching files or asset caches, and keeps one at
// a time, since root, search paths and caches are shared by the whole process.
class AssetTestFolder {
public:
    AssetTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-assets-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        _root = mkdtemp(pattern.data());
        auto& files = engine::FileSystem::instance();
        _previousRoot = files.resourceRoot();
        files.setResourceRoot(_root);
        files.clearSearchPaths();
    }
    ~AssetTestFolder() {
        // Drops cached assets and pooled references, so the next test cannot be handed entries
        // loaded from this folder.
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::ReleasePool::drain();
        engine::FileSystem::instance().setResourceRoot(_previousRoot);
        engine::FileSystem::instance().clearSearchPaths();
        std::filesystem::remove_all(_root);
    }
    const std::string& root() const { return _root; }
    std::string path(const std::string& relative) const { return _root + "/" + relative; }

    /// Writes a file under the root (folders created) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const {
        std::string full = path(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The temporary stream closes at the end of the statement, so the content is written
        // before the path is returned.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

private:
    std::string _root;
    std::string _previousRoot;
};
