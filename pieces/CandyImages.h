// pieces/CandyImages.h: which picture stands for a piece kind: the image a piece shows on the board and the
// still picture candy sources show for the pieces they drop.
#pragma once

#include <string>

#include "match/CandyKind.h"

/// Layer counts a kind's pictures exist for (the sheet's "%d" frames); {0, -1} for kinds without layers.
struct LayerRange {
    int first = 0;
    int last = -1;
    bool contains(int layers) const { return layers >= first && layers <= last; }
};
LayerRange getLayerPictureRange(CandyType type);

/// The image of a kind: a layout file ("elems/...csb") or a sprite-frame name; "" for kinds without an
/// image, for colours outside 1..6 and for layer counts that have no picture.
std::string getCandySpriteFrameName(const CandyKind& kind);
/// The still sprite frame of a kind (candy sources show it); "" when there is none.
std::string getDefaultCandySpriteFrameName(const CandyKind& kind);
