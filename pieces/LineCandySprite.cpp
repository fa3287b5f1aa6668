// pieces/LineCandySprite.cpp: the line pieces' sweeps along a row or a column (cell hits outwards in time,
// blockers, grass carried along the line, walls, beams and the shake beside the line) and their pairings.
#include "pieces/LineCandySprite.h"

#include <new>
#include <string>

#include "framework/Math.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "pieces/BombCandySprite.h"
#include "pieces/SpecialEffects.h"

namespace {
constexpr int kCrossSound = 6;
constexpr int kFirstLineSound = 12;  // 12, 13 or 14 at random
constexpr int kLineSoundCount = 3;
constexpr float kShakeAcrossCells = 0.33f;
constexpr const char* kBlockedEffect = "effects/explode_hori_blocked.csb";

/// A line: one step along it toward its forward side (right or down), the wall that each of its cells
/// carries across the line (the left wall of a row's cells, the top wall of a column's), and the rotations
/// of its effects (the beam file points right when not rotated).
struct Axis {
    int dRow;
    int dCol;
    pro::TDirection wall;
    float centreRotation;
    float backRotation;     // the beam to the left or up
    float forwardRotation;  // the beam to the right or down
};
constexpr Axis kRowAxis{0, 1, pro::TDirection::Left, 0, 180, 0};
constexpr Axis kColumnAxis{1, 0, pro::TDirection::Top, 90, -90, 90};

struct Sweep {
    Board* board;
    int row;
    int col;
    int uid;
    bool onGrass;
    const Axis& axis;

