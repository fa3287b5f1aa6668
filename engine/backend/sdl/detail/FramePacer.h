// engine/backend/sdl/detail/FramePacer.h: when the next window frame is due: a steady schedule of frame
// deadlines, or the display's own beat when presenting waits for vertical sync.
#pragma once

namespace engine::detail {

/// Times in seconds on one monotonic clock. Frames are due at a fixed interval from the first one, so
/// rounding never adds up (60 frames a second, not 61); a frame that ends later than one whole interval
/// past its deadline starts a new schedule from now instead of rushing to catch up. When presenting a
/// frame is seen to wait for the display (vertical sync), the display paces the frames and no wait is
/// added, so the two clocks never beat against each other.
class FramePacer {
public:
    /// Frames whose present time decides whether vertical sync paces the frames.
    static constexpr int kProbeFrames = 30;

    explicit FramePacer(double intervalSeconds) : _interval(intervalSeconds) {}

    /// The interval changed (the director's animation interval): the schedule restarts at the next frame.
    void setInterval(double intervalSeconds);
    double interval() const { return _interval; }

    /// A frame has been presented at `now`; presenting took `presentSeconds`. Returns how long to wait
    /// before starting the next frame (0: start at once).
    double frameEnded(double now, double presentSeconds);

    /// True once presenting has been seen to wait for the display.
    bool pacedByDisplay() const { return _pacedByDisplay; }

private:
    double _interval;
    double _deadline = -1;  // when the next frame is due; < 0: no schedule yet
    int _probed = 0;
    double _presentTotal = 0;
    bool _pacedByDisplay = false;
};

/// Waits until `seconds` have passed: sleeps for most of it and spins the last stretch on the clock, so
/// the wake-up is not late by the sleep's granularity.
void waitPrecisely(double seconds);

}  // namespace engine::detail
