// dialogs/CoinCollectEffect.h: the level map's coin reward: nine coins flying from the lower middle of the
// screen to a target node, then the effect closes.
#pragma once

#include "engine/core/Ref.h"
#include "framework/Popup.h"

class CoinCollectEffect : public pro::Popup {
public:
    /// The design point the coins start from.
    static constexpr float kStartX = 360;
    static constexpr float kStartY = 640;

    /// Autoreleased, with its mask hidden; nullptr when set-up fails.
    static CoinCollectEffect* create();
    const char* kindName() const override { return "CoinCollectEffect"; }

    /// The node the coins fly to (its position, in the effect's space when shown); none keeps them at the
    /// start.
    void setTarget(engine::Node* target) { _target = target; }

protected:
    CoinCollectEffect() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);
    bool init() override;
    void onShow() override;

private:
    engine::RefPtr<engine::Node> _target;
};
