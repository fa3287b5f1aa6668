// framework/Util.cpp: number and time texts and the dominant direction of pro::Util.
#include "framework/Util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pro {

std::string Util::getString(int n) {
    return std::to_string(n);
}

std::string Util::getCommaString(int n, const std::string& separator) {
    // The magnitude is grouped, not the signed value, so the minus sign stays out of the lower groups
    // ("-1,234", never "-1,-234"); it is taken in 64 bits so that the smallest int has one too.
    int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
    int groups[4] = {};  // lowest group first; an int has at most four groups of three digits
    int groupCount = 0;
    do {
        groups[groupCount++] = static_cast<int>(magnitude % 1000);
        magnitude /= 1000;
    } while (magnitude > 0);

    std::string text = n < 0 ? "-" : "";
    text += std::to_string(groups[groupCount - 1]);
    for (int i = groupCount - 2; i >= 0; --i) {
        char group[8];
        std::snprintf(group, sizeof(group), "%03d", groups[i]);
        text += separator;
        text += group;
    }
    return text;
}

std::string Util::getTimeString(int seconds, bool padded) {
    // A negative time is written as "-" and its magnitude rather than with a sign in every field.
    int64_t total = seconds < 0 ? -static_cast<int64_t>(seconds) : static_cast<int64_t>(seconds);
    long long hours = total / 3600;
    long long minutes = total / 60;
    long long secs = total % 60;
    char text[40];
    if (total >= 3600) {
        std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld", hours, minutes % 60, secs);
    } else {
        std::snprintf(text, sizeof(text), padded ? "%02lld:%02lld" : "%lld:%02lld", minutes, secs);
    }
    return seconds < 0 ? std::string("-") + text : std::string(text);
}

Direction Util::getDirection(engine::Vec2 v) {
    // Truncated in float: converting a huge float to int would be undefined.
    if (std::fabs(std::trunc(v.y)) < std::fabs(std::trunc(v.x))) {
        return v.x > 0 ? Direction::Right : Direction::Left;
    }
    if (v.y > 0) return Direction::Up;
    if (v.y < 0) return Direction::Down;
    return Direction::None;
}

}  // namespace pro
