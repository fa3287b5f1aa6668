// A temporary folder for one test: the data folder of a fresh settings store, and a place for asset files
// (searched before the resource root), removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/store/Settings.h"

class ServiceTestFolder {
public:
    ServiceTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-services-XXXXXX").string();
        _root = mkdtemp(pattern.data());
        engine::Settings::destroyInstance();
        engine::FileSystem& files = engine::FileSystem::instance();
        files.setWritablePath(_root + "/data");
        files.clearSearchPaths();
        files.addSearchPath(_root + "/assets");
    }
    ~ServiceTestFolder() {
        engine::Settings::destroyInstance();
        engine::FileSystem::instance().clearSearchPaths();
        std::filesystem::remove_all(_root);
    }
    ServiceTestFolder(const ServiceTestFolder&) = delete;
    ServiceTestFolder& operator=(const ServiceTestFolder&) = delete;

    /// Writes an asset file at a game path ("level/levels.txt"). A lookup of that path made earlier (and
    /// remembered by the file system) is forgotten, so the new file is the one found from now on.
    void writeAsset(const std::string& gamePath, const std::string& content) const {
        std::filesystem::path file = std::filesystem::path(_root) / "assets" / gamePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        engine::FileSystem::instance().forgetResolved(gamePath);
    }
    /// The settings store's file.
    std::string storeFile() const { return _root + "/data/" + engine::Settings::kFileName; }
    const std::string& root() const { return _root; }

private:
    std::string _root;
};
