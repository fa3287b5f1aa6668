// engine/assets/detail/TextLayout.cpp: greedy word wrapping.
#include "engine/assets/detail/TextLayout.h"

namespace engine::detail {
namespace {
// Breaks text into lines using a width measure supplied by the caller, so no font is known here.
// wrapLines splits at newlines and hands each paragraph to wrapParagraph, which fills lines word
// by word and asks fittingPrefix where to cut a word too wide for a line. Cuts and counts both
// rely on UTF-8 continuation bytes having the bit pattern 10xxxxxx.
bool continuesCodePoint(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Length in bytes of the longest prefix of `word` that fits, at least one code point.
std::size_t fittingPrefix(const std::string& word, float wrapWidth, const TextWidth& width) {
    std::size_t best = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && continuesCodePoint(word[end])) continue;
        // The first code point is taken unmeasured, so each cut makes progress even when nothing
        // fits.
        if (best > 0 && width(word.substr(0, end)) > wrapWidth) break;
        best = end;
    }
    return best;
}

void wrapParagraph(const std::string& paragraph, float wrapWidth, const TextWidth& width,
                   std::vector<std::string>& lines) {
    std::string current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        std::string separator = paragraph.substr(i, wordStart - i);
        std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        // With one unit per byte and a width of 5, "ab cdefghi j" becomes "ab", "cdefg" and "hi
        // j": the tail of a cut word stays open for the next word.
        if (width(current + separator + word) <= wrapWidth) {
            current += separator + word;
            continue;
        }
        if (!current.empty()) lines.push_back(current);
        current.clear();
        while (width(word) > wrapWidth) {
            std::size_t cut = fittingPrefix(word, wrapWidth, width);
            if (cut >= word.size()) break;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        current = word;
    }
    // Runs for an empty paragraph too, so a blank line in the text stays a line.
    lines.push_back(current);
}
}  // namespace

std::vector<std::string> wrapLines(const std::string& utf8, float wrapWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        std::string paragraph =
            utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth > 0) {
            wrapParagraph(paragraph, wrapWidth, width, lines);
        } else {
            lines.push_back(paragraph);
        }
        // Tested after the piece is stored, so empty text gives one empty line and a final newline
        // adds one.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::size_t codePointCount(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += continuesCodePoint(c) ? 0 : 1;
    return count;
}

}  // namespace engine::detail
