// engine/scene/ClippingNode.cpp: stencil masking around a node's content.
#include "engine/scene/ClippingNode.h"


namespace engine {

// Draws a node's content through a mask made by a separate stencil node. The stencil is held by a
// retain rather than as a child, so each lifecycle call has to be passed on to it by hand. In a
// visit the order is fixed: open the mask, draw the stencil, switch to clipped content, draw the
// content, close the mask.
ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return createWithInit(node, node->initWithStencil(stencil));
}

bool ClippingNode::initWithStencil(Node* stencil) {
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must stop here: the release below could free it before it is
    // retained.
    if (stencil == _stencil) return;
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->cleanup();
        _stencil->release();
    }
    _stencil = stencil;
    if (!_stencil) return;
    _stencil->retain();
    // A node that is already running has had its own enter calls, so the new stencil must catch up
    // on both.
    if (_running) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!_visible) return;
    bool hasMask = _stencil && _stencil->isVisible();
    if (!hasMask && !_inverted) return;  // an empty mask shows nothing
    // The mask and the content share this node's global z; the renderer's old value is put back at
    // the end so that siblings are unaffected.
    float savedGlobalZ = renderer.globalZ();
    if (_globalZOrder != 0) renderer.setGlobalZ(_globalZOrder);
    AffineTransform world = parentWorld * getNodeToParentTransform();
    if (!hasMask) {
        visitContent(renderer, world);  // inverted empty mask: everything shows
    } else {
        renderer.beginStencil(_inverted, _alphaThreshold);
        // Uses this node's world transform, so the stencil moves with the node just as a child
        // would.
        _stencil->visit(renderer, world);
        renderer.beginClippedContent();
        visitContent(renderer, world);
        renderer.endStencil();
    }
    renderer.setGlobalZ(savedGlobalZ);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    // The stencil leaves before the node, the reverse of entering, and only if it is running.
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

}  // namespace engine
