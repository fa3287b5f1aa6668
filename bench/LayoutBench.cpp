// bench/LayoutBench.cpp: loading a dialog-sized layout: the first load (read, parse, build) and cached loads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/layout.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

/// One row of a dialog: a background, a button with a title, two texts, an icon and a progress bar.
std::string row(int i) {
    std::string n = std::to_string(i);
    // Rows are 80 apart: row 0 lies at y 100 and row 7 at 660, within the root's height of 720.
    std::string y = std::to_string(100 + 80 * i);
    // Seven nodes a row, the row itself and six children, so 8 rows and the root make the 57
    // nodes.
    return R"({"kind": "Node", "name": "row)" + n + R"(", "position": [640, )" + y + R"(], "children": [
      {"kind": "Sprite", "name": "bg", "frame": "panel", "scale": [1.5, 1]},
      {"kind": "Button", "name": "btn", "normal": "button", "pressed": "button_on", "title": "Play",
       "font": "fonts/Cooper Black.ttf", "fontSize": 30, "position": [200, 0]},
      {"kind": "Text", "name": "title", "text": "Level )" +
           n + R"(", "font": "fonts/Cooper Black.ttf", "fontSize": 28,
       "position": [-150, 10]},
      {"kind": "Text", "name": "count", "text": "12,500", "font": "fonts/Cooper Black.ttf", "fontSize": 20, "position": [-150, -20]},
      {"kind": "ImageView", "name": "icon", "frame": "icon", "position": [-260, 0]},
      {"kind": "LoadingBar", "name": "bar", "frame": "bar", "percent": 60, "position": [0, -30]}]})";
}

/// A dialog of 8 rows (57 nodes) and a timeline of 16 tracks with two named animations.
std::string dialogLayout() {
    std::string children;
    std::string tracks;
    for (int i = 0; i < 8; ++i) {
        // The comma goes before each row but the first, since JSON allows none after the last
        // element. The tracks below do the same.
        children += (i ? ", " : "") + row(i);
        std::string n = std::to_string(i);
        tracks +=
            std::string(i ? ", " : "") + R"({"target": "row)" + n + R"(", "property": "scale", "keys": [
            {"frame": 0, "value": 0, "ease": "backOut"}, {"frame": )" +
            std::to_string(10 + i) + R"(, "value": 1}]},
          {"target": "row)" +
            n +
            R"(", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 12, "value": 255}]})";
    }
    return R"({"format": "roomvista-layout", "version": 1,
      "root": {"kind": "Node", "name": "root", "size": [1280, 720], "children": [)" +
           children + R"(]},
      "timeline": {"fps": 60, "animations": [{"name": "show", "start": 0, "end": 20}, {"name": "idle", "start": 20, "end": 80}],
                   "tracks": [)" +
           tracks + "]}}";
}

void addFrame(const std::string& name, int width, int height) {
    // A blank picture is enough, as the layout needs a frame to exist under the name and nothing
    // is drawn here.
    Texture* texture = Texture::create(Image(width, height), name);
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, width, height)),
                                                name);
}

/// The layout file in a temporary search folder, the frames it names, and the real fonts.
class LayoutFiles {
public:
    LayoutFiles() {
        Log::setThreshold(LogLevel::Error);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "roomvista-layout-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable data() of a named
        // string.
        _folder = mkdtemp(pattern.data());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark loads it.
        std::ofstream(_folder + "/dialog.csb") << dialogLayout();
        FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        FileSystem::instance().addSearchPath(_folder, true);
        // These must match the frame names used in row(): "frame", "normal" and "pressed".
        for (const char* name : {"panel", "button", "button_on", "icon", "bar"}) addFrame(name, 120, 60);
    }
    ~LayoutFiles() { std::filesystem::remove_all(_folder); }

private:
    std::string _folder;
};

LayoutFiles& files() {
    // Built on the first call and shared by the benchmarks, so each can also run alone. Its
    // destructor removes the folder when the process ends.
    static LayoutFiles instance;
    return instance;
}

void BM_LayoutLoadFirst(benchmark::State& state) {
    // Called before the loop so that writing the files is not timed.
    files();
    for (auto _ : state) {
        // Clearing inside the loop makes each iteration a first load; otherwise just the first
        // would read and parse the file.
        LayoutReader::clearCache();
        benchmark::DoNotOptimize(LayoutReader::createNode("dialog.csb"));
        // Drained in each iteration so that released objects do not pile up over the run; the time
        // this takes is part of the figure.
        ReleasePool::drain();
    }
}
BENCHMARK(BM_LayoutLoadFirst)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoadCached(benchmark::State& state) {
    files();
    // One untimed load fills the cache, so the first timed iteration is a cached one too.
    LayoutReader::createNode("dialog.csb");
    ReleasePool::drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutReader::createNode("dialog.csb"));
        ReleasePool::drain();
    }
}
BENCHMARK(BM_LayoutLoadCached)->Unit(benchmark::kMicrosecond);

void BM_TimelineCreateAndRunCached(benchmark::State& state) {
    files();
    // The reference keeps the tree alive through the drains in the loop. It is loaded once,
    // outside the timing, and each new timeline is bound to the same nodes.
    RefPtr<Node> root(LayoutReader::createNode("dialog.csb"));
    for (auto _ : state) {
        Timeline* timeline = LayoutReader::createTimeline("dialog.csb");
        timeline->play("show", false);
        timeline->startWithTarget(root.get());  // binds the 16 tracks and applies frame 0, as runAction does
        // Ends the run before the pool is drained, so each iteration starts with a new timeline on
        // the same root.
        timeline->stop();
        ReleasePool::drain();
    }
}
BENCHMARK(BM_TimelineCreateAndRunCached)->Unit(benchmark::kMicrosecond);

}  // namespace
