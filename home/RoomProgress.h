// home/RoomProgress.h: the stored form of the rooms' progress: the begun/complete flag text and the
// per-room variant list.
#pragma once

#include <string>
#include <utility>
#include <vector>

/// Length of the flag text: two characters (begun, complete) for each room slot 0 to 20.
constexpr std::size_t kProgressFlagsLength = 42;

/// `flags` padded with '0' to kProgressFlagsLength (a longer text is kept whole).
std::string paddedProgressFlags(std::string flags);
/// The begun or complete flag of `roomIndex` in `flags`; false outside the text.
bool progressFlag(const std::string& flags, int roomIndex, bool complete);
/// `flags` (padded) with that flag set to `on`; unchanged for a room index outside 0 to 20.
std::string withProgressFlag(std::string flags, int roomIndex, bool complete, bool on);

/// One stored entry of "Room%d_Info": an item id and its variant.
struct StoredVariant {
    std::string id;
    int variant = 0;
    bool operator==(const StoredVariant&) const = default;
};
/// The highest variant an item has.
constexpr int kMaxVariant = 3;

/// The entries of a "Room%d_Info" text ("a:2|b:0|"): pieces without ":" are skipped, a variant that is
/// not a number in 0 to 3 reads as 0.
std::vector<StoredVariant> parseRoomInfo(const std::string& text);
/// The "Room%d_Info" text of the entries: "id:variant|" each.
std::string formatRoomInfo(const std::vector<StoredVariant>& entries);
