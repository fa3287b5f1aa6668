// pieces/PlaneCandySprite.cpp: the plane's take-off (its sides, its diagonal cells, the launch of the
// flying planes), the big plane, the flying plane's picture, its flight and its hit. The target choice is in
// PlaneTarget.cpp.
#include "pieces/PlaneCandySprite.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/Math.h"
#include "framework/MotionActions.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/BlastShapes.h"
#include "pieces/BombCandySprite.h"
#include "pieces/LineCandySprite.h"
#include "pieces/SpecialEffects.h"
#include "pieces/TravelTargets.h"

namespace {
constexpr int kFlySound = 9;
constexpr int kHitSound = 10;
constexpr int kBigPlaneSound = 26;

// Serves both as the delay before the neighbouring cells are hit and as the time `destroyPlane`
// returns, so the caller's wait and the hits stay in step.
constexpr float kPlaneSeconds = 1.0f;
constexpr float kBigPlaneSeconds = 0.5f;
// Also the highest marker number looked up in the big plane's effect: a larger value needs a
// marker of that number, or the extra flights start from the cell centre heading up.
constexpr int kBigPlaneFlights = 3;

// Flight length in cell widths that takes 1.6 s; shorter flights last at least 1 s, longer ones at most 2 s.
constexpr float kFlightCells = 12.0415945f;
constexpr float kFlightSeconds = 1.6f;
constexpr float kMinFlightSeconds = 1.0f;
constexpr float kMaxFlightSeconds = 2.0f;

constexpr const char* kBigPlaneEffect = "effects/explode_bigplane.csb";
constexpr const char* kHitEffect = "effects/explode_by_plane.csb";

// Dereferences the piece unchecked, so callers test for null first.
bool isSettledOrConverted(const CandySprite* piece) {
    return piece->boardState == CandySprite::kStateConverted ||
           piece->boardState == CandySprite::kStateSettled;
}

// The node is detached before it is handed over, because `returnEffect` leaves that to its caller.
// Taking the reference by value keeps the node alive once its parent has let go of it.
void returnFlyingPlane(engine::RefPtr<engine::Node> plane) {
    plane->stopAllActions();
    plane->removeFromParent();
    SpawnManager::getInstance()->returnEffect(std::move(plane));
}

// Where a take-off effect's marker child lies in the effect layer's space, and its heading; the cell centre
// heading up when the effect or its marker is missing.
void markerPlace(engine::Node* effect, const std::string& marker, engine::Vec2& start, float& heading) {
    engine::Node* child = effect ? effect->findByName(marker) : nullptr;
    // An early return leaves `start` and `heading` untouched, so the caller must fill in its
    // fallbacks beforehand.
    if (!child || !child->getParent() || !effect->getParent()) return;
    // The marker's position is relative to its own parent inside the effect, while the plane will
    // be shown in the effect's parent; going through world space converts between the two whatever
    // the effect's own place, turn or scale.
    engine::Vec2 world = child->getParent()->convertToWorldSpace(child->getPosition());
    start = effect->getParent()->convertToNodeSpace(world);
    heading = effect->getRotation() + child->getRotation();
}

// Sends one flying plane from the marker (two with the double-planes item).
void launch(Board* board, engine::Node* effect, const std::string& marker, engine::Vec2 fallback, int uid,
            CandyFunction function, bool onGrass) {
    engine::Vec2 start = fallback;
    float heading = 0;
    markerPlace(effect, marker, start, heading);
    // Read at launch time, not when the piece explodes. For the big plane it applies to each
    // marker, so 3 markers give 6 planes.
    const int planes = board->_level && board->_level->_doublePlanes ? 2 : 1;
    for (int i = 0; i < planes; ++i) {
        engine::RefPtr<engine::Node> plane = PlaneCandySprite::prepareFlyingPlane(function, onGrass);
        if (!plane) continue;
        // Must come before the flight starts: `makeFlyAnimation` reads the starting point and
        // heading back from the node itself.
        board->_layer->showEffect(plane.get(), start, heading, special::artScale(board), nullptr, 0);
        // Claims its target before returning, so the second plane of a pair already sees the first
        // one's cell as taken and picks another while a free one is left.
        PlaneCandySprite::flyToHitTarget(std::move(plane), board, uid, function, onGrass);
    }
}

void hitTarget(engine::RefPtr<engine::Node> plane, Board* board, int uid, CandyFunction function,
               bool onGrass, pro::IntVec2 target) {
    // Cell vectors hold the row in x and the column in y, here and in the offset tables.
    const int row = target.x, col = target.y;
    special::playSound(kHitSound);
    special::playEffectFile(board, kHitEffect, special::cellCentre(board, row, col), 0, 0);
    // A piece on its way somewhere else (moving) or already going is left to that.
    CandySprite* piece = board->getCandyGlobal(row, col);
    if (piece && isSettledOrConverted(piece)) {
        piece->destroy(uid, ExplosionReason::Blast, special::kHitScore, onGrass, ExplosionReason::Match);
    }
    // Done whatever became of the piece, so an empty cell or one whose piece is moving still has
    // its bottom hit.
    if (Cell* cell = special::presentCell(board, row, col)) cell->destroyBottom(uid, onGrass);
    // The carried effect starts from the cell that was hit, not from where the plane took off.
    // Values without a case, such as `Own` from the big plane, add nothing to the single hit.
    switch (function) {
        case CandyFunction::WithHorizontal:
            HorizontalCandySprite::destroyHorizontally(row, col, board, uid, ExplosionReason::Blast, false,
                                                       onGrass);
            break;
        case CandyFunction::WithVertical:
            VerticalCandySprite::destroyVertically(row, col, board, uid, ExplosionReason::Blast, false,
                                                   onGrass);
            break;
        case CandyFunction::WithBomb:
            BombCandySprite::destroyBomb(row, col, board, uid, ExplosionReason::Blast, false, onGrass);
            break;
        default:
            break;
    }
    // Takes back the one entry added at the start of this flight. `findTarget` can fall back to a
    // cell that is already taken, so another plane's entry for the same cell may remain.
    gPlaneTargets.removeAt(gPlaneTargets.indexOf(target));
    // Released last, after the hit and the carried blast have been set off, so the counter still
    // covers this flight while they start.
    board->_layer->addTravelCount(-1);
    returnFlyingPlane(std::move(plane));
}

/// An angle brought into (-180, 180].
float normalizedDegrees(float degrees) {
    // `fmod` keeps the sign and leaves a value strictly between -360 and 360, so a single
    // correction is enough: 350 becomes -10, -270 becomes 90, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}
}  // namespace

PlaneCandySprite* PlaneCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) PlaneCandySprite());
}

float PlaneCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    // `None` does nothing and takes no time. Apart from `TwoPlanes`, every other value is passed
    // on as the effect the flying plane will carry.
    switch (candyFunction) {
        case CandyFunction::None:
            return 0;
        case CandyFunction::TwoPlanes:
            return destroyBigPlane(row, col, board, uid, reason, toGoal, onGrass);
        default:
            return destroyPlane(row, col, board, candyFunction, uid, reason, toGoal, onGrass);
    }
}

float PlaneCandySprite::destroyPlane(int row, int col, Board* board, CandyFunction function, int uid,
                                     ExplosionReason, bool, bool onGrass) {
    if (!board || !board->_layer) return kPlaneSeconds;
    board->_layer->addTravelCount(1);  // until the flying planes are launched
    const engine::Vec2 centre = special::cellCentre(board, row, col);
    // The callback runs after this function has returned, so it captures its values by copy and
    // works out the launch place from the effect only then.
    special::playPooledEffect(board, EffectType::Plane, "", centre, 0, 0,
                              [board, centre, uid, function, onGrass](engine::Node* effect) {
                                  launch(board, effect, "plane_flying1", centre, uid, function, onGrass);
                                  // Comes after `launch`, where each flight has already taken its
                                  // own hold; the other way round the counter could drop to zero
                                  // between take-off and flight.
                                  board->_layer->addTravelCount(-1);
                              });
    special::breakCentreWalls(board, row, col);
    // The offsets and the walls are parallel tables: entry i of one belongs to entry i of the
    // other, so they must be changed together.
    for (std::size_t i = 0; i < gPlaneSides.size(); ++i) {
        special::hitCellDelayed(board, row + gPlaneSides[i].x, col + gPlaneSides[i].y, kPlaneSeconds, uid,
                                ExplosionReason::Blast, onGrass, gPlaneSideWalls[i]);
    }
    // The diagonal cells lose only what yields to a blast next to it.
    for (const pro::IntVec2& corner : gPlaneCorners) {
        CandySprite* piece = board->getCandyGlobal(row + corner.x, col + corner.y);
        // Whether the piece yields is decided now, though the hit lands a second later.
        if (piece && piece->queryExplodableByNeighbor(ExplosionReason::Blast)) {
            piece->destroyDelay(kPlaneSeconds, uid, ExplosionReason::PlaneTakeOff, special::kHitScore,
                                onGrass, ExplosionReason::Blast);
        }
    }
    return kPlaneSeconds;
}

float PlaneCandySprite::destroyBigPlane(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                        bool onGrass) {
    if (!board || !board->_layer) return kBigPlaneSeconds;
    board->_layer->addTravelCount(1);
    special::playSound(kBigPlaneSound);
    const engine::Vec2 centre = special::cellCentre(board, row, col);
    special::playEffectFile(board, kBigPlaneEffect, centre, 0, 0,
                            [board, centre, uid, onGrass](engine::Node* effect) {
                                // Counts from 1 because the number becomes part of the marker's
                                // name, "plane_flying1" to "plane_flying3".
                                for (int i = 1; i <= kBigPlaneFlights; ++i) {
                                    launch(board, effect, "plane_flying" + std::to_string(i), centre, uid,
                                           CandyFunction::Own, onGrass);
                                }
                                board->_layer->addTravelCount(-1);
                            });
    special::breakCentreWalls(board, row, col);
    for (std::size_t i = 0; i < gBigPlaneArea.size(); ++i) {
        special::hitCellDelayed(board, row + gBigPlaneArea[i].x, col + gBigPlaneArea[i].y, kBigPlaneSeconds,
                                uid, ExplosionReason::Blast, onGrass, gBigPlaneAreaWalls[i]);
    }
    return kBigPlaneSeconds;
}

