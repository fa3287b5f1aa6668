// The script's fiber: turns alternate with the resumer, its stack holds deep calls, exceptions are kept.
#include "host/ScriptFiber.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

int depthSum(int depth) {
    volatile char frame[512] = {};  // a real frame per call, so the depth uses the stack
    frame[0] = 1;
    return depth == 0 ? frame[0] : frame[0] + depthSum(depth - 1);
}

TEST(ScriptFiber, TurnsAlternateUntilTheBodyReturns) {
    std::string trace;
    ScriptFiber* self = nullptr;
    ScriptFiber fiber([&] {
        trace += "a";
        EXPECT_TRUE(self->isRunning());
        self->suspend();
        trace += "b";
        self->resume();  // from the body: does nothing
        self->suspend();
        trace += "c" + std::to_string(depthSum(4000));  // about 2 MB of stack
    });
    self = &fiber;
    EXPECT_FALSE(fiber.isStarted());
    for (int turn = 0; !fiber.isFinished(); ++turn) {
        ASSERT_LT(turn, 3);
        fiber.resume();
        EXPECT_FALSE(fiber.isRunning());
        trace += "|";
    }
    EXPECT_EQ(trace, "a|b|c4001|");
    fiber.resume();  // finished: does nothing
    EXPECT_EQ(trace, "a|b|c4001|");
    EXPECT_FALSE(fiber.error());
}

TEST(ScriptFiber, AnExceptionEndsTheBodyAndIsKept) {
    ScriptFiber* self = nullptr;
    ScriptFiber fiber([&] {
        self->suspend();
        throw std::runtime_error("script broke");
    });
    self = &fiber;
    fiber.resume();
    EXPECT_FALSE(fiber.isFinished());
    fiber.resume();
    ASSERT_TRUE(fiber.isFinished());
    ASSERT_TRUE(fiber.error());
    try {
        std::rethrow_exception(fiber.error());
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "script broke");
    }
}

}  // namespace
