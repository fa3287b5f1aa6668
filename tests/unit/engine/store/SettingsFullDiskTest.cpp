// The settings store on a disk that refuses to grow any file: the saved values are still read, and
// nothing is written over them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "StoreTestFolder.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

using engine::Settings;

namespace {
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// While it lives, no file of the process may grow (as on a full disk): writes past a file's end fail
/// with EFBIG instead of raising SIGXFSZ.
class NoRoomToGrow {
public:
    NoRoomToGrow() {
        _handler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_limit);
        rlimit none = _limit;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToGrow() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        signal(SIGXFSZ, _handler);
    }

private:
    rlimit _limit{};
    sighandler_t _handler = SIG_DFL;
};
}  // namespace

TEST(SettingsFullDisk, TheSavedValuesAreReadAndNotWrittenOver) {
    StoreTestFolder folder;
    const std::string path = folder.path("settings.sqlite");
    {
        Settings saved;
        ASSERT_TRUE(saved.open(path));
        saved.setInteger("coin", 1234);
        saved.setString("lasttime", "1700000000");
        ASSERT_TRUE(saved.flush());
    }
    ASSERT_FALSE(std::filesystem::exists(path + "-wal"));  // closed cleanly: the log files are gone
    const std::string before = readFile(path);
    {
        NoRoomToGrow full;
        engine::LogCapture log;
        Settings store;
        EXPECT_TRUE(store.open(path));
        EXPECT_TRUE(log.contains(path + " cannot be written", engine::LogLevel::Error));
        EXPECT_EQ(store.getInteger("coin"), 1234);
        EXPECT_EQ(store.getString("lasttime"), "1700000000");
        store.setInteger("coin", 5);
        EXPECT_EQ(store.getInteger("coin"), 5);  // kept in memory
        EXPECT_FALSE(store.flush());
        store.close();
    }
    EXPECT_EQ(readFile(path), before);
    Settings later;
    ASSERT_TRUE(later.open(path));
    EXPECT_EQ(later.getInteger("coin"), 1234);
}
