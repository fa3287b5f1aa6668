// engine/assets/PictureHeader.h: the pixel size a PNG, JPEG or WebP file claims, read from its header
// without decoding it (so an oversized picture is refused before any memory is spent on it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The size the header of `data` claims; nullopt when it is none of the three formats or its header is cut
/// short (the decoder then reports what is wrong).
std::optional<PictureSize> readPictureSize(const uint8_t* data, std::size_t size);

}  // namespace engine
