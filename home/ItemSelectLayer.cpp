// home/ItemSelectLayer.cpp: previewing, confirming and cancelling an item's variant.
#include "home/ItemSelectLayer.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "framework/ScaledLayer.h"
#include "framework/SoundManager.h"
#include "home/DwellcraftData.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"

// Runs the choice of an item's variant, from live preview to confirm or cancel. setRoomItem binds
// the item and remembers the variant it had, show opens the strip, OnSelectItem changes the item
// in the room at once, and OnOK or OnCancel settles it and closes. _isShown and _selectItem gate
// both endings. Call setRoomItem before show: in tutorial mode a preview moves the arrows on to
// confirm, and show sets them back to the variants.
ItemSelectLayer* ItemSelectLayer::g_this = nullptr;

ItemSelectLayer* ItemSelectLayer::create() {
    return engine::createWithInit(new (std::nothrow) ItemSelectLayer());
}

ItemSelectLayer* ItemSelectLayer::getInstance() {
    return g_this;
}

ItemSelectLayer::~ItemSelectLayer() {
    // Clears the pointer only if it still names this object, so destroying an older chooser leaves
    // a newer registration in place.
    if (g_this == this) g_this = nullptr;
}

bool ItemSelectLayer::init() {
    if (!engine::Layer::init()) return false;
    g_this = this;
    _selectItem = nullptr;
    _isShown = false;
    _selectRoot = engine::LayoutReader::createNode(kLayoutFile);
    if (!_selectRoot) _selectRoot = engine::Node::create();  // logged by the reader
    // Shifts the layout by half the difference between the screen and design widths, then back by
    // half of getAdmobWidth() scaled by SCENE_WIDTH / VIRT_WIDTH. The inner test avoids dividing
    // by a zero VIRT_WIDTH.
    _selectRoot->setPositionX(static_cast<float>((SCREEN_WIDTH_1 - VIRT_WIDTH) / 2) -
                              getAdmobWidth() * (VIRT_WIDTH ? float(SCENE_WIDTH) / VIRT_WIDTH : 0) / 2);
    wireButtons();
    startArrows();
    setButtonsEnabled(false);  // closed until shown
    addChild(_selectRoot.get());
    _storyOnConfirm = false;
    _previewIndex = -1;
    return true;
}

// Any part may be missing from the layout. Its pointer then stays null, which is why the other
// methods test these members before use.
void ItemSelectLayer::wireButtons() {
    engine::Node* back = _selectRoot->findByName("ImageBack");
    for (int n = 1; n <= 3; ++n) {
        auto* button = back ? back->findByName<engine::Widget>("btnItem" + std::to_string(n)) : nullptr;
        if (!button) continue;
        // n is captured by value, so each button keeps its own variant number after the loop ends.
        button->addClickEventListener([this, n](engine::Ref*) { OnSelectItem(n); });
        _thumbnails[n - 1] = button->findByName<engine::ImageView>("imgItem");
        _selectMarks[n - 1] = button->findByName("imgBackSel");
        pro::ScaledLayer::adjustNodeScale(_thumbnails[n - 1].get(), pro::ScaleMode::Fit);
    }
    if (back) {
        _btnConfirm = back->findByName<engine::Widget>("btnConfirm");
        _btnCancel2 = back->findByName<engine::Widget>("btnCancel2");
    }
    // This button is looked up on the root itself, not under ImageBack like the other two.
    _btnCancel1 = _selectRoot->getChildByName<engine::Widget>("btnCancel1");
    if (_btnConfirm) _btnConfirm->addClickEventListener([this](engine::Ref*) { OnOK(); });
    if (_btnCancel1) _btnCancel1->addClickEventListener([this](engine::Ref*) { OnCancel(); });
    if (_btnCancel2) _btnCancel2->addClickEventListener([this](engine::Ref*) { OnCancel(); });
}

// Arrows 1 to 3 belong to the variant buttons and the fourth to confirm; setArrowsShown relies on
// that split.
void ItemSelectLayer::startArrows() {
    engine::Node* back = _selectRoot->findByName("ImageBack");
    for (int i = 0; i < 4; ++i) {
        _arrows[i] = back ? back->findByName("arrow" + std::to_string(i + 1)) : nullptr;
        if (!_arrows[i]) continue;
        // A timeline is created for each arrow, as every arrow runs its own looping action over
        // frames 0 to 30.
        if (engine::Timeline* pulse = engine::LayoutReader::createTimeline(kArrowLayoutFile)) {
            pulse->gotoFrameAndPlay(0, 30, true);
            _arrows[i]->runAction(pulse);
        }
        _arrows[i]->setVisible(false);
    }
}

void ItemSelectLayer::setArrowsShown(bool variants, bool confirm) {
    for (int i = 0; i < 3; ++i) {
        if (_arrows[i]) _arrows[i]->setVisible(variants);
    }
    if (_arrows[3]) _arrows[3]->setVisible(confirm);
}

void ItemSelectLayer::setButtonsEnabled(bool enabled) {
    for (engine::Widget* button : {_btnCancel1.get(), _btnConfirm.get(), _btnCancel2.get()}) {
        if (button) button->setEnabled(enabled);
    }
}

