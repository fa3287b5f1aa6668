// match/BoardSwap.cpp: the swap check of a player's move or of the hint probe, the grid exchange, the
// swap and refused-swap animations and the tapped piece.
#include "match/Board.h"

#include <algorithm>
#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "match/CandyList.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "pieces/CandySprite.h"

namespace {

constexpr int kPairValue = SwapOutcome::kPairScore;
constexpr int kAloneValue = SwapOutcome::kAloneScore;
constexpr float kSwapSeconds = 0.12f;
constexpr float kNudgeFactor = 0.3f;  // of the swap's move
constexpr float kSquash = 0.82f;
constexpr float kStretch = 1.2195122f;  // 1 / 0.82: the squash ends at the piece's own size

bool isPlain(CandyType type) {
    return type == CandyType::Color || type == CandyType::Timebomb;
}

// A rainbow with a plain piece, a rainbow with a special, or two specials.
bool isPairOfSpecials(CandyType a, CandyType b) {
    if (a == CandyType::Rainbow && (isPlain(b) || isSpecialType(b))) return true;
    if (isPlain(a) && b == CandyType::Rainbow) return true;
    return isSpecialType(a) && isSpecialType(b);
}

// The hint entry that flags a pair's swap direction.
int pairDirectionEntry(pro::Direction direction) {
    switch (direction) {
        case pro::Direction::Up:
            return kHintUp;
        case pro::Direction::Left:
            return kHintLeft;
        case pro::Direction::Down:
            return kHintDown;
        default:
            return kHintRight;
    }
}

void fillHint(HintRecord* hint, pro::IntVec2 cell, int kind) {
    if (!hint) return;
    *hint = {cell.x, cell.y, 0, 0, 0, 0, kind, 0};
}

}  // namespace

// --- local helpers -----------------------------------------------------------------------------------------

Cell* Board::localCell(pro::IntVec2 local) const {
    return isInRegion(local.x, local.y) ? _cells[local.x][local.y] : nullptr;
}

CandySprite* Board::localCandy(pro::IntVec2 local) const {
    return isInRegion(local.x, local.y) ? _candies[local.x][local.y] : nullptr;
}

bool Board::localOf(const Cell* cell, pro::IntVec2& local) const {
    if (!cell) return false;
    local = {cell->row - info.startRow, cell->col - info.startCol};
    return isInRegion(local.x, local.y);
}

CandyList* Board::queueGroup(int capacity, bool keepFirst, pro::Direction direction) {
    auto* group = new CandyList(capacity);
    group->keepFirst = keepFirst;
    group->direction = direction;
    _matchLists.add(group);
    return group;
}

// --- the swap check ----------------------------------------------------------------------------------------

// What the swap check knows about one swap as it goes through its stages.
struct Board::SwapCheck {
    pro::IntVec2 p, q;  // local cells: the moving piece's and its partner's
    Cell* cellP = nullptr;
    Cell* cellQ = nullptr;
    CandySprite* a = nullptr;  // the moving piece
    CandySprite* b = nullptr;  // the partner, may be none
    pro::Direction direction = pro::Direction::None;
    int value = 0;                       // the value found so far
    CandySprite* pairRainbow = nullptr;  // the rainbow of a rainbow-with-plain pair
    CandyList* pairGroup = nullptr;
    CandySprite* alone = nullptr;  // the piece that explodes by itself
    CandyList* aloneGroup = nullptr;
};

// The stages below work with the move's value (-1 refused, 0 nothing happens, else the score), which the
// end turns into the outcome.
SwapOutcome Board::canSwapCandies(pro::IntVec2 p, pro::Direction direction, pro::IntVec2* partner,
                                  bool commit, bool player, HintRecord* hint) {
    SwapCheck check;
    check.p = p;
    check.direction = direction;
    check.cellP = localCell(p);
    check.a = localCandy(p);
    if (!isSwappable(check.cellP) || !check.a) return {SwapResult::Refused, 0};
    if (direction == pro::Direction::None) {
        return SwapOutcome::fromValue(checkTap(check, partner, commit, player, hint));
    }
    if (!findSwapPartner(check)) return {SwapResult::Refused, 0};
    if (partner) *partner = {check.cellQ->row, check.cellQ->col};
    int value = 0;
    if (classifySwap(check, commit, player, hint, value)) return SwapOutcome::fromValue(value);
    return SwapOutcome::fromValue(measureTrialSwap(check, commit, player, hint));
}

bool Board::isSwappable(const Cell* cell) {
    return cell && cell->present && cell->_dropLocks == 0 && cell->_swapLocks == 0;
}

// A tap: only a piece that explodes by itself.
int Board::checkTap(SwapCheck& check, pro::IntVec2* partner, bool commit, bool player, HintRecord* hint) {
    if (!check.a->isSinglyExplodable()) return -1;
    if (partner) *partner = pro::IntVec2::MINUS_ONE;
    if (commit) {
        CandyList* group = queueGroup(1, player, pro::Direction::None);
        group->candies.add(check.a);
        group->calcBottomGrassFlag();
    }
    fillHint(hint, check.p, kHintExplodesAlone);
    return kAloneValue;
}

