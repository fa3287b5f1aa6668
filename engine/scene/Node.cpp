// engine/scene/Node.cpp: node transform, appearance, children and lifecycle.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/NodeHooks.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

namespace engine {
namespace {
// Shared by all nodes and raised on every insertion or reorder, so that siblings with equal
// z-order still have a definite order.
uint32_t g_nextOrderOfArrival = 0;

// Does nothing while no listener hooks are installed.
void removeListenersOf(Node* node) {
    if (NodeListenerHooks* listeners = nodeListenerHooks())
        listeners->removeEventListenersForTarget(node, false);
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    return createWithInit(node, node->init());
}

Node::Node() = default;

// Children held elsewhere can outlive this node, so each loses its parent pointer before the
// release. No exit or cleanup hooks run on them here.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    stopAllActions();
    // Scheduled callbacks capture a raw pointer to this node, so they must be gone before its
    // memory is.
    if (_usesScheduler) Scheduler::instance().removeOwner(this);
    removeListenersOf(this);
}

// --- transform -----------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    // An unchanged position keeps the cached matrix valid and saves rebuilding it.
    if (position == _position) return;
    _position = position;
    _transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == _anchorPoint) return;
    _anchorPoint = anchor;
    _transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setContentSize(Size size) {
    if (size == _contentSize) return;
    _contentSize = size;
    _transformDirty = true;
}

void Node::setScaleX(float sx) {
    _scaleX = sx;
    _transformDirty = true;
}

void Node::setScaleY(float sy) {
    _scaleY = sy;
    _transformDirty = true;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    _transformDirty = true;
}

// Setters only mark the matrix dirty; it is rebuilt here on the next request. Anything new that
// affects placement must set _transformDirty too, or callers keep getting the old matrix.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    // parent = position (+ anchor when ignored for placement) + R * S * (p - anchor), R clockwise.
    float radians = _rotation * std::numbers::pi_v<float> / 180;
    // An unrotated node skips the trigonometry. At 90 degrees the cosine is about 0 and the sine
    // 1, so at scale 1 an offset of (1, 0) from the anchor becomes (0, -1), a clockwise turn with
    // y pointing up.
    float cosine = _rotation == 0 ? 1 : std::cos(radians);
    float sine = _rotation == 0 ? 0 : std::sin(radians);
    AffineTransform t;
    t.a = cosine * _scaleX;
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    Vec2 anchor = getAnchorPointInPoints();
    // The origin is where the anchor point lands in the parent, and the translation is solved from
    // that. For size 100 by 50, a centre anchor, scale 2 and position (10, 10), the translation is
    // (10 - 100, 10 - 50) = (-90, -40). With the anchor ignored for placement the origin is (60,
    // 35) and the translation (-40, -15).
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the left, so the node's own transform applies first. The product is not
    // cached, because moving an ancestor does not mark its descendants dirty.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // The result is measured from the anchor instead of the content origin: in a 100 by 50 node
    // with a centre anchor, the node point (60, 25) comes back as (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In parent space, and for the node's own content area only; children that reach beyond it do not
// count.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- appearance ----------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    if (opacity == _realOpacity) return;
    _realOpacity = opacity;
    notifyDisplayedColorChanged();
}

// Computed on demand by climbing until a parent does not cascade. The integer division rounds
// down: 128 under a parent displayed at 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    if (!_parent || !_parent->_cascadeOpacity) return _realOpacity;
    return static_cast<uint8_t>(_realOpacity * _parent->getDisplayedOpacity() / 255);
}

void Node::setColor(Color3B color) {
    if (color == _realColor) return;
    _realColor = color;
    notifyDisplayedColorChanged();
}

Color3B Node::getDisplayedColor() const {
    if (!_parent || !_parent->_cascadeColor) return _realColor;
    Color3B p = _parent->getDisplayedColor();
    // Each channel is scaled by the parent's, so white leaves it unchanged, while 200 under 100
    // becomes 20000 / 255 = 78.
    return {static_cast<uint8_t>(_realColor.r * p.r / 255), static_cast<uint8_t>(_realColor.g * p.g / 255),
            static_cast<uint8_t>(_realColor.b * p.b / 255)};
}

void Node::notifyDisplayedColorChanged() {
    onDisplayedColorChanged();
    // One cascading property is enough to descend, so a child may be notified although its own
    // displayed values stayed the same. The loop walks the live child list, which the hooks
    // therefore must not change.
    if (!_cascadeOpacity && !_cascadeColor) return;
    for (Node* child : _children) child->notifyDisplayedColorChanged();
}

