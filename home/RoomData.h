// home/RoomData.h: one room's content (items and story lines) and its stack of showable counts.
#pragma once

#include <string>
#include <vector>

class JsonUtil;

/// The call-to-action kind of an item's buy control.
enum CTA_ACTION : int {
    CTA_ADD = 0,
    CTA_BUILD = 1,
    CTA_UPGRADE = 2,
    CTA_PAINT = 3,
    CTA_EXCLAIM = 4,
    CTA_FIX = 5,
    CTA_CLEAN = 6,
};

/// What a story line does.
enum NARRATIVE_MODE : int {
    NARRATIVE_SPOKEN = 0,
    NARRATIVE_BLUEPRINT = 1,
    NARRATIVE_PRE = 2,
    NARRATIVE_CURTAIN = 3,
    NARRATIVE_CAMERA = 4,
    NARRATIVE_POST = 5,
};

/// One decoratable item of a room. A plain value.
struct ROOMITEMINFO {
    std::string id;  ///< name of the item's node in the room layout, key of its saved variant
    std::vector<std::string> parentIds;
    int cost = 0;  ///< in room coins
    int phase = 0;
    bool anim = true;
    int ctaAction = CTA_ADD;
    std::string thumbnail;
    std::string name;
    std::string de, es, fr, it, ja, ko, zh_hans, pt_br;

    /// The item name in the language of g_CurrentLanguage, falling back to `name`.
    std::string getRealName() const;

    bool operator==(const ROOMITEMINFO&) const = default;
};

/// One story line. A plain value.
struct NARRATIVEINFO {
    std::string id;  ///< the item the line belongs to
    std::string text;
    std::string speaker;  ///< "left" or "right"
    std::string leftImage;
    std::string leftName;
    std::string rightImage;
    std::string rightName;
    int mode = NARRATIVE_SPOKEN;
    std::string de, es, fr, it, ja, ko, zh_hans, pt_br;

    /// The line in the language of g_CurrentLanguage, falling back to `text`.
    std::string getRealString() const;

    bool operator==(const NARRATIVEINFO&) const = default;
};

/// True from the start; nothing changes it. While false, curtain and camera lines are dropped at loading.
extern bool g_bShowCamera;
/// The showable counts of each room index (entry 0 unused), comma-separated.
extern const char* const strShowableCounts[21];

/// The CTA_ACTION of a "ctaAction" word (exact spelling; any other word gives CTA_ADD).
int ctaActionFromWord(const std::string& word);
/// The NARRATIVE_MODE of a "mode" word (exact spelling; any other word gives NARRATIVE_SPOKEN).
int narrativeModeFromWord(const std::string& word);

/// A room's content: items and story lines in file order, and the stack of showable counts whose top is
/// the first count of the room's list.
class RoomData {
public:
    static constexpr int kCountWhenUsedUp = 3;

    /// Replaces the content with that of room index `roomIndex` ("Dwellcraft/room_data/room_%d.json" with
    /// its virtual id). A missing or bad file leaves the arrays empty (logged); the counts are filled anyway.
    void loadRoomDataByIndex(int roomIndex);
    /// As loadRoomDataByIndex from a given file, with the counts of `roomIndex`.
    void loadRoomDataFromFile(const std::string& file, int roomIndex);
    /// As loadRoomDataFromFile from a loaded document.
    void readRoomData(JsonUtil& json, int roomIndex);

    /// A copy of item `index`, or the empty record outside the list.
    ROOMITEMINFO getItemInfo(int index) const;
    /// A copy of story line `index`, or the empty record outside the list.
    NARRATIVEINFO getNarrativeInfo(int index) const;
    /// The top of the stack, or 3 when it is used up.
    int getCurrentShowableCount() const;
    /// Pops the top of the stack; nothing when it is empty.
    void removeCurrentShowableCount();

    std::vector<ROOMITEMINFO> _items;
    std::vector<NARRATIVEINFO> _narratives;
    std::vector<int> _showableCounts;  ///< the back is the top
};
