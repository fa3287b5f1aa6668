// engine/assets/FileSystem.h: resource lookup under a root and search paths, whole-file reads, the data
// folder.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Resolves game paths ("level/1.txt", "images/img_game_candy.plist") to files. A relative path is
/// looked up in each search path in order, then under the resource root. Absolute paths are used as
/// they are. A relative path that was found is remembered, so the search runs once per path: shipped
/// files do not move while the game runs (changing the root or the search paths forgets every answer,
/// and a remembered file that can no longer be read is looked up afresh). A path that was not found is
/// searched again on every call, since a file may appear later. Set-up (root, search paths, data folder)
/// is main-thread only; lookups and reads may run on any thread.
class FileSystem {
public:
    static FileSystem& instance();

    /// The folder holding the shipped assets. Default: $ROOMVISTA_RESOURCES, else "./resources".
    void setResourceRoot(const std::string& folder);
    const std::string& resourceRoot() const { return _resourceRoot; }
    /// Adds a folder searched before the resource root (at the end of the list, or at the front). A
    /// relative folder is taken under the resource root; an absolute one (downloads) as it is.
    void addSearchPath(const std::string& folder, bool atFront = false);
    const std::vector<std::string>& searchPaths() const { return _searchPaths; }
    void clearSearchPaths();

    /// Full path of an existing file, or "" when it is found nowhere.
    std::string fullPath(const std::string& path) const;
    bool exists(const std::string& path) const { return !fullPath(path).empty(); }
    /// Forgets the remembered lookup of `path`, for a writer that just put a file where it is found
    /// before the one found so far (an earlier search path).
    void forgetResolved(const std::string& path) const;
    /// Whole file as text / bytes; nullopt (and one log line naming the path) when missing or unreadable.
    std::optional<std::string> readText(const std::string& path) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& path) const;

    /// The writable data folder (settings store, downloads), ending in "/". Created when set.
    const std::string& writablePath() const { return _writablePath; }
    void setWritablePath(const std::string& folder);

private:
    FileSystem();
    std::string search(const std::string& path) const;
    void forgetResolved();

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::mutex _resolvedMutex;
    mutable std::unordered_map<std::string, std::string> _resolved;  // relative path -> full path found
};

}  // namespace engine
