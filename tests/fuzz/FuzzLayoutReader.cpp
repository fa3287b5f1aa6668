// tests/fuzz/FuzzLayoutReader.cpp: feeds arbitrary bytes to the layout parser and samples what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/layout/detail/LayoutDocument.h"
#include "engine/layout/detail/TrackValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setThreshold(engine::LogLevel::Silent);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = engine::detail::parseLayoutDocument(text, "fuzz.csb");
    if (!document || !document->timeline) return 0;
    // The timeline's lookups must hold for whatever keys were accepted.
    const engine::detail::TimelineDesc& timeline = *document->timeline;
    for (const engine::detail::TimelineTrack& track : timeline.tracks) {
        for (double frame : {-1.0, 0.0, 0.5, timeline.duration / 2.0, double(timeline.duration), 2e6}) {
            (void)engine::detail::valueAt(track, frame);
        }
    }
    return 0;
}
