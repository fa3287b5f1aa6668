// engine/layout/LayoutReader.cpp: the public entry points of the layout reader.
#include "engine/layout/LayoutReader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/detail/LayoutCache.h"
#include "engine/layout/detail/NodeBuilder.h"

namespace engine {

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
    return Timeline::create(loaded.document->timeline);
}

void LayoutReader::clearCache() {
    detail::clearLayoutCache();
}

std::size_t LayoutReader::cachedFileCount() {
    return detail::layoutCacheSize();
}

}  // namespace engine
