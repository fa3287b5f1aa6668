// pieces/SpecialEffects.h: what the special pieces' effects share: board geometry, delayed cell hits with
// their walls, pooled and layout-file effects that always report their end, actions that outlive the
// piece, and the shock that shakes the pieces around a blast.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "framework/Direction.h"
#include "pieces/CandyFunction.h"
#include "pieces/SpawnManager.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class Board;
class CandySprite;
class Cell;
class IMatchBoardServices;

namespace special {

/// Score of every piece a special hits.
inline constexpr int kHitScore = 500;

using NodeCallback = std::function<void(engine::Node*)>;

engine::Size cellSize(const Board* board);
/// Scale of art drawn for 122-point cells on this board's cells.
float artScale(const Board* board);
/// Centre of a level cell in the board root's space.
engine::Vec2 cellCentre(const Board* board, int row, int col);
/// The cell at a level position when it lies in the region and is present, else none.
Cell* presentCell(const Board* board, int row, int col);

/// A wall facing a cell outside the board's region is no wall between two blasted cells: such sides are
/// taken out of `walls`.
pro::TDirection wallsInsideRegion(const Board* board, int row, int col, pro::TDirection walls);
/// Breaks the walls of a blast's own centre cell at once (only those inside the region).
void breakCentreWalls(const Board* board, int row, int col);
/// After `delaySeconds`: the middle piece (if any) is destroyed for `reason` with the hit score, and the cell
/// (if present) has its bottom hit and the given walls broken (those inside the region).
void hitCellDelayed(const Board* board, int row, int col, float delaySeconds, int uid, ExplosionReason reason,
                    bool onGrass, pro::TDirection walls);

/// Plays a pooled effect once on the effect layer (the named animation, or the whole timeline when the
/// name is empty or missing). `done` sees the node at the end; when no node could be made it runs at once
/// with none, so nothing waits for an effect that never plays.
void playPooledEffect(const Board* board, EffectType type, const std::string& animation,
                      engine::Vec2 position, float rotation, int zOrder, const NodeCallback& done = {});
/// The same for a layout file loaded afresh (scale cell width / 122).
void playEffectFile(const Board* board, const std::string& file, engine::Vec2 position, float rotation,
                    int zOrder, const NodeCallback& done = {});
/// Runs an action on a helper node of the effect layer, which removes itself at the end: the action
/// outlives the piece that started it. Without a board layer nothing runs.
void runOnBoardLayer(const Board* board, engine::FiniteTimeAction* action);

/// The piece at a cell that a blast may shake: a present cell without drop locks and a movable middle
/// piece; else none.
CandySprite* shakablePiece(const Board* board, int row, int col);
/// After `delaySeconds` the piece moves by `offset` over 0.24 s (eased in) and back over 0.24 s (eased out).
void shake(CandySprite* piece, engine::Vec2 offset, float delaySeconds);

/// The shock around a blast: every shakable piece at row offset i and column offset j within the reaches,
/// not the centre, with i x i + j x j at most `maxSquared`, is pushed away from the centre by
/// L x L / `pushDivisor` / d (d its distance, L the cell diagonal) after (d / L - 2) x 0.06 + `baseDelay` s.
struct Shock {
    int rowReach;
    int colReach;
    int maxSquared;
    float pushDivisor;
    float baseDelaySeconds;
};
void shock(const Board* board, int row, int col, const Shock& shock);

/// The load hook of a pooled effect: the particle trails of the line sweep ("smoke", "tail") and of the
/// flying plane ("smoke") stay where they were emitted while the effect moves.
void setTrailsFree(engine::Node* effect, EffectType type);

/// Plays an effect sound (nothing when sounds are off or not loaded).
unsigned playSound(int number);

}  // namespace special
