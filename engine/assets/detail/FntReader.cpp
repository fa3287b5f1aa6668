// engine/assets/detail/FntReader.cpp: the text .fnt reader: one tag per line, then key=value pairs.
#include "engine/assets/detail/FntReader.h"

#include <charconv>
#include <map>
#include <string_view>

namespace engine::detail {
namespace {
using Fields = std::map<std::string, std::string, std::less<>>;

// Reads a text .fnt into font data, line by line. parseBitmapFont cuts the text into lines, and
// readLine splits each into a tag and fields and passes them to the reader of that tag. Readers
// return a problem text, and the first one that is not empty stops the parse. Carriage returns
// count as spaces, so files with Windows line ends leave none in the last value of a line.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

/// Splits `tag key=value key="quoted value" ...` into the tag and its fields.
std::string_view splitLine(std::string_view line, Fields& fields) {
    // The index only moves forward, and each round of the loop below consumes at least one
    // character, so the loop ends on malformed lines too.
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && isSpace(line[i])) ++i;
    };
    skipSpaces();
    std::size_t tagStart = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    std::string_view tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i])) ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        if (i >= line.size() || line[i] != '=') continue;  // a bare word: ignored
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its value.
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            // This may land one past the line's end after an unclosed quote, which is why the
            // bounds tests use < and >= and not equality.
            i = close + 1;
        } else {
            std::size_t valueStart = i;
            while (i < line.size() && !isSpace(line[i])) ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // A key given twice keeps its last value.
        fields[key] = value;
    }
    // The tag is a view into the caller's line and is valid only as long as that text; keys and
    // values are copies.
    return tag;
}

/// Reads an integer field; `fallback` when absent; false when present but not an integer.
bool intField(const Fields& fields, const char* key, long long fallback, long long& out) {
    auto found = fields.find(key);
    if (found == fields.end()) {
        // An absent field is not an error, so callers choose a fallback that either suits them or
        // fails their own range check.
        out = fallback;
        return true;
    }
    const std::string& text = found->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so `12px` and an empty value are refused. The bounds keep
    // the value strictly between -2^31 and 2^31, so the later casts to int cannot overflow.
    return error == std::errc() && end == text.data() + text.size() && out > -(1LL << 31) &&
           out < (1LL << 31);
}

std::string readCommon(const Fields& fields, BitmapFontData& font) {
    long long lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    if (!intField(fields, "lineHeight", 0, lineHeight) || !intField(fields, "base", 0, base) ||
        !intField(fields, "scaleW", 0, scaleW) || !intField(fields, "scaleH", 0, scaleH)) {
        return "bad number in common";
    }
    // A missing lineHeight also ends here, since its fallback is 0; the other fields may be left
    // out.
    if (lineHeight <= 0) return "lineHeight must be positive";
    font.lineHeight = static_cast<float>(lineHeight);
    font.base = static_cast<float>(base);
    font.scaleW = static_cast<int>(scaleW);
    font.scaleH = static_cast<int>(scaleH);
    return "";
}

std::string readChar(const Fields& fields, BitmapFontData& font) {
    long long id, x, y, width, height, xoffset, yoffset, xadvance, page;
    // The fallback of -1 makes a char line without an id fail the range check below.
    if (!intField(fields, "id", -1, id) || !intField(fields, "x", 0, x) || !intField(fields, "y", 0, y) ||
        !intField(fields, "width", 0, width) || !intField(fields, "height", 0, height) ||
        !intField(fields, "xoffset", 0, xoffset) || !intField(fields, "yoffset", 0, yoffset) ||
        !intField(fields, "xadvance", 0, xadvance) || !intField(fields, "page", 0, page)) {
        return "bad number in char";
    }
    // 0x10FFFF is the highest Unicode code point, and the check also makes the cast to uint32_t
    // exact.
    if (id < 0 || id > 0x10FFFF) return "char id out of range";
    if (x < 0 || y < 0 || width < 0 || height < 0) return "negative glyph rectangle";
    // Tested after the number checks, so a malformed char on another page still fails the whole
    // font.
    if (page != 0) return "";  // only page 0 is loaded
    // A repeated id overwrites the earlier glyph.
    BitmapGlyph& glyph = font.glyphs[static_cast<uint32_t>(id)];
    glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height));
    glyph.offset = Vec2(static_cast<float>(xoffset), static_cast<float>(yoffset));
    glyph.xAdvance = static_cast<float>(xadvance);
    return "";
}

std::string readPage(const Fields& fields, BitmapFontData& font) {
    long long id = 0;
    if (!intField(fields, "id", 0, id)) return "bad page id";
    // Other pages are passed over without looking at their file.
    if (id != 0) return "";
    auto file = fields.find("file");
    if (file == fields.end() || file->second.empty()) return "page 0 has no file";
    font.pageFile = file->second;
    return "";
}

std::string readLine(std::string_view line, BitmapFontData& font, bool& hasCommon) {
    Fields fields;
    std::string_view tag = splitLine(line, fields);
    if (tag == "common") {
        // Noted even if the line proves bad; its error then ends the parse anyway.
        hasCommon = true;
        return readCommon(fields, font);
    }
    if (tag == "page") return readPage(fields, font);
    if (tag == "char") return readChar(fields, font);
    // Tags are compared whole, so `chars`, `info` and `kerning` lines are ignored and do not fail
    // the font.
    return "";
}
}  // namespace

FntReadResult parseBitmapFont(const std::string& text) {
    FntReadResult result;
    bool hasCommon = false;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; start then becomes size + 1 and the loop ends.
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        std::string problem =
            readLine(std::string_view(text).substr(start, end - start), result.font, hasCommon);
        if (!problem.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + problem;
            break;
        }
        start = end + 1;
    }
    // These checks wait for the end because the lines may come in any order, and they run only
    // without an earlier error, so the first problem is the one reported.
    if (result.error.empty() && !hasCommon) result.error = "no common line";
    if (result.error.empty() && result.font.pageFile.empty()) result.error = "no page 0";
    // A failed parse hands back an empty font, so glyphs read before the error are not used by
    // mistake.
    if (!result.error.empty()) result.font = {};
    return result;
}

}  // namespace engine::detail
