// home/RoomSelectLayer.cpp: the carousel's cards, its swiping and tapping, and entering a room.
#include "home/RoomSelectLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "home/DwellcraftData.h"
#include "home/RoomLayer.h"

// Lays the room cards out at even steps on a strip and centres a room by moving the strip. show()
// raises the highest open room when one was just finished, refreshes the cards and lets the
// completion animation lead to OnChangeCurrentIndex(), where taps on cards end up too. Dragging
// works apart from that: the background forwards its touches and the cards are scaled live by
// their distance from the centre. Centring a room does not enter it; g_nCurrentRoomIndex changes
// in OnClickLoad(). Rooms count from 1, so room r is _cards[r - 1].
float fMarginX = VIRT_WIDTH * 0.45f;
float fScaleCenter = 1.0f;
float fScaleSide = 0.7f;
float fScaleButLoading = 0.7453f;
engine::Vec2 prevPos;
engine::Vec2 downPos;

namespace {
std::string picturePath(const char* format, const std::string& name, const std::string& ext) {
    char path[512];
    // `format` must hold exactly two %s, for the name and then the extension; a path over 511
    // characters is cut off.
    std::snprintf(path, sizeof path, format, name.c_str(), ext.c_str());
    return path;
}
bool isRoomComplete(int r) {
    // The complete flag is the second of a room's two characters, so room 3 is read at 7. A text
    // that ends before it counts as not complete.
    const std::size_t at = static_cast<std::size_t>(2 * r + 1);
    return at < g_StrRoomBeginAndCompleteInfo.size() && g_StrRoomBeginAndCompleteInfo[at] == '1';
}
}  // namespace

RoomSelectLayer* RoomSelectLayer::create() {
    return engine::createWithInit(new (std::nothrow) RoomSelectLayer());
}

float RoomSelectLayer::centreX() {
    return static_cast<float>((SCREEN_WIDTH_1 - getAdmobWidth()) / 2);
}

float RoomSelectLayer::stripXFor(int r) {
    // Undoes the card's own offset in the strip: card 3 sits at 2 * fMarginX, so the strip goes to
    // centreX() - 2 * fMarginX and the two add up to the centre.
    return centreX() - fMarginX * static_cast<float>(r - 1);
}

bool RoomSelectLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("RoomSelectLayer");
    // Computed again for each carousel, before addCard() and stripXFor() use it; both must work
    // with the same spacing.
    fMarginX = VIRT_WIDTH * 0.45f;
    addBackground();
    _strip = engine::Layer::create();
    addChild(_strip.get());
    engine::Button* close = engine::Button::create(std::string(kClosePicture) + IMG_EXT1);
    close->setName("btnCloseRooms");
    close->setScale(0.7f);
    close->setPosition(engine::Vec2(SCREEN_WIDTH_1 - getAdmobWidth() / 2.0f - 50, SCREEN_HEIGHT_1 - 50.0f));
    close->addClickEventListener([this](engine::Ref*) { OnClose(); });
    addChild(close);
    // The strip is left at its default place here; show() moves it to the current room.
    _centeredIndex = g_nCurrentRoomIndex;
    for (int r = 1; r <= kRoomCount; ++r) addCard(r);
    const std::string background = std::string(kBackgroundPicture) + IMG_EXT1;
    _blocker = engine::Button::create(background, background, background);
    // Scaled far up, fully transparent and above the other children by its z order, it covers the
    // cards while it is visible, which is during slides and the completion animation.
    _blocker->setScale(1000);
    _blocker->setOpacity(0);
    _blocker->setVisible(false);
    addChild(_blocker.get(), kBlockerZ);
    return true;
}

