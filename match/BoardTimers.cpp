// match/BoardTimers.cpp: delayed calls of a board on the engine's scheduler.
#include "match/BoardTimers.h"

#include <string>
#include <utility>

#include "engine/schedule/Scheduler.h"

BoardTimers::~BoardTimers() {
    cancelAll();
}

void BoardTimers::after(float delaySeconds, std::function<void()> function) {
    // A one-shot schedule (no repeats) leaves the scheduler after its run; every call has its own key.
    std::string key = "board_timer_" + std::to_string(_nextKey++);
    engine::Scheduler::instance().schedule(
        this, key,
        [function = std::move(function)](float) {
            if (function) function();
        },
        0, 0, delaySeconds);
}

void BoardTimers::cancelAll() {
    engine::Scheduler::instance().unscheduleAll(this);
}
