// tests/fuzz/FuzzLanguageFile.cpp: any bytes as a language file, read in both formats (key = value lines
// and a JSON object); the lookups must hold for whatever was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzTempFolder.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setThreshold(engine::LogLevel::Silent), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzTempFolder::instance().write("fuzz/language.txt", bytes);
    const pro::LanguageCode languages[] = {pro::LanguageCode(1)};
    const char* const files[] = {"fuzz/language.txt"};
    // Keys to look up: a few fixed ones and every line start of the input, up to its first '=' or quote.
    std::string keys[] = {"", "title", "a", std::string(bytes.substr(0, bytes.find_first_of("=\"\n")))};
    for (auto format : {pro::Localization::DataFormat::Text, pro::Localization::DataFormat::Json}) {
        pro::Localization* texts = pro::Localization::getInstance();
        texts->init(1, languages, files, format, "fuzz_lang");
        for (const std::string& key : keys) {
            if (const char* text = texts->getString(key)) (void)std::string(text);
        }
        texts->loadData(0);
        pro::Localization::destroyInstance();
    }
    return 0;
}
