// dialogs/BuyBoosterDialog.cpp: building the booster shop, buying three boosters and the icon's flight to its
// button.
#include "dialogs/BuyBoosterDialog.h"

#include <new>
#include <string>

#include "app/services/GameData.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/DialogClick.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"

// Sells a fixed bundle of one booster for coins. create() only makes and registers an empty shell;
// initWithBooster has to follow, to add the mask, load the layout and wire the buttons. A purchase
// starts in buy(), which moves coins and boosters in GameData, and ends in close() or
// flyToButton() depending on whether a fly layer was given. The coin counter is re-read from
// GameData after a purchase and when the coin shop on top closes. Both text tables are indexed by
// the booster's number, with row 0 as the blank fallback.
const char* const g_BoosterTitles[kBoosterTypeCount] = {
    "",         "Bomb + Rocket", "Rainbow Ball", "Double Planes", "Hammer",
    "Shuffler", "Sledgehammer",  "Bomb",         "Rainbow",
};
// Rows must keep the order of g_BoosterTitles, since typeIndex picks the row in both. A new
// booster type needs a row in each table: a missing initialiser would leave a null pointer, not an
// empty string.
const char* const g_BoosterDescriptions[kBoosterTypeCount] = {
    "",
    "Start the game with a Bomb and a Rocket!",
    "Use the Rainbow Ball to clear tiles!",
    "Double all the Paper Planes you activate!",
    "Remove any one tile.",
    "Reshuffle all pieces.",
    "Removes one row and one column.",
    "Explode a bomb on a tile.",
    "Explode a rainbow.",
};

namespace {
constexpr const char* kTag = "booster shop";

// Gives a table row that is in range for any value: numbers at or below 0, or from
// kBoosterTypeCount up, fall back to row 0. buy() reads 0 as nothing to sell.
int typeIndex(BoosterType type) {
    const int index = static_cast<int>(type);
    return index > 0 && index < kBoosterTypeCount ? index : 0;
}

/// The node's drawn size and centre in the space of `space`.
struct Placement {
    engine::Vec2 centre;
    engine::Size size;
};
// Takes two opposite corners through world space, so the scales of the parents on both sides
// count. Corners landing at (100, 200) and (180, 260) give the centre (140, 230) and the size 80 x
// 60. The size is a plain difference, so it only fits nodes that are not rotated or flipped
// relative to `space`.
Placement placeIn(const engine::Node* node, const engine::Node* space) {
    const engine::Size content = node->getContentSize();
    const engine::Vec2 low = space->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2::ZERO));
    const engine::Vec2 high =
        space->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(content.width, content.height)));
    return {(low + high) * 0.5f, engine::Size(high.x - low.x, high.y - low.y)};
}
}  // namespace

