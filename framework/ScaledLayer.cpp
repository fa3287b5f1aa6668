// framework/ScaledLayer.cpp: screen measures and the proportion-keeping containers of pro::ScaledLayer.
#include "framework/ScaledLayer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/WindowView.h"

namespace pro {

using engine::Node;
using engine::Vec2;

engine::Size ScaledLayer::_screenSize;
engine::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 0;
float ScaledLayer::_scaleY = 0;
float ScaledLayer::_rateYX = 0;

ScaledLayer* ScaledLayer::create() {
    return engine::createWithInit(new ScaledLayer());
}

bool ScaledLayer::init() {
    if (!engine::Layer::init()) return false;
    initValues();
    return true;
}

void ScaledLayer::initValues() {
    // A nonzero _rateYX marks the measures as taken, so a window size that changes afterwards is
    // not picked up.
    if (_rateYX != 0) return;
    engine::WindowView* view = engine::Director::instance().getWindowView();
    if (!view) return;
    engine::Size screen = view->getFrameSize();
    engine::Size design = view->getDesignResolutionSize();
    // Both sizes are checked before the first static is written, so the measures are set together
    // or not at all.
    if (screen.isEmpty() || design.isEmpty()) return;
    _screenSize = screen;
    _designSize = design;
    _scaleX = screen.width / design.width;
    _scaleY = screen.height / design.height;
    _rateYX = _scaleY / _scaleX;
}

float ScaledLayer::rate() {
    // The 1 also keeps addChildLayout out of the branch that divides by _scaleX or _scaleY, which
    // are still 0 then.
    return _rateYX > 0 ? _rateYX : 1;
}

void ScaledLayer::addChildLayout(Node* node, ScaleMode mode, Vec2 p, VerticalAnchor vAnchor,
                                 HorizontalAnchor hAnchor, int z) {
    if (!node) return;
    Node* container = Node::create();
    float r = rate();
    if (r != 1 && mode != ScaleMode::None) {
        float s = mode == ScaleMode::Fit ? std::min(_scaleX, _scaleY) : std::max(_scaleX, _scaleY);
        // The corrected axis is the one whose screen scale differs from s. On a 1280 x 1440 screen
        // with a 1280 x 720 design, r is 2: Fit takes s = 1 and halves y, Fill takes s = 2 and
        // doubles x.
        bool undoVertical = (mode == ScaleMode::Fit && r > 1) || (mode == ScaleMode::Fill && r < 1);
        if (undoVertical) {
            container->setScale(1, 1 / r);
            if (vAnchor == VerticalAnchor::Bottom) {
                // The screen stretch multiplies p again, hence the division. With Fit in that
                // example, y 100 becomes 50 and shows 100 pixels above the bottom.
                p.y = s * p.y / _scaleY;
            } else if (vAnchor == VerticalAnchor::Top) {
                // Likewise y 620, 100 below the design's top, becomes (1440 - 100) / 2 = 670 and
                // shows at pixel 1340, 100 below the screen's top.
                p.y = (_screenSize.height - s * (_designSize.height - p.y)) / _scaleY;
            }
        } else {
            container->setScale(r, 1);
            if (hAnchor == HorizontalAnchor::Left) {
                p.x = s * p.x / _scaleX;
            } else if (hAnchor == HorizontalAnchor::Right) {
                p.x = (_screenSize.width - s * (_designSize.width - p.x)) / _scaleX;
            }
        }
    }
    node->setPosition(0, 0);
    container->addChild(node);
    container->setPosition(p);
    addChild(container, z);
}

void ScaledLayer::adjustNodeScale(Node* node, ScaleMode mode) {
    if (!node) return;
    initValues();
    float r = rate();
    if (r == 1 || mode == ScaleMode::None) return;
    if ((mode == ScaleMode::Fit && r > 1) || (mode == ScaleMode::Fill && r < 1)) {
        // Works on the scale the node has now, so a second call on the same node applies the
        // correction twice.
        node->setScaleY(node->getScaleY() / r);
    } else {
        node->setScaleX(node->getScaleX() * r);
    }
}

}  // namespace pro
