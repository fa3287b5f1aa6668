// tests/fuzz/FuzzLevelList.cpp: any bytes as the level list; the manager must count what it read and make
// (or refuse) every level it counts without a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzTempFolder.h"
#include "engine/core/Log.h"
#include "framework/LevelManager.h"

namespace {
/// A level that accepts every entry of the list, so the manager's own handling of the list is what runs.
class ListEntryLevel : public pro::ILevel {
public:
    bool init(int levelIndex, const rapidjson::Value&) override {
        _index = levelIndex;
        return levelIndex % 3 != 0;  // some levels cannot be set up
    }
    void reset() override {}
    int getIndex() const override { return _index; }

private:
    int _index = 0;
};

class ListEntryFactory : public pro::ILevelFactory {
public:
    std::unique_ptr<pro::ILevel> createLevel() override { return std::make_unique<ListEntryLevel>(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setThreshold(engine::LogLevel::Silent), true);
    (void)quiet;
    FuzzTempFolder::instance().write("fuzz/levels.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    levels->init(std::make_unique<ListEntryFactory>(), "fuzz/levels.txt");
    const int count = levels->getLevelCount();
    for (int n = 0; n <= count + 1 && n < 64; ++n) levels->setCurrentLevel(n);
    while (levels->gotoNextLevel()) {
    }
    (void)levels->getLevel(count);
    return 0;
}
