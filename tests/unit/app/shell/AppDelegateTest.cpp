// The application: launch geometry and managers, background and foreground, and the ordered exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/services/BoosterManager.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/director/WindowView.h"
#include "engine/store/Settings.h"
#include "framework/LevelManager.h"
#include "framework/Localization.h"
#include "framework/SoundTable.h"
#include "framework/ThemeManager.h"
#include "pieces/SpawnManager.h"

using app_test::AppFixture;
using engine::Size;

namespace {
class AppDelegateTest : public AppFixture {
protected:
    /// The value stored on disk under `key`, read through a second store on the same file.
    int storedOnDisk(const std::string& key) {
        // A separate store object sees only what was flushed to the file, not values that are
        // still in the running store's memory. The answer -1 means the key is not in the file.
        engine::Settings reader;
        reader.open(folder.storeFile());
        return reader.getInteger(key, -1);
    }
};
}  // namespace

TEST_F(AppDelegateTest, AsksForAnRgba8888SurfaceWithDepthAndStencil) {
    AppDelegate delegate;
    engine::SurfaceAttributes attributes;
    // Starts at 4 so that the 0 expected below must have been set by the delegate.
    attributes.multisamplingCount = 4;
    delegate.initGLContextAttrs(attributes);
    EXPECT_EQ(attributes.redBits + attributes.greenBits + attributes.blueBits + attributes.alphaBits, 32);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
    EXPECT_EQ(attributes.multisamplingCount, 0);
}

TEST_F(AppDelegateTest, LaunchUsesTheDesignSizeWhateverTheScreen) {
    // Three screen shapes, 2:1, 20:9 and 4:3, must all end with the same 1280 x 720 design size.
    for (Size frame : {Size(800, 400), Size(2400, 1080), Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        // Cleared first, so the values checked below come from this launch and not from the one
        // before.
        SCREEN_WIDTH_1 = SCREEN_HEIGHT_1 = 0;
        ASSERT_TRUE(launch(frame));
        engine::Director& director = engine::Director::instance();
        engine::WindowView* view = director.getWindowView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTitle(), "Roomvista");
        EXPECT_EQ(view->getDesignResolutionSize(), Size(1280, 720));
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
        EXPECT_EQ(SCREEN_WIDTH_1, 1280);
        EXPECT_EQ(SCREEN_HEIGHT_1, 720);
        EXPECT_FALSE(director.isDisplayStats());
        EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.0f / 60);
        // The same order as in TearDown: the application exits while its runner and the engine are
        // still there, and only then is the engine reset for the next size.
        app.reset();
        runner.reset();
        resetAll();
    }
}

TEST_F(AppDelegateTest, AViewTheEngineAlreadyMadeStays) {
    runner = std::make_unique<engine::HeadlessRunner>();
    engine::RefPtr<engine::WindowView> mine = engine::WindowView::createHeadless(Size(1000, 500), "mine");
    // Set before the launch, so the delegate finds a view already in place. The launch() helper is
    // not used because it builds the runner and launches in one step, leaving no place for this.
    engine::Director::instance().setWindowView(mine.get());
    app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(runner->launch(*app));
    EXPECT_EQ(engine::Director::instance().getWindowView(), mine.get());
    EXPECT_EQ(mine->getTitle(), "mine");
    // The title is left alone, but the design size is still applied to a view that was already
    // there.
    EXPECT_EQ(mine->getDesignResolutionSize(), Size(1280, 720));
}

