// Every shipped sound is made in the format the window's audio device mixes in, so mixing it there
// loses nothing: the rate and channels read from each file's own header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"

namespace {
namespace fs = std::filesystem;

struct SoundFormat {
    int frequency = 0;
    int channels = 0;
};

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t littleEndian32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

/// Ogg Vorbis: the identification header ("\x01vorbis", version, channels, rate) in the first page.
std::optional<SoundFormat> vorbisFormat(const std::vector<uint8_t>& bytes) {
    const std::string magic = "\x01vorbis";
    auto found = std::search(bytes.begin(), bytes.end(), magic.begin(), magic.end());
    const auto at = static_cast<std::size_t>(found - bytes.begin());
    if (found == bytes.end() || at + 16 > bytes.size()) return std::nullopt;
    return SoundFormat{static_cast<int>(littleEndian32(bytes, at + 12)), bytes[at + 11]};
}

/// MP3: the first frame header after an optional ID3v2 tag (version, rate index, channel mode).
std::optional<SoundFormat> mp3Format(const std::vector<uint8_t>& bytes) {
    std::size_t at = 0;
    if (bytes.size() > 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        at = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
    }
    if (at + 4 > bytes.size() || bytes[at] != 0xff || (bytes[at + 1] & 0xe0) != 0xe0) return std::nullopt;
    const int version = (bytes[at + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int rateIndex = (bytes[at + 2] >> 2) & 3;
    if (version == 1 || rateIndex == 3) return std::nullopt;
    const int mpeg1Rates[] = {44100, 48000, 32000};
    const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
    const bool mono = (bytes[at + 3] >> 6) == 3;
    return SoundFormat{mpeg1Rates[rateIndex] / divisor, mono ? 1 : 2};
}

TEST(GameSoundFormat, EveryShippedSoundIsMadeInTheDevicesFormat) {
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(ROOMVISTA_RESOURCES) / "sounds")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".ogg" && extension != ".mp3") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<uint8_t> bytes = readFile(entry.path());
        std::optional<SoundFormat> format = extension == ".ogg" ? vorbisFormat(bytes) : mp3Format(bytes);
        ASSERT_TRUE(format) << "no readable header";
        EXPECT_EQ(format->frequency, kGameSoundFormat.frequency);
        EXPECT_EQ(format->channels, kGameSoundFormat.channels);
        ++checked;
    }
    EXPECT_EQ(checked, 91);  // the 3 music tracks and the 88 effects
}

}  // namespace
