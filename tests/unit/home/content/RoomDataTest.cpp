// A room's items, story lines and showable counts, read from small room files.
#include <gtest/gtest.h>

#include "HomeContentFixture.h"
#include "engine/core/Log.h"

namespace {

// Loads small JSON rooms through RoomData and compares the items, the story lines and the stack of
// showable counts it holds afterwards. Tests with a file write it to the one path below, which is
// what loading room index 1 reads. Items and story lines come from that file, while the counts
// depend on the index alone. Problems in a file show only as defaults and log entries, so a
// capture has to exist before the load. Two globals steer the results: the camera flag matters
// while loading, the language only when a text is asked for.
constexpr const char* kRoomFile = "Dwellcraft/room_data/room_51.json";

using RoomDataTest = HomeContentFixture;

TEST_F(RoomDataTest, ItemsWithDefaultsWordsAndWrongTypes) {
    // The cells go from well-formed to broken: the rug mixes a number into its parents, the lamp
    // gives all its set fields except the id a wrong type, and the last cell is empty yet still
    // counts as an item.
    folder.writeAsset(kRoomFile, R"({"cells": [
      {"id": "floor", "cost": 120, "phase": 2, "ctaAction": "build", "name": "Floor", "de": "Boden",
       "thumbnail": "floor_t"},
      {"id": "rug", "parentIds": ["floor", 3, "sofa"], "anim": false, "ctaAction": "Clean", "ja": ""},
      {"id": "dust", "ctaAction": "clean", "anim": 1},
      {"id": "lamp", "ctaAction": 6, "cost": "90", "parentIds": "floor", "anim": null},
      {}
    ], "narratives": []})");
    engine::LogCapture log;
    RoomData data;
    data.loadRoomDataByIndex(1);
    ASSERT_EQ(data._items.size(), 5u);
    ROOMITEMINFO floor = data.getItemInfo(0);
    EXPECT_EQ(floor.cost, 120);
    EXPECT_EQ(floor.phase, 2);
    EXPECT_EQ(floor.ctaAction, CTA_BUILD);
    EXPECT_TRUE(floor.anim);
    EXPECT_EQ(floor.thumbnail, "floor_t");
    ROOMITEMINFO rug = data.getItemInfo(1);
    // The number 3 is skipped and the strings on either side keep their order. "sofa" stays
    // although no cell has that id, so parents are not checked against the items.
    EXPECT_EQ(rug.parentIds, (std::vector<std::string>{"floor", "sofa"}));
    EXPECT_FALSE(rug.anim);
    EXPECT_EQ(rug.ctaAction, CTA_ADD) << "the words are exact";
    EXPECT_EQ(data.getItemInfo(2).ctaAction, CTA_CLEAN);
    // An absent anim (floor) or a null one (lamp) leaves the default true, whereas a present value
    // such as 1 gives false.
    EXPECT_FALSE(data.getItemInfo(2).anim) << "only the literal true counts";
    ROOMITEMINFO lamp = data.getItemInfo(3);
    EXPECT_EQ(lamp.ctaAction, CTA_ADD);
    // The text "90" is not converted: the cost falls back to 0 and a warning is logged, as checked
    // below.
    EXPECT_EQ(lamp.cost, 0);
    EXPECT_TRUE(lamp.parentIds.empty());
    EXPECT_TRUE(lamp.anim);
    EXPECT_EQ(data.getItemInfo(4), ROOMITEMINFO());
    // Indexes past either end return a default item, equal to the one from the empty cell, so a
    // caller cannot tell the two apart by the result.
    EXPECT_EQ(data.getItemInfo(5), ROOMITEMINFO());
    EXPECT_EQ(data.getItemInfo(-1), ROOMITEMINFO());
    EXPECT_TRUE(log.contains(std::string(kRoomFile) + ": member \"cost\" is not a 32-bit integer"));
    EXPECT_TRUE(log.contains("member \"parentIds\" is not an array of strings"));
    EXPECT_TRUE(log.contains("member \"ctaAction\" is not a string"));

    struct Case {
        int language;
        const char* name;
    };
    // Language 4 reads the "de" member. Languages 5 and 9 find no text of their own in this cell
    // and fall back to "name". The item was copied before the language changed, so the choice is
    // made at the call.
    for (Case c : {Case{0, "Floor"}, Case{4, "Boden"}, Case{9, "Floor"}, Case{5, "Floor"}}) {
        g_CurrentLanguage = c.language;
        EXPECT_EQ(floor.getRealName(), c.name) << c.language;
    }
}

