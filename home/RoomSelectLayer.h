// home/RoomSelectLayer.h: the room carousel: a strip of the 20 rooms to swipe through and enter.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace engine

/// Distance between two cards (VIRT_WIDTH x 0.45, set when a carousel is made), and the card scales.
extern float fMarginX;
extern float fScaleCenter;
extern float fScaleSide;
extern float fScaleButLoading;
/// The last touch position and the touch-down position of a swipe.
extern engine::Vec2 prevPos;
extern engine::Vec2 downPos;

/// Made once, hidden, by the room screen. Every room is a card; the player swipes or taps to bring a room
/// to the centre and enters it with its button. Rooms above the highest room opened are locked; rooms 16
/// to 20 are shown as coming and cannot be entered. Opened after a finished room, it raises the highest
/// room opened, marks the room done and slides on to the next room.
class RoomSelectLayer : public engine::Layer {
public:
    static constexpr const char* kCardLayoutFile = "Dwellcraft/roomUIs/roombutton.csb";
    static constexpr const char* kBackgroundPicture = "Dwellcraft/images/other_ui/dialog_inner_bevel_black";
    static constexpr const char* kClosePicture = "Dwellcraft/images/other_ui/button_close";
    static constexpr const char* kRoomPictureFormat = "Dwellcraft/images/room_images/%s/room%d%s";
    static constexpr const char* kCharacterFormat = "Dwellcraft/images/ui_characters/%s%s";
    static constexpr const char* kRoomPictureExt = ".jpg";
    static constexpr int kRoomCount = 20;
    static constexpr int kLastEnterableRoom = 15;
    static constexpr float kTapDistance = 20;  ///< a touch that moves more than this is a swipe
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kBlockerZ = 100;

    static RoomSelectLayer* create();  ///< autoreleased; nullptr when set-up fails
    const char* kindName() const override { return "RoomSelectLayer"; }

    /// Opens on the current room; `completed` after the current room was finished.
    void show(bool completed);
    /// Slides the strip so that room r (1..20) is centred; other values are ignored.
    void OnChangeCurrentIndex(int r);
    /// Enters the room of the clicked Enter button.
    void OnClickLoad(engine::Ref* button);
    void OnClose();
    void OnTouchBegan(engine::Vec2 p);
    void OnTouchMoved(engine::Vec2 p);
    void OnTouchEnded(engine::Vec2 p);

    int getCenteredIndex() const { return _centeredIndex; }
    engine::Node* getStrip() const { return _strip.get(); }
    engine::Node* getBlocker() const;
    /// The card of room r (1..20), its Enter button, caption and lock cover.
    engine::Node* getCard(int r) const { return _cards.at(r - 1).card.get(); }
    engine::Widget* getEnterButton(int r) const { return _cards.at(r - 1).enter.get(); }
    engine::Text* getCaption(int r) const { return _cards.at(r - 1).caption.get(); }
    engine::Node* getCover(int r) const { return _cards.at(r - 1).cover.get(); }
    /// A card's x in the carousel's space.
    float cardX(int r) const;
    /// The strip x that centres room r.
    static float stripXFor(int r);

protected:
    RoomSelectLayer() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    struct Card {
        engine::RefPtr<engine::Node> card;
        engine::RefPtr<engine::Widget> enter;
        engine::RefPtr<engine::Text> caption;
        engine::RefPtr<engine::Node> cover;
    };

    void addBackground();
    void addCard(int r);
    void refreshCard(int r, bool completedNow);
    void playComplete(int r, float speed, bool slideOnAtEnd);
    static float centreX();

    engine::RefPtr<engine::Node> _strip;
    engine::RefPtr<engine::Button> _blocker;
    std::vector<Card> _cards;
    int _centeredIndex = 1;
};
