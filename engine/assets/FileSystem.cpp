// engine/assets/FileSystem.cpp: path resolution over search paths and the resource root, file reads.
#include "engine/assets/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Turns game paths into full file paths and reads whole files. A relative lookup first asks the
// remembered answers, then tries the search paths in order and the resource root last; only hits
// are remembered. Changing the root or the search paths empties that memory, because an old answer
// could now be wrong. Reads go through the same lookup and repeat it once when a remembered file
// cannot be read. The mutex guards the remembered answers alone, not the root or the search path
// list.
constexpr const char* kTag = "assets";
namespace fs = std::filesystem;

// A lone "/" keeps its slash, since stripping it would leave an empty path; "maps//" becomes
// "maps".
std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string join(const std::string& folder, const std::string& path) {
    if (folder.empty()) return path;
    return (fs::path(folder) / path).lexically_normal().string();
}

// The error_code overload makes a failed check count as "no such file" instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return join(data, "roomvista") + "/";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return join(home, ".local/share/roomvista") + "/";
    }
    return "./data/";
}

std::optional<std::string> readFile(const std::string& full) {
    std::ifstream in(full, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is a successful read and gives an empty string; nullopt means the file did not
    // open or the stream broke.
    if (in.bad() || !in.is_open()) return std::nullopt;
    return content;
}
}  // namespace

FileSystem& FileSystem::instance() {
    static FileSystem fileSystem;
    return fileSystem;
}

FileSystem::FileSystem() {
    const char* root = std::getenv("ROOMVISTA_RESOURCES");
    setResourceRoot(root && *root ? root : "./resources");
    _writablePath = defaultWritablePath();
}

void FileSystem::setResourceRoot(const std::string& folder) {
    // Kept absolute, so the full paths handed out resolve to themselves when looked up again.
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    _resourceRoot = withoutTrailingSlash(error ? folder : absolute.lexically_normal().string());
    forgetResolved();
}

void FileSystem::addSearchPath(const std::string& folder, bool atFront) {
    std::string clean = withoutTrailingSlash(folder);
    if (atFront) {
        _searchPaths.insert(_searchPaths.begin(), clean);
    } else {
        _searchPaths.push_back(clean);
    }
    forgetResolved();
}

void FileSystem::clearSearchPaths() {
    _searchPaths.clear();
    forgetResolved();
}

void FileSystem::forgetResolved() {
    std::lock_guard lock(_resolvedMutex);
    _resolved.clear();
}

void FileSystem::forgetResolved(const std::string& path) const {
    std::lock_guard lock(_resolvedMutex);
    _resolved.erase(path);
}

std::string FileSystem::fullPath(const std::string& path) const {
    if (path.empty()) return "";
    // Absolute paths skip the memory and are checked on disk at each call.
    if (path.front() == '/') return isRegularFile(path) ? fs::path(path).lexically_normal().string() : "";
    {
        // The lock ends with this block, so the disk search below runs without it. Two threads may
        // then search for the same path at once; emplace keeps the answer stored first.
        std::lock_guard lock(_resolvedMutex);
        if (auto found = _resolved.find(path); found != _resolved.end()) return found->second;
    }
    std::string full = search(path);
    if (!full.empty()) {
        std::lock_guard lock(_resolvedMutex);
        _resolved.emplace(path, full);
    }
    return full;
}

std::string FileSystem::search(const std::string& path) const {
    // A relative search path is taken under the resource root; an absolute one as it is.
    for (const std::string& folder : _searchPaths) {
        // With the root "/res", the folder "hd" gives "/res/hd", while "/downloads" stays as it
        // is.
        std::string base = !folder.empty() && folder.front() == '/' ? folder : join(_resourceRoot, folder);
        std::string candidate = join(base, path);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = join(_resourceRoot, path);
    return isRegularFile(candidate) ? candidate : "";
}

std::optional<std::string> FileSystem::readText(const std::string& path) const {
    std::string full = fullPath(path);
    std::optional<std::string> content = full.empty() ? std::nullopt : readFile(full);
    if (!content && !full.empty() && path.front() != '/') {
        // The remembered file went away: look for the path again.
        forgetResolved(path);
        full = fullPath(path);
        if (!full.empty()) content = readFile(full);
    }
    // `full` holds the result of the latest lookup, so a file that vanished is reported as not
    // found, and one that exists but cannot be read is reported by its full path.
    if (full.empty()) {
        Log::warning(kTag, "file not found: %s", path.c_str());
    } else if (!content) {
        Log::warning(kTag, "cannot read file: %s", full.c_str());
    }
    return content;
}

std::optional<std::vector<uint8_t>> FileSystem::readBytes(const std::string& path) const {
    std::optional<std::string> text = readText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

void FileSystem::setWritablePath(const std::string& folder) {
    std::string path = withoutTrailingSlash(folder);
    // An empty folder becomes "./", "/" stays "/", and "/data" becomes "/data/", so callers can
    // append a file name directly.
    if (path.empty()) path.push_back('.');
    if (path != "/") path.push_back('/');
    _writablePath = std::move(path);
    std::error_code error;
    // Missing parent folders are made too, and a folder that already exists is not an error.
    fs::create_directories(_writablePath, error);
    if (error)
        Log::error(kTag, "cannot create data folder %s: %s", _writablePath.c_str(), error.message().c_str());
}

}  // namespace engine
