// app/AppDelegate.cpp: the start-up sequence, background and foreground, and the ordered exit.
#include "app/AppDelegate.h"

#include <cstdlib>
#include <memory>

#include "app/services/AppGlobals.h"
#include "app/services/BoosterManager.h"
#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "app/StartScene.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/store/Settings.h"
#include "framework/Framework.h"
#include "framework/LevelManager.h"
#include "framework/Localization.h"
#include "framework/SoundManager.h"
#include "framework/SoundTable.h"
#include "framework/ThemeManager.h"
#include "home/DwellcraftData.h"
#include "home/JsonUtil.h"
#include "match/LevelFactory.h"
#include "pieces/SpawnManager.h"

// Takes the game from launch to exit. The launch callback needs a window view first, then sets the
// design size, starts the managers and runs the title scene. The managers are reached here through
// the globals below, which stay null until startManagers has run; the background and exit paths
// test them for that reason. Going to the background and shutting down both credit pending coins
// before flushing the save. The application object is held by one owner, and destroying it runs
// the ordered exit.
pro::LevelManager* s_LevelManager = nullptr;
GameData* s_GameData = nullptr;
pro::Localization* s_Localization = nullptr;
pro::ThemeManager* s_ThemeManager = nullptr;
SpawnManager* s_SpawnManager = nullptr;
BoosterManager* s_BoosterManager = nullptr;

namespace {
constexpr const char* kTag = "app";

// A function-local static is built on the first call, so the owner exists whenever
// startApplication asks for it, whatever the initialization order of other files.
std::unique_ptr<AppDelegate>& applicationOwner() {
    static std::unique_ptr<AppDelegate> owner;
    return owner;
}
}  // namespace

void AppDelegate::initGLContextAttrs(engine::SurfaceAttributes& attributes) {
    attributes = engine::SurfaceAttributes{8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // A view that the engine already has is kept; kWindowRect matters only when there is none.
    if (!director.hasWindowView()) {
        engine::WindowView* view = engine::WindowView::createWithRect(kWindowTitle, kWindowRect, 1.0f);
        if (!view) {
            engine::Log::error(kTag, "no window view could be made: the game cannot start");
            // Leaving here means startManagers has not run, so the manager globals are still null
            // and shutDown skips their steps.
            return false;
        }
        director.setWindowView(view);
    }
    engine::WindowView* view = director.getWindowView();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    engine::Size design = view->getDesignResolutionSize();
    // Read back from the view and stored before any scene is built: fixScale does nothing while
    // these are 0, and goCenter would place nodes at the origin.
    SCREEN_WIDTH_1 = static_cast<int32_t>(design.width);
    SCREEN_HEIGHT_1 = static_cast<int32_t>(design.height);
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameSeconds);

    startManagers();
    initialize_home();
    AfxInitDwellcraftData();
    GGBridge::hideBanner();
    GGBridge::init();
    director.runWithScene(StartScene::createScene());
    return true;
}

void AppDelegate::tellWhenTheSaveWasDamaged() {
    const std::string backup = engine::Settings::instance().takeDamagedBackup();
    if (backup.empty()) return;
    engine::MessageBox::show("Your saved progress could not be read, so the game starts afresh. A copy of "
                             "the damaged save was kept at " + backup + ".",
                             "Saved progress");
}

void AppDelegate::startManagers() {
    RorAvo_Initialize();
    pro::SoundManager::init(kMusicFileCount, gszMusicFilenames, kSoundFileCount, gszSoundFilenames);
    pro::SoundManager::preloadSounds();
    s_LevelManager = pro::LevelManager::getInstance();
    // The level manager takes ownership of the factory through the unique_ptr.
    s_LevelManager->setFactory(std::make_unique<LevelFactory>());
    s_GameData = GameData::getInstance();
    tellWhenTheSaveWasDamaged();
    s_Localization = pro::Localization::getInstance();
    s_Localization->init(0, nullptr, nullptr, pro::Localization::DataFormat::Text,
                         pro::Localization::kDefaultSettingsKey);
    s_ThemeManager = pro::ThemeManager::getInstance();
    s_ThemeManager->init(0, pro::ThemeManager::kDefaultSettingsKey);
    s_SpawnManager = SpawnManager::getInstance();
    s_SpawnManager->preloadResources();
    s_BoosterManager = BoosterManager::getInstance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kMapSheet);
    frames.addSpriteFramesWithFile(kLevelUiSheet);
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    // Asked before the pause below, because afterwards the answer would no longer tell whether
    // music was playing when the app left the foreground.
    _musicPlayingAtBackground = engine::Audio::isMusicPlaying();
    pro::SoundManager::pauseBgMusic();
    // The app may be killed in the background: what was written must be on disk, and a won reward the
    // room screen has not credited yet is credited now.
    if (s_GameData) {
        // Credited before the flush, so that the same write carries the coins to disk.
        s_GameData->settlePendingRoomCoins();
        s_GameData->flush();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    if (_musicPlayingAtBackground) pro::SoundManager::resumeBgMusic();
    // Cleared so that another foreground call without a background call in between does not resume
    // music.
    _musicPlayingAtBackground = false;
}

AppDelegate::~AppDelegate() {
    shutDown();
}

// Ends the scenes, saves, then deletes the managers. Saving has to come before
// GameData::destroyInstance, since it goes through that object. Each manager is tested on its own,
// so an application that never finished launching can be destroyed too.
void AppDelegate::shutDown() {
    // Scenes hold callbacks into the managers: they end (and the release pool drains) before any goes.
    engine::Director::instance().end();
    if (s_GameData) {
        s_GameData->settlePendingRoomCoins();  // a won reward the room screen never showed is kept
        s_GameData->flush();
    }
    if (s_LevelManager) pro::LevelManager::destroyInstance();
    if (s_GameData) GameData::destroyInstance();
    if (s_Localization) pro::Localization::destroyInstance();
    if (s_ThemeManager) pro::ThemeManager::destroyInstance();
    if (s_SpawnManager) SpawnManager::destroyInstance();
    if (s_BoosterManager) BoosterManager::destroyInstance();
    // Reset because the globals outlive the application object: startApplication can make another
    // one, whose callbacks must find null until its own startManagers has run.
    s_LevelManager = nullptr;
    s_GameData = nullptr;
    s_Localization = nullptr;
    s_ThemeManager = nullptr;
    s_SpawnManager = nullptr;
    s_BoosterManager = nullptr;
}

AppDelegate& startApplication() {
    engine::Log::debug("main", "starting the application");
    std::unique_ptr<AppDelegate>& owner = applicationOwner();
    // The old object goes first, so its shutDown is complete before the new one is constructed.
    // Assigning directly would build the new object while the old one still held the managers.
    owner.reset();
    owner = std::make_unique<AppDelegate>();
    return *owner;
}

void stopApplication() {
    // Resetting an empty owner does nothing, which makes a second call harmless.
    applicationOwner().reset();
}

// Looks up with find, so asking for an unknown level adds no entry to the table. The value is
// stored as text: "3" gives 3, while text that does not start with a number gives 0, the same as a
// missing entry.
int getLevelType(int level) {
    auto found = JsonUtil::m_mapLd.find(level);
    if (found == JsonUtil::m_mapLd.end()) return 0;
    auto mode = found->second.find("game_mode");
    return mode == found->second.end() ? 0 : std::atoi(mode->second.c_str());
}
