// match/BoardHint.cpp: the move search that ranks every possible move of a board, the hint it gives the
// player and the pulse that shows it.
#include "match/Board.h"

#include <algorithm>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/IntervalActions.h"
#include "framework/SoundManager.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "pieces/CandySprite.h"

namespace {

constexpr int kHintSound = 34;
constexpr float kPulseSeconds = 0.2f;  // each half of one pulse
constexpr float kPulseGrow = 1.1f;
constexpr float kPulseShrink = 0.9090909f;  // 1 / 1.1: each pulse ends at the size it started from
constexpr int kPulses = 3;
constexpr float kHintShownSeconds = 1.2f;

// The move of each slot of a cell.
constexpr pro::Direction kSlotDirections[kMoveSlots] = {pro::Direction::Right, pro::Direction::Down,
                                                        pro::Direction::None, pro::Direction::Left,
                                                        pro::Direction::Up};
constexpr int kTapSlot = 2;

// Ranks the entries by score, best first; equal scores keep their entry order (cell order, then slot
// order), so the best move is the first entry with the highest score and the cascades take tied cells in
// cell order.
void rankByScore(const int* scores, int* ranks, int count) {
    for (int k = 0; k < count; ++k) ranks[k] = k;
    std::stable_sort(ranks, ranks + count, [scores](int a, int b) { return scores[a] > scores[b]; });
}

pro::IntVec2 stepToward(pro::IntVec2 cell, pro::Direction direction) {
    switch (direction) {
        case pro::Direction::Up:
            return {cell.x - 1, cell.y};
        case pro::Direction::Left:
            return {cell.x, cell.y - 1};
        case pro::Direction::Down:
            return {cell.x + 1, cell.y};
        case pro::Direction::Right:
            return {cell.x, cell.y + 1};
        default:
            return cell;
    }
}

}  // namespace

// --- the move search -----------------------------------------------------------------------------------

int Board::getSwapPossibilities(int* scores, int* ranks) {
    const int count = info.rows * info.cols * kMoveSlots;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            int* slots = scores + (r * info.cols + c) * kMoveSlots;
            for (int slot = 0; slot < kMoveSlots; ++slot) {
                if (slot != kTapSlot)
                    slots[slot] =
                        canSwapCandies({r, c}, kSlotDirections[slot], nullptr, false, false).value();
            }
            const Cell* cell = _cells[r][c];
            const CandySprite* piece = _candies[r][c];
            const bool tappable = cell && cell->present && cell->_dropLocks == 0 && cell->_swapLocks == 0 &&
                                  piece && piece->isSinglyExplodable();
            slots[kTapSlot] = tappable ? 1 : -1;
        }
    }
    rankByScore(scores, ranks, count);
    return count;
}

int Board::getExplosionPossibilities(int* scores, int* ranks) {
    const int count = info.rows * info.cols;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            const Cell* cell = _cells[r][c];
            const bool open = cell && cell->present && cell->_matchLocks == 0;
            scores[r * info.cols + c] = open ? canBeBroken({r, c}, nullptr, false, nullptr) : 0;
        }
    }
    rankByScore(scores, ranks, count);
    return count;
}

BoardMove Board::findBestMove() {
    BoardMove move;
    const int count = getSwapPossibilities(g_scoreList, g_rankList);
    if (count == 0 || g_scoreList[g_rankList[0]] < 1) return move;
    move.found = true;
    move.entry = g_rankList[0];
    move.score = g_scoreList[move.entry];
    const int cellIndex = move.entry / kMoveSlots;
    move.localPos = {cellIndex / info.cols, cellIndex % info.cols};
    move.direction = kSlotDirections[move.entry % kMoveSlots];
    return move;
}

// --- the hint ------------------------------------------------------------------------------------------

bool Board::checkAndGetHints() {
    // While anything moves or is being destroyed the board has its move still to come.
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            const CandySprite* piece = _candies[r][c];
            if (piece && piece->boardState != CandySprite::kStateConverted &&
                piece->boardState != CandySprite::kStateSettled) {
                forgetHintSearch();
                return true;
            }
        }
    }
    const int turn = _layer ? _layer->getTurn() : 0;  // a turn can bring a scripted tutorial step
    if (_hintSearchDone && _hintSearchTurn == turn) return _hintSearchFound;
    _hintSearchTurn = turn;
    ++_hintSearchCount;
    _hintCandies.clear();
    _hintSearchFound = searchHint();  // its trial swaps put every piece back where it was
    _hintSearchDone = true;
    return _hintSearchFound;
}

bool Board::searchHint() {
    if (checkTutorialHint()) return true;
    const BoardMove move = findBestMove();
    if (!move.found) return false;
    HintRecord record{};
    canSwapCandies(move.localPos, move.direction, nullptr, false, false, &record);
    appendHintPieces(move, record);
    return true;
}

// The pieces of the best move: the one that moves (or the one it moves onto) and the rest of the shape
// it completes.
void Board::appendHintPieces(const BoardMove& move, const HintRecord& record) {
    pro::IntVec2 cell = move.localPos;
    const pro::IntVec2 partner = stepToward(cell, move.direction);
    const bool hasPartner = move.direction != pro::Direction::None;
    bool withRuns = false;
    switch (record[kHintKind]) {
        case kHintMatchAtOwnCell:
            if (hasPartner) _hintCandies.add(localCandy(partner));
            withRuns = true;
            break;
        case kHintMatchAtPartnerCell:
            _hintCandies.add(localCandy(cell));
            if (hasPartner) cell = partner;
            withRuns = true;
            break;
        case kHintPairOfSpecials:
            _hintCandies.add(localCandy(cell));
            if (hasPartner) _hintCandies.add(localCandy(partner));
            break;
        default:
            _hintCandies.add(localCandy(cell));
            break;
    }
    if (withRuns) {
        for (int c = cell.y - record[kHintLeft]; c <= cell.y + record[kHintRight]; ++c) {
            if (c != cell.y) _hintCandies.add(localCandy({cell.x, c}));
        }
        for (int r = cell.x - record[kHintUp]; r <= cell.x + record[kHintDown]; ++r) {
            if (r != cell.x) _hintCandies.add(localCandy({r, cell.y}));
        }
        static constexpr pro::IntVec2 kCorners[5] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        const int corner = record[kHintCorner];
        if (corner >= 1 && corner <= 4) _hintCandies.add(localCandy(cell + kCorners[corner]));
    }
    // Only the partner can be empty (a piece moving into an empty cell); no empty entry is kept, so the
    // pulse never meets one.
    for (int i = _hintCandies.count() - 1; i >= 0; --i) {
        if (!_hintCandies[i]) _hintCandies.removeAt(i);
    }
}

void Board::showHints() {
    if (_hintsShown || _hintCandies.empty()) return;
    pro::SoundManager::playEffectSound(kHintSound);
    _hintsShown = true;
    for (CandySprite* piece : _hintCandies) {
        auto* pulse = engine::Sequence::create(
            engine::ActionEase::create(engine::EaseKind::SineOut,
                                       engine::ScaleBy::create(kPulseSeconds, kPulseGrow)),
            engine::ActionEase::create(engine::EaseKind::SineIn,
                                       engine::ScaleBy::create(kPulseSeconds, kPulseShrink)));
        piece->runAction(engine::Repeat::create(pulse, kPulses));
    }
    _timers.after(kHintShownSeconds, [this] { _hintsShown = false; });
}
