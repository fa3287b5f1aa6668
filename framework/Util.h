// framework/Util.h: pro::Util, the framework's helpers: number and time texts, the dominant direction.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "framework/Direction.h"

namespace pro {

/// Static helpers. The node and layout-file helpers (world positions, sizes, the button click animation,
/// layout loading) join this class with the scene module; what is here needs no nodes.
class Util {
public:
    /// Decimal text of n.
    static std::string getString(int n);
    /// n with `separator` between groups of three digits ("1,000,000"). A negative n gives "-" followed by
    /// the grouped magnitude ("-1,234").
    static std::string getCommaString(int n, const std::string& separator);
    /// From one hour on "h:mm:ss"; below it "mm:ss" when padded, "m:ss" when not. A negative time gives "-"
    /// followed by the text of its magnitude.
    static std::string getTimeString(int seconds, bool padded);
    /// Dominant axis of a vector as a side: when |y| truncated is below |x| truncated, Right for x > 0 and
    /// Left for x < 0; otherwise Up for y > 0, Down for y < 0, None for y = 0.
    static Direction getDirection(engine::Vec2 v);
};

}  // namespace pro
