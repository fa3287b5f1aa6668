// engine/scene/detail/Utf8.h: decoding UTF-8 text into code points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

/// The code points of `utf8`; a malformed byte becomes U+FFFD and decoding goes on with the next byte.
inline std::vector<uint32_t> decodeUtf8(const std::string& utf8) {
    std::vector<uint32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<uint8_t>(utf8[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xe  ? 2
                    : (byte >> 3) == 0x1e ? 3
                                          : -1;
        uint32_t point = extra == 0   ? byte
                         : extra == 1 ? byte & 0x1f
                         : extra == 2 ? byte & 0x0f
                                      : byte & 0x07;
        bool valid = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<uint8_t>(utf8[i + k]);
            valid = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        points.push_back(valid ? point : 0xfffd);
        i += valid ? extra + 1 : 1;
    }
    return points;
}

}  // namespace engine::detail
