// A level played headless: level 10 (line pieces and bombs dropping in, pairs of them going off) played by
// autoplay from its start to its end, frames simulated without drawing: frames per second and the worst
// frame; and the cost of one hint search (the best move of a full 9 x 9 board).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"
#include "framework/ScaledLayer.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "match/Board.h"
#include "match/GameState.h"
#include "play/screen/GamePlayScene.h"
#include "play/board/MatchGameLayer.h"

namespace {

/// CPU time of this thread: a frame's own cost, not the time other processes of a busy machine took.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
constexpr int kBusyLevel = 10;

/// The running level screen; none outside one.
GamePlayScene* runningLevelScreen() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<GamePlayScene*>(child)) return screen;
    }
    return nullptr;
}

MatchGameLayer* runningBoardLayer() {
    GamePlayScene* screen = runningLevelScreen();
    return screen ? screen->getBoardLayer() : nullptr;
}

/// Times the frames the script driver runs while a level is in play (from the start banner's close until
/// the level screen starts to leave); the loading scenes and the building of the level screen are not
/// counted, nor is the frame that completes the level and builds the loading scene it leaves through.
class TimedRunner : public HeadlessScriptRunner {
public:
    using HeadlessScriptRunner::HeadlessScriptRunner;
    bool stepFrame() override {
        GamePlayScene* screen = runningLevelScreen();
        const bool inPlay = screen && !screen->isLeaving() && screen->getBoardLayer()->_phase >= MatchPhase::Playing;
        const bool endedBefore = GameState::_isEnded;
        const double start = threadSeconds();
        const bool ran = HeadlessScriptRunner::stepFrame();
        if (inPlay && screen->isLeaving()) return ran;  // the level's completion: the screen's own leaving
        const double seconds = threadSeconds() - start;
        if (inPlay && ran) {
            total += seconds;
            if (seconds > worst) {
                worst = seconds;
                worstAt = frames;
                worstWhat = !endedBefore && GameState::_isEnded ? "end banner" : GameState::_isBonusTime ? "bonus" : "play";
            }
            ++frames;
        }
        return ran;
    }
    double total = 0;
    double worst = 0;
    long frames = 0;
    long worstAt = 0;  // play frame number of the worst frame
    const char* worstWhat = "";
};

/// Empties every cache of files (pictures, sheets, fonts, layouts), as a new process starts.
void emptyFileCaches() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::LayoutReader::clearCache();
    engine::ReleasePool::drain();
}

/// Smallest, middle and largest of the figures (at least one).
void setSpread(benchmark::State& state, const std::string& name, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    state.counters[name + "_min"] = values.front();
    state.counters[name + "_median"] = values[values.size() / 2];
    state.counters[name + "_max"] = values.back();
}

/// A launched game on the real resources, a fresh data folder and silent audio; torn down in order.
class PlayWorld {
public:
    explicit PlayWorld(bool freshCaches = false) {
        if (freshCaches) emptyFileCaches();
        engine::Log::setThreshold(engine::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-play-XXXXXX").string();
        _folder = mkdtemp(pattern.data());
        engine::FileSystem& files = engine::FileSystem::instance();
        files.setResourceRoot(ROOMVISTA_RESOURCES);
        files.setWritablePath(_folder);
        engine::Audio::setBackend(std::make_unique<engine::SilentAudio>());
        runner = std::make_unique<engine::HeadlessRunner>();
        app = std::make_unique<AppDelegate>();
        launched = runner->launch(*app);
    }
    ~PlayWorld() {
        app.reset();
        runner.reset();
        engine::Director::instance().reset();
        engine::Scheduler::instance().reset();
        engine::ActionManager::instance().reset();
        engine::EventDispatcher::instance().reset();
        engine::ReleasePool::drain();
        pro::ScaledLayer::_rateYX = 0;
        engine::Settings::destroyInstance();
        engine::Audio::setBackend(nullptr);
        std::filesystem::remove_all(_folder);
    }

    /// The level screen's board layer once play has begun; none when it never does.
    MatchGameLayer* playingLayer() {
        for (int i = 0; i < 600; ++i) {
            MatchGameLayer* layer = runningBoardLayer();
            if (layer && layer->_phase == MatchPhase::Playing) return layer;
            runner->step(1);
        }
        return nullptr;
    }

    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<AppDelegate> app;
    bool launched = false;

private:
    std::string _folder;
};

}  // namespace

