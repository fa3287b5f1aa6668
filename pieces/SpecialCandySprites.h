// pieces/SpecialCandySprites.h: the special pieces (line pieces, bomb, plane, colour bomb) in one include.
#pragma once

#include "pieces/BombCandySprite.h"
#include "pieces/LineCandySprite.h"
#include "pieces/PlaneCandySprite.h"
#include "pieces/RainbowCandySprite.h"
