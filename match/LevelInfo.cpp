// match/LevelInfo.cpp: reading a level file into its description, key by key.
#include "match/LevelInfo.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "match/detail/LevelJson.h"
#include "match/detail/RapidJson.h"

namespace {

// Builds a level description from JSON text in one pass over the document's keys. The old
// description is cleared first, because the readers of goals, colours and boards append to
// counters and lists. The grids are then set to defaults, since the file's triples need not name
// every cell, and map, layout and generator records are written over them. The conveyer loops and
// shutter chains are built at the end. Bad entries are mostly skipped or corrected, some with a
// warning, so only unparsable text or a root that is no object makes loading fail.
constexpr const char* kLogTag = "level";

using rapidjson::SizeType;
using rapidjson::Value;

/// One generator kind code: piece code in the low byte, colour in bits 8..15, a signed 16-bit param above.
CandyKind decodeGeneratorKind(uint32_t code) {
    CandyKind kind;
    kind.type = LevelInfo::getCandyType(static_cast<InitCandyId>(code & 0xFFu));
    kind.color = static_cast<CandyColor>(code >> 8 & 0xFFu);
    // Narrowing to 16 unsigned bits and then to signed ones restores negative params: 0xFFFF0301
    // gives a plain piece of colour 3 with param -1.
    kind.param = static_cast<int16_t>(static_cast<uint16_t>(code >> 16));
    return kind;
}

/// Visits the (row, column, code) triples of "map" or "layout" whose position is a grid cell.
template <typename Visit>
void forEachTriple(const Value& document, const char* key, Visit visit) {
    const Value* triples = level_json::arrayMember(document, key);
    if (triples == nullptr) return;
    // Integer division drops an incomplete last triple: 8 values give 2 triples.
    SizeType count = triples->Size() / 3;
    for (SizeType i = 0; i < count; ++i) {
        SizeType at = i * 3;
        // A position that is no integer is treated like one outside the grid: the triple is ignored.
        if (!level_json::isIntAt(*triples, at) || !level_json::isIntAt(*triples, at + 1)) continue;
        int row = (*triples)[at].GetInt();
        int col = (*triples)[at + 1].GetInt();
        if (!LevelInfo::isInGrid(row, col)) continue;
        // Repeated positions are visited again in file order, so in the layout the last triple for
        // a cell wins.
        visit(row, col, level_json::codeAt(*triples, at + 2));
    }
}

}  // namespace

bool LevelInfo::initWithJsonText(std::string_view text, const std::string& fileName) {
    rapidjson::Document document;
    // Strict JSON, parsed without recursion and refused past a sane nesting depth.
    if (!engine::parseJsonText(document, text, fileName, kLogTag)) return false;
    return initWithJson(document, fileName);
}

bool LevelInfo::initWithJson(const Value& document, const std::string& fileName) {
    // Checked before anything is cleared, so a refused document leaves the previous description
    // untouched.
    if (!document.IsObject()) {
        engine::Log::error(kLogTag, "%s: a level file must hold a JSON object", fileName.c_str());
        return false;
    }
    // Without this a second load would go on counting from the old targetCount and colorCount and
    // could write past the end of their arrays.
    clearDescription();
    mode = level_json::intMember(document, "mode", 0);
    movecount = level_json::intMember(document, "movecount", 0);
    if (movecount < 0) {
        engine::Log::warning(kLogTag, "%s: negative \"movecount\" %d read as 0", fileName.c_str(), movecount);
        movecount = 0;
    }
    readTargets(document, fileName);
    if (const Value* stars = level_json::arrayMember(document, "scores")) {
        // Runs over the star scores rather than the file's array, so intAt is also asked for
        // positions past the end of a short one.
        for (SizeType i = 0; i < scores.size(); ++i) scores[i] = level_json::intAt(*stars, i, 0);
    }
    readColors(document);
    readBoards(document, fileName);
    resetGrids();
    readMap(document);
    readLayout(document);
    // Comes after the map because both write to the same cells, and a generator record falls back
    // on the weight its cell already has.
    readGenerators(document, fileName);
    readTutorials(document);
    buildConveyerLoops();
    buildShutterChains();
    return true;
}

