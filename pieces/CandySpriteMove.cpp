// pieces/CandySpriteMove.cpp: moving a piece along its path: reserving cells, carrying ice, the move end
// and the landing bounce.
#include "pieces/CandySprite.h"

#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/SoundManager.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "pieces/LayerCandySprites.h"

namespace {
// Moves a piece in two stages, first on the grid and later on screen. Each addNextMovePos call
// appends a step to the path and reserves the target cell at once, so row, col and the board run
// ahead of the visible node. startMoving then turns the collected steps into one action sequence
// that ends in moveEnd. moveEnd gives a carried cover back to the board layer and schedules
// onEndMove, which plays the landing bounce.
constexpr int kLandingSound = 44;
constexpr float kBounceDelaySeconds = 0.05f;
constexpr float kBounceFactor = 0.08f;  // of a cell height
constexpr float kBounceOutSeconds = 0.08f;
constexpr float kBounceBackSeconds = 0.09f;
constexpr int kCarriedZOrder = 1000;
}  // namespace

void CandySprite::reserveMoveTo(int toRow, int toCol) {
    if (board) {
        // Only a piece that stood in its cell carries that cell's movable cover: a new piece whose spawn
        // point lies on a covered cell must not take the cover with it.
        const bool stoodInCell = board->getCandyGlobal(row, col) == this;
        // A piece that is not registered in its cell must not clear it, or it would wipe out the
        // piece that is.
        if (stoodInCell) board->setCandyGlobal(row, col, nullptr);
        board->setCandyGlobal(toRow, toCol, this);
        CandySprite* top = stoodInCell ? board->getTopmostCandyGlobal(row, col) : nullptr;
        if (top && top->isMovable()) {
            auto* cover = dynamic_cast<TopCandySprite*>(top);
            // The cover's locks must leave the old cell before its row and col change and join the
            // new cell afterwards. A frozen cover with param 2 takes 2 swap locks off the old cell
            // and puts 2 on the new one.
            if (cover) cover->onDetach();
            board->removeTopCandyGlobal(row, col, top);
            board->addTopCandyGlobal(toRow, toCol, top);
            top->row = toRow;
            top->col = toCol;
            if (cover) cover->onAttach();
            carriedTop = top;
        }
    }
    // The position changes last, because the lookups above still need the old cell.
    row = toRow;
    col = toCol;
}

bool CandySprite::addNextMovePos(int toRow, int toCol, float delaySeconds) {
    if (toRow == row && toCol == col) return false;
    path.addDelay(delaySeconds);
    path.addSpawn();
    // Steps are stored as differences, so they must be computed before reserveMoveTo overwrites
    // row and col: from row 2 to row 5 gives 3, but afterwards it would give 0.
    path.addMove(toRow - row, toCol - col, 0);
    reserveMoveTo(toRow, toCol);
    // Hidden at once, while the delay is merely queued in the path, so the piece is not seen
    // waiting at its old place.
    setOpacity(0);
    setVisible(false);
    return true;
}

bool CandySprite::addNextMovePos(int toRow, int toCol, bool, int tilt) {
    if (toRow == row && toCol == col) return false;
    path.addMove(toRow - row, toCol - col, tilt);
    reserveMoveTo(toRow, toCol);
    return true;
}

bool CandySprite::addNextMovePos(int toRow, int toCol, pro::Direction entrySide, pro::Direction exitSide) {
    if (toRow == row && toCol == col) return false;
    // The entry hole is the current cell, so it too has to be recorded before the reservation
    // changes row and col.
    path.addHoleIn(row, col, entrySide);
    path.addHoleOut(toRow, toCol, exitSide);
    reserveMoveTo(toRow, toCol);
    return true;
}

void CandySprite::startMoving() {
    boardState = kStateMoving;
    if (carriedTop) {
        // Holds the cover while it has no parent. As a child at (0, 0) it then follows every
        // movement of this piece.
        engine::RefPtr<CandySprite> top(carriedTop);
        top->removeFromParentAndCleanup(false);
        top->setPosition(0, 0);
        addChild(top.get(), kCarriedZOrder);
    }
    std::vector<engine::FiniteTimeAction*> actions;
    path.makeAction(actions, board);
    // Appended after the path's own actions, so moveEnd runs when the last step is done.
    actions.push_back(engine::CallFunc::create([this] { moveEnd(); }));
    runAction(engine::Sequence::create(actions));
    path.clear();
}

void CandySprite::moveEnd() {
    if (carriedTop) {
        engine::RefPtr<CandySprite> top(carriedTop);
        carriedTop = nullptr;
        top->removeFromParentAndCleanup(false);
        // The cover leaves this piece's coordinates for those of the board layer, so it takes over
        // the position the piece has reached.
        top->setPosition(getPosition());
        if (services()) services()->addTopCandy(top.get());
    }
    pro::SoundManager::playEffectSound(kLandingSound);
    boardState = kStateSettled;
    // A bounce still pending from an earlier landing is replaced, so two cannot overlap.
    unschedule("onEndMove");
    scheduleOnce([this](float) { onEndMove(); }, kBounceDelaySeconds, "onEndMove");
}

void CandySprite::onEndMove() {
    // If a new move has begun during the 0.05 s delay, the state is no longer settled and the
    // bounce is skipped.
    if (boardState != kStateSettled || !board) return;
    const Cell* cell = getCell();
    if (!cell) return;
    engine::Size size = services() ? services()->getCellSize() : gMatchDefCellSize;
    // The hop goes against gravity: with cells 100 high, b is 8, so a piece that falls down rises
    // 8 points and comes back.
    const float b = kBounceFactor * size.height;
    engine::Vec2 offset;
    switch (cell->gravity) {
        case pro::Direction::Up:
            offset = {0, -b};
            break;
        case pro::Direction::Down:
            offset = {0, b};
            break;
        case pro::Direction::Left:
            offset = {b, 0};
            break;
        case pro::Direction::Right:
            offset = {-b, 0};
            break;
        default:
            break;
    }
    // The way back also turns the piece to angle 0, which removes any tilt left from the path.
    // With no gravity direction the offset is zero, but this rotation still runs.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(kBounceOutSeconds, offset),
        engine::Spawn::create(engine::MoveBy::create(kBounceBackSeconds, offset * -1.f),
                              engine::RotateTo::create(kBounceBackSeconds, 0))));
}
