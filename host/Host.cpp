// host/Host.cpp: command-line parsing and the headless or windowed run of the application.
#include "host/Host.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Random.h"
#include "engine/director/Application.h"
#include "engine/store/Settings.h"
#include "host/ScriptDriver.h"
#ifdef ROOMVISTA_HAVE_SDL_HOST
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/render/GLRenderer.h"
#include "host/WindowScriptRunner.h"
#endif
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// The list lives inside the function, so it is built on first use whatever the start-up order of
// other globals. Its first entry has a special part: holdsResources uses it to recognise a
// resource folder, and findResources names it when no folder fits.
std::vector<std::string>& requiredAssets() {
    static std::vector<std::string> paths;
    return paths;
}

bool isFile(const std::string& path) {
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as no file instead of
    // throwing.
    return std::filesystem::is_regular_file(path, error);
}

/// The folder of the running program ("" when it cannot be told).
std::string programFolder() {
    std::error_code error;
    // On Linux this link points at the running executable. Where it cannot be read the result is
    // empty, and findResources leaves out the folder beside the program.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

/// Whether `folder` holds the game's resources (the first required asset); any folder when none is set.
bool holdsResources(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return false;
    // One file is enough to recognise the folder; missingAssets checks the full list once a folder
    // has been chosen.
    return requiredAssets().empty() || isFile(folder + "/" + requiredAssets().front());
}

/// The required assets `root` lacks, each logged once; empty when it has them all.
std::vector<std::string> missingAssets(const std::string& root) {
    std::vector<std::string> missing;
    for (const std::string& path : requiredAssets()) {
        if (isFile(root + "/" + path)) continue;
        missing.push_back(path);
        std::cerr << "roomvista: missing game file " << root << "/" << path << "\n";
    }
    return missing;
}

// Takes plain decimal digits up to and including `max`, and leaves `value` untouched on failure.
// The digit test comes first because strtoull would accept leading spaces and signs, and would
// turn "-1" into a huge number.
bool parseNumber(const std::string& text, uint64_t max, uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // left there would make a good number look bad.
    errno = 0;
    unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed > max) return false;
    value = parsed;
    return true;
}

/// Splits "--name=value" and "--name value"; false (with `error`) when a value is missing.
bool takeValue(int argc, char** argv, int& i, const std::string& name, const std::string& arg,
               std::string& value, std::string& error) {
    // For "--seed=7" the name is the six characters "--seed", the character at index 6 is '=', and
    // the value is "7". "--seed=" succeeds with an empty value, which the caller has to reject.
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= argc) {
        error = "option " + name + " needs a value";
        return false;
    }
    // Moving the caller's index on keeps the value from being read as the next option. The value
    // is taken as it stands, even when it begins with dashes.
    value = argv[++i];
    return true;
}

/// The whole script, read once (a script may come through a pipe, which reads only once); nullopt, with a
/// line naming it, when it cannot be read.
std::optional<std::string> readScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << path << ": cannot read the script" << std::endl;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Launches the app, then runs one of three ways: a script when one is given, a fixed number of
// frames when only --frames is given, or one second's worth of frames at a time until the app
// ends. A failed launch or an unreadable script returns 1; a script otherwise supplies the exit
// code, and the other two ways return 0.
int runHeadless(engine::Application& app, const HostOptions& options,
                const std::function<void(ScriptDriver&)>& addScriptCommands) {
    engine::HeadlessRunner runner;
    if (!runner.launch(app)) return 1;
    // The app seeds the random source from the clock at launch: a fixed seed is applied again after it.
    if (options.seed) engine::Random::seed(*options.seed);
    int code = 0;
    if (!options.scriptPath.empty()) {
        std::optional<std::string> script = readScript(options.scriptPath);
        // The app is already running at this point, so giving up has to shut it down and release
        // the settings just as the normal end does.
        if (!script) {
            runner.shutdown();
            engine::Settings::destroyInstance();
            return 1;
        }
#ifdef ROOMVISTA_HAVE_SDL_HOST
        // Screenshots need GL: a hidden offscreen context, made only for scripts that take them. The
        // frames themselves are not drawn; each screenshot draws the scene once.
        std::unique_ptr<engine::OffscreenGl> gl;
        // The script's text is searched before it runs, so a script without screenshots needs no
        // GL context at all.
        if (ScriptDriver::usesCommand(*script, "screenshot")) gl = engine::OffscreenGl::create();
        if (gl) {
            // The handler holds a plain pointer while `gl` keeps ownership, so the handler must be
            // removed before `gl` goes out of scope.
            engine::OffscreenGl* context = gl.get();
            runner.setScreenshotHandler([context](const std::string& path) {
                context->makeCurrent();
                return engine::saveScreenshot(context->renderer(), path);
            });
        }
#endif
        ScriptDriver driver(runner);
        driver.setFrameLimit(options.frames.value_or(0));
        // The game's own commands have to be on the driver before the script runs, since the
        // script may use them from its first line. An empty function adds none.
        if (addScriptCommands) addScriptCommands(driver);
        code = driver.runText(*script, options.scriptPath);
        // Dropping the handler first means nothing can reach the GL context through it during the
        // shutdown or after the context has gone.
        runner.setScreenshotHandler({});
        runner.shutdown();  // scenes go before the GL context does
    } else if (options.frames) {
        // --frames accepts 64-bit counts but step takes an int, so larger values are cut to the
        // int maximum: 5000000000 becomes 2147483647 instead of wrapping in the cast.
        runner.step(static_cast<int>(std::min<uint64_t>(*options.frames, INT32_MAX)));
    } else {
        while (!runner.isEnded()) runner.step(engine::HeadlessRunner::kFramesPerSecond);
    }
    runner.shutdown();
    engine::Settings::destroyInstance();
    return code;
}