void RoomSelectLayer::addBackground() {
    engine::ImageView* background = engine::ImageView::create(std::string(kBackgroundPicture) + IMG_EXT1);
    background->setScale(1000);
    background->setOpacity(150);
    background->setPosition(engine::Vec2(SCREEN_WIDTH_1 / 2.0f, SCREEN_HEIGHT_1 / 2.0f));
    background->setTouchEnabled(true);
    // The listener belongs to the background it captures, so the pointer holds whenever it is
    // called. A cancelled touch is ignored and leaves the strip where the last move put it.
    background->addTouchEventListener([this, background](engine::Ref*, engine::Widget::TouchEventType type) {
        switch (type) {
            case engine::Widget::TouchEventType::Began: OnTouchBegan(background->getTouchBeganPosition()); break;
            case engine::Widget::TouchEventType::Moved: OnTouchMoved(background->getTouchMovePosition()); break;
            case engine::Widget::TouchEventType::Ended: OnTouchEnded(background->getTouchEndPosition()); break;
            case engine::Widget::TouchEventType::Canceled: break;
        }
    });
    addChild(background);
}

void RoomSelectLayer::addCard(int r) {
    const ROOMINFO info = AfxGetRoomInfo(AfxGetVirtualId(r));
    Card entry;
    entry.card = engine::LayoutReader::createNode(kCardLayoutFile);
    // The empty node keeps _cards at one entry for each room, so that r - 1 still finds the right
    // card. The lookups below then find nothing, which is why the parts are checked before use.
    if (!entry.card) entry.card = engine::Node::create();  // logged by the reader
    engine::Node* card = entry.card.get();
    if (auto* picture = card->findByName<engine::ImageView>("imgRoomBack")) {
        picture->setTag(r);
        char path[512];
        std::snprintf(path, sizeof path, kRoomPictureFormat, info.folder.c_str(), info.id, kRoomPictureExt);
        picture->loadTexture(path);
        picture->addClickEventListener([this, r](engine::Ref*) { OnChangeCurrentIndex(r); });
    }
    if (auto* character = card->findByName<engine::ImageView>("imgCharacter")) {
        character->loadTexture(picturePath(kCharacterFormat, info.clientArt, IMG_EXT1));
    }
    if (auto* name = card->findByName<engine::Text>("txtRoomName")) name->setString(info.getName());
    if (auto* text = card->findByName<engine::Text>("txtRoomContent")) text->setString(info.getDescription());
    entry.enter = card->findByName<engine::Widget>("btnLoading");
    entry.caption = card->findByName<engine::Text>("txtBtnCaption");
    entry.cover = card->findByName("blackcover");
    if (entry.caption) entry.caption->setString(AfxGetStringByLang("EPISODE:ENTER"));
    if (entry.enter) {
        entry.enter->setTag(r);
        entry.enter->addClickEventListener([this](engine::Ref* sender) { OnClickLoad(sender); });
        // Scale 0 hides the button of a room that is not current; the slide and the drag grow it
        // again as its card nears the centre.
        entry.enter->setScale(r == g_nCurrentRoomIndex ? fScaleButLoading : 0);
    }
    if (entry.cover) entry.cover->setVisible(false);
    card->setPosition(engine::Vec2(fMarginX * static_cast<float>(r - 1), SCREEN_HEIGHT_1 / 2.0f));
    card->setScale(r == g_nCurrentRoomIndex ? fScaleCenter : fScaleSide);
    _strip->addChild(card);
    _cards.push_back(entry);
}

engine::Node* RoomSelectLayer::getBlocker() const {
    return _blocker.get();
}

float RoomSelectLayer::cardX(int r) const {
    const engine::Node* card = getCard(r);
    // Goes through world space so that the strip's present offset is counted, also in the middle
    // of a drag or slide.
    return convertToNodeSpace(_strip->convertToWorldSpace(card->getPosition())).x;
}

// --- opening -------------------------------------------------------------------------------------------------

