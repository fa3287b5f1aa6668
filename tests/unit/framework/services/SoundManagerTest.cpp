// Sound by number over the silent audio backend: switches, volumes, stored settings and the sound table.
#include "framework/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ServiceTestFolder.h"
#include "engine/action/ActionManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "framework/SoundTable.h"
#include "tests/support/EngineFixture.h"

using pro::SoundManager;
using Calls = std::vector<std::string>;

namespace {
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // The backend takes ownership, so the raw pointer is kept first to read the recorded
        // calls. It stays valid until the fixture's destructor replaces the backend.
        auto silent = std::make_unique<engine::SilentAudio>();
        audio = silent.get();
        engine::Audio::setBackend(std::move(silent));
    }
    ~SoundManagerTest() override { engine::Audio::setBackend(nullptr); }

    /// Start-up with the game's tables; the calls made so far are forgotten.
    void start() {
        // init also reads the stored settings, so a test that needs particular values must store
        // them before calling start(). A second call reads them again.
        SoundManager::init(kMusicFileCount, gszMusicFilenames, kSoundFileCount, gszSoundFilenames);
        audio->clearCalls();
    }
    engine::Settings& store() { return engine::Settings::instance(); }

    ServiceTestFolder folder;
    engine::SilentAudio* audio = nullptr;
};
}  // namespace

TEST_F(SoundManagerTest, FreshInstallPlaysAtDefaultVolumes) {
    // The switches and volumes are static and outlast a test, so the defaults checked below must
    // come from init finding an empty store.
    SoundManager::init(kMusicFileCount, gszMusicFilenames, kSoundFileCount, gszSoundFilenames);
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(SoundManager::_effectsOn);
    EXPECT_FLOAT_EQ(SoundManager::_bgMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(SoundManager::_effectsVolume, 0.7f);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.7f);
    EXPECT_EQ(store().pendingCount(), 0u);  // reading writes nothing
}

TEST_F(SoundManagerTest, SwitchedOffKindsGetVolumeZero) {
    store().setBool("bgMusicOn", false);
    store().setBool("effectsOn", false);
    // With music off the backend gets 0, but the field keeps 0.4 so that switching on can restore
    // it.
    store().setFloat("bgMusicVolume", 0.4f);
    store().setFloat("effectsVolume", 3.0f);  // out of range: clamped
    start();
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(SoundManager::_bgMusicVolume, 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::_effectsVolume, 1.0f);
}

TEST_F(SoundManagerTest, PreloadsEveryFile) {
    start();
    SoundManager::preloadSounds();
    // Music files go first and effects after them, so the first call is for music 0 and the last
    // for effect 87.
    ASSERT_EQ(audio->calls().size(), size_t(kMusicFileCount + kSoundFileCount));
    EXPECT_EQ(audio->calls().front(), "preloadMusic sounds/NightDream_track.ogg");
    EXPECT_EQ(audio->calls().back(), "preloadEffect sounds/put.mp3");
}

TEST_F(SoundManagerTest, EffectsInsideTheTablePlayOnceOthersPlayNothing) {
    start();
    // The silent backend numbers the effects it plays from 1, as the "-> 1" and "-> 2" in the
    // expected calls show.
    unsigned id = SoundManager::playEffectSound(0);
    EXPECT_NE(id, SoundManager::kNoSound);
    SoundManager::playEffectSound(87);
    EXPECT_EQ(audio->calls(),
              (Calls{"playEffect sounds/ButtonClick2.ogg once -> 1", "playEffect sounds/put.mp3 once -> 2"}));
    audio->clearCalls();
    // Effects run from 0 to 87, so -1 and 88 are the nearest numbers outside. A refused number
    // does not reach the backend.
    for (int n : {-1, 88, 1000}) EXPECT_EQ(SoundManager::playEffectSound(n), SoundManager::kNoSound) << n;
    SoundManager::stopEffectSound(SoundManager::kNoSound);
    EXPECT_TRUE(audio->calls().empty());
    // Clearing the recorded calls does not affect the sound's number, so 1 can still be stopped.
    SoundManager::stopEffectSound(id);
    EXPECT_EQ(audio->calls(), (Calls{"stopEffect 1"}));
}