// Leaves the two cell grids alone; resetGrids() refills those.
void LevelInfo::clearDescription() {
    mode = 0;
    movecount = 0;
    targetCount = 0;
    targets = {};
    scores = {};
    colorCount = 0;
    colors = {};
    boardCount = 0;
    boards.clear();
    _unusableBoards = 0;
    tutorials.clear();
    conveyerChains.clear();
    shutterChains.clear();
}

void LevelInfo::readTargets(const Value& document, const std::string& fileName) {
    const Value* entries = level_json::arrayMember(document, "targets");
    if (entries == nullptr) return;
    // The limit counts entries read, not goals kept: a skipped entry still uses up one of the
    // kMaxTargets places, and targetCount cannot pass the array's end.
    for (SizeType i = 0; i < entries->Size() && i < static_cast<SizeType>(kMaxTargets); ++i) {
        const Value& entry = (*entries)[i];
        int code = level_json::intMember(entry, "target", 0);
        int count = level_json::intMember(entry, "count", 0);
        if (code < kFirstTargetCode || code > kLastTargetCode || count < 1) continue;
        if (count > kMaxTargetCount) {
            engine::Log::warning(kLogTag, "%s: goal count %d lowered to %d", fileName.c_str(), count,
                                 kMaxTargetCount);
            // Level::reset queues one piece for each unit of a drop goal, so this cap also bounds
            // that queue.
            count = kMaxTargetCount;
        }
        // Kept goals are packed without gaps: if the second of three entries is skipped, the third
        // becomes goal 1.
        targets[targetCount++] = LevelTarget{static_cast<TargetType>(code), count, count};
    }
}

void LevelInfo::readColors(const Value& document) {
    int mask = level_json::intMember(document, "color", 0);
    for (int k = 1; k <= kCandyColorCount; ++k) {
        // Bit k - 1 stands for colour k, so a mask of 22 (binary 10110) gives colours 2, 3 and 5,
        // in that order.
        if ((mask >> (k - 1) & 1) != 0) colors[colorCount++] = static_cast<CandyColor>(k);
    }
}

void LevelInfo::readBoards(const Value& document, const std::string& fileName) {
    const Value* entries = level_json::arrayMember(document, "boards");
    if (entries == nullptr) return;
    for (SizeType i = 0; i < entries->Size(); ++i) {
        BoardInfo board;
        // The board's index is its place among the boards kept, not its place in the file: when
        // entry 0 is skipped, entry 1 becomes board 0. The warning below names the file's entry
        // instead.
        board.init(boards.count(), (*entries)[i]);
        // A board's grids hold at most 10 x 9 cells and every cell must lie in the level grid, so a region
        // that breaks these limits (or has no cells) is left out rather than trusted.
        if (!board.isPlayable()) {
            engine::Log::warning(kLogTag,
                                 "%s: board %u (start %d, %d, size %d x %d) is empty or exceeds the grid "
                                 "or 10 x 9 cells; skipped",
                                 fileName.c_str(), i, board.startRow, board.startCol, board.rows, board.cols);
            ++_unusableBoards;
            continue;
        }
        boards.add(board);
    }
    boardCount = boards.count();
}

void LevelInfo::resetGrids() {
    for (int row = 0; row < kLevelGridRows; ++row) {
        for (int col = 0; col < kLevelGridCols; ++col) {
            cells[row][col].init(row, col, 0);
            // Code 0 is a plain piece without a colour, so a cell the layout does not name starts
            // with a piece of a random level colour, not empty.
            initCandies[row][col].init(0);
        }
    }
}

void LevelInfo::readMap(const Value& document) {
    forEachTriple(document, "map",
                  [this](int row, int col, uint32_t code) { cells[row][col].init(row, col, code); });
}

void LevelInfo::readLayout(const Value& document) {
    forEachTriple(document, "layout",
                  [this](int row, int col, uint32_t code) { initCandies[row][col].init(code); });
}