void RoomSelectLayer::show(bool completed) {
    const int current = g_nCurrentRoomIndex;
    _strip->stopAllActions();
    _strip->setPositionX(stripXFor(current));
    setVisible(true);
    if (completed) {
        // Must come before the refresh below, so that the next card already shows as open. With
        // room 5 finished, 5 becomes 6 and 9 stays 9; room 20 stays at the cap.
        g_nAvailableRoomIndex = std::min(kRoomCount, std::max(g_nAvailableRoomIndex, current + 1));
        // Keeps taps from starting another slide while the completion animation plays, as that
        // would stop its timeline. The slide that follows hides the blocker again at its end.
        _blocker->setVisible(g_nAvailableRoomIndex != current);
    }
    _centeredIndex = current;
    for (int r = 1; r <= kRoomCount; ++r) refreshCard(r, completed && r == current);
    if (completed && current >= 1 && current <= kRoomCount) playComplete(current, 1, true);
}

void RoomSelectLayer::refreshCard(int r, bool completedNow) {
    const Card& entry = _cards[r - 1];
    const int available = g_nAvailableRoomIndex;
    const bool centred = r == g_nCurrentRoomIndex;
    // Has to come before playComplete(), whose timeline runs on this same card and would be
    // stopped with the rest.
    entry.card->stopAllActions();
    entry.card->setScale(0);
    entry.card->runAction(engine::EaseBackOut::create(
        engine::ScaleTo::create(kSlideSeconds, centred ? fScaleCenter : fScaleSide)));
    if (entry.enter) {
        entry.enter->stopAllActions();
        entry.enter->setScale(0);
        entry.enter->runAction(
            engine::EaseBackOut::create(engine::ScaleTo::create(kSlideSeconds, centred ? fScaleButLoading : 0)));
        // Both limits count: rooms above 15 stay disabled even when the highest open room has
        // passed them. Setting touch here also gives back a button that OnClickLoad() turned off.
        const bool open = r <= available && r <= kLastEnterableRoom;
        entry.enter->setTouchEnabled(open);
        entry.enter->setEnabled(open);
    }
    if (entry.cover) entry.cover->setVisible(r > available);
    // Also replaces the loading text that OnClickLoad() left on the caption.
    if (entry.caption) entry.caption->setString(AfxGetStringByLang(r > available ? "EPISODE:LOCKED" : "EPISODE:ENTER"));
    // Speed 1000 brings a room finished earlier to its completed look almost at once. The room
    // finished just now is left out, because show() plays it at normal speed.
    if (!completedNow && isRoomComplete(r)) playComplete(r, 1000, false);
}

void RoomSelectLayer::playComplete(int r, float speed, bool slideOnAtEnd) {
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kCardLayoutFile);
    if (!timeline) {
        // Without an animation there is no end to wait for, so the slide starts now. Room 20 has
        // no successor and is centred again.
        if (slideOnAtEnd) OnChangeCurrentIndex(r == kRoomCount ? kRoomCount : r + 1);
        return;
    }
    timeline->setTimeSpeed(speed);
    if (slideOnAtEnd) {
        timeline->setAnimationEndCallFunc("showComplete", [this, r] {
            OnChangeCurrentIndex(r == kRoomCount ? kRoomCount : r + 1);
        });
    }
    timeline->play("showComplete", false);
    getCard(r)->runAction(timeline);  // beside the card's scale-in, which it does not touch
}

// --- moving between rooms ------------------------------------------------------------------------------------

void RoomSelectLayer::OnChangeCurrentIndex(int r) {
    if (r < 1 || r > kRoomCount) return;
    // All cards are shrunk first, the chosen one too; its actions are then stopped and replaced,
    // so that two scalings do not compete on it.
    for (const Card& entry : _cards) {
        entry.card->stopAllActions();
        entry.card->runAction(engine::ScaleTo::create(kSlideSeconds, fScaleSide));
        if (!entry.enter) continue;
        entry.enter->stopAllActions();
        entry.enter->runAction(engine::ScaleTo::create(kSlideSeconds, 0));
    }
    _centeredIndex = r;
    const Card& chosen = _cards[r - 1];
    chosen.card->stopAllActions();
    chosen.card->runAction(engine::ScaleTo::create(kSlideSeconds, fScaleCenter));
    if (chosen.enter) {
        chosen.enter->stopAllActions();
        chosen.enter->runAction(engine::ScaleTo::create(kSlideSeconds, fScaleButLoading));
    }
    stopAllActions();
    _strip->stopAllActions();
    _strip->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(stripXFor(r), 0)));
    // Stopping the earlier sequence matters when slides follow closely: its pending Hide would
    // uncover the cards in the middle of this slide. The delay equals the slide's length.
    _blocker->stopAllActions();
    _blocker->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::DelayTime::create(kSlideSeconds), engine::Hide::create()}));
}

