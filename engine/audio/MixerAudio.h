// engine/audio/MixerAudio.h: the SDL_mixer backend (OGG, MP3 and WAV effects and music).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/BackgroundTasks.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

/// Owns the audio device from open() to destruction. Files are found through FileSystem and decoded
/// once; a missing or undecodable file is logged once per path and plays nothing. A preloaded effect
/// is decoded on a worker thread; playing it before its decode is done waits for that one decode.
class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;  // effects that can sound at once

    /// nullptr when no device can be opened (no driver, no sound card); `reason` then says why.
    static std::unique_ptr<MixerAudio> open(std::string* reason = nullptr);
    /// The same, mixing in `format` (the sound card gets it converted by SDL when it has another).
    static std::unique_ptr<MixerAudio> open(const AudioFormat& format, std::string* reason = nullptr);
    ~MixerAudio() override;

    void preloadEffect(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    /// True while the effect with this id is still sounding.
    bool isEffectPlaying(int id) const;
    /// Bytes of decoded samples held for the effects played so far (preloads still decoding on a
    /// worker not counted).
    std::size_t decodedEffectBytes() const;

private:
    MixerAudio() = default;
    Mix_Chunk* effect(const std::string& path);
    _Mix_Music* music(const std::string& path);
    /// Full path of a sound file, or "" (logged once) when it is missing or was bad before.
    std::string soundFile(const std::string& path);
    int channelOf(int id) const;

    void takeDecoded(const std::string& full, const std::string& path);

    std::map<std::string, Mix_Chunk*> _effects;                     // by full path
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;  // the decoder's reason when chunk is null
    };
    std::map<std::string, TaskResult<Decoded>> _decoding;          // preloads on a worker, by full path
    std::map<std::string, _Mix_Music*> _music;                      // by full path
    std::set<std::string> _badPaths;                                // logged once, not tried again
    std::vector<int> _channelIds = std::vector<int>(kChannels, 0);  // effect id last started per channel
    int _lastEffectId = 0;
    int _effectsVolume = 128;  // SDL_mixer units, 0..128
};

}  // namespace engine
