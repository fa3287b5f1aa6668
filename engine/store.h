// engine/store.h: the engine's settings store module.
#pragma once

#include "engine/store/Settings.h"
