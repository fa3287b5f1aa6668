// engine/layout/detail/LayoutCache.cpp: reading and parsing layout files once per full path.
#include "engine/layout/detail/LayoutCache.h"

#include <unordered_map>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// Keeps parsed layouts and asset lookups in two maps that live until clearLayoutCache().
// loadLayout resolves the path first, so different spellings of one file share an entry, and
// parses only when that entry is missing.
std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> documents;
    return documents;
}

std::unordered_map<std::string, bool>& assetLookups() {
    static std::unordered_map<std::string, bool> found;
    return found;
}

}  // namespace

LoadedLayout loadLayout(const std::string& path) {
    FileSystem& files = FileSystem::instance();
    LoadedLayout loaded{files.fullPath(path), nullptr};
    if (loaded.fullPath.empty()) {
        Log::error("layout", "%s: layout file not found", path.c_str());
        return loaded;
    }
    auto found = cache().find(loaded.fullPath);
    if (found != cache().end()) {
        loaded.document = found->second;
        return loaded;
    }
    std::optional<std::string> text = files.readText(loaded.fullPath);  // logs an unreadable file itself
    // Returning before the emplace leaves an unreadable file out of the cache, so the next call
    // tries to read it again.
    if (!text) return loaded;
    loaded.document = parseLayoutDocument(*text, path);
    // A null document is stored too; that entry is what stops a malformed file from being parsed
    // again.
    cache().emplace(loaded.fullPath, loaded.document);
    return loaded;
}

bool isLayoutCached(const std::string& path) {
    const std::string full = FileSystem::instance().fullPath(path);
    return !full.empty() && cache().count(full) > 0;
}

bool layoutAssetExists(const std::string& path) {
    // The key is the path as given, not the full path. A negative answer is also kept, so a file
    // added later stays unseen until the cache is cleared.
    auto [entry, added] = assetLookups().try_emplace(path, false);
    if (added) entry->second = FileSystem::instance().exists(path);
    return entry->second;
}

void clearLayoutCache() {
    // Documents are shared pointers, so one still held by a caller outlives its cache entry.
    cache().clear();
    assetLookups().clear();
}

std::size_t layoutCacheSize() {
    return cache().size();
}

}  // namespace engine::detail
