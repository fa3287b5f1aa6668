// pieces/BombCandySprite.cpp: the bomb's blasts (plain, big, with a line piece): delayed hits ring by ring,
// the walls between blasted cells, the shock around the blast, and the sweeps of the bomb with a line.
#include "pieces/BombCandySprite.h"

#include <functional>
#include <new>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/Math.h"
#include "match/Board.h"
#include "pieces/BlastShapes.h"
#include "pieces/LineCandySprite.h"
#include "pieces/SpecialEffects.h"

namespace {
constexpr int kBigBombSound = 1;
constexpr int kFirstBombSound = 2;  // 2, 3 or 4 at random
constexpr int kBombSoundCount = 3;
constexpr int kBombLineSound = 5;

constexpr float kBombSeconds = 0.625f;
// The first entry equals kBombSeconds, so destroyBomb's returned time is the moment ring 1 hits.
// Ring 2 lands 0.06 s after that time.
constexpr float kBombRingSeconds[2] = {0.625f, 0.685f};
constexpr float kBigBombSeconds = 0.5f;
constexpr float kBigBombRingStepSeconds = 0.06f;
// Longer than the two waits together: 0.6 + 0.4 = 1.0 s, which leaves 0.3 s after the second set
// of sweeps starts.
constexpr float kBombLineSeconds = 1.3f;
constexpr float kBombLineFirstWait = 0.6f;
constexpr float kBombLineSecondWait = 0.4f;

constexpr special::Shock kBombShock{3, 3, 13, 2.8f, 0.625f};
constexpr special::Shock kBigBombShock{4, 4, 20, 2.66f, 0.625f};
constexpr const char* kBigBombEffect = "effects/explode_bigbomb.csb";

// Hits the cells of a blast ring by ring, each ring at its own time; every blasted cell breaks the walls it
// shares with another blasted cell.
template <std::size_t N, std::size_t R, typename RingSeconds>
void blastRings(Board* board, int row, int col, const std::array<pro::IntVec2, N>& area,
                const std::array<pro::TDirection, N>& walls, const std::array<int, R>& ringSizes,
                RingSeconds ringSeconds, int uid, bool onGrass) {
    // Runs on across the rings, because the area is one flat list in ring order. For the plain
    // bomb, indexes 0 to 7 are ring 1 and 8 to 19 ring 2. The ring sizes must add up to N: a
    // larger sum would read past the arrays, a smaller one would leave cells unhit.
    std::size_t index = 0;
    for (std::size_t ring = 0; ring < R; ++ring) {
        const float t = ringSeconds(int(ring));
        for (int i = 0; i < ringSizes[ring]; ++i, ++index) {
            // x is the row offset and y the column offset, so {-1, 0} is the cell above the
            // centre.
            const pro::IntVec2 offset = area[index];
            // walls must be in the same order as area. For the plain bomb's last cell, {-2, 1},
            // the cell above is outside the blast and the one to its left, {-2, 0}, is inside, so
            // it breaks its left wall only.
            special::hitCellDelayed(board, row + offset.x, col + offset.y, t, uid, ExplosionReason::Blast,
                                    onGrass, walls[index]);
        }
    }
}

// Plays the sound and effect at once, queues both sets of sweeps and returns without waiting for
// them. rowsFirst only swaps which set runs after the first wait.
float bombWithLine(bool rowsFirst, int row, int col, Board* board, int uid, ExplosionReason reason,
                   bool toGoal, bool onGrass) {
    // Without a board nothing is played or hit, but the caller still gets the full duration.
    if (!board) return kBombLineSeconds;
    special::playSound(kBombLineSound);
    special::playPooledEffect(board, EffectType::BombLinear, "", special::cellCentre(board, row, col), 0, 0);
    // Captures by value, since the sweeps run after this function has returned and its parameters
    // are gone. The board is captured as a bare pointer, so it has to outlive the queued sequence.
    // All six sweeps share the same uid.
    std::function<void()> rows = [=] {
        // The bomb's own row goes first, then the one above and the one below: for row 4 the order
        // is 4, 3, 5. All three start in the same call, from the bomb's column.
        for (int r : {row, row - 1, row + 1})
            HorizontalCandySprite::destroyHorizontally(r, col, board, uid, reason, toGoal, onGrass);
    };
    std::function<void()> columns = [=] {
        for (int c : {col, col - 1, col + 1})
            VerticalCandySprite::destroyVertically(row, c, board, uid, reason, toGoal, onGrass);
    };
    // On the board layer, so the sweeps still run after the piece has gone.
    special::runOnBoardLayer(board,
                             engine::Sequence::create(engine::DelayTime::create(kBombLineFirstWait),
                                                      engine::CallFunc::create(rowsFirst ? rows : columns),
                                                      engine::DelayTime::create(kBombLineSecondWait),
                                                      engine::CallFunc::create(rowsFirst ? columns : rows)));
    return kBombLineSeconds;
}
}  // namespace

