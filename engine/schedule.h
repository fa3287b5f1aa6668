// engine/schedule.h: the engine's schedule module: per-frame updates, timers and the main-thread queue.
#pragma once

#include "engine/schedule/Scheduler.h"