TEST_F(SoundManagerTest, WithEffectsOffNoNumberPlays) {
    store().setBool("effectsOn", false);
    start();
    // Runs from one below the table to one past its end. With effects off even a valid number
    // makes no backend call, which is more than playing at volume 0.
    for (int n = -1; n <= kSoundFileCount; ++n)
        EXPECT_EQ(SoundManager::playEffectSound(n), SoundManager::kNoSound);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundManagerTest, MusicInsideTheTableLoopsAndIsPausedAtOnceWhenOff) {
    start();
    SoundManager::playBgMusic(1);
    // The music table has numbers 0 to 2. Numbers outside it leave the track that is playing
    // alone, so one call is recorded.
    SoundManager::playBgMusic(3);
    SoundManager::playBgMusic(-1);
    EXPECT_EQ(audio->calls(), (Calls{"playMusic sounds/Match3_1_track.ogg loop"}));

    store().setBool("bgMusicOn", false);
    start();
    // With music off the track is still started and then paused, so there is something to resume
    // when the player switches music on.
    SoundManager::playBgMusic(2);
    SoundManager::resumeBgMusic();  // the app back in the foreground: music stays paused
    EXPECT_EQ(audio->calls(), (Calls{"playMusic sounds/Match3BonusPoints_track.ogg loop", "pauseMusic"}));
    EXPECT_FALSE(engine::Audio::isMusicPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedOnAfterALaunchWithMusicOffIsHeardAtTheStoredVolume) {
    store().setBool("bgMusicOn", false);
    store().setFloat("bgMusicVolume", 0.4f);
    start();
    SoundManager::playBgMusic(1);
    // The launch gave the backend volume 0, so resuming alone would stay silent. Switching on must
    // also hand over the stored 0.4.
    SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(engine::Audio::isMusicPlaying());
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.4f);
    // The default passed here is the opposite of the expected value, so a setting that was never
    // written would fail the check. The same holds for the check after switching off.
    EXPECT_TRUE(store().getBool("bgMusicOn", false));
    EXPECT_EQ(store().pendingCount(), 0u);

    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(engine::Audio::isMusicPlaying());
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.0f);
    EXPECT_FALSE(store().getBool("bgMusicOn", true));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffStopWhatPlays) {
    start();
    SoundManager::playEffectSound(5);
    SoundManager::toggleEffectsOn();
    EXPECT_FALSE(SoundManager::_effectsOn);
    // Searched for and not compared as a whole list, since switching off also changes the volume
    // and the order of calls is not the point.
    EXPECT_NE(std::find(audio->calls().begin(), audio->calls().end(), "stopAllEffects"),
              audio->calls().end());
    EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.0f);
    EXPECT_FALSE(store().getBool("effectsOn", true));
    EXPECT_EQ(store().pendingCount(), 0u);

    // Cleared so that the search below sees only the calls made by switching on, which must not
    // stop effects.
    audio->clearCalls();
    SoundManager::toggleEffectsOn();
    EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.7f);
    EXPECT_EQ(std::find(audio->calls().begin(), audio->calls().end(), "stopAllEffects"),
              audio->calls().end());
}

TEST_F(SoundManagerTest, VolumeSettersClampAndStore) {
    start();
    // Volumes are held to the range 0 to 1: 1.5 becomes 1.0 here and -0.5 becomes 0.0 below. The
    // clamped value is what gets stored.
    SoundManager::setBgMusicVolume(1.5f);
    SoundManager::setEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(SoundManager::_bgMusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::_effectsVolume, 0.0f);
    // The default of -1 lies outside the volume range, so a value missing from the store cannot
    // pass for a stored one.
    EXPECT_FLOAT_EQ(store().getFloat("bgMusicVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat("effectsVolume", -1), 0.0f);

    SoundManager::toggleBgMusicOn();  // off
    // While music is off the new volume is only kept. The backend stays at 0 and receives 0.3 when
    // music is switched on.
    SoundManager::setBgMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.0f);  // still silent while off
    SoundManager::toggleBgMusicOn();
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.3f);
}

TEST_F(SoundManagerTest, SettingsSurviveARelaunch) {
    start();
    SoundManager::toggleEffectsOn();
    SoundManager::setBgMusicVolume(0.25f);
    SoundManager::saveSettings();
    // Stands in for closing the app: the next use of the store makes a new instance, which has to
    // load the values from its file.
    engine::Settings::destroyInstance();
    // The static field outlives the store, so it is set to the wrong value first. Finding it false
    // afterwards shows that readSettings loaded it.
    SoundManager::_effectsOn = true;
    SoundManager::readSettings();
    EXPECT_FALSE(SoundManager::_effectsOn);
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_FLOAT_EQ(SoundManager::_bgMusicVolume, 0.25f);
}

