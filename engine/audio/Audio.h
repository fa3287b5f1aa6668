// engine/audio/Audio.h: the game's entry to sound: music and effects by file, ids, volumes, pause.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Static calls over one backend: SilentAudio until the host installs another (useBestBackend).
/// Volumes are kept here (0..1, default 1) and handed to each new backend. Main thread only.
class Audio {
public:
    /// Installs a backend (nullptr: a fresh SilentAudio) and gives it the current volumes.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The SDL_mixer backend, mixing in `format`, when an audio device opens, else SilentAudio (one log
    /// line saying so). Returns true when real audio is in use.
    static bool useBestBackend(const AudioFormat& format = {});
    static AudioBackend& backend();

    static void preloadEffect(const std::string& path);
    static void preloadMusic(const std::string& path);

    static void playMusic(const std::string& path, bool loop);
    static void pauseMusic();
    static void resumeMusic();
    static void stopMusic();
    static bool isMusicPlaying();
    static void setMusicVolume(float volume);
    static float musicVolume();

    /// The effect's id, or 0 when it could not play (missing or bad file, no free channel).
    static int playEffect(const std::string& path, bool loop = false);
    /// Stops one effect; an unknown or finished id does nothing.
    static void stopEffect(int id);
    static void stopAllEffects();
    static void setEffectsVolume(float volume);
    static float effectsVolume();

    /// Pauses the music and every effect (the app leaving the foreground). resumeAll resumes the effects,
    /// and the music only when pauseAll paused it: music the game had paused stays paused.
    static void pauseAll();
    static void resumeAll();
};

}  // namespace engine
