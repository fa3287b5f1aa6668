// File lookup through search paths and the resource root, reads, and the data folder.
#include "engine/assets/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "AssetTestFolder.h"
#include "engine/core/Log.h"

using engine::FileSystem;

TEST(FileSystem, SearchPathsComeBeforeTheRootInOrder) {
    AssetTestFolder folder;
    folder.write("a.txt", "root");
    folder.write("hd/a.txt", "hd");
    folder.write("extra/a.txt", "extra");
    const std::string absolute = folder.write("outside/a.txt", "absolute");
    FileSystem& files = FileSystem::instance();

    EXPECT_EQ(files.readText("a.txt"), "root");
    files.addSearchPath("hd");
    EXPECT_EQ(files.readText("a.txt"), "hd");
    files.addSearchPath("extra/", true);
    EXPECT_EQ(files.readText("a.txt"), "extra");
    files.addSearchPath(folder.path("outside"), true);
    EXPECT_EQ(files.readText("a.txt"), "absolute");
    EXPECT_EQ(files.fullPath(absolute), absolute);
    // Equivalent spellings resolve to one full path, so caches keyed by it share entries.
    EXPECT_EQ(files.fullPath("./hd/../a.txt"), files.fullPath("a.txt"));
}

TEST(FileSystem, MissingFileGivesNulloptAndOneLineNamingIt) {
    AssetTestFolder folder;
    folder.write("folder/inside.txt", "x");
    FileSystem& files = FileSystem::instance();
    engine::LogCapture log;
    EXPECT_EQ(files.readBytes("level/none.txt"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("level/none.txt", engine::LogLevel::Warning));
    // A folder is not a file, and an empty path names nothing.
    EXPECT_EQ(files.fullPath("folder"), "");
    EXPECT_EQ(files.fullPath(""), "");
    EXPECT_FALSE(files.exists("level/none.txt"));
}

TEST(FileSystem, ReadsBytesExactly) {
    AssetTestFolder folder;
    const std::string bytes("a\0b\r\n\xff", 6);
    folder.write("bin.dat", bytes);
    std::optional<std::vector<uint8_t>> read = FileSystem::instance().readBytes("bin.dat");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
}

TEST(FileSystem, WritablePathIsCreatedAndEndsInSlash) {
    AssetTestFolder folder;
    FileSystem& files = FileSystem::instance();
    const std::string before = files.writablePath();
    files.setWritablePath(folder.path("data/deep"));
    EXPECT_EQ(files.writablePath(), folder.path("data/deep") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(files.writablePath()));
    files.setWritablePath(before);
}

TEST(FileSystem, RelativeRootGivesFullPathsThatResolveAgain) {
    AssetTestFolder folder;
    folder.write("images/sheet.plist", "x");
    FileSystem& files = FileSystem::instance();
    const std::filesystem::path previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(folder.root());
    files.setResourceRoot(".");
    const std::string full = files.fullPath("images/sheet.plist");
    // Loaders look up the path they were handed (a sheet names its texture beside itself).
    EXPECT_EQ(files.fullPath(full), full);
    EXPECT_EQ(full.front(), '/');
    std::filesystem::current_path(previousDirectory);
}

// A found path is remembered; what the disk does afterwards must still give the right file.
TEST(FileSystem, RememberedPathsFollowFilesThatComeAndGo) {
    AssetTestFolder folder;
    FileSystem& files = FileSystem::instance();
    files.addSearchPath("hd");

    // Not found yet, then written: a missing path is not remembered.
    EXPECT_EQ(files.fullPath("late.txt"), "");
    folder.write("late.txt", "late");
    EXPECT_EQ(files.readText("late.txt"), "late");

    // Found in the search path, then removed there: the read falls back to the root's copy.
    folder.write("b.txt", "root");
    const std::string hd = folder.write("hd/b.txt", "hd");
    EXPECT_EQ(files.fullPath("b.txt"), hd);
    std::filesystem::remove(hd);
    EXPECT_EQ(files.readText("b.txt"), "root");
    EXPECT_EQ(files.fullPath("b.txt"), folder.path("b.txt"));

    // A new search path in front changes the answer at once.
    folder.write("front/b.txt", "front");
    files.addSearchPath("front", true);
    EXPECT_EQ(files.readText("b.txt"), "front");
}
