// app/services/BoosterManager.cpp: the booster catalogue rows and their lookups.
#include "app/services/BoosterManager.h"

namespace {
// Row order carries meaning: None stands first because getItem falls back to row 0, and the
// numbered lookups count rows from the top.
const BoosterInfo kCatalogue[] = {
    {BoosterType::None, false, false, 0, 0, ""},
    {BoosterType::StartItem1, true, false, 0, 500, "images/game/icons/item_start1.png"},
    {BoosterType::StartItem2, true, false, 0, 600, "images/game/icons/item_start2.png"},
    {BoosterType::StartItem3, true, false, 0, 600, "images/game/icons/item_start3.png"},
    {BoosterType::Hammer, false, true, 1, 500, "images/game/icons/item_hammer.png"},
    {BoosterType::Shuffle, false, true, 0, 400, "images/game/icons/item_shuffle.png"},
    {BoosterType::Cross, false, true, 1, 600, "images/game/icons/item_cross.png"},
    {BoosterType::Bomb, false, true, 1, 700, "images/game/icons/item_bomb.png"},
    {BoosterType::Rainbow, false, true, 1, 800, "images/game/icons/item_rainbow.png"},
};
}  // namespace

BoosterManager::BoosterManager() {
    for (const BoosterInfo& row : kCatalogue) _items.add(row);
}

// A type without a row gives the None row, so callers always get a valid reference, into the
// manager's own list.
const BoosterInfo& BoosterManager::getItem(BoosterType type) const {
    for (const BoosterInfo& row : _items) {
        if (row.type == type) return row;
    }
    return _items[0];
}

BoosterType BoosterManager::nthTypeWhere(int n, bool BoosterInfo::*flag) const {
    if (n < 0) return BoosterType::None;
    for (const BoosterInfo& row : _items) {
        // n drops only on rows that have the flag. With isInGame and n = 1, Hammer lowers it to 0
        // and Shuffle is returned.
        if (row.*flag && n-- == 0) return row.type;
    }
    return BoosterType::None;
}

BoosterType BoosterManager::getStartItemType(int n) const {
    return nthTypeWhere(n, &BoosterInfo::isStartItem);
}

BoosterType BoosterManager::getInGameItemType(int n) const {
    return nthTypeWhere(n, &BoosterInfo::isInGame);
}

// The reverse of getInGameItemType: Cross gives 2, after Hammer and Shuffle. A type that is not an
// in-game item, such as StartItem1, gives -1.
int BoosterManager::getInGameItemIndex(BoosterType type) const {
    int index = 0;
    for (const BoosterInfo& row : _items) {
        if (!row.isInGame) continue;
        if (row.type == type) return index;
        ++index;
    }
    return -1;
}
