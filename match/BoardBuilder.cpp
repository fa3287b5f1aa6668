// match/BoardBuilder.cpp: building a level's boards, cells, initial pieces, piece links and candy sources,
// and placing new pieces on a board or off it.
#include "match/BoardBuilder.h"

#include <array>

#include "match/Board.h"
#include "match/CandySource.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/BigCandySprite.h"
#include "pieces/CandySprite.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"

namespace {

/// The bottom piece of a cell's bottom code: 1 grass, 2 oil, 3 marble of one layer, 4 of two; none else.
CandyKind bottomKindOf(int code) {
    switch (code) {
        case 1:
            return {CandyType::Grass, CandyColor::None, 0};
        case 2:
            return {CandyType::Oil, CandyColor::None, 0};
        case 3:
            return {CandyType::Marble, CandyColor::None, 1};
        case 4:
            return {CandyType::Marble, CandyColor::None, 2};
        default:
            return {CandyType::None, CandyColor::None, 0};
    }
}

CandyColor colorOf(const CandySprite* piece) {
    return piece ? piece->kind.color : CandyColor::None;
}

// Only types whose sprite is a BigCandySprite belong here, since linkPieces casts every piece this
// accepts without a further check.
bool isBigType(CandyType type) {
    return type == CandyType::PearPlatter || type == CandyType::Dropbaker;
}

}  // namespace

// Works in two passes, because a board can only be linked once its neighbour in the list exists.
// The level and layer are stored as plain pointers, so both must outlive the boards.
BoardBuilder::Boards BoardBuilder::buildBoards(const LevelInfo& info, Level* level,
                                               IMatchBoardServices* layer) {
    Boards boards;
    for (const BoardInfo& region : info.boards) {
        auto board = std::make_unique<Board>(region);
        board->_level = level;
        board->_layer = layer;
        boards.push_back(std::move(board));
    }
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for a level
    // without boards. Only neighbours in the list are compared: if boards 0 and 2 intersect but
    // board 1 touches neither, no link is made.
    for (size_t i = 0; i + 1 < boards.size(); ++i) {
        if (boards[i]->info.intersectWith(boards[i + 1]->info)) {
            // The links are plain pointers to heap objects, so they stay good when the vector is
            // returned or moved, for as long as the caller keeps the boards.
            boards[i]->_nextBoard = boards[i + 1].get();
            boards[i + 1]->_prevBoard = boards[i].get();
        }
    }
    return boards;
}

BoardBuilder::Cells BoardBuilder::buildCells(const LevelInfo& info, const Boards& boards,
                                             IMatchBoardServices* layer) {
    Cells cells;
    std::array<std::array<bool, kLevelGridCols>, kLevelGridRows> made{};
    for (const std::unique_ptr<Board>& board : boards) {
        const BoardInfo& region = board->info;
        for (int i = 0; i < region.rows; ++i) {
            for (int j = 0; j < region.cols; ++j) {
                const int row = region.startRow + i, col = region.startCol + j;
                // The grid test must come first, as it guards the indexing of both made and
                // info.cells. For example, with regions covering rows 0 to 4 and rows 4 to 8 of
                // the same columns, row 4 is built for the first board and skipped for the second.
                if (!LevelInfo::isInGrid(row, col) || made[row][col]) continue;  // shared cells are made once
                made[row][col] = true;
                auto cell = std::make_unique<Cell>(info.cells[row][col]);
                cell->_layer = layer;
                cells.push_back(std::move(cell));
            }
        }
    }
    return cells;
}

void BoardBuilder::linkPortalCells(const pro::List<Cell*>& cells) {
    // Takes the first match in list order, so ids are not forced to be unique: with two entries
    // and one exit of id 3, both entries lead to that exit, while the exit points back to the
    // first entry only.
    auto firstPresent = [&cells](auto matches) -> Cell* {
        for (Cell* other : cells) {
            if (other->present && matches(other)) return other;
        }
        return nullptr;
    };
    for (Cell* cell : cells) {
        if (!cell->present) continue;
        if (cell->portalIn != 0) {
            cell->_portalExit = firstPresent([id = cell->portalIn](Cell* c) { return c->portalOut == id; });
            // Clearing an id during the walk cannot break a later pair: it happens only when no
            // present cell carries the partner id, so no other cell could have matched it.
            if (!cell->_portalExit) cell->portalIn = 0;
        }
        if (cell->portalOut != 0) {
            cell->_portalEntry = firstPresent([id = cell->portalOut](Cell* c) { return c->portalIn == id; });
            if (!cell->_portalEntry) cell->portalOut = 0;
        }
    }
}

void BoardBuilder::calcBorders(const pro::List<Cell*>& cells) {
    for (Cell* cell : cells) cell->_borderMask = cell->calcBorder(nullptr);
}

