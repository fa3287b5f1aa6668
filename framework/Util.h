// framework/Util.h: pro::Util, the framework's helpers: number and time texts, the dominant direction, node
// positions and sizes, the shared button click animation and layout loading.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "framework/Direction.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
class Timeline;
class Widget;
}  // namespace engine

namespace pro {

/// Static helpers.
class Util {
public:
    /// Seconds of each half of the button click animation, and its peak scale factor.
    static float BUTTON_CLICKANIMTIME;
    static float BUTTON_CLICKSCALETO;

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

    // --- nodes ---------------------------------------------------------------------------------------
    /// The node's position in world space (converted by its parent; without a parent, the position itself).
    static engine::Vec2 getWorldPosition(const engine::Node* node);
    /// `point` of the node's space in world space.
    static engine::Vec2 getWorldPosition(const engine::Node* node, engine::Vec2 point);
    /// A world point in the node's space.
    static engine::Vec2 getLocalPosition(const engine::Node* node, engine::Vec2 worldPoint);
    /// Exchanges the positions of two nodes.
    static void swapPosition(engine::Node* a, engine::Node* b);
    /// Content size times the node's x and y scale.
    static engine::Size getRealSize(const engine::Node* node);
    /// Sets the x and y scale so that the content shows at `size`. An axis whose content size is 0 keeps
    /// its scale (no size can be reached by scaling nothing).
    static void setScaleForSize(engine::Node* node, engine::Size size);
    /// Moves the node to `newParent`, keeping it alive (and its actions running) while it changes parent.
    static void changeParent(engine::Node* node, engine::Node* newParent);

    // --- the button click animation --------------------------------------------------------------------
    /// Scale up to BUTTON_CLICKSCALETO times the node's current scale (sine out), back (back out), each over
    /// BUTTON_CLICKANIMTIME, then `callback` when set. Autoreleased.
    static engine::FiniteTimeAction* getButtonClickAction(const engine::Node* node,
                                                          std::function<void()> callback);
    /// Disables the widget (a second tap does nothing) while the click animation runs on it, then enables
    /// it again and calls `callback` when set. No sound is played here. Nothing happens for a null widget.
    static void doButtonClick(engine::Widget* widget, std::function<void()> callback);

    // --- layout files --------------------------------------------------------------------------------
    using LoadCallback = std::function<void(engine::Node* node)>;
    using LoadAnimatedCallback = std::function<void(engine::Node* node, engine::Timeline* timeline)>;
    /// The node tree of a layout file (autoreleased), handed to `callback` when set; nullptr (logged by
    /// the reader, no callback) when the file does not load.
    static engine::Node* loadCsb(const std::string& file, const LoadCallback& callback = {});
    /// As above, and runs the file's timeline on the node: the named animation when given and present,
    /// else from frame 0, looping by `loop`. The callback gets the node and the timeline (nullptr when the
    /// file has none).
    static engine::Node* loadCsb(const std::string& file, const std::string& animation, bool loop,
                                 const LoadAnimatedCallback& callback = {});
};

}  // namespace pro
