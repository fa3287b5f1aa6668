// app/services/StoredValues.cpp: reading player values from the settings store, repairing damaged ones.
#include "app/services/StoredValues.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace stored_values {
namespace {
constexpr const char* kTag = "GameData";
constexpr size_t kSecondsBytes = 8;

bool isStoredTime(int64_t seconds) {
    // Both ends are allowed, so 0 and kMaxSeconds themselves are valid times.
    return seconds >= 0 && seconds <= kMaxSeconds;
}
}  // namespace

int readInteger(engine::Settings& store, const std::string& key, int fallback, int min, int max) {
    // An absent key is not damage: nothing is written or logged, and the fallback is returned
    // without being held to min..max.
    if (!store.hasKey(key)) return fallback;
    std::optional<int> value = store.findInteger(key);
    if (!value) {
        engine::Log::warning(kTag, "stored \"%s\" is no whole number: repaired to %d", key.c_str(), fallback);
        store.setInteger(key, fallback);
        return fallback;
    }
    if (*value < min || *value > max) {
        // With a range of 0..5, a stored 9 becomes 5 and a stored -3 becomes 0. std::clamp needs
        // min to be no greater than max.
        int held = std::clamp(*value, min, max);
        engine::Log::warning(kTag, "stored \"%s\" %d is outside %d..%d: repaired to %d", key.c_str(), *value, min,
                             max, held);
        // Writing the held value back means the next read finds it in range and does not warn
        // again.
        store.setInteger(key, held);
        return held;
    }
    return *value;
}

bool readBool(engine::Settings& store, const std::string& key, bool fallback) {
    if (!store.hasKey(key)) return fallback;
    // A flag of 2 or -1 counts as true and is left in the store as it is.
    if (std::optional<int> value = store.findInteger(key)) return *value != 0;
    engine::Log::warning(kTag, "stored \"%s\" is no flag: repaired to %s", key.c_str(), fallback ? "true" : "false");
    store.setBool(key, fallback);
    return fallback;
}

int64_t readSecondsText(engine::Settings& store, const std::string& key) {
    if (!store.hasKey(key)) return 0;
    const std::string text = store.getString(key, "");
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 but fails
    // the end check. Leading spaces, a plus sign and numbers too large for int64 are refused as
    // well.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() && isStoredTime(seconds)) {
        return seconds;
    }
    engine::Log::warning(kTag, "stored \"%s\" \"%s\" is no time from 0 to %lld seconds: repaired to 0", key.c_str(),
                         text.substr(0, 40).c_str(), static_cast<long long>(kMaxSeconds));
    store.setString(key, "0");
    return 0;
}

std::optional<int64_t> readSecondsBytes(engine::Settings& store, const std::string& key) {
    std::vector<uint8_t> bytes = store.getBytes(key, {});
    // Empty bytes are also what a repair below leaves behind, so a cleared value reads as absent
    // without another warning.
    if (bytes.empty()) return std::nullopt;
    uint64_t value = 0;
    if (bytes.size() == kSecondsBytes) {
        // The lowest byte comes first: 0x10, 0x01 and six zeros give 16 + 256 = 272. Widening
        // before the shift keeps the upper bytes.
        for (size_t i = 0; i < kSecondsBytes; ++i) value |= uint64_t(bytes[i]) << (8 * i);
        // A value with its top bit set turns negative in the cast and is refused by the range
        // check.
        if (isStoredTime(static_cast<int64_t>(value))) return static_cast<int64_t>(value);
    }
    engine::Log::warning(kTag, "stored \"%s\" (%zu bytes) is no time of 8 bytes from 0 to %lld seconds: cleared",
                         key.c_str(), bytes.size(), static_cast<long long>(kMaxSeconds));
    store.setBytes(key, {});
    return std::nullopt;
}

int64_t secondsBetween(int64_t from, int64_t to) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(to, from, &difference)) return difference;
    // The subtraction overflows just when the signs differ, so the order of the two tells which
    // end was passed.
    return to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t addSeconds(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows just when both terms have the same sign, so the sign of b is enough to pick
    // the end.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace stored_values
