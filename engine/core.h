// engine/core.h: the engine's core module: reference counting, geometry, colour, log, clock, random.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
