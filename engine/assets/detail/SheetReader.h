// engine/assets/detail/SheetReader.h: reads a sprite-sheet property list (frame names and rectangles).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::detail {

struct SheetFrameEntry {
    std::string name;
    Rect rect;        // atlas pixels, origin top left
    Vec2 offset;      // trimmed centre minus source centre, y up
    Size sourceSize;  // untrimmed size; the rect's size when absent
    bool rotated = false;
};

struct SheetPlist {
    std::vector<SheetFrameEntry> frames;  // in file order
    std::string textureFileName;          // relative to the plist's folder
    Size textureSize;                     // metadata "size"; zero when absent
};

struct SheetReadResult {
    SheetPlist sheet;
    std::string error;  // empty when the document was read; else what was wrong (nothing is usable)
    bool ok() const { return error.empty(); }
};

/// Parses the XML text of a sheet plist. Never throws; any input gives either a sheet or an error.
SheetReadResult parseSheetPlist(const std::string& xmlText);

/// "{x,y}" and "{{x,y},{w,h}}" as written by the sheet packer; false when the text has another shape
/// or a number is not finite.
bool parsePlistPair(const std::string& text, float& first, float& second);
bool parsePlistRect(const std::string& text, Rect& rect);

}  // namespace engine::detail
