// app/LayerId.h: LAYER_ID, the destination of the loading scene.
#pragma once

#include <cstdint>

/// Where the loading scene leads. No other value is passed.
enum LAYER_ID : int32_t {
    LAYER_GAME = 0,              ///< the level screen for the level manager's current level
    LAYER_HOME = 3,              ///< the home screen, entered from the title scene
    LAYER_HOME_AFTER_LEVEL = 4,  ///< the home screen after a level, built exactly as LAYER_HOME
    LAYER_START = 6,             ///< the title scene (the level map and the room screen's unused back path)
};
