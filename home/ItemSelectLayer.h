// home/ItemSelectLayer.h: the chooser in which the player picks one of an item's three variants.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class ImageView;
class Widget;
}  // namespace engine
class RoomItem;

/// A strip at the bottom of the room screen, made once by the room screen and kept for its life. The room
/// shows each variant live as its button is tapped; confirm keeps it (and, for a new purchase, takes the
/// item's cost and plays its story lines), cancel puts the item back. Over the first-room tutorial the
/// player must confirm: both cancel buttons do nothing.
class ItemSelectLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "Dwellcraft/roomUIs/selectItemDlg.csb";
    static constexpr const char* kThumbnailFormat = "Dwellcraft/images/room_images/%s/thumbs/%s_%d%s";
    static constexpr const char* kArrowLayoutFile = "Dwellcraft/anims/arrow.csb";
    static constexpr int kSelectSound = 86;
    static constexpr int kConfirmSound = 85;
    static constexpr float kNextStepDelaySeconds = 0.3f;

    static ItemSelectLayer* create();  ///< autoreleased; nullptr when set-up fails
    /// The registered chooser, or nullptr once it is destroyed.
    static ItemSelectLayer* getInstance();
    ~ItemSelectLayer() override;
    const char* kindName() const override { return "ItemSelectLayer"; }

    /// Binds the chooser to `item` (bought already when `owned`) and previews its current variant.
    void setRoomItem(RoomItem* item, bool owned);
    void setStoryOnConfirm(bool story) { _storyOnConfirm = story; }
    void show();
    void hide();
    /// Previews variant n (1..3).
    void OnSelectItem(int n);
    void OnOK();
    void OnCancel();

    bool isShown() const { return _isShown; }
    bool isTutorialMode() const { return _isTutorialMode; }
    bool isOwned() const { return _isOwned; }
    bool isStoryOnConfirm() const { return _storyOnConfirm; }
    int getPreviewIndex() const { return _previewIndex; }
    int getOpenIndex() const { return _openIndex; }
    RoomItem* getSelectItem() const { return _selectItem.get(); }
    engine::Node* getSelectRoot() const { return _selectRoot.get(); }

protected:
    ItemSelectLayer() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    static ItemSelectLayer* g_this;

    void wireButtons();
    void startArrows();
    void setArrowsShown(bool variants, bool confirm);
    void setButtonsEnabled(bool enabled);
    void askForNextStep();

    engine::RefPtr<engine::Node> _selectRoot;
    std::array<engine::RefPtr<engine::Node>, 3> _selectMarks;
    std::array<engine::RefPtr<engine::ImageView>, 3> _thumbnails;
    std::array<engine::RefPtr<engine::Node>, 4> _arrows;
    engine::RefPtr<engine::Widget> _btnConfirm;
    engine::RefPtr<engine::Widget> _btnCancel1;
    engine::RefPtr<engine::Widget> _btnCancel2;
    engine::RefPtr<RoomItem> _selectItem;
    bool _isOwned = false;
    int _previewIndex = -1;
    int _openIndex = 0;
    bool _storyOnConfirm = false;
    bool _isTutorialMode = false;
    bool _isShown = false;
};
