// match/TutorialInfo.h: TutorialInfo, one tutorial step of a level: a message or a scripted move.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

#include "framework/IntVec2.h"
#include "framework/List.h"

struct TutorialInfo {
    int32_t type = 0;               // 1 a scripted move the player must make, 0 a message closed by a tap
    int32_t panelPos = 1;           // 1 the text panel stays where its layout puts it; else at the bottom
    pro::List<pro::IntVec2> cells;  // level cells the step shows: the tapped cell or the two swapped ones
    std::string text;               // what the step shows; "\n" in the file becomes CR LF

    bool operator==(const TutorialInfo&) const = default;

    /// Reads a "tutorials" entry: "num" [type, panelPos, row, col, row, col, ...] (a trailing single number
    /// is ignored) and "key" the text. Missing or wrongly typed values leave the empty step's values.
    void init(const rapidjson::Value& entry);
};
