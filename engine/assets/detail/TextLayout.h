// engine/assets/detail/TextLayout.h: line breaking of UTF-8 text for a given width measure.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::detail {

using TextWidth = std::function<float(const std::string& line)>;

/// Splits text into lines: at every '\n', and, when wrapWidth > 0, between words so that each line is
/// at most wrapWidth wide (spaces at a break are dropped). A word wider than wrapWidth is cut between
/// code points, at least one code point per line.
std::vector<std::string> wrapLines(const std::string& utf8, float wrapWidth, const TextWidth& width);

/// Number of code points (bytes that do not continue a UTF-8 sequence).
std::size_t codePointCount(const std::string& utf8);

}  // namespace engine::detail