TEST_F(SoundManagerTest, DelayedEffectPlaysWhenDueIfEffectsAreStillOn) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    // The scene is entered by hand, since this test advances only the action manager. Delayed
    // effects wait on this node.
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    // Each frame advances the actions by 0.1 s.
    auto frames = [](int count) {
        for (int i = 0; i < count; ++i) engine::ActionManager::instance().update(0.1f);
    };
    start();
    // With a delay of 0 the effect plays within the call, before a frame has run.
    SoundManager::playEffectSoundDelay(3, 0, scene.get());
    SoundManager::playEffectSoundDelay(4, 0.5f, nullptr);  // no node to wait on: nothing
    EXPECT_EQ(audio->calls(), (Calls{"playEffect sounds/BombExplosion2_comp.ogg once -> 1"}));
    audio->clearCalls();

    // 0.45 lies between two frame times, so rounding cannot decide the result: five frames reach
    // 0.4 s and the sixth reaches 0.5 s.
    SoundManager::playEffectSoundDelay(4, 0.45f, scene.get());
    SoundManager::playEffectSoundDelay(99, 0.45f, scene.get());  // outside the table when due: nothing
    frames(5);  // an action's first frame counts no time: 0.4 s have passed
    EXPECT_TRUE(audio->calls().empty());
    frames(1);
    EXPECT_EQ(audio->calls(), (Calls{"playEffect sounds/BombExplosion3_comp.ogg once -> 2"}));

    audio->clearCalls();
    // Due on the third frame, at 0.2 s, so the four frames below go past it. The switch is looked
    // at when the effect is due, not when it is requested.
    SoundManager::playEffectSoundDelay(4, 0.2f, scene.get());
    SoundManager::toggleEffectsOn();  // off before it is due
    // Removes the calls made by switching off, leaving only what the frames cause.
    audio->clearCalls();
    frames(4);
    EXPECT_TRUE(audio->calls().empty());

    scene->onExit();
    scene->cleanup();
    test_support::resetEngine();
}

TEST(SoundTable, MusicAndEffectFiles) {
    EXPECT_EQ(std::size(gszMusicFilenames), 3u);
    EXPECT_EQ(std::size(gszSoundFilenames), 88u);
    struct Case {
        int n;
        const char* file;
    };
    // Effects are played by their place in the table, so a file added or lost in the middle shifts
    // each number after it. These samples from start, middle and end would show that.
    const Case effects[] = {
        {0, "sounds/ButtonClick2.ogg"},
        {16, "sounds/NoMoreMoves_jingle.ogg"},
        {43, "sounds/level_start.ogg"},
        {57, "sounds/ElementMatch8_comp.ogg"},
        {84, "sounds/DonutGeneratorTap.ogg"},
        {85, "sounds/thingok.mp3"},
        {87, "sounds/put.mp3"},
    };
    for (const Case& c : effects) EXPECT_STREQ(gszSoundFilenames[c.n], c.file) << c.n;
    EXPECT_STREQ(gszMusicFilenames[0], "sounds/NightDream_track.ogg");
    EXPECT_STREQ(gszMusicFilenames[1], "sounds/Match3_1_track.ogg");
    EXPECT_STREQ(gszMusicFilenames[2], "sounds/Match3BonusPoints_track.ogg");

    // A set drops repeated names, so 88 effects and 3 music files give 91 only if no file is
    // listed twice across both tables.
    std::set<std::string> distinct(std::begin(gszSoundFilenames), std::end(gszSoundFilenames));
    distinct.insert(std::begin(gszMusicFilenames), std::end(gszMusicFilenames));
    EXPECT_EQ(distinct.size(), 91u);
}

TEST(SoundTable, EveryFileIsShipped) {
    const std::filesystem::path resources = ROOMVISTA_RESOURCES;
    // A checkout without the sounds folder skips the test. Once the folder exists, each listed
    // file has to be there.
    if (!std::filesystem::exists(resources / "sounds")) GTEST_SKIP() << "no resources/sounds yet";
    std::vector<std::string> files(std::begin(gszMusicFilenames), std::end(gszMusicFilenames));
    files.insert(files.end(), std::begin(gszSoundFilenames), std::end(gszSoundFilenames));
    // Uses EXPECT so that one run names all the missing files and does not stop at the first.
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(resources / file)) << file;
}
