// home/NarrativeLayer.cpp: playing a room's story lines, its black bands and its curtain.
#include "home/NarrativeLayer.h"

#include <algorithm>
#include <new>

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "app/services/SettingsKeys.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/store/Settings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/DwellcraftData.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"

namespace {
// The labels come from name lookups in the layout and may be null, so a layout without one of them
// loses only that text.
void setText(engine::Text* text, const std::string& value) {
    if (text) text->setString(value);
}
}  // namespace

// Set in init and cleared in the destructor, so it can be null at any time outside the overlay's
// life.
NarrativeLayer* NarrativeLayer::g_this = nullptr;

NarrativeLayer* NarrativeLayer::create() {
    return engine::createWithInit(new (std::nothrow) NarrativeLayer());
}

NarrativeLayer* NarrativeLayer::getInstance() {
    return g_this;
}

NarrativeLayer::~NarrativeLayer() {
    // A newer overlay may have taken over g_this in its own init; without the comparison,
    // destroying the older one would wipe the pointer to the newer.
    if (g_this == this) g_this = nullptr;
}

bool NarrativeLayer::init() {
    if (!engine::Layer::init()) return false;
    g_this = this;
    // Left edge of the VIRT_WIDTH-wide layout: centred on the screen, then moved left by half the
    // ad width after scaling that by SCENE_WIDTH / VIRT_WIDTH. The conditional avoids a division
    // by zero when VIRT_WIDTH is 0.
    const float x0 = static_cast<float>((SCREEN_WIDTH_1 - VIRT_WIDTH) / 2) -
                     getAdmobWidth() * (VIRT_WIDTH ? float(SCENE_WIDTH) / VIRT_WIDTH : 0) / 2;
    buildBands(x0);
    buildLayout(x0);
    return true;
}

void NarrativeLayer::buildBands(float x0) {
    const float w = static_cast<float>(SCREEN_WIDTH_1);
    const float h = static_cast<float>(SCREEN_HEIGHT_1);
    // Each bar is as large as the whole screen, and only its edge is ever seen. Parked, the top
    // bar starts at h + 80 and the bottom bar ends at -80; showBlack moves each by 160, which
    // leaves an 80-high strip of each on screen.
    _topBar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w, h);
    _topBar->setAnchorPoint(engine::Vec2(0, 0));
    _topBar->setPosition(engine::Vec2(0, h + kBandHeight));
    _bottomBar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w, h);
    _bottomBar->setAnchorPoint(engine::Vec2(0, 0));
    _bottomBar->setPosition(engine::Vec2(0, -h - kBandHeight));
    _tapHint = engine::Text::create(AfxGetStringByLang("NARRATIVE:TAP_ANYWHERE"), kHintFont, 24);
    _tapHint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _tapHint->setPosition(engine::Vec2(x0 + VIRT_WIDTH / 2.0f, VIRT_HEIGHT - 40.0f));
    // Starts transparent because showBlack fades it in.
    _tapHint->setOpacity(0);
    addChild(_topBar.get());
    addChild(_bottomBar.get());
    addChild(_tapHint.get());
}

void NarrativeLayer::buildLayout(float x0) {
    _layoutNode = engine::LayoutReader::createNode(kLayoutFile);
    // An empty node keeps the later calls on _layoutNode valid; the lookups below then find
    // nothing and the speaker pointers stay null, which speak and setText allow for.
    if (!_layoutNode) _layoutNode = engine::Node::create();  // logged by the reader
    _layoutNode->setPositionX(x0);
    if (engine::Node* left = _layoutNode->findByName("imgLeftHuman")) {
        _leftPicture = left->findByName<engine::ImageView>("imgCharacter");
        _leftName = left->findByName<engine::Text>("txtTitle");
        _leftLine = left->findByName<engine::Text>("txtContent");
    }
    if (engine::Node* right = _layoutNode->findByName("imgRightHuman")) {
        _rightPicture = right->findByName<engine::ImageView>("imgCharacter");
        _rightName = right->findByName<engine::Text>("txtTitle");
        _rightLine = right->findByName<engine::Text>("txtContent");
    }
    if (auto* next = _layoutNode->findByName<engine::Widget>("btnCancel")) {
        next->addClickEventListener([this](engine::Ref*) { OnNext(); });
    }
    addChild(_layoutNode.get());
    _curtainNode = engine::LayoutReader::createNode(kCurtainFile);
    if (!_curtainNode) _curtainNode = engine::Node::create();
    _curtainNode->setPosition(engine::Vec2(x0, static_cast<float>((SCREEN_HEIGHT_1 - VIRT_HEIGHT) / 2)));
    _curtainNode->setVisible(false);
    addChild(_curtainNode.get());
}

engine::Node* NarrativeLayer::getTopBar() const {
    return _topBar.get();
}

engine::Node* NarrativeLayer::getBottomBar() const {
    return _bottomBar.get();
}