/// The figures of one level played by autoplay.
struct LevelRun {
    bool ok = false;
    std::string error;
    double total = 0, worst = 0;
    long frames = 0, worstAt = 0;
    const char* worstWhat = "";
};

/// Launches a game (with the file caches emptied first when `freshCaches`) and plays level 10 with `seed`
/// from its start to its end; only the level's play is timed by the benchmark.
LevelRun playBusyLevel(benchmark::State& state, bool freshCaches, uint32_t seed) {
    LevelRun run;
    PlayWorld world(freshCaches);
    if (!world.launched) {
        run.error = "the launch failed";
        return run;
    }
    engine::Random::seed(seed);
    TimedRunner timed(*world.runner);
    ScriptDriver driver(timed);
    addGameScriptCommands(driver);
    std::ostringstream out, err;
    driver.setOutput(out, err);
    state.ResumeTiming();
    const int code = driver.runText("start-level " + std::to_string(kBusyLevel) + "\nautoplay 1800\n", "play");
    state.PauseTiming();
    run.ok = code == 0;
    run.error = err.str();
    run.total = timed.total;
    run.worst = timed.worst;
    run.frames = timed.frames;
    run.worstAt = timed.worstAt;
    run.worstWhat = timed.worstWhat;
    return run;
}

/// Level 10 from the start banner to the level screen leaving, driven by autoplay; the frames are the
/// board layer's and everything else the game steps, without drawing.
static void BM_PlayBusyLevelByAutoplay(benchmark::State& state) {
    double total = 0, worst = 0, firstWorst = 0;
    long frames = 0;
    const char* worstWhat = "";
    uint32_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run = playBusyLevel(state, false, ++seed);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        if (seed == 1) {
            firstWorst = run.worst;  // the caches were empty before this run
        } else if (run.worst > worst) {
            worst = run.worst;
            worstWhat = run.worstWhat;
        }
        total += run.total;
        frames += run.frames;
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames) / std::max<double>(1, state.iterations()));
    state.counters["frames_per_s"] = benchmark::Counter(frames / std::max(total, 1e-9));
    state.counters["worst_frame_ms"] = benchmark::Counter(worst * 1000);
    state.counters["first_run_worst_ms"] = benchmark::Counter(firstWorst * 1000);
    state.SetLabel(std::string("worst frame in ") + worstWhat);
}
BENCHMARK(BM_PlayBusyLevelByAutoplay)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Level 10 as the first level of a process, every time: each run starts with the file caches empty (fonts,
/// pictures, sheets and layouts read again, as after a fresh start). The figures are the worst frame of
/// each run (min, median, max over the runs) and what it was.
static void BM_PlayFirstLevelOfAProcess(benchmark::State& state) {
    std::vector<double> worstMs;
    std::string worstWhat;
    uint32_t seed = 100;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run = playBusyLevel(state, true, ++seed);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        if (worstMs.empty() || run.worst * 1000 > *std::max_element(worstMs.begin(), worstMs.end())) {
            worstWhat = std::string(run.worstWhat) + " frame " + std::to_string(run.worstAt);
        }
        worstMs.push_back(run.worst * 1000);
        state.ResumeTiming();
    }
    setSpread(state, "worst_frame_ms", worstMs);
    state.SetLabel("largest in " + worstWhat);
}
BENCHMARK(BM_PlayFirstLevelOfAProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

/// One search for the best move (the hint's and autoplay's) on level 10's full board at the start of play.
static void BM_HintSearch(benchmark::State& state) {
    PlayWorld world;
    if (!world.launched || !startLevelFromHome(kBusyLevel)) {
        state.SkipWithError("no level to search");
        return;
    }
    MatchGameLayer* layer = world.playingLayer();
    if (!layer || !layer->_curBoard) {
        state.SkipWithError("the level did not reach play");
        return;
    }
    for (auto _ : state) {
        BoardMove move = layer->_curBoard->findBestMove();
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_HintSearch)->Unit(benchmark::kMicrosecond);
