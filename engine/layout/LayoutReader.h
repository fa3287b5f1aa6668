// engine/layout/LayoutReader.h: building node trees and timelines from layout files (docs/layout-format.md).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Node;
class Timeline;

/// Reads layout files found through FileSystem (the paths the game names, ".csb" included). Each file
/// is parsed once and its description cached by full path; every call builds fresh nodes or a fresh
/// timeline from it, so repeated loads are cheap and the results are independent. Main thread only.
class LayoutReader {
public:
    /// The file's node tree, autoreleased. nullptr, with one log line naming the file and the fault, when
    /// the file is missing or malformed (a malformed file is logged on its first load only). Inside a good
    /// file, faults are logged and give a safe result: an unknown kind builds a plain node, a wrong-typed
    /// member reads as its default, a missing picture or font leaves the node empty, a nested layout
    /// that cannot be loaded (or that nests itself) builds an empty node.
    static Node* createNode(const std::string& path);
    /// A fresh timeline of the file, autoreleased, at frame 0 and paused; nullptr when the file is missing,
    /// malformed or has no timeline.
    static Timeline* createTimeline(const std::string& path);

    /// Reads, parses and builds the file once now (the build loads the pictures, fonts and particle
    /// definitions it names) and throws the nodes away, so the first real load later in a frame costs
    /// only the build from the cache. A file already in the cache is not touched again. False when the
    /// file is missing or malformed (logged as createNode logs it).
    static bool preload(const std::string& path);
    /// preload of every layout file (".csb") directly in the folder (as found in the search paths and
    /// under the resource root), in name order; the number of files that loaded.
    static int preloadFolder(const std::string& folder);

    /// Forgets every parsed file (for tests, or after the files changed on disk).
    static void clearCache();
    static std::size_t cachedFileCount();
};

}  // namespace engine
