// engine/layout/detail/LayoutCache.h: parsed layout files by full path.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/layout/detail/LayoutDocument.h"

namespace engine::detail {

struct LoadedLayout {
    std::string fullPath;                            // "" when the file was not found
    std::shared_ptr<const LayoutDocument> document;  // null when missing or malformed
};

/// The parsed file, from the cache or read and parsed now. A missing file is logged on every call (it
/// may appear later); a malformed one is logged once and remembered as malformed.
LoadedLayout loadLayout(const std::string& path);
/// Whether the file is found and already parsed (well or malformed).
bool isLayoutCached(const std::string& path);
/// Whether FileSystem finds `path` (a picture or font a layout names), looked up once per path until
/// the cache is cleared: building a cached layout then touches the disk for nothing.
bool layoutAssetExists(const std::string& path);
/// Forgets every parsed file and every asset lookup.
void clearLayoutCache();
std::size_t layoutCacheSize();

}  // namespace engine::detail