BuyBoosterDialog* BuyBoosterDialog::create() {
    BuyBoosterDialog* dialog = engine::createWithInit(new (std::nothrow) BuyBoosterDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

BuyBoosterDialog::~BuyBoosterDialog() {
    // Pairs with the registration in create(), so no language change reaches a destroyed dialog.
    pro::Localization::unregisterLocalized(this);
}

void BuyBoosterDialog::initWithBooster(BoosterType type, const BoosterFlightTarget* level) {
    // The mask doubles as the mark of a built shop. A second build would stack another layout on
    // the first, so the first booster stays.
    if (_maskLayer) {
        engine::Log::warning(kTag, "the shop is built already; booster %d ignored", static_cast<int>(type));
        return;
    }
    if (!initWithMask(true, kDefaultMaskColor)) return;
    _closeOnBackKey = true;
    _type = type;
    // A target without a fly layer counts as no level at all, and buy() then closes the shop. The
    // button and the icon may each be null; flyToButton() deals with that.
    if (level && level->flyLayer) {
        _inLevel = true;
        _flyLayer = level->flyLayer;
        _targetButton = level->button;
        _targetIcon = level->icon;
    }
    // A missing layout is logged by the reader; the shop then shows only its mask and closes on the back key.
    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!_layout) return;
    addRootChild(this, _layout.get());
    engine::Node* root = _layout.get();

    level_dialog::bindPress(this, root->findByName<engine::Widget>("btn_close"), [this] { close(); });
    _titleLabel = root->findByName("lbl_title");
    _textLabel = root->findByName("lbl_text");
    _boosterImage = root->findByName<engine::Sprite>("img_booster");
    showBoosterIcon();
    if (auto* button = root->findByName<engine::Widget>("btn_buy")) {
        _buyButton = button;
        dialog_click::setText(button->findByName("lbl_cost"), pro::Util::getString(getPrice()));
        level_dialog::bindPress(this, button, [this] { buy(); });
    }
    if (auto* coin = root->findByName<engine::Widget>("btn_coin")) {
        coin->addClickEventListener([this](engine::Ref*) { onPlusCoin(); });
        if (auto* plus = coin->findByName<engine::Widget>("btn_plus")) {
            plus->addClickEventListener([this](engine::Ref*) { onPlusCoin(); });
        }
        _coinLabel = coin->findByName("count");
    }
    refreshCoin();
    // Fills the title and description by the same route as a language change, so both labels must
    // have been looked up by now.
    onLanguageChanged();
}

void BuyBoosterDialog::showBoosterIcon() {
    if (!_boosterImage) return;
    const std::string icon = BoosterManager::getInstance()->getItemImageFilename(_type);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(icon);
    if (!frame) {
        engine::Log::warning(kTag, "booster %d has no icon frame \"%s\"", typeIndex(_type), icon.c_str());
        return;
    }
    // Measured before the frame is swapped, because the new frame may have other dimensions. The
    // scale set afterwards fits the icon into the area the layout gave the picture.
    const engine::Size laidOut = pro::Util::getRealSize(_boosterImage.get());
    _boosterImage->setSpriteFrame(frame);
    pro::Util::setScaleForSize(_boosterImage.get(), laidOut);
}

void BuyBoosterDialog::onLanguageChanged() {
    dialog_click::setText(_titleLabel.get(), g_BoosterTitles[typeIndex(_type)]);
    dialog_click::setText(_textLabel.get(), g_BoosterDescriptions[typeIndex(_type)]);
}

int BuyBoosterDialog::getPrice() const {
    // A catalogue cost of 100 gives 300. The button's label and the charge in buy() both come from
    // here, so they follow the same rule.
    return kBoostersPerPurchase * BoosterManager::getInstance()->getItemCost(_type);
}

void BuyBoosterDialog::refreshCoin() {
    dialog_click::setText(_coinLabel.get(), pro::Util::getString(GameData::getInstance()->coins));
}

void BuyBoosterDialog::onPlusCoin() {
    if (isClosing()) return;
    pro::SoundManager::playEffectSound(dialog_click::kClickSound);
    BuyCoinDialog* shop = BuyCoinDialog::create();
    if (!shop) return;
    // The callback holds a bare `this`, so it relies on this shop still being alive when the coin
    // shop closes.
    shop->_closeCallback = [this] { refreshCoin(); };
    shop->show(this, kCoinShopZOrder);
}

void BuyBoosterDialog::buy() {
    // The closing test keeps a second tap from charging again while the shop is on its way out.
    if (isClosing() || typeIndex(_type) == 0) return;
    GameData* data = GameData::getInstance();
    const int price = getPrice();
    // With a price of 300, 250 coins open the coin shop and nothing is taken, while exactly 300
    // are enough. The player has to tap buy again after topping up.
    if (data->coins < price) {
        onPlusCoin();
        return;
    }
    data->plusCoin(-price);
    refreshCoin();
    // Counted at once, in a level too: the flight below is only its picture, so closing the shop or leaving
    // the level mid-flight loses nothing.
    data->plusBoosterCount(_type, kBoostersPerPurchase);
    if (!_inLevel) {
        close();
        return;
    }
    flyToButton();
}

void BuyBoosterDialog::flyToButton() {
    // The icon is not tested here because it is optional; without the picture, the layer or the
    // button there is no flight.
    if (!_boosterImage || !_flyLayer || !_targetButton) return;
    engine::Sprite* flight = engine::Sprite::createWithSpriteFrame(_boosterImage->getSpriteFrame());
    if (!flight) return;
    const Placement from = placeIn(_boosterImage.get(), _flyLayer.get());
    const engine::Size frameSize = flight->getContentSize();
    // Both dimensions are divisors in the scales below, so an empty frame ends the flight before
    // it is added.
    if (frameSize.width <= 0 || frameSize.height <= 0) return;
    flight->setName("booster_flight");
    flight->setGlobalZOrder(kFlightGlobalZ);
    flight->setPosition(from.centre);
    // The start scale makes the sprite cover the shop's picture exactly: a frame 100 wide that is
    // drawn 60 wide starts at 0.6.
    flight->setScale(from.size.width / frameSize.width, from.size.height / frameSize.height);
    const engine::Vec2 button =
        _flyLayer->convertToNodeSpace(pro::Util::getWorldPosition(_targetButton.get()));
    // It lands at the size the button's icon is drawn at (the shop's size when the button has no icon).
    const engine::Size landing = _targetIcon ? placeIn(_targetIcon.get(), _flyLayer.get()).size : from.size;
    _flyLayer->addChild(flight);
    // Moving and scaling run side by side for the same time, then the sprite removes itself. It
    // belongs to the fly layer, not to this dialog, and each purchase gets a sprite of its own.
    flight->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, button),
                              engine::ScaleTo::create(kFlightSeconds, landing.width / frameSize.width,
                                                      landing.height / frameSize.height)),
        engine::RemoveSelf::create()));
}