BombCandySprite* BombCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) BombCandySprite());
}

// Picks the blast from the pairing effect set on this piece and runs it at the piece's own cell.
// The result is the blast's duration in seconds.
float BombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    switch (candyFunction) {
        case CandyFunction::None:
            return 0;
        case CandyFunction::TwoBombs:
            return destroyBigBomb(row, col, board, uid, reason, toGoal, onGrass);
        case CandyFunction::BombLineAlongRow:
            return destroyBombLinearH(row, col, board, uid, reason, toGoal, onGrass);
        case CandyFunction::BombLineAlongColumn:
            return destroyBombLinearV(row, col, board, uid, reason, toGoal, onGrass);
        // Covers Own and also every pairing without a case here, such as WithPlane or TwoLines:
        // they all give the plain bomb.
        default:
            return destroyBomb(row, col, board, uid, reason, toGoal, onGrass);
    }
}

float BombCandySprite::destroyBomb(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                   bool onGrass) {
    if (!board) return kBombSeconds;
    special::playSound(kFirstBombSound + pro::Math::random(kBombSoundCount));
    special::playPooledEffect(board, EffectType::Bomb, "", special::cellCentre(board, row, col), 0, 0);
    // The centre is not listed in gBombArea, so blastRings does not reach it. The ring cells
    // already break the walls they share with it, {1, 0} its top wall and {0, 1} its left wall,
    // but the centre's own top and left walls need this separate call.
    special::breakCentreWalls(board, row, col);
    // The lambda indexes kBombRingSeconds directly, so that table needs an entry for each ring in
    // gBombRingSizes.
    blastRings(
        board, row, col, gBombArea, gBombAreaWalls, gBombRingSizes,
        [](int ring) { return kBombRingSeconds[ring]; }, uid, onGrass);
    special::shock(board, row, col, kBombShock);
    return kBombSeconds;
}

float BombCandySprite::destroyBigBomb(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                      bool onGrass) {
    if (!board) return kBigBombSeconds;
    special::playSound(kBigBombSound);
    special::playEffectFile(board, kBigBombEffect, special::cellCentre(board, row, col), 0, 0);
    special::breakCentreWalls(board, row, col);
    // Ring times come from a formula here, not a table, so another ring in gBigBombArea would need
    // only its size added. Rings 2 and 3 hit after the returned 0.5 s.
    blastRings(
        board, row, col, gBigBombArea, gBigBombAreaWalls, gBigBombRingSizes,
        [](int ring) { return kBigBombSeconds + kBigBombRingStepSeconds * float(ring); }, uid, onGrass);
    special::shock(board, row, col, kBigBombShock);
    return kBigBombSeconds;
}

float BombCandySprite::destroyBombLinearH(int row, int col, Board* board, int uid, ExplosionReason reason,
                                          bool toGoal, bool onGrass) {
    return bombWithLine(true, row, col, board, uid, reason, toGoal, onGrass);
}

float BombCandySprite::destroyBombLinearV(int row, int col, Board* board, int uid, ExplosionReason reason,
                                          bool toGoal, bool onGrass) {
    return bombWithLine(false, row, col, board, uid, reason, toGoal, onGrass);
}
