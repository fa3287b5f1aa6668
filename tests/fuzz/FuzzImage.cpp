// tests/fuzz/FuzzImage.cpp: any bytes as a picture file (PNG, JPEG, WebP); the decoder must refuse them or
// give a picture whose pixels match its size, within the side limit, without an allocation escaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/assets/Image.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool setUp = [] {
        engine::Log::setThreshold(engine::LogLevel::Silent);
        engine::Image::setMaxSide(2048);  // keeps each run's memory small; the limit itself is what is tested
        return true;
    }();
    (void)setUp;
    std::optional<engine::Image> image = engine::Image::decode(data, size, "fuzz.png");
    if (!image) return 0;
    if (image->width() > engine::Image::maxSide() || image->height() > engine::Image::maxSide()) std::abort();
    if (image->pixels().size() != std::size_t(image->width()) * std::size_t(image->height()) * 4) std::abort();
    return 0;
}
