// LevelInfo: decoding the keys of a level file by table, and reading missing or wrongly typed values as
// their defaults.
#include "match/LevelInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/unit/match/LevelJsonText.h"

using level_text::parse;
using level_text::triples;

// Checks the reading of a level in layers: single codes are decoded straight into cells and
// pieces, then whole JSON texts go through the parser, and finally board limits and malformed
// texts are tried. Most tests run a table of cases, with a trace naming the case that failed.
// Missing or mistyped values are expected to become defaults without failing the load, whereas
// text that is no JSON object is refused with an error. Warnings are checked through a log capture
// that is created before the parse.
TEST(LevelInfoDecode, MapCodesByBit) {
    using pro::Direction;
    using pro::TDirection;
    struct Case {
        uint32_t code;
        bool present, passThrough, hideExitArrow, exit;
        int portalIn, portalOut;
        int gravity, walls, conveyer;
    };
    const Case cases[] = {
        {0x00000000, false, false, false, false, 0, 0, 1, 0, 0},
        {0x00000001, true, false, false, false, 0, 0, 1, 0, 0},
        {0x00000002, false, true, false, false, 0, 0, 1, 0, 0},
        {0x00000004, false, false, true, false, 0, 0, 1, 0, 0},
        {0x00000008, false, false, false, true, 0, 0, 1, 0, 0},
        {0x00000011, true, false, false, false, 1, 0, 1, 0, 0},
        {0x00000FF0, false, false, false, false, 255, 0, 1, 0, 0},
        {0x00001000, false, false, false, false, 0, 1, 1, 0, 0},
        {0x000FF000, false, false, false, false, 0, 255, 1, 0, 0},
        {0x00100000, false, false, false, false, 0, 0, 1, 0, 0},
        {0x00200000, false, false, false, false, 0, 0, 2, 0, 0},
        {0x00400000, false, false, false, false, 0, 0, 4, 0, 0},
        {0x00800000, false, false, false, false, 0, 0, 8, 0, 0},
        {0x00300000, false, false, false, false, 0, 0, 3, 0, 0},
        {0x01000000, false, false, false, false, 0, 0, 1, 1, 0},
        {0x02000000, false, false, false, false, 0, 0, 1, 2, 0},
        {0x0F000000, false, false, false, false, 0, 0, 1, 15, 0},
        {0x10000000, false, false, false, false, 0, 0, 1, 0, 1},
        {0xC0000000, false, false, false, false, 0, 0, 1, 0, 12},
        {0xF0000000, false, false, false, false, 0, 0, 1, 0, 15},
        {0xFFFFFFFF, true, true, true, true, 255, 255, 15, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        CellInfo cell;
        // Leftover values are put in first, so the comparison fails if init does not clear what an
        // earlier use of the cell left behind.
        cell.genKinds[0] = CandyKind{CandyType::Bomb, CandyColor::None, 0};
        cell.conveyerNext = pro::IntVec2(2, 2);
        cell.init(3, 4, c.code);
        // The expected cell starts from the defaults and gets only the decoded fields. Comparing
        // whole cells then also catches a code that changes a field it should not touch.
        CellInfo expected;
        expected.row = 3;
        expected.col = 4;
        expected.present = c.present;
        expected.passThrough = c.passThrough;
        expected.hideExitArrow = c.hideExitArrow;
        expected.exit = c.exit;
        expected.portalIn = c.portalIn;
        expected.portalOut = c.portalOut;
        expected.gravity = static_cast<Direction>(c.gravity);
        expected.walls = static_cast<TDirection>(c.walls);
        expected.conveyer = static_cast<ConveyerType>(c.conveyer);
        EXPECT_EQ(cell, expected);  // weight 7, no generator kinds, no conveyer links
    }
}

// A cell that was never decoded differs from one decoded from code 0: this one has gravity Down
// and row -1, whereas init gives gravity 1 for a code without gravity bits.
TEST(LevelInfoDecode, EmptyCellFallsDownUntilDecoded) {
    CellInfo cell;
    EXPECT_EQ(cell.row, -1);
    EXPECT_EQ(cell.gravity, pro::Direction::Down);
    EXPECT_EQ(cell.generatorWeight, 7);
    EXPECT_EQ(cell.conveyerPrev, pro::IntVec2::MINUS_ONE);
    EXPECT_EQ(cell.getGenKindCount(), 0);
}

TEST(LevelInfoDecode, LayoutCodesByField) {
    struct Case {
        uint32_t code;
        InitCandyInfo expected;  // id, color, param, bottom, frozen, sticky, tied, shutter
    };
    // Takes plain numbers and casts them, so the table can hold raw field values such as id 255 or
    // colour 15 whether or not the enums name them.
    auto info = [](int id, int color, int param, int bottom, int frozen, int sticky, int tied, int shutter) {
        return InitCandyInfo{static_cast<InitCandyId>(id),
                             static_cast<CandyColor>(color),
                             param,
                             bottom,
                             frozen,
                             sticky,
                             tied,
                             shutter};
    };
    // From the lowest bit, the fields are id (8 bits), colour (4), bottom (4), frozen (2), sticky
    // (3), shutter (1), tied (2) and param (8). The shutter bit lies below the tied bits although
    // the struct lists it last. 0x05000010 splits into id 16 and param 5, and 0x000040FF into id
    // 255 and bottom 4.
    const Case cases[] = {
        {0x00000000, info(0, 0, 0, 0, 0, 0, 0, 0)},       {0x000000FF, info(255, 0, 0, 0, 0, 0, 0, 0)},
        {0x00000301, info(1, 3, 0, 0, 0, 0, 0, 0)},       {0x00000F00, info(0, 15, 0, 0, 0, 0, 0, 0)},
        {0x000040FF, info(255, 0, 0, 4, 0, 0, 0, 0)},     {0x0000F000, info(0, 0, 0, 15, 0, 0, 0, 0)},
        {0x00030000, info(0, 0, 0, 0, 3, 0, 0, 0)},       {0x001C0000, info(0, 0, 0, 0, 0, 7, 0, 0)},
        {0x00200000, info(0, 0, 0, 0, 0, 0, 0, 1)},       {0x00C00000, info(0, 0, 0, 0, 0, 0, 3, 0)},
        {0x05000010, info(16, 0, 5, 0, 0, 0, 0, 0)},      {0xFF000000, info(0, 0, 255, 0, 0, 0, 0, 0)},
        {0xFFFFFFFF, info(255, 15, 255, 15, 3, 7, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        InitCandyInfo decoded;
        decoded.init(c.code);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(LevelInfoDecode, PieceCodesMapToTypes) {
    using T = CandyType;
    // The index in this list is the piece code, so the order matters; entry 0 only fills the place
    // and is not looked up.
    const T listed[] = {T::None,        T::Color,    T::Horizontal, T::Vertical,  T::Bomb,
                        T::Plane,       T::Rainbow,  T::Apple,      T::Sculpture, T::Paperbox,
                        T::Drop,        T::Blocker,  T::Nut,        T::Bubble,    T::Giftbox,
                        T::PearPlatter, T::Timebomb, T::Carpetroll, T::Dropbaker, T::Ribbon};
    for (int code = 0; code <= 255; ++code) {
        SCOPED_TRACE(code);
        // Codes 1 to 19 follow the list and 255 means no piece. Every other code, which includes 0
        // and 20 to 254, falls back to a plain coloured piece.
        T expected = code >= 1 && code <= 19 ? listed[code] : (code == 255 ? T::None : T::Color);
        EXPECT_EQ(LevelInfo::getCandyType(static_cast<InitCandyId>(code)), expected);
    }
}

TEST(LevelInfoRead, GeneratorRecordsKeepTwoKindsAndSkipTheRest) {
    engine::LogCapture capture;
    // A kind code holds the type in its low byte, the colour in the next byte and a signed param
    // in the upper 16 bits.
    const uint32_t bomb = 0x00000004;
    const uint32_t line = 0x7FFFAB02;  // horizontal line, colour 0xAB, param 32767
    const uint32_t nut = 0xFFFF050C;   // nut, colour 5, param -1
    // The first record announces three kinds, and its third code must be stepped over although it
    // is not kept, or the record for (6, 7) would be read from the wrong place. The records for
    // (9, 9) and (8, 8) follow, with no kinds and with one.
    auto info = parse(R"({"generators": [3, 4, 5, 3, )" + std::to_string(line) + "," + std::to_string(nut) +
                      "," + std::to_string(bomb) + ", 6, 7, 2, 1, 255, 9, 9, 0, 0, 8, 8, 3000, 1, 4]}");
    const CellInfo& cell = info->cells[3][4];
    EXPECT_EQ(cell.generatorWeight, 5);
    EXPECT_EQ(cell.getGenKindCount(), 2);
    EXPECT_EQ(cell.genKinds[0], (CandyKind{CandyType::Horizontal, static_cast<CandyColor>(0xAB), 32767}));
    EXPECT_EQ(cell.genKinds[1], (CandyKind{CandyType::Nut, CandyColor::Purple, -1}));
    // The record after the skipped third code is read: code 255 is no kind.
    EXPECT_EQ(info->cells[6][7].generatorWeight, 2);
    EXPECT_EQ(info->cells[6][7].getGenKindCount(), 0);
    // A weight of 0 is stored as given, unlike the weight of 3000 below, which leaves the default
    // in place.
    EXPECT_EQ(info->cells[9][9].generatorWeight, 0);
    // A weight beyond the limit is ignored; the kinds of the record still count.
    EXPECT_EQ(info->cells[8][8].generatorWeight, 7);
    EXPECT_TRUE(
        capture.contains("test.txt: generator weight 3000 at (8, 8) ignored", engine::LogLevel::Warning));
    EXPECT_EQ(info->cells[8][8].genKinds[0].type, CandyType::Bomb);
}

TEST(LevelInfoRead, GeneratorReadingStopsAtANegativeCountOrAShortRecord) {
    struct Case {
        const char* generators;
        int weightAt00, weightAt11, weightAt22;
        bool warned;  // only a negative count is reported
    };
    // A weight of 7 means that the cell was not reached. In the row with the text "0" the count is
    // still readable, so its one kind is stepped over and (1, 1) is read. In the last row the
    // count reads 0, so the next record starts at the 4: it becomes row 4, column 1, weight 1 with
    // two kinds, is cut short by the end of the list, and (1, 1) keeps its 7.
    const Case cases[] = {
        {"[0,0,1,0, 1,1,2,-1, 2,2,3,0]", 1, 7, 7, true},  // a negative count ends the reading
        {"[0,0,1,0, 1,1,2,2,4]", 1, 7, 7, false},         // cut short by the end: ignored
        {"[0,0,1,0, 1,1,2]", 1, 7, 7, false},
        {"[50,0,1,0, 1,1,2,0, 2,2,3,0]", 7, 2, 3, false},  // a cell outside the grid skips only its record
        {"[\"0\",0,1,1,4, 1,1,2,0]", 7, 2, 7, false},      // so does a position that is no number
        {"[0,0,1,\"1\",4, 1,1,2,0]", 1, 7, 7, false},      // a count that is no number reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generators);
        engine::LogCapture capture;
        auto info = parse(std::string(R"({"generators": )") + c.generators + "}");
        EXPECT_EQ(info->cells[0][0].generatorWeight, c.weightAt00);
        EXPECT_EQ(info->cells[1][1].generatorWeight, c.weightAt11);
        EXPECT_EQ(info->cells[2][2].generatorWeight, c.weightAt22);
        // Compared with the expected flag in both directions, so a warning where none is due fails
        // as well.
        EXPECT_EQ(capture.contains("test.txt: generator record with -1 kinds", engine::LogLevel::Warning),
                  c.warned);
    }
}

TEST(LevelInfoRead, TargetsKeepTheFirstTwoValidEntries) {
    struct Case {
        const char* targets;
        std::vector<LevelTarget> expected;
    };
    // Only the first two entries are looked at. In the third row both are invalid, by a count of 0
    // and a type of 28, and the valid entry after them is still not used. An invalid first entry
    // does not leave a gap: in the first row the second entry becomes target 0.
    const Case cases[] = {
        {R"([{"target": 0, "count": 5}, {"target": 3, "count": 20}])", {{TargetType::Green, 20, 20}}},
        {R"([{"target": 7, "count": 5}, {"target": 16, "count": 2}, {"target": 3, "count": 9}])",
         {{TargetType::Line, 5, 5}, {TargetType::Drop, 2, 2}}},
        {R"([{"target": 5, "count": 0}, {"target": 28, "count": 4}, {"target": 2, "count": 1}])", {}},
        {R"([{"target": 27, "count": 1}])", {{TargetType::Marble, 1, 1}}},
        {R"([{"count": 3}, {"target": 4}])", {}},
        {R"([7, {"target": "4", "count": 2}])", {}},
        {R"([{"target": 1, "count": 100000}])", {{TargetType::Red, 9999, 9999}}},
        {R"({"target": 1, "count": 3})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        engine::LogCapture capture;
        auto info = parse(std::string(R"({"targets": )") + c.targets + "}");
        // This must stop the test on a mismatch, because the loop below indexes targets by the
        // expected size.
        ASSERT_EQ(info->targetCount, static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(info->targets[i], c.expected[i]);
        // The right side is true just for the case that contains 100000, so the warning must be
        // missing in all the others.
        EXPECT_EQ(capture.contains("goal count 100000 lowered to 9999", engine::LogLevel::Warning),
                  std::string(c.targets).find("100000") != std::string::npos);
    }
}

TEST(LevelInfoRead, ColourMaskGivesColoursInOrder) {
    struct Case {
        const char* color;
        std::vector<int> expected;
    };
    // Bit n of the mask switches on colour n + 1: 37 is 1 + 4 + 32, so bits 0, 2 and 5 give the
    // colours 1, 3 and 6. 64 is bit 6, beyond the six colours, and adds nothing, while -1 has
    // every bit set and gives all six. A string or a number with a fraction part reads as an empty
    // mask.
    const Case cases[] = {
        {"37", {1, 3, 6}}, {"63", {1, 2, 3, 4, 5, 6}}, {"0", {}},
        {"64", {}},        {"-1", {1, 2, 3, 4, 5, 6}}, {"\"37\"", {}},
        {"37.0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        auto info = parse(std::string(R"({"color": )") + c.color + "}");
        std::vector<int> colors;
        for (int i = 0; i < info->colorCount; ++i) colors.push_back(static_cast<int>(info->colors[i]));
        EXPECT_EQ(colors, c.expected);
    }
}

TEST(LevelInfoRead, TutorialStepsByTable) {
    // This is a raw string, so the JSON parser sees a doubled backslash before the n and delivers
    // a backslash and an n as two characters. Turning that pair into a line break is the work of
    // the level reader.
    auto info = parse(R"({"tutorials": [
        {"num": [1, 0, 5, 3, 5, 4], "key": "Swap\\nthese"},
        {"num": [0, 1, 7], "key": "Hello"},
        {"key": 5},
        17,
        {"num": [1], "key": "A\\n\\nB\\"},
        {"num": ["x", 2, 1, "y"]}
    ]})");
    ASSERT_EQ(info->tutorials.count(), 6);
    struct Expected {
        int type, panelPos;
        std::vector<pro::IntVec2> cells;
        std::string text;
    };
    // The numbers are type, panel position, and then row and column pairs. In [0, 1, 7] the 7 has
    // no partner and is dropped. [1] leaves the panel position at its default of 1. In the last
    // step the texts read as 0, which gives type 0 and the cell (1, 0). A lone backslash at the
    // end of a text stays as it is.
    const Expected expected[] = {
        {1, 0, {{5, 3}, {5, 4}}, "Swap\r\nthese"},
        {0, 1, {}, "Hello"},
        {0, 1, {}, ""},  // no "num" and a key that is no text: the empty step's values
        {0, 1, {}, ""},  // an entry that is no object still takes its turn number
        {1, 1, {}, "A\r\n\r\nB\\"},
        {0, 2, {{1, 0}}, ""},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const TutorialInfo* step = info->getTutorialInfo(i);
        // The pointer is used right below, so a missing step has to end the test here.
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->type, expected[i].type);
        EXPECT_EQ(step->panelPos, expected[i].panelPos);
        EXPECT_EQ(std::vector<pro::IntVec2>(step->cells.begin(), step->cells.end()), expected[i].cells);
        EXPECT_EQ(step->text, expected[i].text);
    }
    // An index just outside either end gives null and not the nearest step.
    EXPECT_EQ(info->getTutorialInfo(-1), nullptr);
    EXPECT_EQ(info->getTutorialInfo(6), nullptr);
}

TEST(LevelInfoRead, MapAndLayoutTriplesOutsideTheGridOrMistypedAreIgnored) {
    // The map triples try the last cell of the grid, a row of 40, a row of -1, a text as the row
    // and a text as the code. In the layout, 4278190084 is 0xFF000004, which is id 4 with param
    // 255, and the code 2.5 reads as 0.
    auto info = parse(R"({"map": [0, 0, 1, 39, 39, 1, 40, 0, 1, -1, 3, 1, "2", 2, 1, 3, 3, "1", 5, 5],
                          "layout": [39, 39, 4278190084, 0, 40, 1, 1, 1, 2.5, 2, 2]})");
    EXPECT_TRUE(info->cells[0][0].present);
    EXPECT_TRUE(info->cells[39][39].present);
    EXPECT_FALSE(info->cells[2][2].present);
    EXPECT_FALSE(info->cells[3][3].present);  // a code that is no number reads 0
    // The cell still knows its own place, although its code was unusable.
    EXPECT_EQ(info->cells[3][3].row, 3);
    EXPECT_FALSE(info->cells[5][5].present);  // a triple cut short is ignored
    EXPECT_EQ(info->initCandies[39][39].id, InitCandyId::Bomb);
    EXPECT_EQ(info->initCandies[39][39].param, 255);
    EXPECT_EQ(info->initCandies[1][1].id, InitCandyId{0});
}

TEST(LevelInfoRead, NegativeCodesAreTheirBits) {
    // Negative numbers are taken as 32-bit two's complement: -1 is 0xFFFFFFFF, so every field of
    // the map code is full.
    auto info = parse(R"({"map": [1, 1, -1], "layout": [1, 1, -16777215]})");
    // The belt value is decoded first and dropped later, when the belts are linked, since 15 has
    // no next cell.
    EXPECT_EQ(info->cells[1][1].conveyer, ConveyerType::None);  // 15: dropped as no belt
    EXPECT_EQ(info->cells[1][1].portalOut, 255);
    EXPECT_EQ(info->initCandies[1][1].param, 255);  // 0xFF000001
    EXPECT_EQ(info->initCandies[1][1].id, InitCandyId::Color);
}

TEST(LevelInfoRead, MissingKeysGiveAnEmptyLevel) {
    auto info = parse("{}");
    EXPECT_EQ(info->mode, 0);
    EXPECT_EQ(info->movecount, 0);
    EXPECT_EQ(info->targetCount, 0);
    EXPECT_EQ(info->scores, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(info->colorCount, 0);
    EXPECT_EQ(info->boardCount, 0);
    // Without any board the size stays that of the whole grid of 40 by 40.
    EXPECT_EQ(info->rows, 40);
    EXPECT_EQ(info->cols, 40);
    EXPECT_EQ(info->tutorials.count(), 0);
    EXPECT_EQ(info->conveyerChains.count(), 0);
    EXPECT_EQ(info->shutterChains.count(), 0);
    // A cell that the map does not mention is still set up as if its code were 0, with its own row
    // and column. That is why its gravity is Up here and not the Down of an untouched CellInfo.
    CellInfo absent;
    absent.init(12, 34, 0);
    EXPECT_EQ(info->cells[12][34], absent);
    EXPECT_EQ(info->cells[12][34].gravity, pro::Direction::Up);
    EXPECT_EQ(info->initCandies[12][34], InitCandyInfo{});
}

TEST(LevelInfoRead, WrongTypesReadAsDefaults) {
    auto info = parse(R"({"mode": "1", "movecount": 2.5, "targets": 3, "scores": [1, "2", 2.5, 4],
                          "color": [1], "boards": {"rows": 9}, "map": {}, "layout": "x", "generators": 5,
                          "tutorials": {"num": [1, 1]}})");
    EXPECT_EQ(info->mode, 0);
    EXPECT_EQ(info->movecount, 0);
    EXPECT_EQ(info->targetCount, 0);
    // Each score is read by itself: the text and the fraction become 0 without disturbing the
    // first one, and the fourth number has no slot.
    EXPECT_EQ(info->scores, (std::array<int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(info->colorCount, 0);
    EXPECT_EQ(info->boardCount, 0);
    EXPECT_EQ(info->tutorials.count(), 0);
    // 3000000000 is above 2147483647, the largest 32-bit signed value, so it has to read as 0 and
    // not wrap round to a negative count. A list with fewer than three scores leaves the rest at
    // 0.
    auto big = parse(R"({"movecount": 3000000000, "mode": 2, "scores": [5]})");
    EXPECT_EQ(big->movecount, 0);
    EXPECT_EQ(big->mode, 2);
    EXPECT_EQ(big->scores, (std::array<int32_t, 3>{5, 0, 0}));
}

TEST(LevelInfoRead, NegativeMoveCountReadsZeroWithAWarning) {
    engine::LogCapture capture;
    auto info = parse(R"({"movecount": -4})");
    EXPECT_EQ(info->movecount, 0);
    EXPECT_TRUE(capture.contains("test.txt", engine::LogLevel::Warning));
}

TEST(LevelInfoRead, ReadingAgainReplacesTheDescription) {
    auto info = parse(R"({"movecount": 9, "color": 7, "boards": [{"rows": 2, "cols": 2}],
                          "targets": [{"target": 1, "count": 2}], "tutorials": [{}], "map": [1, 1, 1]})");
    // The same object is read a second time with nearly every key gone, so a list or count that is
    // not cleared first would still show the values of the first text.
    ASSERT_TRUE(info->initWithJsonText(R"({"color": 1})", "again.txt"));
    EXPECT_EQ(info->movecount, 0);
    EXPECT_EQ(info->colorCount, 1);
    EXPECT_EQ(info->boardCount, 0);
    // The board count and the board list are separate, so both have to be back at zero.
    EXPECT_EQ(info->boards.count(), 0);
    EXPECT_EQ(info->targetCount, 0);
    EXPECT_EQ(info->tutorials.count(), 0);
    EXPECT_FALSE(info->cells[1][1].present);
}

TEST(LevelInfoBoards, RegionsAreReadInOrder) {
    auto info = parse(R"({"boards": [{"startRow": 0, "startCol": 0, "rows": 10, "cols": 9, "link": 3},
                                     {"startRow": 2, "startCol": 9, "rows": 8, "cols": 9}]})");
    ASSERT_EQ(info->boardCount, 2);
    ASSERT_EQ(info->boards.count(), 2);
    // The values are index, start row, start column, rows, columns and link. The index is the
    // place in the list, and a missing link reads as 0.
    EXPECT_EQ(info->boards[0], (BoardInfo{0, 0, 0, 10, 9, 3}));
    EXPECT_EQ(info->boards[1], (BoardInfo{1, 2, 9, 8, 9, 0}));
}

TEST(LevelInfoBoards, RegionsBreakingTheLimitsAreSkippedWithAWarning) {
    struct Case {
        const char* board;
        bool kept;
    };
    // A region may have at most 10 rows and 9 columns, at least one of each, and must lie inside
    // the 40 by 40 grid. The first case just fits, with 30 + 10 = 40 and 31 + 9 = 40, while a
    // start row of 31 would end at 41. The start row of 2147483647 must be refused too, although
    // adding the rows to it would overflow a 32-bit int.
    const Case cases[] = {
        {R"({"startRow": 30, "startCol": 31, "rows": 10, "cols": 9})", true},
        {R"({"startRow": 0, "startCol": 0, "rows": 1, "cols": 1})", true},
        {R"({"startRow": 0, "startCol": 0, "rows": 11, "cols": 9})", false},
        {R"({"startRow": 0, "startCol": 0, "rows": 10, "cols": 10})", false},
        {R"({"startRow": -1, "startCol": 0, "rows": 5, "cols": 5})", false},
        {R"({"startRow": 0, "startCol": -3, "rows": 5, "cols": 5})", false},
        {R"({"startRow": 31, "startCol": 0, "rows": 10, "cols": 9})", false},
        {R"({"startRow": 0, "startCol": 32, "rows": 10, "cols": 9})", false},
        {R"({"startRow": 0, "startCol": 0, "rows": 0, "cols": 9})", false},
        {R"({"startRow": 0, "startCol": 0, "rows": 5, "cols": -2})", false},
        {R"({"startRow": 2147483647, "startCol": 0, "rows": 5, "cols": 5})", false},
        {R"({"rows": "5", "cols": 5})", false},
        {R"([5, 5])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        engine::LogCapture capture;
        // A good region follows each tested one, to show that a refused region does not end the
        // reading.
        std::string ok = R"({"startRow": 0, "startCol": 0, "rows": 3, "cols": 3})";
        auto info = parse(std::string(R"({"boards": [)") + c.board + "," + ok + "]}");
        ASSERT_EQ(info->boardCount, c.kept ? 2 : 1);
        EXPECT_EQ(info->boards[info->boardCount - 1].rows, 3);
        // The index counts the kept regions: after a refused first entry the good region gets
        // index 0, otherwise 1.
        EXPECT_EQ(info->boards[info->boardCount - 1].index, info->boardCount - 1);
        // The number in the warning is the place in the JSON list, which is 0 for the tested
        // region.
        EXPECT_EQ(capture.contains("test.txt: board 0", engine::LogLevel::Warning), !c.kept);
    }
}

TEST(LevelInfoBoards, ClosedRegionsIntersectWhenTheyTouch) {
    struct Case {
        BoardInfo a, b;
        bool intersect;
    };
    // A region reaches from its start to start plus size, with both ends included. Nine columns
    // from 0 reach edge 9, so a neighbour starting at column 9 touches it and one starting at 10
    // does not.
    const Case cases[] = {
        {{0, 0, 0, 10, 9, 0}, {1, 0, 9, 10, 9, 0}, true},    // share the column edge 9
        {{0, 0, 0, 10, 9, 0}, {1, 0, 10, 10, 9, 0}, false},  // one column apart
        {{0, 0, 0, 10, 9, 0}, {1, 10, 0, 10, 9, 0}, true},   // share the row edge 10
        {{0, 0, 0, 10, 9, 0}, {1, 11, 0, 10, 9, 0}, false},
        {{0, 0, 0, 10, 9, 0}, {1, 10, 9, 10, 9, 0}, true},  // share only a corner
        {{0, 0, 0, 10, 9, 0}, {1, 3, 3, 2, 2, 0}, true},    // inside
        {{0, 20, 20, 5, 5, 0}, {1, 0, 0, 5, 5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.startRow << ", " << c.b.startCol);
        EXPECT_EQ(c.a.intersectWith(c.b), c.intersect);
        // The answer must not depend on which of the two regions is asked.
        EXPECT_EQ(c.b.intersectWith(c.a), c.intersect);
    }
}

TEST(LevelInfoText, MalformedTextIsRefusedWithALogLineNamingTheFile) {
    // Some of these fail as JSON, such as the trailing comma, the second object after the first
    // and the single quotes. Others, [1, 2, 3], 42 and null, are valid JSON but no object. The
    // last is a byte order mark with nothing behind it.
    const char* texts[] = {
        "",   "{",    R"({"mode": 1,})", R"({"mode": 1} {"mode": 2})", R"({'mode': 1})", "[1, 2, 3]",
        "42", "null", "\xEF\xBB\xBF",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture capture;
        auto info = std::make_unique<LevelInfo>();
        EXPECT_FALSE(info->initWithJsonText(text, "level/77.txt"));
        EXPECT_TRUE(capture.contains("level/77.txt", engine::LogLevel::Error));
    }
}

TEST(LevelInfoText, ByteOrderMarkAndDeepNestingAreHandled) {
    // The mark is skipped and the object after it is read as usual.
    auto info = parse("\xEF\xBB\xBF{\"movecount\": 12}");
    EXPECT_EQ(info->movecount, 12);
    // Nesting far deeper than any level needs is refused whole, with a line naming the file.
    std::string deep =
        R"({"movecount": 3, "extra": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    engine::LogCapture log;
    auto nested = std::make_unique<LevelInfo>();
    // The brackets are balanced, so the depth alone is the reason to refuse this text. The valid
    // move count in front of them does not save the load.
    EXPECT_FALSE(nested->initWithJsonText(deep, "deep.txt"));
    EXPECT_TRUE(log.contains("deep.txt: JSON nested deeper", engine::LogLevel::Error));
}
