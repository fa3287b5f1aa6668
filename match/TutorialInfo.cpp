// match/TutorialInfo.cpp: reading one tutorial step.
#include "match/TutorialInfo.h"

#include "match/detail/LevelJson.h"

namespace {

/// The text with every backslash-n pair (two characters in the file's string) turned into CR LF.
std::string withLineBreaks(const char* text, size_t length) {
    std::string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\\' && i + 1 < length && text[i + 1] == 'n') {
            result += "\r\n";
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

void TutorialInfo::init(const rapidjson::Value& entry) {
    *this = TutorialInfo();
    if (const rapidjson::Value* num = level_json::arrayMember(entry, "num")) {
        type = level_json::intAt(*num, 0, 0);
        panelPos = level_json::intAt(*num, 1, 1);
        for (rapidjson::SizeType i = 2; i + 1 < num->Size(); i += 2) {
            cells.add(pro::IntVec2(level_json::intAt(*num, i, 0), level_json::intAt(*num, i + 1, 0)));
        }
    }
    const rapidjson::Value* key = level_json::member(entry, "key");
    if (key != nullptr && key->IsString()) text = withLineBreaks(key->GetString(), key->GetStringLength());
}
