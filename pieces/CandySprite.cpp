// pieces/CandySprite.cpp: the piece record, its reset for a kind, board entry and exit, and lookups.
#include "pieces/CandySprite.h"

#include "engine/layout/Timeline.h"
#include "framework/LevelManager.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/Level.h"

// Keeps the record of one board piece: its reset for a new kind, its entry to and exit from a
// board, and its questions about the cell it stands on. The lookups go through board with row and
// col, so off board they answer null or false; only currentLevel has another source to fall back
// on.
CandySprite::~CandySprite() = default;

int CandySprite::layerOf(CandyType type) {
    int t = static_cast<int>(type);
    if (t >= 1 && t <= 20) return 0;
    if (t >= 21 && t <= 23) return 1;
    if (t >= 24 && t <= 27) return 2;
    return -1;
}

bool CandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    kind = newKind;
    board = newBoard;
    boardState = kStateOffBoard;
    row = -1;
    col = -1;
    detached = false;
    reserved = false;
    destroying = false;
    path.clear();
    pendingDestroyCount = 0;
    candyFunction = CandyFunction::Own;
    carriedTop = nullptr;
    convertOnDestroy = ConvertType::None;
    // The old image, timeline and frame name must go before updateImage builds from the new kind,
    // or a reused piece would keep parts of its former look.
    releaseImage();
    updateImage();
    return true;
}

void CandySprite::releaseImage() {
    if (image) {
        image->removeFromParent();
        image = nullptr;
    }
    timeline.reset();
    frameName.clear();
}

// Leaves row and col alone; they must be set separately before the cell lookups mean anything.
void CandySprite::onEnterBoard(Board* newBoard) {
    boardState = kStateSettled;
    board = newBoard;
}

void CandySprite::onExitBoard() {
    boardState = kStateOffBoard;
    board = nullptr;
}

Cell* CandySprite::getCell() const {
    return board ? board->getCellGlobal(row, col) : nullptr;
}

bool CandySprite::getBottomGrassFlag() const {
    if (!board) return false;
    const CandySprite* bottom = board->getBottomCandyGlobal(row, col);
    return bottom && bottom->kind.type == CandyType::Grass;
}

bool CandySprite::hasTop() const {
    return board && board->getTopmostCandyGlobal(row, col) != nullptr;
}

bool CandySprite::queryExplodableByNeighbor(ExplosionReason reason) const {
    if (isExplodableByNeighbor(reason)) return true;
    // A cover that accepts the hit is enough, even when the piece beneath refuses it; destroy then
    // offers the hit to the cover first.
    const CandySprite* top = board ? board->getTopmostCandyGlobal(row, col) : nullptr;
    return top && top->isExplodableByNeighbor(reason);
}

Level* CandySprite::currentLevel() const {
    if (board) return board->_level;
    return dynamic_cast<Level*>(pro::LevelManager::getInstance()->getCurrentLevel());
}

IMatchBoardServices* CandySprite::services() const {
    return board ? board->_layer : nullptr;
}
