// match/BoardTurns.cpp: the board's part of the turn cycle: timebombs counting down, collectables leaving at
// exit cells, oil and bubbles spreading, spent timebombs after a continue, whether the board still holds
// anything the obstacle and collectable goals ask for, and what it does as play leaves it.
#include "match/Board.h"
#include "match/Cell.h"
#include "match/Level.h"
#include "match/LevelTarget.h"
#include "framework/Math.h"
#include "framework/SoundManager.h"
#include "match/ConvertType.h"
#include "match/IMatchBoardServices.h"
#include "pieces/CandySprite.h"
#include "pieces/ColorCandySprite.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"

namespace {

// Runs the board's share of each turn and answers whether its goals still have pieces to find
// here. Most steps work in two passes: they gather matching pieces or cells into a list, then act
// on that list, so the board is not altered while it is being walked. Spreading depends on two
// shared static counts: onBeforeChange zeroes them, and onNewTurnStart reads them, spreads oil or
// bubbles where a count is below 1, and zeroes them again. The goal check goes from a goal code
// through a table to a piece kind, then searches that kind's layer.
constexpr int kDropLeavesSound = 79;
constexpr int kOilSpreadSound = 7;
constexpr int kBubbleSpreadSound = 22;

/// A goal code whose pieces are searched on the board, and the kind searched.
struct GoalSearch {
    TargetType code;
    CandyType type;
};

// A goal code without a row here is skipped by hasNoTarget, so it can neither hold the board back
// nor finish it.
constexpr GoalSearch kGoalSearches[] = {
    {TargetType::Apple, CandyType::Apple},       {TargetType::PearPlatter, CandyType::PearPlatter},
    {TargetType::Sculpture, CandyType::Sculpture}, {TargetType::Paperbox, CandyType::Paperbox},
    {TargetType::Drop, CandyType::Drop},         {TargetType::Blocker, CandyType::Blocker},
    {TargetType::Nut, CandyType::Nut},           {TargetType::Bubble, CandyType::Bubble},
    {TargetType::Grass, CandyType::Grass},       {TargetType::Oil, CandyType::Oil},
    {TargetType::Tie, CandyType::Tied},          {TargetType::Frozen, CandyType::Frozen},
    {TargetType::Marble, CandyType::Marble},
};

const GoalSearch* searchOf(TargetType code) {
    for (const GoalSearch& search : kGoalSearches) {
        if (search.code == code) return &search;
    }
    return nullptr;
}

// A piece already being destroyed counts as gone, so a goal can be met before its last piece has
// left the board. Null is accepted and gives false.
bool counts(const CandySprite* piece, CandyType type) {
    return piece && piece->kind.type == type && piece->boardState != CandySprite::kStateDestroying &&
           !piece->destroying;
}

/// Whether a piece of that kind lies in its own layer of a present cell of the board; `where` (when
/// given) also decides by the piece.
template <typename Where>
bool hasPiece(const Board& board, CandyType type, Where where) {
    // Just the one layer the kind belongs to is searched. `where` runs after `counts` has passed,
    // so it never receives null.
    const int layer = CandySprite::layerOf(type);
    for (int r = 0; r < board.info.rows; ++r) {
        for (int c = 0; c < board.info.cols; ++c) {
            const Cell* cell = board._cells[r][c];
            if (!cell || !cell->present) continue;
            if (layer == 0 && counts(board._candies[r][c], type) && where(board._candies[r][c])) return true;
            if (layer == 1 && counts(board._bottomCandies[r][c], type) && where(board._bottomCandies[r][c]))
                return true;
            if (layer == 2) {
                for (const CandySprite* top : board._topCandies[r][c]) {
                    if (counts(top, type) && where(top)) return true;
                }
            }
        }
    }
    return false;
}

// Grass is judged the other way round from the other kinds: it has to cover the board. One present
// cell without it gives false, while absent cells are ignored.
bool everyCellHasGrass(const Board& board) {
    for (int r = 0; r < board.info.rows; ++r) {
        for (int c = 0; c < board.info.cols; ++c) {
            const Cell* cell = board._cells[r][c];
            if (cell && cell->present && !counts(board._bottomCandies[r][c], CandyType::Grass)) return false;
        }
    }
    return true;
}

/// Whether this board holds nothing more for the goal. A completed goal has nothing left anywhere; a drop
/// goal on a board that leads to another is done here once a drop has reached the cells the two share.
bool nothingLeftFor(const Board& board, const LevelTarget& goal, CandyType type) {
    // Must come before the test of `remaining`: with 0 remaining but one present cell still bare,
    // the answer is false.
    if (type == CandyType::Grass) return everyCellHasGrass(board);
    if (goal.remaining <= 0) return true;
    auto any = [](const CandySprite*) { return true; };
    // Here finding a piece means done, the reverse of the last line: one drop inside the next
    // board's region is enough, even if others are still higher up.
    if (type == CandyType::Drop && board._nextBoard) {
        const Board* next = board._nextBoard;
        return hasPiece(board, type,
                        [next](const CandySprite* drop) { return next->isInRegionGlobal(drop->row, drop->col); });
    }
    return !hasPiece(board, type, any);
}

}  // namespace

