// A temporary folder for settings-store files, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Makes its own folder and deletes it with all its content, so stores opened inside should be
// closed first.
class StoreTestFolder {
public:
    StoreTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string.
        _root = mkdtemp(pattern.data());
    }
    ~StoreTestFolder() { std::filesystem::remove_all(_root); }
    std::string path(const std::string& name) const { return _root + "/" + name; }
    const std::string& root() const { return _root; }

private:
    std::string _root;
};
