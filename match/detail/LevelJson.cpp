// match/detail/LevelJson.cpp: type-checked reads from a parsed level file.
#include "match/detail/LevelJson.h"

namespace level_json {

// Checks presence and type before a value is touched, because RapidJSON asserts on access to the
// wrong type. The returned pointers lead into the parsed document, so they must not outlive it.
const Value* member(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const Value* arrayMember(const Value& object, const char* key) {
    const Value* value = member(object, key);
    return value != nullptr && value->IsArray() ? value : nullptr;
}

int intMember(const Value& object, const char* key, int fallback) {
    const Value* value = member(object, key);
    // A number written as 5.0 is parsed as a double and therefore gives the fallback.
    return value != nullptr && value->IsInt() ? value->GetInt() : fallback;
}

bool isIntAt(const Value& array, rapidjson::SizeType i) {
    return array.IsArray() && i < array.Size() && array[i].IsInt();
}

int intAt(const Value& array, rapidjson::SizeType i, int fallback) {
    return isIntAt(array, i) ? array[i].GetInt() : fallback;
}

uint32_t codeAt(const Value& array, rapidjson::SizeType i) {
    if (!array.IsArray() || i >= array.Size()) return 0;
    const Value& value = array[i];
    // Unsigned is tried first because codes above 2^31 - 1 fail IsInt. A value of -1 takes the
    // second test and becomes 4294967295.
    if (value.IsUint()) return value.GetUint();
    if (value.IsInt()) return static_cast<uint32_t>(value.GetInt());
    return 0;
}

}  // namespace level_json
