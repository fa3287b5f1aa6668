// dialogs/BuyEnergyDialog.h: BuyEnergyDialog, the lives shop: five lives for 500 coins and the countdown to
// the next life.
#pragma once

#include "dialogs/EnergyCountdown.h"
#include "engine/core/Ref.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Node;
}

class RoomLayer;

/// Opened by the level screen's replay with no life left and by the level map's lives panel; lives are
/// switched off in this game (GameData::energyEnabled), so it then shows the "full" panel with 5 lives and
/// nothing in play opens it. With lives on and below 5 the "refill" panel shows the lives and the time to the
/// next one, counted down every second; "btn_refill" buys 5 lives for 500 coins (too few coins open the coin
/// shop over it).
class BuyEnergyDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/BuyHeartDlg.csb";
    static constexpr int kRefillCost = 500;
    static constexpr int kRefillLives = 5;
    static constexpr int kCoinShopZOrder = 100;

    /// Autoreleased shell; initWithScene builds it. nullptr when set-up fails.
    static BuyEnergyDialog* create();
    ~BuyEnergyDialog() override;

    /// Builds the shop; `room` is the room screen it was opened for (none from the level screen). Only
    /// remembered: with a room screen the panels show the stored state without catching the lives up.
    virtual void initWithScene(RoomLayer* room);
    void onLanguageChanged() override {}

    /// While lives are on: catches the lives up with the time passed (GameData::regainEnergy) and starts the
    /// countdown when lives are below 5; then updateEnergyTime.
    void refreshEnergyTime();
    /// Shows the "refill" panel (lives and time to the next one) while lives are on and below 5, else "full".
    void updateEnergyTime();
    /// One second of the countdown, then updateEnergyTime.
    void onTick();
    int getEnergySeconds() const { return _countdown._energySeconds; }
    bool isCountingDown() const;
    const char* kindName() const override { return "BuyEnergyDialog"; }

protected:
    BuyEnergyDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void refill();
    void startCountdown();

    RoomLayer* _roomScreen = nullptr;  // never dereferenced here
    engine::RefPtr<engine::Node> _refillPanel;
    engine::RefPtr<engine::Node> _fullPanel;
    engine::RefPtr<engine::Node> _refillButton;
    EnergyCountdown _countdown;
};
