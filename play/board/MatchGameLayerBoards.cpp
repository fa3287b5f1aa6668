// play/board/MatchGameLayerBoards.cpp: the start of a level (intro pan and start-goals banner), moving play to the
// next board, and moving cells and pieces between a board's grids and the layer's off-board lists.
#include "play/board/MatchGameLayer.h"

#include <utility>
#include <vector>

#include "dialogs/LevelStartGoalsDialog.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/SoundManager.h"
#include "match/Board.h"
#include "match/BoardBuilder.h"
#include "match/CandySource.h"
#include "match/Cell.h"
#include "pieces/CandySprite.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"
#include "play/board/IMatchScreen.h"

namespace {

// With two or more boards the longer opening wait applies, since the view first rests on the last
// board; with one board or none the shorter wait is used.
constexpr float kFirstWaitOneBoard = 0.5f;
constexpr float kFirstWaitBoards = 1.0f;
constexpr float kWaitAfterPan = 0.5f;
constexpr float kChangeWait = 1.0f;
constexpr float kChangeWaitExploded = 1.4f;  // the sticky-covered pieces explode first
constexpr float kChangeSettle = 1.0f;
constexpr float kStickySweepDelay = 0.4f;

using engine::FiniteTimeAction;

// Visits each cell of the board's rectangle with two pairs of indexes: (i, j) addresses the
// board's own grids, (row, col) the level-wide grid. With startRow 9, local row 2 is level row 11.
// Mixing up the pairs reads another cell.
template <typename Visit>
void forEachLocalCell(const Board* board, Visit visit) {
    for (int i = 0; i < board->info.rows; ++i) {
        for (int j = 0; j < board->info.cols; ++j)
            visit(i, j, board->info.startRow + i, board->info.startCol + j);
    }
}

}  // namespace

// Puts only the first board's pieces into its grids; the others stay in the layer's off-board
// lists and are merely made visible for the pan. The started callback is kept until
// onStartGoalsClosed, after both the pan and the banner.
void MatchGameLayer::startLevel(Callback started) {
    _startedCallback = std::move(started);
    _phase = MatchPhase::Intro;
    _curBoardIndex = 0;
    _curBoard = _boards.empty() ? nullptr : _boards[0].get();
    for (const std::unique_ptr<Board>& board : _boards) {
        if (board.get() == _curBoard) {
            enableBoard(board.get(), true);
        } else {
            showBoard(board.get(), true);
        }
    }
    showAllBoards([this] { onIntroPanned(); });
}

// Pans from the last board back to the first. The root moves opposite to the view, hence the
// negated centres. With three boards it starts on board 2, then i = 1 and i = 0 bring in boards 1
// and 0. With one board the loop adds nothing, and the callback follows the opening wait.
void MatchGameLayer::showAllBoards(Callback done) {
    const int count = static_cast<int>(_boards.size());
    // An action still moving the root would overwrite the position set on the next line.
    _boardRoot->stopAllActions();
    _boardRoot->setPosition(-getBoardCenterPos(count > 0 ? _boards[count - 1].get() : nullptr));
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(count >= 2 ? kFirstWaitBoards : kFirstWaitOneBoard));
    for (int i = count - 2; i >= 0; --i) {
        const engine::Vec2 from = getBoardCenterPos(_boards[i + 1].get());
        const engine::Vec2 to = getBoardCenterPos(_boards[i].get());
        // Dividing the distance by the speed keeps the pan equally fast between all boards: twice
        // the distance takes twice as long.
        steps.push_back(engine::MoveTo::create(from.distance(to) / kPanPointsPerSecond, -to));
        steps.push_back(engine::DelayTime::create(kWaitAfterPan));
    }
    steps.push_back(engine::CallFunc::create([done = std::move(done)] {
        if (done) done();
    }));
    _boardRoot->runAction(engine::Sequence::create(steps));
}

