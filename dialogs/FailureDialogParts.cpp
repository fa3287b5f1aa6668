// dialogs/FailureDialogParts.cpp: building the failure dialogs and paying for a continue.
#include "dialogs/FailureDialogParts.h"

#include <string>
#include <utility>

#include "app/services/GameData.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Popup.h"
#include "framework/Util.h"
#include "match/Level.h"

namespace failure_dialog {

namespace {

/// The coin shop over the dialog, which stays open: after a purchase the player may press again.
void openCoinShop(pro::Popup* dialog) {
    if (BuyCoinDialog* shop = BuyCoinDialog::create()) shop->show(dialog, kCoinShopZOrder);
}

}  // namespace

engine::Node* build(pro::Popup* dialog, const Level* level, const char* file, int price,
                    std::function<void()> onContinue) {
    dialog->initWithMask(true, pro::Popup::kDefaultMaskColor);
    engine::Node* root = engine::LayoutReader::createNode(file);
    if (!root) return nullptr;
    addRootChild(dialog, root);
    dialog->_showCallback = [root, layoutFile = std::string(file)] { playLayoutLooped(root, layoutFile); };
    restartOwnTimeline(root->findByName("anim_lose"));  // optional: no log when the layout has none
    if (level) level_dialog::fillGoals(root, *level, level_dialog::GoalCount::Remaining, file);
    auto* button = level_dialog::find<engine::Widget>(root, "btn_continue", file);
    if (button) {
        if (auto* coin = button->findByName<engine::Text>("lbl_coin")) {
            coin->setString(pro::Util::getString(price));
        } else {
            level_dialog::findNode(nullptr, "btn_continue/lbl_coin", file);
        }
    }
    level_dialog::bindPress(dialog, button, std::move(onContinue));
    return root;
}

bool pay(pro::Popup* dialog, int price) {
    GameData* data = GameData::getInstance();
    if (data->coins < price) {
        openCoinShop(dialog);
        return false;
    }
    data->plusCoin(-price);
    return true;
}

}  // namespace failure_dialog