    int rowAt(int sign, int k) const { return row + sign * k * axis.dRow; }
    int colAt(int sign, int k) const { return col + sign * k * axis.dCol; }
};

float hitSeconds(int k) {
    return kSweepStartSeconds + kSweepStepSeconds * float(k);
}

/// The board-space vector of one step of (dRow, dCol) cells (rows grow downwards, y upwards).
engine::Vec2 stepVector(const Board* board, int dRow, int dCol) {
    engine::Size size = special::cellSize(board);
    return {float(dCol) * size.width, -float(dRow) * size.height};
}

// The pieces on both sides of a hit cell, across the line, move a third of a cell away from it and back.
void shakeAcross(const Sweep& s, int r, int c, int k) {
    const int acrossRow = s.axis.dCol, acrossCol = s.axis.dRow;  // below a row's cell, right of a column's
    const engine::Vec2 away = stepVector(s.board, acrossRow, acrossCol) * kShakeAcrossCells;
    const float delay = hitSeconds(k - 2);
    special::shake(special::shakablePiece(s.board, r + acrossRow, c + acrossCol), away, delay);
    special::shake(special::shakablePiece(s.board, r - acrossRow, c - acrossCol), -away, delay);
}

// Hits the cells on one side of the line (sign -1: left or up; +1: right or down), passing over holes.
// Returns the cell count at which a blocker stopped the sweep, 0 when it reached the region's edge.
int sweepSide(const Sweep& s, int sign) {
    bool grass = s.onGrass;  // picked up from grass cells, carried outwards on this side only
    for (int k = 1;; ++k) {
        const int r = s.rowAt(sign, k), c = s.colAt(sign, k);
        if (!s.board->isInRegionGlobal(r, c)) return 0;
        Cell* cell = special::presentCell(s.board, r, c);
        if (!cell) continue;
        const float t = hitSeconds(k);
        // The cell's wall across the line faces its neighbour one step back along the axis.
        cell->destroyDelay(t, s.uid, grass, special::wallsInsideRegion(s.board, r, c, s.axis.wall));
        const bool covered = s.board->getTopmostCandyGlobal(r, c) != nullptr;
        bool blocked = false;
        if (CandySprite* piece = s.board->getCandyGlobal(r, c)) {
            piece->destroyDelay(t, s.uid, ExplosionReason::LineSweep, special::kHitScore, grass,
                                ExplosionReason::Match);
            blocked = piece->isLinearBlockable() && !covered;
        }
        const CandySprite* bottom = s.board->getBottomCandyGlobal(r, c);
        if (!covered && bottom && bottom->kind.type == CandyType::Grass) grass = true;
        shakeAcross(s, r, c, k);
        if (blocked) return k;
    }
}

// A sweep stopped on its forward side breaks the wall just beyond the blocker too, as the blocker's own
// wall breaks on the back side.
void breakBeyondForwardBlocker(const Sweep& s, int blockedAt) {
    const int r = s.rowAt(1, blockedAt + 1), c = s.colAt(1, blockedAt + 1);
    Cell* beyond = special::presentCell(s.board, r, c);
    if (beyond && beyond->hasWall(s.axis.wall))
        beyond->destroyDelay(hitSeconds(blockedAt), -1, false, s.axis.wall);
}

// The beam along one side: the whole run, or "go<k>" up to a blocker and the blocked burst at the blocker's
// edge facing the line piece.
void playBeam(const Sweep& s, int sign, int blockedAt) {
    const engine::Vec2 centre = special::cellCentre(s.board, s.row, s.col);
    const float rotation = sign < 0 ? s.axis.backRotation : s.axis.forwardRotation;
    if (blockedAt == 0) {
        special::playPooledEffect(s.board, EffectType::HoriRight, "", centre, rotation, 0);
        return;
    }
    const engine::Vec2 edge =
        special::cellCentre(s.board, s.rowAt(sign, blockedAt), s.colAt(sign, blockedAt)) -
        stepVector(s.board, sign * s.axis.dRow, sign * s.axis.dCol) * 0.5f;
    Board* board = s.board;
    special::playPooledEffect(s.board, EffectType::HoriRight, "go" + std::to_string(blockedAt), centre,
                              rotation, 0, [board, edge, rotation](engine::Node*) {
                                  special::playEffectFile(board, kBlockedEffect, edge, rotation, 1);
                              });
}

float sweep(const Axis& axis, int row, int col, Board* board, int uid, bool onGrass) {
    if (!board) return kSweepStartSeconds;
    special::playPooledEffect(board, EffectType::HoriCenter, "", special::cellCentre(board, row, col),
                              axis.centreRotation, 0);
    // The line piece's own cell (or the pair's cell) keeps its piece; only its wall along the line breaks.
    if (Cell* centre = special::presentCell(board, row, col)) {
        pro::TDirection walls = special::wallsInsideRegion(board, row, col, axis.wall);
        if (walls != pro::TDirection::None) centre->destroyWalls(walls);
    }
    const Sweep s{board, row, col, uid, onGrass, axis};
    const int backBlocked = sweepSide(s, -1);
    playBeam(s, -1, backBlocked);
    const int forwardBlocked = sweepSide(s, 1);
    if (forwardBlocked != 0) breakBeyondForwardBlocker(s, forwardBlocked);
    playBeam(s, 1, forwardBlocked);
    return kSweepStartSeconds;
}

// What a line piece does by its pairing; `horizontal` is the piece's own direction.
float lineEffect(CandySprite& piece, bool horizontal, int uid, ExplosionReason reason, bool toGoal,
                 bool onGrass) {
    Board* board = piece.board;
    const int row = piece.row, col = piece.col;
    switch (piece.candyFunction) {
        case CandyFunction::None:
            return 0;
        case CandyFunction::TwoLines:
            special::playSound(kCrossSound);
            if (horizontal) {
                HorizontalCandySprite::destroyHorizontally(row, col, board, uid, reason, toGoal, onGrass);
                VerticalCandySprite::destroyVertically(row, col, board, uid, reason, toGoal, onGrass);
            } else {
                VerticalCandySprite::destroyVertically(row, col, board, uid, reason, toGoal, onGrass);
                HorizontalCandySprite::destroyHorizontally(row, col, board, uid, reason, toGoal, onGrass);
            }
            return kSweepStartSeconds;
        case CandyFunction::BombLineAlongRow:
            return BombCandySprite::destroyBombLinearH(row, col, board, uid, reason, toGoal, onGrass);
        case CandyFunction::BombLineAlongColumn:
            return BombCandySprite::destroyBombLinearV(row, col, board, uid, reason, toGoal, onGrass);
        default:
            special::playSound(kFirstLineSound + pro::Math::random(kLineSoundCount));
            return horizontal ? HorizontalCandySprite::destroyHorizontally(row, col, board, uid, reason,
                                                                           toGoal, onGrass)
                              : VerticalCandySprite::destroyVertically(row, col, board, uid, reason, toGoal,
                                                                       onGrass);
    }
}
}  // namespace

VerticalCandySprite* VerticalCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) VerticalCandySprite());
}

HorizontalCandySprite* HorizontalCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) HorizontalCandySprite());
}

float VerticalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    return lineEffect(*this, false, uid, reason, toGoal, onGrass);
}

float HorizontalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    return lineEffect(*this, true, uid, reason, toGoal, onGrass);
}

float VerticalCandySprite::destroyVertically(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                             bool onGrass) {
    return sweep(kColumnAxis, row, col, board, uid, onGrass);
}

float HorizontalCandySprite::destroyHorizontally(int row, int col, Board* board, int uid, ExplosionReason,
                                                 bool, bool onGrass) {
    return sweep(kRowAxis, row, col, board, uid, onGrass);
}