bool Board::hasNoTarget() const {
    if (!_level) return false;
    bool looked = false;
    // Both bounds are needed: with a targetCount of 4 and 3 stored targets, the loop stops after
    // index 2 instead of reading past the end.
    for (int i = 0; i < _level->targetCount && i < int(_level->targets.size()); ++i) {
        const LevelTarget& goal = _level->targets[i];
        const GoalSearch* search = searchOf(goal.code);
        if (!search) continue;
        looked = true;
        if (!nothingLeftFor(*this, goal, search->type)) return false;
    }
    // Stays false when no goal had a row in the table, so a level with only such goals never
    // reports this board as finished.
    return looked;
}

// A drop leaves only when it is converted or settled and its exit cell has neither drop nor swap
// locks; otherwise it waits for a later call. Returns true if at least one left.
bool Board::onUpdate() {
    pro::List<CandySprite*> leaving;
    getAliveCandies(
        [](Cell* cell, CandySprite* piece) {
            return piece->kind.type == CandyType::Drop &&
                   (piece->boardState == CandySprite::kStateConverted ||
                    piece->boardState == CandySprite::kStateSettled) &&
                   cell->exit && cell->_dropLocks == 0 && cell->_swapLocks == 0;
        },
        leaving, false);
    for (CandySprite* drop : leaving) {
        pro::SoundManager::playEffectSound(kDropLeavesSound);
        drop->destroyImmediately(false, false);
    }
    return !leaving.empty();
}

void Board::onBeforeChange() {
    OilCandySprite::_explodedCount = 0;
    BubbleCandySprite::_explodedCount = 0;
}

// The delayed destroy is called on the gathered piece, not on the sticky one found on top of its
// cell. The result tells the caller whether anything was scheduled.
bool Board::explodeRemainingCandies(float delaySeconds) {
    pro::List<CandySprite*> covered;
    getAliveCandies(
        [this](Cell*, CandySprite* piece) {
            const CandySprite* top = getTopmostCandyGlobal(piece->row, piece->col);
            return top && top->kind.type == CandyType::Sticky;
        },
        covered, false);
    for (CandySprite* piece : covered) {
        piece->destroyDelay(delaySeconds, -1, ExplosionReason::StickySweep, 0, piece->getBottomGrassFlag(),
                            ExplosionReason::Match);
    }
    return !covered.empty();
}

