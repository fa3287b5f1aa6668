// home/DwellcraftData.cpp: loading the home string table and the room list, and the lookups over them.
#include "home/DwellcraftData.h"

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "home/ContentFields.h"
#include "home/JsonUtil.h"

// Holds the home string table and room list as globals, fills them from JSON and answers lookups
// over them. Each loader opens a document and hands it to its reader, which takes the object array
// out and turns each element into a table entry. The text lookups depend on g_CurrentLanguage at
// the moment of the call, so a language change needs no reload. Until the loaders have run,
// lookups find empty tables and give their fallbacks.
MultiLangTable g_mapMultiLang;
std::vector<ROOMINFO> g_vecRoomsInfo;
// Position is what counts here: index 1 is id 51, index 2 is id 58, and index 20 is id 65.
// Reordering the list changes which room an index opens.
const std::string g_StrIndexToVirtual = "51,58,60,56,57,55,59,52,54,53,61,66,68,69,63,70,64,67,73,65";
const std::string IMG_EXT = ".webp";
const std::string IMG_EXT1 = ".png";

namespace {
// The only codes readAppStrings looks for, so a language added to kLanguages needs its code here
// too or its texts are not loaded.
constexpr const char* kLanguageCodes[] = {"en", "de", "es", "fr", "it", "ja", "ko", "zh_hans", "pt_br"};

/// A language of its own: its number, its code, and its place among the translated fields of a record (in
/// the order de, es, fr, it, ja, ko, zh_hans, pt_br). Every other number is English.
struct Language {
    int number;
    const char* code;
    std::size_t translationSlot;
};
// English is absent on purpose of the lookup: findLanguage then gives nullptr, which callers take
// as English. Slots must match the order of the arrays in getName and getDescription.
constexpr Language kLanguages[] = {{1, "zh_hans", 6}, {2, "fr", 2}, {3, "it", 3}, {4, "de", 0},
                                   {5, "es", 1},      {8, "ko", 5}, {9, "ja", 4}, {14, "pt_br", 7}};

const Language* findLanguage(int number) {
    for (const Language& language : kLanguages)
        if (language.number == number) return &language;
    return nullptr;
}

// Fields the object lacks keep the defaults of ROOMINFO, so a bare object still makes a record,
// with id -1.
void readRoom(const ContentFields& f, ROOMINFO& room) {
    f.read("id", room.id);
    f.read("folder", room.folder);
    f.read("thumbnailFolder", room.thumbnailFolder);
    f.read("prefab", room.prefab);
    f.read("name", room.name);
    f.read("description", room.description);
    f.read("bundleName", room.bundleName);
    f.readFlag("streamingAssets", room.streamingAssets);
    f.read("clientArt", room.clientArt);
    f.read("minLevel", room.minLevel);
    f.read("cost", room.cost);
    f.read("minFameLevel", room.minFameLevel);
    f.read("rewardItemOption", room.rewardItemOption);
    f.read("rewardItemType", room.rewardItemType);
    f.read("secondaryExpansionId", room.secondaryExpansionId);
    // Each pair points into `room` itself, so the loop below writes straight into the record.
    const std::pair<const char*, std::string*> translated[] = {
        {"name_de", &room.name_de},           {"name_es", &room.name_es},
        {"name_fr", &room.name_fr},           {"name_it", &room.name_it},
        {"name_ja", &room.name_ja},           {"name_ko", &room.name_ko},
        {"name_zh_hans", &room.name_zh_hans}, {"name_pt_br", &room.name_pt_br},
        {"desc_de", &room.desc_de},           {"desc_es", &room.desc_es},
        {"desc_fr", &room.desc_fr},           {"desc_it", &room.desc_it},
        {"desc_ja", &room.desc_ja},           {"desc_ko", &room.desc_ko},
        {"desc_zh_hans", &room.desc_zh_hans}, {"desc_pt_br", &room.desc_pt_br},
    };
    for (const auto& [name, field] : translated) f.read(name, *field);
}
}  // namespace

