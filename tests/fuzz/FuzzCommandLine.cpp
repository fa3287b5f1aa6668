// tests/fuzz/FuzzCommandLine.cpp: any bytes as a command line (arguments split at NUL bytes); the parser
// must accept them into options or refuse them with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/Host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"roomvista"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string error;
    std::optional<HostOptions> options = parseHostOptions(static_cast<int>(words.size()), argv.data(), error);
    if (!options && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
