// engine/layout/detail/JsonRead.cpp: typed member reads for the layout parser.
#include "engine/layout/detail/JsonRead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// Turns members of a parsed JSON object into engine values. The typed reads share one path:
// member() looks the key up, an absent key ends the read, a fitting value is converted, and
// anything else goes to warn() while the caller's value stays as it was. Callers therefore put the
// default into `out` before reading. Floats pass through finite(), and colour and opacity channels
// also through toByte(), which clamps and then rounds, so 127.5 becomes 128 and 300 becomes 255.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f)));
}

/// Finite and within float range, so a huge number in a file never turns into infinity or NaN.
float finite(double value) {
    // The clamp happens while the value is still a double, since 1e300 has no float to convert to;
    // it comes out as 1e9.
    constexpr double kLimit = 1e9;
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

bool readNumbers(const rapidjson::Value& value, float* out, int count) {
    // The length must match exactly: three numbers do not satisfy a request for four, and nothing
    // is padded or cut.
    if (!value.IsArray() || value.Size() != static_cast<rapidjson::SizeType>(count)) return false;
    for (int i = 0; i < count; ++i) {
        // Types are checked in a pass of their own before anything is written, so a false return
        // leaves `out` unchanged.
        if (!value[i].IsNumber()) return false;
    }
    for (int i = 0; i < count; ++i) out[i] = finite(value[i].GetDouble());
    return true;
}

bool JsonReader::has(const char* key) const {
    return member(key) != nullptr;
}

const rapidjson::Value* JsonReader::member(const char* key) const {
    // FindMember needs `_object` to be a JSON object, so check that before making a reader. The
    // result points into the parsed document and is valid only while that lives. A member holding
    // JSON null counts as present, so the typed reads warn about it.
    auto found = _object.FindMember(key);
    return found == _object.MemberEnd() ? nullptr : &found->value;
}

void JsonReader::warn(const char* key, const char* expected) const {
    Log::warning("layout", "%s: %s: member \"%s\" should be %s; using its default", _path.c_str(),
                 _where.c_str(), key, expected);
}

bool JsonReader::readName(const char* key, std::string& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return false;
    if (!value->IsString()) {
        warn(key, "a string");
        return false;
    }
    // The explicit length keeps a string whole even when it holds an escaped NUL character.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

void JsonReader::readString(const char* key, std::string& out) const {
    readName(key, out);
}

void JsonReader::readBool(const char* key, bool& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    if (value->IsBool()) {
        out = value->GetBool();
    } else {
        warn(key, "true or false");
    }
}

void JsonReader::readBool(const char* key, std::optional<bool>& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    if (value->IsBool()) {
        out = value->GetBool();
    } else {
        warn(key, "true or false");
    }
}

void JsonReader::readInt(const char* key, int& out, int low, int high) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    // Out of range is refused, not clamped: with limits 0 and 10, 12 warns and keeps the default.
    // IsInt is also false for 3.0, which RapidJSON parses as a double.
    if (value->IsInt() && value->GetInt() >= low && value->GetInt() <= high) {
        out = value->GetInt();
    } else {
        warn(key, "a whole number in range");
    }
}

void JsonReader::readFloat(const char* key, float& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    if (value->IsNumber()) {
        out = finite(value->GetDouble());
    } else {
        warn(key, "a number");
    }
}

void JsonReader::readByte(const char* key, uint8_t& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    if (value->IsNumber()) {
        out = toByte(finite(value->GetDouble()));
    } else {
        warn(key, "a number 0..255");
    }
}

void JsonReader::readVec2(const char* key, Vec2& out) const {
    // The local optional tells a successful read from an absent or wrong member, so `out` is
    // assigned only on success.
    std::optional<Vec2> read;
    readVec2(key, read);
    if (read) out = *read;
}

void JsonReader::readVec2(const char* key, std::optional<Vec2>& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    float numbers[2];
    if (readNumbers(*value, numbers, 2)) {
        out = Vec2(numbers[0], numbers[1]);
    } else {
        warn(key, "[x, y]");
    }
}

void JsonReader::readSize(const char* key, Size& out) const {
    std::optional<Size> read;
    readSize(key, read);
    if (read) out = *read;
}

void JsonReader::readSize(const char* key, std::optional<Size>& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    float numbers[2];
    // A negative side rejects the whole size: [-1, 5] warns and neither number is used.
    if (readNumbers(*value, numbers, 2) && numbers[0] >= 0 && numbers[1] >= 0) {
        out = Size(numbers[0], numbers[1]);
    } else {
        warn(key, "[width, height], not negative");
    }
}

void JsonReader::readScale(const char* key, Vec2& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    float numbers[2];
    if (value->IsNumber()) {
        out = Vec2(finite(value->GetDouble()), finite(value->GetDouble()));
    } else if (readNumbers(*value, numbers, 2)) {
        out = Vec2(numbers[0], numbers[1]);
    } else {
        warn(key, "[sx, sy] or a number");
    }
}

void JsonReader::readColor3(const char* key, Color3B& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    float numbers[3];
    if (readNumbers(*value, numbers, 3)) {
        out = Color3B{toByte(numbers[0]), toByte(numbers[1]), toByte(numbers[2])};
    } else {
        warn(key, "[r, g, b]");
    }
}

void JsonReader::readColor4(const char* key, Color4B& out) const {
    std::optional<Color4B> read;
    readColor4(key, read);
    if (read) out = *read;
}

void JsonReader::readColor4(const char* key, std::optional<Color4B>& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return;
    float numbers[4] = {0, 0, 0, 255};
    // The preset 255 survives the three-number form because a failed readNumbers writes nothing:
    // [10, 20, 30] fails the first call, passes the second and gives (10, 20, 30, 255).
    if (readNumbers(*value, numbers, 4) || readNumbers(*value, numbers, 3)) {
        out = Color4B(toByte(numbers[0]), toByte(numbers[1]), toByte(numbers[2]), toByte(numbers[3]));
    } else {
        warn(key, "[r, g, b, a]");
    }
}

}  // namespace engine::detail
