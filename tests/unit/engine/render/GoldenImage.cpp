// tests/unit/engine/render/GoldenImage.cpp: golden picture comparison and regeneration.
#include "tests/unit/engine/render/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace engine::test {
namespace {

// Checks drawn pictures against PNG files and single colours against expected values, and reports
// both as GoogleTest assertion results. matchesGolden() finds its file through goldenPath() and
// either rewrites it or compares with it, depending on the environment; colorNear() needs no file
// and allows a small difference per channel.
std::filesystem::path goldenPath(const std::string& name) {
    return (std::filesystem::path(ROOMVISTA_GOLDEN_DIR) / (name + ".png")).lexically_normal();
}

}  // namespace

::testing::AssertionResult matchesGolden(const Image& image, const std::string& name) {
    const std::filesystem::path path = goldenPath(name);
    const char* update = std::getenv("ROOMVISTA_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; with any other value the comparison runs as usual.
    if (update && std::string(update) == "1") {
        if (!image.savePng(path.string())) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::optional<Image> golden = Image::load(path.string());
    if (!golden) {
        return ::testing::AssertionFailure()
               << "no golden " << path << " (ROOMVISTA_UPDATE_GOLDEN=1 makes it)";
    }
    // There is no tolerance here, unlike colorNear(): a single channel off by one is a mismatch.
    if (*golden == image) return ::testing::AssertionSuccess();
    const std::string actualPath = ::testing::TempDir() + name + ".actual.png";
    image.savePng(actualPath);
    // Counted only when both sizes agree, because pixels of different sized pictures do not pair
    // up. With unequal sizes the message says 0 pixels differ, and the two sizes in it tell the
    // reason.
    int differing = 0;
    if (golden->width() == image.width() && golden->height() == image.height()) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                differing += golden->pixelAt(x, y) == image.pixelAt(x, y) ? 0 : 1;
        }
    }
    return ::testing::AssertionFailure()
           << name << ": " << image.width() << "x" << image.height() << " drawn, " << golden->width() << "x"
           << golden->height() << " expected, " << differing << " pixels differ; drawn picture in "
           << actualPath;
}

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
    // Taking int parameters lets the difference go below zero before abs(). With tolerance 1, 127
    // against 128 passes and 126 against 128 does not.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << "), expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace engine::test
