// app/services/PositionConvert.cpp: node places to screen coordinates, and colour packings.
#include "app/services/PositionConvert.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/scene/Node.h"

namespace {

struct ViewScale {
    // These defaults are what the conversions use when no window view exists: sizes stay unscaled
    // and a height of 0 leaves y merely negated.
    float x = 1, y = 1, designHeight = 0;
};

/// The window view's scale and design height; 1, 1 and 0 without a view.
ViewScale viewScale() {
    ViewScale scale;
    if (const engine::WindowView* view = engine::Director::instance().getWindowView()) {
        scale.x = view->getScaleX();
        scale.y = view->getScaleY();
        scale.designHeight = view->getDesignResolutionSize().height;
    }
    return scale;
}

}  // namespace

engine::Vec2 PositionConvert::convertToParent(const engine::Node* parent, const engine::Node* node) {
    if (!parent || !node) return {};
    // The node's position is in its parent's space, so the parent does the conversion to world
    // space.
    const engine::Vec2 world = parent->convertToWorldSpace(node->getPosition());
    const engine::Size box = node->getBoundingBox().size;
    // World y grows upwards, so the top edge is added. A point (100, 200) with a 40 by 20 box and
    // parent scale 1 gives (80, 210).
    return {world.x - box.width / 2 * parent->getScaleX(), world.y + box.height / 2 * parent->getScaleY()};
}

engine::Rect PositionConvert::convertToUI(const engine::Node* parent, const engine::Node* node) {
    if (!parent || !node) return {};
    const ViewScale view = viewScale();
    const engine::Vec2 corner = convertToParent(parent, node);
    const engine::Size box = node->getBoundingBox().size;
    // Screen y grows downwards, so the corner is measured from the top: design height 640, corner
    // y 600 and scale 2 give 80.
    return {corner.x * view.x, (view.designHeight - corner.y) * view.y,
            box.width * parent->getScaleX() * view.x, box.height * parent->getScaleY() * view.y};
}

engine::Color3B PositionConvert::int2rgb(int v) {
    const auto bits = static_cast<uint32_t>(v);  // a negative value keeps its low bytes
    // Each narrowing cast keeps the low 8 bits: 0xFF8040 gives 255, 128, 64.
    return {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
}

uint32_t PositionConvert::rgb2int(engine::Color4B colour) {
    // Each channel is widened to unsigned first, because an alpha of 128 or more shifted by 24
    // would not fit a signed int.
    return uint32_t(colour.a) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
}

int PositionConvert::convertSize(float x) {
    const ViewScale view = viewScale();
    // With scales 2 and 1.5, a size of 10 becomes 15, so it fits along both axes.
    return static_cast<int>(x * std::min(view.x, view.y));
}
