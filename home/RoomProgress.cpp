// home/RoomProgress.cpp: reading and writing the stored progress texts of the rooms.
#include "home/RoomProgress.h"

#include <charconv>

#include "app/services/AppGlobals.h"

namespace {
/// The position of a flag, or -1 outside the 21 room slots.
int flagPosition(int roomIndex, bool complete) {
    // Each room takes two neighbouring characters, begun first: room 3 has begun at 6 and complete
    // at 7, and room 20 ends with complete at 41.
    if (roomIndex < 0 || roomIndex >= kRoomInfoSlotCount) return -1;
    return 2 * roomIndex + (complete ? 1 : 0);
}

int variantOf(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole field has to be a number: "2x" stops before the end, an empty field gives an error
    // and "7" is above the range, so all three read as 0.
    if (error != std::errc() || stop != end || value < 0 || value > kMaxVariant) return 0;
    return value;
}
}  // namespace

std::string paddedProgressFlags(std::string flags) {
    if (flags.size() < kProgressFlagsLength) flags.resize(kProgressFlagsLength, '0');
    return flags;
}

bool progressFlag(const std::string& flags, int roomIndex, bool complete) {
    int at = flagPosition(roomIndex, complete);
    // A text too short to reach the flag reads as not set.
    return at >= 0 && static_cast<std::size_t>(at) < flags.size() &&
           flags[static_cast<std::size_t>(at)] == '1';
}

std::string withProgressFlag(std::string flags, int roomIndex, bool complete, bool on) {
    // Padding comes first so that the position written below exists even when the text is empty.
    flags = paddedProgressFlags(std::move(flags));
    int at = flagPosition(roomIndex, complete);
    if (at >= 0) flags[static_cast<std::size_t>(at)] = on ? '1' : '0';
    return flags;
}

std::vector<StoredVariant> parseRoomInfo(const std::string& text) {
    std::vector<StoredVariant> entries;
    for (const std::string& piece : componentsSeparatedByString(text, '|')) {
        std::vector<std::string> fields = componentsSeparatedByString(piece, ':');
        // This also drops an empty piece, such as one after the closing "|".
        if (fields.size() < 2) continue;
        entries.push_back({fields[0], variantOf(fields[1])});
    }
    return entries;
}

std::string formatRoomInfo(const std::vector<StoredVariant>& entries) {
    std::string text;
    // Nothing is escaped, so an id must not hold ":" or "|" if parseRoomInfo() is to read it back.
    for (const StoredVariant& entry : entries) text += entry.id + ":" + std::to_string(entry.variant) + "|";
    return text;
}
