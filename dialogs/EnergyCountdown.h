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
    /// While lives are on, catches the lives up with the time passed (GameData::regainEnergy, now from the
    /// clock) and takes the seconds it gives. True when the countdown should run: lives on and below 5.
    bool catchUp();
    /// One second off the countdown. At 0 a life comes back (GameData::plusEnergy(1), the time stored as now)
    /// and the countdown restarts at 30 minutes while the lives system is on and lives are below 5. Returns
    /// false when the countdown should stop (lives full or the system off). With lives off no time is
    /// stored: a stored time would make the next launch read the unused lives as 0.
    bool tick();
};
