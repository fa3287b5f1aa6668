// match/TargetIcons.cpp: the table of goal icons.
#include "match/TargetIcons.h"

// Finds an icon by using the goal code as a direct index, so the entries must stand in the order
// of the TargetType values. A new code needs its name at the same position and a higher
// kLastTargetCode; an entry left out at the end would be a null pointer, not an empty name.
const char* const gszTargetSpriteFrameNames[kLastTargetCode + 1] = {
    "",
    "images/game/icons/target_red.png",
    "images/game/icons/target_yellow.png",
    "images/game/icons/target_green.png",
    "images/game/icons/target_blue.png",
    "images/game/icons/target_pink.png",
    "images/game/icons/target_cyan.png",
    "images/game/icons/target_linear.png",
    "images/game/icons/target_bomb.png",
    "images/game/icons/target_plane.png",
    "images/game/icons/target_rainbow.png",
    "images/game/icons/target_special.png",
    "images/game/icons/target_apple.png",
    "images/game/icons/target_pear.png",
    "images/game/icons/target_sculpture.png",
    "images/game/icons/target_paperbox.png",
    "images/game/icons/target_drop.png",
    "images/game/icons/target_blocker.png",
    "images/game/icons/target_nut.png",
    "images/game/icons/target_bubble.png",
    "images/game/icons/target_grass.png",
    "images/game/icons/target_gold.png",
    "images/game/icons/target_tied.png",
    "images/game/icons/target_frozen.png",
    "images/game/icons/target_hvmix.png",
    "images/game/icons/target_linebomb.png",
    "images/game/icons/target_bigbomb.png",
    "images/game/icons/target_marble.png",
};

const char* getTargetSpriteFrameName(TargetType code) {
    const int index = static_cast<int>(code);
    // The enum can hold any 32-bit number, so a code such as -1 or 28 is stopped here before it
    // indexes past the 28 entries.
    if (index < 0 || index > kLastTargetCode) return "";
    return gszTargetSpriteFrameNames[index];
}
