// match/BoardTutorial.cpp: scripted tutorial moves (their hint and the refusal of any other move), the end
// of a user action and the gravity arrows along the paths pieces fall.
#include "match/Board.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/Math.h"
#include "framework/Util.h"
#include "match/CandyList.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace {

constexpr int kScriptedMove = 1;  // TutorialInfo::type of a move the player must make
constexpr int kColorSlots = 7;    // colours 0 to 6

constexpr const char* kArrowFile = "effects/drop_flow.csb";
constexpr uint8_t kArrowOpacity = 140;
constexpr float kArrowStepSeconds = 0.1f;  // the wait per cell from the entry, and one arrow's move
constexpr float kArrowEndFactor = 1.5f;    // the last arrow of a path moves this much farther and longer

bool standsAt(const CandySprite* piece, const pro::List<pro::IntVec2>& cells) {
    return piece && cells.indexOf(pro::IntVec2{piece->row, piece->col}) >= 0;
}

struct Arrow {
    engine::Vec2 offset;  // from the cell's centre, in cells
    float rotation = 0;
    engine::Vec2 move;  // in cells
};

// An arrow starts on the side pieces come from and points along their fall.
Arrow arrowFor(pro::Direction gravity) {
    switch (gravity) {
        case pro::Direction::Up:
            return {{0, 0.5f}, 90, {0, -1}};
        case pro::Direction::Left:
            return {{-0.5f, 0}, 0, {1, 0}};
        case pro::Direction::Down:
            return {{0, -0.5f}, -90, {0, 1}};
        case pro::Direction::Right:
            return {{0.5f, 0}, 180, {-1, 0}};
        default:
            return {};
    }
}

pro::IntVec2 upstreamOf(pro::IntVec2 local, pro::Direction gravity) {
    switch (gravity) {
        case pro::Direction::Up:
            return {local.x - 1, local.y};
        case pro::Direction::Left:
            return {local.x, local.y - 1};
        case pro::Direction::Down:
            return {local.x + 1, local.y};
        case pro::Direction::Right:
            return {local.x, local.y + 1};
        default:
            return pro::IntVec2::MINUS_ONE;
    }
}

}  // namespace

// --- tutorial moves --------------------------------------------------------------------------------------

const TutorialInfo* Board::currentTutorialStep() const {
    if (!_level) return nullptr;
    const TutorialInfo* step = _level->getTutorialInfo(_layer ? _layer->getTurn() : 0);
    return step && step->type == kScriptedMove ? step : nullptr;
}

bool Board::checkTutorialHint() {
    const TutorialInfo* step = currentTutorialStep();
    if (!step) return false;
    const pro::List<pro::IntVec2>& cells = step->cells;
    const int before = _hintCandies.count();
    if (cells.count() > 2) {
        // The pieces of the colour most of the step's cells hold (the first such colour).
        int counts[kColorSlots] = {};
        for (const pro::IntVec2& cell : cells) {
            const CandySprite* piece = getCandyGlobal(cell.x, cell.y);
            const int color = piece ? static_cast<int>(piece->kind.color) : -1;
            if (color >= 0 && color < kColorSlots) ++counts[color];
        }
        const CandyColor best = static_cast<CandyColor>(pro::Math::getMaxIndex(counts, kColorSlots));
        for (const pro::IntVec2& cell : cells) {
            CandySprite* piece = getCandyGlobal(cell.x, cell.y);
            if (piece && piece->kind.color == best) _hintCandies.add(piece);
        }
    } else {
        for (const pro::IntVec2& cell : cells) {
            if (CandySprite* piece = getCandyGlobal(cell.x, cell.y)) _hintCandies.add(piece);
        }
    }
    return _hintCandies.count() > before;  // the step gave pieces (the list may hold others already)
}

void Board::checkTutorial(SwapOutcome& outcome, CandySprite* touched, CandySprite* partner) {
    const TutorialInfo* step = currentTutorialStep();
    if (!step || step->cells.empty() || _matchLists.empty()) return;
    const pro::List<pro::IntVec2>& cells = step->cells;
    bool accepted = false;
    if (cells.count() == 1) {
        accepted = !partner && standsAt(touched, cells);
    } else if (cells.count() == 2) {
        accepted = partner && touched != partner && standsAt(touched, cells) && standsAt(partner, cells);
    } else {
        for (const CandyList* group : _matchLists) {
            if (group->candies.count() < cells.count() - 1) continue;
            bool inside = true;
            for (const CandySprite* member : group->candies) inside = inside && standsAt(member, cells);
            if (inside) {
                accepted = true;
                break;
            }
        }
    }
    if (accepted) return;
    outcome = {SwapResult::NoMatch, 0};
    for (CandyList* group : _matchLists) delete group;
    _matchLists.clear();
}

