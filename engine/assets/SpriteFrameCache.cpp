// engine/assets/SpriteFrameCache.cpp: loading sheets into named frames and releasing them.
#include "engine/assets/SpriteFrameCache.h"

#include <filesystem>
#include <memory>

#include "engine/assets/FileSystem.h"
#include "engine/assets/TextureCache.h"
#include "engine/assets/detail/SheetReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Keeps sprite frames by name in one lazily created cache. Loading a sheet resolves its path,
// parses the plist, gets the picture from TextureCache, and then lets addSheetFrames turn the
// entries into frames. The set of loaded sheets lets a repeated load return early, so code that
// drops a sheet's frames must also drop its mark, or the next load would bring nothing back.
constexpr const char* kTag = "assets";
std::unique_ptr<SpriteFrameCache>& slot() {
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}

// The far edges may touch the picture's border: x 100 with width 28 fits a picture 128 wide.
bool fitsInside(const Rect& rect, const Texture& texture) {
    return rect.getMaxX() <= texture.width() && rect.getMaxY() <= texture.height();
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // The constructor is private, so std::make_unique could not call it; a plain new inside a
    // member can.
    if (!slot()) slot().reset(new SpriteFrameCache());
    return *slot();
}

void SpriteFrameCache::destroyInstance() {
    slot().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    const std::string full = FileSystem::instance().fullPath(plistPath);
    if (full.empty()) {
        Log::error(kTag, "sprite sheet not found: %s", plistPath.c_str());
        return false;
    }
    // Keyed by the resolved path, so different spellings that resolve to the same file count as
    // one sheet.
    if (_loadedSheets.count(full)) return true;
    std::optional<std::string> text = FileSystem::instance().readText(full);
    if (!text) return false;
    detail::SheetReadResult read = detail::parseSheetPlist(*text);
    if (!read.ok()) {
        Log::error(kTag, "malformed sprite sheet %s: %s", full.c_str(), read.error.c_str());
        return false;
    }
    // The picture's name is taken relative to the plist's folder, and `..` is folded in the text
    // alone: `ui/sheets/a.plist` naming `../pics/a.png` gives `ui/pics/a.png`.
    const std::string picture =
        (std::filesystem::path(full).parent_path() / read.sheet.textureFileName).lexically_normal().string();
    Texture* texture = TextureCache::instance().addImage(picture);
    if (!texture) {
        Log::error(kTag, "sprite sheet %s: its picture %s is missing or unreadable", full.c_str(),
                   picture.c_str());
        return false;
    }
    addSheetFrames(full, read.sheet, texture);
    // Marked even when some frames were skipped, so loading the sheet again does not repeat their
    // error lines.
    _loadedSheets.insert(full);
    return true;
}

void SpriteFrameCache::addSheetFrames(const std::string& plistFull, const detail::SheetPlist& sheet,
                                      Texture* texture) {
    for (const detail::SheetFrameEntry& entry : sheet.frames) {
        if (entry.rotated) {
            Log::error(kTag, "sprite sheet %s: frame '%s' is rotated, which is not supported; skipped",
                       plistFull.c_str(), entry.name.c_str());
            continue;
        }
        if (!fitsInside(entry.rect, *texture)) {
            Log::error(kTag, "sprite sheet %s: frame '%s' reaches outside its %dx%d picture; skipped",
                       plistFull.c_str(), entry.name.c_str(), texture->width(), texture->height());
            continue;
        }
        // Reloading a sheet after some of its frames were released keeps the frames still present.
        auto found = _frames.find(entry.name);
        // Sprites may already hold the present frame, so it is not swapped for an equal one. The
        // same test makes the first of two equal names within a sheet win, while a frame from
        // another sheet is replaced.
        if (found != _frames.end() && found->second.sheet == plistFull) continue;
        _frames[entry.name] = {SpriteFrame::create(texture, entry.rect, entry.offset, entry.sourceSize),
                               plistFull};
        // The name exists now, so if it goes missing again later that is worth a new warning.
        _reportedNames.erase(entry.name);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    _frames[name] = {frame, ""};
    _reportedNames.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (auto found = _frames.find(name); found != _frames.end()) return found->second.frame.get();
    // insert reports whether the name was new, which limits the warning to the first failed
    // lookup.
    if (_reportedNames.insert(name).second) Log::warning(kTag, "sprite frame not found: %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    std::string full = FileSystem::instance().fullPath(plistPath);
    // A plist that can no longer be found may still have frames here, so the path is then tried as
    // given; it matches if it is the full path used at loading.
    if (full.empty()) full = plistPath;
    std::erase_if(_frames, [&](const auto& item) { return item.second.sheet == full; });
    _loadedSheets.erase(full);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second.frame->referenceCount() == 1) {
            // With the mark gone, the next load reads the sheet again and fills in the missing
            // frames, keeping those that stayed.
            _loadedSheets.erase(it->second.sheet);
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeAll() {
    _frames.clear();
    // Without this, loading a sheet again would return true and add no frames.
    _loadedSheets.clear();
}

}  // namespace engine