std::string pickTranslation(const std::array<const std::string*, 8>& translations,
                            const std::string& fallback) {
    // Language number 9, for example, has slot 4, which is the Japanese text in the arrays passed
    // by ROOMINFO.
    const Language* language = findLanguage(g_CurrentLanguage);
    if (!language) return fallback;
    const std::string& text = *translations[language->translationSlot];
    return text.empty() ? fallback : text;
}

std::string ROOMINFO::getName() const {
    return pickTranslation(
        {&name_de, &name_es, &name_fr, &name_it, &name_ja, &name_ko, &name_zh_hans, &name_pt_br}, name);
}

std::string ROOMINFO::getDescription() const {
    return pickTranslation(
        {&desc_de, &desc_es, &desc_fr, &desc_it, &desc_ja, &desc_ko, &desc_zh_hans, &desc_pt_br},
        description);
}

void loadAppStrings(const std::string& file) {
    JsonUtil json(file, LOADTYPE_FILE);
    readAppStrings(json);
}

void readAppStrings(JsonUtil& json) {
    const std::string& file = json.source();
    // The elements still use memory owned by the document inside `json`, so `json` must outlive
    // this loop.
    for (const rapidjson::Value& entry : takeObjectArray(json, "appStrings")) {
        ContentFields fields(entry, file);
        const rapidjson::Value* key = fields.member("key");
        // A missing or null key skips the entry without a log line, unlike a key of the wrong
        // type.
        if (!key) continue;
        if (!key->IsString()) {
            ContentFields::logProblem(file, "an entry's \"key\" is not a string; the entry is skipped");
            continue;
        }
        std::map<std::string, std::string> texts;
        for (const char* code : kLanguageCodes) {
            std::string text;
            // Only codes that have a string are stored, which lets AfxGetStringByLang tell a
            // missing translation and fall back to English.
            if (fields.read(code, text)) texts[code] = std::move(text);
        }
        // A repeated key replaces the whole earlier set of texts; the two are not merged.
        g_mapMultiLang[std::string(key->GetString(), key->GetStringLength())] = std::move(texts);
    }
}

void loadRoomList(const std::string& file) {
    JsonUtil json(file, LOADTYPE_FILE);
    readRoomList(json);
}

void readRoomList(JsonUtil& json) {
    for (const rapidjson::Value& element : takeObjectArray(json, "rooms")) {
        ROOMINFO room;
        readRoom(ContentFields(element, json.source()), room);
        // Repeated ids are all kept, and AfxGetRoomInfo finds the earliest. Loading the same list
        // twice therefore doubles the vector without changing lookups.
        g_vecRoomsInfo.push_back(std::move(room));
    }
}

void AfxInitDwellcraftData() {
    loadAppStrings(kAppStringsFile);
    loadRoomList(kRoomInfoFile);
}

const char* languageCode(int number) {
    const Language* language = findLanguage(number);
    return language ? language->code : "en";
}

std::string AfxGetStringByLang(const std::string& key) {
    auto entry = g_mapMultiLang.find(key);
    if (entry == g_mapMultiLang.end()) return key;
    const std::map<std::string, std::string>& texts = entry->second;
    auto text = texts.find(languageCode(g_CurrentLanguage));
    // An empty translation counts as missing, so the search goes on to English.
    if (text != texts.end() && !text->second.empty()) return text->second;
    auto english = texts.find("en");
    return english != texts.end() ? english->second : std::string();
}

ROOMINFO AfxGetRoomInfo(int virtualId) {
    for (const ROOMINFO& room : g_vecRoomsInfo)
        if (room.id == virtualId) return room;
    return ROOMINFO();
}

int AfxGetVirtualId(int roomIndex) {
    std::vector<std::string> pieces = componentsSeparatedByString(g_StrIndexToVirtual, ',');
    // Checked before the subtraction below: index 3 reads pieces[2], "60", while 0 and 21 give -1.
    if (roomIndex < 1 || roomIndex > static_cast<int>(pieces.size())) return -1;
    return std::stoi(pieces[static_cast<std::size_t>(roomIndex - 1)]);
}

std::string formatAmount(const std::string& format, int amount) {
    std::size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    // The 2 skips the length of "%d": "%d of %d" with 5 becomes "5 of %d".
    return format.substr(0, at) + std::to_string(amount) + format.substr(at + 2);
}
