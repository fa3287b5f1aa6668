// Helpers for match tests: JSON text of level-file arrays, and reading a level description from text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "match/LevelInfo.h"

namespace level_text {

/// (row, column, code) triples as the flat JSON array of "map" and "layout".
inline std::string triples(const std::vector<std::tuple<int, int, uint32_t>>& cells) {
    std::string text = "[";
    for (const auto& [row, col, code] : cells) {
        if (text.size() > 1) text += ",";
        text += std::to_string(row) + "," + std::to_string(col) + "," + std::to_string(code);
    }
    return text + "]";
}

/// A map code of a present cell with the given extra bits.
constexpr uint32_t present(uint32_t bits = 0) {
    return 1u | bits;
}
constexpr uint32_t belt(uint32_t conveyer) {
    return present(conveyer << 28);
}

/// The description read from the text; a test failure when the reader refuses it. Held on the heap: the two
/// 40 x 40 grids make a description large.
template <typename T = LevelInfo>
std::unique_ptr<T> parse(const std::string& json) {
    auto info = std::make_unique<T>();
    EXPECT_TRUE(info->initWithJsonText(json, "test.txt")) << json;
    return info;
}

}  // namespace level_text
