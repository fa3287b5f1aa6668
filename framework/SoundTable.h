// framework/SoundTable.h: the game's music and effect sound files, indexed by sound number.
#pragma once

/// Number of entries of the music table and of the effect table.
constexpr int kMusicFileCount = 3;
constexpr int kSoundFileCount = 88;

/// Music by number, each played looped: 0 level map, 1 level screen, 2 bonus time of a won level.
extern const char* const gszMusicFilenames[kMusicFileCount];
/// Effect sounds by number (0 is the button click).
extern const char* const gszSoundFilenames[kSoundFileCount];
