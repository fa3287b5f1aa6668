// dialogs/BgSegment.cpp: numbering and looks of the map's level buttons, and the segments that hold them.
#include "dialogs/BgSegment.h"

#include <string>

#include "app/services/GameData.h"
#include "dialogs/DialogClick.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "framework/LevelManager.h"
#include "framework/Util.h"

namespace {
// Puts level numbers and saved progress onto the nodes of a map segment. BgSegment gathers the
// buttons and idle timelines once, when constructed; refresh then numbers the buttons upwards from
// _firstLevel, and LevelButton::setLevel works out which pictures show. The bottom and height
// methods work on the segment node itself, for placing it by its lower edge.
constexpr float kWorldCentreX = 640;

void setShown(const engine::RefPtr<engine::Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}
}  // namespace

// --- LevelButton -------------------------------------------------------------------------------------

LevelButton::LevelButton(engine::Node* node, const TapHandler& onTap) : _node(node) {
    _button = node->getChildByName<engine::Widget>("button");
    _label = node->getChildByName("label");
    _silver = node->getChildByName("img_silver");
    _gold = node->getChildByName("img_gold");
    _blue = node->getChildByName("img_blue");
    _threeStarBackground = node->getChildByName("bg_3star");
    for (int k = 0; k < 3; ++k) _stars[k] = node->getChildByName("star" + std::to_string(k + 1));
    if (_button) _button->addClickEventListener(onTap);
}

engine::Vec2 LevelButton::getPositionInSegment() const {
    engine::Vec2 at = _node->getPosition();
    // The node may stand in the segment's "level" group.
    const engine::Node* parent = _node->getParent();
    // Only the group's position is added, so the result holds as long as the group is neither
    // scaled nor rotated.
    if (parent && parent->getName() == "level") at = at + parent->getPosition();
    return at;
}

void LevelButton::setLevel(int n) {
    _level = n;
    if (_button) _button->setTag(n);
    // A segment can have more buttons than levels remain; the surplus ones are hidden whole.
    if (n < 1 || n > pro::LevelManager::getInstance()->getLevelCount()) {
        _node->setVisible(false);
        return;
    }
    _node->setVisible(true);
    dialog_click::setText(_label.get(), pro::Util::getString(n));
    const GameData& data = *GameData::getInstance();
    const int top = data.topLevel.load();
    // With top at 5, level 4 is passed, level 5 is open but shows no stars, and level 6 is locked.
    const bool passed = n < top;
    const int stars = passed ? data.getLevelStar(n) : 0;
    if (_button) _button->setEnabled(n <= top);
    setShown(_silver, n > top);
    setShown(_gold, passed && stars > 2);
    // Together with the two lines above, exactly one of silver, gold and blue is shown for any
    // level.
    setShown(_blue, n == top || (passed && stars <= 2));
    setShown(_threeStarBackground, passed);
    for (int k = 0; k < 3; ++k) setShown(_stars[k], passed && stars >= k + 1);
}

// --- BgSegment ---------------------------------------------------------------------------------------

BgSegment::BgSegment(int segmentIndex, engine::Node* segmentNode, const LevelButton::TapHandler& onTap)
    : _segmentIndex(segmentIndex), _segmentNode(segmentNode) {
    engine::Node* levels = segmentNode->getChildByName("level");
    // Child order decides the numbering in refresh; children without a "button" are left out.
    for (engine::Node* child : (levels ? levels : segmentNode)->getChildren()) {
        if (child->getChildByName("button")) _levelButtons.emplace_back(child, onTap);
    }
    if (engine::Node* anims = segmentNode->getChildByName("ani")) {
        for (engine::Node* child : anims->getChildren()) {
            // The timeline is looked up under the node's own tag; a child without one is skipped.
            auto* timeline = dynamic_cast<engine::Timeline*>(child->getActionByTag(child->getTag()));
            if (timeline) _idleAnims.emplace_back(child, timeline);
        }
    }
}

void BgSegment::refresh(bool force) {
    // Progress made since the last call is not noticed here, so showing new stars or a newly
    // opened level needs force.
    if (force || _firstLevel != _shownFirstLevel) {
        for (int i = 0; i < getLevelCount(); ++i) _levelButtons[i].setLevel(_firstLevel + i);
        _shownFirstLevel = _firstLevel;
    }
    for (auto& [node, timeline] : _idleAnims) {
        // Only stopped timelines are restarted; one still playing would otherwise jump back to its
        // first frame at each refresh.
        if (!timeline->isPlaying()) timeline->gotoFrameAndPlay(0, true);
    }
}

float BgSegment::getHeight() const {
    return _segmentNode->getContentSize().height * _segmentNode->getScaleY();
}

void BgSegment::setBottom(float y) {
    // With the anchor on the lower edge, y is the bottom itself, whatever the height or scale.
    _segmentNode->setAnchorPoint(engine::Vec2(0.5f, 0));
    _segmentNode->setPosition(kWorldCentreX, y);
}

float BgSegment::getBottom() const {
    // Works for any anchor: position 500, height 1000 and anchor 0.5 give a bottom of 0.
    return _segmentNode->getPositionY() - _segmentNode->getAnchorPoint().y * getHeight();
}
