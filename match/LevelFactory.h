// match/LevelFactory.h: LevelFactory, the game's level factory: it makes a `Level`.
#pragma once

#include <memory>

#include "framework/ILevel.h"

class LevelFactory : public pro::ILevelFactory {
public:
    /// A new `Level`, not set up yet.
    std::unique_ptr<pro::ILevel> createLevel() override;
};
