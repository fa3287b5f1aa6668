// app/services/StoredValues.h: reading player values from the settings store, repairing damaged ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Settings;
}

namespace stored_values {

/// The latest time a stored value may hold (the end of the year 9999), in seconds since the epoch.
inline constexpr int64_t kMaxSeconds = 253402300799;

/// The int stored under `key`, `fallback` when the key is absent. A value that is no int (text, bytes, a
/// number outside int range) is replaced in the store by `fallback`; an int outside min..max is clamped into
/// it and stored so. Each repair logs a warning naming the key.
int readInteger(engine::Settings& store, const std::string& key, int fallback, int min, int max);
/// The boolean stored under `key` (any int: 0 false, else true); a value of another kind is replaced by
/// `fallback`, with a warning naming the key.
bool readBool(engine::Settings& store, const std::string& key, bool fallback);
/// Seconds stored as decimal text under `key`; 0 when absent. Text that is no whole number, or a time
/// outside 0..kMaxSeconds, is replaced by "0" with a warning naming the key.
int64_t readSecondsText(engine::Settings& store, const std::string& key);
/// Seconds stored as 8 little-endian bytes under `key`; none when absent or empty. Any other length, or a
/// time outside 0..kMaxSeconds, is cleared (stored as no bytes) with a warning naming the key.
std::optional<int64_t> readSecondsBytes(engine::Settings& store, const std::string& key);

/// `to - from`, held to the int64 range instead of overflowing.
int64_t secondsBetween(int64_t from, int64_t to);
/// `a + b`, held to the int64 range instead of overflowing.
int64_t addSeconds(int64_t a, int64_t b);

}  // namespace stored_values