void RoomSelectLayer::OnTouchBegan(engine::Vec2 p) {
    // prevPos follows each move to give the step, while downPos stays put so that OnTouchEnded()
    // can tell a tap from a swipe.
    prevPos = p;
    downPos = p;
}

void RoomSelectLayer::OnTouchMoved(engine::Vec2 p) {
    const float dx = p.x - prevPos.x;
    // Updated before the limit check, so that movement refused at either end is not added to the
    // next step.
    prevPos = p;
    const float m = centreX();
    // Stops a drag to the right once the first card is past the centre, and one to the left once
    // the last card is.
    if ((dx > 0 && cardX(1) > m) || (dx < 0 && cardX(kRoomCount) < m)) return;
    _strip->setPositionX(_strip->getPositionX() + dx);
    for (int r = 1; r <= kRoomCount; ++r) {
        const float e = std::fabs(cardX(r) - m);
        if (e >= fMarginX) continue;
        // Runs from 1 at the centre to 0 one card spacing away. Half a spacing away it is 0.5,
        // giving a card scale of 0.7 + 0.5 * 0.3 = 0.85 and half the button's full scale.
        const float closeness = (fMarginX - e) / fMarginX;
        getCard(r)->setScale(fScaleSide + closeness * (fScaleCenter - fScaleSide));
        if (engine::Widget* enter = getEnterButton(r)) enter->setScale(closeness * fScaleButLoading);
    }
}

void RoomSelectLayer::OnTouchEnded(engine::Vec2 p) {
    const float moved = std::hypot(p.x - downPos.x, p.y - downPos.y);
    if (moved > kTapDistance) return;  // a swipe: the strip stays where it was let go
    int nearest = 1;
    int nearestDistance = -1;
    for (int r = 1; r <= kRoomCount; ++r) {
        const int distance = static_cast<int>(std::fabs(cardX(r) - p.x));
        // -1 means no card was measured yet. Distances are cut to whole units and an equal one
        // does not replace the first, so a tie goes to the lower room.
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = r;
            nearestDistance = distance;
        }
    }
    OnChangeCurrentIndex(nearest);
}

void RoomSelectLayer::OnClickLoad(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Widget*>(sender);
    if (!button) return;
    const int r = button->getTag();
    // The current room is already loaded, so closing the carousel is enough; this comes before the
    // lock check.
    if (r == g_nCurrentRoomIndex) {
        OnClose();
        return;
    }
    if (r < 1 || r > kLastEnterableRoom || r > g_nAvailableRoomIndex) return;  // a locked room opens nothing
    button->setTouchEnabled(false);
    if (engine::Text* caption = getCaption(r)) caption->setString(AfxGetStringByLang("GENERIC_WORD:LOADING_DOTS"));
    RoomLayer* room = RoomLayer::getInstance();
    // The room being left is saved while g_nCurrentRoomIndex still names it; the index changes
    // after that, and home_save() runs with the new one.
    if (room) room->saveInformationOfCurrentRoom();
    g_nCurrentRoomIndex = r;
    GameData::getInstance()->home_save();
    // The short delay lets this click handler return before the room is loaded, which gives the
    // loading caption a chance to be drawn.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.01f), engine::CallFunc::create([this, r] {
                                            OnClose();
                                            if (RoomLayer* screen = RoomLayer::getInstance()) {
                                                screen->loadRoomUIByIndex(r, true);
                                            }
                                        })}));
}

void RoomSelectLayer::OnClose() {
    if (RoomLayer* room = RoomLayer::getInstance()) room->showControlButtons(false, false);
    // Only hides the layer; the cards stay in place for the next show().
    setVisible(false);
}
