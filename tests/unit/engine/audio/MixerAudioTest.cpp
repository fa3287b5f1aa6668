// The SDL_mixer backend on SDL's disk driver (no sound card): effects by id, music, bad files.
#include "engine/audio/MixerAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

using engine::MixerAudio;

namespace {
/// A mono 16-bit PCM WAV file of a quarter-second tone.
std::string toneWav() {
    constexpr uint32_t kRate = 22050, kSamples = kRate / 4;
    std::string bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    auto put16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    bytes += "RIFF";
    put32(36 + kSamples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);  // bytes per second
    put16(2);          // bytes per frame
    put16(16);         // bits per sample
    bytes += "data";
    put32(kSamples * 2);
    for (uint32_t i = 0; i < kSamples; ++i) put16(static_cast<uint16_t>(8000 * std::sin(i * 0.1)));
    return bytes;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-audio-XXXXXX").string();
        _root = mkdtemp(pattern.data());
        std::filesystem::create_directories(_root + "/sounds");
        std::ofstream(_root + "/sounds/tone.wav", std::ios::binary) << toneWav();
        std::ofstream(_root + "/sounds/broken.ogg", std::ios::binary) << "OggS but nothing more";
        _previousRoot = engine::FileSystem::instance().resourceRoot();
        engine::FileSystem::instance().setResourceRoot(_root);
        std::string reason;
        _mixer = MixerAudio::open(&reason);
        ASSERT_NE(_mixer, nullptr) << reason;
    }
    void TearDown() override {
        _mixer.reset();
        engine::FileSystem::instance().setResourceRoot(_previousRoot);
        std::filesystem::remove_all(_root);
    }
    std::unique_ptr<MixerAudio> _mixer;
    std::string _root;
    std::string _previousRoot;
};
}  // namespace

TEST_F(MixerAudioTest, EffectsPlayAndStopByTheirOwnId) {
    const int first = _mixer->playEffect("sounds/tone.wav", true);
    const int second = _mixer->playEffect("sounds/tone.wav", true);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_TRUE(_mixer->isEffectPlaying(first));
    _mixer->stopEffect(first);
    EXPECT_FALSE(_mixer->isEffectPlaying(first));
    EXPECT_TRUE(_mixer->isEffectPlaying(second));
    _mixer->stopEffect(first);  // already stopped
    _mixer->stopEffect(9999);   // never existed
    EXPECT_TRUE(_mixer->isEffectPlaying(second));
    _mixer->stopAllEffects();
    EXPECT_FALSE(_mixer->isEffectPlaying(second));
}

TEST_F(MixerAudioTest, MusicPlaysPausesResumesAndStops) {
    _mixer->playMusic("sounds/tone.wav", true);
    EXPECT_TRUE(_mixer->isMusicPlaying());
    _mixer->pauseMusic();
    EXPECT_FALSE(_mixer->isMusicPlaying());
    _mixer->resumeMusic();
    EXPECT_TRUE(_mixer->isMusicPlaying());
    _mixer->stopMusic();
    EXPECT_FALSE(_mixer->isMusicPlaying());
}

TEST_F(MixerAudioTest, MissingOrCorruptSoundsPlayNothingAndAreLoggedOnce) {
    for (const char* path : {"sounds/none.ogg", "sounds/broken.ogg"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_EQ(_mixer->playEffect(path, false), 0);
        EXPECT_EQ(_mixer->playEffect(path, false), 0);
        _mixer->playMusic(path, true);
        EXPECT_FALSE(_mixer->isMusicPlaying());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(path, engine::LogLevel::Error));
    }
}

// Preloads decode on worker threads: what plays afterwards, and what is logged, is as without preloading.
TEST_F(MixerAudioTest, PreloadedEffectsPlayAndBadOnesAreLoggedOnce) {
    engine::LogCapture log;
    for (const char* path : {"sounds/tone.wav", "sounds/broken.ogg", "sounds/tone.wav"}) _mixer->preloadEffect(path);
    const int id = _mixer->playEffect("sounds/tone.wav", false);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(_mixer->isEffectPlaying(id));
    EXPECT_EQ(_mixer->playEffect("sounds/broken.ogg", false), 0);
    EXPECT_EQ(_mixer->playEffect("sounds/broken.ogg", false), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("sounds/broken.ogg", engine::LogLevel::Error));
    // A preload nobody played is freed with the device.
    std::ofstream(_root + "/sounds/unplayed.wav", std::ios::binary) << toneWav();
    _mixer->preloadEffect("sounds/unplayed.wav");
    _mixer.reset();
}

// An effect is decoded once into the device's format: a device in the sound's own format (the tone is a
// quarter second of 22.05 kHz mono, 16 bits) holds its samples as they are, one at 44.1 kHz stereo four
// times as many bytes. Either way it plays.
TEST_F(MixerAudioTest, EffectsAreDecodedIntoTheDevicesFormat) {
    _mixer.reset();  // one device at a time
    struct Case {
        engine::AudioFormat format;
        std::size_t bytes;
    };
    for (const Case& c : {Case{{22050, 1}, 11024}, Case{{44100, 2}, 44096}}) {
        SCOPED_TRACE(c.format.frequency);
        std::string reason;
        std::unique_ptr<MixerAudio> mixer = MixerAudio::open(c.format, &reason);
        ASSERT_NE(mixer, nullptr) << reason;
        EXPECT_EQ(mixer->decodedEffectBytes(), 0u);
        const int id = mixer->playEffect("sounds/tone.wav", false);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(mixer->isEffectPlaying(id));
        EXPECT_NEAR(static_cast<double>(mixer->decodedEffectBytes()), static_cast<double>(c.bytes), 64.0);
    }
}

TEST_F(MixerAudioTest, TheFacadeUsesTheMixerWhenADeviceOpens) {
    _mixer.reset();  // one device at a time
    EXPECT_TRUE(engine::Audio::useBestBackend());
    EXPECT_NE(dynamic_cast<MixerAudio*>(&engine::Audio::backend()), nullptr);
    EXPECT_GT(engine::Audio::playEffect("sounds/tone.wav"), 0);
    engine::Audio::setBackend(nullptr);
}
