// engine/audio/AudioBackend.h: what an audio device must do; the Audio facade drives one backend.
#pragma once

#include <string>

namespace engine {

/// The sample format the device mixes in. Effects are decoded into it once, so a device in the format
/// the sounds are made in keeps each decoded effect no larger than its samples.
struct AudioFormat {
    int frequency = 44100;  // samples a second
    int channels = 2;       // 1 mono, 2 stereo
};

/// Paths are game paths (resolved through FileSystem by backends that read files). Volumes are 0..1,
/// already clamped by the facade. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void preloadMusic(const std::string& path) = 0;

    /// Starts the music from its beginning, replacing any music playing.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    /// True while music plays (false when paused, stopped or finished).
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    /// Plays an effect; returns its id (never reused while the backend lives), or 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop) = 0;
    /// Stops one effect; an unknown or finished id does nothing.
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
