// The room screen over a first room of its own: a floor and a wall (each with a look before purchase), a rug
// that needs the floor and a picture that needs the wall, with opening, item and closing story lines, written
// as room index 1 (virtual id 51) into the test's asset folder; the real home layouts; a fresh store.
#pragma once

#include <string>

#include "../../dialogs/settings/GameUiFixture.h"
#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/core/MessageBox.h"
#include "engine/store/Settings.h"
#include "framework/LevelManager.h"
#include "home/DwellcraftData.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"
#include "match/LevelFactory.h"

namespace room_test {

inline constexpr const char* kLayoutFile = "Dwellcraft/roomUIs/rooms/Room_51.csb";
inline constexpr const char* kContentFile = "Dwellcraft/room_data/room_51.json";

inline std::string box(const std::string& name, int x, int y, int w, int h) {
    return R"({"kind": "LayerColor", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(], "color": [200, 150, 90]})";
}

/// An item group: its "_cta" anchor, a "_0" look when `before`, and three variants.
inline std::string item(const std::string& id, int x, int y, bool before) {
    std::string children = R"({"kind": "Node", "name": ")" + id + R"(_cta", "position": [)" +
                           std::to_string(x) + ", " + std::to_string(y) + "]}";
    if (before) children += "," + box(id + "_0", x - 50, y - 40, 100, 80);
    for (int v = 1; v <= 3; ++v) children += "," + box(id + "_" + std::to_string(v), x - 50, y - 40, 100, 80);
    return R"({"kind": "Node", "name": ")" + id + R"(", "children": [)" + children + "]}";
}

inline std::string layout(const std::string& items) {
    return R"({"format": "roomvista-layout", "version": 1, "root": {"kind": "Node", "name": "root",
      "size": [1280, 720], "children": [)" +
           items + "]}}";
}

inline std::string firstRoomLayout() {
    return layout(item("floor", 640, 120, true) + "," + item("wall", 640, 560, true) + "," +
                  item("rug", 640, 200, false) + "," + item("picture", 400, 500, false));
}

inline std::string firstRoomContent(bool openingLines = true) {
    std::string lines = R"({"id": "floor", "text": "A floor at last.", "speaker": "left"},
      {"id": "rug", "text": "So soft.", "speaker": "right"},
      {"id": "room", "mode": "curtain"}, {"id": "room", "mode": "post", "text": "Done!"})";
    if (openingLines)
        lines = R"({"id": "room", "mode": "blueprint"}, {"id": "room", "mode": "pre", "text": "Welcome home!",
          "speaker": "left"},)" +
                lines;
    return R"({"cells": [
      {"id": "floor", "cost": 100, "ctaAction": "build"},
      {"id": "wall", "cost": 120, "ctaAction": "paint"},
      {"id": "rug", "cost": 150, "parentIds": ["floor"]},
      {"id": "picture", "cost": 200, "parentIds": ["wall", "nothing"]}
    ], "narratives": [)" +
           lines + "]}";
}

class RoomScreenFixture : public game_ui_test::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        SCREEN_WIDTH_1 = 1280;
        SCREEN_HEIGHT_1 = 720;
        initialize_home();
        g_nCurrentRoomIndex = 1;
        g_nAvailableRoomIndex = 1;
        g_CurrentLanguage = 0;
        folder->writeAsset(kLayoutFile, firstRoomLayout());
        folder->writeAsset(kContentFile, firstRoomContent());
        g_mapMultiLang.clear();
        g_vecRoomsInfo.clear();
        loadAppStrings(kAppStringsFile);
        engine::MessageBox::clearShown();
        pro::LevelManager::getInstance()->setFactory(std::make_unique<LevelFactory>());
    }
    void TearDown() override {
        scene = nullptr;
        GameUiFixture::TearDown();
        pro::LevelManager::destroyInstance();
        RoomLayer::_loadingSceneMaker = nullptr;
        RoomLayer::_startSceneMaker = nullptr;
    }

    /// Stores room 1 as begun with the given variants ("floor:2|").
    static void storeProgress(const std::string& variants, bool begun = true) {
        std::string flags(42, '0');
        flags[2] = begun ? '1' : '0';
        engine::Settings::instance().setString(RoomLayer::kProgressKey, flags);
        engine::Settings::instance().setString("Room51_Info", variants);
    }
    static void setTopLevel(int level) { GameData::getInstance()->topLevel = level; }
    /// Builds the room screen in a running scene and runs `settleSeconds` of frames.
    RoomLayer* openRoom(float settleSeconds = 1) {
        scene = RoomLayer::scene();
        runScene(scene.get());
        seconds(settleSeconds);
        return RoomLayer::getInstance();
    }
    static RoomItem* itemOf(const char* id) { return RoomLayer::getInstance()->getItemByID(id); }
    static std::string storedText(const std::string& key) {
        return engine::Settings::instance().getString(key, "");
    }
    /// The ids of the items whose tool buttons are up, in room order.
    static std::string toolButtons() {
        std::string ids;
        for (const auto& item : RoomLayer::getInstance()->getItems())
            if (item->isShowToolButton()) ids += item->getItemInfo().id + " ";
        return ids;
    }
    static engine::Node* tutorial() { return RoomLayer::getInstance()->getChildByName("Tutorial"); }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace room_test
