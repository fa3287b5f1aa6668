// engine/backend/sdl/detail/FramePacer.cpp: the frame schedule and the precise wait.
#include "engine/backend/sdl/detail/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine::detail {
namespace {
// Presenting that waits at least this share of a frame on average is waiting for the display.
constexpr double kVsyncShare = 0.25;
// The last stretch of a wait is spun: sleeping wakes up late by about this much on a busy machine.
constexpr double kSpinSeconds = 0.0015;
}  // namespace

void FramePacer::setInterval(double intervalSeconds) {
    if (intervalSeconds == _interval) return;
    _interval = intervalSeconds;
    _deadline = -1;
}

double FramePacer::frameEnded(double now, double presentSeconds) {
    if (_probed < kProbeFrames) {
        _presentTotal += presentSeconds;
        if (++_probed == kProbeFrames) _pacedByDisplay = _presentTotal / kProbeFrames >= kVsyncShare * _interval;
    }
    if (_pacedByDisplay || _interval <= 0) return 0;
    _deadline = _deadline < 0 ? now + _interval : _deadline + _interval;
    if (now - _deadline > _interval) _deadline = now;  // far behind: a new schedule, no burst of frames
    return _deadline > now ? _deadline - now : 0;
}

void waitPrecisely(double seconds) {
    if (seconds <= 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    if (seconds > kSpinSeconds) {
        std::this_thread::sleep_until(until - std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(kSpinSeconds)));
    }
    while (Clock::now() < until) std::this_thread::yield();
}

}  // namespace engine::detail
