// Start-up cost: from a new application object to the first drawn frame of the title scene, headless with
// offscreen GL drawing and SDL_mixer decoding every sound, cold (caches emptied) and warm.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudio.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"
#include "framework/ScaledLayer.h"
#include "host/Host.h"

namespace {

/// The set-up of one benchmark: drivers that need no display or sound card, the real resources, a fresh
/// data folder and a hidden GL context. Torn down at the benchmark's end, not at process exit, when the
/// engine's own statics may be gone already.
class StartupWorld {
public:
    StartupWorld() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
        setenv("SDL_DISKAUDIODELAY", "0", 0);
        engine::Log::setThreshold(engine::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-startup-XXXXXX").string();
        _folder = mkdtemp(pattern.data());
        engine::FileSystem& files = engine::FileSystem::instance();
        files.setResourceRoot(ROOMVISTA_RESOURCES);
        files.setWritablePath(_folder);
        _gl = engine::OffscreenGl::create();
    }
    ~StartupWorld() {
        engine::Settings::destroyInstance();
        engine::Audio::setBackend(nullptr);
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAll();  // while the GL context is still there
        _gl.reset();
        std::filesystem::remove_all(_folder);
    }
    engine::OffscreenGl* gl() { return _gl.get(); }

    /// Empties every cache the launch fills: sheets, textures, parsed layouts and decoded sounds.
    static void emptyCaches() {
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAll();
        engine::LayoutReader::clearCache();
        engine::Audio::setBackend(engine::MixerAudio::open(kGameSoundFormat));  // as the program opens it
    }

private:
    std::string _folder;
    std::unique_ptr<engine::OffscreenGl> _gl;
};

void resetEngine() {
    engine::Director::instance().reset();
    engine::Scheduler::instance().reset();
    engine::ActionManager::instance().reset();
    engine::EventDispatcher::instance().reset();
    engine::ReleasePool::drain();
    pro::ScaledLayer::_rateYX = 0;
}

void runStartup(benchmark::State& state, bool cold) {
    StartupWorld shared;
    if (!shared.gl()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    if (!cold) StartupWorld::emptyCaches();
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) StartupWorld::emptyCaches();
        state.ResumeTiming();

        auto runner = std::make_unique<engine::HeadlessRunner>();
        engine::attachOffscreenRendering(*runner, *shared.gl());
        auto app = std::make_unique<AppDelegate>();
        if (!runner->launch(*app)) {
            state.SkipWithError("the launch failed");
            break;
        }
        runner->step(1);  // the title scene enters and is drawn

        state.PauseTiming();
        app.reset();
        runner.reset();
        resetEngine();
        state.ResumeTiming();
    }
}

}  // namespace

/// Everything loaded from the files: 91 sounds decoded, three sheets and the title's pictures uploaded.
static void BM_StartupToFirstTitleFrameCold(benchmark::State& state) {
    runStartup(state, true);
}
BENCHMARK(BM_StartupToFirstTitleFrameCold)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A second start in the same process: sounds, sheets, textures and layouts come from the caches.
static void BM_StartupToFirstTitleFrameWarm(benchmark::State& state) {
    runStartup(state, false);
}
BENCHMARK(BM_StartupToFirstTitleFrameWarm)->Unit(benchmark::kMillisecond)->Iterations(20);
