// The dialog tests' game world with a level list of chosen length (the level files are the game's own) and a
// chosen top level, for the level map and its navigator.
#pragma once

#include <memory>
#include <string>

#include "../shops/ShopFixture.h"
#include "framework/LevelManager.h"
#include "match/LevelFactory.h"

namespace map_test {

class MapFixture : public shop_test::ShopFixture {
protected:
    void TearDown() override {
        pro::LevelManager::destroyInstance();
        ShopFixture::TearDown();
    }
    /// A level list of `count` levels and the top level `top` (the player data is read again).
    void useLevels(int count, int top) {
        std::string list = R"({"levels": [)";
        for (int i = 0; i < count; ++i) list += i ? ",{}" : "{}";
        folder->writeAsset("level/levels.txt", list + "]}");
        pro::LevelManager::destroyInstance();
        pro::LevelManager::getInstance()->init(std::make_unique<LevelFactory>(), "level/levels.txt");
        engine::Settings::instance().setInteger("toplevel", top);
        GameData::destroyInstance();
    }
};

}  // namespace map_test
