// Fuzz target: the .fnt reader must take any bytes and give a font description or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/detail/FntReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setThreshold(engine::LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::detail::FntReadResult result = engine::detail::parseBitmapFont(text);
    if (result.ok() && (result.font.lineHeight <= 0 || result.font.pageFile.empty())) __builtin_trap();
    for (const auto& [codePoint, glyph] : result.font.glyphs) {
        if (codePoint > 0x10FFFF || glyph.rect.origin.x < 0 || glyph.rect.size.width < 0) __builtin_trap();
    }
    return 0;
}
