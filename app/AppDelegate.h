// app/AppDelegate.h: the game's application object: launch, background and foreground, exit; the start hook.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/director/Application.h"

class BoosterManager;
class GameData;
class SpawnManager;
namespace pro {
class LevelManager;
class Localization;
class ThemeManager;
}  // namespace pro

/// Managers started at launch, kept only to delete them in order at exit (everybody else reaches them
/// through their own getInstance). Null before launch and after exit.
extern pro::LevelManager* s_LevelManager;
extern GameData* s_GameData;
extern pro::Localization* s_Localization;
extern pro::ThemeManager* s_ThemeManager;
extern SpawnManager* s_SpawnManager;
extern BoosterManager* s_BoosterManager;

/// The application. At launch it fixes the screen geometry (an 800 x 400 window titled "Roomvista" when
/// the engine has none, design resolution 1280 x 720 stretched to fit exactly, 60 frames a second),
/// starts every manager in a fixed order, gives the home progress its default, hides the banner and runs
/// the title scene. At exit (its destruction) the running scene ends first, then the managers are deleted
/// in a fixed order after the settings store was flushed.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "Roomvista";
    static constexpr engine::Rect kWindowRect{0, 0, 800, 400};
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 720;
    static constexpr float kFrameSeconds = 1.0f / 60;
    static constexpr const char* kMapSheet = "images/img_mapnav.plist";
    static constexpr const char* kLevelUiSheet = "images/img_ui_level.plist";

    AppDelegate() = default;
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    /// RGBA 8888, depth 24, stencil 8, no multisampling.
    void initGLContextAttrs(engine::SurfaceAttributes& attributes) override;
    /// The start-up sequence; false only when no window view could be made.
    bool applicationDidFinishLaunching() override;
    /// Pauses the director and the music, and flushes the settings store.
    void applicationDidEnterBackground() override;
    /// Resumes the director, and the music only when it was playing when the app went to the background
    /// and is still switched on: music the player or the game had paused stays paused.
    void applicationWillEnterForeground() override;

private:
    void startManagers();
    /// A save store that was damaged and moved aside is told to the player once, with where the copy is.
    void tellWhenTheSaveWasDamaged();
    void shutDown();

    bool _musicPlayingAtBackground = false;
};

/// The start hook: writes one debug line under the tag "main" and creates the application object, deleting
/// any made before. The object lives until stopApplication (the program calls it as it exits).
AppDelegate& startApplication();
/// Deletes the application object (exit: the running scene ends, then the managers go). Safe to call twice.
void stopApplication();

/// The "game_mode" of a level in the home content's per-level table; 0 when absent. Nothing calls it.
int getLevelType(int level);
