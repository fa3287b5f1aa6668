// match/Cell.cpp: cell lookups, border mask, decoration nodes, entry cells and the hits on the bottom layer
// and the walls.
#include "match/Cell.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "framework/SoundManager.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace {
// Finds a cell's pieces and neighbours, decides whether new pieces enter at it, and applies hits
// to its bottom layer and walls. Lookups go through the board while the cell is on one, and
// through the layer otherwise. Entering a board or enabling the cell settles the entry flag, which
// depends on generator kinds, portals and the cells upstream. Delayed hits run as an action on the
// first decoration node and end in destroyBottom and destroyWalls.
constexpr int kWallBreakSound = 15;
}

Cell::Cell(const CellInfo& info) : CellInfo(info) {}

Cell::~Cell() = default;

Cell* Cell::getCellAt(int dRow, int dCol) const {
    if (_board) return _board->getCellGlobal(row + dRow, col + dCol);
    return _layer ? _layer->getCell(row + dRow, col + dCol) : nullptr;
}

CandySprite* Cell::getCandy() const {
    if (_board) return _board->getCandyGlobal(row, col);
    return _layer ? _layer->getCandy(row, col) : nullptr;
}

CandySprite* Cell::getBottomCandy() const {
    if (_board) return _board->getBottomCandyGlobal(row, col);
    return _layer ? _layer->getBottomCandy(row, col) : nullptr;
}

CandySprite* Cell::getTopmostCandy() const {
    if (_board) return _board->getTopmostCandyGlobal(row, col);
    if (!_layer) return nullptr;
    pro::List<CandySprite*> tops;
    // The last entry of the layer's list counts as the topmost piece.
    return _layer->getTopCandies(row, col, tops) > 0 ? tops[tops.count() - 1] : nullptr;
}

Cell* Cell::getTopCell() const {
    return getCellAt(-1, 0);
}
Cell* Cell::getLeftCell() const {
    return getCellAt(0, -1);
}
Cell* Cell::getBottomCell() const {
    return getCellAt(1, 0);
}
Cell* Cell::getRightCell() const {
    return getCellAt(0, 1);
}
Cell* Cell::getTopLeftCell() const {
    return getCellAt(-1, -1);
}
Cell* Cell::getLeftBottomCell() const {
    return getCellAt(1, -1);
}
Cell* Cell::getBottomRightCell() const {
    return getCellAt(1, 1);
}
Cell* Cell::getRightTopCell() const {
    return getCellAt(-1, 1);
}

// Walls are kept on the upper and left sides, so a bottom wall is the top wall of the cell below.
// Without a present cell there, the answer is false.
bool Cell::hasBottomWall() const {
    const Cell* below = getBottomCell();
    return below && below->present && below->hasWall(pro::TDirection::Top);
}

bool Cell::hasRightWall() const {
    const Cell* right = getRightCell();
    return right && right->present && right->hasWall(pro::TDirection::Left);
}

int Cell::calcBorder(Board*) const {
    if (!present) return 0;
    // The array order fixes the bits: top, left, bottom, right, then the corners top-left,
    // left-bottom, bottom-right and right-top. The top-left cell of a full board lacks bits 0, 1,
    // 4, 5 and 7, which gives 1 + 2 + 16 + 32 + 128 = 179.
    const Cell* neighbours[8] = {getTopCell(),         getLeftCell(),    getBottomCell(),
                                 getRightCell(),       getTopLeftCell(), getLeftBottomCell(),
                                 getBottomRightCell(), getRightTopCell()};
    int mask = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!neighbours[bit] || !neighbours[bit]->present) mask |= 1 << bit;
    }
    return mask;
}

void Cell::addNode(engine::Node* node) {
    // The order of adding matters: destroyDelay and the drop supply take the first node's
    // visibility as the cell's.
    if (node) _nodes.add(node);
}

engine::Node* Cell::findNode(const std::string& name) const {
    for (engine::Node* node : _nodes) {
        if (node->getName() == name) return node;
    }
    return nullptr;
}

void Cell::setVisible(bool visible) {
    for (engine::Node* node : _nodes) node->setVisible(visible);
}

void Cell::onEnterBoard(Board* board) {
    // The board has to be set before setEnabled, because the upstream search answers false without
    // one.
    _board = board;
    setEnabled(true);
}

void Cell::onExitBoard() {
    setVisible(false);
    _enabled = false;
    _board = nullptr;
}

void Cell::setEnabled(bool enable) {
    setVisible(enable);
    _enabled = false;
    if (!enable) return;
    int generators = getGenKindCount();
    // A cell with generator kinds is an entry whatever surrounds it, so this comes before the
    // tests for presence, portal and gravity.
    if (generators == 1 || generators == 2) {
        _enabled = true;
        return;
    }
    // A portal exit is fed through its portal, so it takes no new pieces.
    if (!present || portalOut > 0) return;
    // Gravity is decoded from four bits and can hold other values, which the upstream search would
    // treat as Right.
    if (gravity != pro::Direction::Up && gravity != pro::Direction::Left && gravity != pro::Direction::Down &&
        gravity != pro::Direction::Right) {
        return;
    }
    _enabled = isEntryByLookingUpstream();
}

