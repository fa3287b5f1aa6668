// pieces/CandyPath.cpp: step encoding and merging, and the actions a path becomes.
#include "pieces/CandyPath.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/SoundManager.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/IMatchBoardServices.h"

namespace {

// Collects the movement of a piece as small packed steps and later turns them into timed engine
// actions. The add methods encode a step and pass it to addStep, which merges it into the last
// stored step where it can, so the order of calls is the order of play. makeAction then walks the
// list once, carrying two things from step to step: a pending spawn that the next move shows, and
// the spot where the last hole-in left the piece. It leaves the path unchanged; emptying it is up
// to the caller.
constexpr float kCellSeconds = 0.13f;    // one cell of a straight move
constexpr float kDiagonalFactor = 1.3f;  // a diagonal move takes this much longer
// Half of kCellSeconds: going into a portal and coming out take this long each, so the whole
// passage lasts 0.13 s, like a one-cell move.
constexpr float kHalfCellSeconds = 0.065f;
constexpr float kTiltDegrees = 6;
constexpr float kHoleScale = 0.8f;
constexpr int kSoundPortalIn = 59;
constexpr int kSoundPortalOut = 58;

// Column and row deltas of a direction (x right, y down).
void deltasOf(int direction, int& dx, int& dy) {
    dx = ((direction & 8) ? 1 : 0) - ((direction & 2) ? 1 : 0);
    dy = ((direction & 4) ? 1 : 0) - ((direction & 1) ? 1 : 0);
}

bool isStraight(int direction) {
    return direction == 1 || direction == 2 || direction == 4 || direction == 8;
}

// Each value is cut to 16 bits. A negative one survives only where the reader casts back through
// int16_t, as count(), row() and tilt() do: -1 is stored as 0xffff and read as -1. direction() and
// column() read unsigned, so those values must not be negative.
uint32_t packHalves(int low, int high) {
    return (uint32_t(uint16_t(low))) | (uint32_t(uint16_t(high)) << 16);
}

engine::Size cellSizeOf(const Board* board) {
    return board && board->_layer ? board->_layer->getCellSize() : gMatchDefCellSize;
}

}  // namespace

CandyPath::STEP CandyPath::STEP::makeDelay(float seconds) {
    STEP step;
    step.kind = Delay;
    // Copies the bits of the float into the 32-bit word, without converting the number; delay()
    // copies them back the same way.
    std::memcpy(&step.second, &seconds, sizeof seconds);
    return step;
}

CandyPath::STEP CandyPath::STEP::makeSpawn() {
    STEP step;
    step.kind = Spawn;
    return step;
}

CandyPath::STEP CandyPath::STEP::makeMove(int direction, int count, int tilt) {
    STEP step;
    step.kind = Move;
    step.second = packHalves(direction, count);
    step.third = packHalves(tilt, 0);
    return step;
}

CandyPath::STEP CandyPath::STEP::makeHole(Kind kind, int row, int col, pro::Direction side) {
    STEP step;
    step.kind = kind;
    // The row takes the half that holds the count of a move, which is why row() can simply return
    // count(). The side must use the same bits as a move direction, because makeAction feeds it to
    // deltasOf.
    step.second = packHalves(static_cast<int>(side), row);
    step.third = packHalves(col, 0);
    return step;
}

float CandyPath::STEP::delay() const {
    float seconds;
    std::memcpy(&seconds, &second, sizeof seconds);
    return seconds;
}

// Only the last step is a candidate for merging, so a step of another kind in between keeps two
// moves apart. Merging also changes the timing: 2 cells and then 1 cell take about 0.18 + 0.13 s
// as two steps, but about 0.23 s as one move of 3.
void CandyPath::addStep(const STEP& step) {
    if (!_steps.empty()) {
        STEP& last = _steps[_steps.count() - 1];
        if (last.kind == step.kind) {
            if (step.kind == Delay) {
                last = STEP::makeDelay(last.delay() + step.delay());
                return;
            }
            if (step.kind == Move && last.direction() == step.direction()) {
                last = STEP::makeMove(last.direction(), last.count() + step.count(), last.tilt());
                return;
            }
            if (step.kind == Spawn || step.kind == HoleIn || step.kind == HoleOut) return;
        }
    }
    _steps.add(step);
}

void CandyPath::addDelay(float seconds) {
    addStep(STEP::makeDelay(seconds));
}

void CandyPath::addSpawn() {
    addStep(STEP::makeSpawn());
}

void CandyPath::addMove(int rowDelta, int colDelta, int tilt) {
    if (rowDelta == 0 && colDelta == 0) return;
    int direction = (rowDelta > 0 ? 4 : rowDelta < 0 ? 1 : 0) | (colDelta > 0 ? 8 : colDelta < 0 ? 2 : 0);
    // A diagonal is counted by its rows alone, so both deltas must have the same size. A call with
    // (2, -2) gives direction 4 | 2 = 6 and count 2.
    int count = rowDelta != 0 ? std::abs(rowDelta) : std::abs(colDelta);
    addStep(STEP::makeMove(direction, count, tilt));
}

