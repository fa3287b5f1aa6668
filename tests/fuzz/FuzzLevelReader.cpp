// Fuzz target: any bytes as a level file. The reader must refuse or read them without a crash, an
// out-of-range access or an endless loop, and the running level built from them must stay usable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "match/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setThreshold(engine::LogLevel::Silent), true);
    (void)quiet;
    // One level for every run: its two grids are large, and a second read must replace the first.
    static std::unique_ptr<Level> level = std::make_unique<Level>();

    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!level->initWithText(1, text, "fuzz.txt")) return 0;
    (void)level->checkPlayable("fuzz.txt");

    // Exercise what the board layer asks of a freshly read level: every initial piece and a few new ones.
    engine::Random::seed(static_cast<uint32_t>(size));
    for (int row = 0; row < kLevelGridRows; ++row) {
        for (int col = 0; col < kLevelGridCols; ++col) {
            if (level->cells[row][col].present)
                level->getInitCandyKind({row, col}, CandyColor::None, CandyColor::Red);
        }
    }
    for (int i = 0; i < 8; ++i) level->generateNewCandy(false, CandyColor::Red, CandyColor::Yellow);
    for (int turn = -1; turn <= level->tutorials.count(); ++turn) level->getTutorialInfo(turn);
    level->getStar();
    level->isSuccess();
    return 0;
}
