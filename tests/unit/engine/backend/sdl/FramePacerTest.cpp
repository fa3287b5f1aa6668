// The window's frame schedule: steady deadlines without drift, no burst after a stall, vertical sync.
#include "engine/backend/sdl/detail/FramePacer.h"

#include <gtest/gtest.h>

using engine::detail::FramePacer;

namespace {
constexpr double kInterval = 1.0 / 60;

/// Runs `frames` frames that each cost `work` seconds and present in `present` seconds, waiting as the
/// pacer says; returns the time the last frame ended.
double run(FramePacer& pacer, int frames, double work, double present, double start = 0) {
    double now = start;
    for (int i = 0; i < frames; ++i) {
        now += work + present;
        now += pacer.frameEnded(now, present);
    }
    return now;
}
}  // namespace

TEST(FramePacer, FramesKeepTheirIntervalWithoutDrift) {
    struct Case {
        double work;
        const char* what;
    };
    for (Case c : {Case{0.0003, "a light frame"}, Case{0.012, "a busy frame"}, Case{0.0166, "a full frame"}}) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(kInterval);
        const double first = run(pacer, 1, c.work, 0);
        const double last = run(pacer, 600, c.work, 0, first);
        // 600 frames take 10 s: whole-millisecond rounding would have made them 9.8 s or 10.2 s.
        EXPECT_NEAR(last - first, 600 * kInterval, 1e-6);
    }
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurst) {
    FramePacer pacer(kInterval);
    double now = run(pacer, 10, 0.001, 0);
    now += 0.2;  // one frame took 200 ms (a level being built)
    EXPECT_EQ(pacer.frameEnded(now, 0), 0);
    // The frames after it are spaced by the interval again, not run back to back to catch up.
    now += 0.001;
    EXPECT_NEAR(pacer.frameEnded(now, 0), kInterval - 0.001, 1e-9);
}

TEST(FramePacer, PresentingThatWaitsForTheDisplayPacesTheFrames) {
    FramePacer vsync(kInterval);
    run(vsync, FramePacer::kProbeFrames, 0.002, 0.0146);
    EXPECT_TRUE(vsync.pacedByDisplay());
    EXPECT_EQ(vsync.frameEnded(1000, 0.0146), 0);

    FramePacer noVsync(kInterval);
    run(noVsync, FramePacer::kProbeFrames, 0.002, 0.0002);
    EXPECT_FALSE(noVsync.pacedByDisplay());
}
