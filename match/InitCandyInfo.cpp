// match/InitCandyInfo.cpp: decoding a cell's layout code.
#include "match/InitCandyInfo.h"

// Shifts each field down to bit 0 and masks it to its width, so the fields cannot mix: 0x00050201
// gives piece code 1, colour 2, one frozen and one sticky layer, and zeros elsewhere.
void InitCandyInfo::init(uint32_t layoutCode) {
    id = static_cast<InitCandyId>(layoutCode & 0xFFu);
    color = static_cast<CandyColor>(layoutCode >> 8 & 0xFu);
    bottom = static_cast<int32_t>(layoutCode >> 12 & 0xFu);
    frozen = static_cast<int32_t>(layoutCode >> 16 & 0x3u);
    sticky = static_cast<int32_t>(layoutCode >> 18 & 0x7u);
    shutter = static_cast<int32_t>(layoutCode >> 21 & 0x1u);
    tied = static_cast<int32_t>(layoutCode >> 22 & 0x3u);
    param = static_cast<int32_t>(layoutCode >> 24 & 0xFFu);
}
