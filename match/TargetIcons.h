// match/TargetIcons.h: the goal icons by goal code, shared by the target bar, the goal dialogs and the board
// layer (kept with the goal codes, below the screens that show them).
#pragma once

#include "match/TargetType.h"

/// Sprite-frame names of the goal icons, indexed by goal code (TargetType); entry 0 (no goal) is empty.
extern const char* const gszTargetSpriteFrameNames[kLastTargetCode + 1];
/// The icon of a goal code; "" for no goal and for a code outside the table.
const char* getTargetSpriteFrameName(TargetType code);
