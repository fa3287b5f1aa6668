// home/RoomData.cpp: reading a room's items and story lines, and its stack of showable counts.
#include "home/RoomData.h"

#include <cstdio>

#include "app/services/AppGlobals.h"
#include "home/ContentFields.h"
#include "home/DwellcraftData.h"
#include "home/JsonUtil.h"

bool g_bShowCamera = true;

// Indexed by room index, not by the virtual id that names the room file. The 21 entries cover
// indexes 0 to 20.
const char* const strShowableCounts[21] = {
    "",        "1,2",     "1,2",     "",        "1",       "1,2",     "1,1,1",
    "1,1,1",   "1,1,1",   "1,1,1",   "1,2",     "1,1,1,1", "1,1,1,1", "1,1,1,1",
    "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1",
};

namespace {
constexpr const char* kRoomFileFormat = "Dwellcraft/room_data/room_%d.json";
// The order must match CTA_ACTION, since ctaActionFromWord returns the position: "paint" is at 3,
// which is CTA_PAINT.
constexpr const char* kCtaWords[] = {"add", "build", "upgrade", "paint", "exclaim", "fix", "clean"};

// All eight targets have the same type, so arguments passed in the wrong order would compile and
// silently swap languages.
void readTranslations(const ContentFields& f, std::string& de, std::string& es, std::string& fr,
                      std::string& it, std::string& ja, std::string& ko, std::string& zh_hans,
                      std::string& pt_br) {
    f.read("de", de);
    f.read("es", es);
    f.read("fr", fr);
    f.read("it", it);
    f.read("ja", ja);
    f.read("ko", ko);
    f.read("zh_hans", zh_hans);
    f.read("pt_br", pt_br);
}

ROOMITEMINFO readItem(const ContentFields& f) {
    ROOMITEMINFO item;
    f.read("id", item.id);
    f.read("parentIds", item.parentIds);
    f.read("cost", item.cost);
    f.read("phase", item.phase);
    f.readFlag("anim", item.anim);
    std::string word;
    // A missing word leaves the default from the struct, CTA_ADD.
    if (f.read("ctaAction", word)) item.ctaAction = ctaActionFromWord(word);
    f.read("thumbnail", item.thumbnail);
    f.read("name", item.name);
    readTranslations(f, item.de, item.es, item.fr, item.it, item.ja, item.ko, item.zh_hans, item.pt_br);
    return item;
}

NARRATIVEINFO readLine(const ContentFields& f) {
    NARRATIVEINFO line;
    f.read("id", line.id);
    f.read("text", line.text);
    f.read("speaker", line.speaker);
    f.read("leftImage", line.leftImage);
    f.read("leftName", line.leftName);
    f.read("rightImage", line.rightImage);
    f.read("rightName", line.rightName);
    std::string word;
    if (f.read("mode", word)) line.mode = narrativeModeFromWord(word);
    readTranslations(f, line.de, line.es, line.fr, line.it, line.ja, line.ko, line.zh_hans, line.pt_br);
    return line;
}
}  // namespace

std::string ROOMITEMINFO::getRealName() const {
    // No language codes are passed, so only the position tells the languages apart; keep this
    // order the same as in getRealString.
    return pickTranslation({&de, &es, &fr, &it, &ja, &ko, &zh_hans, &pt_br}, name);
}

std::string NARRATIVEINFO::getRealString() const {
    return pickTranslation({&de, &es, &fr, &it, &ja, &ko, &zh_hans, &pt_br}, text);
}

int ctaActionFromWord(const std::string& word) {
    for (int i = 0; i < static_cast<int>(std::size(kCtaWords)); ++i)
        if (word == kCtaWords[i]) return i;
    return CTA_ADD;
}

int narrativeModeFromWord(const std::string& word) {
    if (word == "blueprint") return NARRATIVE_BLUEPRINT;
    if (word == "pre") return NARRATIVE_PRE;
    if (word == "curtain") return NARRATIVE_CURTAIN;
    if (word == "camera") return NARRATIVE_CAMERA;
    if (word == "post") return NARRATIVE_POST;
    // A misspelled "curtain" or "camera" also ends up here, so it is treated as speech and is not
    // dropped when g_bShowCamera is false.
    return NARRATIVE_SPOKEN;
}

void RoomData::loadRoomDataByIndex(int roomIndex) {
    char path[64];
    // The virtual id picks the file while the plain index is passed on to pick the counts. The
    // longest int gives a path of 42 characters, well within the buffer.
    std::snprintf(path, sizeof path, kRoomFileFormat, AfxGetVirtualId(roomIndex));
    loadRoomDataFromFile(path, roomIndex);
}

void RoomData::loadRoomDataFromFile(const std::string& file, int roomIndex) {
    // The document lives only for this call; the records hold their own strings, so nothing in
    // RoomData points into it afterwards.
    JsonUtil json(file, LOADTYPE_FILE);
    readRoomData(json, roomIndex);
}

void RoomData::readRoomData(JsonUtil& json, int roomIndex) {
    const std::string& file = json.source();
    _items.clear();
    for (const rapidjson::Value& element : takeObjectArray(json, "cells"))
        _items.push_back(readItem(ContentFields(element, file)));
    _narratives.clear();
    for (const rapidjson::Value& element : takeObjectArray(json, "narratives")) {
        NARRATIVEINFO line = readLine(ContentFields(element, file));
        bool isTourLine = line.mode == NARRATIVE_CURTAIN || line.mode == NARRATIVE_CAMERA;
        // Dropped lines leave no gap, so indexes given to getNarrativeInfo count only the lines
        // kept.
        if (isTourLine && !g_bShowCamera) continue;
        _narratives.push_back(std::move(line));
    }
    // Cleared before the range check, so an index outside the table leaves no counts from the
    // previous room, and getCurrentShowableCount then gives kCountWhenUsedUp.
    _showableCounts.clear();
    if (roomIndex < 0 || roomIndex >= static_cast<int>(std::size(strShowableCounts))) return;
    // Pushed in reverse so that the first count ends on top. "1,2" is stored as 2, 1: the current
    // count is 1, after one removal 2, and after the second 3.
    std::vector<std::string> counts = componentsSeparatedByString(strShowableCounts[roomIndex], ',');
    for (auto count = counts.rbegin(); count != counts.rend(); ++count)
        _showableCounts.push_back(std::stoi(*count));
}

ROOMITEMINFO RoomData::getItemInfo(int index) const {
    // The sign is checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(_items.size())) return ROOMITEMINFO();
    return _items[static_cast<std::size_t>(index)];
}

NARRATIVEINFO RoomData::getNarrativeInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(_narratives.size())) return NARRATIVEINFO();
    return _narratives[static_cast<std::size_t>(index)];
}

int RoomData::getCurrentShowableCount() const {
    // Reading does not use the count up; it stays current until removeCurrentShowableCount is
    // called.
    return _showableCounts.empty() ? kCountWhenUsedUp : _showableCounts.back();
}

void RoomData::removeCurrentShowableCount() {
    // pop_back on an empty vector is undefined behaviour, so extra removals are ignored.
    if (!_showableCounts.empty()) _showableCounts.pop_back();
}
