// engine/assets/detail/SheetReader.cpp: the sprite-sheet plist reader (pugixml).
#include "engine/assets/detail/SheetReader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::detail {
namespace {

/// A small cursor over the packer's brace syntax; whitespace between tokens is skipped.
class BraceScanner {
public:
    // Keeps pointers into the string and copies nothing, so the text must outlive the scanner.
    explicit BraceScanner(const std::string& text) : _p(text.data()), _end(text.data() + text.size()) {}
    bool expect(char c) {
        skipSpace();
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }
    // from_chars takes no leading '+', so one is stepped over first. It does accept "inf" and
    // "nan", which the isfinite test turns down. The cursor moves past the number only on success.
    bool number(float& value) {
        skipSpace();
        if (_p != _end && *_p == '+') ++_p;
        auto [next, error] = std::from_chars(_p, _end, value);
        if (error != std::errc() || !std::isfinite(value)) return false;
        _p = next;
        return true;
    }
    bool atEnd() {
        skipSpace();
        return _p == _end;
    }

private:
    void skipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\t' || *_p == '\n' || *_p == '\r')) ++_p;
    }
    const char* _p;
    const char* _end;
};

// The && chain reads the tokens strictly left to right and stops at the first mismatch, so `first`
// may already be overwritten when the result is false.
bool scanPair(BraceScanner& scanner, float& first, float& second) {
    return scanner.expect('{') && scanner.number(first) && scanner.expect(',') && scanner.number(second) &&
           scanner.expect('}');
}

/// Value element following the <key> named `key` in a plist <dict>, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    // Only direct children are visited, so a key of the same name inside a nested dict is not
    // matched. When a key is repeated, the first one wins.
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) continue;
        // Nodes that are not elements may stand between a key and its value and are stepped over.
        // A key with no element after it yields an empty node.
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (std::strcmp(child.child_value(), key) == 0) return value;
    }
    return {};
}

// An empty node gives false, so a dictValue result can be passed in without a separate test for a
// missing key.
bool isElement(pugi::xml_node node, const char* name) {
    return node && node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

/// Reads one frame's <dict>; returns an error text or "".
std::string readFrame(pugi::xml_node dict, SheetFrameEntry& frame) {
    pugi::xml_node rect = dictValue(dict, "rect");
    if (!isElement(rect, "string") || !parsePlistRect(rect.child_value(), frame.rect))
        return "bad or missing rect";
    if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0 || frame.rect.size.width <= 0 ||
        frame.rect.size.height <= 0) {
        return "rect out of range";
    }
    // Set before the optional keys are read, so a frame without sourceSize counts as untrimmed: a
    // rect of {{2,3},{10,20}} gives 10 by 20.
    frame.sourceSize = frame.rect.size;
    // The key is optional, but once present it must hold a string with a valid pair; a malformed
    // offset fails the frame instead of being ignored.
    if (pugi::xml_node offset = dictValue(dict, "offset"); offset) {
        if (!isElement(offset, "string") ||
            !parsePlistPair(offset.child_value(), frame.offset.x, frame.offset.y)) {
            return "bad offset";
        }
    }
    if (pugi::xml_node source = dictValue(dict, "sourceSize"); source) {
        Size& s = frame.sourceSize;
        if (!isElement(source, "string") || !parsePlistPair(source.child_value(), s.width, s.height) ||
            s.width <= 0 || s.height <= 0) {
            return "bad sourceSize";
        }
    }
    // A plist boolean is an element named true or false, so the element's name is the value. A
    // missing key reads as not rotated.
    pugi::xml_node rotated = dictValue(dict, "rotated");
    frame.rotated = isElement(rotated, "true");
    return "";
}

// Walks key and value elements in turn, so frames keep their file order and a repeated name gives
// two entries. Stops at the first bad frame, leaving the earlier ones in `sheet` for the caller to
// clear.
std::string readFrames(pugi::xml_node frames, SheetPlist& sheet) {
    for (pugi::xml_node key = frames.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (!isElement(key, "key")) return std::string("unexpected <") + key.name() + "> in frames";
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        SheetFrameEntry frame;
        frame.name = key.child_value();
        if (!isElement(value, "dict")) return "frame '" + frame.name + "' has no dict";
        if (std::string problem = readFrame(value, frame); !problem.empty()) {
            return "frame '" + frame.name + "': " + problem;
        }
        sheet.frames.push_back(std::move(frame));
        // Moves onto the value so that the loop's own step lands behind it; otherwise the dict
        // would be taken for a key and rejected as unexpected.
        key = value;
    }
    return "";
}

std::string readMetadata(pugi::xml_node metadata, SheetPlist& sheet) {
    if (!isElement(metadata, "dict")) return "missing metadata";
    pugi::xml_node file = dictValue(metadata, "textureFileName");
    if (!isElement(file, "string") || !*file.child_value()) return "missing textureFileName";
    sheet.textureFileName = file.child_value();
    // A size that is missing or not a string leaves textureSize untouched; only a string that does
    // not parse as a pair is an error.
    if (pugi::xml_node size = dictValue(metadata, "size"); isElement(size, "string")) {
        if (!parsePlistPair(size.child_value(), sheet.textureSize.width, sheet.textureSize.height)) {
            return "bad metadata size";
        }
    }
    return "";
}
}  // namespace

bool parsePlistPair(const std::string& text, float& first, float& second) {
    BraceScanner scanner(text);
    return scanPair(scanner, first, second) && scanner.atEnd();
}

bool parsePlistRect(const std::string& text, Rect& rect) {
    BraceScanner scanner(text);
    // For "{{2,3},{10,20}}" the inner pairs fill origin (2,3) and size (10,20) between the outer
    // braces; atEnd then rejects trailing text.
    return scanner.expect('{') && scanPair(scanner, rect.origin.x, rect.origin.y) && scanner.expect(',') &&
           scanPair(scanner, rect.size.width, rect.size.height) && scanner.expect('}') && scanner.atEnd();
}

SheetReadResult parseSheetPlist(const std::string& xmlText) {
    SheetReadResult result;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        result.error =
            std::string("XML error: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return result;
    }
    // child() on an empty node gives another empty node, so one test covers both missing levels.
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) {
        result.error = "no <plist><dict>";
        return result;
    }
    pugi::xml_node frames = dictValue(root, "frames");
    if (!isElement(frames, "dict")) {
        result.error = "missing frames";
        return result;
    }
    result.error = readFrames(frames, result.sheet);
    if (result.error.empty()) result.error = readMetadata(dictValue(root, "metadata"), result.sheet);
    // Frames read before a failure are dropped, so an error never comes with half a sheet.
    if (!result.error.empty()) result.sheet = {};
    return result;
}

}  // namespace engine::detail
