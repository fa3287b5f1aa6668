// framework/Util.cpp: pro::Util: number and time texts, the dominant direction, node helpers, the button
// click animation and layout loading.
#include "framework/Util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace pro {

float Util::BUTTON_CLICKANIMTIME = 0.06f;
float Util::BUTTON_CLICKSCALETO = 1.08f;

std::string Util::getString(int n) {
    return std::to_string(n);
}

std::string Util::getCommaString(int n, const std::string& separator) {
    // The magnitude is grouped, not the signed value, so the minus sign stays out of the lower groups
    // ("-1,234", never "-1,-234"); it is taken in 64 bits so that the smallest int has one too.
    int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
    int groups[4] = {};  // lowest group first; an int has at most four groups of three digits
    int groupCount = 0;
    do {
        groups[groupCount++] = static_cast<int>(magnitude % 1000);
        magnitude /= 1000;
    } while (magnitude > 0);

    std::string text = n < 0 ? "-" : "";
    text += std::to_string(groups[groupCount - 1]);
    for (int i = groupCount - 2; i >= 0; --i) {
        char group[8];
        std::snprintf(group, sizeof(group), "%03d", groups[i]);
        text += separator;
        text += group;
    }
    return text;
}

std::string Util::getTimeString(int seconds, bool padded) {
    // A negative time is written as "-" and its magnitude rather than with a sign in every field.
    int64_t total = seconds < 0 ? -static_cast<int64_t>(seconds) : static_cast<int64_t>(seconds);
    long long hours = total / 3600;
    long long minutes = total / 60;
    long long secs = total % 60;
    char text[40];
    if (total >= 3600) {
        std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld", hours, minutes % 60, secs);
    } else {
        std::snprintf(text, sizeof(text), padded ? "%02lld:%02lld" : "%lld:%02lld", minutes, secs);
    }
    return seconds < 0 ? std::string("-") + text : std::string(text);
}

Direction Util::getDirection(engine::Vec2 v) {
    // Truncated in float: converting a huge float to int would be undefined.
    if (std::fabs(std::trunc(v.y)) < std::fabs(std::trunc(v.x))) {
        return v.x > 0 ? Direction::Right : Direction::Left;
    }
    if (v.y > 0) return Direction::Up;
    if (v.y < 0) return Direction::Down;
    return Direction::None;
}

// --- nodes -----------------------------------------------------------------------------------------

engine::Vec2 Util::getWorldPosition(const engine::Node* node) {
    if (!node) return {};
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 Util::getWorldPosition(const engine::Node* node, engine::Vec2 point) {
    return node ? node->convertToWorldSpace(point) : point;
}

engine::Vec2 Util::getLocalPosition(const engine::Node* node, engine::Vec2 worldPoint) {
    return node ? node->convertToNodeSpace(worldPoint) : worldPoint;
}

void Util::swapPosition(engine::Node* a, engine::Node* b) {
    if (!a || !b) return;
    engine::Vec2 position = a->getPosition();
    a->setPosition(b->getPosition());
    b->setPosition(position);
}

engine::Size Util::getRealSize(const engine::Node* node) {
    if (!node) return {};
    engine::Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

void Util::setScaleForSize(engine::Node* node, engine::Size size) {
    if (!node) return;
    engine::Size content = node->getContentSize();
    if (content.width != 0) node->setScaleX(size.width / content.width);
    if (content.height != 0) node->setScaleY(size.height / content.height);
}

void Util::changeParent(engine::Node* node, engine::Node* newParent) {
    if (!node || !newParent || node->getParent() == newParent) return;
    engine::RefPtr<engine::Node> keep(node);
    // Without clean-up: the node's actions and schedules belong to it wherever it stands.
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
}

// --- the button click animation ----------------------------------------------------------------------

engine::FiniteTimeAction* Util::getButtonClickAction(const engine::Node* node,
                                                     std::function<void()> callback) {
    float sx = node ? node->getScaleX() : 1;
    float sy = node ? node->getScaleY() : 1;
    auto* grow = engine::EaseSineOut::create(
        engine::ScaleTo::create(BUTTON_CLICKANIMTIME, sx * BUTTON_CLICKSCALETO, sy * BUTTON_CLICKSCALETO));
    auto* back = engine::EaseBackOut::create(engine::ScaleTo::create(BUTTON_CLICKANIMTIME, sx, sy));
    if (!callback) return engine::Sequence::create(grow, back);
    return engine::Sequence::create(grow, back, engine::CallFunc::create(std::move(callback)));
}

void Util::doButtonClick(engine::Widget* widget, std::function<void()> callback) {
    if (!widget) return;
    widget->setEnabled(false);
    // Disabled only against a second tap: the button keeps its normal look during its own animation.
    widget->setBright(true);
    widget->runAction(getButtonClickAction(widget, [widget, callback = std::move(callback)] {
        widget->setEnabled(true);
        if (callback) callback();
    }));
}

// --- layout files ------------------------------------------------------------------------------------

engine::Node* Util::loadCsb(const std::string& file, const LoadCallback& callback) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    if (node && callback) callback(node);
    return node;
}

engine::Node* Util::loadCsb(const std::string& file, const std::string& animation, bool loop,
                            const LoadAnimatedCallback& callback) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    if (!node) return nullptr;
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    if (timeline) {
        if (!animation.empty() && timeline->hasAnimation(animation)) {
            timeline->play(animation, loop);
        } else {
            timeline->gotoFrameAndPlay(0, loop);
        }
        node->runAction(timeline);
    }
    if (callback) callback(node, timeline);
    return node;
}

}  // namespace pro
