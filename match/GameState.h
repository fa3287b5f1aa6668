// match/GameState.h: the three level-wide flags (paused, ended, bonus time) shared by the level screen,
// the board layer, the candy sources and the level.
#pragma once

/// Only the level screen and the board layer write these; everything else reads them.
struct GameState {
    static inline bool _isPaused = false;
    static inline bool _isEnded = false;
    static inline bool _isBonusTime = false;

    /// All three back to false, their start state (between tests).
    static void reset() {
        _isPaused = false;
        _isEnded = false;
        _isBonusTime = false;
    }
};
