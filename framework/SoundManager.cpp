// framework/SoundManager.cpp: sound tables, switches and volumes over the engine's audio.
#include "framework/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "engine/store/Settings.h"

namespace pro {
namespace {
/// A volume kept inside 0..1; not a number gives the fallback.
float validVolume(float volume, float fallback) {
    // NaN needs its own test because every comparison with it is false, so std::clamp would hand
    // it back unchanged. The fallback is returned as it is and must already lie in 0..1.
    return std::isnan(volume) ? fallback : std::clamp(volume, 0.0f, 1.0f);
}

float storedVolume(const char* key) {
    float volume = engine::Settings::instance().getFloat(key, SoundManager::kDefaultVolume);
    return validVolume(volume, SoundManager::kDefaultVolume);
}

std::vector<std::string> copyTable(int count, const char* const* files) {
    std::vector<std::string> table;
    // A null file name becomes an empty string instead of being left out, so the sounds after it
    // keep their numbers. A null table or a count of 0 or less gives an empty table, and then
    // every number is out of range for the play methods.
    for (int i = 0; i < count && files; ++i) table.emplace_back(files[i] ? files[i] : "");
    return table;
}
}  // namespace

bool SoundManager::_bgMusicOn = true;
bool SoundManager::_effectsOn = true;
float SoundManager::_bgMusicVolume = SoundManager::kDefaultVolume;
float SoundManager::_effectsVolume = SoundManager::kDefaultVolume;
std::vector<std::string> SoundManager::_musicFiles;
std::vector<std::string> SoundManager::_effectFiles;

void SoundManager::init(int musicCount, const char* const* musicFiles, int effectCount,
                        const char* const* effectFiles) {
    _musicFiles = copyTable(musicCount, musicFiles);
    _effectFiles = copyTable(effectCount, effectFiles);
    readSettings();
}

void SoundManager::readSettings() {
    engine::Settings& settings = engine::Settings::instance();
    _bgMusicOn = settings.getBool(kKeyBgMusicOn, true);
    _effectsOn = settings.getBool(kKeyEffectsOn, true);
    _bgMusicVolume = storedVolume(kKeyBgMusicVolume);
    _effectsVolume = storedVolume(kKeyEffectsVolume);
    // The engine must be told here too, since the assignments above change only the statics.
    applyVolumes();
}

void SoundManager::saveSettings() {
    engine::Settings& settings = engine::Settings::instance();
    settings.setBool(kKeyBgMusicOn, _bgMusicOn);
    settings.setBool(kKeyEffectsOn, _effectsOn);
    settings.setFloat(kKeyBgMusicVolume, _bgMusicVolume);
    settings.setFloat(kKeyEffectsVolume, _effectsVolume);
    settings.flush();
}

void SoundManager::applyVolumes() {
    // Only the engine gets the 0; _bgMusicVolume keeps its value. With a volume of 0.4, switching
    // music off sends 0 and switching it on again sends 0.4.
    engine::Audio::setMusicVolume(_bgMusicOn ? _bgMusicVolume : 0.0f);
    engine::Audio::setEffectsVolume(_effectsOn ? _effectsVolume : 0.0f);
}

void SoundManager::preloadSounds() {
    for (const std::string& file : _musicFiles) engine::Audio::preloadMusic(file);
    for (const std::string& file : _effectFiles) engine::Audio::preloadEffect(file);
}

void SoundManager::playBgMusic(int n) {
    if (n < 0 || n >= getMusicCount()) return;
    // The track is started even when music is off, and then paused, so that toggleBgMusicOn has
    // something to resume later.
    engine::Audio::playMusic(_musicFiles[n], true);
    if (!_bgMusicOn) engine::Audio::pauseMusic();
}

void SoundManager::pauseBgMusic() {
    engine::Audio::pauseMusic();
}

void SoundManager::resumeBgMusic() {
    if (_bgMusicOn) engine::Audio::resumeMusic();
}

unsigned SoundManager::playEffectSound(int n) {
    if (!_effectsOn || n < 0 || n >= getEffectCount()) return kNoSound;
    // The engine's id is cast to unsigned here and back to int in stopEffectSound. An engine id of
    // -1 would equal kNoSound.
    return unsigned(engine::Audio::playEffect(_effectFiles[n], false));
}

void SoundManager::playEffectSoundDelay(int n, float delaySeconds, engine::Node* node) {
    // Without a delay the sound needs no node, so a null node matters only for a positive delay.
    if (delaySeconds <= 0) {
        playEffectSound(n);
        return;
    }
    if (!node) return;
    // The switch and the table are checked when the sound is due, not now.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                             engine::CallFunc::create([n] { playEffectSound(n); })));
}

void SoundManager::stopEffectSound(unsigned id) {
    // Lets a caller pass on whatever playEffectSound returned without testing it first.
    if (id == kNoSound) return;
    engine::Audio::stopEffect(int(id));
}

void SoundManager::setBgMusicVolume(float volume) {
    // NaN leaves the current volume as it was, while 1.5 becomes 1 and -0.2 becomes 0.
    _bgMusicVolume = validVolume(volume, _bgMusicVolume);
    // Written without a flush, unlike the switches, which go through saveSettings. The value is
    // stored even while music is off, though applyVolumes then still sends 0.
    engine::Settings::instance().setFloat(kKeyBgMusicVolume, _bgMusicVolume);
    applyVolumes();
}

void SoundManager::setEffectsVolume(float volume) {
    _effectsVolume = validVolume(volume, _effectsVolume);
    engine::Settings::instance().setFloat(kKeyEffectsVolume, _effectsVolume);
    applyVolumes();
}

void SoundManager::toggleBgMusicOn() {
    bool wasOn = _bgMusicOn;
    // The switch is flipped before applyVolumes and saveSettings run because both read the new
    // value from the static.
    _bgMusicOn = !wasOn;
    if (wasOn) {
        engine::Audio::pauseMusic();
    } else {
        engine::Audio::resumeMusic();
    }
    applyVolumes();
    saveSettings();
}

void SoundManager::toggleEffectsOn() {
    bool wasOn = _effectsOn;
    _effectsOn = !wasOn;
    // Stops the effects already sounding; playEffectSound refuses new ones while the switch is
    // off. Stopped effects do not come back when the switch is turned on again, unlike the music,
    // which is paused and resumed.
    if (wasOn) engine::Audio::stopAllEffects();
    applyVolumes();
    saveSettings();
}

}  // namespace pro
