// engine/layout/detail/NodeBuilder.h: turning a parsed layout file into nodes.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::detail {

/// The root of the layout file `path`, built afresh (autoreleased), or nullptr when the file cannot be
/// loaded. `nesting` holds the full paths of the files being built around this one: a file found there
/// nests itself and is refused (logged).
Node* buildLayoutFile(const std::string& path, std::vector<std::string>& nesting);

}  // namespace engine::detail
