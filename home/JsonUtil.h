// home/JsonUtil.h: the JSON file utility through which the home content is read.
#pragma once

#include <map>
#include <string>

// RapidJSON 1.1.0 adds an offset to its parse stack's null pointer before the first allocation; that is
// harmless, but the undefined-behaviour sanitizer stops on it, so RapidJSON's own functions are compiled
// without that one check. The standard headers it uses come first so the exemption covers RapidJSON only.
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

/// What the text given to JsonUtil::Load is: 1 a file path, any other value the JSON itself.
enum LOADTYPE : int { LOADTYPE_TEXT = 0, LOADTYPE_FILE = 1 };

/// One JSON document with its own memory pool. Load it, then move values out with FindGroup; the moved
/// values live as long as this JsonUtil. A text that cannot be read or parsed leaves a null root and one
/// log line naming its source.
class JsonUtil {
public:
    /// Level id -> field name -> text; filled only by LoadLevelInfo.
    static std::map<int, std::map<std::string, std::string>> m_mapLd;

    JsonUtil() = default;
    JsonUtil(const std::string& text, LOADTYPE type);

    /// Replaces the document with the parsed text (a file through the engine's file access for
    /// LOADTYPE_FILE). A leading UTF-8 byte-order mark is skipped; the parse is strict. On failure the root
    /// is null. Duplicate member names in an object are logged (the first one counts).
    void Load(const std::string& text, LOADTYPE type);

    /// Object root: the member `name` when present and not null. Array root: the first element with a
    /// non-null member `name`. The value is moved into `out` (a null stays in its place) and true is
    /// returned; otherwise false and `out` is untouched.
    bool FindGroup(const std::string& name, rapidjson::Value& out);
    /// Array root only: the first element whose member `name` is the string `text`.
    bool FindGroup(const std::string& name, const std::string& text, rapidjson::Value& out);
    /// Array root only: the first element whose member `name` is the integer `number`.
    bool FindGroup(const std::string& name, int number, rapidjson::Value& out);
    /// Array root only: the first element in which every pair matches (an empty map matches the first).
    bool FindGroup(const std::map<std::string, std::string>& pairs, rapidjson::Value& out);
    bool FindGroup(const std::map<std::string, int>& pairs, rapidjson::Value& out);

    /// Fills m_mapLd from "levels/ld.json" when it is empty. Nothing in the game calls it.
    static void LoadLevelInfo();

    rapidjson::Document& document() { return _document; }
    /// Where the loaded text came from ("text" for JSON given directly), for log lines.
    const std::string& source() const { return _source; }

private:
    /// Moves the first array element that `matches` into `out`.
    template <typename Match>
    bool moveFirstElement(Match matches, rapidjson::Value& out);

    rapidjson::Document _document;
    std::string _source;
};

/// A view of one JSON object with typed getters that give the default for an absent, null or mistyped
/// member. Nothing in the game uses it.
class CJsonVal {
public:
    explicit CJsonVal(const rapidjson::Value& value) : _value(value) {}

    int GetInt(const char* name, int fallback) const;
    float GetFloat(const char* name, float fallback) const;
    std::string GetString(const char* name, const std::string& fallback) const;
    int GetInt2(const std::string& name, int fallback) const { return GetInt(name.c_str(), fallback); }
    float GetFloat2(const std::string& name, float fallback) const {
        return GetFloat(name.c_str(), fallback);
    }
    std::string GetString2(const std::string& name, const std::string& fallback) const {
        return GetString(name.c_str(), fallback);
    }

private:
    const rapidjson::Value* member(const char* name) const;

    const rapidjson::Value& _value;
};
