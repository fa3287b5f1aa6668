// dialogs/CoinCollectEffect.cpp: the level map's coin reward flight.
#include "dialogs/CoinCollectEffect.h"

#include <new>

#include "dialogs/CoinFlight.h"
#include "engine/core/Color.h"

// Plays one coin flight and closes itself: setTarget has to come before the effect is shown,
// because onShow works out the end point once.
CoinCollectEffect* CoinCollectEffect::create() {
    return engine::createWithInit(new (std::nothrow) CoinCollectEffect());
}

bool CoinCollectEffect::init() {
    return initWithMask(false, engine::Color4B(0, 0, 0, 120));
}

void CoinCollectEffect::onShow() {
    pro::Popup::onShow();
    const engine::Vec2 start = convertToNodeSpace(engine::Vec2(kStartX, kStartY));
    engine::Vec2 end = start;
    if (_target && _target->getParent())
        end = convertToNodeSpace(_target->getParent()->convertToWorldSpace(_target->getPosition()));
    // When fewer than kCoins coins start, the effect closes at once instead of waiting for the
    // callback.
    if (coin_flight::launch(this, start, end, [this] { close(); }) < coin_flight::kCoins) close();
}
