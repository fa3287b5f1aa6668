// engine/scene/Node.h: the scene-graph node: transform, children, lifecycle, actions, schedules, drawing.
//
// Lifecycle, in the order the hooks run (pinned by NodeTest.LifecycleOrder):
//   create()        two-phase: allocate, init(), autorelease; nullptr when init fails.
//   onEnter()       when the node joins a running scene (or is added to a running parent): parent
//                   first, then children. Actions and schedules set up before this are held until now.
//   onEnterTransitionDidFinish()  after the scene's entering transition ended (at once when there is
//                   none): parent first, then children. Listeners that must not fire during a
//                   transition are registered here.
//   onExitTransitionDidStart()    when the scene starts to leave through a transition: parent first.
//   onExit()        when the node leaves the running scene: children first, then the parent. Its actions,
//                   schedules and listeners are paused (kept).
//   cleanup()       with removal "with cleanup" (the default): stops actions and schedules and removes
//                   the node's listeners, children first.
// "Parent first" hooks do the node's own part and then call the children's; "children first" hooks call
// the children's and then do the node's own part. The owner-set callbacks run as the last step of the
// node's own part, so they follow the same order (an enter callback runs before the children enter).
// A node is destroyed when its last reference goes: it drops its actions, schedules and listeners then
// too, so nothing calls into a dead node even when it was removed without cleanup.
// Changing a child list while it is being walked: walks run over a snapshot of the child list, so a
// child added by a callback is walked from the next walk on, and a child removed by a callback is
// skipped (it is no longer this node's child). Drawing walks the list itself: draw() must not change it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Action;
class Scene;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();

    // --- transform -------------------------------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    /// Depth for the perspective camera; ignored by flat drawing.
    void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }

    /// Anchor in 0..1 of the content size; the point of the content placed at the position.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    /// Layers and scenes ignore their anchor for placement (they sit with their origin at the position).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return _contentSize; }

    void setScale(float scale) { setScaleX(scale), setScaleY(scale); }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale (the uniform scale when both are equal).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    /// Parent space <- node space.
    const AffineTransform& getNodeToParentTransform() const;
    /// World (scene) space <- node space.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    /// The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- appearance ------------------------------------------------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    /// Opacity 0..255; the displayed opacity is this times the parent's displayed opacity / 255.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const;
    /// Tint; the displayed colour is this times the parent's displayed colour / 255.
    virtual void setColor(Color3B color);
    Color3B getColor() const { return _realColor; }
    Color3B getDisplayedColor() const;
    /// Cascading is on by default; a node with it off does not pass its opacity or colour to children.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- identity --------------------------------------------------------------------------------
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    /// One free word for the owner's use.
    void setUserData(intptr_t data) { _userData = data; }
    intptr_t getUserData() const { return _userData; }
    /// Short kind name for dumps and logs ("Node", "Sprite", "Button", ...).
    virtual const char* kindName() const { return "Node"; }

    // --- children --------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Children in draw order (sorted by local z-order, then order of adding).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree (children before grandchildren of later children: a
    /// pre-order walk), this node excluded. nullptr when none.
    Node* findByName(const std::string& name) const;
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <typename T>
    T* findByName(const std::string& name) const {
        return dynamic_cast<T*>(findByName(name));
    }

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    /// A reordered child counts as newly added: among children of equal z-order it draws last.
    void reorderChild(Node* child, int localZOrder);
    /// Draws (and dispatches input to) this subtree as if it stood at this global z; 0 = tree order.
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // --- lifecycle -------------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    /// True between onEnter and onExit.
    bool isRunning() const { return _running; }
    /// Owner-set callbacks (one each), run as the last step of this node's own part of the hook of the
    /// same name (see the top of this file).
    void setOnEnterCallback(std::function<void()> callback) { _onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { _onExitCallback = std::move(callback); }
    void setOnEnterTransitionDidFinishCallback(std::function<void()> callback) {
        _onEnterTransitionDidFinishCallback = std::move(callback);
    }
    /// The scene this node is in, or nullptr.
    Scene* getScene() const;

    /// Pauses this node's actions, schedules and event listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // --- actions (see engine/action) -------------------------------------------------------------
    /// Runs the action on this node (the installed action runner, the ActionManager, holds it until it
    /// ends; it waits while the node is not running or is paused). Returns the action; nullptr (logged)
    /// for a null action or when no runner is installed (see NodeHooks.h).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules (see engine/schedule) ---------------------------------------------------------
    /// Calls update(dt) every frame from now on (while the node runs and is not paused).
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt) {}
    /// Calls callback(dt) every `intervalSeconds` (0 = every frame), `repeat` extra times after the first
    /// (kRepeatForever for ever), first after `delaySeconds`. A key already in use is replaced.
    void schedule(std::function<void(float)> callback, float intervalSeconds, const std::string& key);
    void schedule(std::function<void(float)> callback, float intervalSeconds, unsigned repeat,
                  float delaySeconds, const std::string& key);
    /// Once after `delaySeconds` (0 = the next frame).
    void scheduleOnce(std::function<void(float)> callback, float delaySeconds, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // --- drawing ---------------------------------------------------------------------------------
    /// Walks the subtree: children with z < 0, then this node's draw(), then the others. Invisible
    /// nodes skip their subtree. `parentWorld` is world <- parent.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);
    /// Draws this node alone; `world` is world <- node. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& world) {}

    /// Appends the nodes of this subtree in the order visit() draws them (children with z < 0, the node,
    /// the other children; invisible nodes and their subtrees left out). Global z-orders are not
    /// applied: the renderer and the input dispatcher sort by them, stably. Input dispatch walks the
    /// result backwards (front-most first).
    void collectDrawOrder(std::vector<Node*>& out);

    // --- camera ----------------------------------------------------------------------------------
    /// Which cameras draw this node (see Camera): a node is drawn through the active camera whose flag
    /// shares a bit with its mask. Default 1, the default camera (no view change).
    void setCameraMask(uint16_t mask, bool applyChildren = true);
    uint16_t getCameraMask() const { return _cameraMask; }

protected:
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    void sortChildrenIfNeeded() const;
    /// The part of visit() after the transform: children with z < 0, draw(), the other children.
    /// `world` is world <- this node. Nodes that draw something around their content (clipping) call it.
    void visitContent(Renderer& renderer, const AffineTransform& world);
    /// Called after colour or opacity change so subclasses can refresh vertex colours.
    virtual void onDisplayedColorChanged() {}

    Vec2 _position;
    float _positionZ = 0;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;
    uint8_t _realOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    bool _cascadeOpacity = true;
    bool _cascadeColor = true;

    std::string _name;
    int _tag = kInvalidTag;
    intptr_t _userData = 0;

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;  // each retained
    uint16_t _cameraMask = 1;
    mutable bool _childrenNeedSort = false;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint32_t _orderOfArrival = 0;

    bool _running = false;
    bool _paused = false;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;
    /// Calls `hook` on each current child, over a retained snapshot, skipping children removed meanwhile.
    template <typename Hook>
    void forEachChildSnapshot(Hook hook);
    /// The scheduler runs this node's timers only while it is running and not paused.
    void syncSchedulerPause();
    void notifyDisplayedColorChanged();

    bool _transitionFinished = false;  // between onEnterTransitionDidFinish and the exit
    bool _usesScheduler = false;       // scheduled something at least once
    bool _detaching = false;           // being removed from its parent right now

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    std::function<void()> _onEnterCallback;
    std::function<void()> _onExitCallback;
    std::function<void()> _onEnterTransitionDidFinishCallback;
};

}  // namespace engine
