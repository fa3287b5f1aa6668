// engine/scene/ClippingNode.h: a node whose children show only inside (or outside) a stencil's shape.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its stencil node into the renderer's stencil mask, then its own content clipped to the mask:
/// inside it, or outside it when inverted. With an alpha threshold below 1 only stencil pixels whose
/// alpha is above the threshold count. The stencil is not a child: it is retained, drawn in this
/// node's space, and runs (enters, exits, is cleaned up) with this node. Without a stencil (or with an
/// invisible one) the mask is empty: nothing shows, or everything when inverted.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    const char* kindName() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    /// 0..1; 1 (the default) counts every drawn stencil pixel.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;
    bool initWithStencil(Node* stencil);

private:
    Node* _stencil = nullptr;  // retained
    bool _inverted = false;
    float _alphaThreshold = 1;
};

}  // namespace engine
