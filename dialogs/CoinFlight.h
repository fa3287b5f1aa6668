// dialogs/CoinFlight.h: the coin flight that the coin shop and the level map's coin reward share.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace coin_flight {

constexpr const char* kCoinFrame = "images/ui/dlg/img_coin_big.png";
constexpr const char* kCoinName = "flying_coin";
constexpr int kCoins = 9;
constexpr float kFirstCoinDelay = 0.2f;
constexpr float kCoinDelayStep = 0.1f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kDipBelowStart = 50;  ///< the flight dips this far below its start first
constexpr int kCoinZOrder = 10;

/// Adds nine hidden coins (the sprite frame kCoinFrame, named kCoinName) to `parent` at `start`, both points
/// in `parent`'s space. Coin k waits 0.2 + 0.1 x k s, shows, flies to `end` in 0.5 s on a parabola eased
/// sine-in that first dips 50 points below the start, and removes itself; `afterLast` runs as the ninth
/// lands. Returns the number of coins launched: fewer when a coin cannot be made (the rest are not
/// launched and `afterLast` does not run).
int launch(engine::Node* parent, engine::Vec2 start, engine::Vec2 end, std::function<void()> afterLast = {});

}  // namespace coin_flight
