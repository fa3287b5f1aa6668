// pieces/RainbowCandySprite.cpp: the colour bomb: its colour choice, its beams to every target (which then
// vanish together, or become specials that go off one by one), its spinning finale, and two colour bombs'
// wave over the whole board.
#include "pieces/RainbowCandySprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "framework/List.h"
#include "framework/Math.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "pieces/SpecialEffects.h"

namespace {
constexpr int kBigRainbowSound = 60;
constexpr int kSpinSound = 61;
constexpr int kBeamSound = 62;

constexpr float kBeamStepSeconds = 0.12f;     // between two beams, and between two plain targets' waits
constexpr float kEmitSeconds = 0.12f;         // from the emit burst to the beam's growth
constexpr float kGrowSeconds = 0.25f;         // each of the two scale steps while the beam reaches out
constexpr float kHoldSeconds = 0.3f;          // the landed beam stays
constexpr float kShrinkSeconds = 0.2f;        // then shrinks and fades
constexpr float kSpecialStepSeconds = 0.06f;  // between two converted specials going off
constexpr float kSpinExtraSeconds = 1.2f;     // the finale lasts 0.12 x (n - 1) + this
constexpr float kSpinFadeSeconds = 0.1f;
constexpr float kBigRainbowSeconds = 0.8181818f;
constexpr float kWaveStepSeconds = 0.06f;  // per cell of distance
constexpr special::Shock kBigRainbowShock{10, 9, INT_MAX, 2.5f, kBigRainbowSeconds};

constexpr const char* kBeamEffect = "effects/explode_rainbow_light.csb";
constexpr const char* kEmitEffect = "effects/explode_rainbow_emit.csb";
constexpr const char* kHitEffect = "effects/explode_rainbow_hit.csb";
constexpr const char* kSpinEffect = "effects/explode_rainbow.csb";
constexpr const char* kBigRainbowEffect = "effects/explode_bigrainbow.csb";

// The state test shared by the one-colour beams and the two-bomb wave; a piece in some other state
// is left out of both.
bool isSettledOrConverted(const CandySprite* piece) {
    return piece->boardState == CandySprite::kStateConverted ||
           piece->boardState == CandySprite::kStateSettled;
}

// The pieces a colour bomb takes for a colour: explodable, settled, not hidden under a shutter.
int collectTargets(const Board* board, CandyColor color, pro::List<CandySprite*>& out) {
    // The returned number is what chooseColor compares, and the same filter later picks the beams'
    // targets, so a colour is chosen by the beams it would get.
    return board->getAliveCandies(
        [color](Cell* cell, CandySprite* piece) {
            return piece->kind.color == color && piece->isExplodable() && isSettledOrConverted(piece) &&
                   cell->_hideLocks == 0;
        },
        out, false);
}

// Mixes the targets by n - 1 swaps of random pairs, so that the beams do not leave in board order.
// With zero or one piece the loop does not run, and random is not asked for an empty range.
void shuffle(pro::List<CandySprite*>& pieces) {
    const int n = pieces.count();
    for (int k = 0; k + 1 < n; ++k) {
        const int a = pro::Math::random(n), b = pro::Math::random(n);
        if (a != b) std::swap(pieces[a], pieces[b]);
    }
}

// Both line functions give either direction at random, drawn anew for each target, so one swap
// with a line piece leaves a mix of horizontal and vertical ones on the board.
ConvertType convertTypeFor(CandyFunction function) {
    switch (function) {
        case CandyFunction::WithHorizontal:
        case CandyFunction::WithVertical:
            return pro::Math::random(2) == 0 ? ConvertType::Horizontal : ConvertType::Vertical;
        case CandyFunction::WithBomb:
            return ConvertType::Bomb;
        case CandyFunction::WithPlane:
            return ConvertType::Plane;
        default:
            return ConvertType::None;
    }
}

/// One beam from the colour bomb to the target at position `index` of `count`.
struct Beam {
    Board* board;
    // Null until sendBeam makes the node. It is a plain pointer because the node's actions hold
    // the beam: an owning one would close a cycle.
    engine::Node* node;
    // Not owned: the piece can leave the board while the beam is under way. Test hasTarget before
    // each use; it only compares the pointer with the piece now in the cell and does not read
    // through it.
    CandySprite* target;
    int row, col;  // the target's cell
    int index, count;
    engine::Vec2 from, to;
    int uid;
    bool onGrass;
    CandyFunction function;
    CandySprite* special = nullptr;  // what the target became
    // Set by the first conversion attempt, because both the end of the hit burst and finishBeam
    // ask for one.
    bool converted = false;