const char* PlaneCandySprite::getFlyingPlaneFrameName(CandyFunction function, bool onGrass) {
    switch (function) {
        case CandyFunction::WithBomb:
            return onGrass ? "images/game/effect/plane_flying_bombgrass.png"
                           : "images/game/effect/plane_flying_bomb.png";
        case CandyFunction::WithHorizontal:
        case CandyFunction::WithVertical:
            return onGrass ? "images/game/effect/plane_flying_linegrass.png"
                           : "images/game/effect/plane_flying_line.png";
        default:
            return onGrass ? "images/game/effect/plane_flying_grass.png"
                           : "images/game/effect/plane_flying_normal.png";
    }
}

engine::RefPtr<engine::Node> PlaneCandySprite::prepareFlyingPlane(CandyFunction function, bool onGrass) {
    engine::RefPtr<engine::Node> plane = SpawnManager::getInstance()->spawnEffect(EffectType::PlaneFlying);
    if (!plane) return {};
    // The picture is set on every spawn, since a pooled plane may still show the one from its
    // previous flight.
    if (auto* body = plane->findByName<engine::Sprite>("body")) {
        body->setSpriteFrame(getFlyingPlaneFrameName(function, onGrass));
    }
    return plane;
}

void PlaneCandySprite::flyToHitTarget(engine::RefPtr<engine::Node> plane, Board* board, int uid,
                                      CandyFunction function, bool onGrass) {
    if (!plane) return;
    IMatchBoardServices* layer = board ? board->_layer : nullptr;
    Cell* target = layer ? findTarget(board, onGrass) : nullptr;
    if (!target) {
        // Nowhere to fly: the plane goes back to its pool and holds nothing back.
        returnFlyingPlane(std::move(plane));
        return;
    }
    const pro::IntVec2 cell{target->row, target->col};
    // Claimed as soon as it is chosen; `hitTarget` undoes both this entry and the travel count
    // below, so the two must stay paired with it.
    gPlaneTargets.add(cell);
    layer->addTravelCount(1);
    special::playSound(kFlySound);
    // In flight the manager's reference rides on the landing: a plane whose scene is torn down mid-air goes
    // with its actions instead of waiting for a return that never comes.
    engine::Node* flying = plane.get();
    flying->runAction(engine::Sequence::create(
        makeFlyAnimation(flying, special::cellCentre(board, cell.x, cell.y), board),
        engine::CallFunc::create([plane = std::move(plane), board, uid, function, onGrass, cell]() mutable {
            hitTarget(std::move(plane), board, uid, function, onGrass, cell);
        })));
}

engine::FiniteTimeAction* PlaneCandySprite::makeFlyAnimation(engine::Node* plane, engine::Vec2 target,
                                                             Board* board) {
    const engine::Vec2 from = plane->getPosition();
    const float heading = plane->getRotation();
    const float width = special::cellSize(board).width;
    // Positive when the target lies clockwise of the heading. Without normalizing, heading 350 and
    // bearing 10 would give -340 and the wrong side; normalized it is 20.
    const float turn = normalizedDegrees(pro::Math::getRotation(from, target) - heading);
    // Square to the take-off heading, on the side the plane has to turn to. A target dead ahead
    // counts as the left side.
    const float side = turn > 0 ? heading + 90 : heading - 90;
    const float length = (target - from).length();
    // Control lengths in cells: short flights swing wide, long ones run straighter out of the take-off.
    float ahead = 0, behind = 0;
    // Exactly 2.5 or 6.5 cells falls into the middle band. The random lengths keep flights between
    // the same two cells from tracing one path.
    if (length < 2.5f * width) {
        ahead = pro::Math::random(3.f, 4.f);
        behind = pro::Math::random(3.f, 4.f);
    } else if (length > 6.5f * width) {
        ahead = pro::Math::random(2.f, 3.f);
        behind = pro::Math::random(3.f, 5.f);
    } else {
        ahead = pro::Math::random(2.f, 4.f);
        behind = pro::Math::random(2.f, 4.f);
    }
    // Three cells work out at 0.4 s and are raised to 1 s, ten take about 1.33 s, and sixteen
    // would take 2.13 s and are cut to 2 s. The duration follows the straight distance, not the
    // length of the curve.
    const float seconds =
        std::clamp(length / width / kFlightCells * kFlightSeconds, kMinFlightSeconds, kMaxFlightSeconds);
    engine::BezierConfig config;
    // Lies straight ahead of the plane, so the curve leaves along the heading it already has and
    // take-off shows no sudden turn.
    config.controlPoint1 = from + pro::Math::getVector(heading) * (width * ahead);
    // Offset sideways from the target, so the plane swings out and comes in from that side. Both
    // control points are absolute positions, not offsets from the start.
    config.controlPoint2 = target + pro::Math::getVector(side) * (width * behind);
    config.endPosition = target;
    return pro::BezierToEx::create(seconds, config);
}
