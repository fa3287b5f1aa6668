// engine/input.h: the input module: touches and keys, listeners bound to nodes, the dispatcher.
#pragma once

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
