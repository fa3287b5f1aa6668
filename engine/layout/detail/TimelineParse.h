// engine/layout/detail/TimelineParse.h: reading the "timeline" object of a layout file.
#pragma once

#include <memory>
#include <string>

#include "engine/layout/detail/LayoutDocument.h"
#include "engine/layout/detail/RapidJson.h"

namespace engine::detail {

/// Reads a "timeline" object; bad animations, tracks and keys are logged with `path` and skipped.
std::shared_ptr<const TimelineDesc> parseTimeline(const rapidjson::Value& object, const std::string& path);

}  // namespace engine::detail