void Board::onAfterUserAction() {
    clearCandiesReserved();
}

// --- gravity arrows --------------------------------------------------------------------------------------

// One walk of the arrows: each cell is visited once, so paths that meet, or cells that feed each other in
// a loop, are drawn once and the walk always ends.
struct Board::ArrowWalk {
    bool visited[kMaxBoardRows][kMaxBoardCols] = {};
    bool noArrowFile = false;  // the arrow layout did not load: no other cell tries (and logs) again
};

void Board::showGravityMap() {
    bool anyOther = false;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            const Cell* cell = _cells[r][c];
            if (cell && cell->present && cell->gravity != pro::Direction::Up) anyOther = true;
        }
    }
    if (!anyOther) return;
    ArrowWalk walk;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            Cell* cell = _cells[r][c];
            if (cell && cell->present && cell->_enabled) showGravityArrows(cell, cell->gravity, 0, walk);
        }
    }
}

void Board::showGravityMap(Cell* cell, int depth) {
    if (!cell) return;
    ArrowWalk walk;
    showGravityArrows(cell, cell->gravity, depth, walk);
}

// The arrow of one cell, then those of the cells it feeds. `gravity` is the cell's own direction, or, for
// an absent cell, the one it takes over from the cell before it on the path, so that paths run on through
// gaps in the board; the cells' own gravity is never changed.
void Board::showGravityArrows(Cell* cell, pro::Direction gravity, int depth, ArrowWalk& walk) {
    pro::IntVec2 local;
    if (!localOf(cell, local) || walk.visited[local.x][local.y]) return;
    walk.visited[local.x][local.y] = true;

    Cell* next[4] = {};
    pro::Direction nextGravity[4] = {};
    int nextCount = 0;
    if (cell->present && cell->portalIn > 0) {
        pro::IntVec2 exitLocal;
        if (localOf(cell->_portalExit, exitLocal) && !walk.visited[exitLocal.x][exitLocal.y]) {
            next[nextCount] = cell->_portalExit;
            nextGravity[nextCount++] = cell->_portalExit->gravity;
        }
    } else if (!(cell->present && cell->exit)) {
        pro::List<Cell*> around(4);
        getNeighborCells(cell, nullptr, around, false);
        for (Cell* neighbour : around) {
            pro::IntVec2 at;
            if (!localOf(neighbour, at) || walk.visited[at.x][at.y]) continue;
            const pro::Direction fedFrom = neighbour->present ? neighbour->gravity : gravity;
            if (upstreamOf(at, fedFrom) != local) continue;
            next[nextCount] = neighbour;
            nextGravity[nextCount++] = fedFrom;
        }
    }
    if (cell->present) showGravityArrow(cell, depth, nextCount == 0, walk);
    for (int i = 0; i < nextCount; ++i) showGravityArrows(next[i], nextGravity[i], depth + 1, walk);
}

// An arrow starts half a cell toward the side pieces come from, waits its turn on the path, moves along
// the fall (farther at the end of a path) and removes itself.
void Board::showGravityArrow(const Cell* cell, int depth, bool pathEnd, ArrowWalk& walk) {
    if (!_layer || walk.noArrowFile) return;
    engine::Node* node = pro::Util::loadCsb(kArrowFile, "", true);
    if (!node) {
        walk.noArrowFile = true;
        return;
    }
    const engine::Size size = _layer->getCellSize();
    const Arrow arrow = arrowFor(cell->gravity);
    const float factor = pathEnd ? kArrowEndFactor : 1.f;
    const engine::Vec2 centre = _layer->getCellPosition(cell->row, cell->col);
    const engine::Vec2 start(centre.x + arrow.offset.x * size.width, centre.y + arrow.offset.y * size.height);
    const engine::Vec2 move(arrow.move.x * size.width * factor, arrow.move.y * size.height * factor);
    node->setOpacity(kArrowOpacity);
    node->setVisible(false);
    auto* action = engine::Sequence::create(
        engine::DelayTime::create(depth * kArrowStepSeconds), engine::Show::create(),
        engine::MoveBy::create(kArrowStepSeconds * factor, move), engine::RemoveSelf::create());
    _layer->showEffect(node, start, arrow.rotation, 1, action, 0);
}
