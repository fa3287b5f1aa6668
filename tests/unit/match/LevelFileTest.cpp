// Level files: the test levels use every code bit and load as expected; missing and broken files make
// the level fail to set up, with a log line naming the file.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "match/Level.h"

namespace {

// Loads level files from the test data folder and compares the decoded fields with known values,
// then writes faulty files to a temporary folder and expects the load to fail. The bit coverage
// test parses the same files with rapidjson directly, so it sees the raw codes and not what the
// level made of them. Where a log line is expected, the capture is created before the load, since
// the line is written during it. Tests that write files remove their folder at the end.
const std::string kLevels = std::string(ROOMVISTA_TEST_DATA) + "/levels/";
const char* const kLevelFiles[] = {"basic.txt", "conveyers.txt", "obstacles.txt", "drops.txt"};

// Binary mode keeps a byte order mark and CR LF line ends as they are on disk. A file that cannot
// be opened gives an empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<Level> loadFile(const std::string& name) {
    auto level = std::make_unique<Level>();
    // The fatal ASSERT macros need a function returning void, so a failed load is recorded here
    // and the level is still returned to the caller.
    EXPECT_TRUE(level->initWithFile(1, kLevels + name)) << name;
    return level;
}

/// The codes of every test level, OR-ed per kind: map codes, layout codes and generator kind codes.
struct CodeBits {
    // The fields start at zero and only gain bits, so one CodeBits can gather several files.
    uint32_t map = 0, layout = 0, generatorKinds = 0;
};

void collectCodes(const rapidjson::Value& document, CodeBits& bits) {
    auto orTriples = [&](const char* key, uint32_t& into) {
        const rapidjson::Value& triples = document[key];
        // Starts at the third number and steps by three, so it visits codes and passes over rows
        // and columns: in [4, 0, 9, 4, 1, 6] it reads 9 and 6 and adds 15. The numbers must be
        // unsigned, as GetUint asserts on anything else.
        for (rapidjson::SizeType i = 2; i < triples.Size(); i += 3) into |= triples[i].GetUint();
    };
    orTriples("map", bits.map);
    orTriples("layout", bits.layout);
    const rapidjson::Value& records = document["generators"];
    // A record is row, column, weight and count, followed by that many kind codes, so a record
    // with two kinds at index 0 puts the next one at index 6. The condition makes sure that the
    // four leading numbers are there.
    for (rapidjson::SizeType at = 0; at + 4 <= records.Size();) {
        int count = records[at + 3].GetInt();
        // A negative count must end the walk: with -4 the step below would be zero and the loop
        // would never finish.
        if (count < 0) break;
        for (int k = 0; k < count; ++k) bits.generatorKinds |= records[at + 4 + k].GetUint();
        at += 4 + count;
    }
}

}  // namespace

TEST(LevelFiles, TogetherUseEveryCodeBit) {
    CodeBits bits;
    for (const char* name : kLevelFiles) {
        SCOPED_TRACE(name);
        std::string text = readFile(kLevels + name);
        // Parsing from a plain C string does not skip a byte order mark, so it is removed first.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        rapidjson::Document document;
        document.Parse(text.c_str());
        ASSERT_FALSE(document.HasParseError());
        collectCodes(document, bits);
    }
    // The union over the files has to be full, so dropping a code from one file fails here only
    // when no other file uses its bits.
    EXPECT_EQ(bits.map, 0xFFFFFFFFu);
    EXPECT_EQ(bits.layout, 0xFFFFFFFFu);
    EXPECT_EQ(bits.generatorKinds, 0xFFFFFFFFu);
}

TEST(LevelFiles, BasicLevel) {
    auto level = loadFile("basic.txt");
    EXPECT_EQ(level->_remain, 20);
    EXPECT_EQ(level->targetCount, 2);
    EXPECT_EQ(level->targets[1], (LevelTarget{TargetType::Grass, 5, 5}));
    EXPECT_EQ(level->colorCount, 5);
    ASSERT_EQ(level->boardCount, 1);
    EXPECT_TRUE(level->cells[8][0].exit);
    EXPECT_TRUE(level->cells[8][0].hideExitArrow);
    EXPECT_TRUE(level->cells[4][4].passThrough);
    // The cell lets pieces through without being present: the two flags are separate bits of the
    // map code.
    EXPECT_FALSE(level->cells[4][4].present);
    EXPECT_EQ(level->cells[5][8].gravity, pro::Direction::Right);
    EXPECT_EQ(level->cells[0][0].getGenKindCount(), 2);
    EXPECT_EQ(level->cells[0][8].genKinds[0].type, CandyType::Bomb);
    EXPECT_EQ(level->initCandies[1][8].bottom, 1);
    // A layout code can give a cell a bottom value while its id stands for no piece type.
    EXPECT_EQ(level->getCandyType(level->initCandies[1][8].id), CandyType::None);
    ASSERT_EQ(level->tutorials.count(), 2);
    EXPECT_EQ(level->tutorials[0].text, "Swap these two\r\nto match");
    EXPECT_EQ(level->tutorials[0].cells.count(), 2);
}

