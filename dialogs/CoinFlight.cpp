// dialogs/CoinFlight.cpp: nine coins dipping from a start point and flying to a counter.
#include "dialogs/CoinFlight.h"

#include <utility>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"
#include "framework/MotionActions.h"

namespace coin_flight {

// Builds one eased flight and gives each coin its own clone, behind a wait that grows with the
// coin's number. The last coin waits 0.2 + 0.1 x 8 = 1.0 s and so lands at 1.5 s. If a sprite
// cannot be made, the coins already launched fly on.
int launch(engine::Node* parent, engine::Vec2 start, engine::Vec2 end, std::function<void()> afterLast) {
    if (!parent) return 0;
    auto* flight = engine::EaseSineIn::create(
        pro::ParabolicSpline1To::create(kFlightSeconds, start, end, start.y - kDipBelowStart));
    if (!flight) return 0;
    for (int k = 0; k < kCoins; ++k) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (!coin) return k;
        coin->setName(kCoinName);
        coin->setPosition(start);
        coin->setVisible(false);
        parent->addChild(coin, kCoinZOrder);
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(kFirstCoinDelay + kCoinDelayStep * k), engine::Show::create(),
            flight->clone()};
        // Moved from in the last pass only, so no later coin finds it empty; it must come before
        // the removal that ends the coin.
        if (k == kCoins - 1 && afterLast) steps.push_back(engine::CallFunc::create(std::move(afterLast)));
        steps.push_back(engine::RemoveSelf::create());
        coin->runAction(engine::Sequence::create(steps));
    }
    return kCoins;
}

}  // namespace coin_flight
