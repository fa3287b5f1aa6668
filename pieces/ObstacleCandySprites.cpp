// pieces/ObstacleCandySprites.cpp: factories of the middle-layer obstacles and the ribbon's reset.
#include "pieces/ObstacleCandySprites.h"

#include <new>

CarpetrollCandySprite* CarpetrollCandySprite::create() {
    return finishCreate(new (std::nothrow) CarpetrollCandySprite());
}
DropCandySprite* DropCandySprite::create() {
    return finishCreate(new (std::nothrow) DropCandySprite());
}
AppleCandySprite* AppleCandySprite::create() {
    return finishCreate(new (std::nothrow) AppleCandySprite());
}
SculptureCandySprite* SculptureCandySprite::create() {
    return finishCreate(new (std::nothrow) SculptureCandySprite());
}
PaperboxCandySprite* PaperboxCandySprite::create() {
    return finishCreate(new (std::nothrow) PaperboxCandySprite());
}
BlockerCandySprite* BlockerCandySprite::create() {
    return finishCreate(new (std::nothrow) BlockerCandySprite());
}
NutCandySprite* NutCandySprite::create() {
    return finishCreate(new (std::nothrow) NutCandySprite());
}
BubbleCandySprite* BubbleCandySprite::create() {
    return finishCreate(new (std::nothrow) BubbleCandySprite());
}
GiftboxCandySprite* GiftboxCandySprite::create() {
    return finishCreate(new (std::nothrow) GiftboxCandySprite());
}
RibbonCandySprite* RibbonCandySprite::create() {
    return finishCreate(new (std::nothrow) RibbonCandySprite());
}

bool RibbonCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    for (CandySprite*& fellow : _fellows) fellow = nullptr;
    for (const engine::RefPtr<engine::Sprite>& link : _linkImages) {
        if (link) link->setVisible(false);
    }
    return true;
}
