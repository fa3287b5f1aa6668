// home/ContentFields.h: typed reading of the members of one home-content object, with a log line for a
// member of the wrong type.
#pragma once

#include <string>
#include <vector>

#include "home/JsonUtil.h"

/// Reads members of one JSON object into fields that already hold their defaults. An absent or null
/// member leaves the field alone; a member of the wrong type leaves it too (a flag becomes false, as
/// only the literal true counts) and logs the file, the member and what was expected.
class ContentFields {
public:
    ContentFields(const rapidjson::Value& object, const std::string& file) : _object(object), _file(file) {}

    /// True when the member was there with the right type and the field took it.
    bool read(const char* name, int& field) const;
    bool read(const char* name, std::string& field) const;
    /// True only for the literal true; any other non-null value gives false.
    void readFlag(const char* name, bool& field) const;
    /// An array of strings, appended in order; elements that are not strings are skipped and logged.
    void read(const char* name, std::vector<std::string>& field) const;

    /// The member, or nullptr when it is absent or null.
    const rapidjson::Value* member(const char* name) const;

    /// Logs that the content file `file` has something wrong (`what`) and what is done about it.
    static void logProblem(const std::string& file, const std::string& what);

private:
    void logWrongType(const char* name, const char* expected) const;

    const rapidjson::Value& _object;
    const std::string& _file;
};

/// The elements of the array member `name` of a loaded document's object root, moved out of it; an
/// absent or mistyped member gives none and a log line naming the file. Elements that are not objects are
/// dropped with a log line.
std::vector<rapidjson::Value> takeObjectArray(JsonUtil& json, const char* name);
