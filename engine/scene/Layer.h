// engine/scene/Layer.h: full-screen container layers: the plain layer and the solid colour layer.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A container the size of the design area that ignores its anchor for placement (its origin sits
/// at its position). Scales and rotations still turn about its centre.
class Layer : public Node {
public:
    static Layer* create();
    const char* kindName() const override { return "Layer"; }

protected:
    Layer() = default;
    bool init() override;
};

/// A layer filled with one colour. Its opacity is the colour's alpha and cascades like any opacity.
class LayerColor : public Layer {
public:
    /// The design size.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    const char* kindName() const override { return "LayerColor"; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }

protected:
    LayerColor() = default;
    bool initWithColor(Color4B color, float width, float height);

private:
    BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