void LevelInfo::readGenerators(const Value& document, const std::string& fileName) {
    const Value* records = level_json::arrayMember(document, "generators");
    if (records == nullptr) return;
    // Records (row, column, weight, n, n kind codes); 64-bit positions, so that no count can overflow them.
    const uint64_t length = records->Size();
    uint64_t at = 0;
    // The four fixed values of a record must be present before its kind count can be read.
    while (at + 4 <= length) {
        SizeType i = static_cast<SizeType>(at);
        int kindCount = level_json::intAt(*records, i + 3, 0);
        // The count is what locates the next record, so a negative one leaves no way to go on.
        // Records already read are kept.
        if (kindCount < 0) {
            engine::Log::warning(kLogTag, "%s: generator record with %d kinds ends \"generators\"",
                                 fileName.c_str(), kindCount);
            return;
        }
        // A record at 0 with 2 kinds takes positions 0 to 5, so the next one starts at 6.
        uint64_t next = at + 4 + static_cast<uint64_t>(kindCount);
        if (next > length) return;  // cut short by the end of the array: ignored
        bool hasCell = level_json::isIntAt(*records, i) && level_json::isIntAt(*records, i + 1);
        int row = level_json::intAt(*records, i, -1);
        int col = level_json::intAt(*records, i + 1, -1);
        if (hasCell && isInGrid(row, col)) {
            CellInfo& cell = cells[row][col];
            // The present weight is the fallback, so a value that cannot be read changes nothing.
            // A weight out of range is refused on its own, and the record's kinds are still taken.
            int weight = level_json::intAt(*records, i + 2, cell.generatorWeight);
            if (weight >= 0 && weight <= kMaxGeneratorWeight) {
                cell.generatorWeight = weight;
            } else {
                engine::Log::warning(kLogTag, "%s: generator weight %d at (%d, %d) ignored", fileName.c_str(),
                                     weight, row, col);
            }
            // Kinds beyond the cell's slots are ignored, though they still count towards the
            // record's length. With fewer kinds than slots, the remaining slots keep their values.
            for (int k = 0; k < kindCount && k < static_cast<int>(cell.genKinds.size()); ++k) {
                cell.genKinds[k] = decodeGeneratorKind(level_json::codeAt(*records, i + 4 + k));
            }
        }
        // Also reached when the cell was ignored, so one bad position does not shift the records
        // behind it.
        at = next;
    }
}

void LevelInfo::readTutorials(const Value& document) {
    const Value* entries = level_json::arrayMember(document, "tutorials");
    if (entries == nullptr) return;
    for (SizeType i = 0; i < entries->Size(); ++i) {
        TutorialInfo step;
        step.init((*entries)[i]);
        // No entry is skipped, so a step's index equals its position in the file, which matters
        // because steps are looked up by turn number.
        tutorials.add(std::move(step));
    }
}

// Takes ids cast straight from a byte, so values without an enumerator do arrive here and need the
// default branch.
CandyType LevelInfo::getCandyType(InitCandyId id) {
    switch (id) {
        case InitCandyId::Color:
            return CandyType::Color;
        case InitCandyId::Horizontal:
            return CandyType::Horizontal;
        case InitCandyId::Vertical:
            return CandyType::Vertical;
        case InitCandyId::Bomb:
            return CandyType::Bomb;
        case InitCandyId::Plane:
            return CandyType::Plane;
        case InitCandyId::Rainbow:
            return CandyType::Rainbow;
        case InitCandyId::Apple:
            return CandyType::Apple;
        case InitCandyId::Sculpture:
            return CandyType::Sculpture;
        case InitCandyId::Paperbox:
            return CandyType::Paperbox;
        case InitCandyId::Drop:
            return CandyType::Drop;
        case InitCandyId::Blocker:
            return CandyType::Blocker;
        case InitCandyId::Nut:
            return CandyType::Nut;
        case InitCandyId::Bubble:
            return CandyType::Bubble;
        case InitCandyId::Giftbox:
            return CandyType::Giftbox;
        case InitCandyId::PearPlatter:
            return CandyType::PearPlatter;
        case InitCandyId::Timebomb:
            return CandyType::Timebomb;
        case InitCandyId::Carpetroll:
            return CandyType::Carpetroll;
        case InitCandyId::Dropbaker:
            return CandyType::Dropbaker;
        case InitCandyId::Ribbon:
            return CandyType::Ribbon;
        case InitCandyId::Empty:
            return CandyType::None;
        default:
            return CandyType::Color;  // 0 and every unlisted code: a plain piece
    }
}

// Returns null past the last step, so a caller can pass any turn number. The pointer refers into
// the list and must not be kept across another load, which clears it.
const TutorialInfo* LevelInfo::getTutorialInfo(int index) const {
    if (index < 0 || index >= tutorials.count()) return nullptr;
    return &tutorials[index];
}
