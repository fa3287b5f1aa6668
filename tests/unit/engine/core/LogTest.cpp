// The log is quiet by default and can be captured.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

// Checks that a capture sees debug and error messages alike, that a search by level skips text
// logged at another level, and that the threshold is restored when the capture's scope ends.
TEST(Log, CaptureSeesEveryLevelAndRestoresThreshold) {
    engine::LogLevel before = engine::Log::threshold();
    {
        engine::LogCapture capture;
        engine::Log::debug("t", "value %d", 5);
        engine::Log::error("t", "bad file %s", "a.csb");
        EXPECT_TRUE(capture.contains("value 5"));
        EXPECT_TRUE(capture.contains("a.csb", engine::LogLevel::Error));
        EXPECT_FALSE(capture.contains("value 5", engine::LogLevel::Warning));
    }
    EXPECT_EQ(engine::Log::threshold(), before);
}
