// engine/assets/SpriteFrameCache.h: sprite frames by name, loaded from sheet property lists.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Ref.h"

namespace engine {
namespace detail {
struct SheetPlist;
}

/// Main thread only. Frame names are global: a frame added later under a name already used replaces
/// the earlier one.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    static void destroyInstance();

    /// Adds every frame of a sheet plist (found through FileSystem); its texture is the picture named by
    /// the plist's textureFileName, beside the plist. A missing or malformed plist, or a missing or
    /// unreadable picture, is logged and adds nothing (false). Rotated frames and frames reaching
    /// outside the picture are logged and skipped. Loading a sheet again is cheap (true).
    bool addSpriteFramesWithFile(const std::string& plistPath);
    /// Adds or replaces one frame under `name` (the cache retains it); a null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame, or nullptr (logged once per name). Borrowed: retain it to keep it.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }

    /// Forgets the frames that came from this sheet (frames retained elsewhere live on).
    void removeSpriteFramesFromFile(const std::string& plistPath);
    /// Forgets every frame that only the cache still holds.
    void removeUnusedSpriteFrames();
    void removeAll();
    std::size_t frameCount() const { return _frames.size(); }

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // full path of the plist it came from; "" when added by hand
    };
    SpriteFrameCache() = default;
    void addSheetFrames(const std::string& plistFull, const detail::SheetPlist& sheet, Texture* texture);

    std::map<std::string, Entry> _frames;
    std::set<std::string> _loadedSheets;   // full plist paths whose frames are all present
    std::set<std::string> _reportedNames;  // missing names already logged
};

}  // namespace engine
