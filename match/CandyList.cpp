// match/CandyList.cpp: match groups and their shared uid counter.
#include "match/CandyList.h"

#include "pieces/CandySprite.h"

// Numbers match groups from a shared counter and works out whether a group stands on grass, by
// scanning its members or from two given pieces.
CandyList::CandyList(int capacity) : uid(generateUid()), candies(capacity < 1 ? 8 : capacity) {}

int CandyList::generateUid() {
    return ++_lastUid;
}

// An empty group ends with onGrass false, and null members are skipped.
void CandyList::calcBottomGrassFlag() {
    onGrass = false;
    for (CandySprite* piece : candies) {
        if (piece && piece->getBottomGrassFlag()) {
            onGrass = true;
            return;
        }
    }
}

void CandyList::calcBottomGrassFlag(CandySprite* a, CandySprite* b) {
    onGrass = (a && a->getBottomGrassFlag()) || (b && b->getBottomGrassFlag());
}
