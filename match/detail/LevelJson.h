// match/detail/LevelJson.h: type-checked reads from a parsed level file; a value of the wrong type reads
// as the given fallback, so no read can fail or go out of range.
#pragma once

#include <cstdint>

#include "match/detail/RapidJson.h"

namespace level_json {

using Value = rapidjson::Value;

/// The member `key` of an object; none when `object` is no object or lacks the member.
const Value* member(const Value& object, const char* key);
/// The member `key` when it is an array, else none.
const Value* arrayMember(const Value& object, const char* key);
/// The member `key` when it is a 32-bit integer, else `fallback`.
int intMember(const Value& object, const char* key, int fallback);
/// True when element i exists and is a 32-bit integer.
bool isIntAt(const Value& array, rapidjson::SizeType i);
/// Element i when it is a 32-bit integer, else `fallback`.
int intAt(const Value& array, rapidjson::SizeType i, int fallback);
/// Element i as a 32-bit code: an integer from 0 to 2^32 - 1, or a negative 32-bit integer taken as its
/// bits; 0 for anything else.
uint32_t codeAt(const Value& array, rapidjson::SizeType i);

}  // namespace level_json
