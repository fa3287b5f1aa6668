// home/RoomLayerCompletion.cpp: the room screen's completion banner, its final camera tour and closing lines.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/services/AppGlobals.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/DwellcraftData.h"
#include "home/ItemSelectLayer.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"
#include "home/RoomSelectLayer.h"
#include "home/ToolButton.h"

namespace {

// Runs the end of a room. completeRoom stores the finished state, plays a banner and hands over to
// the carousel, while startLastAnimation plays a camera tour that compares the room before and
// after decorating. The tour builds two action sequences of equal length, one for each room node,
// from the objects in the room's table entry, and each swap of the two nodes sets off timed
// particles. An invisible named button lies over the screen while the tour runs; it takes the
// touches and is also the flag that isOverlayOpen and closeOpenOverlay read.
constexpr const char* kTourObjects = "600,320,135,1.5|520,315,45,1.5";
// Each pan starts this far from the screen centre on one side and ends as far on the other, so it
// covers 300 units.
constexpr float kTourRadius = 150;
constexpr float kDegreesToRadians = 0.017453292f;

/// One object of the tour: a point of the room layout, the angle of the pan across it and the zoom.
struct TourObject {
    float x = 0, y = 0, angle = 0, zoom = 1;
};

// Splits the entry at '|' into objects and each object at ',' into numbers.
// "600,320,135,1.5|520,315,45,1.5" gives two objects, the first at (600, 320) with angle 135 and
// zoom 1.5. An empty entry gives an empty list, and text that is not a number reads as 0.
std::vector<TourObject> parseTourObjects(const std::string& entry) {
    std::vector<TourObject> objects;
    for (const std::string& piece : componentsSeparatedByString(entry, '|')) {
        const std::vector<std::string> numbers = componentsSeparatedByString(piece, ',');
        if (numbers.size() < 4) continue;  // an object needs all four numbers
        TourObject object;
        object.x = std::strtof(numbers[0].c_str(), nullptr);
        object.y = std::strtof(numbers[1].c_str(), nullptr);
        object.angle = std::strtof(numbers[2].c_str(), nullptr);
        object.zoom = std::strtof(numbers[3].c_str(), nullptr);
        objects.push_back(object);
    }
    return objects;
}

engine::Vec2 screenCentre() {
    return engine::Vec2(static_cast<float>(SCREEN_WIDTH_1 / 2), static_cast<float>(SCREEN_HEIGHT_1 / 2));
}

// Wraps the placement in an action, so it takes effect when the sequence reaches it and not while
// the steps are being built. That lets the second object's placement wait until the first object's
// pan is over.
engine::FiniteTimeAction* placeAction(engine::Node* node, engine::Vec2 anchor, engine::Vec2 at, float sx, float sy) {
    return engine::CallFunc::create([node, anchor, at, sx, sy] {
        node->setAnchorPoint(anchor);
        node->setPosition(at);
        node->setScale(sx, sy);
    });
}

// The particle leaves its parent by itself when it finishes, so callers may adjust the returned
// pointer at once but must not keep it.
engine::ParticleSystem* addParticle(engine::Node* parent, const char* file, engine::Vec2 at, int z) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(at);
    parent->addChild(particle, z);
    return particle;
}

}  // namespace

// Indexed directly by the room index, so the empty entry 0 must stay in front to keep rooms 1 to
// 20 aligned.
const char* const RoomLayer::strAnmationObjects[21] = {
    "",           kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects,
    kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects,
    kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects, kTourObjects,
};

// --- completion ----------------------------------------------------------------------------------------------

void RoomLayer::completeRoom() {
    // Set before the save so that the stored progress already counts the room as complete.
    _isComplete = true;
    saveInformationOfCurrentRoom();
    if (getChildByName(kCompleteNodeName)) return;  // the banner is up already
    // Shared ending for three cases: no banner layout, no "show" animation, and the animation's
    // normal end. Without it in the first two cases the player would never reach the carousel.
    auto openCarousel = [this] {
        removeChildByName(kCompleteNodeName);
        hideControlButtons();
        if (_roomSelectLayer) _roomSelectLayer->show(true);
    };
    engine::Node* banner = engine::LayoutReader::createNode(kCompleteLayoutFile);
    if (!banner) {
        openCarousel();
        return;
    }
    if (engine::Node* parent = banner->findByName("parent")) {
        if (auto* title = parent->findByName<engine::Text>("txtTitle")) title->setString(AfxGetStringByLang("GRAPHIC:GREAT_JOB"));
    }
    banner->setName(kCompleteNodeName);
    banner->setScale(0.65f);
    banner->setPosition(getPostionWithAdmobWidth(banner, screenCentre()));
    addChild(banner, kCompleteZ);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kCompleteLayoutFile);
    if (!timeline || !timeline->hasAnimation("show")) {
        openCarousel();
        return;
    }
    // At 0.65 of normal speed the animation lasts about one and a half times its authored length.
    timeline->setTimeSpeed(0.65f);
    timeline->setAnimationEndCallFunc("show", openCarousel);
    timeline->play("show", false);
    banner->runAction(timeline);
}