    /// The target may have gone (and its node been reused) since the beam set off.
    bool hasTarget() const { return board->getCandyGlobal(row, col) == target; }
    bool hasSpecial() const { return special && board->getCandyGlobal(row, col) == special; }
};
using BeamPtr = std::shared_ptr<Beam>;

// The target's cell turns into the carried special, which shivers until its turn comes.
void convertTarget(const BeamPtr& beam) {
    // Whichever caller comes first does the work. The flag goes up even when the target has left,
    // so a piece that later enters the cell is not converted in its place.
    if (beam->converted) return;
    beam->converted = true;
    if (!beam->hasTarget()) return;
    // The cell's bottom is hit before the conversion, while the original target still stands
    // there.
    if (Cell* cell = special::presentCell(beam->board, beam->row, beam->col))
        cell->destroyBottom(beam->uid, beam->onGrass);
    // When no special results, the pointer stays null, hasSpecial is false and finishBeam has
    // nothing to set off.
    beam->special =
        beam->board->convertCandy({beam->row, beam->col}, convertTypeFor(beam->function), 0, true);
    if (beam->special) beam->special->playAnim("heat", true, nullptr);
}

void finishBeam(const BeamPtr& beam) {
    // This runs inside the node's own action, and `beam` refers to the pointer stored in that
    // action's callback. The extra reference keeps the node alive to the end of the function,
    // although leaving the parent may drop the last other one.
    engine::RefPtr<engine::Node> keep(beam->node);
    beam->node->removeFromParent();
    const int n = beam->count, i = beam->index;
    // The range test, repeated in land, relies on the functions that carry a special lying
    // together in CandyFunction, from WithHorizontal to WithPlane; convertTypeFor has to know each
    // function in that range.
    if (beam->function >= CandyFunction::WithHorizontal && beam->function <= CandyFunction::WithPlane) {
        convertTarget(beam);  // in case the hit burst could not play
        if (beam->hasSpecial()) {
            // The second term evens out the beams' different finishing times, the first spreads
            // the explosions again. With n = 5, beam 0 finishes at 1.12 s and waits 0.6 s, to
            // 1.72; beam 1 finishes at 1.24 s and waits 0.06 + 0.48 s, to 1.78.
            beam->special->destroyDelay(kSpecialStepSeconds * float(i) + kBeamStepSeconds * float(n - i),
                                        beam->uid, ExplosionReason::Rainbow, special::kHitScore,
                                        beam->onGrass, ExplosionReason::Match);
        }
    } else if (beam->hasTarget()) {
        // Each plain target waits for the later beams, so all of them vanish together.
        beam->target->destroyDelay(kBeamStepSeconds * float(n - i), beam->uid, ExplosionReason::Rainbow,
                                   special::kHitScore, beam->onGrass, ExplosionReason::Match);
    }
}

// The beam has reached its target.
void land(const BeamPtr& beam) {
    Board* board = beam->board;
    const bool carriesSpecial =
        beam->function >= CandyFunction::WithHorizontal && beam->function <= CandyFunction::WithPlane;
    // This comes before the special case, so a covered target is not converted even when the beam
    // carries a special. It is hit as soon as the burst ends, without waiting for the other beams,
    // and the early return skips the hold and finishBeam.
    if (beam->hasTarget() && beam->target->hasTop()) {
        // The top piece takes the hit when the burst ends; the beam goes with it.
        special::playEffectFile(board, kHitEffect, beam->to, 0, 0, [beam](engine::Node*) {
            engine::RefPtr<engine::Node> keep(beam->node);
            beam->node->removeFromParent();
            if (beam->hasTarget()) {
                beam->target->destroy(beam->uid, ExplosionReason::Rainbow, special::kHitScore, beam->onGrass,
                                      ExplosionReason::Match);
            }
        });
        return;
    }
    // The conversion waits for the end of the burst, which hides the change of piece. If that end
    // has not come when the beam finishes, 0.5 s after landing, finishBeam converts instead.
    if (carriesSpecial) {
        special::playEffectFile(board, kHitEffect, beam->to, 0, 0,
                                [beam](engine::Node*) { convertTarget(beam); });
    } else {
        special::playEffectFile(board, kHitEffect, beam->to, 0, 0);
        // The target shivers in a loop from the landing until its delayed destruction; with n = 5
        // the first one does so from 0.62 s to 1.72 s.
        if (beam->hasTarget()) beam->target->playAnim("heat", true, nullptr);
    }
    // The beam shrinks towards its target: half its length, centred three quarters of the way,
    // leaves the far end in place. A beam from 0 to 400 with its middle at 200 ends with its
    // middle at 300, covering 200 to 400.
    beam->node->runAction(engine::Sequence::create(
        engine::DelayTime::create(kHoldSeconds),
        engine::Spawn::create(engine::ScaleBy::create(kShrinkSeconds, 0.9f, 0.5f),
                              engine::MoveTo::create(kShrinkSeconds, (beam->from + beam->to * 3.f) / 4.f),
                              engine::FadeOut::create(kShrinkSeconds)),
        engine::CallFunc::create([beam] { finishBeam(beam); })));
}

// The unscaled length of the beam's art, by which sendBeam divides the distance. A missing or flat
// "main" node gives the art's cell size instead, so the divisor is not zero.
float beamLength(engine::Node* node) {
    engine::Node* main = node->findByName("main");
    const float height = main ? main->getContentSize().height * main->getScaleY() : 0.f;
    return height > 0 ? height : kArtCellSize;
}

engine::Node* makeBeamNode(CandyColor color) {
    engine::Node* node = pro::Util::loadCsb(kBeamEffect, "", true);
    // An empty node stands in when the layout cannot be loaded, because the actions run on this
    // node are what hits the target; without it the target would stay on the board.
    if (!node) node = engine::Node::create();
    if (engine::Node* bg = node->findByName("bg")) bg->setColor(candyTint(color));
    // The closing fade acts on the root node alone; passing opacity on here and in its direct
    // children lets it reach the art below them.
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) child->setCascadeOpacityEnabled(true);
    return node;
}

