// pieces/PlaneCandySprite.h: the plane: hits the four cells beside it, then a paper plane takes off and flies
// along a curve to the cell that helps the level's open goals most, carrying the effect of a line piece or
// bomb it was swapped with; two planes make the big plane, which blasts the 3 x 3 block and sends three.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "pieces/SpecialCandySprite.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class Board;
class Cell;

/// The weights at which the target choice looks for candidates, best first.
inline constexpr std::array<float, 7> gPlaneTargetThresholds{2.0f, 1.9f, 1.2f, 1.1f, 1.0f, 0.1f, 0.f};

class PlaneCandySprite : public SpecialCandySprite {
public:
    static PlaneCandySprite* create();

    float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) override;

    // The reason and the to-goal flag do not change what these do. Every flight holds the board layer's
    // travel counter until its hit; each take-off holds it until its planes are launched.
    /// The four sides at 1 s, the diagonal cells' yielding layers, then one flying plane (two with the
    /// double-planes item) carrying `function`; returns 1.0.
    static float destroyPlane(int row, int col, Board* board, CandyFunction function, int uid,
                              ExplosionReason reason, bool toGoal, bool onGrass);
    /// The 3 x 3 block at 0.5 s, then three flying planes (six with the double-planes item); returns 0.5.
    static float destroyBigPlane(int row, int col, Board* board, int uid, ExplosionReason reason, bool toGoal,
                                 bool onGrass);
    /// A flying plane from the effect pool with the pool's reference, its "body" showing the picture of the
    /// carried effect (the grass pictures when the on-grass flag is set).
    static engine::RefPtr<engine::Node> prepareFlyingPlane(CandyFunction function, bool onGrass);
    /// The picture of a flying plane.
    static const char* getFlyingPlaneFrameName(CandyFunction function, bool onGrass);
    /// The cell that helps the level's open goals most and that no plane in flight is heading for; none
    /// when the region offers no cell at all.
    static Cell* findTarget(Board* board, bool onGrass);
    /// Chooses the target, flies there and hits it. A plane that finds no target goes back to its pool. The
    /// pool's reference rides on the flight, so a plane torn down mid-air with its screen is freed.
    static void flyToHitTarget(engine::RefPtr<engine::Node> plane, Board* board, int uid,
                               CandyFunction function, bool onGrass);
    /// The flight from the plane's position and heading to `target` (board root space): a turning Bezier of
    /// 1 to 2 s by its length.
    static engine::FiniteTimeAction* makeFlyAnimation(engine::Node* plane, engine::Vec2 target, Board* board);

protected:
    PlaneCandySprite() = default;
};
