// tests/fuzz/FuzzTempFolder.h: a scratch folder for fuzz targets whose reader takes a file: made once per
// process (in memory-backed /dev/shm when there is one) and searched by the engine's file system first.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/FileSystem.h"

class FuzzTempFolder {
public:
    /// The folder of this process, added to the file system's search paths on first use.
    static FuzzTempFolder& instance() {
        static FuzzTempFolder folder;
        return folder;
    }
    /// Writes `bytes` as the game file `gamePath` (such as "level/levels.txt").
    void write(const std::string& gamePath, std::string_view bytes) const {
        std::filesystem::path file = std::filesystem::path(_root) / gamePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }
    const std::string& root() const { return _root; }

private:
    FuzzTempFolder() {
        std::error_code error;
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "roomvista-fuzz-XXXXXX").string();
        _root = mkdtemp(pattern.data());
        engine::FileSystem::instance().addSearchPath(_root, true);
    }
    ~FuzzTempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    std::string _root;
};
