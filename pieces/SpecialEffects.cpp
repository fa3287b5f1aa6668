// pieces/SpecialEffects.cpp: board geometry, delayed cell hits, effects that always report their end,
// actions on the board layer and the shock of a blast, shared by the special pieces.
#include "pieces/SpecialEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/SoundManager.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "pieces/BlastShapes.h"
#include "pieces/CandySprite.h"

namespace special {
namespace {
constexpr float kShakeSeconds = 0.24f;
// Seconds the shock takes to travel one cell diagonal outward.
constexpr float kShockStepSeconds = 0.06f;
}  // namespace

// Without a board or its layer the default cell size is used, so geometry can still be computed.
engine::Size cellSize(const Board* board) {
    return board && board->_layer ? board->_layer->getCellSize() : gMatchDefCellSize;
}

float artScale(const Board* board) {
    // The leading :: is needed: inside this namespace the plain name finds only the overload above
    // that takes a board, which hides the global one that takes a size.
    return ::artScale(cellSize(board));
}

engine::Vec2 cellCentre(const Board* board, int row, int col) {
    if (board && board->_layer) return board->_layer->getCellPosition(row, col);
    // Without a layer, cell (0, 0) is taken to be at the origin, with y falling as rows grow: row
    // 2, column 3 gives (3 x width, -2 x height).
    engine::Size size = cellSize(board);
    return {size.width * float(col), -size.height * float(row)};
}

Cell* presentCell(const Board* board, int row, int col) {
    Cell* cell = board ? board->getCellGlobal(row, col) : nullptr;
    return cell && cell->present ? cell : nullptr;
}

// A cell's Top wall borders the row before it and its Left wall the column before it, so only
// those two neighbours are checked. In the region's first row Top is dropped while Left may stay.
// The final mask also drops whatever side a caller passed beyond kBothWalls.
pro::TDirection wallsInsideRegion(const Board* board, int row, int col, pro::TDirection walls) {
    if (!board) return pro::TDirection::None;
    if (!board->isInRegionGlobal(row - 1, col)) walls &= ~pro::TDirection::Top;
    if (!board->isInRegionGlobal(row, col - 1)) walls &= ~pro::TDirection::Left;
    return walls & blast::kBothWalls;
}

void breakCentreWalls(const Board* board, int row, int col) {
    Cell* cell = presentCell(board, row, col);
    if (!cell) return;
    pro::TDirection walls = wallsInsideRegion(board, row, col, blast::kBothWalls);
    if (walls != pro::TDirection::None) cell->destroyWalls(walls);
}

// Piece and cell are both looked up now, and only their destruction waits, so the piece that is
// hit is the one on the cell at the time of the call. The two hits are independent: a cell without
// a piece still takes its own hit.
void hitCellDelayed(const Board* board, int row, int col, float delaySeconds, int uid, ExplosionReason reason,
                    bool onGrass, pro::TDirection walls) {
    if (!board || !board->isInRegionGlobal(row, col)) return;
    if (CandySprite* piece = board->getCandyGlobal(row, col)) {
        piece->destroyDelay(delaySeconds, uid, reason, kHitScore, onGrass, ExplosionReason::Match);
    }
    if (Cell* cell = presentCell(board, row, col)) {
        cell->destroyDelay(delaySeconds, uid, onGrass, wallsInsideRegion(board, row, col, walls));
    }
}

void playPooledEffect(const Board* board, EffectType type, const std::string& animation,
                      engine::Vec2 position, float rotation, int zOrder, const NodeCallback& done) {
    IMatchBoardServices* layer = board ? board->_layer : nullptr;
    SpawnManager* pools = SpawnManager::getInstance();
    // The pools are asked only when there is a layer to show the node on, so no node is taken out
    // and left without a parent. Once a node exists, `done` belongs to the spawned effect and is
    // not called here.
    engine::Node* node = layer ? pools->spawnEffect(type, animation, done) : nullptr;
    if (!node) {
        if (done) done(nullptr);
        return;
    }
    layer->showEffect(node, position, rotation, artScale(board), nullptr, zOrder);
}

void playEffectFile(const Board* board, const std::string& file, engine::Vec2 position, float rotation,
                    int zOrder, const NodeCallback& done) {
    IMatchBoardServices* layer = board ? board->_layer : nullptr;
    // Set through a reference by the on-created callback, so it relies on showEffect calling that
    // callback before it returns; afterwards this local is gone.
    bool created = false;
    if (layer) {
        layer->showEffect(
            file, [&created](engine::Node*) { created = true; }, "", position, rotation, artScale(board),
            done, zOrder);
    }
    // A file that did not load plays nothing and never ends: its end is reported at once.
    if (!created && done) done(nullptr);
}

void runOnBoardLayer(const Board* board, engine::FiniteTimeAction* action) {
    IMatchBoardServices* layer = board ? board->_layer : nullptr;
    // Checked before the helper is made, so no empty node is left on the layer. RemoveSelf comes
    // last in the sequence because it takes away the node that runs the action.
    if (!layer || !action) return;
    engine::Node* helper = engine::Node::create();
    layer->showEffect(helper, {0, 0}, 0, 1, engine::Sequence::create(action, engine::RemoveSelf::create()),
                      0);
}

CandySprite* shakablePiece(const Board* board, int row, int col) {
    Cell* cell = presentCell(board, row, col);
    if (!cell || cell->_dropLocks != 0) return nullptr;
    CandySprite* piece = board->getCandyGlobal(row, col);
    return piece && piece->isMovable() ? piece : nullptr;
}

// The two moves are relative and cancel out, so the piece ends where it started. The delay is
// clamped because shock() yields negative values for near pieces when the base delay is small.
void shake(CandySprite* piece, engine::Vec2 offset, float delaySeconds) {
    if (!piece) return;
    piece->runAction(engine::Sequence::create(
        engine::DelayTime::create(std::max(0.f, delaySeconds)),
        engine::EaseSineIn::create(engine::MoveBy::create(kShakeSeconds, offset)),
        engine::EaseSineOut::create(engine::MoveBy::create(kShakeSeconds, offset * -1.f))));
}

void shock(const Board* board, int row, int col, const Shock& shock) {
    const engine::Size size = cellSize(board);
    const float diagonal = std::sqrt(size.width * size.width + size.height * size.height);
    for (int i = -shock.rowReach; i <= shock.rowReach; ++i) {
        for (int j = -shock.colReach; j <= shock.colReach; ++j) {
            // Leaving out the centre also keeps the distance below from being zero, which is
            // divided by. The limit rounds off the corners: with maxSquared 4, offset (2, 0) is
            // kept (4) but (2, 1) is not (5).
            if ((i == 0 && j == 0) || i * i + j * j > shock.maxSquared) continue;
            CandySprite* piece = shakablePiece(board, row + i, col + j);
            if (!piece) continue;
            // Rows grow downward and y upward, hence the minus sign on the row offset.
            engine::Vec2 away(float(j) * size.width, -float(i) * size.height);
            const float distance = std::sqrt(away.x * away.x + away.y * away.y);
            // The push weakens with distance. On square cells of side s the squared diagonal is 2
            // x s x s, so a direct neighbour moves 2s / pushDivisor and a piece two cells away s /
            // pushDivisor.
            const float push = diagonal * diagonal / shock.pushDivisor / distance;
            // Dividing by the distance turns `away` into a unit direction of length `push`. The
            // wave runs outward: a piece two diagonals away starts exactly at the base delay, a
            // direct neighbour on square cells about 0.08 s earlier.
            shake(piece, away * (push / distance),
                  (distance / diagonal - 2) * kShockStepSeconds + shock.baseDelaySeconds);
        }
    }
}

void setTrailsFree(engine::Node* effect, EffectType type) {
    if (!effect) return;
    auto freeTrail = [effect](const char* name) {
        // A layout without a particle system of that name is left as it is.
        if (auto* trail = effect->findByName<engine::ParticleSystem>(name))
            trail->setPositionType(engine::ParticlePositionType::Free);
    };
    if (type == EffectType::HoriRight) {
        freeTrail("smoke");
        freeTrail("tail");
    } else if (type == EffectType::PlaneFlying) {
        freeTrail("smoke");
    }
}

unsigned playSound(int number) {
    return pro::SoundManager::playEffectSound(number);
}

}  // namespace special
