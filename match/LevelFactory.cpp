// match/LevelFactory.cpp: making the game's levels.
#include "match/LevelFactory.h"

#include "match/Level.h"

std::unique_ptr<pro::ILevel> LevelFactory::createLevel() {
    return std::make_unique<Level>();
}
