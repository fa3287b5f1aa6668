// tests/fuzz/FuzzCrossPromotion.cpp: any bytes as the cross-promotion server's answers, in memory: the list
// of promoted apps, and an image archive unpacked into a scratch folder. A refused archive must leave
// nothing, and nothing may ever land outside the folder it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTempFolder.h"
#include "app/services/crosspromo/PromotionFiles.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setThreshold(engine::LogLevel::Silent), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<BlockLink> entries;
    std::string problem;
    if (parsePromotionList(bytes, entries, problem)) {
        for (const BlockLink& entry : entries) {
            if (!isSafeImageName(entry.imageName)) std::abort();
        }
    }

    namespace fs = std::filesystem;
    const fs::path root = fs::path(FuzzTempFolder::instance().root()) / "promo-root";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root, error);
    CrossPromotionSettings limits;
    limits.maxUnpackedBytes = 1024 * 1024;
    limits.maxArchiveEntries = 64;
    const bool unpacked = unpackPromotionArchiveBytes(bytes, root, "promo", limits, problem);
    // Whatever happened, the scratch root holds at most the folder "promo", and only when it was unpacked.
    for (const fs::directory_entry& item : fs::directory_iterator(root, error)) {
        if (!unpacked || item.path().filename() != "promo") std::abort();
    }
    return 0;
}
