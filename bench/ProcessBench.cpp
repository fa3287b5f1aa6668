// The real program started as a process: the time from its start to its first drawn title frame (the
// script driver's first screenshot, whose file is made when that frame is drawn) in a window and headless, the whole
// process from start to exit, and the memory of a level played in a window. Each run is a fresh process
// with a fresh data folder, so nothing is warm but the operating system's file cache.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProcessRun {
    bool ok = false;
    double wallSeconds = 0;       // start to exit
    double firstFrameSeconds = 0;  // start to the first screenshot's file being made; 0 without one
    double cpuSeconds = 0;  // user + system of the child
    double peakMiB = 0;     // its largest resident size
    std::vector<double> residentMiB;  // VmRSS sampled every 100 ms from `sampleAfterSeconds` on
};

/// The resident size of a running process (VmRSS of /proc/PID/status) in MiB; 0 when it cannot be read.
double residentMiB(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // kB
    }
    return 0;
}

/// A fresh data folder for one run, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-process-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~DataFolder() { std::filesystem::remove_all(_path); }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

double realSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);  // the clock file times are written in
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// When a file was made (its birth time; the last write where the file system keeps none), on the
/// real-time clock; 0 when there is no such file. The screenshot's file is made once the frame is drawn
/// and read back, before the picture is encoded.
double createdAt(const std::string& path) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return 0;
    const statx_timestamp& t = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// Runs the program with `arguments` (after the resource and data options) and waits for it; `picture`
/// is the screenshot its script writes first, if any. With `sampleAfterSeconds` above 0 its resident
/// size is sampled from then on until it exits.
ProcessRun runProgram(std::vector<std::string> arguments, const std::string& picture = "",
                      double sampleAfterSeconds = 0) {
    DataFolder data;
    // ROOMVISTA_BENCH_PROGRAM names another build of the program to compare with (an earlier one).
    const char* other = std::getenv("ROOMVISTA_BENCH_PROGRAM");
    std::vector<std::string> all = {other && *other ? other : ROOMVISTA_PROGRAM, "--resources", ROOMVISTA_RESOURCES, "--data-dir",
                                    data.path()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    if (!picture.empty()) std::filesystem::remove(picture);
    const double realStart = realSeconds();
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    for (;;) {
        const pid_t done = wait4(child, &status, sampleAfterSeconds > 0 ? WNOHANG : 0, &usage);
        if (done == child) break;
        if (done != 0) return run;
        if (elapsed() >= sampleAfterSeconds) {
            if (const double resident = residentMiB(child); resident > 0) run.residentMiB.push_back(resident);
        }
        timespec pause{0, 100'000'000};
        nanosleep(&pause, nullptr);
    }
    run.wallSeconds = elapsed();
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!picture.empty()) {
        const double written = createdAt(picture);
        run.ok = run.ok && written > 0;
        run.firstFrameSeconds = written - realStart;
    }
    return run;
}

/// Drivers that need no display or sound card: SDL's offscreen video (a real GL context on llvmpipe, the
/// same window code path) and disk audio into /dev/null (SDL_mixer decodes every sound as on a device).
void useDisplaylessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    setenv("SDL_DISKAUDIODELAY", "0", 0);
}

/// Times `arguments` run after run: the iteration time is the first frame when `picture` is given, else
/// the whole process; the other figures are counters.
void timeProcess(benchmark::State& state, const std::vector<std::string>& arguments,
                 const std::string& picture = "") {
    useDisplaylessDrivers();
    double cpu = 0, peak = 0, whole = 0;
    std::vector<double> timed;  // ms, run by run
    for (auto _ : state) {
        ProcessRun run = runProgram(arguments, picture);
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        const double seconds = picture.empty() ? run.wallSeconds : run.firstFrameSeconds;
        state.SetIterationTime(seconds);
        timed.push_back(seconds * 1000);
        cpu += run.cpuSeconds;
        whole += run.wallSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    const double runs = std::max<double>(1, state.iterations());
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / runs);
    state.counters["whole_process_ms"] = benchmark::Counter(whole * 1000 / runs);
    state.counters["peak_MiB"] = benchmark::Counter(peak);
    std::sort(timed.begin(), timed.end());
    if (!timed.empty()) {
        state.counters["ms_min"] = timed.front();
        state.counters["ms_median"] = timed[timed.size() / 2];
        state.counters["ms_max"] = timed.back();
    }
}

std::string temporaryPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

/// A script whose first command draws the title's first frame into `picture`.
std::string firstFrameScript(const std::string& picture) {
    const std::string script = temporaryPath("roomvista-first-frame.txt");
    std::ofstream(script) << "screenshot " << picture << "\n";
    return script;
}

}  // namespace

/// A window (SDL's offscreen driver: the window code path on llvmpipe): start to the first title frame.
static void BM_ProcessWindowFirstTitleFrame(benchmark::State& state) {
    const std::string picture = temporaryPath("roomvista-window-first-frame.png");
    timeProcess(state, {"--script", firstFrameScript(picture)}, picture);
}
BENCHMARK(BM_ProcessWindowFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

/// Headless, the title's first frame drawn by the script driver's screenshot (offscreen GL).
static void BM_ProcessHeadlessFirstTitleFrame(benchmark::State& state) {
    const std::string picture = temporaryPath("roomvista-headless-first-frame.png");
    timeProcess(state, {"--headless", "--script", firstFrameScript(picture)}, picture);
}
BENCHMARK(BM_ProcessHeadlessFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

/// A window that draws one title frame and exits: the whole process.
static void BM_ProcessWindowOneFrameWhole(benchmark::State& state) {
    timeProcess(state, {"--frames", "1"});
}
BENCHMARK(BM_ProcessWindowOneFrameWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

/// A window playing level 10 for 900 frames (15 s): the resident size while the level is on screen,
/// sampled from 6 s on (the level screen is up after the title's first frame, the 1 s fade and the
/// loading scene's 1.5 s and fade): min, median and max over all samples of all runs (level_MiB_min,
/// level_MiB_median, level_MiB_max), and the largest peak the kernel reports for a run (peak_MiB).
static void BM_ProcessWindowPlayLevelMemory(benchmark::State& state) {
    useDisplaylessDrivers();
    std::vector<double> samples;
    double peak = 0;
    for (auto _ : state) {
        ProcessRun run = runProgram({"--level", "10", "--frames", "900"}, "", 6.0);
        if (!run.ok || run.residentMiB.empty()) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        // The last half second is the exit tearing the level down, not the level on screen.
        const std::size_t playing = run.residentMiB.size() > 5 ? run.residentMiB.size() - 5 : 1;
        samples.insert(samples.end(), run.residentMiB.begin(), run.residentMiB.begin() + playing);
        peak = std::max(peak, run.peakMiB);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["level_MiB_min"] = samples.front();
    state.counters["level_MiB_median"] = samples[samples.size() / 2];
    state.counters["level_MiB_max"] = samples.back();
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_ProcessWindowPlayLevelMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
