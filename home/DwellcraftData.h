// home/DwellcraftData.h: the global home content: the string table, the room list and the room ids.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

class JsonUtil;

/// One room of the room list ("Dwellcraft/room_data/room_info.json"). A plain value.
struct ROOMINFO {
    int id = -1;  ///< virtual room id: names the room's content, layout and pictures
    std::string folder;
    std::string thumbnailFolder;
    std::string prefab;
    std::string name;
    std::string description;
    std::string bundleName;
    bool streamingAssets = true;
    std::string clientArt;
    int minLevel = 0;
    int cost = 0;
    int minFameLevel = 0;
    int rewardItemOption = 0;
    std::string rewardItemType;
    int secondaryExpansionId = 0;
    std::string name_de, name_es, name_fr, name_it, name_ja, name_ko, name_zh_hans, name_pt_br;
    std::string desc_de, desc_es, desc_fr, desc_it, desc_ja, desc_ko, desc_zh_hans, desc_pt_br;

    /// The name in the language of g_CurrentLanguage; `name` when that text is empty or for English.
    std::string getName() const;
    /// The description in the current language, falling back to `description`.
    std::string getDescription() const;

    bool operator==(const ROOMINFO&) const = default;
};

/// Key -> language code -> text.
using MultiLangTable = std::map<std::string, std::map<std::string, std::string>>;

extern MultiLangTable g_mapMultiLang;
extern std::vector<ROOMINFO> g_vecRoomsInfo;
/// The virtual room id of each room index, comma-separated, room index 1 first.
extern const std::string g_StrIndexToVirtual;
/// Extension of the item thumbnails.
extern const std::string IMG_EXT;
/// Extension of the other home pictures and of the level-won dialog's pictures.
extern const std::string IMG_EXT1;

constexpr const char* kAppStringsFile = "Dwellcraft/room_data/app_strings.json";
constexpr const char* kRoomInfoFile = "Dwellcraft/room_data/room_info.json";
/// Room indices run from 1 to this.
constexpr int kRoomCount = 20;

/// Loads the string table and the room list (once, at start-up). A missing or bad file leaves its table
/// empty and logs a line naming it.
void AfxInitDwellcraftData();
/// Fills the tables from the two content files without clearing them first (AfxInitDwellcraftData's work).
void loadAppStrings(const std::string& file);
void loadRoomList(const std::string& file);
/// The same from a loaded document (its source names it in log lines).
void readAppStrings(JsonUtil& json);
void readRoomList(JsonUtil& json);

/// The text of `key` in the current language, else English, else empty; the key itself when the table
/// has no such key.
std::string AfxGetStringByLang(const std::string& key);
/// A copy of the first room whose id is `virtualId`; the empty record (id -1) when there is none.
ROOMINFO AfxGetRoomInfo(int virtualId);
/// The virtual id of room index 1 to 20; -1 for any other index.
int AfxGetVirtualId(int roomIndex);
/// The language code of a language number ("en" for every number without a language of its own).
const char* languageCode(int language);

/// The translation that g_CurrentLanguage selects among `translations` (in the order de, es, fr, it, ja,
/// ko, zh_hans, pt_br); `fallback` for English, for a number without a language, or when it is empty.
std::string pickTranslation(const std::array<const std::string*, 8>& translations,
                            const std::string& fallback);

/// The text of `format` with its first "%d" replaced by `amount`; the rest stands as it is (a content
/// text is never used as a printf format).
std::string formatAmount(const std::string& format, int amount);