// A cell is fed from upstream unless nothing upstream can hold or pass a piece: either only absent
// pass-through holes lie between it and the region's edge, or the cells next to it upstream are all empty
// of play (the straight one absent and not pass-through, the two beside it absent).
bool Cell::isEntryByLookingUpstream() const {
    if (!_board) return false;
    const BoardInfo& region = _board->info;
    // The board's cell table is indexed from the region's corner, so level coordinates are shifted
    // first: row 7 in a region starting at row 5 is local row 2.
    int lr = row - region.startRow;
    int lc = col - region.startCol;
    int dr = 0, dc = 0;
    switch (gravity) {
        case pro::Direction::Up:
            dr = -1;
            break;
        case pro::Direction::Left:
            dc = -1;
            break;
        case pro::Direction::Down:
            dr = 1;
            break;
        default:
            dc = 1;
            break;
    }
    auto local = [&](int r, int c) -> const Cell* {
        if (r < 0 || r >= region.rows || c < 0 || c >= region.cols) return nullptr;
        return _board->_cells[r][c];
    };
    auto inRegion = [&](int r, int c) { return r >= 0 && r < region.rows && c >= 0 && c < region.cols; };

    bool onlyHolesToEdge = true;
    // For a cell on the upstream edge the loop never runs, so it is an entry at once. A missing
    // cell, a present one or a hole without pass-through ends the walk.
    for (int r = lr + dr, c = lc + dc; inRegion(r, c); r += dr, c += dc) {
        const Cell* cell = local(r, c);
        if (!cell || cell->present || !cell->passThrough) {
            onlyHolesToEdge = false;
            break;
        }
    }
    if (onlyHolesToEdge) return true;

    const Cell* straight = local(lr + dr, lc + dc);
    // A pass-through hole here leads to something other than the edge, so the cell counts as fed
    // from upstream.
    if (straight && (straight->present || straight->passThrough)) return false;
    // The two cells beside the straight one, across the direction.
    const Cell* sideA = local(lr + dr + dc, lc + dc + dr);
    // Adding or subtracting the swapped step gives both diagonals. For Up (dr -1, dc 0) they are
    // one row up at columns lc - 1 and lc + 1; for Left they are one column left at rows lr - 1
    // and lr + 1. A side outside the region counts as empty.
    const Cell* sideB = local(lr + dr - dc, lc + dc - dr);
    if ((sideA && sideA->present) || (sideB && sideB->present)) return false;
    return true;
}

void Cell::destroyDelay(float delaySeconds, int uid, bool onGrass, pro::TDirection sides) {
    if (_nodes.empty() || !_nodes[0]->isVisible()) return;
    _nodes[0]->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                                  engine::CallFunc::create([this, uid, onGrass, sides] {
                                                      // Pieces, board and walls are looked up when the
                                                      // delay ends, not when the hit is ordered.
                                                      if (uid != -1) destroyBottom(uid, onGrass);
                                                      if (sides != pro::TDirection::None) destroyWalls(sides);
                                                  })));
}

void Cell::destroyBottom(int uid, bool onGrass) {
    if (!_board) return;
    const pro::List<CandySprite*>& tops = _board->getTopCandiesGlobal(row, col);
    for (CandySprite* top : tops) {
        // One covering piece on top shields the bottom layer from the hit.
        if (top && top->isBottomCoverable()) return;
    }
    CandySprite* bottom = _board->getBottomCandyGlobal(row, col);
    if (!bottom) {
        // On bare ground a hit from a group on grass spreads the grass to this cell and reports it
        // to the level; other hits do nothing here.
        if (!onGrass || !_layer) return;
        CandyKind grass{CandyType::Grass, CandyColor::None, 0};
        _layer->addNewBottomCandy(row, col, grass, _board);
        if (_board->_level) _board->_level->onCandyAcquired(grass);
        return;
    }
    // Grass already laid is not destroyed by further hits.
    if (bottom->kind.type == CandyType::Grass) return;
    bottom->destroy(uid, ExplosionReason::Match, 0, false, ExplosionReason::Match);
}

void Cell::destroyWalls(pro::TDirection sides) {
    bool broke = false;
    // The node is tested first because breakWall uses it without a null check. A wall bit without
    // its node therefore stays unbroken.
    if (pro::hasAny(sides, pro::TDirection::Top) && findNode("top_wall")) {
        breakWall(pro::TDirection::Top, "top_wall", "effects/explode_wall_top.csb");
        broke = true;
    }
    if (pro::hasAny(sides, pro::TDirection::Left) && findNode("left_wall")) {
        breakWall(pro::TDirection::Left, "left_wall", "effects/explode_wall_left.csb");
        broke = true;
    }
    // Breaking both walls in one hit plays the sound once.
    if (broke) pro::SoundManager::playEffectSound(kWallBreakSound);
}

void Cell::breakWall(pro::TDirection side, const char* nodeName, const char* effectFile) {
    engine::Node* wall = findNode(nodeName);
    if (_layer) {
        _layer->showEffect(effectFile, nullptr, "", _layer->getCellPosition(row, col), 0,
                           artScale(_layer->getCellSize()), nullptr, 0);
    }
    // The list only borrows the node, and removal from the parent may free it, so it must leave
    // the list or later lookups would touch a dead node.
    _nodes.removeAt(_nodes.indexOf(wall));
    wall->removeFromParent();
    // Clearing the bit also opens the passage for the neighbour, whose hasBottomWall or
    // hasRightWall reads it.
    walls &= ~side;
}

bool Cell::getBottomGrassFlag() const {
    if (!_board) return false;
    const CandySprite* bottom = _board->getBottomCandyGlobal(row, col);
    return bottom && bottom->kind.type == CandyType::Grass;
}
