// match/LevelInfo.h: LevelInfo, the description of a level read from its JSON level file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

#include "framework/IntVec2.h"
#include "framework/List.h"
#include "match/BoardInfo.h"
#include "match/CandyKind.h"
#include "match/CellInfo.h"
#include "match/ConveyerType.h"
#include "match/InitCandyInfo.h"
#include "match/LevelTarget.h"
#include "match/TutorialInfo.h"

/// Filled once from the level file and only read afterwards. Keys of the file: "mode", "movecount",
/// "targets", "scores", "color", "boards", "map", "layout", "generators", "tutorials". A key that is missing
/// or holds a value of the wrong type reads as its default: no goals, colours, boards, cells, pieces,
/// generators or steps, and zero moves or mode.
class LevelInfo {
public:
    static constexpr int kMaxTargets = 2;         // only the first two entries of "targets" are read
    static constexpr int kMaxTargetCount = 9999;  // larger goal counts are lowered to this
    static constexpr int kMaxGeneratorWeight = 1000;
    static constexpr int kMaxShutterChain = 10;

    using Chain = pro::List<pro::IntVec2>;

    int32_t mode = 0;       // 0 normal, 1 hard
    int32_t movecount = 0;  // moves the level starts with (never negative)
    int32_t targetCount = 0;
    std::array<LevelTarget, kMaxTargets> targets{};  // the file's goals; remaining = unreserved = count
    std::array<int32_t, 3> scores{};                 // score for one, two and three stars
    int32_t colorCount = 0;
    std::array<CandyColor, kCandyColorCount> colors{};  // the colours in play, ascending
    int32_t boardCount = 0;
    pro::List<BoardInfo> boards;  // the playable regions in file order; boards[i].index == i
    int32_t rows = kLevelGridRows;
    int32_t cols = kLevelGridCols;
    std::array<std::array<CellInfo, kLevelGridCols>, kLevelGridRows> cells{};             // [row][col]
    std::array<std::array<InitCandyInfo, kLevelGridCols>, kLevelGridRows> initCandies{};  // [row][col]
    pro::List<TutorialInfo> tutorials;  // indexed by turn number
    pro::List<Chain> conveyerChains;    // conveyer loops, each in belt order
    pro::List<Chain> shutterChains;     // vertical runs of shutters, top cell first, at most 10 cells

    /// Fills the description from a parsed level file. False (and one log line naming `fileName`) when the
    /// document is no JSON object; the description is then left as it was.
    bool initWithJson(const rapidjson::Value& document, const std::string& fileName);
    /// Parses the text of a level file (a UTF-8 byte-order mark is skipped) and fills the description. False
    /// (and one log line naming `fileName`) when the text is no well-formed JSON object.
    bool initWithJsonText(std::string_view text, const std::string& fileName);
    /// Whether the description can be played to an end: at least one move, three colours, every "boards"
    /// entry usable and at least one present cell on a board. False with one error line naming `fileName`
    /// and the key at fault.
    bool checkPlayable(const std::string& fileName) const;

    /// The piece type of a file's piece code.
    static CandyType getCandyType(InitCandyId id);
    /// The tutorial step of a turn; none when the index is negative or past the last step.
    const TutorialInfo* getTutorialInfo(int index) const;

    /// The neighbour on a belt's "to" side; (-1, -1) for an absent cell or a value outside 1..12.
    static pro::IntVec2 getNextConveyerPos(const CellInfo& cell);
    static pro::IntVec2 getNextConveyerPos(pro::IntVec2 pos, ConveyerType type);
    /// The neighbour on a belt's "from" side; (-1, -1) for no belt, the position itself above 12.
    static pro::IntVec2 getPrevConveyerPos(const CellInfo& cell);
    static pro::IntVec2 getPrevConveyerPos(pro::IntVec2 pos, ConveyerType type);
    /// A copy of the conveyer loops.
    pro::List<Chain> getConveyerList() const { return conveyerChains; }

    static bool isInGrid(int row, int col) {
        return row >= 0 && row < kLevelGridRows && col >= 0 && col < kLevelGridCols;
    }
    static bool isInGrid(pro::IntVec2 pos) { return isInGrid(pos.x, pos.y); }

private:
    void clearDescription();
    void readTargets(const rapidjson::Value& document, const std::string& fileName);
    void readColors(const rapidjson::Value& document);
    void readBoards(const rapidjson::Value& document, const std::string& fileName);
    void resetGrids();
    void readMap(const rapidjson::Value& document);
    void readLayout(const rapidjson::Value& document);
    void readGenerators(const rapidjson::Value& document, const std::string& fileName);
    void readTutorials(const rapidjson::Value& document);
    void buildConveyerLoops();
    void linkConveyerCell(int row, int col);
    void collectConveyerLoops();
    void buildShutterChains();

    CellInfo& cellAt(pro::IntVec2 pos) { return cells[pos.x][pos.y]; }
    bool hasPresentCell(const BoardInfo& board) const;

    int32_t _unusableBoards = 0;  // "boards" entries left out by the reader
};
