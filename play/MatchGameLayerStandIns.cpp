// play/MatchGameLayerStandIns.cpp: TEMPORARY stand-ins for board operations the rules do not have yet (see
// the header); each goes when the Board operation of its name lands.
#include "play/MatchGameLayerStandIns.h"

#include "engine/core/Log.h"
#include "match/Board.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace board_stand_ins {

namespace {
constexpr const char* kLogTag = "board layer";
}

bool onUpdate(Board&) {
    return false;
}

bool hasNoTarget(Board&) {
    return false;
}

void onBeforeNewTurn(Board&) {}

void onNewTurnStart(Board&) {}

// Selects the pieces whose cell has a Sticky piece on top and destroys them after `delay`, scoring
// 0. They are gathered into a list first, so no destruction is requested while the board is still
// being walked. The answer is true when at least one was found.
bool explodeRemainingCandies(Board& board, float delay) {
    pro::List<CandySprite*> covered;
    board.getAliveCandies(
        [&board](Cell*, CandySprite* piece) {
            const CandySprite* top = board.getTopmostCandyGlobal(piece->row, piece->col);
            return top && top->kind.type == CandyType::Sticky;
        },
        covered, false);
    for (CandySprite* piece : covered) {
        piece->destroyDelay(delay, -1, ExplosionReason::StickySweep, 0, piece->getBottomGrassFlag(),
                            ExplosionReason::Match);
    }
    return !covered.empty();
}

// Only the level's failed flag changes; the pieces stay where they are.
void reshuffleNoMoveLeft(Board&, Level& level) {
    engine::Log::warning(kLogTag, "no move is left on the board and the reshuffle is not written yet: the "
                                  "level is marked failed");
    level._isFailed = true;
}

// `done` runs inside this call, before the answer is returned, so a caller must have its own state
// ready beforehand.
bool applyStartItems(Board&, const std::function<void()>& done) {
    if (done) done();
    return false;
}

void applyStartItem(Board&, BoosterType) {}

void onFailedContinue(Board&) {}

// False means the booster was not taken: neither piece is touched and, unlike in applyStartItems,
// the callback is not run.
bool useBooster(Board&, BoosterType, CandySprite*, CandySprite*, const std::function<void()>&) {
    return false;
}

}  // namespace board_stand_ins