// The partner's cell: next to the moving piece, open, holding a movable piece or none, and no wall between.
bool Board::findSwapPartner(SwapCheck& check) {
    if (!check.a->isMovable() || !getNeighborPos(check.p, check.direction, &check.q)) return false;
    check.cellQ = localCell(check.q);
    check.b = localCandy(check.q);
    if (!isSwappable(check.cellQ) || (check.b && !check.b->isMovable())) return false;
    const Cell* cellP = check.cellP;
    const Cell* cellQ = check.cellQ;
    switch (check.direction) {
        case pro::Direction::Up:
            return !cellP->hasWall(pro::TDirection::Top);
        case pro::Direction::Right:
            return !cellQ->hasWall(pro::TDirection::Left);
        case pro::Direction::Down:
            return !cellQ->hasWall(pro::TDirection::Top);
        default:
            return !cellP->hasWall(pro::TDirection::Left);
    }
}

// A pair of specials, or a piece that explodes by itself. True when the check ends here with `value`;
// otherwise the trial swap measures the matches.
bool Board::classifySwap(SwapCheck& check, bool commit, bool player, HintRecord* hint, int& value) {
    CandySprite* a = check.a;
    CandySprite* b = check.b;
    const CandyType typeA = a->kind.type;
    const CandyType typeB = b ? b->kind.type : CandyType::None;
    if (isPairOfSpecials(typeA, typeB)) {
        if (commit) {
            check.pairGroup = queueGroup(2, player, check.direction);
            check.pairGroup->candies.add(a);
            check.pairGroup->candies.add(b);
            check.pairGroup->calcBottomGrassFlag();
        }
        fillHint(hint, check.p, kHintPairOfSpecials);
        if (hint) (*hint)[pairDirectionEntry(check.direction)] = 1;
        value = check.value = kPairValue;
        // A rainbow with a plain piece: a committed swap goes on to give the plain piece's match.
        if (!isPlain(typeA) && !isPlain(typeB)) return true;
        check.pairRainbow = typeA == CandyType::Rainbow ? a : b;
        return !commit;
    }
    // A probe counts the moving piece alone; a player's swipe sets off either piece.
    const bool aAlone = a->isSinglyExplodable();
    if (aAlone || (player && b && b->isSinglyExplodable())) {
        check.alone = aAlone ? a : b;
        if (commit) {
            check.aloneGroup = queueGroup(1, player, pro::Direction::None);
            check.aloneGroup->candies.add(check.alone);
            check.aloneGroup->calcBottomGrassFlag(a, b);
        }
        fillHint(hint, check.alone == a ? check.p : check.q, kHintExplodesAlone);
        value = check.value = kAloneValue;
        if (!player) return true;
    }
    const bool goesOn = b ? isPlain(typeA) || isPlain(typeB) : isPlain(typeA);
    value = check.value;
    return !goesOn;
}

// The trial swap: each cell is measured holding the piece that would move into it, then the swap is
// undone.
int Board::measureTrialSwap(SwapCheck& check, bool commit, bool player, HintRecord* hint) {
    const pro::IntVec2 levelP{check.cellP->row, check.cellP->col};
    const pro::IntVec2 levelQ{check.cellQ->row, check.cellQ->col};
    swapCandiesInternal(levelP, levelQ);
    // The rainbow of a pair and the piece exploding alone are not measured: they count 10 and 1.
    auto skipped = [&](pro::IntVec2 cell) {
        const CandySprite* standing = localCandy(cell);
        return standing && (standing == check.pairRainbow || standing == check.alone);
    };
    auto skippedValue = [&](pro::IntVec2 cell) {
        return localCandy(cell) == check.pairRainbow ? kPairValue : kAloneValue;
    };
    CandyList* madeP = nullptr;
    CandyList* madeQ = nullptr;
    const int valueP = skipped(check.p) ? skippedValue(check.p)
                                        : measureTrialCell(check.p, commit, player, check.aloneGroup, &madeP);
    const int valueQ = skipped(check.q) ? skippedValue(check.q)
                                        : measureTrialCell(check.q, commit, player, check.aloneGroup, &madeQ);
    if (check.pairGroup) {
        // The plain piece completed a match where it lands: the rainbow's wave takes those pieces, and the
        // special the match earned is made when the plain piece leaves the board.
        if (CandyList* plainMatch = madeQ ? madeQ : madeP) {
            _matchLists.removeAt(_matchLists.indexOf(plainMatch));
            plainMatch->candies[0]->convertOnDestroy = plainMatch->convertType;
            delete plainMatch;
        }
    } else if (hint) {
        if (valueQ > valueP && !skipped(check.q)) {
            canBeBroken(check.q, nullptr, false, hint);
            (*hint)[kHintKind] = kHintMatchAtPartnerCell;
        } else if (!skipped(check.p)) {
            canBeBroken(check.p, nullptr, false, hint);
            (*hint)[kHintKind] = kHintMatchAtOwnCell;
        }
    }
    swapCandiesInternal(levelP, levelQ);
    return std::max({check.value, valueP, valueQ});
}

