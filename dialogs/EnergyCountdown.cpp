// dialogs/EnergyCountdown.cpp: the seconds of the countdown to the next life.
#include "dialogs/EnergyCountdown.h"

#include "engine/core/Clock.h"

// Cuts frame time into whole seconds and counts them down to the next life. gather carries the
// fraction over, so 2.4 s gives 2 and leaves 0.4; catchUp sets the seconds left from GameData, and
// tick takes one off.
int EnergyCountdown::gather(float dt) {
    _tickAccum += dt;
    int seconds = 0;
    while (_tickAccum >= 1) {
        _tickAccum -= 1;
        ++seconds;
    }
    return seconds;
}

bool EnergyCountdown::catchUp() {
    GameData* data = GameData::getInstance();
    if (!data->energyEnabled) return false;
    const int seconds = data->regainEnergy(engine::Clock::nowSeconds());
    // Unlimited lives keep the returned seconds but need no countdown.
    if (data->energy == GameData::kEnergyUnlimited) {
        _energySeconds = seconds;
        return false;
    }
    if (data->energy >= GameData::kMaxEnergy) return false;
    _energySeconds = seconds;
    return true;
}

bool EnergyCountdown::tick() {
    --_energySeconds;
    if (_energySeconds > 0) return true;
    GameData* data = GameData::getInstance();
    data->plusEnergy(1);
    if (data->energyEnabled) data->setLastEnergyTime(engine::Clock::nowSeconds());
    // Checked after the life is added, so the fifth life ends the countdown.
    if (data->energyEnabled && data->energy < GameData::kMaxEnergy) {
        _energySeconds = GameData::kEnergyPeriodSeconds;
        return true;
    }
    _energySeconds = 0;
    return false;
}