void Board::onFailedContinue() {
    pro::List<CandySprite*> spent;
    // Only a countdown of exactly 0 is spent; a timebomb with 3 moves left stays.
    getAliveCandies(
        [](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Timebomb && piece->kind.param == 0; },
        spent, false);
    for (CandySprite* bomb : spent) bomb->destroy(-1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
}

void Board::onBeforeNewTurn() {
    pro::List<CandySprite*> bombs;
    getAliveCandies([](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Timebomb; }, bombs,
                    false);
    for (CandySprite* bomb : bombs) {
        // updateTime is called through the subclass, so a piece of this kind that is not a
        // TimebombCandySprite is passed over.
        if (auto* timebomb = dynamic_cast<TimebombCandySprite*>(bomb)) timebomb->updateTime();
    }
}

void Board::onNewTurnStart() {
    // Each count must be read before it is zeroed. A single exploded oil piece stops oil for this
    // turn but not bubbles, which have their own count.
    if (OilCandySprite::_explodedCount < 1) spreadOil();
    OilCandySprite::_explodedCount = 0;
    if (BubbleCandySprite::_explodedCount < 1) spreadBubble();
    BubbleCandySprite::_explodedCount = 0;
}

void Board::spreadOil() {
    pro::List<Cell*> oilCells;
    getCells([this](Cell* cell) {
        const CandySprite* bottom = cell->present ? getBottomCandyGlobal(cell->row, cell->col) : nullptr;
        return bottom && bottom->kind.type == CandyType::Oil;
    }, oilCells, false);
    pro::List<Cell*> open;
    getNeighborCells(
        oilCells,
        [this](Cell* cell, CandySprite* piece) {
            // Oil needs a present cell with an empty bottom layer, and whatever lies above must be
            // explodable; a cell with no piece qualifies too.
            return cell && cell->present && !getBottomCandyGlobal(cell->row, cell->col) &&
                   (!piece || piece->isExplodable());
        },
        open, false);
    // Leaves before the random pick, which needs at least one entry, and before the sound, so a
    // turn without spreading is silent.
    if (open.empty() || !_layer) return;
    Cell* chosen = open[pro::Math::random(open.count())];
    pro::SoundManager::playEffectSound(kOilSpreadSound);
    _layer->addNewBottomCandy(chosen->row, chosen->col, CandyKind{CandyType::Oil, CandyColor::None, 0}, this);
    // One more oil piece is reported to the level, matching the single one just added.
    if (_level) _level->addTarget(CandyKind{CandyType::Oil, CandyColor::None, 0}, 1);
}

void Board::spreadBubble() {
    pro::List<CandySprite*> bubbles;
    getAliveCandies([](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Bubble; }, bubbles,
                    false);
    if (bubbles.empty()) return;
    pro::List<CandySprite*> reachable;
    getNeighborCandies(
        bubbles,
        [](Cell* cell, CandySprite* piece) {
            // Any one of the four locks rules a cell out, so a piece in use elsewhere is not
            // converted.
            if (!cell || !piece || cell->_matchLocks || cell->_dropLocks || cell->_swapLocks || cell->_hideLocks)
                return false;
            const CandyType type = piece->kind.type;
            return piece->isExplodable() &&
                   (type == CandyType::Color || type == CandyType::Timebomb || isSpecialType(type));
        },
        reachable, true);
    if (reachable.empty()) return;
    CandySprite* chosen = reachable[pro::Math::random(reachable.count())];
    // Plain pieces go first. With bomb, colour, colour in reach, picking index 0 moves to index 1,
    // while picking index 2 stands. A special or timebomb is taken only when no plain piece is in
    // reach.
    if (chosen->kind.type != CandyType::Color) {
        for (CandySprite* piece : reachable) {
            if (piece->kind.type == CandyType::Color) {
                chosen = piece;
                break;
            }
        }
    }
    pro::SoundManager::playEffectSound(kBubbleSpreadSound);
    // Only the position of `chosen` is passed on, and the pointer is not used after the
    // conversion.
    convertCandy({chosen->row, chosen->col}, ConvertType::Bubble, 0, true);
    if (_level) _level->addTarget(CandyKind{CandyType::Bubble, CandyColor::None, 0}, 1);
}