void sendBeam(const BeamPtr& beam, CandyColor color) {
    Board* board = beam->board;
    const float scale = special::artScale(board);
    // The lengthwise scale is distance / art length: art 100 long stretched over a distance of 250
    // gets 2.5. The second scale step narrows the beam to 0.75 of its width and leaves the length
    // alone.
    const float distance = (beam->to - beam->from).length();
    const float rotation = pro::Math::getRotation(beam->from, beam->to);
    beam->node = makeBeamNode(color);
    auto emit = [board, from = beam->from, rotation] {
        special::playEffectFile(board, kEmitEffect, from, rotation, 0);
        special::playSound(kBeamSound);
    };
    // The beam grows from the colour bomb until it spans the way to its target.
    auto* reach = engine::Spawn::create(
        engine::Sequence::create(
            engine::ScaleTo::create(kGrowSeconds, scale * 0.66f, distance / beamLength(beam->node)),
            engine::ScaleBy::create(kGrowSeconds, 0.75f, 1.f)),
        engine::MoveTo::create(2 * kGrowSeconds, (beam->from + beam->to) / 2.f));
    // The beam is shown at scale 0, so it stays unseen through its waiting time and grows from
    // nothing. The index sets that wait: beam 3 emits at 0.36 s and lands at 0.98 s.
    board->_layer->showEffect(
        beam->node, beam->from, rotation, 0,
        engine::Sequence::create(engine::DelayTime::create(kBeamStepSeconds * float(beam->index)),
                                 engine::CallFunc::create(emit), engine::DelayTime::create(kEmitSeconds),
                                 reach, engine::CallFunc::create([beam] { land(beam); })),
        1);
}

// The spinning colour bomb holds the board busy until its finale ends.
void spin(Board* board, engine::Vec2 centre, float seconds) {
    const unsigned sound = special::playSound(kSpinSound);
    engine::Node* spinner = pro::Util::loadCsb(kSpinEffect, "rotate", true);
    // The spinner's sequence also lowers the busy count, so an empty node has to run it when the
    // layout is missing; otherwise the board would stay busy.
    if (!spinner) spinner = engine::Node::create();
    ++board->_busyCount;
    board->_layer->showEffect(spinner, centre, 0, special::artScale(board),
                              engine::Sequence::create(engine::DelayTime::create(seconds),
                                                       engine::FadeOut::create(kSpinFadeSeconds),
                                                       engine::CallFunc::create([board, sound] {
                                                           // Reached at seconds + 0.1, after the fade. For 5
                                                           // plain targets that is 1.78 s, just after they go
                                                           // at 1.72 s. Each raise of the count needs exactly
                                                           // one such decrement.
                                                           --board->_busyCount;
                                                           pro::SoundManager::stopEffectSound(sound);
                                                       }),
                                                       engine::RemoveSelf::create()),
                              2);
}
}  // namespace

RainbowCandySprite* RainbowCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) RainbowCandySprite());
}

bool RainbowCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    // Pieces are reused through the pool, so a colour set during an earlier life must not decide
    // the next explosion.
    targetColor = CandyColor::None;
    return true;
}

// Hands the explosion to the static method for the piece's function and returns the delay before
// the bomb itself goes. Without a function nothing happens and the delay is 0; each function other
// than TwoRainbows takes the one-colour path.
float RainbowCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    switch (candyFunction) {
        case CandyFunction::None:
            return 0;
        case CandyFunction::TwoRainbows:
            return destroyBigRainbow(row, col, board, uid, reason, toGoal, onGrass);
        default:
            return destroyRainbow(row, col, board, candyFunction, targetColor, uid, reason, toGoal, onGrass);
    }
}

