// The settings store: every kind round trips, defaults, keys as plain data, the singleton's file.
#include "engine/store/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "StoreTestFolder.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

using engine::Settings;

namespace {
// Keys that break when they are pasted into SQL or treated as C strings. The explicit length of 3
// is needed: without it the string would end at the zero byte and the key would be just "a".
const std::string kAwkwardKeys[] = {"", "toplevel", "x'); DROP TABLE settings; --", std::string("a\0b", 3),
                                    "\xe2\x98\x85 star"};

// Writes the set that expectEveryKind checks, so the two must change together. The awkward keys
// get 100 to 104 in order, which shows when two of them are taken for the same key.
void writeEveryKind(Settings& store) {
    int n = 0;
    for (const std::string& key : kAwkwardKeys) store.setInteger(key, 100 + n++);
    store.setInteger("int.min", INT32_MIN);
    store.setBool("bool.true", true);
    store.setBool("bool.false", false);
    store.setFloat("float", 0.7f);
    store.setDouble("double", 1.0 / 3.0);
    store.setString("string", "0");
    store.setString("string.empty", "");
    store.setBytes("bytes", {0, 1, 0xff, 0});
    store.setBytes("bytes.empty", {});
}

// The defaults passed here mostly differ from the stored values, such as true for the stored
// false, so a missing key is not mistaken for a saved one.
void expectEveryKind(const Settings& store) {
    int n = 0;
    for (const std::string& key : kAwkwardKeys) EXPECT_EQ(store.getInteger(key, -1), 100 + n++) << key;
    EXPECT_EQ(store.getInteger("int.min", 5), INT32_MIN);
    EXPECT_TRUE(store.getBool("bool.true", false));
    EXPECT_FALSE(store.getBool("bool.false", true));
    EXPECT_EQ(store.getFloat("float", 0), 0.7f);
    EXPECT_EQ(store.getDouble("double", 0), 1.0 / 3.0);
    EXPECT_EQ(store.getString("string", "x"), "0");
    EXPECT_EQ(store.getString("string.empty", "x"), "");
    EXPECT_EQ(store.getBytes("bytes"), (std::vector<uint8_t>{0, 1, 0xff, 0}));
    // An empty value is still a present key; it must come back empty and not as the default {9}.
    EXPECT_TRUE(store.hasKey("bytes.empty"));
    EXPECT_EQ(store.getBytes("bytes.empty", {9}), std::vector<uint8_t>{});
}
}  // namespace

TEST(Settings, EveryKindIsVisibleAtOnceAndSurvivesReopening) {
    StoreTestFolder folder;
    Settings store;
    ASSERT_TRUE(store.open(folder.path("settings.sqlite")));
    writeEveryKind(store);
    expectEveryKind(store);  // before any flush
    EXPECT_GT(store.pendingCount(), 0u);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.pendingCount(), 0u);
    store.setString("string", "closed without flush");
    store.close();  // flushes

    Settings reopened;
    ASSERT_TRUE(reopened.open(folder.path("settings.sqlite")));
    // Puts back the value expectEveryKind wants, in memory only. The third store then reads the
    // file while this change is unflushed, and so sees the text saved by close.
    reopened.setString("string", "0");
    expectEveryKind(reopened);
    Settings third;
    ASSERT_TRUE(third.open(folder.path("settings.sqlite")));
    EXPECT_EQ(third.getString("string"), "closed without flush");  // the unflushed change was not written
}

TEST(Settings, AbsentKeysAndOtherKindsGiveTheDefault) {
    StoreTestFolder folder;
    Settings store;
    ASSERT_TRUE(store.open(folder.path("settings.sqlite")));
    store.setString("text", "12");
    store.setInteger("number", 3);
    // 1e12 is far above the largest int, 2147483647, so reading it as an integer has to give the
    // default, while 2.9 fits and becomes 2.
    store.setDouble("huge", 1e12);
    store.setDouble("real", 2.9);
    EXPECT_EQ(store.getInteger("absent", 7), 7);
    EXPECT_EQ(store.getBool("absent", true), true);
    EXPECT_EQ(store.getFloat("absent", 0.7f), 0.7f);
    EXPECT_EQ(store.getString("absent", "0"), "0");
    EXPECT_EQ(store.getBytes("absent", {1}), std::vector<uint8_t>{1});
    EXPECT_EQ(store.getInteger("text", -1), -1);     // text is not a number
    EXPECT_EQ(store.getString("number", "d"), "d");  // a number is not text
    EXPECT_EQ(store.getBytes("text", {}), std::vector<uint8_t>{});
    EXPECT_EQ(store.getFloat("number", 0), 3.0f);  // integers read as reals
    EXPECT_EQ(store.getInteger("real", 0), 2);     // reals read as integers, truncated
    EXPECT_EQ(store.getInteger("huge", -1), -1);   // beyond int: the default, not a wrapped value
}

TEST(Settings, SingletonUsesTheWritableFolderAndFlushesWhenDestroyed) {
    StoreTestFolder folder;
    engine::FileSystem& files = engine::FileSystem::instance();
    const std::string before = files.writablePath();
    files.setWritablePath(folder.path("data"));
    // Drops any instance left from earlier, so that the next call to instance makes a new one that
    // takes its path from the folder just set.
    Settings::destroyInstance();
    Settings::instance().setInteger("coin", 25);
    EXPECT_EQ(Settings::instance().path(), folder.path("data/settings.sqlite"));
    // Destroying the instance is the only save here, as flush is not called; the next instance has
    // to find the 25 in the file.
    Settings::destroyInstance();
    EXPECT_EQ(Settings::instance().getInteger("coin"), 25);
    // The singleton goes before the old path is restored and before the temporary folder is
    // removed at the end of the test.
    Settings::destroyInstance();
    files.setWritablePath(before);
}

// No folder can be made under /proc, so open fails. Values can still be set and read for the life
// of the object, but flush reports false because they reach no file.
TEST(Settings, UnusableFolderKeepsValuesInMemoryAndReportsFailure) {
    engine::LogCapture log;
    Settings store;
    EXPECT_FALSE(store.open("/proc/roomvista/settings.sqlite"));
    EXPECT_TRUE(log.contains("/proc/roomvista/settings.sqlite", engine::LogLevel::Error));
    EXPECT_FALSE(store.isOpen());
    store.setInteger("coin", 3);
    EXPECT_EQ(store.getInteger("coin"), 3);
    EXPECT_FALSE(store.flush());
}
