// play/board/MatchGameLayerStandIns.cpp: TEMPORARY stand-ins for board operations the rules do not have yet (see
// the header); each goes when the Board operation of its name lands.
#include "play/board/MatchGameLayerStandIns.h"

#include "engine/core/Log.h"
#include "match/Board.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace board_stand_ins {

namespace {
constexpr const char* kLogTag = "board layer";
}

void onBeforeNewTurn(Board&) {}

void reshuffleNoMoveLeft(Board&, Level& level) {
    engine::Log::warning(kLogTag, "no move is left on the board and the reshuffle is not written yet: the "
                                  "level is marked failed");
    level._isFailed = true;
}

bool applyStartItems(Board&, const std::function<void()>& done) {
    if (done) done();
    return false;
}

void applyStartItem(Board&, BoosterType) {}

bool useBooster(Board&, BoosterType, CandySprite*, CandySprite*, const std::function<void()>&) {
    return false;
}

}  // namespace board_stand_ins
