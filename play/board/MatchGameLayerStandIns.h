// play/board/MatchGameLayerStandIns.h: TEMPORARY stand-ins for the board operations the frame loop calls that the
// board rules do not have yet (timebomb countdown, reshuffle, start items, boosters). Each one is replaced
// by the Board operation of the same name.
#pragma once

#include <functional>

#include "app/services/BoosterManager.h"

class Board;
class CandySprite;
class Level;

namespace board_stand_ins {

/// Board::onBeforeNewTurn (timebombs count down): nothing yet.
void onBeforeNewTurn(Board& board);
/// Board::shakeCandies from the frame loop (no move left). The reshuffle is not written yet: rather than
/// leave the level without a move for ever, the level is marked failed (logged), which ends it at the next
/// quiet frame the way a board too empty to shuffle does.
void reshuffleNoMoveLeft(Board& board, Level& level);
/// Board::applyStartItems: no start item is placed yet; `done` runs at once and the result is false.
bool applyStartItems(Board& board, const std::function<void()>& done);
/// Board::applyStartItem: nothing yet.
void applyStartItem(Board& board, BoosterType type);
/// Board::useBooster: no booster acts yet; false (the level screen then ends the booster use).
bool useBooster(Board& board, BoosterType type, CandySprite* first, CandySprite* second,
                const std::function<void()>& done);

}  // namespace board_stand_ins
