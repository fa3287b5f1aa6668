// pieces/SpecialCandySprites.cpp: factories of the special pieces and the colour bomb's reset.
#include "pieces/SpecialCandySprites.h"

#include <new>

// The nothrow form yields null instead of throwing when memory runs out, so finishCreate can be
// handed a null pointer here and in the factories below.
VerticalCandySprite* VerticalCandySprite::create() {
    return finishCreate(new (std::nothrow) VerticalCandySprite());
}
HorizontalCandySprite* HorizontalCandySprite::create() {
    return finishCreate(new (std::nothrow) HorizontalCandySprite());
}
BombCandySprite* BombCandySprite::create() {
    return finishCreate(new (std::nothrow) BombCandySprite());
}
PlaneCandySprite* PlaneCandySprite::create() {
    return finishCreate(new (std::nothrow) PlaneCandySprite());
}
RainbowCandySprite* RainbowCandySprite::create() {
    return finishCreate(new (std::nothrow) RainbowCandySprite());
}

// The target colour is cleared on each initialisation, after the base has set up the piece, so a
// piece initialised again does not keep its earlier target.
bool RainbowCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    targetColor = CandyColor::None;
    return true;
}