// Walks the lines backwards and copies the matching ones, so stored lines curtain A, camera B,
// post C come back as C, B, A. The result is empty when the room has none of the three modes.
std::vector<NARRATIVEINFO> RoomLayer::getEndNarratives() const {
    std::vector<NARRATIVEINFO> closing;
    const std::vector<NARRATIVEINFO>& lines = _roomData._narratives;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->mode == NARRATIVE_CURTAIN || line->mode == NARRATIVE_CAMERA || line->mode == NARRATIVE_POST) {
            closing.push_back(*line);
        }
    }
    return closing;
}

// --- the camera tour -----------------------------------------------------------------------------------------

void RoomLayer::startLastAnimation(bool replay) {
    if (!_roomNode || !_beforeRoomNode) return;
    // The range check guards the 21-entry table; an index outside it gives no objects, and only
    // the closing step below runs.
    const std::string entry = _roomIndex >= 0 && _roomIndex <= 20 ? strAnmationObjects[_roomIndex] : "";
    const std::string picture = std::string(kTourBlockerPicture) + IMG_EXT1;
    engine::Button* blocker = engine::Button::create(picture, picture, picture);
    // The scale stretches the transparent button far past the screen edges, so no touch gets round
    // it.
    blocker->setScale(1000);
    blocker->setOpacity(0);
    blocker->setName(kTourBlockerName);
    addChild(blocker, kCompleteZ);

    engine::Node* room = _roomNode;
    engine::Node* before = _beforeRoomNode;
    const engine::Vec2 centre = screenCentre();
    // The two lists run side by side on different nodes, so their times must match. Each object
    // takes 2 + 3 + 0.5 + 1 + 5 + 2 = 13.5 seconds in both; a delay changed in one list must
    // change in the other, or the swap and the next object drift apart.
    std::vector<engine::FiniteTimeAction*> roomSteps;
    std::vector<engine::FiniteTimeAction*> beforeSteps;
    for (const TourObject& object : parseTourObjects(entry)) {
        const float a = object.angle * kDegreesToRadians;
        // For angle 135 the offset is about (-106, 106): the node starts up and to the left of the
        // centre and ends down and to the right of it.
        const engine::Vec2 offset(std::cos(a) * kTourRadius, std::sin(a) * kTourRadius);
        const engine::Vec2 start = centre + offset;
        const engine::Vec2 end = centre - offset;
        // The object's point becomes the anchor as a fraction of the layout size, so scaling and
        // moving the node happen around that object.
        const engine::Vec2 anchor(object.x / VIRT_WIDTH, object.y / VIRT_HEIGHT);
        const float sx = object.zoom * _cameraScaleX;
        const float sy = object.zoom * _cameraScaleY;
        // The decorated room stays hidden through the zoom but makes the same moves, so it is
        // already in place when it appears at 5.5 seconds. The flash starts at 5 seconds, half a
        // second earlier, and covers the swap. With camera scale 1 and zoom 1.5 the scale eases
        // from 2 down to 1.5.
        roomSteps.insert(roomSteps.end(), {
            engine::Hide::create(), placeAction(room, anchor, start, sx + 0.5f, sy + 0.5f),
            engine::DelayTime::create(2), engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(3, sx, sy)),
            engine::CallFunc::create([this] { animReplaceSceneInCamera(); }), engine::DelayTime::create(0.5f),
            engine::Show::create(), engine::DelayTime::create(1),
            engine::EaseQuadraticActionInOut::create(engine::MoveTo::create(5, end)), engine::DelayTime::create(2),
        });
        // Mirrors the room's steps with Show and Hide exchanged. The hidden node goes on panning
        // only to keep its clock level for the next object.
        beforeSteps.insert(beforeSteps.end(), {
            engine::Show::create(), placeAction(before, anchor, start, sx + 0.5f, sy + 0.5f),
            engine::DelayTime::create(2), engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(3, sx, sy)),
            engine::DelayTime::create(0.5f), engine::Hide::create(), engine::DelayTime::create(1),
            engine::EaseQuadraticActionInOut::create(engine::MoveTo::create(5, end)), engine::DelayTime::create(2),
        });
    }
    // Puts back the normal framing, because the tour changed the anchor, scale and position. The
    // blocker goes before the next step starts, as isOverlayOpen reports true while it exists.
    roomSteps.push_back(engine::CallFunc::create([this, replay] {
        _beforeRoomNode->setVisible(false);
        _roomNode->setVisible(true);
        _roomNode->setAnchorPoint(engine::Vec2(0, 0));
        _roomNode->setScale(_cameraScaleX, _cameraScaleY);
        _roomNode->setPosition(_cameraOrigin);
        removeChildByName(kTourBlockerName);
        if (replay) {
            updateItems();
        } else if (_narrativeLayer) {
            _narrativeLayer->start();
        }
    }));
    // Earlier actions on either node would move or scale it against the tour.
    room->stopAllActions();
    before->stopAllActions();
    room->runAction(engine::Sequence::create(roomSteps));
    // With no objects there is nothing to run on this node, while the room's list still holds its
    // closing step.
    if (!beforeSteps.empty()) before->runAction(engine::Sequence::create(beforeSteps));
}

