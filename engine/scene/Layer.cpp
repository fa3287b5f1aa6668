// engine/scene/Layer.cpp: the plain layer and the solid colour layer.
#include "engine/scene/Layer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/detail/Quads.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return createWithInit(layer, layer->init());
}

bool Layer::init() {
    // Placement and pivot are separate here: getNodeToParentTransform adds the anchor offset back
    // to the position, so a 100 by 50 layer at (0, 0) covers (0, 0) to (100, 50) yet turns about
    // (50, 25).
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Scene::getDefaultSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    Size size = Scene::getDefaultSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    return createWithInit(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // Must run before the size is set, because it applies the default scene size and would
    // overwrite the requested one.
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    if (_contentSize.isEmpty()) return;
    Quad quad =
        detail::makeQuad(world, Rect(Vec2::ZERO, _contentSize), {0, 0, 1, 1}, detail::displayedColor(*this));
    // The corners already carry the world transform and the displayed colour, and the null texture
    // leaves a plain fill.
    renderer.drawQuads(nullptr, &quad, 1, _blend);
}

}  // namespace engine
