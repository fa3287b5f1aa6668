// tests/unit/engine/render/GoldenImage.h: comparing drawn pictures with the golden PNGs, and colours.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Color.h"

namespace engine::test {

/// Compares `image` byte for byte with tests/data/golden/<name>.png. With ROOMVISTA_UPDATE_GOLDEN=1 in
/// the environment the file is (re)written and the check passes. On a mismatch the picture drawn is
/// saved beside the test's temporary files and named in the failure.
::testing::AssertionResult matchesGolden(const Image& image, const std::string& name);

/// True when the two colours differ by at most `tolerance` in every channel.
::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 1);

}  // namespace engine::test
