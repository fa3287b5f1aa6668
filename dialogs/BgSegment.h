// dialogs/BgSegment.h: BgSegment, one landscape segment of the level map with its level buttons, and
// LevelButton, one level node on it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

/// One level node of a segment ("button", "label", "img_silver", "img_gold", "img_blue", "bg_3star",
/// "star1" to "star3"; a missing child is skipped). Its button's tag is the level it shows.
class LevelButton {
public:
    using TapHandler = std::function<void(engine::Ref* sender)>;

    LevelButton(engine::Node* node, const TapHandler& onTap);

    /// Shows level n: hidden below 1 or above the level count; else the number and the looks of a passed
    /// (enabled; gold plate for three stars, else blue; its stars), the current (enabled, blue) or a locked
    /// level (disabled, silver).
    void setLevel(int n);
    int getLevel() const { return _level; }
    engine::Node* getNode() const { return _node.get(); }
    engine::Widget* getButton() const { return _button.get(); }
    /// The node's place in its segment's space.
    engine::Vec2 getPositionInSegment() const;

private:
    engine::RefPtr<engine::Node> _node;
    engine::RefPtr<engine::Widget> _button;
    engine::RefPtr<engine::Node> _label;
    engine::RefPtr<engine::Node> _silver;
    engine::RefPtr<engine::Node> _gold;
    engine::RefPtr<engine::Node> _blue;
    engine::RefPtr<engine::Node> _threeStarBackground;
    engine::RefPtr<engine::Node> _stars[3];
    int _level = 0;
};

/// A segment node "seg%d" of the map's world: its level buttons are the children of its child "level" (or
/// of the segment itself without one), its idle animations the children of "ani", each run by the timeline
/// action that carries the child's tag.
class BgSegment {
public:
    BgSegment(int segmentIndex, engine::Node* segmentNode, const LevelButton::TapHandler& onTap);

    /// Renumbers the buttons from _firstLevel when it changed since the last numbering (or when `force`),
    /// then restarts every idle animation that is not running, looped from frame 0.
    void refresh(bool force);
    int getLevelCount() const { return static_cast<int>(_levelButtons.size()); }
    int getLastLevel() const { return _firstLevel + getLevelCount() - 1; }
    /// Drawn height: content height times the y scale.
    float getHeight() const;
    /// Places the segment's bottom edge at `y` of the world, centred at x 640.
    void setBottom(float y);
    float getBottom() const;

    int _segmentIndex = 0;
    int _shownFirstLevel = 0;  // 0: never numbered
    int _firstLevel = 1;
    engine::RefPtr<engine::Node> _segmentNode;
    std::vector<LevelButton> _levelButtons;
    std::vector<std::pair<engine::RefPtr<engine::Node>, engine::RefPtr<engine::Timeline>>> _idleAnims;
};
