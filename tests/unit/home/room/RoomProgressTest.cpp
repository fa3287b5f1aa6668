// The stored form of the rooms' progress, and the room indices read back from the store.
#include <gtest/gtest.h>

#include "../../framework/services/ServiceTestFolder.h"
#include "app/services/GameData.h"
#include "engine/store/Settings.h"
#include "home/RoomProgress.h"

namespace {

// Pins down the two text forms of room progress and the limits put on what is read back. In the
// flag text each room owns two characters, begun at 2 * room and complete right after it, so 42
// characters cover rooms 0 to 20. Chosen variants form a second text of id:variant| entries, and a
// parser and a formatter turn it into a list and back. The last test goes through the store
// itself, where GameData must be rebuilt before the stored indices reach the globals.
TEST(RoomProgress, FlagsAreReadAndWrittenInsideTheirFortyTwoCharacters) {
    EXPECT_EQ(paddedProgressFlags(""), std::string(42, '0'));
    EXPECT_EQ(paddedProgressFlags("11"), "11" + std::string(40, '0'));
    EXPECT_EQ(paddedProgressFlags(std::string(44, '1')).size(), 44u) << "a longer text is kept";

    struct Case {
        const char* flags;
        int room;
        bool begun, complete;
    };
    // Room 1 reads characters 2 and 3. "001" stops before character 3, so its complete flag reads
    // false; room -1 and room 21 read false although their texts hold nothing but ones.
    const Case cases[] = {
        {"0010", 1, true, false},   {"0001", 1, false, true}, {"001", 1, true, false},
        {"0", 1, false, false},     {"", 20, false, false},   {"11", -1, false, false},
        {"1111", 21, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " room " + std::to_string(c.room));
        EXPECT_EQ(progressFlag(c.flags, c.room, false), c.begun);
        EXPECT_EQ(progressFlag(c.flags, c.room, true), c.complete);
    }

    std::string flags = withProgressFlag("1", 20, true, true);  // short text: padded, nothing past its end
    ASSERT_EQ(flags.size(), 42u);
    EXPECT_EQ(flags, "1" + std::string(40, '0') + "1");
    EXPECT_EQ(withProgressFlag(flags, 20, true, false), "1" + std::string(41, '0'));
    EXPECT_EQ(withProgressFlag(flags, 21, false, true), flags) << "no room 21";
    EXPECT_EQ(withProgressFlag(flags, -1, false, true), flags);
}

TEST(RoomProgress, VariantEntriesAndTheirRepairs) {
    struct Case {
        const char* text;
        std::vector<StoredVariant> entries;
    };
    // An entry without a colon or without an id is dropped, while a known id with an unusable
    // variant stays with variant 0. "lamp:2x" gives 0, yet "wall:1:9" gives 1.
    const Case cases[] = {
        {"floor:2|rug:0|", {{"floor", 2}, {"rug", 0}}},
        {"floor:3", {{"floor", 3}}},
        {"floor:7|wall:-1|rug:x|lamp:2x|", {{"floor", 0}, {"wall", 0}, {"rug", 0}, {"lamp", 0}}},
        {"floor|:2|wall:1:9||", {{"wall", 1}}},
        {"", {}},
        {"|||", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRoomInfo(c.text), c.entries);
    }
    EXPECT_EQ(formatRoomInfo({{"a", 2}, {"b", 0}}), "a:2|b:0|");
    EXPECT_EQ(formatRoomInfo({}), "");
    EXPECT_EQ(parseRoomInfo(formatRoomInfo({{"a", 2}, {"b", 0}})),
              (std::vector<StoredVariant>{{"a", 2}, {"b", 0}}));
}

TEST(RoomProgress, StoredRoomIndicesAreHeldToTheRooms) {
    struct Case {
        int stored, loaded;
    };
    const Case cases[] = {{1, 1}, {7, 7}, {20, 20}, {0, 1}, {-3, 1}, {21, 20}, {100000, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ServiceTestFolder folder;
        engine::Settings::instance().setInteger("CurrentRoomIndex", c.stored);
        engine::Settings::instance().setInteger("AvailableRoomIndex", c.stored);
        // The indices are loaded while GameData is built, so the store is filled first and the
        // instance then made anew.
        GameData::destroyInstance();
        GameData::getInstance();
        EXPECT_EQ(g_nCurrentRoomIndex, c.loaded);
        EXPECT_EQ(g_nAvailableRoomIndex, c.loaded);
        GameData::destroyInstance();
    }
    // These globals outlive the test, so later tests would otherwise start in room 20.
    g_nCurrentRoomIndex = 1;
    g_nAvailableRoomIndex = 1;
}

}  // namespace