// Counts the targets of each colour, sorts the counts downwards and carries the colour indexes
// along. Counts 3, 7, 6 become 7, 6, 3 with indexes 1, 2, 0; as the second count is at least 5,
// colour 2 or 3 is drawn. With 7 and 4 the first wins outright. Without a board all counts are 0.
CandyColor RainbowCandySprite::chooseColor(const Board* board) {
    int counts[kCandyColorCount] = {};
    for (int k = 0; k < kCandyColorCount; ++k) {
        pro::List<CandySprite*> pieces;
        counts[k] = board ? collectTargets(board, static_cast<CandyColor>(k + 1), pieces) : 0;
    }
    int colors[kCandyColorCount];
    pro::Math::sort(counts, kCandyColorCount, colors, false);
    // Indexes start at 0 and colours at 1, as 0 is CandyColor::None; the + 1 undoes the shift made
    // when counting.
    const auto first = static_cast<CandyColor>(colors[0] + 1),
               second = static_cast<CandyColor>(colors[1] + 1);
    if (counts[1] < 5) return first;
    return pro::Math::random(2) == 0 ? first : second;
}

float RainbowCandySprite::destroyRainbow(int row, int col, Board* board, CandyFunction function,
                                         CandyColor color, int uid, ExplosionReason, bool, bool onGrass) {
    // The same 1.08 s that the formula below gives for no targets: 0.12 x (0 - 1) + 1.2.
    if (!board || !board->_layer) return kSpinExtraSeconds - kBeamStepSeconds;
    if (color == CandyColor::None) color = chooseColor(board);
    pro::List<CandySprite*> targets;
    collectTargets(board, color, targets);
    shuffle(targets);
    const int n = targets.count();
    const engine::Vec2 centre = special::cellCentre(board, row, col);
    for (int i = 0; i < n; ++i) {
        CandySprite* target = targets[i];
        // The cell and position are fixed now. A target that leaves its cell later is not
        // followed: the beam still flies to the old place, and hasTarget then spares whatever
        // stands there.
        auto beam = std::make_shared<Beam>(Beam{board, nullptr, target, target->row, target->col, i, n,
                                                centre, target->getPosition(), uid, onGrass, function});
        sendBeam(beam, color);
    }
    // One target gives 1.2 s, five give 1.68 s. Without targets no beam leaves, but the bomb still
    // spins for 1.08 s.
    const float seconds = kBeamStepSeconds * float(n - 1) + kSpinExtraSeconds;
    spin(board, centre, seconds);
    return seconds;
}

float RainbowCandySprite::destroyBigRainbow(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                            bool onGrass) {
    if (!board || !board->_layer) return kBigRainbowSeconds;
    special::playSound(kBigRainbowSound);
    // Paired with the decrement at the end of the big effect, which keeps the board busy
    // meanwhile.
    ++board->_busyCount;
    special::playEffectFile(board, kBigRainbowEffect, special::cellCentre(board, row, col), 0, 0,
                            [board](engine::Node*) { --board->_busyCount; });
    // Every piece but the bomb's own cell (the bomb itself), nearest first.
    pro::List<CandySprite*> pieces;
    // The pieces are gathered before the first is destroyed, so the destruction cannot disturb the
    // walk over the board. Unlike collectTargets, this filter looks at neither the colour nor the
    // cell's _hideLocks.
    board->getAliveCandies(
        [row, col](Cell* cell, CandySprite* piece) {
            return !(cell->row == row && cell->col == col) && piece->isExplodable() &&
                   isSettledOrConverted(piece);
        },
        pieces, false);
    std::vector<std::pair<float, CandySprite*>> wave;
    for (CandySprite* piece : pieces) {
        // Straight-line distance in cells, so the wave spreads as a circle: a piece 3 rows and 4
        // columns away is at 5 and goes after 0.818 + 0.3 = 1.118 s.
        const float dr = float(piece->row - row), dc = float(piece->col - col);
        wave.emplace_back(std::sqrt(dr * dr + dc * dc), piece);
    }
    // Pieces at equal distance keep the board's order. Comparing the distance alone matters:
    // comparing whole pairs would order ties by pointer, which can differ from run to run.
    std::stable_sort(wave.begin(), wave.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, piece] : wave) {
        piece->destroyDelay(kBigRainbowSeconds + kWaveStepSeconds * distance, uid, ExplosionReason::Rainbow,
                            special::kHitScore, onGrass, ExplosionReason::Match);
    }
    special::shock(board, row, col, kBigRainbowShock);
    return kBigRainbowSeconds;
}