// Times are counted from the flash: twinkle after 0.3 seconds, edge streams after 5. The delays
// run on the layer itself, so they go on while the room nodes move, and onKeyReleased ignores the
// back key until they end.
void RoomLayer::animReplaceSceneInCamera() {
    engine::ParticleSystem* flash =
        addParticle(this, "Dwellcraft/particles/convertsceneparticle.plist", screenCentre(), kParticleZ);
    flash->setScale(0.6f);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { startTwinkleParticle(); })}));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(5), engine::CallFunc::create([this] { startStageLastParticle(); })}));
}

void RoomLayer::startTwinkleParticle() {
    addParticle(this, "Dwellcraft/particles/twinkle.plist", screenCentre(), kParticleZ);
}

void RoomLayer::startStageLastParticle() {
    const float w = static_cast<float>(SCREEN_WIDTH_1);
    const float h = static_cast<float>(SCREEN_HEIGHT_1);
    // One emitter sits 500 units beyond the middle of each screen edge; those at the left and
    // right are turned by 90 degrees.
    const struct {
        engine::Vec2 at;
        float rotation;
    } streams[] = {
        {{-500, static_cast<float>(SCREEN_HEIGHT_1 / 2)}, 90},
        {{static_cast<float>(SCREEN_WIDTH_1 / 2), -500}, 0},
        {{w + 500, static_cast<float>(SCREEN_HEIGHT_1 / 2)}, 90},
        {{static_cast<float>(SCREEN_WIDTH_1 / 2), h + 500}, 0},
    };
    for (const auto& stream : streams) {
        engine::ParticleSystem* particle = engine::ParticleSystem::create("Dwellcraft/particles/lastanimparticle.plist");
        particle->setAutoRemoveOnFinish(true);
        particle->setPosition(getPostionWithAdmobWidth(particle, stream.at));
        particle->setRotation(stream.rotation);
        addChild(particle, kParticleZ);
        // Cuts the stream off after 3.5 seconds at the latest. Started 5 seconds after a flash, it
        // ends at 13.5 seconds, together with the object's steps.
        particle->runAction(engine::Sequence::create({engine::DelayTime::create(3.5f), engine::RemoveSelf::create()}));
    }
}

// --- what is open over the room ------------------------------------------------------------------------------

bool RoomLayer::isOverlayOpen() const {
    if (_itemSelectLayer && _itemSelectLayer->isShown()) return true;
    if (_narrativeLayer && _narrativeLayer->isVisible()) return true;
    if (_roomSelectLayer && _roomSelectLayer->isVisible()) return true;
    if (getChildByName(kTourBlockerName)) return true;
    for (const engine::RefPtr<RoomItem>& item : _items) {
        const ToolButton* tool = item->getToolButton();
        // An item may have no tool button, hence the null check.
        if (tool && tool->getToolState() == ToolButton::kExpanded) return true;
    }
    return false;
}

// Closes one thing per call and reports true if the key was used up. An expanded tool button
// counts as open in isOverlayOpen but is not handled here.
bool RoomLayer::closeOpenOverlay() {
    if (getChildByName(kTourBlockerName)) return true;  // the tour runs to its end
    if (_itemSelectLayer && _itemSelectLayer->isShown()) {
        _itemSelectLayer->OnCancel();
        return true;
    }
    if (_narrativeLayer && _narrativeLayer->isVisible()) {
        _narrativeLayer->end();
        return true;
    }
    if (_roomSelectLayer && _roomSelectLayer->isVisible()) {
        _roomSelectLayer->OnClose();
        return true;
    }
    return false;
}