TEST_F(RoomDataTest, StoryLinesWithModesInFileOrder) {
    const char* room = R"({"cells": [], "narratives": [
      {"id": "floor", "text": "Look at this dust!", "speaker": "left", "leftImage": "grandma", "leftName": "Rosa",
       "rightImage": "kid", "rightName": "Ben", "fr": "Regarde !"},
      {"id": "floor", "mode": "camera"},
      {"id": "floor", "mode": "Blueprint"},
      {"mode": "blueprint"}, {"mode": "pre"}, {"mode": "curtain"}, {"mode": "post"}, {"mode": 4}
    ]})";
    folder.writeAsset(kRoomFile, room);
    engine::LogCapture log;  // the mode of the last line is not a word
    RoomData data;
    data.loadRoomDataByIndex(1);
    std::vector<int> modes;
    for (const NARRATIVEINFO& line : data._narratives) modes.push_back(line.mode);
    // One number per line, in file order: no mode gives 0, camera 4, the capitalised Blueprint 0,
    // then blueprint 1, pre 2, curtain 3, post 5, and the number 4 in the file gives 0, not mode
    // 4.
    EXPECT_EQ(modes, (std::vector<int>{0, 4, 0, 1, 2, 3, 5, 0}));
    NARRATIVEINFO first = data.getNarrativeInfo(0);
    EXPECT_EQ(first.speaker, "left");
    EXPECT_EQ(first.leftName, "Rosa");
    EXPECT_EQ(first.rightImage, "kid");
    g_CurrentLanguage = 2;
    EXPECT_EQ(first.getRealString(), "Regarde !");
    // This line has "fr" but no "de", so language 4 gets the plain text.
    g_CurrentLanguage = 4;
    EXPECT_EQ(first.getRealString(), "Look at this dust!");
    EXPECT_EQ(data.getNarrativeInfo(8), NARRATIVEINFO());

    // The flag acts while loading, so a second load is needed to see it. Modes 4 and 3 go, and the
    // six lines left keep their order.
    g_bShowCamera = false;
    data.loadRoomDataByIndex(1);
    modes.clear();
    for (const NARRATIVEINFO& line : data._narratives) modes.push_back(line.mode);
    EXPECT_EQ(modes, (std::vector<int>{0, 0, 1, 2, 5, 0})) << "curtain and camera lines dropped";
}

TEST_F(RoomDataTest, ShowableCountStacks) {
    struct Case {
        int roomIndex;
        std::vector<int> counts;  // as popped, then 3 for ever
    };
    const Case cases[] = {{1, {1, 2}},    {2, {1, 2}},        {3, {}},           {4, {1}},
                          {6, {1, 1, 1}}, {11, {1, 1, 1, 1}}, {20, {1, 1, 1, 1}}};
    engine::LogCapture log;  // no room files here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roomIndex);
        RoomData data;
        data.loadRoomDataByIndex(c.roomIndex);  // no room file: the counts come anyway
        // Reading does not pop: the count stays until it is removed. For index 4 the reads give 1
        // and then, with the stack empty, 3.
        for (int count : c.counts) {
            EXPECT_EQ(data.getCurrentShowableCount(), count);
            data.removeCurrentShowableCount();
        }
        EXPECT_EQ(data.getCurrentShowableCount(), 3);
        // Removing from an empty stack must change nothing.
        data.removeCurrentShowableCount();
        EXPECT_EQ(data.getCurrentShowableCount(), 3);
        EXPECT_TRUE(data._showableCounts.empty());
    }
    RoomData outside;
    outside.loadRoomDataByIndex(0);
    EXPECT_EQ(outside.getCurrentShowableCount(), 3);
    outside.loadRoomDataByIndex(25);
    EXPECT_EQ(outside.getCurrentShowableCount(), 3);
}

TEST_F(RoomDataTest, ReloadingReplacesEverythingAndBadFilesGiveEmptyArrays) {
    folder.writeAsset(kRoomFile, R"({"cells": [{"id": "a"}], "narratives": [{"id": "a"}]})");
    RoomData data;
    data.loadRoomDataByIndex(1);
    // Index 1 starts with 1 on top of 2. This pop leaves 2 on top, so reading 1 after the reload
    // shows that the stack was rebuilt.
    data.removeCurrentShowableCount();
    data.loadRoomDataByIndex(1);
    EXPECT_EQ(data._items.size(), 1u);
    EXPECT_EQ(data._narratives.size(), 1u);
    EXPECT_EQ(data.getCurrentShowableCount(), 1) << "the whole stack is back";

    struct Case {
        const char* name;
        const char* content;
        size_t items, lines;
        const char* logged;
    };
    // The two arrays fail separately: a missing or mistyped one is empty while the other still
    // loads. A null in the last column means that no warning may name the file.
    const Case cases[] = {
        {"not JSON", "{\"cells\": [", 0, 0, "not valid JSON"},
        {"no narratives", R"({"cells": [{"id": "a"}]})", 1, 0, "has no \"narratives\" array"},
        {"cells not an array", R"({"cells": "a", "narratives": [{"id": "a"}]})", 0, 1,
         "\"cells\" is not an array"},
        {"byte-order mark", "\xEF\xBB\xBF{\"cells\": [{\"id\": \"a\"}], \"narratives\": []}", 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same RoomData is loaded again and again, so the first case, with 0 items expected,
        // also shows that a failed parse clears what the earlier load left.
        folder.writeAsset(kRoomFile, c.content);
        engine::LogCapture log;
        data.loadRoomDataByIndex(1);
        EXPECT_EQ(data._items.size(), c.items);
        EXPECT_EQ(data._narratives.size(), c.lines);
        EXPECT_EQ(data.getCurrentShowableCount(), 1);
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string(kRoomFile) + ": " + c.logged, engine::LogLevel::Warning));
        } else {
            EXPECT_FALSE(log.contains(kRoomFile, engine::LogLevel::Warning));
        }
    }
}

}  // namespace
