// framework/SoundTable.cpp: the music and effect file tables (one quoted path per line, in index order).
// The sound tool (tools/) reads this file to know which files to make, so keep each entry on its own line
// in the form `"path",  // number`.
#include "framework/SoundTable.h"

// Supplies the path lists that turn a sound number into a file: a path's position in its array is
// the number callers pass, so the order of entries is part of the interface. SoundManager::init
// takes each list as a pointer with a count and keeps its own copies as strings. Music and effects
// are numbered separately, so 0 is a valid number in both. The arrays are const at namespace
// scope, which gives them internal linkage unless an extern declaration comes first, so the
// include above matters to other users of the names. More entries than the declared size fail to
// compile, but fewer leave null pointers at the end, which cannot be made into strings.
const char* const gszMusicFilenames[kMusicFileCount] = {
    "sounds/NightDream_track.ogg",         // 0
    "sounds/Match3_1_track.ogg",           // 1
    "sounds/Match3BonusPoints_track.ogg",  // 2
};

// Add new effects at the end and raise kSoundFileCount with them: an entry inserted before
// show_hint would turn its number from 34 to 35 and shift every later one too. The trailing
// numbers are plain comments, so the compiler does not notice when they drift. Keep every comma:
// without the one after entry 0, the first two literals join into a single path, number 1 plays
// BombExplosion1_comp and the last slot becomes null. Numbered variants such as ElementMatch1 to 8
// fill consecutive slots, 50 to 57, so variant k is at 49 + k, for example 5 at 54. Entries carry
// their own extension, as the last three are mp3.
const char* const gszSoundFilenames[kSoundFileCount] = {
    "sounds/ButtonClick2.ogg",             // 0
    "sounds/BombBombCombo.ogg",            // 1
    "sounds/BombExplosion1_comp.ogg",      // 2
    "sounds/BombExplosion2_comp.ogg",      // 3
    "sounds/BombExplosion3_comp.ogg",      // 4
    "sounds/LineBombCombo.ogg",            // 5
    "sounds/LineLineCombo.ogg",            // 6
    "sounds/OilAppear.ogg",                // 7
    "sounds/OilDestroy.ogg",               // 8
    "sounds/PaperPlaneFly.ogg",            // 9
    "sounds/PaperPlaneHit.ogg",            // 10
    "sounds/Reshuffle.ogg",                // 11
    "sounds/RocketExplosion1.ogg",         // 12
    "sounds/RocketExplosion2.ogg",         // 13
    "sounds/RocketExplosion3.ogg",         // 14
    "sounds/WallDestroy.ogg",              // 15
    "sounds/NoMoreMoves_jingle.ogg",       // 16
    "sounds/IceBreak1.ogg",                // 17
    "sounds/IceBreak2.ogg",                // 18
    "sounds/AppleFly.ogg",                 // 19
    "sounds/BoxDestroy1.ogg",              // 20
    "sounds/BoxDestroy2.ogg",              // 21
    "sounds/Bubbles2Appear.ogg",           // 22
    "sounds/Bubbles2Destroy.ogg",          // 23
    "sounds/ChainDestroy.ogg",             // 24
    "sounds/DoublePlaneBooster.ogg",       // 25
    "sounds/FlightFlightCombo.ogg",        // 26
    "sounds/PresentBoxDestroy1.ogg",       // 27
    "sounds/PresentBoxDestroy2.ogg",       // 28
    "sounds/StatueDestroy1.ogg",           // 29
    "sounds/StatueDestroy2.ogg",           // 30
    "sounds/WalnutDestroy1.ogg",           // 31
    "sounds/WalnutDestroy2.ogg",           // 32
    "sounds/WalnutDestroy3.ogg",           // 33
    "sounds/show_hint.ogg",                // 34
    "sounds/BonusCreate.ogg",              // 35
    "sounds/BonusGeneratorWork.ogg",       // 36
    "sounds/BonusMove.ogg",                // 37
    "sounds/JellyDestroy1.ogg",            // 38
    "sounds/JellyDestroy2.ogg",            // 39
    "sounds/CookieDestroy1.ogg",           // 40
    "sounds/CookieDestroy2.ogg",           // 41
    "sounds/BowlFly.ogg",                  // 42
    "sounds/level_start.ogg",              // 43
    "sounds/ElementFall.ogg",              // 44
    "sounds/ElementCount1.ogg",            // 45
    "sounds/ElementCount2.ogg",            // 46
    "sounds/ElementCount3.ogg",            // 47
    "sounds/MoveLock.ogg",                 // 48
    "sounds/not_allow.ogg",                // 49
    "sounds/ElementMatch1_comp.ogg",       // 50
    "sounds/ElementMatch2_comp.ogg",       // 51
    "sounds/ElementMatch3_comp.ogg",       // 52
    "sounds/ElementMatch4_comp.ogg",       // 53
    "sounds/ElementMatch5_comp.ogg",       // 54
    "sounds/ElementMatch6_comp.ogg",       // 55
    "sounds/ElementMatch7_comp.ogg",       // 56
    "sounds/ElementMatch8_comp.ogg",       // 57
    "sounds/portal_teleport.ogg",          // 58
    "sounds/PortalActivate.ogg",           // 59
    "sounds/LightningBlast_comp.ogg",      // 60
    "sounds/LightningSpin_comp.ogg",       // 61
    "sounds/LightningStart_comp.ogg",      // 62
    "sounds/Match3Counter.ogg",            // 63
    "sounds/AppleCount.ogg",               // 64
    "sounds/CherryCount.ogg",              // 65
    "sounds/DonutCount.ogg",               // 66
    "sounds/StatueCount1.ogg",             // 67
    "sounds/StatueCount2.ogg",             // 68
    "sounds/artefact_fly.ogg",             // 69
    "sounds/time_is_out.ogg",              // 70
    "sounds/IceTimebombDestroy.ogg",       // 71
    "sounds/IceTimebombTap.ogg",           // 72
    "sounds/ShuttersWork.ogg",             // 73
    "sounds/ShuttersDisappear.ogg",        // 74
    "sounds/CarpetRollMatch1.ogg",         // 75
    "sounds/CarpetRollMatch2.ogg",         // 76
    "sounds/CarpetRollMatch3.ogg",         // 77
    "sounds/CarpetSpread_loop.ogg",        // 78
    "sounds/DonutReach.ogg",               // 79
    "sounds/DonutGeneratorProgress3.ogg",  // 80
    "sounds/DonutGeneratorProgress4.ogg",  // 81
    "sounds/DonutGeneratorProgress5.ogg",  // 82
    "sounds/DonutGeneratorComplete.ogg",   // 83
    "sounds/DonutGeneratorTap.ogg",        // 84
    "sounds/thingok.mp3",                  // 85
    "sounds/bn_pressed.mp3",               // 86
    "sounds/put.mp3",                      // 87
};
