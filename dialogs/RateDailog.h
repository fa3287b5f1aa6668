// dialogs/RateDailog.h: RateDailog, the dialog that asks the player to rate the app, with a 500-coin reward
// for a first rating.
#pragma once

#include "engine/core/Ref.h"
#include "framework/Popup.h"

namespace engine {
class Node;
}

/// Built whole by create; shown by the settings dialog's rate-us button on that dialog's parent. No mask and
/// no back-key close. The reward is offered when the player's top level is above 15 and no rating was
/// accepted before; rating pays it, once: the payment is decided when the player rates, and a rating already
/// stored (from another rating dialog) pays nothing.
class RateDailog : public pro::Popup {
public:
    static constexpr const char* kLayoutFile = "scene/RateDlg.csb";
    static constexpr int kRewardCoins = 500;
    static constexpr int kRewardAboveTopLevel = 15;
    static constexpr int kClickSound = 0;

    /// Autoreleased and built; nullptr when set-up fails.
    static RateDailog* create();
    const char* kindName() const override { return "RateDailog"; }

    /// Whether the reward was offered when the dialog was built and has not been paid yet.
    bool isRewardOffered() const { return _rewardOffered; }
    engine::Node* getLayout() const { return _layout.get(); }

protected:
    RateDailog() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void onRate();

    engine::RefPtr<engine::Node> _layout;
    bool _rewardOffered = false;
};
