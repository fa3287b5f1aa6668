// pieces/PlaneTarget.cpp: the flying plane's choice of target: each present cell is weighed by the level's
// open goals, and a random cell of the best weight that no plane in flight is heading for is taken.
#include "engine/core/Log.h"
#include "framework/List.h"
#include "framework/Math.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/Level.h"
#include "pieces/BigCandySprite.h"
#include "pieces/PlaneCandySprite.h"
#include "pieces/TravelTargets.h"

namespace {
constexpr float kWeightEpsilon = 1e-4f;  // weights are sums of tenths; compare them with a little room

bool isSettledOrConverted(const CandySprite* piece) {
    return piece->boardState == CandySprite::kStateConverted ||
           piece->boardState == CandySprite::kStateSettled;
}

bool isObstacle(const CandySprite* piece) {
    if (!piece) return false;
    const CandyType type = piece->kind.type;
    return type != CandyType::Color && type != CandyType::Timebomb && !isSpecialType(type);
}

/// What lies on a cell, as the weighing rules name it: the middle piece M, the topmost top piece Tp and the
/// bottom piece B.
struct CellPieces {
    CandySprite* middle;
    CandySprite* top;
    CandySprite* bottom;
    bool obstacle;
    /// +0.1 for a top piece over the cell, +0.1 more for an obstacle.
    float additions() const { return (top ? 0.1f : 0.f) + (obstacle ? 0.1f : 0.f); }
};

CellPieces piecesAt(const Board* board, const Cell& cell) {
    CandySprite* middle = board->getCandyGlobal(cell.row, cell.col);
    return {middle, board->getTopmostCandyGlobal(cell.row, cell.col),
            board->getBottomCandyGlobal(cell.row, cell.col), isObstacle(middle)};
}

bool hasType(const CandySprite* piece, CandyType type) {
    return piece && piece->kind.type == type;
}

// The cell that feeds a cell by its gravity (the side its pieces come from); none outside the region.
Cell* upstreamCell(const Board* board, const Cell* cell) {
    int row = cell->row, col = cell->col;
    return board->getPrevDropCellGlobal(row, col, nullptr);
}

// Whether a drop waits upstream of the cell: the search follows gravity and portals back to an entry cell.
// Gravity and portals can form a loop; a cell met a second time ends the search with no drop found.
bool hasDropUpstream(const Board* board, const Cell* start) {
    pro::List<const Cell*> visited;
    for (const Cell* cell = start; cell;) {
        if (visited.indexOf(cell) != -1) return false;
        visited.add(cell);
        if (!cell->present) {
            if (!cell->passThrough) return false;
            cell = upstreamCell(board, cell);
            continue;
        }
        if (hasType(board->getCandyGlobal(cell->row, cell->col), CandyType::Drop)) return true;
        if (cell->_enabled) return false;
        cell = cell->portalOut > 0 ? cell->_portalEntry : upstreamCell(board, cell);
    }
    return false;
}

void weighDrop(const Board* board, Cell& cell, const CellPieces& on) {
    const CandySprite* m = on.middle;
    if (!m) return;
    if (m->kind.type == CandyType::Drop && on.top) {
        cell.targetWeight = 1.5f;
        return;
    }
    if (const auto* baker = dynamic_cast<const DropbakerCandySprite*>(m); baker && !baker->isDestroying()) {
        cell.targetWeight = 1.3f;
        return;
    }
    if ((!m->isExplodable() && !on.top) || !isSettledOrConverted(m)) return;
    if (!hasDropUpstream(board, &cell)) {
        cell.targetWeight += on.additions();
        return;
    }
    cell.targetWeight = on.top ? 1.1f : 1.0f;
    if (on.obstacle) cell.targetWeight += 0.1f;
}

void weighPiece(const LevelTarget& goal, Cell& cell, const CellPieces& on) {
    const CandySprite* m = on.middle;
    if (!m || !m->isExplodable() || !isSettledOrConverted(m)) return;
    if (goal.isAcceptable(m->kind)) {
        cell.targetWeight = on.top && m->kind.type != CandyType::Apple ? 1.1f : 1.0f;
        if (on.obstacle) cell.targetWeight += 0.1f;
    }
    cell.targetWeight += on.additions();
}

// One goal's rules on one cell: they may set the weight (over what earlier goals gave) and add to it.
void weigh(const Board* board, const LevelTarget& goal, Cell& cell, bool onGrass) {
    const CellPieces on = piecesAt(board, cell);
    float& weight = cell.targetWeight;
    switch (goal.code) {
        case TargetType::Oil:
            if (hasType(on.bottom, CandyType::Oil)) weight = 1.0f;
            weight += on.additions();
            break;
        case TargetType::Marble:
            if (hasType(on.bottom, CandyType::Marble)) weight = 1.0f;
            weight += on.additions();
            break;
        case TargetType::Grass:
            if (hasType(on.middle, CandyType::Carpetroll)) {
                weight = 1.9f;
            } else if (onGrass) {
                if (!hasType(on.bottom, CandyType::Grass)) weight = 1.0f;  // this plane spreads grass there
            } else if (hasType(on.bottom, CandyType::Grass) && on.top) {
                weight = 0.9f;
            }
            weight += on.additions();
            break;
        case TargetType::Tie:
        case TargetType::Frozen: {
            bool accepted = false;
            for (const CandySprite* top : board->getTopCandiesGlobal(cell.row, cell.col)) {
                accepted = accepted || (top && goal.isAcceptable(top->kind));
            }
            if (accepted || on.obstacle) weight = 1.0f;
            weight += on.additions();
            break;
        }
        case TargetType::Drop:
            weighDrop(board, cell, on);
            break;
        default:
            weighPiece(goal, cell, on);
            break;
    }
}

// A random cell of the list that no plane in flight is heading for; taken cells are dropped as they are
// drawn. None when every cell is taken.
Cell* pickUntaken(pro::List<Cell*>& candidates) {
    while (!candidates.empty()) {
        const int index = pro::Math::random(candidates.count());
        Cell* cell = candidates[index];
        if (gPlaneTargets.indexOf({cell->row, cell->col}) == -1) return cell;
        candidates.removeAt(index);
    }
    return nullptr;
}

void weighCells(const Board* board, pro::List<Cell*>& cells, bool onGrass) {
    for (Cell* cell : cells) cell->targetWeight = 0;
    const Level* level = board->_level;
    if (!level) return;
    for (int g = 0; g < level->targetCount && g < int(level->targets.size()); ++g) {
        const LevelTarget& goal = level->targets[g];
        if (goal.remaining < 1) continue;
        for (Cell* cell : cells) weigh(board, goal, *cell, onGrass);
    }
}
}  // namespace

