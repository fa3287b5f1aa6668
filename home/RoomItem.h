// home/RoomItem.h: one decoratable item of the room: its layout nodes, the look it shows, buying and effects.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "home/RoomData.h"

namespace engine {
class FiniteTimeAction;
class Timeline;
}
class ToolButton;

/// Plays the named animation of a layout file's timeline once on `node` at `speed`, after stopping the
/// node's actions; `onEnd` runs when it ends. Returns the timeline, or nullptr (nothing runs) when the file
/// has none or `node` is null.
engine::Timeline* playLayoutAnimation(engine::Node* node, const char* file, const char* animation,
                                      float speed = 1, std::function<void()> onEnd = {});

/// An item of the room screen. It binds the item's content record to the nodes of the room layout that
/// draw it: variant list 0 is the look before purchase, lists 1 to 3 the three variants. It is held by
/// the room screen's item list and is never in the scene graph; its tool button stands on the room screen.
///
/// A purchase is pending from the moment the item is bought until the chooser confirms a variant (or
/// cancels): meanwhile the item previews its variants but counts as not bought, so a save in between
/// stores it as 0 and a second buy does nothing.
class RoomItem : public engine::Node {
public:
    static constexpr int kVariantCount = 3;
    static constexpr int kOutsideRangeCount = 10;  ///< "%s-%d-%d" nodes looked up per variant
    static constexpr int kEffectZ = 10;
    static constexpr int kPutSound = 87;
    static constexpr int kCoinsNeededDelayTag = 0x7017;
    static constexpr const char* kSparklePicture = "Dwellcraft/images/other_ui/vfx_sparkle01";
    static constexpr const char* kCloudPicture = "Dwellcraft/images/other_ui/pfx_cloud";
    static constexpr const char* kCtaPictureFormat = "Dwellcraft/images/other_ui/cta/UI_CTA_%s%s";

    static RoomItem* create();  ///< autoreleased; nullptr when set-up fails
    ~RoomItem() override;
    const char* kindName() const override { return "RoomItem"; }

    /// Binds the item to its group node (a child of `roomNode`) and its story lines, and makes its tool
    /// button on the room screen at the group's "_cta" anchor (which is removed).
    void setInitInfo(engine::Node* roomNode, engine::Node* groupNode, const ROOMITEMINFO& info,
                     const std::vector<NARRATIVEINFO>& lines);
    /// Shows variant n (0 = before purchase). A value outside 0..3 shows 0.
    void updateByIndex(int n, bool unused = false);
    /// The variant to store: 0 while not bought or while the purchase is pending, else 1..3 (a clean
    /// item 1 once cleaned).
    int getCurrentIndex() const;
    /// The variant on screen, pending or not.
    int getShownIndex() const;
    /// Bought, and not waiting for the chooser's confirmation.
    bool isUnlocked() const;
    /// The item was tapped: an unbought item opens its buy panel, a bought one the chooser.
    void onSelectItem();
    /// Buys the item (nothing when it is bought already or its purchase is pending).
    void unlock();
    void selectAnimation(bool bounce);
    void unlockAnimation();
    void setSelected(bool selected) { _isSelected = selected; }
    bool isSelected() const { return _isSelected; }
    void setLastItem(bool last) { _isLastItem = last; }
    bool isLastItem() const { return _isLastItem; }
    void setPurchasePending(bool pending) { _isPurchasePending = pending; }
    bool isPurchasePending() const { return _isPurchasePending; }
    /// Shows the group node and hides the tool button.
    void show();
    /// Stops the tool button's actions and retracts it.
    void hide();
    /// Pops the tool button in after `delaySeconds` (at once for 0).
    void showToolButton(float delaySeconds);
    /// The tool button is prepared or expanded.
    bool isShowToolButton() const;
    /// Enables or disables the group node's touch when it is a button widget.
    void setEnabled(bool enabled);
    /// Takes the tool button off the room screen.
    void removeToolButton();

    const ROOMITEMINFO& getItemInfo() const { return _itemInfo; }
    const std::vector<NARRATIVEINFO>& getItemNarratives() const { return _itemNarratives; }
    engine::Node* getGroupNode() const { return _groupNode.get(); }
    ToolButton* getToolButton() const { return _toolButton.get(); }
    const std::vector<engine::RefPtr<engine::Node>>& getVariantNodes(int v) const { return _variantNodes[v]; }
    const std::vector<engine::RefPtr<engine::Node>>& getExtraNodes() const { return _extraNodes; }
    bool isCleanItem() const { return _itemInfo.ctaAction == CTA_CLEAN; }

    /// The word of a CTA_ACTION for its call-to-action picture; "" for an unknown value.
    static const char* ctaWord(int ctaAction);
    /// A random offset in [0, range) (range truncated); 0 when the range is below 1.
    static int randomOffset(float range);

protected:
    RoomItem() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void bindVariantNodes(engine::Node* roomNode);
    void createToolButton();
    bool isBought() const;
    int firstShownVariant() const;
    /// The box of variant v's nodes and the point the effects start from; false when v has no node.
    bool effectArea(int v, engine::Rect& box, engine::Vec2& middle) const;
    void squash(int v, bool bounce);
    void addEffectSprite(const char* picture, engine::Vec2 at, float scale, uint8_t opacity,
                         engine::FiniteTimeAction* life);
    void openChooser(bool owned, bool storyOnConfirm);

    engine::RefPtr<engine::Node> _parentRoomNode;
    engine::RefPtr<engine::Node> _groupNode;
    ROOMITEMINFO _itemInfo;
    std::vector<NARRATIVEINFO> _itemNarratives;
    std::array<std::vector<engine::RefPtr<engine::Node>>, kVariantCount + 1> _variantNodes;
    std::vector<engine::RefPtr<engine::Node>> _extraNodes;
    engine::RefPtr<ToolButton> _toolButton;
    bool _isSelected = false;
    bool _isLastItem = false;
    bool _isPurchasePending = false;
};
