// Scheduler: order within a tick, catch-up, replacement, one-shots, removal in callbacks, pause, threads.
#include "engine/schedule/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using engine::Scheduler;

namespace {

// Drives the one shared scheduler by hand: tests register callbacks under an owner and a key, pass
// time with tick() and count the runs. The reset before a test drops entries left by others. The
// one after it drops callbacks that refer to the test's local variables, which are gone by then.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { Scheduler::instance().reset(); }
    void TearDown() override { Scheduler::instance().reset(); }
    Scheduler& scheduler = Scheduler::instance();
    int ownerA = 0, ownerB = 0;  // their addresses are the owners
};

// Registered in a mixed order on purpose: a timer comes first and the queued functions last, yet
// the queue runs first, then updates, then timers. B before A within each group shows that the
// order of scheduling decides.
TEST_F(SchedulerTest, QueueThenUpdatesThenTimersInSchedulingOrder) {
    std::vector<std::string> calls;
    scheduler.schedule(
        &ownerB, "timer", [&](float) { calls.push_back("timer B"); }, 0, Scheduler::kRepeatForever, 0);
    scheduler.scheduleUpdate(&ownerB, [&](float) { calls.push_back("update B"); });
    scheduler.schedule(
        &ownerA, "timer", [&](float) { calls.push_back("timer A"); }, 0, Scheduler::kRepeatForever, 0);
    scheduler.scheduleUpdate(&ownerA, [&](float) { calls.push_back("update A"); });
    scheduler.performInMainThread([&] { calls.push_back("queued 1"); });
    scheduler.performInMainThread([&] { calls.push_back("queued 2"); });
    scheduler.tick(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"queued 1", "queued 2", "update B", "update A", "timer B",
                                               "timer A"}));
}