Cell* PlaneCandySprite::findTarget(Board* board, bool onGrass) {
    if (!board) return nullptr;
    pro::List<Cell*> cells;
    board->getCells([](Cell* cell) { return cell->present; }, cells, false);
    weighCells(board, cells, onGrass);
    for (const Cell* cell : cells)
        engine::Log::debug("plane", "%dx%d==%f", cell->row, cell->col, cell->targetWeight);
    pro::List<Cell*> sorted = cells;
    sorted.sort([](Cell* const& a, Cell* const& b) { return a->targetWeight < b->targetWeight; });

    for (float threshold : gPlaneTargetThresholds) {
        pro::List<Cell*> candidates;
        for (Cell* cell : sorted) {
            if (cell->targetWeight + kWeightEpsilon < threshold) break;
            candidates.add(cell);
        }
        if (Cell* target = pickUntaken(candidates)) return target;
    }
    // Every present cell is taken: an explodable piece's cell that is free, else any cell a hit can reach.
    pro::List<Cell*> alive;
    board->getAliveCellsAndCandies(
        [](Cell*, CandySprite* piece) { return piece->isExplodable() && isSettledOrConverted(piece); },
        &alive, nullptr);
    if (Cell* target = pickUntaken(alive)) return target;
    pro::List<Cell*> reachable;
    for (Cell* cell : cells) {
        const CandySprite* piece = board->getCandyGlobal(cell->row, cell->col);
        if (!piece || piece->isExplodable()) reachable.add(cell);
    }
    return reachable.empty() ? nullptr : reachable[pro::Math::random(reachable.count())];
}
