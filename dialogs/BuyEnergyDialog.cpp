// dialogs/BuyEnergyDialog.cpp: building the lives shop, its refill and its countdown.
#include "dialogs/BuyEnergyDialog.h"

#include <new>

#include "app/services/GameData.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/DialogClick.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "framework/Util.h"

namespace {
// Shows the player's lives and sells a refill for coins. initWithScene builds the panels, then
// either displays the stored state (with a room screen) or goes through refreshEnergyTime, which
// catches the lives up and may start the countdown. The countdown is one scheduled callback under
// a fixed key that turns frame time into whole seconds and calls onTick for each. Both ways end in
// updateEnergyTime, which picks the panel from GameData.
constexpr const char* kCountdownKey = "energy_countdown";

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
engine::Node* child(const engine::RefPtr<engine::Node>& panel, const char* name) {
    return panel ? panel->findByName(name) : nullptr;
}
// With lives switched off the stored number does not matter: the result is false and the "full"
// panel shows.
bool livesBelowFull(const GameData& data) {
    return data.energyEnabled && data.energy < GameData::kMaxEnergy;
}
}  // namespace

BuyEnergyDialog* BuyEnergyDialog::create() {
    BuyEnergyDialog* dialog = engine::createWithInit(new (std::nothrow) BuyEnergyDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

BuyEnergyDialog::~BuyEnergyDialog() {
    pro::Localization::unregisterLocalized(this);
}

void BuyEnergyDialog::initWithScene(RoomLayer* room) {
    if (_maskLayer || !initWithMask(true, kDefaultMaskColor)) return;
    _roomScreen = room;
    _closeOnBackKey = true;
    engine::RefPtr<engine::Node> layout = engine::LayoutReader::createNode(kLayoutFile);
    if (layout) {
        addRootChild(this, layout.get());
        level_dialog::bindPress(this, layout.get()->findByName<engine::Widget>("btn_close"),
                                [this] { close(); });
        _refillPanel = layout->findByName("refill");
        _fullPanel = layout->findByName("full");
        if (auto* button = _refillPanel ? _refillPanel->findByName<engine::Widget>("btn_refill") : nullptr) {
            _refillButton = button;
            dialog_click::setText(button->findByName("lbl_coin"), pro::Util::getString(kRefillCost));
            level_dialog::bindPress(this, button, [this] { refill(); });
        }
    }
    if (_roomScreen)
        updateEnergyTime();
    else
        refreshEnergyTime();
}

void BuyEnergyDialog::refill() {
    if (isClosing()) return;
    GameData* data = GameData::getInstance();
    // Exactly kRefillCost coins are enough. The shop closes right after paying, so the panels are
    // not redrawn.
    if (data->coins < kRefillCost) {
        if (BuyCoinDialog* shop = BuyCoinDialog::create()) shop->show(this, kCoinShopZOrder);
        return;
    }
    data->plusCoin(-kRefillCost);
    data->plusEnergy(kRefillLives);
    close();
}

void BuyEnergyDialog::refreshEnergyTime() {
    // Catching up comes before the display, which reads the lives and the seconds left; its result
    // says whether a countdown is needed.
    if (_countdown.catchUp()) startCountdown();
    updateEnergyTime();
}

void BuyEnergyDialog::startCountdown() {
    // Drops the fraction of a second left from an earlier run.
    _countdown._tickAccum = 0;
    schedule(
        [this](float dt) {
            // One long frame can yield several seconds: a result of 3 calls onTick up to three
            // times. The schedule is tested before each call because onTick may end the countdown,
            // and the seconds left over must not tick after that.
            for (int n = _countdown.gather(dt); n > 0 && isCountingDown(); --n) onTick();
        },
        0, kCountdownKey);
}

bool BuyEnergyDialog::isCountingDown() const {
    return isScheduled(kCountdownKey);
}

void BuyEnergyDialog::onTick() {
    if (!_countdown.tick()) unschedule(kCountdownKey);
    // Runs after the last tick too, so the final state reaches the panels.
    updateEnergyTime();
}

void BuyEnergyDialog::updateEnergyTime() {
    const GameData& data = *GameData::getInstance();
    const bool refilling = livesBelowFull(data);
    const bool unlimited = data.energy == GameData::kEnergyUnlimited;
    setShown(_refillPanel.get(), refilling);
    setShown(_fullPanel.get(), !refilling);
    if (refilling) {
        dialog_click::setText(child(_refillPanel, "count"), pro::Util::getString(data.energy));
        dialog_click::setText(child(_refillPanel, "time"),
                              pro::Util::getTimeString(_countdown._energySeconds, true));
        return;
    }
    engine::Node* count = child(_fullPanel, "count");
    dialog_click::setText(count, pro::Util::getString(data.energy));
    // The number is written in either case but hidden for unlimited lives, when the "infinite"
    // node takes its place.
    setShown(count, !unlimited);
    setShown(child(_fullPanel, "infinite"), unlimited);
}
