// home/JsonUtil.cpp: loading a JSON document (file or text), moving groups out of it, the level info table.
#include "home/JsonUtil.h"

#include <set>
#include <string_view>

#include "engine/assets/FileSystem.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

// Loads JSON documents, hands out parts of them by moving, and reads single members with
// fallbacks. Load replaces the document; a failed load leaves it null, so later FindGroup calls
// return false. Values handed out still use the document's memory, so they must not outlive the
// JsonUtil or a later successful Load. LoadLevelInfo fills a static table shared by all instances,
// copying its texts so that they do not depend on the document.
std::map<int, std::map<std::string, std::string>> JsonUtil::m_mapLd;

namespace {
constexpr const char* kTag = "home";
constexpr const char* kLevelInfoFile = "levels/ld.json";
// Nesting deeper than this is logged once per file instead of walked further for duplicate names.
constexpr int kDuplicateCheckDepth = 64;

/// Logs the first member name that repeats inside one object, anywhere in the document.
bool logDuplicateMember(const rapidjson::Value& value, const std::string& source, int depth) {
    if (depth > kDuplicateCheckDepth) return false;
    if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray())
            if (logDuplicateMember(element, source, depth + 1)) return true;
        return false;
    }
    if (!value.IsObject()) return false;
    std::set<std::string_view> names;
    for (const auto& member : value.GetObject()) {
        // The view carries its length, so names are compared whole even with a zero character
        // inside. It points into the document, which does not change during the walk.
        std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (!names.insert(name).second) {
            engine::Log::warning(kTag,
                                 "%s: member \"%.*s\" appears twice in one object; the first one counts",
                                 source.c_str(), static_cast<int>(name.size()), name.data());
            // Returning true stops every outer call as well, so a document gives at most one such
            // warning.
            return true;
        }
        if (logDuplicateMember(member.value, source, depth + 1)) return true;
    }
    return false;
}

bool isString(const rapidjson::Value& element, const char* name, const std::string& text) {
    // FindMember needs an object; moveFirstElement checks that before it calls any of these tests.
    auto found = element.FindMember(name);
    return found != element.MemberEnd() && found->value.IsString() &&
           std::string_view(found->value.GetString(), found->value.GetStringLength()) == text;
}

bool isInteger(const rapidjson::Value& element, const char* name, int number) {
    auto found = element.FindMember(name);
    // Numbers written as 5.0 or "5" do not match 5, since IsInt accepts neither.
    return found != element.MemberEnd() && found->value.IsInt() && found->value.GetInt() == number;
}

bool hasNonNull(const rapidjson::Value& element, const char* name) {
    auto found = element.FindMember(name);
    return found != element.MemberEnd() && !found->value.IsNull();
}

std::string integerText(const rapidjson::Value& element, const char* name) {
    auto found = element.FindMember(name);
    // The fallback is itself a number, so LoadLevelInfo can convert every result with stoi.
    if (found == element.MemberEnd() || !found->value.IsInt()) return "0";
    return std::to_string(found->value.GetInt());
}
}  // namespace

JsonUtil::JsonUtil(const std::string& text, LOADTYPE type) {
    Load(text, type);
}

void JsonUtil::Load(const std::string& text, LOADTYPE type) {
    std::string content;
    if (type == LOADTYPE_FILE) {
        // Set before reading, so that failures are logged under the name of this file and not the
        // previous one.
        _source = text;
        std::optional<std::string> read = engine::FileSystem::instance().readText(text);
        if (!read) {
            engine::Log::warning(kTag, "%s: cannot be read; its content stays empty", text.c_str());
            _document.SetNull();
            return;
        }
        content = std::move(*read);
    } else {
        _source = "text";
        content = text;
    }
    // Parsing goes into a separate document, and only a complete result replaces the current one.
    rapidjson::Document parsed;
    if (!engine::parseJsonText(parsed, content, _source, kTag)) {  // logged with the file's name
        _document.SetNull();
        return;
    }
    // Swapping exchanges the memory pools along with the values; the old content is freed when
    // `parsed` goes out of scope.
    _document.Swap(parsed);
    logDuplicateMember(_document, _source, 0);
}

