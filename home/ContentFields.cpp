// home/ContentFields.cpp: typed member reading for the home content, logging members of the wrong type.
#include "home/ContentFields.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kTag = "home";
}  // namespace

const rapidjson::Value* ContentFields::member(const char* name) const {
    // FindMember may only be called on an object, so anything else counts as having no members.
    if (!_object.IsObject()) return nullptr;
    auto found = _object.FindMember(name);
    // A JSON null is treated like a missing member: the readers leave the field alone and log
    // nothing. The pointer refers to the value inside _object, not to a copy.
    return found == _object.MemberEnd() || found->value.IsNull() ? nullptr : &found->value;
}

bool ContentFields::read(const char* name, int& field) const {
    const rapidjson::Value* value = member(name);
    if (!value) return false;
    // IsInt also rejects numbers written with a fraction and those beyond 32 bits, so 3.0 and
    // 3000000000 are logged and the field stays untouched.
    if (!value->IsInt()) {
        logWrongType(name, "a 32-bit integer");
        return false;
    }
    field = value->GetInt();
    return true;
}

bool ContentFields::read(const char* name, std::string& field) const {
    const rapidjson::Value* value = member(name);
    if (!value) return false;
    if (!value->IsString()) {
        logWrongType(name, "a string");
        return false;
    }
    // The length is passed along so that text containing a null character is not cut short.
    field.assign(value->GetString(), value->GetStringLength());
    return true;
}

void ContentFields::readFlag(const char* name, bool& field) const {
    const rapidjson::Value* value = member(name);
    if (!value) return;
    field = value->IsTrue();
    if (!value->IsBool()) logWrongType(name, "true or false");
}

void ContentFields::read(const char* name, std::vector<std::string>& field) const {
    const rapidjson::Value* value = member(name);
    if (!value) return;
    if (!value->IsArray()) {
        logWrongType(name, "an array of strings");
        return;
    }
    // Strings are appended to what the field already holds. An element of another type is logged
    // and left out, so ["a", 5, "b"] adds "a" and "b" and later positions shift.
    for (const rapidjson::Value& element : value->GetArray()) {
        if (element.IsString())
            field.emplace_back(element.GetString(), element.GetStringLength());
        else
            logWrongType(name, "an array of strings");
    }
}

void ContentFields::logProblem(const std::string& file, const std::string& what) {
    // The text goes in as an argument, not as the format, so a percent sign in a file name or
    // member name is printed as it is.
    engine::Log::warning(kTag, "%s: %s", file.c_str(), what.c_str());
}

void ContentFields::logWrongType(const char* name, const char* expected) const {
    logProblem(_file, std::string("member \"") + name + "\" is not " + expected + "; the default is kept");
}

std::vector<rapidjson::Value> takeObjectArray(JsonUtil& json, const char* name) {
    std::vector<rapidjson::Value> elements;
    rapidjson::Value group;
    // Every failure ends in an empty vector, which the caller cannot tell from an empty array;
    // only the log shows the difference.
    if (!json.FindGroup(name, group)) {
        // An unreadable file was logged by the loader already.
        if (json.document().IsObject())
            ContentFields::logProblem(json.source(), std::string("has no \"") + name + "\" array");
        else if (!json.document().IsNull())
            ContentFields::logProblem(json.source(), "is not a JSON object");
        return elements;
    }
    if (!group.IsArray()) {
        ContentFields::logProblem(json.source(), std::string("\"") + name + "\" is not an array");
        return elements;
    }
    // Elements are moved because a rapidjson::Value has no plain copy. Their memory stays with the
    // allocator that made them, which must outlive the returned vector. Skipped elements leave no
    // gap, so an index here may differ from the one in the file.
    for (rapidjson::Value& element : group.GetArray()) {
        if (element.IsObject())
            elements.emplace_back(std::move(element));
        else
            ContentFields::logProblem(
                json.source(), std::string("an element of \"") + name + "\" is not an object; it is skipped");
    }
    return elements;
}