// Hides the boards shown for the pan, leaving the current one, then hands control to the banner,
// whose close callback continues the start.
void MatchGameLayer::onIntroPanned() {
    for (int i = static_cast<int>(_boards.size()) - 1; i >= 0; --i) {
        if (_boards[i].get() != _curBoard) showBoard(_boards[i].get(), false);
    }
    LevelStartGoalsDialog* banner = LevelStartGoalsDialog::create();
    pro::SoundManager::playEffectSound(kStartBannerSound);
    // Without a banner or a scene no close callback would come, and the phase would stay at Intro.
    if (!banner || !_scene) {
        onStartGoalsClosed();  // nothing to wait for
        return;
    }
    banner->initWithLevel(_level);
    banner->_closeCallback = [this] { onStartGoalsClosed(); };
    _startBanner = banner;
    _scene->showPopup(banner);
}

// The phase is set before the callback runs, so the callback already sees ApplyStartItems.
void MatchGameLayer::onStartGoalsClosed() {
    _phase = MatchPhase::ApplyStartItems;
    if (_curBoard) _curBoard->showGravityMap();
    if (_startedCallback) _startedCallback();
}

// Returns false when there is no current or no next board. True means the change has been
// scheduled, not finished: _curBoard and _curBoardIndex keep their old values until the last
// callback of the sequence.
bool MatchGameLayer::changeBoard() {
    if (_curBoardIndex + 1 >= static_cast<int>(_boards.size()) || !_curBoard) return false;
    Board* current = _curBoard;
    Board* next = _boards[_curBoardIndex + 1].get();
    current->_busyCount += 1;  // it takes no further steps
    current->onBeforeChange();
    // The result picks the first wait below: 1.4 s if something explodes, otherwise 1 s.
    const bool exploded = current->explodeRemainingCandies(kStickySweepDelay);

    const engine::Vec2 from = getBoardCenterPos(current);
    const engine::Vec2 to = getBoardCenterPos(next);
    _boardRoot->runAction(engine::Sequence::create(
        engine::DelayTime::create(exploded ? kChangeWaitExploded : kChangeWait),
        engine::CallFunc::create([this, current, next] {
            // The swap comes before the pan, so the next board's pieces are in its grids when it
            // slides in. Both boards are shown because both can be in view during the move.
            enableBoard(current, false);
            enableBoard(next, true);
            showBoard(current, true);
            showBoard(next, true);
        }),
        engine::EaseBackIn::create(engine::MoveTo::create(from.distance(to) / kChangePointsPerSecond, -to)),
        engine::DelayTime::create(kChangeSettle), engine::CallFunc::create([this, current, next] {
            // The old board is hidden only after the pan and the settling wait; hiding it earlier
            // would blank it while it is still sliding out.
            showBoard(current, false);
            _curBoard = next;
            _curBoardIndex += 1;
            next->showGravityMap();
        })));
    return true;
}

// Works for enabled and disabled boards alike: a filled grid slot is used first, and an empty one
// falls back to the layer's lookup by level row and column.
void MatchGameLayer::showBoard(Board* board, bool visible) {
    if (!board) return;
    forEachLocalCell(board, [&](int i, int j, int row, int col) {
        Cell* cell = board->_cells[i][j] ? board->_cells[i][j] : getCell(row, col);
        if (cell) cell->setVisible(visible);

        auto showPiece = [&](CandySprite* onBoard, CandySprite* offBoard) {
            if (CandySprite* piece = onBoard ? onBoard : offBoard) {
                piece->setVisible(visible);
                if (!visible) return;
                // A piece in a grid refreshes through its board; one found through the layer has
                // no board slot and refreshes against the whole layer instead.
                if (onBoard) {
                    piece->refresh(false);
                } else {
                    piece->refreshGlobally(this);
                }
            }
        };
        showPiece(board->_candies[i][j], board->_candies[i][j] ? nullptr : getCandy(row, col));
        showPiece(board->_bottomCandies[i][j],
                  board->_bottomCandies[i][j] ? nullptr : getBottomCandy(row, col));

        if (!board->_topCandies[i][j].empty()) {
            for (CandySprite* top : board->_topCandies[i][j]) showPiece(top, nullptr);
        } else {
            pro::List<CandySprite*> tops;
            getTopCandies(row, col, tops);
            for (CandySprite* top : tops) showPiece(nullptr, top);
        }
    });
}