// A null item just unbinds the chooser, after which OnOK and OnCancel do nothing.
void ItemSelectLayer::setRoomItem(RoomItem* item, bool owned) {
    _selectItem = item;
    _isOwned = owned;
    if (!item) return;
    RoomLayer* room = RoomLayer::getInstance();
    const int roomIndex = room ? room->getRoomIndex() : g_nCurrentRoomIndex;
    const std::string folder = AfxGetRoomInfo(AfxGetVirtualId(roomIndex)).folder;
    for (int n = 1; n <= 3; ++n) {
        if (!_thumbnails[n - 1]) continue;
        char path[512];
        // For folder "den", item id "sofa" and n = 2, the file name ends in
        // "den/thumbs/sofa_2.webp".
        std::snprintf(path, sizeof path, kThumbnailFormat, folder.c_str(), item->getItemInfo().id.c_str(), n,
                      IMG_EXT.c_str());
        _thumbnails[n - 1]->loadTexture(path);
    }
    // Recorded before any preview changes the item, because OnCancel returns an owned item to this
    // variant.
    _openIndex = item->getShownIndex();
    OnSelectItem(_openIndex);
}

void ItemSelectLayer::OnSelectItem(int n) {
    pro::SoundManager::playEffectSound(kSelectSound);
    if (_isTutorialMode) setArrowsShown(false, true);  // the pointer moves on to confirm
    if (n == _previewIndex || !_selectItem) return;
    for (int i = 0; i < 3; ++i) {
        // Marks count from 0 and variants from 1: n = 2 lights only the second mark.
        if (_selectMarks[i]) _selectMarks[i]->setVisible(i + 1 == n);
    }
    _previewIndex = n;
    _selectItem->updateByIndex(n);
    _selectItem->selectAnimation(false);
}

void ItemSelectLayer::show() {
    _isShown = true;
    playLayoutAnimation(_selectRoot.get(), kLayoutFile, "show");
    RoomLayer* room = RoomLayer::getInstance();
    if (room) room->hideControlButtons();
    // Reset on every opening, so a tutorial from an earlier showing does not keep blocking cancel.
    _isTutorialMode = false;
    if (_btnCancel2) _btnCancel2->setVisible(true);
    setArrowsShown(false, false);
    // The room having a child of this name is the sign that the tutorial is running. The chooser's
    // arrows then take over from it.
    if (room && room->getChildByName("Tutorial")) {
        _isTutorialMode = true;
        room->hideTutorial();
        setArrowsShown(true, false);
        if (_btnCancel2) _btnCancel2->setVisible(false);
    }
    setButtonsEnabled(true);
}

void ItemSelectLayer::hide() {
    // Once this is false, a second tap on confirm or cancel returns at once, so one purchase
    // cannot be charged twice.
    _isShown = false;
    playLayoutAnimation(_selectRoot.get(), kLayoutFile, "hide");
    if (RoomLayer* room = RoomLayer::getInstance()) room->showControlButtons(false, false);
    setButtonsEnabled(false);
}

void ItemSelectLayer::askForNextStep() {
    // The room is looked up when the delay ends, not captured now, since it may be gone by then.
    runAction(engine::Sequence::create({engine::DelayTime::create(kNextStepDelaySeconds), engine::CallFunc::create([] {
                                            if (RoomLayer* room = RoomLayer::getInstance()) room->updateItems();
                                        })}));
}

void ItemSelectLayer::OnOK() {
    if (!_isShown || !_selectItem) return;
    // Holds the item for the whole method, even if one of the calls below rebinds the chooser to
    // another.
    engine::RefPtr<RoomItem> item = _selectItem;
    item->setPurchasePending(false);
    item->updateByIndex(_previewIndex);
    item->setSelected(false);
    item->selectAnimation(true);
    pro::SoundManager::playEffectSound(kConfirmSound);
    setArrowsShown(false, false);
    hide();
    RoomLayer* room = RoomLayer::getInstance();
    if (!_isOwned) {
        // Only a new purchase pays: a cost of 500 adds -500 coins. Changing the variant of an
        // owned item costs nothing.
        GameData::getInstance()->plusRoomCoin(-item->getItemInfo().cost);
        if (room) room->startUpdate();
    }
    // Either the story starts or the delayed item update is scheduled, not both.
    if (_storyOnConfirm) {
        if (room) room->showNarratives(item.get());
    } else {
        askForNextStep();
    }
    // Saving comes last, after the variant and the coins have changed.
    if (room) room->saveInformationOfCurrentRoom();
}

void ItemSelectLayer::OnCancel() {
    // The tutorial test is needed although show hides btnCancel2, because btnCancel1 stays enabled
    // and leads here too.
    if (!_isShown || !_selectItem || _isTutorialMode) return;
    engine::RefPtr<RoomItem> item = _selectItem;
    if (_isOwned) {
        // An item opened at variant 1 and previewed at 3 goes back to 1.
        item->updateByIndex(_openIndex);
        item->selectAnimation(false);
    } else {
        item->setPurchasePending(false);
        item->updateByIndex(0);  // the purchase is dropped; nothing was charged
    }
    item->setSelected(false);
    hide();
    askForNextStep();
}