TEST_F(AppDelegateTest, LaunchStartsTheManagersAndRunsTheTitle) {
    ASSERT_TRUE(launch());
    // The s_ globals must point to the same objects that getInstance() gives, not to second
    // copies.
    EXPECT_EQ(s_LevelManager, pro::LevelManager::getInstance());
    // The fixture writes a level list with three empty entries, so 3 shows that this file was
    // read.
    EXPECT_EQ(s_LevelManager->getLevelCount(), 3);  // the level list was read
    EXPECT_EQ(s_GameData, GameData::getInstance());
    EXPECT_EQ(s_Localization, pro::Localization::getInstance());
    EXPECT_EQ(s_ThemeManager, pro::ThemeManager::getInstance());
    EXPECT_EQ(s_SpawnManager, SpawnManager::getInstance());
    EXPECT_EQ(s_BoosterManager, BoosterManager::getInstance());
    // Every music and effect file preloaded, both start-up sheets loaded.
    EXPECT_EQ(audioCalls("preloadMusic "), kMusicFileCount);
    EXPECT_EQ(audioCalls("preloadEffect "), kSoundFileCount);
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::instance();
    EXPECT_TRUE(sheets.hasSpriteFrame("images/mapnav/BC_landmark_symbol_1.png"));
    EXPECT_TRUE(sheets.hasSpriteFrame("images/game/icons/item_bomb.png"));
    EXPECT_TRUE(sheets.hasSpriteFrame("images/game/candy/simple_red.png"));  // the pools' piece sheet
    EXPECT_EQ(g_StrRoomBeginAndCompleteInfo, std::string(42, '0'));
    // The banner is hidden before the bridge reads the purchase switch.
    EXPECT_EQ(javaCalls, (std::vector<std::string>{"hideBanner", "isUseIab"}));
    frames(1);
    EXPECT_EQ(screenName(), "StartScene");
}

TEST_F(AppDelegateTest, ADamagedSaveIsToldToThePlayerOnceWithWhereItsCopyIs) {
    // The folder must exist first, because an ofstream that cannot open its file fails silently
    // and the save would not be damaged at all.
    std::filesystem::create_directories(std::filesystem::path(folder.storeFile()).parent_path());
    // The temporary stream closes at the end of this statement, so all 4096 bytes are on disk
    // before the launch reads them.
    std::ofstream(folder.storeFile(), std::ios::binary) << std::string(4096, 'x');
    // Shown messages are kept across tests, so old ones are dropped before counting.
    engine::MessageBox::clearShown();
    ASSERT_TRUE(launch());
    frames(1);
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_NE(engine::MessageBox::shown()[0].find("could not be read"), std::string::npos);
    EXPECT_NE(engine::MessageBox::shown()[0].find(folder.storeFile() + ".corrupt"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.storeFile() + ".corrupt"));

    // The next start finds a good store: nothing more is said.
    app.reset();
    runner.reset();
    resetAll();
    // Without this the second launch could go on with the store in memory instead of reading the
    // file again.
    engine::Settings::destroyInstance();
    engine::MessageBox::clearShown();
    ASSERT_TRUE(launch());
    frames(1);
    EXPECT_TRUE(engine::MessageBox::shown().empty());
}

