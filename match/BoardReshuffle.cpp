// match/BoardReshuffle.cpp: the reshuffle of a board's plain pieces when no move is left (or by the shuffle
// booster): a banner, the rows vanishing from the bottom up, new cells for the pieces, the rows growing back.
#include "match/Board.h"

#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/Math.h"
#include "framework/SoundManager.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace {
constexpr const char* kNoMovesEffect = "effects/no_moves.csb";
constexpr const char* kReshuffleEffect = "effects/reshuffle.csb";
constexpr int kReshuffleSound = 11;
constexpr float kScaleSeconds = 0.25f;  // one piece shrinking away or growing back
constexpr float kPhaseSeconds = 1.0f;   // the rows of one phase, bottom to top: 1 / (rows + 1) s apart
/// Arrangements tried before the board counts as one on which no arrangement of its pieces gives a move.
/// The first try is the one a player sees on every board that has any move to give.
constexpr int kArrangementTries = 40;
}  // namespace

void Board::shakeCandies(bool booster, std::function<void()> done) {
    if (_layer) _layer->showStaticEffect(booster ? kReshuffleEffect : kNoMovesEffect, "", nullptr);
    pro::SoundManager::playEffectSound(kReshuffleSound);
    ++_busyCount;
    shakeCandiesFormer(std::move(done));
}

void Board::shakeCandiesFormer(std::function<void()> done) {
    clearHints(true);
    pro::List<CandySprite*> pieces;
    if (getShufflableCandies(pieces) < 2) {
        // Nothing to shuffle: a board without moves is lost; a shuffle booster simply ends.
        if (_level && !(_layer && _layer->isBoosterApplied())) _level->_isFailed = true;
        --_busyCount;
        if (done) done();
        return;
    }
    animateRows(pieces, false);
    _timers.after(kPhaseSeconds, [this, done = std::move(done)] { shakeCandiesLatter(done); });
}

void Board::shakeCandiesLatter(std::function<void()> done) {
    pro::List<CandySprite*> pieces;
    getShufflableCandies(pieces);
    bool playable = pieces.count() < 2;  // nothing to exchange: the board stays as it is
    for (int attempt = 0; attempt < kArrangementTries && !playable; ++attempt) {
        playable = exchangeShuffled(pieces);
    }
    // No arrangement gave a move: shuffling again would never end, so a board without moves is lost now,
    // once, through the end check (a shuffle booster only ends).
    if (!playable && _level && !(_layer && _layer->isBoosterApplied())) _level->_isFailed = true;
    animateRows(pieces, true);
    _timers.after(kPhaseSeconds, [this, done = std::move(done)] {
        --_busyCount;
        if (done) done();
    });
}

int Board::getShufflableCandies(pro::List<CandySprite*>& out) const {
    return getAliveCandies(
        [](Cell* cell, CandySprite* piece) {
            return piece && cell->_dropLocks == 0 && cell->_swapLocks == 0 &&
                   piece->kind.color != CandyColor::None && piece->isMiddleKind() && piece->isMovable() &&
                   !isSpecialType(piece->kind.type);
        },
        out, false);
}

bool Board::exchangeShuffled(pro::List<CandySprite*>& pieces) {
    const int n = pieces.count();
    for (int k = 0; k < n - 1; ++k) {
        const int i = pro::Math::random(n);
        int j = pro::Math::random(n);
        while (j == i) j = pro::Math::random(n);
        swapCandiesInternal(pieces[i], pieces[j]);
    }
    return hasMoveOrMatch();
}

bool Board::hasMoveOrMatch() {
    if (findBestMove().found) return true;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            if (canBeBroken(r, c) > 0) return true;  // a ready-made match explodes and refills the board
        }
    }
    return false;
}

void Board::animateRows(pro::List<CandySprite*>& pieces, bool grow) {
    const float rowSeconds = kPhaseSeconds / float(info.rows + 1);
    const int lastRow = info.startRow + info.rows - 1;
    const float fullScale = _layer ? _layer->getCandyScale() : 1.f;
    for (CandySprite* piece : pieces) {
        // A hint pulse or landing bounce still running would fight the scaling.
        piece->stopAllActions();
        if (grow) {
            piece->setScale(0);
            if (_layer) piece->setPosition(_layer->getCellPosition(piece->row, piece->col));
        }
        const float waitSeconds = rowSeconds * float(lastRow - piece->row);
        piece->runAction(
            engine::Sequence::create(engine::DelayTime::create(waitSeconds),
                                     engine::ScaleTo::create(kScaleSeconds, grow ? fullScale : 0.f)));
    }
}
