// tests/unit/engine/backend/sdl/SdlWindowTest.cpp: a real X window takes a click as a touch in design points.
#include "engine/backend/sdl/SdlRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/unit/engine/backend/sdl/SdlTestApp.h"

namespace engine {
namespace {

constexpr const char* kChildMarker = "ROOMVISTA_WINDOW_TEST_CHILD";

/// Runs this test again under a fresh Xvfb screen; its exit status is the child's verdict.
int runUnderXvfb() {
    const std::string self = ::testing::internal::GetArgvs().front();
    const std::string command = std::string(kChildMarker) + "=1 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" +
                                self + "\" --gtest_filter=SdlWindow.ClickArrivesAsATouchInDesignPoints";
    return std::system(command.c_str());
}

TEST(SdlWindow, ClickArrivesAsATouchInDesignPoints) {
    // The other tests run on the offscreen driver; this one wants a real window on an X display.
    unsetenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY")) {
        if (std::getenv(kChildMarker) || std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "no X display and no xvfb-run";
        }
        EXPECT_EQ(runUnderXvfb(), 0);
        return;
    }
    test_support::resetEngine();
    test::SdlTestApp app;
    SdlHostOptions options;
    options.nativeMessageBoxes = false;
    options.onFrame = [](uint64_t frame) {
        if (frame == 2) test::pushMouseButton(true, 80, 45);
        if (frame == 3) test::pushMouseButton(false, 300, 170);
        return frame < 6;
    };
    EXPECT_EQ(runSdlHost(app, options), 0);
    // Only the touches: a window manager's focus changes may add lifecycle moments.
    std::vector<std::string> touches;
    for (const std::string& event : app.events) {
        if (event.rfind("began", 0) == 0 || event.rfind("ended", 0) == 0) touches.push_back(event);
    }
    EXPECT_EQ(touches, (std::vector<std::string>{"began 32,54", "ended 120,4"}));
    test_support::resetEngine();
}

}  // namespace
}  // namespace engine
