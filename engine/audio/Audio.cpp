// engine/audio/Audio.cpp: the facade's state (backend, volumes) and its forwarding.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds the one backend and the volumes behind the static Audio calls, and forwards each call to
// that backend. Volumes are clamped and stored here first, so they survive a change of backend.
// musicHeldByPauseAll records that pauseAll, not the game, paused the music; each direct music
// command clears it, so a later resumeAll does not override the game's latest choice.
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    float musicVolume = 1;
    float effectsVolume = 1;
    bool musicHeldByPauseAll = false;
};

State& state() {
    static State s;
    return s;
}

float clampVolume(float volume) {
    return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}
}  // namespace

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = state();
    s.backend = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    // The new backend has none of the old one's music, so there is nothing for resumeAll to
    // resume.
    s.musicHeldByPauseAll = false;
    s.backend->setMusicVolume(s.musicVolume);
    s.backend->setEffectsVolume(s.effectsVolume);
}

bool Audio::useBestBackend(const AudioFormat& format) {
    std::string reason;
    std::unique_ptr<MixerAudio> mixer = MixerAudio::open(format, &reason);
    // Noted before the move below, which leaves `mixer` null. A null mixer makes setBackend
    // install SilentAudio.
    const bool real = mixer != nullptr;
    if (!real) Log::warning("audio", "no audio device (%s): playing silently", reason.c_str());
    setBackend(std::move(mixer));
    return real;
}

AudioBackend& Audio::backend() {
    return *state().backend;
}

void Audio::preloadEffect(const std::string& path) {
    backend().preloadEffect(path);
}
void Audio::preloadMusic(const std::string& path) {
    backend().preloadMusic(path);
}

void Audio::playMusic(const std::string& path, bool loop) {
    state().musicHeldByPauseAll = false;
    backend().playMusic(path, loop);
}

void Audio::pauseMusic() {
    state().musicHeldByPauseAll = false;
    backend().pauseMusic();
}

void Audio::resumeMusic() {
    state().musicHeldByPauseAll = false;
    backend().resumeMusic();
}

void Audio::stopMusic() {
    state().musicHeldByPauseAll = false;
    backend().stopMusic();
}

bool Audio::isMusicPlaying() {
    return backend().isMusicPlaying();
}

void Audio::setMusicVolume(float volume) {
    state().musicVolume = clampVolume(volume);
    backend().setMusicVolume(state().musicVolume);
}

float Audio::musicVolume() {
    return state().musicVolume;
}

int Audio::playEffect(const std::string& path, bool loop) {
    return backend().playEffect(path, loop);
}

void Audio::stopEffect(int id) {
    if (id > 0) backend().stopEffect(id);
}

void Audio::stopAllEffects() {
    backend().stopAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    state().effectsVolume = clampVolume(volume);
    backend().setEffectsVolume(state().effectsVolume);
}

float Audio::effectsVolume() {
    return state().effectsVolume;
}

void Audio::pauseAll() {
    // The flag is set only when music was playing and is not reset otherwise, so a second pauseAll
    // in a row keeps the first one's record.
    if (backend().isMusicPlaying()) {
        backend().pauseMusic();
        state().musicHeldByPauseAll = true;
    }
    backend().pauseAllEffects();
}

void Audio::resumeAll() {
    backend().resumeAllEffects();
    if (state().musicHeldByPauseAll) backend().resumeMusic();
    // Cleared in either case, so one pauseAll leads to at most one music resume.
    state().musicHeldByPauseAll = false;
}

}  // namespace engine
