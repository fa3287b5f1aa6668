// engine/ui/Widget.h: the base of touchable UI nodes: enabled and touch flags, hit test, click and touches.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

/// Where a widget's picture comes from: an image file, or a sprite frame of SpriteFrameCache.
enum class TextureSource { File, Frame };

/// A node that can take touches. Touch rules, checked when a touch begins:
///   - the widget must be touch enabled and enabled (a disabled widget ignores touches);
///   - the touch must fall on its content box in world space (rotation and scale included);
///   - the widget and every ancestor must be visible, and the touch must fall inside every clipping
///     ancestor (a button scrolled out of a scroll view cannot be pressed).
/// A claimed touch is swallowed (by default): nothing behind the widget sees it. The click fires when the
/// touch ends inside the widget. The touch listener registers in onEnter with scene-graph priority, so
/// front-most widgets are asked first; it is paused with the node and removed by cleanup.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using ClickCallback = std::function<void(Ref* sender)>;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    /// Autoreleased; a plain widget is not touch enabled until setTouchEnabled(true).
    static Widget* create();

    /// A disabled widget ignores touches and shows its disabled look (setBright(false)). Default true.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Whether the widget claims touches at all. Default false; buttons, check boxes and scroll views true.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    /// Default true: a claimed touch reaches no listener behind this one.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    /// The look only: bright (normal) or dim (the disabled look); touches are not affected.
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    /// True while a claimed touch is held inside the widget (the pressed look).
    bool isHighlighted() const { return _highlighted; }

    /// One listener each; a new one replaces the old. Both are called on the main thread, from input
    /// dispatch; they may remove the widget from the scene (it is kept alive until they return).
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }

    /// True when `worldPoint` (design points, y up) lies on the content box, edges included, the widget
    /// and its ancestors are visible, and the point is inside every clipping ancestor.
    virtual bool hitTest(Vec2 worldPoint) const;
    /// This widget and every ancestor visible.
    bool isAncestorsVisible() const;
    /// True for containers that clip their children to their content box (hit tests honour it).
    virtual bool isClippingChildren() const { return false; }

    /// World positions of the current (or last) touch.
    Vec2 getTouchBeganPosition() const { return _touchBeganPosition; }
    Vec2 getTouchMovePosition() const { return _touchMovePosition; }
    Vec2 getTouchEndPosition() const { return _touchEndPosition; }

    /// A descendant widget reports each phase of a touch it claimed. Scroll containers override this to
    /// drag their content through their children; the default passes it on to the nearest ancestor widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// Ends the current press without a click: the look goes back to normal and the touch's end fires
    /// Canceled. Used when a scroll container takes over the touch.
    void cancelPress();

    void onEnter() override;
    const char* kindName() const override { return "Widget"; }

protected:
    Widget() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);
    ~Widget() override;
    bool init() override;

    /// The pressed look changed (isHighlighted); subclasses swap their pictures here.
    virtual void onPressStateChanged() {}
    /// The bright flag changed; subclasses swap to or from their disabled look here.
    virtual void onBrightChanged() {}
    /// A touch ended inside after a press: the default calls the click listener. CheckBox toggles first.
    virtual void onClicked();
    /// The touch phases of a claimed touch; subclasses that drag (scroll views) extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void fireTouchEvent(TouchEventType type);
    void fireClick();
    /// The nearest ancestor that is a widget, or nullptr.
    Widget* parentWidget() const;

private:
    void setHighlighted(bool highlighted);

    RefPtr<EventListenerTouchOneByOne> _touchListener;
    ClickCallback _clickCallback;
    TouchCallback _touchCallback;
    bool _enabled = true;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _pressCancelled = false;  // a scroll container took this touch over
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
};

}  // namespace engine