// --- the list ------------------------------------------------------------------------------------------------

void NarrativeLayer::setNarratives(const std::vector<NARRATIVEINFO>& lines, int) {
    // Drops whatever was still waiting, so a call after setRoomItem loses the lines that one
    // appended.
    _narratives = lines;
}

void NarrativeLayer::setRoomItem(RoomItem* item) {
    if (!item) return;
    // Lines play from the back, so what is to be heard last is appended first. With item lines A,
    // B and closing lines stored as Y, X, the list ends in Y, X, B, A and plays A, B, X, Y. The
    // closing lines must therefore already be stored last-to-first.
    if (item->isLastItem()) {
        if (RoomLayer* room = RoomLayer::getInstance()) {
            const std::vector<NARRATIVEINFO> closing = room->getEndNarratives();
            _narratives.insert(_narratives.end(), closing.begin(), closing.end());
        }
    }
    const std::vector<NARRATIVEINFO>& own = item->getItemNarratives();
    for (auto line = own.rbegin(); line != own.rend(); ++line) {
        // Lines of the item with another mode, pre and post included, are left out here.
        if (line->mode == NARRATIVE_SPOKEN) _narratives.push_back(*line);
    }
}

void NarrativeLayer::start() {
    // OnNext returns at once while the mode is NARRATIVE_CAMERA, so without this reset a story
    // restarted after the tour would never advance.
    _currentMode = NARRATIVE_SPOKEN;
    showBlack();
    // The bands need 0.5 s and the tap hint 0.5 s of waiting plus 0.5 s of fading, so both are in
    // place when the first line comes after 1 s.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFirstLineDelaySeconds), engine::CallFunc::create([this] { OnNext(); })}));
    if (RoomLayer* room = RoomLayer::getInstance()) room->hideControlButtons();
    // Only the flags change, with no animation; the next leftshow or rightshow is then sure to
    // play instead of being skipped by setSide.
    _isLeftShown = false;
    _isRightShown = false;
}

// Reached from the tap button, from the delay in start and from onCurtainShown. Each call uses up
// one line, or ends the story when none is left.
void NarrativeLayer::OnNext() {
    if (_currentMode == NARRATIVE_CAMERA) return;  // the tour restarts the story when it ends
    if (_narratives.empty()) {
        end();
        return;
    }
    // A copy, because pop_back destroys the element while the line is still needed below.
    const NARRATIVEINFO line = _narratives.back();
    _narratives.pop_back();
    // Set before the switch so that taps are already ignored by the time startLastAnimation runs.
    _currentMode = line.mode;
    RoomLayer* room = RoomLayer::getInstance();
    switch (line.mode) {
        case NARRATIVE_SPOKEN:
        case NARRATIVE_PRE:
        case NARRATIVE_POST:
            speak(line);
            break;
        // Nothing here moves the story on after the blueprint opens; it waits for another OnNext.
        case NARRATIVE_BLUEPRINT:
            lefthide();
            righthide();
            hideBlack();
            if (room) room->showDesignPaper(true);
            break;
        // This line advances by itself: showCurtain leads to onCurtainShown, which calls OnNext.
        case NARRATIVE_CURTAIN:
            lefthide();
            righthide();
            hideBlack();
            showCurtain();
            break;
        case NARRATIVE_CAMERA:
            // The tour shows the whole room: a speaker or the bands left from a spoken line step aside (with
            // the curtain before it they have gone already), and the story's start brings the bands back.
            lefthide();
            righthide();
            hideBlack();
            if (room) room->startLastAnimation(false);
            break;
        default:
            break;
    }
}

void NarrativeLayer::speak(const NARRATIVEINFO& line) {
    const bool left = line.speaker == "left";
    if (!left && line.speaker != "right") return;  // nothing to show; the next tap plays the next line
    // The name and picture come from the speaker's own side if that side has a name, otherwise
    // both come from the other side. Left speaker with an empty leftName: left is true, ownSide
    // false, so the right fields are used; right speaker with an empty rightName: both false, so
    // the left ones. The widgets filled are still those of the speaking side.
    const bool ownSide = left ? !line.leftName.empty() : !line.rightName.empty();
    const std::string& name = left == ownSide ? line.leftName : line.rightName;
    const std::string& picture = left == ownSide ? line.leftImage : line.rightImage;
    const std::string file = kCharacterFolder + picture + IMG_EXT1;
    if (left) {
        setText(_leftName.get(), speakerName(name));
        setText(_leftLine.get(), line.getRealString());
        if (_leftPicture) _leftPicture->loadTexture(file);
        righthide();
        leftshow();
    } else {
        setText(_rightName.get(), speakerName(name));
        setText(_rightLine.get(), line.getRealString());
        if (_rightPicture) _rightPicture->loadTexture(file);
        lefthide();
        rightshow();
    }
}

