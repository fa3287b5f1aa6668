// The process-wide state of the board model (level flags, group uids, spreading counters, scripted draws),
// reset between tests so no test sees another's leftovers.
#pragma once

#include "engine/core/Random.h"
#include "match/CandyList.h"
#include "match/GameState.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"

inline void resetBoardProcessState() {
    GameState::reset();
    CandyList::resetUids();
    BubbleCandySprite::_explodedCount = 0;
    OilCandySprite::_explodedCount = 0;
    engine::Random::clearScript();
}
