// The home string table, the room list, the room ids and the JSON utility, read from small content files.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "HomeContentFixture.h"
#include "engine/core/Log.h"
#include "home/JsonUtil.h"

namespace {

// Eleven entries that leave six keys: the null key, the missing key, the numeric key and the bare
// string are dropped, and the two TWICE entries share one place. NO_TEXT and BAD_TEXT stay, with
// an empty English text.
constexpr const char* kStrings = R"({"appStrings": [
  {"key": "ONLY_EN", "en": "Hello"},
  {"key": "WITH_DE", "en": "Coins", "de": "Münzen", "pt_br": "Moedas"},
  {"key": "EMPTY_DE", "en": "Great", "de": ""},
  {"key": "NO_TEXT"},
  {"key": null, "en": "skipped"},
  {"en": "no key"},
  {"key": "TWICE", "en": "first", "fr": "premier"},
  {"key": "TWICE", "en": "second"},
  {"key": 7, "en": "numeric key"},
  {"key": "BAD_TEXT", "en": 5, "de": "Fünf"},
  "not an object"
]})";

using HomeStringTable = HomeContentFixture;

TEST_F(HomeStringTable, TextsByLanguageWithEnglishAndKeyFallbacks) {
    folder.writeAsset(kAppStringsFile, kStrings);
    // The capture has to exist before the load, because the messages checked below are logged
    // while the file is read.
    engine::LogCapture log;
    AfxInitDwellcraftData();
    struct Case {
        const char* key;
        int language;
        const char* text;
    };
    // Languages 2, 4 and 14 read the fr, de and pt_br members. A missing or empty translation
    // gives the English text, and an unknown key gives the key itself. A known key without English
    // gives an empty string, not its key. TWICE in language 2 is "second" because the later entry
    // replaces the whole earlier one, its French text included.
    const Case cases[] = {
        {"ONLY_EN", 4, "Hello"}, {"WITH_DE", 4, "Münzen"}, {"WITH_DE", 14, "Moedas"},
        {"WITH_DE", 7, "Coins"}, {"WITH_DE", 2, "Coins"},  {"EMPTY_DE", 4, "Great"},
        {"NO_TEXT", 0, ""},      {"TWICE", 2, "second"},   {"UNKNOWN:KEY", 4, "UNKNOWN:KEY"},
        {"BAD_TEXT", 0, ""},     {"BAD_TEXT", 4, "Fünf"},  {"no key", 0, "no key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.language));
        g_CurrentLanguage = c.language;
        EXPECT_EQ(AfxGetStringByLang(c.key), c.text);
    }
    EXPECT_EQ(g_mapMultiLang.count("UNKNOWN:KEY"), 0u) << "lookups add nothing";
    // Counted after the lookups, so a lookup that inserted its key would show up here as a seventh
    // entry.
    EXPECT_EQ(g_mapMultiLang.size(), 6u);
    EXPECT_TRUE(log.contains(std::string(kAppStringsFile) + ": member \"en\" is not a string"));
    EXPECT_TRUE(log.contains("\"key\" is not a string"));
    EXPECT_TRUE(log.contains("is not an object"));
}

TEST_F(HomeStringTable, BadFilesLeaveTheTableEmptyWithALineNamingTheFile) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* logged;
    };
    // The missing file has to be the first case: the later ones write to the same path in the same
    // folder, and nothing removes that file between cases. The reader takes strict JSON, so a
    // trailing comma or a comment spoils the whole file, even where the entry before it is well
    // formed.
    const Case cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"empty", "", "not valid JSON"},
        {"not JSON", "appStrings: [", "not valid JSON"},
        {"trailing comma", R"({"appStrings": [{"key": "A", "en": "a"},]})", "not valid JSON"},
        {"comment", "// strings\n{\"appStrings\": []}", "not valid JSON"},
        {"no array", R"({"strings": []})", "has no \"appStrings\" array"},
        {"array of wrong type", R"({"appStrings": {"key": "A"}})", "\"appStrings\" is not an array"},
        {"array root", R"([{"key": "A", "en": "a"}])", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, entries left by one case could hide or cause a failure in the next one.
        clearTables();
        if (c.content) folder.writeAsset(kAppStringsFile, c.content);
        engine::LogCapture log;
        loadAppStrings(kAppStringsFile);
        EXPECT_TRUE(g_mapMultiLang.empty());
        EXPECT_TRUE(log.contains(std::string(kAppStringsFile) + ": " + c.logged, engine::LogLevel::Warning));
        // With an empty table a lookup still answers, with the key as its text.
        EXPECT_EQ(AfxGetStringByLang("A"), "A");
    }
}

