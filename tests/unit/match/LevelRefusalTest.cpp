// Level files that parse but cannot be played: each is refused with an error line naming the file and the
// key at fault, so the level never starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "match/Level.h"

namespace {

/// A level file of one 1 x 1 board with 20 moves and three colours, with one key replaced.
std::string levelText(const std::string& moves = "20", const std::string& colors = "7",
                      const std::string& boards = R"([{"startRow": 0, "startCol": 0, "rows": 1, "cols": 1}])",
                      const std::string& map = "[0, 0, 1]") {
    // The arguments are pasted in as raw JSON rather than as values, so a case can swap the number
    // 20 for an empty array or a quoted word. With the defaults, colour mask 7 sets three bits and
    // the map triple marks row 0, column 0 as present.
    return R"({"movecount": )" + moves + R"(, "color": )" + colors + R"(, "boards": )" + boards +
           R"(, "map": )" + map + "}";
}

class LevelRefusal : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(_folder); }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string write(const std::string& name, const std::string& text) {
        std::string path = (_folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller hands the path to the level.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path _folder = std::filesystem::path(testing::TempDir()) / "level_refusal";
};

TEST_F(LevelRefusal, APlayableFileLoads) {
    engine::LogCapture capture;
    auto level = std::make_unique<Level>();
    EXPECT_TRUE(level->initWithFile(1, write("good.txt", levelText())));
    EXPECT_FALSE(capture.contains("good.txt", engine::LogLevel::Error));
}

TEST_F(LevelRefusal, UnplayableFilesAreRefusedNamingTheKey) {
    struct Case {
        const char* name;
        std::string text;
        const char* key;
    };
    // Each row breaks one thing in the playable text. A board whose map has no present cell is
    // blamed on "boards", not "map", and mask 3 sets two colour bits where the playable file has
    // three.
    const Case cases[] = {
        {"no_boards.txt", levelText("20", "7", "[]"), "\"boards\""},
        {"board_without_cells.txt", levelText("20", "7",
                                              R"([{"startRow": 0, "startCol": 0, "rows": 1, "cols": 1}])", "[]"),
         "\"boards\""},
        {"huge_board.txt", levelText("20", "7", R"([{"startRow": 0, "startCol": 0, "rows": 70, "cols": 70}])"),
         "\"boards\""},
        {"no_moves.txt", levelText("0"), "\"movecount\""},
        {"moves_as_text.txt", levelText("\"twenty\""), "\"movecount\""},
        {"two_colours.txt", levelText("20", "3"), "\"color\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an error logged by an earlier file from satisfying
        // this check.
        engine::LogCapture capture;
        auto level = std::make_unique<Level>();
        EXPECT_FALSE(level->initWithFile(1, write(c.name, c.text)));
        // The key carries its own quotes, so the first case looks for no_boards.txt: "boards" in
        // the log. Matching from the file name onward works whatever folder stands before it.
        EXPECT_TRUE(capture.contains(std::string(c.name) + ": " + c.key, engine::LogLevel::Error));
    }
}

}  // namespace
