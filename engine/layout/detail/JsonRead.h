// engine/layout/detail/JsonRead.h: typed reads of JSON members that log a wrong type and keep the default.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/layout/detail/RapidJson.h"

namespace engine::detail {

/// Reads members of one JSON object. Each read leaves `out` untouched when the member is absent, and
/// logs one warning naming the file, the place (`where`) and the member when it has the wrong type.
class JsonReader {
public:
    JsonReader(const std::string& path, const rapidjson::Value& object, std::string where)
        : _path(path), _object(object), _where(std::move(where)) {}

    bool has(const char* key) const;
    const rapidjson::Value* member(const char* key) const;

    void readString(const char* key, std::string& out) const;
    void readBool(const char* key, bool& out) const;
    void readBool(const char* key, std::optional<bool>& out) const;
    /// An integer within [low, high].
    void readInt(const char* key, int& out, int low, int high) const;
    void readFloat(const char* key, float& out) const;
    /// A number clamped to 0..255 (opacity, alpha).
    void readByte(const char* key, uint8_t& out) const;
    void readVec2(const char* key, Vec2& out) const;
    void readVec2(const char* key, std::optional<Vec2>& out) const;
    void readSize(const char* key, Size& out) const;
    void readSize(const char* key, std::optional<Size>& out) const;
    /// [sx, sy] or one number for both.
    void readScale(const char* key, Vec2& out) const;
    void readColor3(const char* key, Color3B& out) const;
    /// [r, g, b, a] (a may be left out: 255).
    void readColor4(const char* key, Color4B& out) const;
    void readColor4(const char* key, std::optional<Color4B>& out) const;
    /// One of `names`; the index of the name found.
    template <typename E>
    void readEnum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string text;
        if (!readName(key, text)) return;
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return;
            }
        }
        warn(key, "one of the names the format lists");
    }

    /// Logs one wrong-type warning for `key`.
    void warn(const char* key, const char* expected) const;
    const std::string& path() const { return _path; }
    const std::string& where() const { return _where; }

private:
    bool readName(const char* key, std::string& out) const;

    const std::string& _path;
    const rapidjson::Value& _object;
    std::string _where;
};

/// Reads up to `count` numbers from a JSON array of exactly `count` numbers; false otherwise.
bool readNumbers(const rapidjson::Value& value, float* out, int count);

}  // namespace engine::detail