// Measures the match at one cell of the trial swap; with `commit` a group that got members is queued
// (before the piece exploding alone, when there is one) and returned through `made`.
int Board::measureTrialCell(pro::IntVec2 cell, bool commit, bool player, CandyList* aloneGroup,
                            CandyList** made) {
    if (!commit) return canBeBroken(cell, nullptr, false, nullptr);
    auto* group = new CandyList(0);
    const int value = canBeBroken(cell, group, false, nullptr);
    if (group->candies.empty()) {
        delete group;
        return value;
    }
    group->keepFirst = player;
    group->calcBottomGrassFlag();
    const int before = aloneGroup ? _matchLists.indexOf(aloneGroup) : -1;
    if (before >= 0) {
        _matchLists.insert(group, before);
    } else {
        _matchLists.add(group);
    }
    *made = group;
    return value;
}

// --- grid exchange ---------------------------------------------------------------------------------------

void Board::swapCandiesInternal(pro::IntVec2 a, pro::IntVec2 b) {
    int ra, ca, rb, cb;
    if (!toLocal(a.x, a.y, ra, ca) || !toLocal(b.x, b.y, rb, cb)) return;
    CandySprite* pieceA = _candies[ra][ca];
    CandySprite* pieceB = _candies[rb][cb];
    _candies[ra][ca] = pieceB;
    _candies[rb][cb] = pieceA;
    if (pieceA) pieceA->row = b.x, pieceA->col = b.y;
    if (pieceB) pieceB->row = a.x, pieceB->col = a.y;
}

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    if (!a || !b || !isInRegionGlobal(a->row, a->col) || !isInRegionGlobal(b->row, b->col)) return;
    swapCandiesInternal(pro::IntVec2{a->row, a->col}, pro::IntVec2{b->row, b->col});
}

// --- animations ------------------------------------------------------------------------------------------

void Board::playSwapAnimation(CandySprite* piece, pro::IntVec2 target, std::function<void()> done) {
    clearHints(true);
    if (!piece) return;
    const engine::Size cellSize = _layer ? _layer->getCellSize() : engine::Size{75, 75};
    const engine::Vec2 move(cellSize.width * float(target.y - piece->col),
                            -(cellSize.height * float(target.x - piece->row)));
    CandySprite* other = getCandyGlobal(target.x, target.y);
    const pro::IntVec2 from{piece->row, piece->col};
    const bool bothSpecial = other && isSpecialType(piece->kind.type) && isSpecialType(other->kind.type);
    if (bothSpecial) {
        // The moved piece goes onto its partner. The grid keeps the two where they are when the partner
        // acts from its own cell (a rainbow taking a non-rainbow, or a plane taking a line piece or bomb).
        const CandyType a = piece->kind.type, b = other->kind.type;
        const bool keepCells = (b == CandyType::Rainbow && a != CandyType::Rainbow) ||
                               ((isLineType(a) || a == CandyType::Bomb) && b == CandyType::Plane);
        if (!keepCells) swapCandiesInternal(from, target);
    } else {
        swapCandiesInternal(from, target);
        if (other) other->runAction(engine::MoveBy::create(kSwapSeconds, move * -1.f));
    }
    piece->runAction(engine::MoveBy::create(kSwapSeconds, move));
    // The end runs on the board's own timer, so it comes even when something removes the piece meanwhile:
    // the busy counter always comes back down.
    ++_busyCount;
    _timers.after(kSwapSeconds, [this, done = std::move(done)] {
        if (done) done();
        --_busyCount;
    });
}

void Board::playNoSwapAnimation(CandySprite* piece, pro::IntVec2 target, std::function<void()> done) {
    _hintsShown = false;
    if (!piece) return;
    const engine::Size cellSize = _layer ? _layer->getCellSize() : engine::Size{75, 75};
    const engine::Vec2 nudge(kNudgeFactor * cellSize.width * float(target.y - piece->col),
                             -(kNudgeFactor * cellSize.height * float(target.x - piece->row)));
    ++_busyCount;
    piece->runAction(engine::Sequence::create(engine::MoveBy::create(kSwapSeconds, nudge),
                                              engine::MoveBy::create(kSwapSeconds, nudge * -1.f)));
    if (CandySprite* other = getCandyGlobal(target.x, target.y)) {
        const bool vertical = nudge.x == 0;
        const float firstX = vertical ? kStretch : kSquash, firstY = vertical ? kSquash : kStretch;
        other->runAction(engine::Sequence::create(engine::ScaleBy::create(kSwapSeconds, firstX, firstY),
                                                  engine::ScaleBy::create(kSwapSeconds, firstY, firstX)));
    }
    _timers.after(2 * kSwapSeconds, [this, done = std::move(done)] {
        if (done) done();
        --_busyCount;
    });
}

void Board::registerSingleSelection(CandySprite* piece, std::function<void()> done) {
    clearHints(true);
    if (piece) {
        CandyList* group = queueGroup(1, true, pro::Direction::None);
        group->candies.add(piece);
        group->calcBottomGrassFlag();
    }
    if (done) done();
}

void Board::clearHints(bool clearList) {
    if (clearList) _hintCandies.clear();
    _hintsShown = false;
}