void CandyPath::addHoleIn(int row, int col, pro::Direction side) {
    addStep(STEP::makeHole(HoleIn, row, col, side));
}

void CandyPath::addHoleOut(int row, int col, pro::Direction side) {
    addStep(STEP::makeHole(HoleOut, row, col, side));
}

void CandyPath::addPath(const CandyPath& other) {
    // Going through addStep lets the first step of the other path merge with the last one here.
    for (const STEP& step : other._steps) addStep(step);
}

float CandyPath::moveSeconds(int direction, int count) {
    // Time grows with the square root of the distance, so long falls speed up: 1 cell takes 0.13
    // s, 4 cells 0.26 s, and 4 diagonal cells 0.338 s.
    float seconds = kCellSeconds * std::sqrt(float(count));
    return isStraight(direction) ? seconds : seconds * kDiagonalFactor;
}

// Appends to the vector without clearing it. The moves are relative, so the actions must run one
// after another in this order.
void CandyPath::makeAction(std::vector<engine::FiniteTimeAction*>& actions, const Board* board) const {
    using namespace engine;
    const Size cell = cellSizeOf(board);
    const float w = cell.width, h = cell.height;
    bool spawnMark = false;
    float holeX = 0, holeY = 0;  // where the last hole-in left the piece, in cell units (column, row)
    for (const STEP& step : _steps) {
        int dx = 0, dy = 0;
        switch (step.kind) {
            case Delay:
                actions.push_back(DelayTime::create(step.delay()));
                break;
            case Spawn:
                // Adds no action of its own: the mark waits for the next move, and a spawn with no
                // move after it has no effect.
                spawnMark = true;
                break;
            case Move: {
                deltasOf(step.direction(), dx, dy);
                const int n = step.count();
                const float seconds = moveSeconds(step.direction(), n);
                // Rows grow downwards while the engine's y grows upwards, hence the minus: 2 cells
                // down is (0, -2h).
                FiniteTimeAction* motion = MoveBy::create(seconds, Vec2(dx * w * n, -(dy * h * n)));
                if (spawnMark) {
                    // The reveal runs beside the motion: 0.065 s of waiting, then Show and a
                    // fade-in of 0.065 s, done within the time of one cell. A tilt on this move is
                    // not applied.
                    actions.push_back(
                        Spawn::create(Sequence::create(DelayTime::create(kHalfCellSeconds), Show::create(),
                                                       FadeIn::create(kHalfCellSeconds)),
                                      motion));
                    spawnMark = false;
                } else if (step.tilt() != 0) {
                    // RotateTo aims at an absolute angle, so tilted moves do not add up: tilt -1
                    // ends at -6 degrees however often it comes.
                    actions.push_back(
                        Spawn::create(motion, RotateTo::create(kCellSeconds, step.tilt() * kTiltDegrees)));
                } else {
                    actions.push_back(motion);
                }
                break;
            }
            case HoleIn:
                deltasOf(step.direction(), dx, dy);
                // The piece slides half a cell away from its entry side. Entering row 4, column 3
                // from the top (dy = -1) leaves it at column 3, row 4.5.
                holeX = step.column() - dx / 2.f;
                holeY = step.row() - dy / 2.f;
                actions.push_back(Spawn::create(
                    MoveBy::create(kHalfCellSeconds, Vec2(-dx * w / 2, dy * h / 2)),
                    FadeOut::create(kHalfCellSeconds), ScaleBy::create(kHalfCellSeconds, kHoleScale),
                    CallFunc::create([] { pro::SoundManager::playEffectSound(kSoundPortalIn); })));
                break;
            case HoleOut: {
                deltasOf(step.direction(), dx, dy);
                // The exit starts half a cell out on the exit side. Coming out at row 7, column 5
                // by the top starts at row 6.5, so from (3, 4.5) the jump is 2 columns right and 2
                // rows down in no time. The half-cell slide then ends in the middle of the cell,
                // and scaling by 1 / 0.8 undoes the shrinking. The jump is measured from holeX and
                // holeY, so a hole-in must come earlier in the same path.
                const float exitX = step.column() + dx / 2.f, exitY = step.row() + dy / 2.f;
                actions.push_back(Spawn::create(
                    MoveBy::create(0, Vec2(w * (exitX - holeX), -(h * (exitY - holeY)))),
                    CallFunc::create([] { pro::SoundManager::playEffectSound(kSoundPortalOut); })));
                actions.push_back(Spawn::create(
                    MoveBy::create(kHalfCellSeconds, Vec2(-dx * w / 2, dy * h / 2)),
                    FadeIn::create(kHalfCellSeconds), ScaleBy::create(kHalfCellSeconds, 1 / kHoleScale)));
                break;
            }
            default:
                break;
        }
    }
}