#ifdef ROOMVISTA_HAVE_SDL_HOST
/// The script played in a desktop window: one script frame per window frame, the window's own clock.
int runWindowScript(engine::Application& app, const HostOptions& options,
                    const std::function<void(ScriptDriver&)>& addScriptCommands) {
    // Reading the script before the runner is made lets an unreadable one return 1 without
    // anything to shut down.
    std::optional<std::string> script = readScript(options.scriptPath);
    if (!script) return 1;
    WindowScriptRunner runner(app);
    ScriptDriver driver(runner);
    driver.setFrameLimit(options.frames.value_or(0));
    if (addScriptCommands) addScriptCommands(driver);
    int code = runner.run([&] {
        // The first frame's hook runs after the launch, which seeds the random source from the clock.
        if (options.seed) engine::Random::seed(*options.seed);
        return driver.runText(*script, options.scriptPath);
    });
    engine::Settings::destroyInstance();
    return code;
}
#endif

}  // namespace

// Printed to standard output for --help, and to the error stream after the message about a bad
// command line.
const char* hostUsage() {
    return "usage: roomvista [options]\n"
           "  --headless          run without a window, on the virtual clock (60 frames a second)\n"
           "  --script FILE       play a script (see docs/scripts.md), in a window unless --headless\n"
           "  --seed N            fix the random source\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      the writable folder for the settings store\n"
           "  --resources DIR     the folder holding the game's assets\n"
           "  --sandbox-purchases approve|decline  answer sandbox purchases without asking\n"
           "  --level N           start straight into level N\n"
           "  --dev-keys          developer keys on the level screen: 0 wins, 1 fails, 2 marks the level failed\n"
           "                      (debug builds only)\n"
           "  --help              this text\n";
}

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. A variable that
// is set but empty counts as unset; otherwise the path would start at the file system's root. With
// HOME=/home/me the result is /home/me/.local/share/roomvista.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/roomvista";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/roomvista";
    return "roomvista-data";
}

