// engine/assets/JsonText.cpp: the nesting check and the strict, non-recursive parse.
#include "engine/assets/JsonText.h"

#include <rapidjson/error/en.h>

#include "engine/core/Log.h"

namespace engine {

// Guards the parsing of outside JSON by measuring how deeply a text nests before any tree is built
// from it. jsonNestingDepth makes one pass over the bytes, skipping string contents and ignoring
// closers that have no opener, so `[{"a":"]"}]` gives 2. It checks only depth, not whether
// brackets match; the real syntax check is left to parseJsonText, which runs it first and parses
// only when the depth is within the limit.
int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool parseJsonText(rapidjson::Document& document, std::string_view text, const std::string& source,
                   const char* tag) {
    // Emptied first, so that the early refusal below also leaves a null document and not the
    // caller's earlier content.
    document.SetNull();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (jsonNestingDepth(text) > kMaxJsonDepth) {
        Log::error(tag, "%s: JSON nested deeper than %d levels: refused", source.c_str(), kMaxJsonDepth);
        return false;
    }
    // The length is passed along because a string_view need not end in a zero byte. The iterative
    // flag keeps the parser itself off the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        Log::error(tag, "%s: not valid JSON: %s (at byte %zu)", source.c_str(),
                   rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        document.SetNull();
        return false;
    }
    return true;
}

}  // namespace engine
