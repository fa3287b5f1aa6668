// The audio facade over the recording backend: calls, ids, volumes, pause and resume of everything.
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

using engine::Audio;
using engine::SilentAudio;

namespace {
/// Installs a fresh recorder with volumes back at 1 and returns it (owned by Audio).
SilentAudio& freshRecorder() {
    auto recorder = std::make_unique<SilentAudio>();
    // Taken before the move because setBackend receives the ownership; the reference stays good
    // only until another backend is installed.
    SilentAudio& borrowed = *recorder;
    Audio::setBackend(std::move(recorder));
    Audio::setMusicVolume(1);
    Audio::setEffectsVolume(1);
    // Installing a backend and setting the volumes are recorded as calls too, so the list is
    // emptied last and a test sees only its own calls.
    borrowed.clearCalls();
    return borrowed;
}
}  // namespace

TEST(Audio, SilentBackendRecordsEveryCall) {
    SilentAudio& recorder = freshRecorder();
    Audio::preloadMusic("sounds/Match3_1_track.ogg");
    Audio::preloadEffect("sounds/ButtonClick2.ogg");
    Audio::playMusic("sounds/Match3_1_track.ogg", true);
    EXPECT_TRUE(Audio::isMusicPlaying());
    const int click = Audio::playEffect("sounds/ButtonClick2.ogg");
    const int spin = Audio::playEffect("sounds/LightningSpin_comp.ogg", true);
    // Ids count up from 1 in a fresh backend, which leaves 0 free to mean that nothing was played.
    EXPECT_EQ(click, 1);
    EXPECT_EQ(spin, 2);
    Audio::stopEffect(spin);
    Audio::stopEffect(0);  // "could not play": nothing to stop
    Audio::pauseMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::resumeMusic();
    Audio::stopAllEffects();
    Audio::stopMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    // The whole list is compared in order, so it also proves what is not recorded: stopEffect(0)
    // and the isMusicPlaying() queries leave no entry.
    const std::vector<std::string> expected = {"preloadMusic sounds/Match3_1_track.ogg",
                                               "preloadEffect sounds/ButtonClick2.ogg",
                                               "playMusic sounds/Match3_1_track.ogg loop",
                                               "playEffect sounds/ButtonClick2.ogg once -> 1",
                                               "playEffect sounds/LightningSpin_comp.ogg loop -> 2",
                                               "stopEffect 2",
                                               "pauseMusic",
                                               "resumeMusic",
                                               "stopAllEffects",
                                               "stopMusic"};
    EXPECT_EQ(recorder.calls(), expected);
}

TEST(Audio, VolumesAreClampedAndGivenToEachNewBackend) {
    SilentAudio& first = freshRecorder();
    struct Case {
        float set, kept;
    };
    // Below the range gives 0 and above it gives 1. NaN needs its own case because its comparisons
    // are false, so a plain clamp would let it through.
    for (Case c : {Case{0.7f, 0.7f}, Case{-1, 0}, Case{3, 1}, Case{std::nanf(""), 0}}) {
        Audio::setMusicVolume(c.set);
        EXPECT_EQ(Audio::musicVolume(), c.kept);
    }
    // The last case was NaN, so the backend was handed the clamped 0 and not the raw value.
    EXPECT_EQ(first.calls().back(), "setMusicVolume 0.00");
    Audio::setMusicVolume(0.7f);
    Audio::setEffectsVolume(0.25f);
    // The raw pointer is kept for the checks below, as the unique_ptr is given away on the next
    // line. From then on `first` must not be used.
    SilentAudio* second = new SilentAudio();
    Audio::setBackend(std::unique_ptr<SilentAudio>(second));
    EXPECT_EQ(second->calls(), (std::vector<std::string>{"setMusicVolume 0.70", "setEffectsVolume 0.25"}));
    EXPECT_EQ(Audio::effectsVolume(), 0.25f);
}

TEST(Audio, ResumeAllLeavesMusicTheGameHadPaused) {
    struct Case {
        const char* what;
        bool gamePausedMusic;
        bool playingAfterResume;
    };
    // Each case starts on a new recorder, so a pause left by the first cannot reach the second. If
    // the game paused first, resumeAll() must leave the music paused.
    for (Case c : {Case{"music playing", false, true}, Case{"music paused by the game", true, false}}) {
        SCOPED_TRACE(c.what);
        freshRecorder();
        Audio::playMusic("sounds/Match3_1_track.ogg", true);
        if (c.gamePausedMusic) Audio::pauseMusic();
        Audio::pauseAll();
        EXPECT_FALSE(Audio::isMusicPlaying());
        Audio::resumeAll();
        EXPECT_EQ(Audio::isMusicPlaying(), c.playingAfterResume);
    }
}

TEST(Audio, WithoutADeviceTheBestBackendIsSilentWithOneLine) {
    // The last argument replaces any value already set, and the setting lasts for the rest of the
    // process.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Must exist before the backend is chosen, or the warning would be missed.
    engine::LogCapture log;
    EXPECT_FALSE(Audio::useBestBackend());
    EXPECT_NE(dynamic_cast<SilentAudio*>(&Audio::backend()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("playing silently", engine::LogLevel::Warning));
    EXPECT_EQ(Audio::playEffect("sounds/ButtonClick2.ogg"), 1);  // the game goes on
    Audio::setBackend(nullptr);
}
