// dialogs/EnergyCountdown.h: the countdown to the next life that the lives shop and the level map run while
// the lives system is on.
#pragma once

#include "app/services/GameData.h"

/// Frame time gathered into whole seconds, and the seconds left to the next life.
class EnergyCountdown {
public:
    float _tickAccum = 0;
    int _energySeconds = GameData::kEnergyPeriodSeconds;

    /// Adds a frame's time; returns how many whole seconds have now passed (each taken off the accumulator).
    int gather(float dt);
    /// One second off the countdown. At 0 a life comes back (GameData::plusEnergy(1), the time stored as now)
    /// and the countdown restarts at 30 minutes while the lives system is on and lives are below 5. Returns
    /// false when the countdown should stop (lives full or the system off).
    bool tick();
};
