// dialogs/BuyBoosterDialog.h: BuyBoosterDialog, the booster shop: three of one booster for coins; bought in a
// level, the booster's icon flies to its button on the level screen.
#pragma once

#include "app/services/BoosterManager.h"
#include "engine/core/Ref.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// Booster names and descriptions by BoosterType (row 0 empty).
extern const char* const g_BoosterTitles[kBoosterTypeCount];
extern const char* const g_BoosterDescriptions[kBoosterTypeCount];

/// Where a booster bought in a level flies: the level screen's fly layer, the booster's button (its layout
/// node) and that button's icon. Given by the level screen when it opens the shop.
struct BoosterFlightTarget {
    engine::Node* flyLayer = nullptr;
    engine::Node* button = nullptr;
    engine::Node* icon = nullptr;
};

/// Opened by the level screen when a booster with none left is tapped (z-order 5) and by the level-start and
/// retry dialogs (over them, with no flight target). The player's coins show on "btn_coin"; its plus and a
/// purchase the player cannot pay open the coin shop over this one. Buying takes 3 x the booster's price and
/// credits 3 boosters at once: without a level screen the shop then closes; in a level the icon flies to its
/// button (only a picture: the boosters are already counted) and the shop stays open.
class BuyBoosterDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/BuyBoosterDlg.csb";
    static constexpr int kBoostersPerPurchase = 3;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kFlightGlobalZ = 100;
    static constexpr int kCoinShopZOrder = 1;

    /// Autoreleased shell; initWithBooster builds it. nullptr when set-up fails.
    static BuyBoosterDialog* create();
    ~BuyBoosterDialog() override;

    /// Builds the shop for `type`. `level` is the level screen's flight target, or nullptr outside a level.
    virtual void initWithBooster(BoosterType type, const BoosterFlightTarget* level);
    void onLanguageChanged() override;

    /// The coin counter shows the player's coins.
    void refreshCoin();
    /// Click sound; the coin shop over this shop, which refreshes its counter when the coin shop closes.
    void onPlusCoin();
    /// 3 x the catalogue price of the booster.
    int getPrice() const;
    BoosterType getType() const { return _type; }
    const char* kindName() const override { return "BuyBoosterDialog"; }

protected:
    BuyBoosterDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void showBoosterIcon();
    void buy();
    void flyToButton();

    BoosterType _type = BoosterType::None;
    engine::RefPtr<engine::Node> _layout;
    engine::RefPtr<engine::Node> _titleLabel;
    engine::RefPtr<engine::Node> _textLabel;
    engine::RefPtr<engine::Node> _buyButton;
    engine::RefPtr<engine::Node> _coinLabel;
    engine::RefPtr<engine::Sprite> _boosterImage;
    engine::RefPtr<engine::Node> _flyLayer;
    engine::RefPtr<engine::Node> _targetButton;
    engine::RefPtr<engine::Node> _targetIcon;
    bool _inLevel = false;
};