// --- children ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null test comes first because the child's own z-order is read to make the call.
    if (child)
        addChild(child, child->_localZOrder);
    else
        Log::error("scene", "addChild of a null node to \"%s\" ignored", _name.c_str());
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so that its enter hooks already see the tag.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        Log::error("scene", "addChild of a null node to \"%s\" ignored", _name.c_str());
        return;
    }
    if (child->_parent) {
        Log::error("scene", "addChild: \"%s\" already has a parent; not added to \"%s\"",
                   child->_name.c_str(), _name.c_str());
        return;
    }
    // A cycle would make every walk up the parents endless. The child has no parent at this point,
    // so the test catches adding a node to itself or adding the root of this node's own tree.
    if (child->isAncestorOrSelf(this)) {
        Log::error("scene", "addChild: \"%s\" would contain itself; not added", child->_name.c_str());
        return;
    }
    insertChild(child, localZOrder);
    // Gaining a parent can change the displayed colour and opacity, so the subtree hears of it
    // before it enters.
    child->notifyDisplayedColorChanged();
    if (_running) {
        RefPtr<Node> keep(child);  // its hooks may remove it again
        child->onEnter();
        // The child is told only if onEnter left it attached here. If this node's own transition
        // is still going on, the child gets the call later, from this node's
        // onEnterTransitionDidFinish.
        if (_transitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference is given back by detachChild or by the destructor.
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_nextOrderOfArrival;
    // Appending keeps the list sorted unless the last child has a higher z-order: after 0 and 5,
    // another 5 needs no sort, but a 3 does.
    if (!_children.empty() && _children.back()->_localZOrder > localZOrder) _childrenNeedSort = true;
    _children.push_back(child);
}

// Climbs from the given node, which itself counts; null yields false.
bool Node::isAncestorOrSelf(const Node* node) const {
    for (; node; node = node->_parent) {
        if (node == this) return true;
    }
    return false;
}

// Returns the live list in draw order, so adding or removing children while iterating over it
// invalidates the iteration. Take a copy for that.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenNeedSort) return;
    // std::sort does not keep equal elements in order, hence the arrival number as second key.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenNeedSort = false;
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; among duplicates the first in draw order wins.
    for (Node* child : getChildren()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // under an earlier child wins over a later direct child.
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
        if (Node* found = child->findByName(name)) return found;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // The _detaching test stops a second removal when an exit or cleanup hook asks for the same
    // child to be removed again.
    if (!child || child->_parent != this || child->_detaching) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    child->_detaching = true;
    // The exit hooks and cleanup run while the child is still attached, so they can still reach
    // its parent and scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks may have changed the child list: look the child up again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
    child->_detaching = false;
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The snapshot keeps the children alive and the loop valid while hooks edit the list. A child
    // that a hook has already removed fails removeChild's parent test, and one added meanwhile
    // stays.
    std::vector<RefPtr<Node>> snapshot(_children.begin(), _children.end());
    for (const RefPtr<Node>& child : snapshot) removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may no longer exist when the call
    // returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    // Goes through the parent so that the arrival number and the sort flag are updated too;
    // without a parent the value is just stored for a later addChild.
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    // A reordered child counts as newly arrived: among equal z-orders it goes last.
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_nextOrderOfArrival;
    _childrenNeedSort = true;
}

// --- lifecycle -----------------------------------------------------------------------------------

template <typename Hook>
void Node::forEachChildSnapshot(Hook hook) {
    if (_children.empty()) return;
    sortChildrenIfNeeded();
    // Hooks may add or remove siblings, so the walk uses a copy that holds references. A child
    // added during the walk is not visited by it.
    std::vector<RefPtr<Node>> snapshot(_children.begin(), _children.end());
    for (const RefPtr<Node>& child : snapshot) {
        // Skips children that an earlier hook detached or moved to another parent.
        if (child->_parent == this) hook(child.get());
    }
}

void Node::onEnter() {
    // Set before the sync, which reads it to decide whether the schedules may run.
    _running = true;
    syncSchedulerPause();
    if (_onEnterCallback) _onEnterCallback();
    forEachChildSnapshot([this](Node* child) {
        // A callback or a sibling's hook may have taken this node out of the running tree; the
        // remaining children then must not enter.
        if (_running) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    if (_onEnterTransitionDidFinishCallback) _onEnterTransitionDidFinishCallback();
    forEachChildSnapshot([this](Node* child) {
        if (_running) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildSnapshot([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Children exit first, while this node still counts as running, the reverse of onEnter. The
    // _running test skips those that are not active.
    forEachChildSnapshot([](Node* child) {
        if (child->_running) child->onExit();
    });
    _running = false;
    _transitionFinished = false;
    syncSchedulerPause();
    // Runs last, so the callback sees a node that has stopped running and whose schedules are
    // paused.
    if (_onExitCallback) _onExitCallback();
}

// Works through the subtree, children first, and leaves the tree itself intact. Schedules dropped
// here do not return on re-entry unless something sets them up again.
void Node::cleanup() {
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
    stopAllActions();
    unscheduleAllCallbacks();
    removeListenersOf(this);
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // Null when the topmost node is not a Scene, as in a detached subtree; a Scene returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::pause() {
    // Kept apart from _running, so a paused node that leaves and enters again stays paused until
    // resume.
    _paused = true;
    syncSchedulerPause();
    if (NodeListenerHooks* listeners = nodeListenerHooks())
        listeners->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    _paused = false;
    syncSchedulerPause();
    if (NodeListenerHooks* listeners = nodeListenerHooks())
        listeners->resumeEventListenersForTarget(this, false);
}

void Node::syncSchedulerPause() {
    // A node that never scheduled anything has no entries to switch. Otherwise they run only while
    // the node is both running and not paused, so a timer set before the node enters waits for
    // onEnter.
    if (!_usesScheduler) return;
    if (_running && !_paused)
        Scheduler::instance().resumeOwner(this);
    else
        Scheduler::instance().pauseOwner(this);
}

// --- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("scene", "runAction with a null action on \"%s\" ignored", _name.c_str());
        return nullptr;
    }
    // Actions are run by an installed hook object; without one the action is refused and null
    // returned, so callers must check the result before using it.
    NodeActionHooks* actions = nodeActionHooks();
    if (!actions) {
        Log::error("scene", "runAction on \"%s\" ignored: no action runner is installed", _name.c_str());
        return nullptr;
    }
    actions->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    if (NodeActionHooks* actions = nodeActionHooks()) actions->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    if (NodeActionHooks* actions = nodeActionHooks()) actions->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    if (NodeActionHooks* actions = nodeActionHooks()) actions->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    if (NodeActionHooks* actions = nodeActionHooks()) actions->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    NodeActionHooks* actions = nodeActionHooks();
    return actions ? actions->getActionByTag(tag, this) : nullptr;
}
std::size_t Node::getNumberOfRunningActions() const {
    NodeActionHooks* actions = nodeActionHooks();
    return actions ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- schedules -----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // Must be set before the sync, which returns early without it, and it is also what makes the
    // destructor remove the owner.
    _usesScheduler = true;
    Scheduler::instance().scheduleUpdate(this, [this](float dt) { update(dt); });
    // Brings the new entry in line with the node's present state, pausing it if the node is not
    // running.
    syncSchedulerPause();
}

void Node::unscheduleUpdate() {
    if (_usesScheduler) Scheduler::instance().unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return _usesScheduler && Scheduler::instance().isUpdateScheduled(const_cast<Node*>(this));
}

void Node::schedule(std::function<void(float)> callback, float intervalSeconds, const std::string& key) {
    schedule(std::move(callback), intervalSeconds, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float intervalSeconds, unsigned repeat,
                    float delaySeconds, const std::string& key) {
    _usesScheduler = true;
    Scheduler::instance().schedule(this, key, std::move(callback), intervalSeconds, repeat, delaySeconds);
    syncSchedulerPause();
}

void Node::scheduleOnce(std::function<void(float)> callback, float delaySeconds, const std::string& key) {
    // Interval 0 and repeat 0 ask for a single call once the delay has passed.
    schedule(std::move(callback), 0, 0, delaySeconds, key);
}

void Node::unschedule(const std::string& key) {
    if (_usesScheduler) Scheduler::instance().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (_usesScheduler) Scheduler::instance().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return _usesScheduler && Scheduler::instance().isScheduled(const_cast<Node*>(this), key);
}

// --- drawing -------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    // Hides the whole subtree, since children are reached only from here.
    if (!_visible) return;
    float savedGlobalZ = renderer.globalZ();
    // 0 means inherit: under a node with 5, a child with 0 draws at 5 and a child with 2 at 2.
    // Restoring the saved value afterwards keeps it from leaking to siblings.
    if (_globalZOrder != 0) renderer.setGlobalZ(_globalZOrder);
    visitContent(renderer, parentWorld * getNodeToParentTransform());
    renderer.setGlobalZ(savedGlobalZ);
}

void Node::visitContent(Renderer& renderer, const AffineTransform& world) {
    // The loops rely on sorted children, as the first stops at the first z-order that is not
    // negative. With children at -1, 0 and 3 the order is -1, this node, 0, 3.
    sortChildrenIfNeeded();
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, world);
    // The camera view affects this node's own drawing only; children receive the plain world
    // transform and apply their own masks.
    draw(renderer, Scene::cameraView(_cameraMask, world));
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, world);
}

// Must follow the same order as visitContent. Global z-order plays no part here, and the
// visibility of ancestors above the starting node is not checked.
void Node::collectDrawOrder(std::vector<Node*>& out) {
    if (!_visible) return;
    sortChildrenIfNeeded();
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->collectDrawOrder(out);
    out.push_back(this);
    for (; i < _children.size(); ++i) _children[i]->collectDrawOrder(out);
}

void Node::setCameraMask(uint16_t mask, bool applyChildren) {
    _cameraMask = mask;
    if (!applyChildren) return;
    // Reaches the present descendants only; children added later keep their own mask.
    for (Node* child : _children) child->setCameraMask(mask, true);
}

}  // namespace engine