// Each case adds up to 1.2 s, and 1.2 / 0.03 = 40 runs. The 40th falls on the very end, so
// rounding in the summed frame times must not lose it.
TEST_F(SchedulerTest, IntervalTimerCatchesUpHoweverFramesAreCut) {
    struct Case {
        const char* name;
        int frames;
        float frameSeconds;
    };
    const Case cases[] = {{"72 frames of 1/60 s", 72, 1 / 60.f},
                          {"one frame of 1.2 s", 1, 1.2f},
                          {"24 frames of 0.05 s", 24, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's timer, whose callback refers to counters that no longer
        // exist.
        scheduler.reset();
        int runs = 0;
        float total = 0;
        scheduler.schedule(
            &ownerA, "count", [&](float dt) { ++runs, total += dt; }, 0.03f, Scheduler::kRepeatForever, 0);
        for (int i = 0; i < c.frames; ++i) scheduler.tick(c.frameSeconds);
        EXPECT_EQ(runs, 40);
        // The times handed to the callback must add up to the time that passed, also when one tick
        // makes many runs.
        EXPECT_NEAR(total, 1.2f, 1e-4);
    }
}

TEST_F(SchedulerTest, RepeatCountAndDelayLimitRuns) {
    std::vector<float> args;
    // First run after 0.5 s, then 2 more every 0.1 s: three runs in all.
    scheduler.schedule(
        &ownerA, "k", [&](float dt) { args.push_back(dt); }, 0.1f, 2, 0.5f);
    scheduler.tick(0.45f);
    EXPECT_TRUE(args.empty());
    // The clock now stands at 1.45 s, past all three due times of 0.5, 0.6 and 0.7 s, so a single
    // tick makes all the runs and the timer then removes itself.
    scheduler.tick(1.0f);
    EXPECT_EQ(args.size(), 3u);
    // The first run is handed the delay, not the interval.
    EXPECT_FLOAT_EQ(args[0], 0.5f);
    EXPECT_FALSE(scheduler.isScheduled(&ownerA, "k"));
}

TEST_F(SchedulerTest, RescheduleReplacesCallbackAndIntervalKeepingOneTimer) {
    int first = 0, second = 0;
    scheduler.schedule(
        &ownerA, "k", [&](float) { ++first; }, 0.1f, Scheduler::kRepeatForever, 0);
    scheduler.tick(0.1f);
    scheduler.schedule(
        &ownerA, "k", [&](float) { ++second; }, 0.2f, Scheduler::kRepeatForever, 0);
    // 0.4 s at the new interval of 0.2 s gives two runs. The old callback stays at 1, so the same
    // owner and key replaced the timer instead of adding one.
    scheduler.tick(0.4f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// Rescheduling must keep the time already counted. Were it set back to zero, each frame's 1/60 s
// would never reach 0.1 s; kept, 60 frames make 1 s and so 10 runs.
TEST_F(SchedulerTest, ReschedulingEveryFrameDoesNotStarveTheTimer) {
    int runs = 0;
    for (int frame = 0; frame < 60; ++frame) {
        scheduler.schedule(
            &ownerA, "k", [&](float) { ++runs; }, 0.1f, Scheduler::kRepeatForever, 0);
        scheduler.tick(1 / 60.f);
    }
    EXPECT_EQ(runs, 10);
}

TEST_F(SchedulerTest, OneShotWithDelayZeroRunsOnTheNextTickOnly) {
    int runs = 0;
    scheduler.schedule(
        &ownerA, "once", [&](float) { ++runs; }, 0, 0, 0);
    // Scheduling never calls back by itself, even with no delay.
    EXPECT_EQ(runs, 0);
    scheduler.tick(1 / 60.f);
    scheduler.tick(1 / 60.f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(scheduler.isScheduled(&ownerA, "once"));
}

// The outer one-shot adds the inner one in the middle of the timer pass, and that pass must not
// pick it up.
TEST_F(SchedulerTest, EntriesAddedDuringATickStartWithTheNext) {
    int inner = 0;
    scheduler.schedule(
        &ownerA, "outer",
        [&](float) {
            scheduler.schedule(
                &ownerB, "inner", [&](float) { ++inner; }, 0, 0, 0);
        },
        0, 0, 0);
    scheduler.tick(1 / 60.f);
    EXPECT_EQ(inner, 0);
    scheduler.tick(1 / 60.f);
    EXPECT_EQ(inner, 1);
}

// Owner B's update runs once, since updates come before timers in a tick. Its timer "later" comes
// after "self" in the same pass and is gone before its turn.
TEST_F(SchedulerTest, UnscheduleInsideACallbackStopsItAndOthers) {
    int self = 0, later = 0, update = 0;
    scheduler.scheduleUpdate(&ownerB, [&](float) { ++update; });
    scheduler.schedule(
        &ownerA, "self",
        [&](float) {
            ++self;
            scheduler.unschedule(&ownerA, "self");
            scheduler.unscheduleAll(&ownerB);
        },
        0.01f, Scheduler::kRepeatForever, 0);
    scheduler.schedule(
        &ownerB, "later", [&](float) { ++later; }, 0, Scheduler::kRepeatForever, 0);
    scheduler.tick(1.0f);  // "self" would catch up 100 times; it stops after its first run
    scheduler.tick(1.0f);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(update, 1);
    EXPECT_FALSE(scheduler.isScheduled(&ownerB, "later"));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&ownerB));
}

TEST_F(SchedulerTest, PausedOwnerIsSkippedAndItsTimersDoNotAdvance) {
    int runsA = 0, runsB = 0, updatesA = 0;
    scheduler.schedule(
        &ownerA, "k", [&](float) { ++runsA; }, 0.5f, Scheduler::kRepeatForever, 0);
    scheduler.scheduleUpdate(&ownerA, [&](float) { ++updatesA; });
    scheduler.schedule(
        &ownerB, "k", [&](float) { ++runsB; }, 0.5f, Scheduler::kRepeatForever, 0);
    // Both timers have now counted 0.4 s of their 0.5 s, and A's update has run once.
    scheduler.tick(0.4f);
    scheduler.pauseOwner(&ownerA);
    EXPECT_TRUE(scheduler.isOwnerPaused(&ownerA));
    scheduler.tick(10.0f);
    EXPECT_EQ(runsA, 0);
    EXPECT_EQ(updatesA, 1);
    // 0.4 + 10 = 10.4 s holds 20 full intervals of 0.5 s. A missed the same ten seconds and does
    // not catch them up later.
    EXPECT_EQ(runsB, 20);
    scheduler.resumeOwner(&ownerA);
    scheduler.tick(0.1f);  // 0.4 s counted before the pause + 0.1 s
    EXPECT_EQ(runsA, 1);
}

TEST_F(SchedulerTest, PauseMarkHoldsForSchedulesAddedLaterUntilTheOwnerIsRemoved) {
    int runs = 0;
    // Nothing is scheduled for A yet, so the mark belongs to the owner and not to its entries.
    scheduler.pauseOwner(&ownerA);
    scheduler.scheduleUpdate(&ownerA, [&](float) { ++runs; });
    scheduler.tick(0.1f);
    EXPECT_EQ(runs, 0);
    // Takes away the pause mark together with the entries, so the address can be used again
    // without starting paused.
    scheduler.removeOwner(&ownerA);
    EXPECT_FALSE(scheduler.isOwnerPaused(&ownerA));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&ownerA));
}

TEST_F(SchedulerTest, PerformInMainThreadFromAnotherThreadRunsOnTickInOrder) {
    std::vector<int> seen;
    std::thread worker([&] {
        // i is captured by value, because the functions run long after the loop has moved on.
        for (int i = 0; i < 100; ++i) scheduler.performInMainThread([&seen, i] { seen.push_back(i); });
    });
    // After the join all 100 functions are queued, so one tick must run them all. None has run on
    // the worker, which only queues, so seen is touched by this thread alone.
    worker.join();
    EXPECT_TRUE(seen.empty());
    scheduler.tick(1 / 60.f);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

// A function that queues itself again would otherwise keep a single tick from ending.
TEST_F(SchedulerTest, FunctionQueuedWhileTheQueueRunsWaitsForTheNextTick) {
    int runs = 0;
    scheduler.performInMainThread([&] {
        ++runs;
        scheduler.performInMainThread([&] { ++runs; });
    });
    // The queue does not depend on time, so a tick of length 0 still runs it.
    scheduler.tick(0);
    EXPECT_EQ(runs, 1);
    scheduler.tick(0);
    EXPECT_EQ(runs, 2);
}

}  // namespace