TEST_F(HomeStringTable, AByteOrderMarkIsSkipped) {
    // The three mark bytes stand in an ordinary literal because a raw string would keep the \x
    // escapes as plain characters.
    folder.writeAsset(kAppStringsFile,
                      std::string("\xEF\xBB\xBF") + R"({"appStrings": [{"key": "A", "en": "a"}]})");
    engine::LogCapture log;
    loadAppStrings(kAppStringsFile);
    EXPECT_EQ(AfxGetStringByLang("A"), "a");
    EXPECT_FALSE(log.contains("home", engine::LogLevel::Warning));
}

// Inside one entry the first of two equal members counts, the opposite of two entries with the
// same key, where the later one wins.
TEST_F(HomeStringTable, ADuplicateMemberIsLoggedAndTheFirstCounts) {
    folder.writeAsset(kAppStringsFile, R"({"appStrings": [{"key": "A", "en": "first", "en": "second"}]})");
    engine::LogCapture log;
    loadAppStrings(kAppStringsFile);
    EXPECT_EQ(AfxGetStringByLang("A"), "first");
    EXPECT_TRUE(log.contains(std::string(kAppStringsFile) + ": member \"en\" appears twice"));
}

using HomeRoomList = HomeContentFixture;

TEST_F(HomeRoomList, FieldsDefaultsAndWrongTypes) {
    // One full room, one without an id, one with mistyped members and one whose id is 2 to the
    // power of 32, just too large. All four stay in the list, since a bad member costs that member
    // and not the room.
    folder.writeAsset(kRoomInfoFile, R"({"rooms": [
      {"id": 51, "folder": "living", "name": "Living room", "name_de": "Wohnzimmer", "description": "Cosy",
       "desc_fr": "Douillet", "streamingAssets": false, "clientArt": "grandma", "minLevel": 3, "cost": 40,
       "minFameLevel": 1, "rewardItemOption": 2, "rewardItemType": "coin", "secondaryExpansionId": 9,
       "thumbnailFolder": "t", "prefab": "p", "bundleName": "b"},
      {"name": "No id", "streamingAssets": 1},
      {"id": "58", "folder": 5, "streamingAssets": null, "cost": 2.5, "name": null},
      {"id": 4294967296, "name": "Too big"}
    ]})");
    engine::LogCapture log;
    loadRoomList(kRoomInfoFile);
    ASSERT_EQ(g_vecRoomsInfo.size(), 4u);
    const ROOMINFO& first = g_vecRoomsInfo[0];
    EXPECT_EQ(first.id, 51);
    EXPECT_EQ(first.folder, "living");
    EXPECT_FALSE(first.streamingAssets);
    EXPECT_EQ(first.clientArt, "grandma");
    EXPECT_EQ(first.minLevel, 3);
    EXPECT_EQ(first.cost, 40);
    EXPECT_EQ(first.secondaryExpansionId, 9);
    EXPECT_EQ(first.rewardItemType, "coin");
    EXPECT_FALSE(g_vecRoomsInfo[1].streamingAssets) << "only the literal true counts";
    // Absent members keep the values of a fresh ROOMINFO, so the expected room differs from it in
    // two fields. The number 1 for streamingAssets gives false, while the null in the third room
    // leaves the default of true.
    ROOMINFO defaults;
    defaults.name = "No id";
    defaults.streamingAssets = false;
    EXPECT_EQ(g_vecRoomsInfo[1], defaults);
    ROOMINFO mistyped;  // every mistyped or null member keeps its default
    EXPECT_EQ(g_vecRoomsInfo[2], mistyped);
    // Cut down to 32 bits the number would become 0, which could pass for a real id. It is dropped
    // and the default of -1 stays.
    EXPECT_EQ(g_vecRoomsInfo[3].id, -1) << "an id outside 32 bits is not an id";
    EXPECT_TRUE(log.contains(std::string(kRoomInfoFile) + ": member \"id\" is not a 32-bit integer"));
    EXPECT_TRUE(log.contains("member \"folder\" is not a string"));
    EXPECT_TRUE(log.contains("member \"cost\" is not a 32-bit integer"));
    EXPECT_TRUE(log.contains("member \"streamingAssets\" is not true or false"));

    EXPECT_EQ(AfxGetRoomInfo(51), first);
    // The second, third and fourth rooms all carry -1 here, and the search stops at the first
    // match in file order.
    EXPECT_EQ(AfxGetRoomInfo(-1).name, "No id") << "the first room whose id was absent";
    // An unknown id gives a default room and not an error, so a caller has to look at the id to
    // tell the two apart.
    EXPECT_EQ(AfxGetRoomInfo(99), ROOMINFO());
    EXPECT_TRUE(AfxGetRoomInfo(99).streamingAssets);
}

