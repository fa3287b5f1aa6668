// engine/assets/JsonText.h: strict JSON text parsed into a document, with a nesting limit, for every
// reader of outside JSON (levels, level list, languages, layouts, home content, the promotion list).
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine {

/// Deeper nesting of arrays and objects than this is refused: no file of the game comes close, and a
/// reader that walks the tree never has to go deeper.
constexpr int kMaxJsonDepth = 128;

/// How deeply `text` nests its arrays and objects (brackets inside strings do not count). Stops counting
/// once past `limit`, so a hostile text costs one pass at most.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

/// Parses `text` (a leading UTF-8 byte-order mark skipped) into `document` without recursion. False, with
/// an error line under `tag` naming `source`, when the text is nested past kMaxJsonDepth or is not JSON;
/// the document is then left null.
bool parseJsonText(rapidjson::Document& document, std::string_view text, const std::string& source,
                   const char* tag);

}  // namespace engine
