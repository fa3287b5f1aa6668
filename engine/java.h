// engine/java.h: the engine's Java interop module.
#pragma once

#include "engine/java/Java.h"
#include "engine/java/JavaBackend.h"
#include "engine/java/JavaRegistry.h"
#include "engine/java/JavaValue.h"
