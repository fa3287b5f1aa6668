// engine/ui/Panel.cpp: background colour and stencil clipping of panels.
#include "engine/ui/Panel.h"

#include "engine/ui/detail/Quads.h"

namespace engine {

// A container that can fill its box with a colour and clip what it draws to that box. With
// clipping on, visit first writes the box into the stencil, then draws the panel and its children
// as clipped content, and finally ends the stencil.
Panel* Panel::create() {
    return createWithInit(new (std::nothrow) Panel());
}

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Panel::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) return;
    if (!_clipping) {
        Widget::visit(renderer, parentWorld);
        return;
    }
    renderer.beginStencil(false, 1.0f);
    // Widget::visit takes the parent's transform, but the stencil rectangle is in the panel's own
    // space, so the panel's transform is applied here.
    detail::drawStencilRect(renderer, parentWorld * getNodeToParentTransform(),
                            Rect(Vec2::ZERO, _contentSize));
    renderer.beginClippedContent();
    Widget::visit(renderer, parentWorld);
    renderer.endStencil();
}

void Panel::draw(Renderer& renderer, const AffineTransform& world) {
    if (!_backgroundColor) return;
    Color4B color = detail::tintedColor(*_backgroundColor, getDisplayedColor(), getDisplayedOpacity());
    Quad quad = detail::makeQuad(world, Rect(Vec2::ZERO, _contentSize), Rect(0, 0, 1, 1), color);
    renderer.drawQuads(nullptr, &quad, 1, BlendMode::Normal);
}

}  // namespace engine