TEST_F(AppDelegateTest, BackgroundPausesAndFlushesForegroundResumesOnlyMusicThatWasPlaying) {
    struct Case {
        const char* what;
        bool musicOn;
        bool pausedBefore;  // the player or the game paused the music before the app left
        int resumes;
    };
    const Case cases[] = {
        {"playing and switched on", true, false, 1},
        {"switched off", false, false, 0},
        {"paused by the game", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(launch());
        frames(1);
        pro::SoundManager::_bgMusicOn = c.musicOn;
        // Played directly through Audio, so the track runs even in the switched-off case. That
        // case therefore shows that the switch alone prevents the resume.
        engine::Audio::playMusic("sounds/probe.ogg", true);
        if (c.pausedBefore) engine::Audio::pauseMusic();
        // Gives 12 in the first case and 11 in the other two.
        engine::Settings::instance().setInteger("probe", c.resumes + 11);  // not flushed
        // Cleared after the setup, so a pause made by the game is not counted as the one for the
        // background.
        _audio->clearCalls();
        runner->enterBackground();
        EXPECT_TRUE(engine::Director::instance().isPaused());
        // The pause is sent once even if the music was already paused.
        EXPECT_EQ(audioCalls("pauseMusic"), 1);
        EXPECT_EQ(storedOnDisk("probe"), c.resumes + 11);  // a kill in the background loses nothing
        runner->enterForeground();
        EXPECT_FALSE(engine::Director::instance().isPaused());
        EXPECT_EQ(audioCalls("resumeMusic"), c.resumes);
        app.reset();
        runner.reset();
        resetAll();
    }
}

TEST_F(AppDelegateTest, AWonRewardNotYetCreditedIsKeptWhenTheAppLeavesOrExits) {
    // Both ways out of the app must keep the reward: going to the background, and the exit run by
    // destroying the application.
    for (const bool exits : {false, true}) {
        SCOPED_TRACE(exits ? "exit" : "background");
        ASSERT_TRUE(launch());
        frames(1);
        GameData* data = GameData::getInstance();
        const int before = data->roomCoins;
        data->pendingRoomCoins = 235;  // the level-won dialog is up; the room screen has not credited it
        if (exits) {
            app.reset();
        } else {
            runner->enterBackground();
            // Moved rather than copied: the pending amount is 0 afterwards, so it cannot be
            // credited again later. This is checked only here, as the exit destroys the player
            // data and leaves just the file to read.
            EXPECT_EQ(data->pendingRoomCoins, 0);
            EXPECT_EQ(data->roomCoins, before + 235);
        }
        EXPECT_EQ(storedOnDisk("ROOMCOIN"), before + 235);
        // Does nothing after the exit case, where app is already empty.
        app.reset();
        runner.reset();
        resetAll();
        // The store in memory goes first and then its file, so the second round does not start
        // with the coins of the first.
        engine::Settings::destroyInstance();
        std::filesystem::remove(folder.storeFile());
    }
}

TEST_F(AppDelegateTest, ExitEndsTheSceneBeforeTheManagersGoAndFlushes) {
    ASSERT_TRUE(launch());
    frames(1);
    // Starts false, so it becomes true only if the callback ran and found all four managers still
    // set.
    bool managersAliveAtSceneExit = false;
    engine::Node* watcher = engine::Node::create();
    watcher->setOnExitCallback([&managersAliveAtSceneExit] {
        managersAliveAtSceneExit = s_GameData && s_LevelManager && s_SpawnManager && s_BoosterManager;
    });
    // Hung into the running scene, so its exit callback runs when that scene is ended.
    runningScene()->addChild(watcher);
    engine::Settings::instance().setInteger("probe", 33);  // not flushed

    app.reset();
    EXPECT_TRUE(managersAliveAtSceneExit);
    EXPECT_TRUE(engine::Director::instance().isEnded());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
    // Nothing may wait in the release pool once the managers are gone.
    EXPECT_EQ(engine::ReleasePool::pendingCount(), 0u);
    EXPECT_EQ(s_LevelManager, nullptr);
    EXPECT_EQ(s_GameData, nullptr);
    EXPECT_EQ(s_Localization, nullptr);
    EXPECT_EQ(s_ThemeManager, nullptr);
    EXPECT_EQ(s_SpawnManager, nullptr);
    EXPECT_EQ(s_BoosterManager, nullptr);
    // The value was only set in memory, so finding it on disk shows that the exit flushed the
    // store.
    EXPECT_EQ(storedOnDisk("probe"), 33);
}

TEST_F(AppDelegateTest, TheStartHookKeepsOneApplication) {
    // Made before the start, so that it catches the message logged while starting.
    engine::LogCapture capture;
    AppDelegate& first = startApplication();
    EXPECT_EQ(engine::Application::getInstance(), &first);
    EXPECT_TRUE(capture.contains("starting"));
    AppDelegate& second = startApplication();
    // The second start takes the place of the first application, so the first reference is not
    // used from here on.
    EXPECT_EQ(engine::Application::getInstance(), &second);
    stopApplication();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    // A stop with no application left must do nothing.
    stopApplication();
}

TEST(AppLevelType, IsZeroWithoutAPerLevelTable) {
    // Runs without a launch; level 0 and a negative level get the same 0 as ordinary ones.
    for (int level : {0, 1, 57, -3}) EXPECT_EQ(getLevelType(level), 0);
}
