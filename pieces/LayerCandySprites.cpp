// pieces/LayerCandySprites.cpp: the bottom and top layers: factories, the ice's travelling lock, the sticky
// cover's extra pictures and the shutter's pattern and tail.
#include "pieces/LayerCandySprites.h"

#include <new>
#include <string>

#include "engine/scene/Sprite.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"

namespace {
constexpr float kStickyInnerArtSize = 144;  // the inner comb is drawn for 144-point cells
constexpr int kStickyInnerFirst = 2;        // frames exist for 2 to 7 layers
constexpr int kStickyInnerLast = 7;
constexpr float kPatternTile = 64;  // pixels of one shutter pattern tile; 8 x 8 tiles repeat
constexpr int kPatternTiles = 8;
constexpr const char* kShutterPattern = "images/shutter_pattern.png";

int wrap(int value, int period) {
    return ((value % period) + period) % period;
}
}  // namespace

GrassCandySprite* GrassCandySprite::create() {
    return finishCreate(new (std::nothrow) GrassCandySprite());
}
OilCandySprite* OilCandySprite::create() {
    return finishCreate(new (std::nothrow) OilCandySprite());
}
MarbleCandySprite* MarbleCandySprite::create() {
    return finishCreate(new (std::nothrow) MarbleCandySprite());
}
FrozenCandySprite* FrozenCandySprite::create() {
    return finishCreate(new (std::nothrow) FrozenCandySprite());
}
StickyCandySprite* StickyCandySprite::create() {
    return finishCreate(new (std::nothrow) StickyCandySprite());
}
TiedCandySprite* TiedCandySprite::create() {
    return finishCreate(new (std::nothrow) TiedCandySprite());
}
ShutterCandySprite* ShutterCandySprite::create() {
    return finishCreate(new (std::nothrow) ShutterCandySprite());
}

void FrozenCandySprite::onAttach() {
    if (Cell* cell = getCell()) cell->_swapLocks += kind.param;
}

void FrozenCandySprite::onDetach() {
    if (Cell* cell = getCell()) cell->_swapLocks -= kind.param;
}

void StickyCandySprite::onEnterBoard(Board* newBoard) {
    TopCandySprite::onEnterBoard(newBoard);
    updateApple();
}

void StickyCandySprite::updateImage() {
    TopCandySprite::updateImage();
    if (!_inner) {
        _inner = engine::Sprite::create();
        _inner->setName("inner");
        _inner->setScale(gMatchDefCellSize.width / kStickyInnerArtSize);
        addChild(_inner, -1);
    }
    const int layers = kind.param;
    const bool thick = layers > 1 && layers >= kStickyInnerFirst && layers <= kStickyInnerLast;
    if (thick) {
        static_cast<engine::Sprite*>(_inner)->setSpriteFrame("images/game/candy/sticky_inner_" +
                                                             std::to_string(layers) + ".png");
    }
    _inner->setVisible(thick);
    if (!_apple) {
        _apple = engine::Sprite::createWithSpriteFrameName("images/game/candy/apple_.png");
        _apple->setName("apple");
        addChild(_apple, 1);
    }
    _apple->setScale(image ? image->getScaleX() : artScale(gMatchDefCellSize));
    updateApple();
}

void StickyCandySprite::updateApple() {
    if (!_apple) return;
    const CandySprite* middle = board ? board->getCandyGlobal(row, col) : nullptr;
    _apple->setVisible(middle && middle->kind.type == CandyType::Apple && kind.param == 1);
}

bool ShutterCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    TopCandySprite::initWithKind(newKind, newBoard);
    _tail = nullptr;
    _chain.clear();
    _rolling = false;
    _queuedRolls = 0;
    _hitUids.clear();
    return true;
}

void ShutterCandySprite::onEnterBoard(Board* newBoard) {
    TopCandySprite::onEnterBoard(newBoard);
    auto* mask = image ? dynamic_cast<engine::Sprite*>(image->getChildByName("mask")) : nullptr;
    if (!mask) return;
    mask->setTexture(kShutterPattern);
    mask->setTextureRect(engine::Rect(wrap(col, kPatternTiles) * kPatternTile,
                                      wrap(row, kPatternTiles) * kPatternTile, kPatternTile, kPatternTile));
    mask->setScale(2, 1.90625f);
}

void ShutterCandySprite::setTail(ShutterCandySprite* tail) {
    _tail = tail;
    if (engine::Node* bottom = image ? image->getChildByName("bottom") : nullptr)
        bottom->setVisible(tail == this);
}
