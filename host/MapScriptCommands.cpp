// host/MapScriptCommands.cpp: open-map fades to the level map, which no scene of the game opens; open-shop
// shows a shop over the screen a script looks at; finish-purchases lets the sandbox store's purchases come
// back.
#include "host/MapScriptCommands.h"

#include <string>

#include "app/GameLoadingScene.h"
#include "dialogs/BuyBoosterDialog.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/BuyEnergyDialog.h"
#include "dialogs/LevelSelectScene.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "host/ScriptDriver.h"
#include "host/desktop_java/DesktopJava.h"

namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr int kShopZOrder = 28;  // above every screen's own panels, as the room screen shows its shops

/// The screen layer of the scene the script looks at (its first child), or the scene itself.
engine::Node* shownScreen(ScriptContext& c) {
    engine::Scene* scene = c.driver().inspectedScene();
    if (!scene) return nullptr;
    return scene->getChildren().empty() ? static_cast<engine::Node*>(scene) : scene->getChildren().front();
}

pro::Popup* makeShop(ScriptContext& c) {
    const std::string& kind = c.args()[0];
    if (kind == "coin") return BuyCoinDialog::create();
    if (kind == "lives") {
        BuyEnergyDialog* shop = BuyEnergyDialog::create();
        if (shop) shop->initWithScene(nullptr);
        return shop;
    }
    if (kind == "booster") {
        if (c.args().size() != 2) return c.fail("open-shop booster TYPE: TYPE is 1 to 8"), nullptr;
        auto type = c.intArg(1);
        if (!type) return nullptr;
        if (*type < 1 || *type >= kBoosterTypeCount)
            return c.fail("open-shop: no booster " + c.args()[1]), nullptr;
        BuyBoosterDialog* shop = BuyBoosterDialog::create();
        if (shop) shop->initWithBooster(static_cast<BoosterType>(*type), nullptr);
        return shop;
    }
    c.fail("open-shop: no shop '" + kind + "' (coin, lives or booster TYPE)");
    return nullptr;
}

}  // namespace

void addMapScriptCommands(ScriptDriver& driver) {
    driver.addCommand("open-map", [](ScriptContext& c) {
        if (!c.expectArgs(0, 0, "open-map")) return;
        LevelSelectScene::_loadingSceneMaker = &GameLoadingScene::createScene;
        engine::Scene* map = LevelSelectScene::createScene();
        if (!map) return c.fail("open-map: the level map could not be built");
        engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, map));
    });
    driver.addCommand("open-shop", [](ScriptContext& c) {
        if (!c.expectArgs(1, 2, "open-shop coin|lives|booster TYPE")) return;
        engine::Node* screen = shownScreen(c);
        if (!screen) return c.fail("open-shop: no scene is running");
        pro::Popup* shop = makeShop(c);
        if (!shop) {
            if (!c.failed()) c.fail("open-shop: the shop could not be built");
            return;
        }
        shop->show(screen, kShopZOrder);
    });
    driver.addCommand("finish-purchases", [](ScriptContext& c) {
        if (!c.expectArgs(0, 0, "finish-purchases")) return;
        // The store answers from threads of its own; once they are done their completions wait for the main
        // thread, which takes them in the next frame.
        if (DesktopJava* java = DesktopJava::installed()) java->joinPurchases();
        c.waitFrames(1);
    });
}
