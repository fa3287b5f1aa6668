// engine/audio/SilentAudio.cpp: the recording backend.
#include "engine/audio/SilentAudio.h"

#include <cstdio>

namespace engine {
namespace {
// Turns every audio request into one line of text appended to _calls, in call order, and makes no
// sound. Beside that log it keeps just enough state to answer isMusicPlaying and to number
// effects. Clearing the log with clearCalls leaves both the music state and the numbering as they
// were.
std::string volumeCall(const char* name, float volume) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", name, volume);
    return text;
}
const char* loopWord(bool loop) {
    return loop ? "loop" : "once";
}
}  // namespace

void SilentAudio::preloadEffect(const std::string& path) {
    _calls.push_back("preloadEffect " + path);
}
void SilentAudio::preloadMusic(const std::string& path) {
    _calls.push_back("preloadMusic " + path);
}

void SilentAudio::playMusic(const std::string& path, bool loop) {
    _calls.push_back("playMusic " + path + " " + loopWord(loop));
    _hasMusic = true;
    _musicPlaying = true;
}

void SilentAudio::pauseMusic() {
    _calls.push_back("pauseMusic");
    _musicPlaying = false;
}

void SilentAudio::resumeMusic() {
    _calls.push_back("resumeMusic");
    // Resuming counts as playing only if a track was started and not stopped since: play, pause,
    // resume gives true, while stop, resume stays false.
    _musicPlaying = _hasMusic;
}

void SilentAudio::stopMusic() {
    _calls.push_back("stopMusic");
    _hasMusic = false;
    _musicPlaying = false;
}

void SilentAudio::setMusicVolume(float volume) {
    _calls.push_back(volumeCall("setMusicVolume", volume));
}

int SilentAudio::playEffect(const std::string& path, bool loop) {
    // Incremented before use, so the first id is 1, and stopping effects does not free a number
    // for reuse.
    const int id = ++_lastEffectId;
    _calls.push_back("playEffect " + path + " " + loopWord(loop) + " -> " + std::to_string(id));
    return id;
}

void SilentAudio::stopEffect(int id) {
    _calls.push_back("stopEffect " + std::to_string(id));
}
void SilentAudio::stopAllEffects() {
    _calls.push_back("stopAllEffects");
}
void SilentAudio::pauseAllEffects() {
    _calls.push_back("pauseAllEffects");
}
void SilentAudio::resumeAllEffects() {
    _calls.push_back("resumeAllEffects");
}
void SilentAudio::setEffectsVolume(float volume) {
    _calls.push_back(volumeCall("setEffectsVolume", volume));
}

}  // namespace engine
