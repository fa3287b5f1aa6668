// engine/audio/SilentAudio.h: the backend that plays nothing and records every call (tests, no device).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Records each call as one line: "playMusic sounds/x.ogg loop", "playEffect sounds/y.ogg once -> 3",
/// "stopEffect 3", "setMusicVolume 0.70", ... Effects get ids 1, 2, 3, ... and never finish by
/// themselves; music "plays" from playMusic until paused or stopped.
class SilentAudio : public AudioBackend {
public:
    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

    void preloadEffect(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return _musicPlaying; }
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    std::vector<std::string> _calls;
    bool _hasMusic = false;
    bool _musicPlaying = false;
    int _lastEffectId = 0;
};

}  // namespace engine
