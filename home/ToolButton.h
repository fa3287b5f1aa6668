// home/ToolButton.h: the buy control beside a room item: a call-to-action icon that opens a price panel.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine
class RoomItem;

/// Stands on the room screen at an item's "_cta" anchor. Prepared, it bounces its icon; a tap opens the
/// panel with the item's name and price (expanded); a tap on the icon or the panel then buys the item and
/// collapses it; cancel collapses it and lets the room decide its next step.
///
/// The panel buys only while expanded, and from the moment a collapse starts neither the icon nor the
/// panel takes touches, so one tap buys at most once.
class ToolButton : public engine::Layer {
public:
    static constexpr int kPrepared = 0;
    static constexpr int kHidden = 1;
    static constexpr int kExpanded = 2;
    static constexpr const char* kLayoutFile = "Dwellcraft/roomUIs/butTool.csb";
    static constexpr float kTitleMaxWidth = 400;
    static constexpr float kCtaX = -230;

    static ToolButton* create();  ///< autoreleased; nullptr when set-up fails
    const char* kindName() const override { return "ToolButton"; }

    /// Binds the button to its item: the name, the price and the icon of the item's kind.
    void setInitInfo(RoomItem* item);
    /// Forgets the item (it is going); taps then do nothing.
    void detachItem() { _toolItem = nullptr; }
    /// Pops the icon in and loops its idle animation.
    void prepareTool();
    /// Opens the panel.
    void expandTool();
    /// Retracts the button (the layout's "hide", then hidden).
    void hideTool();
    /// The cancel button: collapses the panel and asks the room for its next step 0.3 s later.
    void OnCancel();
    /// Scales the root away; the icon and the panel stop taking touches at once.
    void collapseTool();
    /// Buys the item and collapses the panel; only while expanded.
    void unlockItem();
    /// Puts the icon back at its place beside the item.
    void correctPositionBut();
    /// Dragging the open panel's icon (`worldPoint` in world space); only while expanded. Down remembers
    /// the point in the root's space and makes the panel's background, coin icon, price and title
    /// transparent; each move shifts the icon by the movement since the last point; up does nothing.
    void OnToolButtonTouchDown(engine::Vec2 worldPoint);
    void OnToolButtonTouchMoved(engine::Vec2 worldPoint);
    void OnToolButtonTouchUp(engine::Vec2 worldPoint);

    int getToolState() const { return _toolState; }
    RoomItem* getToolItem() const { return _toolItem; }
    engine::Node* getToolRoot() const { return _toolRoot.get(); }

protected:
    ToolButton() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void onCtaTapped();
    void setPanelTouchable(bool touchable);
    void setPanelShown(bool shown);

    engine::RefPtr<engine::Node> _toolRoot;
    engine::Vec2 _toolTouchPos;
    engine::RefPtr<engine::Widget> _imgCTA;
    engine::RefPtr<engine::Widget> _ctaBackground;
    engine::RefPtr<engine::Node> _coinIcon;
    engine::RefPtr<engine::Text> _toolTitle;
    engine::RefPtr<engine::Text> _toolPrice;
    engine::RefPtr<engine::Widget> _btnCancel;
    engine::Vec2 _ctaHomePos;
    RoomItem* _toolItem = nullptr;  // borrowed: the item detaches itself before it goes
    float _baseScale = 1;
    int _toolState = kHidden;
};