// The root decides what is handed out. For {"b":2} the name "b" gives the value 2; for
// [{"a":1},{"b":2}] it gives the whole element {"b":2}. When nothing is found, `out` is left as it
// was.
bool JsonUtil::FindGroup(const std::string& name, rapidjson::Value& out) {
    if (_document.IsObject()) {
        auto found = _document.FindMember(name.c_str());
        if (found == _document.MemberEnd() || found->value.IsNull()) return false;
        // Because of that null, asking for the same name again returns false.
        out = found->value;  // a move: a null stays in the document
        return true;
    }
    return moveFirstElement([&](const rapidjson::Value& e) { return hasNonNull(e, name.c_str()); }, out);
}

// Works on an array root only; an object root gives false even if its own member matches.
bool JsonUtil::FindGroup(const std::string& name, const std::string& text, rapidjson::Value& out) {
    return moveFirstElement([&](const rapidjson::Value& e) { return isString(e, name.c_str(), text); }, out);
}

bool JsonUtil::FindGroup(const std::string& name, int number, rapidjson::Value& out) {
    return moveFirstElement([&](const rapidjson::Value& e) { return isInteger(e, name.c_str(), number); },
                            out);
}

bool JsonUtil::FindGroup(const std::map<std::string, std::string>& pairs, rapidjson::Value& out) {
    return moveFirstElement(
        [&](const rapidjson::Value& e) {
            // All pairs must hold in the same element. An empty map rules nothing out, so the
            // first object is taken.
            for (const auto& [name, text] : pairs)
                if (!isString(e, name.c_str(), text)) return false;
            return true;
        },
        out);
}

bool JsonUtil::FindGroup(const std::map<std::string, int>& pairs, rapidjson::Value& out) {
    return moveFirstElement(
        [&](const rapidjson::Value& e) {
            // As with the texts, one absent or different number rejects the element.
            for (const auto& [name, number] : pairs)
                if (!isInteger(e, name.c_str(), number)) return false;
            return true;
        },
        out);
}

template <typename Match>
bool JsonUtil::moveFirstElement(Match matches, rapidjson::Value& out) {
    if (!_document.IsArray()) return false;
    for (rapidjson::Value& element : _document.GetArray()) {
        // Elements already moved out are null and fail the object test, so repeating a search
        // gives the next match.
        if (!element.IsObject() || !matches(element)) continue;
        out = element;
        return true;
    }
    return false;
}

void JsonUtil::LoadLevelInfo() {
    // The table is filled once. If the file could not be used it stays empty, and the next call
    // tries again.
    if (!m_mapLd.empty()) return;
    JsonUtil json(kLevelInfoFile, LOADTYPE_FILE);
    if (!json._document.IsArray()) return;
    static const char* const kIntegerFields[] = {"game_mode",    "gid",          "map_count",   "move_count",
                                                 "star_point_1", "star_point_2", "star_point_3"};
    for (const rapidjson::Value& element : json._document.GetArray()) {
        if (!element.IsObject()) continue;
        std::map<std::string, std::string> fields;
        auto collect = element.FindMember("collect_data");
        fields["collect_data"] =
            collect != element.MemberEnd() && collect->value.IsString() ? collect->value.GetString() : "";
        for (const char* name : kIntegerFields) fields[name] = integerText(element, name);
        // The index is converted before the move takes effect, as std::move alone changes nothing.
        // A repeated gid replaces the earlier level, and elements without an integer gid share key
        // 0.
        m_mapLd[std::stoi(fields["gid"])] = std::move(fields);
    }
}

const rapidjson::Value* CJsonVal::member(const char* name) const {
    if (!_value.IsObject()) return nullptr;
    auto found = _value.FindMember(name);
    // Null counts as absent, so the getters below give their fallback for both.
    return found == _value.MemberEnd() || found->value.IsNull() ? nullptr : &found->value;
}

int CJsonVal::GetInt(const char* name, int fallback) const {
    const rapidjson::Value* value = member(name);
    // No conversion is attempted: 3 is returned, while 3.5 and "3" give the fallback.
    return value && value->IsInt() ? value->GetInt() : fallback;
}

float CJsonVal::GetFloat(const char* name, float fallback) const {
    const rapidjson::Value* value = member(name);
    // Unlike GetInt, this takes any number, so an integer 2 reads as 2.0.
    return value && value->IsNumber() ? static_cast<float>(value->GetDouble()) : fallback;
}

std::string CJsonVal::GetString(const char* name, const std::string& fallback) const {
    const rapidjson::Value* value = member(name);
    // Built with the explicit length, so a text containing a zero character is not cut short.
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}
