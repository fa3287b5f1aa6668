// tests/fuzz/FuzzHomeContent.cpp: feeds arbitrary bytes to the home content readers (string table, room list,
// room content) and asks the lookups what they read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/services/GameData.h"
#include "engine/core/Log.h"
#include "home/DwellcraftData.h"
#include "home/JsonUtil.h"
#include "home/RoomData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setThreshold(engine::LogLevel::Silent);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The string table and room list are globals that outlive a run, so they are emptied first;
    // otherwise entries from an earlier input could decide what this one does.
    g_mapMultiLang.clear();
    g_vecRoomsInfo.clear();
    JsonUtil strings(text, LOADTYPE_TEXT);
    readAppStrings(strings);
    JsonUtil rooms(text, LOADTYPE_TEXT);
    readRoomList(rooms);
    JsonUtil room(text, LOADTYPE_TEXT);
    RoomData content;
    // The room index comes from the input's length and runs from -1 to 20: 22 bytes give -1, 43
    // bytes give 20.
    content.readRoomData(room, static_cast<int>(size % 22) - 1);
    // The lookups must hold for whatever was accepted, in every language.
    for (int language : {0, 1, 4, 9, 14}) {
        g_CurrentLanguage = language;
        for (const auto& [key, texts] : g_mapMultiLang) (void)AfxGetStringByLang(key);
        for (const ROOMINFO& info : g_vecRoomsInfo)
            (void)(AfxGetRoomInfo(info.id).getName() + info.getDescription());
        // Both loops go from -1 to the size itself, one step past either end, so the lookups must
        // also answer for indices without an entry, even when the list is empty.
        for (int i = -1; i <= static_cast<int>(content._items.size()); ++i)
            (void)content.getItemInfo(i).getRealName();
        for (int i = -1; i <= static_cast<int>(content._narratives.size()); ++i)
            (void)content.getNarrativeInfo(i).getRealString();
    }
    while (!content._showableCounts.empty()) content.removeCurrentShowableCount();
    (void)content.getCurrentShowableCount();
    for (const auto& [key, texts] : g_mapMultiLang)
        for (const auto& [code, words] : texts) (void)formatAmount(words, 250);
    // The loop above leaves the global language at 14, so it is put back for the next input.
    g_CurrentLanguage = 0;
    return 0;
}
