// The settings store under a killed writer and with damaged files: flushed values are never lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StoreTestFolder.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

using engine::Settings;

namespace {
// Reads byte for byte, since binary mode leaves the content as it is on disk. A file that cannot
// be opened gives an empty string, because the stream iterators are then at their end from the
// start.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before the caller opens the path again.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

/// In a child process: writes and flushes one key after another, reporting each flushed index on the
/// pipe, with an unflushed write after each flush; stops by SIGKILL from the parent or by _exit.
[[noreturn]] void runWriter(const std::string& path, int reportFd, int exitAfter) {
    Settings store;
    // Failures leave by _exit, which runs no destructors, so neither the store nor the test state
    // copied by fork is tidied up in the child. The parent sees the pipe end early, and its lower
    // bound on the last index fails.
    if (!store.open(path)) _exit(2);
    for (int i = 0;; ++i) {
        store.setInteger("flushed" + std::to_string(i), i);
        // The text can be worked out from the index alone, so the parent rebuilds it for
        // comparison: index 27 gives 300 times 'b'.
        store.setString("text" + std::to_string(i), std::string(300, 'a' + i % 26));
        if (!store.flush()) _exit(3);
        // Reported only after flush succeeded, so each index the parent reads stands for values
        // that must survive. Moving this above the flush would make the test demand values that
        // were not yet saved.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
        // The next round's flush would save this key too, so only the newest pending key can be
        // missing afterwards.
        store.setInteger("pending" + std::to_string(i), i);
        if (i == exitAfter) _exit(0);  // no close: the pending write dies with the process
    }
}
}  // namespace

// Each case forks a writer, follows its reports until the pipe ends, then reopens the file in the
// parent and checks every index up to the last one reported.
TEST(SettingsDurability, AKilledWriterLosesNoFlushedValue) {
    struct Case {
        const char* how;
        int exitAfter;  // -1: the parent kills the child with SIGKILL while it writes
    };
    for (const Case& c : {Case{"SIGKILL", -1}, Case{"_exit", 20}}) {
        SCOPED_TRACE(c.how);
        StoreTestFolder folder;
        const std::string path = folder.path("settings.sqlite");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(path, fds[1], c.exitAfter);
        }
        // The parent has to drop its own copy of the write end. While it stays open, read would
        // wait for more data after the child's death instead of returning 0, and the loop would
        // hang.
        close(fds[1]);
        int last = -1, index = 0;
        while (read(fds[0], &index, sizeof index) == sizeof index) {
            last = index;
            // The signal is sent once, at index 30. The child may have reported more before it
            // dies; those indexes are still in the pipe and are read too, so last can end above
            // 30.
            if (c.exitAfter < 0 && last == 30) kill(child, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        // Waits until the writer is really gone, so that the reopening below does not compete with
        // a live process.
        waitpid(child, &status, 0);
        ASSERT_GE(last, 20);

        engine::LogCapture log;
        Settings reopened;
        ASSERT_TRUE(reopened.open(path));
        EXPECT_FALSE(log.contains("damaged"));
        for (int i = 0; i <= last; ++i) {
            // The default of -1 equals no written index, so a lost key cannot pass as found.
            ASSERT_EQ(reopened.getInteger("flushed" + std::to_string(i), -1), i);
            ASSERT_EQ(reopened.getString("text" + std::to_string(i)), std::string(300, 'a' + i % 26));
        }
        // Checked only for _exit, where the child stops right after the pending write. A killed
        // child may already have flushed that key in its next round without getting as far as
        // reporting it.
        if (c.exitAfter >= 0) {
            EXPECT_FALSE(reopened.hasKey("pending" + std::to_string(last)));
        }
    }
}

namespace {
std::string garbage() {
    return std::string(5000, 'x');
}

// Builds a real store of 200 values of 200 bytes, about 40000 bytes, so that the damaged range
// lies inside it. The inner block ends the store's life before the file is read.
std::string damagedPages(const std::string& path) {
    {
        Settings store;
        store.open(path);
        for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = readFile(path);
    // Overwrites bytes 4096 to 8191 only. The start of the file, with the SQLite header, stays
    // intact, so the damage does not show from the first bytes.
    for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xAA);
    return bytes;
}

// Makes a sound SQLite database whose settings table has other columns, so looking for the table's
// name alone would not reveal that it is unusable.
std::string foreignTable(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings(a, b, c); INSERT INTO settings VALUES(1, 2, 3);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return readFile(path);
}
}  // namespace

TEST(SettingsDurability, ADamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* what;
        std::string (*make)(const std::string& path);
    };
    const Case cases[] = {{"garbage", [](const std::string&) { return garbage(); }},
                          {"damaged pages", damagedPages},
                          {"foreign table", foreignTable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreTestFolder folder;
        const std::string path = folder.path("settings.sqlite");
        const std::string original = c.make(path);
        writeFile(path, original);
        // A log file left from making the damage would belong to other content. Removing one that
        // does not exist is no error.
        std::filesystem::remove(path + "-wal");

        engine::LogCapture log;
        Settings store;
        // Damage does not make open fail: it still returns true, with an empty store at the same
        // path.
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(log.contains(path, engine::LogLevel::Error));
        EXPECT_TRUE(log.contains("moved aside", engine::LogLevel::Error));
        EXPECT_TRUE(readFile(path + ".corrupt") == original);  // moved aside untouched
        // The damaged-pages file was built with a key1, so this also shows that nothing was
        // carried over from it.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setInteger("coin", 40);
        store.close();

        Settings reopened;
        ASSERT_TRUE(reopened.open(path));
        EXPECT_EQ(reopened.getInteger("coin"), 40);
    }
}

TEST(SettingsDurability, EveryDamageKeepsItsOwnNumberedBackupAndIsReportedOnce) {
    StoreTestFolder folder;
    const std::string path = folder.path("settings.sqlite");
    const std::string backups[] = {path + ".corrupt", path + ".corrupt.2", path + ".corrupt.3"};
    std::vector<std::string> damages;
    for (const std::string& backup : backups) {
        SCOPED_TRACE(backup);
        // The count is added at the end, so the three contents end in 0, 1 and 2. An overwritten
        // backup or a mixed-up order then shows in the comparison below.
        damages.push_back(garbage() + std::to_string(damages.size()));
        writeFile(path, damages.back());
        engine::LogCapture log;
        Settings store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(log.contains(backup, engine::LogLevel::Error));
        EXPECT_EQ(store.takeDamagedBackup(), backup);
        EXPECT_EQ(store.takeDamagedBackup(), "");  // told once
    }
    for (std::size_t i = 0; i < damages.size(); ++i) {
        EXPECT_TRUE(readFile(backups[i]) == damages[i]) << backups[i] << " was overwritten";
    }
    // The last round left a working store at this path, so this opening has no backup to tell of.
    Settings good;
    ASSERT_TRUE(good.open(path));
    EXPECT_EQ(good.takeDamagedBackup(), "");
}

TEST(SettingsDurability, AGoodFileIsNeverMovedAside) {
    StoreTestFolder folder;
    const std::string path = folder.path("settings.sqlite");
    {
        Settings store;
        store.open(path);
        store.setInteger("toplevel", 12);
    }
    // Capturing starts after the first store is gone, so the empty log speaks for the second
    // opening alone.
    engine::LogCapture log;
    Settings store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInteger("toplevel"), 12);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_TRUE(log.lines().empty());
}