std::string NarrativeLayer::speakerName(const std::string& name) {
    const std::string key = "CHARACTER:" + name;
    const std::string text = AfxGetStringByLang(key);
    // A result equal to the key is taken to mean that the table has no entry.
    return text == key ? name : text;
}

void NarrativeLayer::end() {
    lefthide();
    righthide();
    hideBlack();
    // Must come before the runAction below, or it would cancel the new sequence. It also drops a
    // delay still pending from start or from an earlier end, so a repeated tap restarts the wait
    // and the room step runs once.
    stopAllActions();
    // Captured by value: a setLastItem call during the delay no longer changes which step is
    // taken.
    const bool complete = _isLastItem;
    runAction(engine::Sequence::create({engine::DelayTime::create(kEndDelaySeconds), engine::CallFunc::create([this, complete] {
                                            setVisible(false);
                                            RoomLayer* room = RoomLayer::getInstance();
                                            if (!room) return;
                                            if (complete) {
                                                room->completeRoom();
                                            } else {
                                                room->updateItems();
                                            }
                                        })}));
    // The buttons hidden by start return at once, ahead of the delayed updateItems; when the room
    // is being completed they are not brought back here.
    if (!complete) {
        if (RoomLayer* room = RoomLayer::getInstance()) room->showControlButtons(false, false);
    }
}

// --- bands and speakers ------------------------------------------------------------------------------------

void NarrativeLayer::showBlack() {
    const float h = static_cast<float>(SCREEN_HEIGHT_1);
    // Stopping the earlier slide first keeps a show and a hide in quick succession from pulling
    // the same bar both ways; the later call wins.
    _topBar->stopAllActions();
    _topBar->runAction(engine::MoveTo::create(kBandSeconds, engine::Vec2(0, h - kBandHeight)));
    _bottomBar->stopAllActions();
    _bottomBar->runAction(engine::MoveTo::create(kBandSeconds, engine::Vec2(0, -h + kBandHeight)));
    _tapHint->stopAllActions();
    _tapHint->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f)}));
}

void NarrativeLayer::hideBlack() {
    const float h = static_cast<float>(SCREEN_HEIGHT_1);
    _topBar->stopAllActions();
    _topBar->runAction(engine::MoveTo::create(kBandSeconds, engine::Vec2(0, h + kBandHeight)));
    _bottomBar->stopAllActions();
    _bottomBar->runAction(engine::MoveTo::create(kBandSeconds, engine::Vec2(0, -h - kBandHeight)));
    _tapHint->stopAllActions();
    _tapHint->runAction(engine::FadeOut::create(0.25f));
}

void NarrativeLayer::setSide(bool left, bool shown) {
    bool& flag = left ? _isLeftShown : _isRightShown;
    // Callers hide and show without checking the state. When the left speaker has two lines in a
    // row, the second changes only the texts and picture, and no animation replays.
    if (flag == shown) return;
    flag = shown;
    const char* animation = left ? (shown ? "leftshow" : "lefthide") : (shown ? "rightshow" : "righthide");
    playLayoutAnimation(_layoutNode.get(), kLayoutFile, animation);
}

void NarrativeLayer::leftshow() {
    setSide(true, true);
}

void NarrativeLayer::lefthide() {
    setSide(true, false);
}

void NarrativeLayer::rightshow() {
    setSide(false, true);
}

void NarrativeLayer::righthide() {
    setSide(false, false);
}

// --- the curtain -------------------------------------------------------------------------------------------

void NarrativeLayer::showCurtain() {
    _curtainNode->setVisible(true);
    // The next room opens; the highest room opened is never lowered and never passes the last room.
    const int opened = std::min(kLastRoomIndex, std::max(g_nAvailableRoomIndex, g_nCurrentRoomIndex + 1));
    // With rooms up to 5 open, finishing room 5 gives 6, replaying room 2 keeps 5, and finishing
    // room 20 stays at 20. The global and the stored setting are written together so they agree.
    g_nAvailableRoomIndex = opened;
    engine::Settings::instance().setInteger(SettingsKeys::kAvailableRoomIndex, opened);
    // If the animation cannot start, its callback will not come, so the next step is called
    // directly; otherwise the story would stop here.
    if (!playLayoutAnimation(_curtainNode.get(), kCurtainFile, "show", 1, [this] { onCurtainShown(); })) {
        onCurtainShown();
    }
}

void NarrativeLayer::onCurtainShown() {
    _curtainNode->stopAllActions();
    if (!playLayoutAnimation(_curtainNode.get(), kCurtainFile, "hide", 1, [this] { onCurtainHidden(); })) {
        // Without a hide animation onCurtainHidden is not called, so the curtain is removed here.
        _curtainNode->setVisible(false);
    }
    // Does not wait for the hide animation: the next line, such as the camera tour, starts while
    // the curtain is still opening.
    OnNext();
}

void NarrativeLayer::onCurtainHidden() {
    _curtainNode->stopAllActions();
    _curtainNode->setVisible(false);
}
