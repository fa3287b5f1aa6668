// dialogs/BuyCoinDialog.h: BuyCoinDialog, the coin shop: six coin packs and the removal of advertisements,
// bought through the app's store; a completed purchase flies its coins into the counter.
#pragma once

#include <array>

#include "app/services/GGBridge.h"
#include "engine/core/Ref.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// Opened over another dialog (z-order 1), on the room screen (z-order 28) or on the level map (z-order 3).
/// A pack button asks the store to buy its pack (GGBridge::buyProduct); the store answers later, through the
/// bridge, which credits the pack itself and then tells the open shop (onPayFinish) to show it. The shop
/// created last is the instance until it is destroyed; a shop that is destroyed while another is the
/// instance leaves that one in place.
class BuyCoinDialog : public pro::Popup, public pro::ILocalized, public CoinShopListener {
public:
    static constexpr const char* kLayoutFile = "scene/BuyCoinDlg.csb";
    static constexpr int kShopPackCount = 6;  ///< packs 0 to 5 on their panels "pack1" to "pack6"
    static constexpr int kFlightSound = 35;
    static constexpr float kRemoveAdHideSeconds = 1.5f;

    /// Autoreleased and built; becomes the instance. nullptr when set-up fails.
    static BuyCoinDialog* create();
    /// The coin shop created last, until it is destroyed; nullptr when there is none.
    static BuyCoinDialog* getInstance() { return _instance; }
    static BuyCoinDialog* _instance;

    ~BuyCoinDialog() override;

    /// The bridge has credited pack `packIndex`: the coin flight, the new total in the counter and, for the
    /// remove-ads pack, its panel hidden 1.5 s later. Main thread; an index outside the pack table is logged
    /// and ignored.
    void onPayFinish(int packIndex) override;
    /// The nine coins flying from the pack's picture to the counter's coin.
    void coinPerformAction(int packIndex);
    /// The counter shows the player's coins.
    void refreshCoin();
    void onLanguageChanged() override {}
    const char* kindName() const override { return "BuyCoinDialog"; }

    engine::Node* getLayout() const { return _layout.get(); }

protected:
    BuyCoinDialog() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void bindPack(int packIndex, engine::Node* panel);
    void bindRemoveAdPack(engine::Node* panel);
    /// The centre of `node` in this dialog's space.
    engine::Vec2 centreInDialog(const engine::Node* node) const;

    engine::RefPtr<engine::Node> _layout;
    std::array<engine::RefPtr<engine::Node>, kShopPackCount> _packImages;
    engine::RefPtr<engine::Node> _removeAdImage;
    engine::RefPtr<engine::Node> _removeAdPanel;
    engine::RefPtr<engine::Node> _coinLabel;
    engine::RefPtr<engine::Node> _coinTarget;  // the inner "img_coin" the coins fly to
};
