// dialogs/BuyCoinDialog.cpp: building the coin shop, asking the store for a pack, and showing a purchase.
#include "dialogs/BuyCoinDialog.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/services/GameData.h"
#include "dialogs/CoinFlight.h"
#include "dialogs/DialogClick.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"

namespace {
// Offers coin packs through the store bridge and animates a finished purchase. create() builds the
// dialog through init() and then makes it the current shop in both _instance and
// GGBridge::coinShop. A tap on a pack only passes its product id to the bridge; nothing is
// credited or animated at that point. The answer arrives later in onPayFinish, which launches the
// coin flight and re-reads the counter from GameData, so the coins must have been credited before
// that call.
constexpr const char* kTag = "coin shop";

// Two decimals after a fixed dollar sign, so 4.5 becomes "$4.50". snprintf cuts the text at the
// buffer's end instead of writing past it.
std::string priceText(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return text;
}

bool isPackIndex(int index) {
    return index >= 0 && index < kCoinPackCount;
}
}  // namespace

BuyCoinDialog* BuyCoinDialog::_instance = nullptr;

BuyCoinDialog* BuyCoinDialog::create() {
    BuyCoinDialog* dialog = engine::createWithInit(new (std::nothrow) BuyCoinDialog());
    if (!dialog) return nullptr;
    pro::Localization::getInstance()->registerLocalized(dialog);
    // Done only after init() has succeeded, so a shop that failed to build does not displace the
    // current one. Neither pointer owns the dialog, which is why the destructor has to clear them.
    _instance = dialog;
    GGBridge::coinShop = dialog;
    return dialog;
}

BuyCoinDialog::~BuyCoinDialog() {
    pro::Localization::unregisterLocalized(this);
    // Only its own registration: a newer shop that is open keeps receiving purchases.
    if (_instance == this) _instance = nullptr;
    if (GGBridge::coinShop == this) GGBridge::coinShop = nullptr;
}

bool BuyCoinDialog::init() {
    if (!initWithMask(true, kDefaultMaskColor)) return false;
    _closeOnBackKey = true;
    // A missing layout is logged by the reader; the shop then shows only its mask and closes on the back key.
    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!_layout) return true;
    addRootChild(this, _layout.get());
    engine::Node* root = _layout.get();

    if (engine::Node* panel = root->findByName("img_coin")) {
        // The panel and the coin inside it share one name, so the second search starts from the
        // panel to reach the inner node.
        _coinTarget = panel->findByName("img_coin");
        _coinLabel = panel->findByName("lbl_coin");
    }
    refreshCoin();
    level_dialog::bindPress(this, root->findByName<engine::Widget>("btn_close"), [this] { close(); });
    for (int i = 0; i < kShopPackCount; ++i) {
        const std::string panel = "pack" + std::to_string(i + 1);  // "pack1" to "pack6"
        bindPack(i, root->findByName(panel));
    }
    bindRemoveAdPack(root->findByName("pack_removeAd"));
    return true;
}

void BuyCoinDialog::bindPack(int packIndex, engine::Node* panel) {
    if (!panel) {
        engine::Log::warning(kTag, "%s has no panel \"pack%d\"", kLayoutFile, packIndex + 1);
        return;
    }
    const CoinPack& pack = g_CoinPacks[packIndex];
    dialog_click::setText(panel->findByName("lbl_count"), pro::Util::getCommaString(pack.coins, ","));
    _packImages[packIndex] = panel->findByName("img_pack");
    auto* buy = panel->findByName<engine::Widget>("btn_buy");
    // A panel without a buy button still shows its coins and keeps its picture for the flight.
    if (!buy) return;
    dialog_click::setText(buy->findByName("label"), priceText(pack.price));
    // The closure carries its own copy of the product id and does not touch the dialog.
    level_dialog::bindPress(this, buy,
                            [productId = std::string(pack.productId)] { GGBridge::buyProduct(productId); });
}

void BuyCoinDialog::bindRemoveAdPack(engine::Node* panel) {
    _removeAdPanel = panel;
    if (!panel) return;
    const CoinPack& pack = g_CoinPacks[kRemoveAdsPackIndex];
    dialog_click::setText(panel->findByName("lbl_count"), pro::Util::getCommaString(pack.coins, ","));
    dialog_click::setText(panel->findByName("label"), priceText(pack.price));
    _removeAdImage = panel->findByName("img_pack");
    // Here the panel itself is the button, unlike the other packs with their "btn_buy" child,
    // hence the cast from a plain node.
    level_dialog::bindPress(this, dynamic_cast<engine::Widget*>(panel),
                            [productId = std::string(pack.productId)] { GGBridge::buyProduct(productId); });
    if (GameData::getInstance()->isNoAds()) panel->setVisible(false);
}

void BuyCoinDialog::refreshCoin() {
    dialog_click::setText(_coinLabel.get(), pro::Util::getString(GameData::getInstance()->coins));
}

void BuyCoinDialog::onPayFinish(int packIndex) {
    if (!isPackIndex(packIndex)) {
        engine::Log::warning(kTag, "purchase of unknown pack %d ignored", packIndex);
        return;
    }
    // The counter jumps to the new total as the flight starts; it does not wait for the coins to
    // land.
    coinPerformAction(packIndex);
    refreshCoin();
}

// Goes through world space because the nodes sit under different parents. Half the content size is
// the local centre whatever the anchor: an 80 x 60 node gives (40, 30) before conversion.
engine::Vec2 BuyCoinDialog::centreInDialog(const engine::Node* node) const {
    const engine::Size size = node->getContentSize();
    return convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void BuyCoinDialog::coinPerformAction(int packIndex) {
    if (!isPackIndex(packIndex)) return;
    const bool removeAd = packIndex == kRemoveAdsPackIndex;
    // Queued before the picture is checked, so the panel is hidden even when no flight can be
    // shown. The delay keeps the picture visible while the coins set off from it.
    if (removeAd && _removeAdPanel) {
        engine::Node* panel = _removeAdPanel.get();
        panel->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveAdHideSeconds),
                                                  engine::Hide::create()));
    }
    const engine::Node* from = removeAd ? _removeAdImage.get() : _packImages[packIndex].get();
    // A missing picture or counter coin skips the sound together with the flight.
    if (!from || !_coinTarget) return;
    pro::SoundManager::playEffectSound(kFlightSound);
    coin_flight::launch(this, centreInDialog(from), centreInDialog(_coinTarget.get()));
}
