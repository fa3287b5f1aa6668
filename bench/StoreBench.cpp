// Settings store costs: a set (memory only), a flush of one change, a flush of a level's worth of changes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace {
/// A store in a fresh temporary folder, holding the keys a played-through game has (about 300).
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-bench-XXXXXX").string();
        _folder = mkdtemp(pattern.data());
        _settings.open(_folder + "/settings.sqlite");
        for (int level = 1; level <= 150; ++level) {
            _settings.setInteger("score" + std::to_string(level), level * 1000);
            _settings.setInteger("star" + std::to_string(level), 3);
        }
        _settings.flush();
    }
    ~BenchStore() {
        _settings.close();
        std::filesystem::remove_all(_folder);
    }
    engine::Settings& settings() { return _settings; }

private:
    std::string _folder;
    engine::Settings _settings;
};
}  // namespace

static void BM_SettingsSetInteger(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) store.settings().setInteger("coin", ++value);
}
BENCHMARK(BM_SettingsSetInteger);

static void BM_SettingsGetInteger(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store.settings().getInteger("score75"));
}
BENCHMARK(BM_SettingsGetInteger);

// What GameData::plusCoin does: one value written and committed to the disk.
static void BM_SettingsSetAndFlushOne(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        store.settings().setInteger("coin", ++value);
        store.settings().flush();
    }
}
BENCHMARK(BM_SettingsSetAndFlushOne)->Unit(benchmark::kMicrosecond);

// A level won: top level, score, stars and coins written, then one flush.
static void BM_SettingsFlushLevelPass(benchmark::State& state) {
    BenchStore store;
    int level = 0;
    for (auto _ : state) {
        level = level % 150 + 1;
        store.settings().setInteger("toplevel", level + 1);
        store.settings().setInteger("score" + std::to_string(level), level * 1100);
        store.settings().setInteger("star" + std::to_string(level), 3);
        store.settings().setInteger("coin", level * 2);
        store.settings().flush();
    }
}
BENCHMARK(BM_SettingsFlushLevelPass)->Unit(benchmark::kMicrosecond);