TEST(LevelFiles, ConveyerLevelWithByteOrderMarkAndCrLf) {
    auto level = loadFile("conveyers.txt");
    EXPECT_EQ(level->mode, 1);
    ASSERT_EQ(level->targetCount, 1);
    EXPECT_EQ(level->targets[0], (LevelTarget{TargetType::Green, 20, 20}));
    ASSERT_EQ(level->boardCount, 2);
    EXPECT_TRUE(level->boards[0].intersectWith(level->boards[1]));
    EXPECT_EQ(level->boards[1].link, 1);
    ASSERT_EQ(level->conveyerChains.count(), 3);
    EXPECT_EQ(level->conveyerChains[0].count(), 10);
    EXPECT_EQ(level->conveyerChains[1].count(), 8);
    EXPECT_EQ(level->conveyerChains[2].count(), 3);
    // The first element is spelled as a pair so that the type of the braced list can be deduced;
    // the others follow it.
    for (auto [row, col] : {std::pair{0, 6}, {0, 7}, {0, 8}}) {
        EXPECT_EQ(level->cells[row][col].conveyer, ConveyerType::None);
    }
    // 255 is the largest number that the eight bits of a portal field can hold.
    EXPECT_EQ(level->cells[8][6].portalIn, 255);
    EXPECT_EQ(level->cells[0][11].portalOut, 255);
    // 15 sets all four wall bits at once.
    EXPECT_EQ(level->cells[3][7].walls, static_cast<pro::TDirection>(15));
}

TEST(LevelFiles, ObstacleLevel) {
    engine::LogCapture capture;
    auto level = loadFile("obstacles.txt");
    EXPECT_TRUE(capture.contains("obstacles.txt: generator record with -1 kinds", engine::LogLevel::Warning));
    // With at most ten cells in a chain, ten and two are what a vertical run of twelve gives.
    ASSERT_EQ(level->shutterChains.count(), 2);
    EXPECT_EQ(level->shutterChains[0].count(), 10);
    EXPECT_EQ(level->shutterChains[1].count(), 2);
    EXPECT_EQ(level->initCandies[7][0],
              (InitCandyInfo{InitCandyId::Nut, CandyColor::None, 3, 4, 1, 2, 3, 0}));
    EXPECT_EQ(level->initCandies[1][0].param, 255);
    const CellInfo& three = level->cells[0][0];
    EXPECT_EQ(three.getGenKindCount(), 2);
    EXPECT_EQ(three.genKinds[1], (CandyKind{CandyType::Horizontal, CandyColor::Yellow, 0}));
    // A weight of 0 is a real value and must not turn into the default of 7.
    EXPECT_EQ(level->cells[0][1].generatorWeight, 0);
    // The param is the signed upper half of a kind code, so 0x7FFF gives 32767 here and 0xFFFF
    // gives the -1 of the next check.
    EXPECT_EQ(level->cells[0][1].genKinds[0], (CandyKind{CandyType::Sculpture, CandyColor::None, 32767}));
    EXPECT_EQ(level->cells[0][2].genKinds[0], (CandyKind{CandyType::Nut, static_cast<CandyColor>(255), -1}));
    EXPECT_EQ(level->cells[0][3].getGenKindCount(), 1);
    EXPECT_EQ(level->cells[0][5].getGenKindCount(), 0);  // after the record with a negative count
    EXPECT_EQ(level->cells[0][5].generatorWeight, 7);
}

