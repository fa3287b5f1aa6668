// Reading back what a headless run draws: a screenshot taken and loaded in one step, and pixels addressed
// in design points with y up.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Image.h"
#include "engine/backend/headless/HeadlessRunner.h"

namespace test_support {

/// The path of a test picture named `name` in the test's own temporary folder.
inline std::string picturePath(const std::string& name) { return ::testing::TempDir() + name + ".png"; }

/// Draws the running scene once into picturePath(name) and reads it back; an empty image (and a failed
/// check) when it could not be drawn.
inline engine::Image capture(engine::HeadlessRunner& runner, const std::string& name) {
    const std::string path = picturePath(name);
    EXPECT_TRUE(runner.screenshot(path));
    return engine::Image::load(path).value_or(engine::Image());
}

/// The pixel at design point (x, y), y up (the picture's rows run from the top).
inline engine::Color4B pixelUp(const engine::Image& image, int x, int y) {
    return image.pixelAt(x, image.height() - 1 - y);
}

}  // namespace test_support
