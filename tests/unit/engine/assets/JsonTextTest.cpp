// parseJsonText: strict JSON with a byte-order mark skipped, refused past the nesting limit with a line.
#include "engine/assets/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(JsonText, NestingDepthByTable) {
    struct Case {
        std::string text;
        int depth;
    };
    // Both kinds of bracket count: in the third row the braces and square brackets open levels 1,
    // 2, 3 and 4 in turn.
    const Case cases[] = {
        {"3", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[[", "\"[[[[\\"])", 1},  // brackets inside strings, escaped quotes included, do not count
        {"]]]][", 1},                       // stray closers never go below 0
        {std::string(1000, '['), 129},      // counting stops just past the limit
    };
    for (const Case& c : cases) EXPECT_EQ(engine::jsonNestingDepth(c.text), c.depth) << c.text.substr(0, 40);
}

TEST(JsonText, ParsesStrictJsonAndSkipsAByteOrderMark) {
    rapidjson::Document document;
    EXPECT_TRUE(engine::parseJsonText(document, "\xEF\xBB\xBF{\"a\": [1, 2]}", "x.json", "test"));
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document["a"].Size(), 2u);
    // Exactly 128 levels, the deepest text still accepted.
    const std::string limit = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_TRUE(engine::parseJsonText(document, limit, "deep.json", "test"));
}

TEST(JsonText, RefusesTooDeepAndBrokenTextWithALineNamingTheSource) {
    struct Case {
        std::string text;
        const char* says;
    };
    // The first row is well-formed, so only the depth limit can refuse it. The second never closes
    // its 129 braces yet is reported as too deep, which means that the depth is checked before
    // syntax errors are reported.
    const Case cases[] = {
        {std::string(140000, '[') + std::string(140000, ']'), "nested deeper than 128"},
        {std::string(engine::kMaxJsonDepth + 1, '{'), "nested deeper"},
        {R"({"a": 1,})", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        rapidjson::Document document;
        // The name levels.txt only serves the log line; no such file is written.
        EXPECT_FALSE(engine::parseJsonText(document, c.text, "levels.txt", "test"));
        // A refused text leaves the document null, so a caller never sees a half-built tree.
        EXPECT_TRUE(document.IsNull());
        EXPECT_TRUE(log.contains("levels.txt", engine::LogLevel::Error));
        EXPECT_TRUE(log.contains(c.says, engine::LogLevel::Error)) << c.says;
    }
}

}  // namespace
