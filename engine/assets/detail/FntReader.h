// engine/assets/detail/FntReader.h: reads a plain-text BMFont descriptor.
#pragma once

#include <string>

#include "engine/assets/BitmapFont.h"

namespace engine::detail {

struct FntReadResult {
    BitmapFontData font;
    std::string error;  // empty when read; else what was wrong (the font is unusable)
    bool ok() const { return error.empty(); }
};

/// Parses the text of a .fnt file: needs a `common` line with a positive lineHeight, a `page id=0`
/// line with a file, and valid `char` lines (non-negative rectangles). Unknown lines are ignored.
FntReadResult parseBitmapFont(const std::string& text);

}  // namespace engine::detail