TEST_F(HomeRoomList, NamesAndDescriptionsByLanguage) {
    ROOMINFO room;
    room.name = "Living room";
    room.name_de = "Wohnzimmer";
    room.name_pt_br = "Sala";
    room.description = "Cosy";
    room.desc_fr = "Douillet";
    struct Case {
        int language;
        const char* name;
        const char* description;
    };
    // Name and description fall back to English separately. Language 4 has a German name but no
    // German description, so it gives "Wohnzimmer" with "Cosy", and language 2 is the reverse.
    const Case cases[] = {{0, "Living room", "Cosy"},     {4, "Wohnzimmer", "Cosy"},
                          {2, "Living room", "Douillet"}, {14, "Sala", "Cosy"},
                          {7, "Living room", "Cosy"},     {9, "Living room", "Cosy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        g_CurrentLanguage = c.language;
        EXPECT_EQ(room.getName(), c.name);
        EXPECT_EQ(room.getDescription(), c.description);
    }
}

// Indices count from 1 and the ids follow no formula: index 2 is 58 and index 8 is 52, so the
// table is the rule. Anything outside 1 to 20 gives -1.
TEST(HomeRoomIds, VirtualIdsOfTheRoomIndices) {
    const int expected[] = {51, 58, 60, 56, 57, 55, 59, 52, 54, 53, 61, 66, 68, 69, 63, 70, 64, 67, 73, 65};
    for (int index = 1; index <= 20; ++index) EXPECT_EQ(AfxGetVirtualId(index), expected[index - 1]) << index;
    for (int index : {0, -1, 21, 1000}) EXPECT_EQ(AfxGetVirtualId(index), -1) << index;
}

// The format is treated as plain text and never as a printf format, so "%s" or "%n" in a
// translated string cannot ask for arguments that were not passed. A doubled percent sign also
// stays doubled.
TEST(HomeTexts, AnAmountReplacesTheFirstPercentDAndNothingElseIsAFormat) {
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"+%d coins", "+250 coins"},
        {"%d of %d", "250 of %d"},
        {"%s %n %x %d", "%s %n %x 250"},
        {"no amount", "no amount"},
        {"", ""},
        {"100%% %d", "100%% 250"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatAmount(c.format, 250), c.text) << c.format;
}

using HomeJsonUtil = HomeContentFixture;

// On an object root the search hands over the member's value. A null member counts as not found,
// and since a value moved out leaves null behind, the second search for "rooms" fails in the same
// way.
TEST_F(HomeJsonUtil, FindGroupMovesTheValueOutOnce) {
    JsonUtil json(R"({"rooms": [1, 2], "none": null})", LOADTYPE_TEXT);
    rapidjson::Value out;
    EXPECT_FALSE(json.FindGroup("none", out));
    EXPECT_FALSE(json.FindGroup("absent", out));
    EXPECT_TRUE(out.IsNull());
    ASSERT_TRUE(json.FindGroup("rooms", out));
    EXPECT_EQ(out.Size(), 2u);
    // The 5 is a marker: were the output cleared or overwritten by a failed search, the check
    // below would see it.
    rapidjson::Value again(5);
    EXPECT_FALSE(json.FindGroup("rooms", again));
    EXPECT_EQ(again.GetInt(), 5) << "a failed search leaves the caller's value";
}