// Reads the arguments from left to right and stops at the first bad one, returning nullopt with
// `error` filled in. When a valued option is repeated, the last one wins. An option that is not
// given keeps the default in HostOptions.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Without an '=' the search gives npos and the substring is the whole argument, so both
        // spellings of an option yield the same name.
        std::string name = arg.substr(0, arg.find('='));
        std::string value;
        uint64_t number = 0;
        // Plain flags are compared with the whole argument, not the name, so "--headless=1" falls
        // through to the unknown-option error.
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--dev-keys") {
            options.devKeys = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (name == "--script" || name == "--data-dir" || name == "--resources") {
            if (!takeValue(argc, argv, i, name, arg, value, error)) return std::nullopt;
            // An empty path means "not given" to the code that uses these options, so
            // "--data-dir=" is refused here instead of quietly selecting the default.
            if (value.empty()) {
                error = "option " + name + " needs a value";
                return std::nullopt;
            }
            (name == "--script" ? options.scriptPath : name == "--data-dir" ? options.dataDir : options.resourcesDir) = value;
        } else if (name == "--sandbox-purchases") {
            if (!takeValue(argc, argv, i, name, arg, value, error)) return std::nullopt;
            if (value != "approve" && value != "decline") {
                error = "option --sandbox-purchases takes approve or decline, not '" + value + "'";
                return std::nullopt;
            }
            options.sandboxPurchases = value;
        } else if (name == "--level") {
            if (!takeValue(argc, argv, i, name, arg, value, error)) return std::nullopt;
            // The upper bound makes the cast to int below lossless, and the second test turns away
            // 0, which parseNumber accepts.
            if (!parseNumber(value, INT32_MAX, number) || number < 1) {
                error = "option --level needs a level number from 1, not '" + value + "'";
                return std::nullopt;
            }
            options.level = static_cast<int>(number);
        } else if (name == "--seed" || name == "--frames") {
            if (!takeValue(argc, argv, i, name, arg, value, error)) return std::nullopt;
            // A seed must fit the 32 bits it is stored in, while a frame count may use all 64. A
            // seed of 4294967296 is thus an error, not a silent 0.
            uint64_t max = name == "--seed" ? UINT32_MAX : UINT64_MAX;
            if (!parseNumber(value, max, number)) {
                error = "option " + name + " needs a whole number, not '" + value + "'";
                return std::nullopt;
            }
            if (name == "--seed") options.seed = static_cast<uint32_t>(number);
            else options.frames = number;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

// Replaces the whole list, and must be called before runHost to affect its checks. Put a file
// first that marks the resource folder beyond doubt. With an empty list, any existing folder is
// accepted and no file is reported missing.
void setRequiredAssets(std::vector<std::string> paths) {
    requiredAssets() = std::move(paths);
}

// Returns the first suitable folder as an absolute path, or "" with `error` naming the folders
// tried. --resources comes before ROOMVISTA_RESOURCES, and either one is tried alone: a wrong
// folder given by hand is an error, not a reason to fall back to another copy.
std::string findResources(const HostOptions& options, std::string& error) {
    std::vector<std::string> tried;
    const char* fromEnvironment = std::getenv("ROOMVISTA_RESOURCES");
    if (!options.resourcesDir.empty()) {
        tried.push_back(options.resourcesDir);
    } else if (fromEnvironment && *fromEnvironment) {
        tried.push_back(fromEnvironment);
    } else {
        if (std::string folder = programFolder(); !folder.empty()) {
            // For a program in /opt/game/bin this becomes /opt/game/share/roomvista/resources, the
            // usual layout of an installed program.
            tried.push_back(folder + "/../share/roomvista/resources");
        }
#ifdef ROOMVISTA_BUILT_IN_RESOURCES
        tried.push_back(ROOMVISTA_BUILT_IN_RESOURCES);
#endif
        // The last resort is relative to the working directory, so it depends on where the program
        // is started.
        tried.push_back("resources");
    }
    for (const std::string& folder : tried) {
        // The absolute form stays valid if the working directory changes later. Normalising folds
        // the ".." by text alone, without following links.
        if (holdsResources(folder)) return std::filesystem::absolute(folder).lexically_normal().string();
    }
    error = "no game resources found (looked for ";
    error += requiredAssets().empty() ? std::string("a folder") : requiredAssets().front();
    error += " in";
    for (const std::string& folder : tried) {
        error += " " + std::filesystem::absolute(folder).lexically_normal().string();
    }
    error += ")";
    return "";
}

// Parses the options, finds and checks the resources, sets the writable folder and seed, then
// picks the kind of run. It returns 2 for a bad command line, 0 after --help and 1 when resources
// are missing; otherwise the chosen run decides the code.
int runHost(int argc, char** argv, engine::Application& app,
            const std::function<void(ScriptDriver&)>& addScriptCommands) {
    std::string error;
    std::optional<HostOptions> options = parseHostOptions(argc, argv, error);
    if (!options) {
        std::cerr << "roomvista: " << error << "\n" << hostUsage();
        return 2;
    }
    if (options->help) {
        std::cout << hostUsage();
        return 0;
    }
    engine::FileSystem& files = engine::FileSystem::instance();
    const std::string resources = findResources(*options, error);
    if (resources.empty()) {
        std::cerr << "roomvista: " << error << "\n";
        return 1;
    }
    files.setResourceRoot(resources);
    // Missing files end a headless run with 1, while a windowed run shows a message and carries
    // on. The message names the first missing file; missingAssets has already logged each of them.
    if (std::vector<std::string> missing = missingAssets(resources); !missing.empty()) {
        if (options->headless) {
            std::cerr << "roomvista: " << missing.size() << " game file(s) missing in " << resources << "\n";
            return 1;
        }
        engine::MessageBox::show("Some of the game's files are missing (" + missing.front() +
                                     (missing.size() > 1 ? " and others" : "") + "); it may not show properly.",
                                 "Roomvista");
    }
    // The settings store lives in this folder, so it is set before any of the runs launches the
    // app.
    files.setWritablePath(options->dataDir.empty() ? defaultDataDir() : options->dataDir);
    if (options->seed) engine::Random::seed(*options->seed);

    if (!options->headless) {
#ifdef ROOMVISTA_HAVE_SDL_HOST
        // A script in a window has its own runner, because the script and the window must advance
        // frame by frame together.
        if (!options->scriptPath.empty()) return runWindowScript(app, *options, addScriptCommands);
        engine::SdlHostOptions window;
        window.maxFrames = options->frames.value_or(0);
        return engine::runSdlHost(app, window);
#else
        // A build without the desktop window goes on to the headless run below, with the same
        // options.
        std::cerr << "roomvista: this build has no desktop window; running headless\n";
#endif
    }
    return runHeadless(app, *options, addScriptCommands);
}
