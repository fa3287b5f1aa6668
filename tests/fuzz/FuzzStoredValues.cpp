// tests/fuzz/FuzzStoredValues.cpp: any bytes as the values of the settings store under the player data's
// keys (each of any kind: integer, real, text or bytes); the player data must read, repair and use them
// without a crash or a signed overflow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/services/GameData.h"
#include "app/services/SettingsKeys.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace {
/// Reads the input front to back; zeros once it is used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    // Past the end it returns 0 without moving, so any input, even an empty one, feeds the whole
    // run.
    uint8_t byte() { return _at < _size ? _data[_at++] : 0; }
    int64_t integer() {
        // Built unsigned, first byte highest, so no bit is shifted into a sign: six zero bytes,
        // then 1 and 2, give 258.
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | byte();
        return static_cast<int64_t>(value);
    }
    std::string text() {
        std::string out;
        // The length byte is read once, before the loop, and gives 0 to 23 characters; a byte of
        // 25 means one.
        for (size_t n = byte() % 24; n > 0; --n) out += static_cast<char>(byte());
        return out;
    }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

// The levels end at 3 to match the range the star total is asked for below.
std::vector<std::string> playerKeys() {
    std::vector<std::string> keys(std::begin(SettingsKeys::kAllFixedKeys), std::end(SettingsKeys::kAllFixedKeys));
    for (int i = 0; i < kBoosterTypeCount; ++i) keys.push_back(GameData::getBoosterCountKey(i));
    for (int level = 1; level <= 3; ++level) {
        keys.push_back(GameData::getLevelStarKey(level));
        keys.push_back(GameData::getLevelScoreKey(level));
    }
    return keys;
}

void storeValue(engine::Settings& store, const std::string& key, Bytes& in) {
    // One byte picks the kind of value. Once the input is used up it reads as 0, so the remaining
    // keys stay absent.
    switch (in.byte() % 6) {
        case 0:
            return;  // absent
        case 1:
            return store.setInteger(key, static_cast<int>(in.integer()));
        case 2: {
            // Copying the bits, rather than converting the number, also reaches NaN, the
            // infinities and huge values.
            int64_t bits = in.integer();
            double real = 0;
            std::memcpy(&real, &bits, sizeof real);
            return store.setDouble(key, real);
        }
        case 3:
            return store.setString(key, in.text());
        case 4:
            // A number kept as text, which may be too large for an int.
            return store.setString(key, std::to_string(in.integer()));
        default: {
            std::vector<uint8_t> bytes(in.byte() % 12);
            for (uint8_t& b : bytes) b = in.byte();
            return store.setBytes(key, bytes);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, and before the first store is created below, so the path is already
    // set by then.
    static const std::vector<std::string> keys = [] {
        engine::Log::setThreshold(engine::LogLevel::Silent);
        engine::FileSystem::instance().setWritablePath("/proc/roomvista-fuzz/");  // memory only, no file
        return playerKeys();
    }();
    Bytes in(data, size);
    const int64_t now = in.integer();
    engine::Clock::setSource([now] { return now; });
    // Dropping the old store keeps values of an earlier input out of this one. It has to happen
    // before the reference is taken, which would otherwise dangle.
    engine::Settings::destroyInstance();
    engine::Settings& store = engine::Settings::instance();
    // The store is filled before the player data is first asked for, so that it meets these values
    // from the start.
    for (const std::string& key : keys) storeValue(store, key, in);

    GameData* player = GameData::getInstance();
    player->energyEnabled = (in.byte() & 1) != 0;
    (void)player->regainEnergy(now);
    (void)player->regainEnergy(in.integer());
    (void)player->getLastRateAbsDays();
    (void)player->getTotalStar(1, 3);
    player->onLevelPass(player->topLevel, static_cast<int>(in.integer()), in.byte());
    player->plusCoin(static_cast<int>(in.integer()));
    player->plusRoomCoin(static_cast<int>(in.integer()));
    // The remainder keeps the booster type within the known ones, while the amount may be any int,
    // negative ones included.
    player->plusBoosterCount(BoosterType(in.byte() % kBoosterTypeCount), static_cast<int>(in.integer()));
    player->plusEnergy(static_cast<int>(in.integer()));
    // The player data is a singleton; destroying it makes the next run build its own from a new
    // store.
    GameData::destroyInstance();
    engine::Clock::setSource({});
    return 0;
}