TEST_F(HomeJsonUtil, ElementSearchesOnAnArrayRoot) {
    const char* text =
        R"([{"id": 1, "name": "a"}, 7, {"id": 2, "name": "b", "tag": null}, {"id": 3, "name": "b"}])";
    struct Case {
        const char* what;
        std::function<bool(JsonUtil&, rapidjson::Value&)> find;
        int id;  // 0: nothing found
    };
    // On an array root a match hands over the whole element, not the member, which is why the
    // cases name ids. The bare 7 is passed over. "b" occurs in elements 2 and 3 and the first one
    // wins. An empty set of pairs has nothing to fail on, so the first object matches.
    const Case cases[] = {
        {"non-null member", [](JsonUtil& j, rapidjson::Value& v) { return j.FindGroup("name", v); }, 1},
        {"null member", [](JsonUtil& j, rapidjson::Value& v) { return j.FindGroup("tag", v); }, 0},
        {"string", [](JsonUtil& j, rapidjson::Value& v) { return j.FindGroup("name", std::string("b"), v); },
         2},
        {"integer", [](JsonUtil& j, rapidjson::Value& v) { return j.FindGroup("id", 3, v); }, 3},
        {"pairs of text",
         [](JsonUtil& j, rapidjson::Value& v) {
             // The map's value type selects the overload, text here and int in the cases below.
             return j.FindGroup(std::map<std::string, std::string>{{"name", "b"}}, v);
         },
         2},
        {"pairs of int",
         [](JsonUtil& j, rapidjson::Value& v) {
             // No element has id 4, so this is the case of well formed pairs without a match.
             return j.FindGroup(std::map<std::string, int>{{"id", 4}}, v);
         },
         0},
        {"empty pairs",
         [](JsonUtil& j, rapidjson::Value& v) { return j.FindGroup(std::map<std::string, int>{}, v); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, because a successful search moves its element out of the
        // document.
        JsonUtil json(text, LOADTYPE_TEXT);
        rapidjson::Value out;
        bool found = c.find(json, out);
        EXPECT_EQ(found, c.id != 0);
        // After a failed search out is still null, and rapidjson does not allow a member lookup on
        // a null value.
        if (found) {
            EXPECT_EQ(out["id"].GetInt(), c.id);
        }
    }
    JsonUtil object(R"({"id": 1})", LOADTYPE_TEXT);
    rapidjson::Value out;
    // The member id with the value 1 does exist here, so it is the object root alone that makes
    // the search fail.
    EXPECT_FALSE(object.FindGroup("id", 1, out)) << "element searches find nothing on an object root";
}

}  // namespace

namespace {

TEST_F(HomeJsonUtil, TheLevelInfoTableIsReadOnceByGid) {
    folder.writeAsset("levels/ld.json", R"([
      {"gid": 3, "game_mode": 2, "collect_data": "red", "move_count": 20},
      {"gid": 4},
      {"gid": 3, "game_mode": 1, "star_point_1": 100},
      7
    ])");
    // The table is static and the fixture's clearTables does not touch it, so it is emptied here
    // before the load and again at the end.
    JsonUtil::m_mapLd.clear();
    JsonUtil::LoadLevelInfo();
    // Gid 3 occurs twice and the 7 is skipped, which leaves gids 3 and 4. The size is checked
    // before the indexing below, since indexing a map adds a missing key.
    ASSERT_EQ(JsonUtil::m_mapLd.size(), 2u);
    EXPECT_EQ(JsonUtil::m_mapLd[3]["game_mode"], "1") << "a later gid replaces an earlier one";
    EXPECT_EQ(JsonUtil::m_mapLd[3]["star_point_1"], "100");
    // The later entry replaces the whole row, so "red" from the first gid 3 is gone. A missing
    // text column reads as an empty string and a missing number as "0", as numbers are kept as
    // text.
    EXPECT_EQ(JsonUtil::m_mapLd[3]["collect_data"], "");
    EXPECT_EQ(JsonUtil::m_mapLd[4]["move_count"], "0");
    // Gid 4 gives nothing but its gid, yet its row has the full eight columns.
    EXPECT_EQ(JsonUtil::m_mapLd[4].size(), 8u);
    // The file now holds no levels, so a second read that rebuilt the table would leave it empty.
    folder.writeAsset("levels/ld.json", "[]");
    JsonUtil::LoadLevelInfo();
    EXPECT_EQ(JsonUtil::m_mapLd.size(), 2u) << "read once";
    JsonUtil::m_mapLd.clear();
}

}  // namespace