TEST(LevelFiles, DropLevelQueuesDropsAndTheBoardTakesThemOut) {
    auto level = loadFile("drops.txt");
    ASSERT_EQ(level->targetCount, 2);  // the third entry of "targets" is never read
    EXPECT_EQ(level->_pendingDrops.count(), 20);
    engine::Random::seed(9);
    // Asking for the initial piece of a cell takes drops from the queue as a side effect, so each
    // cell is asked exactly once: 20 - 1 - 2 leaves 17.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col)
            level->getInitCandyKind({row, col}, CandyColor::None, CandyColor::None);
    }
    EXPECT_EQ(level->_pendingDrops.count(), 17);  // one drop, and two in the drop baker's master cell
    EXPECT_EQ(level->_dropAllowance, 0);
    // Resetting must refill the queue and restore the allowance, or a second play of the level
    // would start short of drops.
    level->reset();
    EXPECT_EQ(level->_pendingDrops.count(), 20);
    EXPECT_EQ(level->_dropAllowance, 1);
}

TEST(LevelFiles, InitReadsTheNumberedFileThroughTheFileSystem) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(testing::TempDir()) / "model_level_files";
    fs::create_directories(root / "level");
    // init builds the path from the level number, so the copy has to be level/7.txt under the
    // search path. Overwriting lets the test run again when an earlier run left its folder behind.
    fs::copy_file(kLevels + "basic.txt", root / "level" / "7.txt", fs::copy_options::overwrite_existing);
    engine::FileSystem& files = engine::FileSystem::instance();
    files.addSearchPath(root.string(), true);

    // A null JSON value is enough as the entry; the moves and the index checked below do not
    // depend on it.
    rapidjson::Value entry;
    Level level7;
    EXPECT_TRUE(level7.init(7, entry));
    EXPECT_EQ(level7.getIndex(), 7);
    EXPECT_EQ(level7._remain, 20);

    engine::LogCapture capture;
    Level level8;
    EXPECT_FALSE(level8.init(8, entry));
    EXPECT_TRUE(capture.contains("level/8.txt", engine::LogLevel::Error));

    // The file system is a single shared instance, so the search path must go before later tests
    // run.
    files.clearSearchPaths();
    fs::remove_all(root);
}

TEST(LevelFiles, MissingOrBrokenFilesFailToSetUp) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(testing::TempDir()) / "model_bad_levels";
    fs::create_directories(folder);
    struct Case {
        const char* name;
        const char* text;  // none: the file is not written
    };
    const Case cases[] = {
        {"missing.txt", nullptr},
        {"empty.txt", ""},
        {"cut.txt", R"({"movecount": 20, "map": [0, 0, 1,)"},
        {"trailing.txt", R"({"movecount": 20},)"},
        {"comment.txt", "// level\n{}"},
        {"array.txt", "[]"},
        {"binary.txt", "\x89PNG\r\n\x1a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (folder / c.name).string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the level reads it. A null text writes nothing and leaves the file missing.
        if (c.text != nullptr) std::ofstream(path, std::ios::binary) << c.text;
        // A new capture for each case keeps an earlier error from satisfying this check.
        engine::LogCapture capture;
        auto level = std::make_unique<Level>();
        EXPECT_FALSE(level->initWithFile(4, path));
        EXPECT_TRUE(capture.contains(c.name, engine::LogLevel::Error));
    }
    fs::remove_all(folder);
}

TEST(LevelFiles, WrongTypesAndOversizeRegionsStillLoad) {
    engine::LogCapture capture;
    auto level = std::make_unique<Level>();
    ASSERT_TRUE(
        level->initWithText(2, R"({"movecount": "20", "color": 7, "targets": [{"target": 1, "count": "5"}],
        "boards": [{"startRow": 0, "startCol": 0, "rows": 12, "cols": 9},
                   {"startRow": 0, "startCol": 0, "rows": 9, "cols": 9}]})",
                            "level/2.txt"));
    // The move count is a string and reads as 0. The only target has a string as its count, so it
    // is not a valid goal and is left out.
    EXPECT_EQ(level->_remain, 0);
    EXPECT_EQ(level->targetCount, 0);
    ASSERT_EQ(level->boardCount, 1);
    // Board 0 has twelve rows, more than the ten allowed, and is skipped. The second region takes
    // its place and gets index 0.
    EXPECT_EQ(level->boards[0], (BoardInfo{0, 0, 0, 9, 9, 0}));
    EXPECT_TRUE(capture.contains("level/2.txt: board 0", engine::LogLevel::Warning));
}
