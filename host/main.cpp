// host/main.cpp: the desktop program roomvista: the start hook, the game's script commands and the host's
// run.
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/schedule/Scheduler.h"
#include "host/GameScriptCommands.h"
#include "host/Host.h"
#include "host/ScriptDriver.h"
#include "host/desktop_java/DesktopJava.h"
#include "play/screen/GamePlayScene.h"

namespace {
/// What the command line asks of the desktop around the game: real sound for a windowed run (headless ones
/// stay on the silent recorder), and message boxes only when a player is there to answer them.
struct DesktopChoices {
    bool sound = false;
    bool askPlayer = false;
    std::string purchases;
    bool devKeys = false;
    std::optional<int> level;  // --level N
};

DesktopChoices desktopChoices(int argc, char** argv) {
    std::string error;
    std::optional<HostOptions> options = parseHostOptions(argc, argv, error);
    if (!options || options->help) return {};
    bool windowed = !options->headless;
    return {windowed, windowed && options->scriptPath.empty(), options->sandboxPurchases, options->devKeys,
            options->level};
}
}  // namespace

/// The files without which the game cannot show itself; the level list first (it marks the folder).
const std::vector<std::string> kCoreAssets = {
    "level/levels.txt",          "images/img_game_candy.plist", "images/img_game_candy.png",
    "images/img_game_board.plist", "images/img_game_board.png", "images/img_mapnav.plist",
    "images/img_mapnav.png",     "images/img_ui_level.plist",  "images/img_ui_level.png",
    "fonts/Cooper Black.ttf",    "fonts/Berlin Sans FB Demi.ttf", "fonts/fnt_common.fnt",
    "fonts/fnt_common.png",
};

int main(int argc, char** argv) {
    setRequiredAssets(kCoreAssets);
    // The desktop Java side answers the game's calls from the launch on (banner, purchases, exit prompt).
    DesktopChoices choices = desktopChoices(argc, argv);
    DesktopJavaOptions java;
    java.askPlayer = choices.askPlayer;
    if (auto answer = parseSandboxPurchases(choices.purchases)) java.purchases = *answer;
    installDesktopJava(java);
    if (choices.sound) engine::Audio::useBestBackend(kGameSoundFormat);
    GamePlayScene::_devKeysEnabled = choices.devKeys;
    AppDelegate& app = startApplication();
    if (choices.level) {
        // The first frame after the launch goes into the level, as the script command start-level does.
        engine::Scheduler::instance().performInMainThread([level = *choices.level] {
            if (!startLevelFromHome(level)) engine::Log::error("roomvista", "--level %d: no such level", level);
        });
    }
    int code = runHost(argc, argv, app, addGameScriptCommands);
    uninstallDesktopJava();
    stopApplication();
    engine::Audio::setBackend(nullptr);  // closes the audio device after the game let go of its sounds
    return code;
}
