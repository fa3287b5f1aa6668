// match/BoardConvert.cpp: turning the piece of a cell into a special or a bubble.
#include "match/Board.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "match/IMatchBoardServices.h"
#include "pieces/CandySprite.h"

namespace {
constexpr float kConvertedSeconds = 0.3f;  // a new special counts as "just converted" this long
}

// Returns the new piece so that the caller can mark it, as explodeMember does with reserved, or
// null when none was made.
CandySprite* Board::convertCandy(pro::IntVec2 position, ConvertType convertType, int score, bool silent) {
    const int row = position.x, col = position.y;
    // The old piece goes first so that the new one finds the cell free. This happens before the
    // type is checked, so a null result can still leave the cell emptied.
    if (CandySprite* old = getCandyGlobal(row, col)) old->destroyImmediately(false, true);
    CandyType type = candyTypeFor(convertType);
    if (type == CandyType::None || !_layer) return nullptr;
    CandyKind kind{type, CandyColor::None, 0};
    engine::Vec2 centre = _layer->getCellPosition(row, col);
    if (score > 0) _layer->showScoreLabel(score, centre, CandyColor::None);
    if (type != CandyType::Bubble && !silent) {
        _layer->showEffect("effects/convert_special.csb", nullptr, "", centre, 0, 1, nullptr, 0);
    }
    CandySprite* piece = _layer->addNewCandy(row, col, kind, this);
    if (!piece) return nullptr;
    piece->boardState = CandySprite::kStateConverted;
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(kConvertedSeconds),
                                              engine::CallFunc::create([piece] {
                                                  // The state may have changed during the delay, for
                                                  // instance because the piece began to move or was
                                                  // destroyed; only a piece still marked converted is
                                                  // settled, so a newer state is never overwritten.
                                                  if (piece->boardState == CandySprite::kStateConverted) {
                                                      piece->boardState = CandySprite::kStateSettled;
                                                  }
                                              })));
    return piece;
}