void BoardBuilder::buildInitialPieces(Cell& cell, Level& level, IMatchBoardServices& layer) {
    if (!cell.present) return;
    const int row = cell.row, col = cell.col;
    // The colours above and to the left come from pieces already placed, so cells have to be
    // handled rows first, as buildCells lists them. A neighbour without a piece, as beyond the top
    // or left edge, counts as colour None.
    const CandyKind middle = level.getInitCandyKind(
        pro::IntVec2(row, col), colorOf(layer.getCandy(row - 1, col)), colorOf(layer.getCandy(row, col - 1)));
    if (middle.type != CandyType::None) layer.addNewCandy(row, col, middle, nullptr);

    const InitCandyInfo& init = level.initCandies[row][col];
    const CandyKind bottom = bottomKindOf(init.bottom);
    if (bottom.type != CandyType::None) layer.addNewBottomCandy(row, col, bottom, nullptr);

    struct Cover {
        CandyType type;
        int count;
    };
    const Cover covers[] = {{CandyType::Frozen, init.frozen},
                            {CandyType::Sticky, init.sticky},
                            {CandyType::Tied, init.tied},
                            {CandyType::Shutter, init.shutter}};
    for (const Cover& cover : covers) {
        if (cover.count < 1) continue;
        // Locks are raised only when the cover was really placed; otherwise the cell would be
        // locked with no cover lying on it.
        if (layer.addNewTopCandy(row, col, CandyKind{cover.type, CandyColor::None, cover.count}, nullptr)) {
            raiseCoverLocks(cell, cover.type, cover.count);
        }
    }
}

// The locks are counters, so covers on one cell add up: sticky 2 with tied 1 gives 2 match locks,
// 3 drop locks and 3 swap locks.
void BoardBuilder::raiseCoverLocks(Cell& cell, CandyType type, int count) {
    switch (type) {
        case CandyType::Frozen:
            cell._swapLocks += count;
            break;
        case CandyType::Sticky:
            cell._matchLocks += count;
            cell._dropLocks += count;
            cell._swapLocks += count;
            break;
        case CandyType::Tied:
            cell._dropLocks += count;
            cell._swapLocks += count;
            break;
        case CandyType::Shutter:  // a shutter locks its cell whole, whatever its count
            cell._matchLocks += 1;
            cell._dropLocks += 1;
            cell._swapLocks += 1;
            cell._hideLocks += 1;
            break;
        default:
            break;
    }
}

// Runs after all initial pieces are placed, because the other parts of a big piece are looked up
// through the layer by position.
void BoardBuilder::linkPieces(const pro::List<CandySprite*>& pieces, IMatchBoardServices& layer) {
    for (CandySprite* piece : pieces) {
        const CandyType type = piece->kind.type;
        if (type == CandyType::Ribbon) static_cast<RibbonCandySprite*>(piece)->touchFellows(&layer);
        if (!isBigType(type)) continue;
        auto* master = static_cast<BigCandySprite*>(piece);
        if (!master->isMaster()) continue;
        pro::List<pro::IntVec2> slaves;
        master->getSlavePositions(slaves);
        for (const pro::IntVec2& at : slaves) {
            CandySprite* slave = layer.getCandy(at.x, at.y);
            // The type test skips a position that is empty or holds another piece, and it also
            // makes the cast valid.
            if (slave && slave->kind.type == type) static_cast<BigCandySprite*>(slave)->setMaster(master);
        }
    }
}

pro::List<Cell*> BoardBuilder::linkShutterChains(const LevelInfo& info, IMatchBoardServices& layer) {
    pro::List<Cell*> firstCells;
    for (const LevelInfo::Chain& chain : info.shutterChains) {
        pro::List<ShutterCandySprite*> shutters;
        for (const pro::IntVec2& at : chain) {
            auto* shutter =
                static_cast<ShutterCandySprite*>(layer.getTopCandy(at.x, at.y, CandyType::Shutter));
            // Ends the chain at the first gap: with shutters on cells 1, 2 and 4 of a chain, only
            // the first two are linked and the second becomes the tail.
            if (!shutter) break;
            shutters.add(shutter);
        }
        // Covers an empty chain as well as one whose first cell has no shutter, so the
        // last-element lookup and chain[0] below are always valid.
        if (shutters.empty()) continue;
        ShutterCandySprite* tail = shutters[shutters.count() - 1];
        for (ShutterCandySprite* shutter : shutters) shutter->setTail(tail);
        // The tail alone holds the list, in chain order and with itself as last member; the others
        // reach it through their tail pointer.
        tail->_chain = shutters;
        if (Cell* first = layer.getCell(chain[0].x, chain[0].y)) firstCells.add(first);
    }
    return firstCells;
}

std::unique_ptr<CandySource> BoardBuilder::buildCandySource(Cell* cell, Board* board, Level* level) {
    auto source = std::make_unique<CandySource>();
    source->initWithCell(cell, board, level);
    return source;
}

// A piece meant for a board but outside its region would belong to no grid and never return to its pool:
// nothing is placed for it.
CandySprite* BoardBuilder::placeNewPiece(PieceLayer pieceLayer, int row, int col, Board* board,
                                         pro::List<CandySprite*>& offBoard, const SpawnPiece& spawn) {
    if (board && !board->isInRegionGlobal(row, col)) return nullptr;
    CandySprite* piece = spawn ? spawn() : nullptr;
    if (!piece) return nullptr;
    // Without a board the layer argument plays no part: middle, bottom and top pieces all go into
    // the same list.
    if (!board) {
        offBoard.add(piece);
    } else if (pieceLayer == PieceLayer::Middle) {
        board->setCandyGlobal(row, col, piece);
    } else if (pieceLayer == PieceLayer::Bottom) {
        board->setBottomCandyGlobal(row, col, piece);
    } else {
        board->addTopCandyGlobal(row, col, piece);
    }
    // Called last, so the piece is already in its grid or list when it reacts; an off-board piece
    // is given null.
    piece->onEnterBoard(board);
    return piece;
}
