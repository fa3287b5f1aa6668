// play/board/MatchGameLayerLookup.cpp: the off-board lookups, cell and board positions, and putting pieces on the
// board layer.
#include "play/board/MatchGameLayer.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "match/Board.h"
#include "match/BoardBuilder.h"
#include "match/Cell.h"
#include "pieces/BigCandySprite.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"

namespace {

// Finds cells and pieces by row and column in the layer's own lists, turns grid places into
// positions, and puts new or existing pieces on their layers. New pieces are made by one spawning
// helper, handed as a callback to the board builder together with the list for that kind of layer.
// Pieces that already exist are moved between parents instead, without losing their running
// actions. Rows grow downward while y grows upward, so row offsets are subtracted.
constexpr float kGrowSeconds = 0.5f;  // a blob bottom piece placed in play grows in

// A linear scan in which the first match in list order wins; null when no piece stands there.
CandySprite* findAt(const pro::List<CandySprite*>& pieces, int row, int col) {
    for (CandySprite* piece : pieces) {
        if (piece->row == row && piece->col == col) return piece;
    }
    return nullptr;
}

// `spawnAt` casts pieces of these types to BigCandySprite without a check, so a type may be listed
// here only if its sprite really is one.
bool isBigType(CandyType type) {
    return type == CandyType::PearPlatter || type == CandyType::Dropbaker;
}

/// Puts a node on `layer`, keeping it alive and its actions running when it stood elsewhere.
void putOn(engine::Node* layer, engine::Node* node) {
    if (node->getParent() == layer) return;
    engine::RefPtr<engine::Node> keep(node);
    // Passing false keeps the node's actions; the reference above covers the moment when it has no
    // parent.
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    layer->addChild(node);
}

}  // namespace

Cell* MatchGameLayer::getCell(int row, int col) {
    for (Cell* cell : _offBoardCells) {
        if (cell->row == row && cell->col == col) return cell;
    }
    return nullptr;
}

CandySprite* MatchGameLayer::getCandy(int row, int col) {
    return findAt(_offBoardCandies, row, col);
}

CandySprite* MatchGameLayer::getBottomCandy(int row, int col) {
    return findAt(_offBoardBottomCandies, row, col);
}

// Appends to `out` without clearing it and returns only the number added: with 2 entries already
// there and 1 match, it returns 1 and leaves 3.
int MatchGameLayer::getTopCandies(int row, int col, pro::List<CandySprite*>& out) {
    int added = 0;
    for (CandySprite* piece : _offBoardTopCandies) {
        if (piece->row == row && piece->col == col) {
            out.add(piece);
            ++added;
        }
    }
    return added;
}

// Several top pieces can share a cell, so the type is needed to pick one of them.
CandySprite* MatchGameLayer::getTopCandy(int row, int col, CandyType type) {
    for (CandySprite* piece : _offBoardTopCandies) {
        if (piece->row == row && piece->col == col && piece->kind.type == type) return piece;
    }
    return nullptr;
}

// Here `pos.x` is the row and `pos.y` the column. Until the cell layer exists, the unconverted
// layer position is returned.
engine::Vec2 MatchGameLayer::getCellWorldPos(const pro::IntVec2& pos) const {
    const engine::Vec2 centre = getCellPosition(pos.x, pos.y);
    return _cellLayer ? _cellLayer->convertToWorldSpace(centre) : centre;
}

engine::Vec2 MatchGameLayer::getBoardCenterPos(const Board* board) const {
    if (!board) return _origin;
    const BoardInfo& region = board->info;
    // The origin is the centre of cell (0, 0), hence the minus 1. With startCol 2 and cols 4 the
    // centre lies 2 + 1.5 = 3.5 cell widths to the right, between columns 3 and 4. Dividing by
    // 2.0f keeps that half.
    return engine::Vec2(_origin.x + _cellSize.width * (region.startCol + (region.cols - 1) / 2.0f),
                        _origin.y - _cellSize.height * (region.startRow + (region.rows - 1) / 2.0f));
}

// Row and column only set the position here; the piece's own `row` and `col` are left as they
// were.
void MatchGameLayer::addChildCandy(int row, int col, CandySprite* piece, Board* board) {
    if (!piece) return;
    piece->setPosition(getCellPosition(row, col));
    piece->setScale(_candyScale);
    putOn(_candyLayer, piece);
    piece->onEnterBoard(board);
    piece->refresh(true);
}

CandySprite* MatchGameLayer::spawnAt(int row, int col, const CandyKind& kind, engine::Node* layer) {
    CandySprite* piece = _spawnManager ? _spawnManager->spawnCandySprite(kind, nullptr) : nullptr;
    if (!piece) return nullptr;
    engine::Vec2 position = getCellPosition(row, col);
    if (isBigType(kind.type)) {
        // A 2x2 master stands at the centre of its block: half a cell right and half a cell down.
        const engine::Vec2 offset = static_cast<BigCandySprite*>(piece)->getCenterOffset();
        position.x += offset.x * _cellSize.width;
        position.y -= offset.y * _cellSize.height;
    }
    piece->setPosition(position);
    piece->setScale(_candyScale);
    layer->addChild(piece);
    // The piece keeps the cell it was asked for, even when a big piece is drawn off that cell's
    // centre, so lookups by row and column find it there.
    piece->row = row;
    piece->col = col;
    return piece;
}

CandySprite* MatchGameLayer::addNewCandy(int row, int col, const CandyKind& kind, Board* board) {
    // The lambda captures the arguments by reference, so it is valid only during this call.
    CandySprite* piece = BoardBuilder::placeNewPiece(PieceLayer::Middle, row, col, board, _offBoardCandies,
                                                     [&] { return spawnAt(row, col, kind, _candyLayer); });
    if (piece) piece->refresh(true);
    return piece;
}

CandySprite* MatchGameLayer::addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) {
    CandySprite* piece = BoardBuilder::placeNewPiece(PieceLayer::Bottom, row, col, board, _offBoardBottomCandies,
                                                     [&] { return spawnAt(row, col, kind, _bottomLayer); });
    if (!piece) return nullptr;
    // With a board, a blob piece starts at scale 0, grows for 0.5 s and is refreshed once full
    // size. Other bottom pieces keep the scale from `spawnAt` and are not refreshed here.
    if (board && CandySprite::isBlobType(kind.type)) {
        piece->setScale(0);
        piece->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, _candyScale),
                                     engine::CallFunc::create([piece] { piece->refresh(true); })));
    }
    return piece;
}

// The position comes from the piece's own `row` and `col`, so these must be set beforehand. Its
// scale is left unchanged, unlike in `addChildCandy`.
void MatchGameLayer::addTopCandy(CandySprite* piece) {
    if (!piece) return;
    piece->setPosition(getCellPosition(piece->row, piece->col));
    putOn(_topLayer, piece);
    piece->refresh(true);
}

CandySprite* MatchGameLayer::addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) {
    CandySprite* piece = BoardBuilder::placeNewPiece(PieceLayer::Top, row, col, board, _offBoardTopCandies,
                                                     [&] { return spawnAt(row, col, kind, _topLayer); });
    if (piece) piece->refresh(true);
    return piece;
}
