// framework/SoundManager.h: pro::SoundManager, music and effect sounds by number, with stored switches and
// volumes.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace pro {

/// All static. Sounds are named by their index into the music and effect tables given to init (the
/// game's are in framework/SoundTable.h). Main thread only.
class SoundManager {
public:
    /// Settings keys of the switches and volumes.
    static constexpr const char* kKeyBgMusicOn = "bgMusicOn";
    static constexpr const char* kKeyEffectsOn = "effectsOn";
    static constexpr const char* kKeyBgMusicVolume = "bgMusicVolume";
    static constexpr const char* kKeyEffectsVolume = "effectsVolume";
    static constexpr float kDefaultVolume = 0.7f;
    /// What playEffectSound returns when it plays nothing.
    static constexpr unsigned kNoSound = unsigned(-1);

    static bool _bgMusicOn;       ///< stored "bgMusicOn", default true
    static bool _effectsOn;       ///< stored "effectsOn", default true
    static float _bgMusicVolume;  ///< 0..1, stored "bgMusicVolume", default 0.7
    static float _effectsVolume;  ///< 0..1, stored "effectsVolume", default 0.7

    /// Keeps copies of the two tables and reads the settings (readSettings).
    static void init(int musicCount, const char* const* musicFiles, int effectCount,
                     const char* const* effectFiles);
    /// Reads the switches and volumes from the store and gives the audio engine the volumes: the stored
    /// volume for a sound kind that is on, 0 for one that is off.
    static void readSettings();
    /// Stores the switches and volumes and flushes.
    static void saveSettings();
    static void preloadSounds();

    /// Plays music n looped and, when music is off, pauses it at once; other n are ignored.
    static void playBgMusic(int n);
    static void pauseBgMusic();
    /// Resumes the music only when music is on.
    static void resumeBgMusic();

    /// Plays effect n once when effects are on and n is in the table: the audio engine's id; else kNoSound.
    static unsigned playEffectSound(int n);
    /// delay <= 0: as playEffectSound. Otherwise the node (when given) waits the delay and then plays
    /// effect n (the switch and the table apply at that moment).
    static void playEffectSoundDelay(int n, float delaySeconds, engine::Node* node);
    static void stopEffectSound(unsigned id);

    /// Store the volume clamped to 0..1 and give it to the audio engine (0 while that kind is off).
    static void setBgMusicVolume(float volume);
    static void setEffectsVolume(float volume);

    /// Flip a switch: the music pauses or resumes, playing effects stop when effects go off; the volume
    /// follows the switch; the settings are stored and flushed.
    static void toggleBgMusicOn();
    static void toggleEffectsOn();

    static int getMusicCount() { return int(_musicFiles.size()); }
    static int getEffectCount() { return int(_effectFiles.size()); }

private:
    static void applyVolumes();

    static std::vector<std::string> _musicFiles;
    static std::vector<std::string> _effectFiles;
};

}  // namespace pro
