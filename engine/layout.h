// engine/layout.h: the layout reader and the timeline.
#pragma once

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
