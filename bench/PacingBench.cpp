// Frame pacing in a window: level 10 played by autoplay in an SDL window (offscreen driver, llvmpipe) in
// real time; the figures are the spacing of the window's frames and the share of them that came later
// than 17.5 ms after the one before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "host/WindowScriptRunner.h"

namespace {

constexpr double kLateSeconds = 0.0175;

/// Notes when each window frame begins (the script is stepped once before every window frame).
class FrameClock : public WindowScriptRunner {
public:
    using WindowScriptRunner::WindowScriptRunner;
    bool stepFrame() override {
        starts.push_back(std::chrono::steady_clock::now());
        return WindowScriptRunner::stepFrame();
    }
    std::vector<std::chrono::steady_clock::time_point> starts;
};

}  // namespace

/// One window run of level 10 from the title to its end, driven by autoplay.
static void BM_WindowPacingBusyLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::setThreshold(engine::LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-pacing-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
    engine::FileSystem::instance().setWritablePath(folder);
    engine::Audio::setBackend(std::make_unique<engine::SilentAudio>());
    long frames = 0, late = 0;
    std::vector<double> gapsMs;
    for (auto _ : state) {
        AppDelegate& app = startApplication();
        FrameClock clock(app);
        ScriptDriver driver(clock);
        addGameScriptCommands(driver);
        std::ostringstream out, err;
        driver.setOutput(out, err);
        const int code = clock.run([&] { return driver.runText("start-level 10\nautoplay 1800\n", "pacing"); });
        stopApplication();
        if (code != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        // The frames of the level's play: the first 60 (the launch, the level screen being built) are left out.
        for (std::size_t i = 61; i < clock.starts.size(); ++i) {
            const double gap = std::chrono::duration<double>(clock.starts[i] - clock.starts[i - 1]).count();
            gapsMs.push_back(gap * 1000);
            ++frames;
            late += gap > kLateSeconds ? 1 : 0;
        }
    }
    engine::Settings::destroyInstance();
    engine::Audio::setBackend(nullptr);
    std::filesystem::remove_all(folder);
    std::sort(gapsMs.begin(), gapsMs.end());
    if (!gapsMs.empty()) {
        state.counters["gap_ms_min"] = gapsMs.front();
        state.counters["gap_ms_median"] = gapsMs[gapsMs.size() / 2];
        state.counters["gap_ms_max"] = gapsMs.back();
    }
    state.counters["frames"] = double(frames);
    state.counters["late_percent"] = frames ? 100.0 * double(late) / double(frames) : 0;
}
BENCHMARK(BM_WindowPacingBusyLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
