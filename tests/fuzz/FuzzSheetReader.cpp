// Fuzz target: the sprite-sheet plist reader must take any bytes and give a sheet or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/detail/SheetReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setThreshold(engine::LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::detail::SheetReadResult result = engine::detail::parseSheetPlist(text);
    // What the cache relies on: a read sheet names its picture and has only non-empty, non-negative rects.
    if (result.ok() && result.sheet.textureFileName.empty()) __builtin_trap();
    for (const engine::detail::SheetFrameEntry& frame : result.sheet.frames) {
        if (frame.rect.size.isEmpty() || frame.rect.origin.x < 0 || frame.rect.origin.y < 0) __builtin_trap();
    }
    if (!result.ok() && !result.sheet.frames.empty()) __builtin_trap();
    engine::Rect rect;
    engine::detail::parsePlistRect(text, rect);
    return 0;
}