// A call that changes nothing returns early, so disabling twice does not raise _busyCount twice.
// Enabling resets the count to 0, which also drops any holds left from before.
void MatchGameLayer::enableBoard(Board* board, bool enable) {
    if (!board || board->_active == enable) return;
    if (enable) {
        // The grids must be filled first, because enterBoardPieces reads the pieces from them.
        // _active is still false while the pieces' enter hooks run.
        moveCellsOnBoard(board);
        enterBoardPieces(board);
        board->_active = true;
        board->_busyCount = 0;
    } else {
        moveCellsOffBoard(board);
        board->_active = false;
        board->_busyCount += 1;
    }
}

void MatchGameLayer::moveCellsOnBoard(Board* board) {
    // Removes the piece from its off-board list and passes it on, so a piece is never in both
    // places. A null piece passes through and leaves the slot empty.
    auto take = [](pro::List<CandySprite*>& list, CandySprite* piece) {
        if (piece) list.removeAt(list.indexOf(piece));
        return piece;
    };
    forEachLocalCell(board, [&](int i, int j, int row, int col) {
        Cell* cell = getCell(row, col);
        if (cell) _offBoardCells.removeAt(_offBoardCells.indexOf(cell));
        board->_cells[i][j] = cell;
        board->_candies[i][j] = take(_offBoardCandies, getCandy(row, col));
        board->_bottomCandies[i][j] = take(_offBoardBottomCandies, getBottomCandy(row, col));
        pro::List<CandySprite*>& stack = board->_topCandies[i][j];
        stack.clear();
        // The stack is filled first and then walked to shrink the off-board list, so the loop
        // never runs over the list it is changing.
        getTopCandies(row, col, stack);
        for (CandySprite* top : stack) take(_offBoardTopCandies, top);
    });
}

// Runs as a second pass, so each cell and piece enters a board whose grids are already complete.
void MatchGameLayer::enterBoardPieces(Board* board) {
    auto enter = [board](CandySprite* piece) {
        if (!piece) return;
        piece->onEnterBoard(board);
        piece->refresh(false);
    };
    forEachLocalCell(board, [&](int i, int j, int, int) {
        if (Cell* cell = board->_cells[i][j]) {
            cell->onEnterBoard(board);
            // Disabled cells get no candy source. The layer's vector owns the source and the cell
            // holds a plain pointer to it, which stays valid when the vector grows because the
            // source itself does not move.
            if (cell->_enabled) {
                _candySources.push_back(BoardBuilder::buildCandySource(cell, board, _level));
                cell->_candySource = _candySources.back().get();
            }
        }
        enter(board->_candies[i][j]);
        enter(board->_bottomCandies[i][j]);
        for (CandySprite* top : board->_topCandies[i][j]) enter(top);
    });
}

// Undoes moveCellsOnBoard and enterBoardPieces: everything goes back to the off-board lists and
// the grids end up empty, which showBoard relies on for its fallback.
void MatchGameLayer::moveCellsOffBoard(Board* board) {
    // The slot is taken by reference so that it can be nulled once the piece is in the list.
    auto leave = [](pro::List<CandySprite*>& list, CandySprite*& slot) {
        if (!slot) return;
        slot->onExitBoard();
        list.add(slot);
        slot = nullptr;
    };
    forEachLocalCell(board, [&](int i, int j, int, int) {
        if (Cell* cell = board->_cells[i][j]) {
            board->_cells[i][j] = nullptr;
            cell->onExitBoard();
            _offBoardCells.add(cell);
            // The cell's pointer is cleared before the owning entry is erased, so it never points
            // to a destroyed source.
            if (CandySource* source = std::exchange(cell->_candySource, nullptr)) {
                std::erase_if(_candySources, [source](const auto& owned) { return owned.get() == source; });
            }
        }
        leave(_offBoardCandies, board->_candies[i][j]);
        leave(_offBoardBottomCandies, board->_bottomCandies[i][j]);
        // The loop leaves null entries in the stack, and the clear after it drops them.
        for (CandySprite*& top : board->_topCandies[i][j]) leave(_offBoardTopCandies, top);
        board->_topCandies[i][j].clear();
    });
}
