// A room screen over a small room of its own: three items (a floor with a look before purchase, a sofa that
// needs the floor, a dust heap to clean away) with story lines of every kind, written as the room of room
// index 3 into the test's asset folder; the real layouts of the home screens; a fresh store.
#pragma once

#include <string>

#include "../../dialogs/settings/GameUiFixture.h"
#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/store/Settings.h"
#include "home/DwellcraftData.h"
#include "home/ItemSelectLayer.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"
#include "home/RoomSelectLayer.h"
#include "home/ToolButton.h"

namespace home_test {

/// Room index 3 (virtual id 60) offers three items at a time, so the dependency filter is what limits them.
inline constexpr int kRoomIndex = 3;
inline constexpr int kFloorCost = 100;
inline constexpr int kSofaCost = 200;
inline constexpr int kDustCost = 50;

inline std::string box(const char* name, int x, int y, int w, int h, bool visible = true) {
    return std::string(R"({"kind": "LayerColor", "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(], "color": [200, 150, 90], "visible": )" + (visible ? "true" : "false") + "}";
}

inline std::string group(const char* name, const std::string& children) {
    return std::string(R"({"kind": "Node", "name": ")") + name + R"(", "children": [)" + children + "]}";
}

inline std::string roomLayout() {
    const std::string floor = group(
        "floor", R"({"kind": "Node", "name": "floor_cta", "position": [640, 150]},)" + box("floor_0", 440, 60, 400, 80) +
                     "," + box("floor_1", 440, 60, 400, 80) + "," + box("floor_2", 440, 60, 400, 80) + "," +
                     box("floor_3", 440, 60, 400, 80) + "," + box("rim", 430, 50, 420, 10));
    const std::string sofa =
        group("sofa", R"({"kind": "Node", "name": "sofa_cta", "position": [640, 420]},)" + box("sofa_1", 540, 250, 200, 120) +
                          "," + box("sofa_2", 540, 250, 200, 120) + "," + box("sofa_3", 540, 250, 200, 120) + "," +
                          box("shadow", 540, 240, 200, 10));
    const std::string dust =
        group("dust", R"({"kind": "Node", "name": "dust_cta", "position": [250, 330]},)" + box("dust_0", 200, 260, 100, 60));
    return R"({"format": "roomvista-layout", "version": 1, "root": {"kind": "Node", "name": "root",
      "size": [1280, 720], "children": [)" +
           floor + "," + box("floor-2", 100, 560, 80, 80) + "," + box("floor-1-1", 1100, 560, 80, 80) + "," + sofa +
           "," + dust + "]}}";
}

inline std::string line(const char* id, const char* mode, const char* speaker, const char* text,
                        const char* leftName = "Otto", const char* rightName = "Rosa") {
    return std::string(R"({"id": ")") + id + R"(", "mode": ")" + mode + R"(", "speaker": ")" + speaker +
           R"(", "text": ")" + text + R"(", "leftName": ")" + leftName + R"(", "leftImage": "otto", "rightName": ")" +
           rightName + R"(", "rightImage": "rosa"})";
}

inline std::string roomContent() {
    return R"({"cells": [
      {"id": "floor", "cost": 100, "ctaAction": "build", "name": "Floor"},
      {"id": "sofa", "cost": 200, "parentIds": ["floor"], "ctaAction": "add",
       "name": "Sofa with Cushions, Throws and a Little Reading Lamp"},
      {"id": "dust", "cost": 50, "ctaAction": "clean", "name": "Dust"}
    ], "narratives": [)" +
           line("room", "blueprint", "", "") + "," + line("room", "pre", "left", "Welcome!") + "," +
           line("floor", "talk", "left", "A new floor!") + "," + line("floor", "talk", "right", "Lovely.") + "," +
           line("floor", "pre", "left", "not an item line") + "," + line("sofa", "talk", "right", "Sit down.") + "," +
           line("dust", "talk", "left", "Clean at last.") + "," + line("room", "curtain", "", "") + "," +
           line("room", "camera", "", "") + "," + line("room", "post", "right", "All done!") + "]}";
}

class HomeRoomFixture : public game_ui_test::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        SCREEN_WIDTH_1 = 1280;
        SCREEN_HEIGHT_1 = 720;
        initialize_home();
        g_nCurrentRoomIndex = kRoomIndex;
        g_nAvailableRoomIndex = kRoomIndex;
        g_CurrentLanguage = 0;
        folder->writeAsset("Dwellcraft/roomUIs/rooms/Room_60.csb", roomLayout());
        folder->writeAsset("Dwellcraft/room_data/room_60.json", roomContent());
        g_mapMultiLang.clear();
        g_vecRoomsInfo.clear();
        AfxInitDwellcraftData();
    }
    void TearDown() override {
        scene = nullptr;
        GameUiFixture::TearDown();
    }

    /// Stores the room as begun, so that building it goes straight to its tool buttons.
    static void storeBegun(int roomIndex = kRoomIndex) {
        std::string flags(42, '0');
        flags[2 * roomIndex] = '1';
        engine::Settings::instance().setString(RoomLayer::kProgressKey, flags);
    }
    /// Builds the room screen in a running scene and lets its first steps run.
    RoomLayer* openRoom(float settleSeconds = 2) {
        scene = RoomLayer::scene();
        runScene(scene.get());
        seconds(settleSeconds);
        return RoomLayer::getInstance();
    }
    static RoomItem* item(const char* id) { return RoomLayer::getInstance()->getItemByID(id); }
    static ItemSelectLayer* chooser() { return ItemSelectLayer::getInstance(); }
    static NarrativeLayer* story() { return NarrativeLayer::getInstance(); }
    static engine::Node* roomChild(const char* name) { return RoomLayer::getInstance()->getRoomNode()->findByName(name); }
    static engine::Node* beforeChild(const char* name) {
        return RoomLayer::getInstance()->getBeforeRoomNode()->findByName(name);
    }
    static void setRoomCoins(int coins) {
        GameData* data = GameData::getInstance();
        data->plusRoomCoin(coins - data->roomCoins);
    }
    /// Taps the centre of a widget found by name under `parent`.
    static void tapNamed(engine::Node* parent, const char* name) {
        ASSERT_NE(parent, nullptr);
        tap(parent->findByName(name));
    }
    static std::string storedText(const std::string& key) { return engine::Settings::instance().getString(key, ""); }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace home_test
