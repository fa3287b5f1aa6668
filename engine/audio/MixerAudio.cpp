// engine/audio/MixerAudio.cpp: playback through SDL_mixer; effect ids map to the channel they started on.
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/assets/FileSystem.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Plays sound through SDL_mixer, caching decoded effects and loaded music by full path until
// destruction. A preload puts an effect's decode on a worker and parks the result in _decoding;
// the next play of that file collects it into _effects, or decodes on the spot when there was no
// preload. Bad files are remembered by game path, which soundFile checks first. Playing an effect
// records a fresh id for its channel, and later calls find the channel through that id.
constexpr const char* kTag = "audio";

/// A power of two of about 23 ms of samples (1024 at 44.1 kHz), so the latency is the same at any rate.
int bufferFrames(int frequency) {
    // Doubles while the result stays within a fortieth of a second: 44100 / 40 is 1102, so 256
    // grows to 1024 and stops. Rates too low for one doubling keep 256.
    int frames = 256;
    while (frames * 2 <= frequency / 40) frames *= 2;
    return frames;
}

int toMixerVolume(float volume) {
    // Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* reason) {
    return open(AudioFormat{}, reason);
}

std::unique_ptr<MixerAudio> MixerAudio::open(const AudioFormat& format, std::string* reason) {
    auto failed = [&](const char* stage) {
        if (reason) *reason = std::string(stage) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return failed("SDL audio");
    const int frames = bufferFrames(format.frequency);
    if (Mix_OpenAudio(format.frequency, MIX_DEFAULT_FORMAT, format.channels, frames) != 0) {
        // The error text is taken before the subsystem is shut down, as that call could replace
        // it. The shutdown balances the SDL_InitSubSystem above.
        auto result = failed("Mix_OpenAudio");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    // Decodes not started yet never start; those under way are waited for and freed.
    for (auto& item : _decoding) {
        // This comes before Mix_CloseAudio because Mix_LoadWAV converts to the open device's
        // format, so a running decode needs the device.
        if (item.second.cancel()) continue;
        if (Mix_Chunk* chunk = item.second.get().chunk) Mix_FreeChunk(chunk);
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and tracks are freed after playback has halted and while the mixer is still open.
    for (auto& item : _effects) Mix_FreeChunk(item.second);
    for (auto& item : _music) Mix_FreeMusic(item.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::soundFile(const std::string& path) {
    if (_badPaths.count(path)) return "";
    std::string full = FileSystem::instance().fullPath(path);
    if (full.empty()) {
        _badPaths.insert(path);
        Log::error(kTag, "sound file not found: %s", path.c_str());
    }
    return full;
}

Mix_Chunk* MixerAudio::effect(const std::string& path) {
    const std::string full = soundFile(path);
    if (full.empty()) return nullptr;
    // A finished or running preload is collected first, so the lookup below finds it and the file
    // is not decoded twice.
    takeDecoded(full, path);
    if (auto found = _effects.find(full); found != _effects.end()) return found->second;
    // soundFile has already turned away paths known as bad, so this catches a preload whose
    // failure was recorded just now, and avoids a second attempt and log line.
    if (_badPaths.count(path)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        _badPaths.insert(path);
        Log::error(kTag, "cannot decode sound %s: %s", full.c_str(), Mix_GetError());
        return nullptr;
    }
    return _effects[full] = chunk;
}

void MixerAudio::takeDecoded(const std::string& full, const std::string& path) {
    auto pending = _decoding.find(full);
    if (pending == _decoding.end()) return;
    Decoded decoded = pending->second.get();
    // The entry goes whether or not the decode worked; from here the result lives in _effects or
    // the path in _badPaths.
    _decoding.erase(pending);
    if (decoded.chunk) {
        _effects[full] = decoded.chunk;
    } else {
        _badPaths.insert(path);
        Log::error(kTag, "cannot decode sound %s: %s", full.c_str(), decoded.error.c_str());
    }
}

Mix_Music* MixerAudio::music(const std::string& path) {
    const std::string full = soundFile(path);
    if (full.empty()) return nullptr;
    if (auto found = _music.find(full); found != _music.end()) return found->second;
    Mix_Music* track = Mix_LoadMUS(full.c_str());
    if (!track) {
        _badPaths.insert(path);
        Log::error(kTag, "cannot decode music %s: %s", full.c_str(), Mix_GetError());
        return nullptr;
    }
    return _music[full] = track;
}

void MixerAudio::preloadEffect(const std::string& path) {
    const std::string full = soundFile(path);
    if (full.empty() || _effects.count(full) || _decoding.count(full)) return;
    // `full` is captured by value because the task can outlive this call. A failed decode is not
    // logged until the effect is first played.
    _decoding.emplace(full, BackgroundTasks::submit([full] {
        Decoded decoded{Mix_LoadWAV(full.c_str()), ""};
        if (!decoded.chunk) decoded.error = Mix_GetError();  // the error text is the worker thread's own
        return decoded;
    }, TaskPriority::Later));  // after the pictures the first frames draw
}
void MixerAudio::preloadMusic(const std::string& path) {
    // Loads on the calling thread, unlike preloadEffect; the track stays cached in _music for
    // playMusic.
    music(path);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    Mix_Music* track = music(path);
    if (!track) return;
    // Mix_PlayMusic counts plays, so 1 means once, while Mix_PlayChannel in playEffect counts
    // extra repeats, so 0 means once there.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0)
        Log::error(kTag, "cannot play music %s: %s", path.c_str(), Mix_GetError());
}

void MixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}
void MixerAudio::stopMusic() {
    Mix_HaltMusic();
}
bool MixerAudio::isMusicPlaying() const {
    // Mix_PlayingMusic also reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}
void MixerAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

int MixerAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The upper bound protects _channelIds, which has kChannels entries; a sound started beyond it
    // could not be found by id, so it is halted.
    if (channel < 0 || channel >= kChannels) {
        if (channel >= 0) Mix_HaltChannel(channel);
        Log::debug(kTag, "no free channel for %s", path.c_str());
        return 0;
    }
    Mix_Volume(channel, _effectsVolume);
    // Incremented before use, so the first id is 1 and 0 stays free to mean that nothing plays.
    _channelIds[channel] = ++_lastEffectId;
    return _lastEffectId;
}

int MixerAudio::channelOf(int id) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        // Channels not used yet hold 0, so without the id > 0 test an id of 0 would match one of
        // them.
        if (id > 0 && _channelIds[channel] == id) return channel;
    }
    return -1;
}

void MixerAudio::stopEffect(int id) {
    // A channel reused by a later effect carries that effect's id, so an old id cannot stop it.
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

std::size_t MixerAudio::decodedEffectBytes() const {
    std::size_t bytes = 0;
    // Preloads are counted only once a play has moved them into _effects, even if their decode is
    // done.
    for (const auto& item : _effects) bytes += item.second->alen;
    return bytes;
}

bool MixerAudio::isEffectPlaying(int id) const {
    const int channel = channelOf(id);
    // The id stays in its slot after the effect ends, so the mixer must be asked too. A paused
    // channel still counts as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void MixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
    // Kept in mixer units because playEffect applies it to the channel of each new effect; the
    // call below changes those already sounding.
    _effectsVolume = toMixerVolume(volume);
    Mix_Volume(-1, _effectsVolume);
}

}  // namespace engine
