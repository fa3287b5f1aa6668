// host/Host.h: the desktop program's command line and its start, in a window or headless, scripted or not.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
class Application;
}
class ScriptDriver;

/// What the command line asked for.
struct HostOptions {
    bool headless = false;          // --headless: no window, the virtual clock
    std::string scriptPath;         // --script FILE: drive the run with a script (in the window unless headless)
    std::optional<uint32_t> seed;   // --seed N: fixes engine::Random
    std::optional<uint64_t> frames; // --frames N: stop after N frames
    std::string dataDir;            // --data-dir DIR: the writable folder (settings store)
    std::string resourcesDir;       // --resources DIR: the asset root
    std::string sandboxPurchases;   // --sandbox-purchases approve|decline: how the desktop answers purchases
    bool devKeys = false;           // --dev-keys: the level screen's developer keys (debug builds only)
    std::optional<int> level;       // --level N: start straight into level N (as start-level does)
    bool help = false;              // --help
};

/// Parses argv (argv[0] is the program). On a bad command line returns nullopt and sets `error`.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);

/// The default writable folder: $XDG_DATA_HOME/roomvista, else $HOME/.local/share/roomvista, else
/// ./roomvista-data.
std::string defaultDataDir();

/// The files without which the game cannot show itself (its level list, piece and board sheets, fonts).
/// A folder is the game's resources when it holds the first of them; the rest missing is reported file by
/// file. Set by the program before runHost; empty (the default) accepts any folder.
void setRequiredAssets(std::vector<std::string> paths);

/// Where the resources are: the --resources folder when given; else $ROOMVISTA_RESOURCES; else the first of
/// the installed folder beside the program (../share/roomvista/resources), the build's own resources and
/// ./resources that holds the first required asset. Empty, with `error` saying which folders were tried,
/// when none does.
std::string findResources(const HostOptions& options, std::string& error);

/// The format every sound of the game is made in, 22.05 kHz mono, in which a window's audio device mixes:
/// each effect is decoded once into the device's format, so it then takes a quarter of its size at
/// 44.1 kHz stereo, and what is heard is the same.
inline constexpr engine::AudioFormat kGameSoundFormat{22050, 1};

/// The usage text printed by --help and on a bad command line.
const char* hostUsage();

/// Runs the program with `app`: parses the command line, sets up the file system and the random
/// source, then runs headless or in a desktop window, with the script if there is one. Returns the process
/// exit code: 0 on success, 1 when a script failed or the app did not launch, 2 on a bad command line.
/// `addScriptCommands`, when set, registers the game's own script commands on the driver.
int runHost(int argc, char** argv, engine::Application& app,
            const std::function<void(ScriptDriver&)>& addScriptCommands = {});
