// engine/layout/LayoutReader.cpp: the public entry points of the layout reader.
#include "engine/layout/LayoutReader.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "engine/assets/FileSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include "engine/core/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/detail/LayoutCache.h"
#include "engine/layout/detail/NodeBuilder.h"

namespace engine {

// Serves layouts by path, leaving parsing, caching and building to the detail functions. Nodes are
// built with a nesting list that starts empty for each top-level call, and timelines are created
// from the loaded document's description. Preloading goes through createNode too, so it loads just
// what a real build would.
Node* LayoutReader::createNode(const std::string& path) {
    std::vector<std::string> nesting;
    return detail::buildLayoutFile(path, nesting);
}

Timeline* LayoutReader::createTimeline(const std::string& path) {
    detail::LoadedLayout loaded = detail::loadLayout(path);
    if (!loaded.document) return nullptr;
    if (!loaded.document->timeline) {
        Log::debug("layout", "%s: the file has no timeline", path.c_str());
        return nullptr;
    }
    // The timeline shares the parsed description instead of copying it; its play state is its own.
    return Timeline::create(loaded.document->timeline);
}

bool LayoutReader::preload(const std::string& path) {
    if (detail::isLayoutCached(path)) return true;
    RefPtr<Node> built(createNode(path));  // freed here: only the caches keep what it loaded
    return built != nullptr;
}

int LayoutReader::preloadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    const FileSystem& files = FileSystem::instance();
    std::vector<fs::path> bases;
    // Absolute search paths are used as they are, and relative ones are joined to the resource
    // root.
    for (const std::string& searched : files.searchPaths()) {
        bases.push_back(!searched.empty() && searched.front() == '/' ? fs::path(searched)
                                                                      : fs::path(files.resourceRoot()) / searched);
    }
    bases.emplace_back(files.resourceRoot());
    std::set<std::string> names;  // in name order, each once however many folders hold it
    for (const fs::path& base : bases) {
        std::error_code error;
        // With the error code, a base that lacks this folder gives an empty range instead of
        // throwing.
        for (const fs::directory_entry& entry : fs::directory_iterator(base / folder, error)) {
            if (entry.path().extension() == ".csb") names.insert(entry.path().filename().string());
        }
    }
    int loaded = 0;
    // Only the name is kept, not the base it was found under, so a name present in two bases is
    // loaded once, by its relative path. Files already cached count as loaded.
    for (const std::string& name : names) loaded += preload(folder + "/" + name) ? 1 : 0;
    return loaded;
}

void LayoutReader::clearCache() {
    detail::clearLayoutCache();
}

std::size_t LayoutReader::cachedFileCount() {
    return detail::layoutCacheSize();
}

}  // namespace engine
