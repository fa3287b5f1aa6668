// host/HomeScriptCommands.cpp: buy-item buys the next item the room offers through its tool button and the
// chooser; finish-story taps through the story overlay until it has gone. Both use the real touch input.
#include "host/HomeScriptCommands.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "home/ItemSelectLayer.h"
#include "home/NarrativeLayer.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"
#include "home/ToolButton.h"
#include "host/ScriptDriver.h"

namespace {

using engine::Vec2;

// Waits in this file are counted in frames, at 60 to a second, so 24 frames are 0.4 s and 36
// frames are 0.6 s.
constexpr long kFramesPerSecond = 60;
constexpr long kWaitForButtonFrames = 10 * kFramesPerSecond;
constexpr long kPopInFrames = 24;        // the icon's pop-in (0.3 s) and a little more
constexpr long kPanelOpenFrames = 18;    // the panel's opening (0.2 s)
constexpr long kChooserFrames = 36;      // the chooser's slide up
constexpr long kReadingFrames = 72;      // a finger taps the story on every 1.2 s
constexpr float kDefaultStorySeconds = 120;

// The middle of the node's own box is converted to world space, so the point follows wherever the
// node's parents have moved or scaled it.
Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Press and release are sent one frame apart at a point worked out once, and a further frame
// passes after the release before the caller looks at the result. A full tap therefore costs two
// frames, which finishStory adds to its count. A null node sends no touch and gives false, as does
// a run that stops during a wait.
bool tapNode(ScriptContext& c, const engine::Node* node) {
    if (!node) return false;
    const Vec2 at = centreOf(node);
    c.runner().touch(engine::TouchPhase::Began, at);
    if (!c.waitFrames(1)) return false;
    c.runner().touch(engine::TouchPhase::Ended, at);
    return c.waitFrames(1);
}

/// The room screen when it is what the running scene shows.
RoomLayer* shownRoom(ScriptContext& c) {
    RoomLayer* room = RoomLayer::getInstance();
    engine::Scene* scene = c.driver().inspectedScene();
    // The room must be a direct child of the inspected scene; a room that exists while another
    // scene is inspected gives null.
    return room && scene && room->getParent() == scene ? room : nullptr;
}

/// The first item, in room order, whose tool button waits to be tapped.
RoomItem* offeredItem(RoomLayer* room) {
    for (const engine::RefPtr<RoomItem>& item : room->getItems()) {
        const ToolButton* tool = item->getToolButton();
        // An item may have no button, and a button that is expanded or hidden is passed over,
        // because the tap that follows must open a closed panel.
        if (tool && tool->isVisible() && tool->getToolState() == ToolButton::kPrepared) return item.get();
    }
    return nullptr;
}

// The room is looked up afresh each frame and before the first wait, so a button that is already
// prepared costs no frames. Null means either that the run stopped or that 600 frames passed;
// buyItem tells them apart with failed().
RoomItem* waitForOfferedItem(ScriptContext& c) {
    for (long frame = 0; frame < kWaitForButtonFrames; ++frame) {
        if (RoomLayer* room = shownRoom(c)) {
            if (RoomItem* item = offeredItem(room)) return item;
        }
        if (!c.waitFrames(1)) return nullptr;
    }
    return nullptr;
}

void buyItem(ScriptContext& c, long variant) {
    RoomItem* item = waitForOfferedItem(c);
    if (c.failed()) return;
    if (!item) return c.fail("buy-item: the room offers no item within 10 s");
    // The reference keeps the item alive across the frames waited below, during which the room
    // goes on running.
    engine::RefPtr<RoomItem> keep(item);
    const std::string id = item->getItemInfo().id;
    if (!c.waitFrames(kPopInFrames)) return;
    engine::Node* root = item->getToolButton()->getToolRoot();
    // This tap opens the panel. The 18 frames after it outlast the 0.2 s opening, which takes 12.
    if (!tapNode(c, root->findByName("imgCTA")) || !c.waitFrames(kPanelOpenFrames)) return;
    // The panel buys only while expanded, so a tap on it in another state would do nothing.
    if (item->getToolButton()->getToolState() != ToolButton::kExpanded) {
        return c.fail("buy-item: the panel of '" + id + "' did not open");
    }
    // Tapping the open panel makes the purchase and collapses it.
    if (!tapNode(c, root->findByName("background")) || !c.waitFrames(kChooserFrames)) return;
    ItemSelectLayer* chooser = ItemSelectLayer::getInstance();
    // A clean item is finished by the purchase itself: it needs no variant, so being unlocked is
    // the whole test.
    if (item->isCleanItem()) {
        if (!item->isUnlocked()) c.fail("buy-item: '" + id + "' was not cleaned (too few room coins?)");
        return;
    }
    if (!chooser || !chooser->isShown()) return c.fail("buy-item: no chooser for '" + id + "' (too few room coins?)");
    engine::Node* select = chooser->getSelectRoot();
    // The buttons are named by variant number: variant 2 taps "btnItem2", then "btnConfirm"
    // settles the choice.
    if (!tapNode(c, select->findByName("btnItem" + std::to_string(variant)))) return;
    if (!tapNode(c, select->findByName("btnConfirm")) || !c.waitFrames(kChooserFrames)) return;
    // Both are checked, since an unlocked item could still show another variant than the one asked
    // for.
    if (!item->isUnlocked() || item->getCurrentIndex() != variant) {
        c.fail("buy-item: '" + id + "' does not show variant " + std::to_string(variant));
    }
}

/// The story overlay is on (its own scene may be covered by the blueprint view meanwhile).
bool storyRuns() {
    NarrativeLayer* story = NarrativeLayer::getInstance();
    RoomLayer* room = RoomLayer::getInstance();
    return (story && story->isVisible()) || (room && room->getChildByName(RoomLayer::kTourBlockerName));
}

void finishStory(ScriptContext& c, float seconds) {
    // The default 120 s gives 7200 frames. The limit is tested once per pass, and a pass takes 72
    // frames or 74 with a tap, so the wait can run past the limit by part of a pass.
    const long limit = static_cast<long>(seconds * kFramesPerSecond);
    long waited = 0;
    while (storyRuns()) {
        if (waited >= limit) return c.fail("finish-story: the story is still on after " + std::to_string(seconds) + " s");
        if (!c.waitFrames(kReadingFrames)) return;
        waited += kReadingFrames;
        // The story is fetched again because it may have gone during the wait. While another scene
        // covers the room no tap is sent, but the time still counts.
        NarrativeLayer* story = NarrativeLayer::getInstance();
        if (story && story->isVisible() && shownRoom(c)) {
            if (!tapNode(c, story->getLayoutNode()->findByName("btnCancel"))) return;
            waited += 2;
        }
    }
}

}  // namespace

void addHomeScriptCommands(ScriptDriver& driver) {
    driver.addCommand("buy-item", [](ScriptContext& c) {
        if (!c.expectArgs(0, 1, "buy-item [VARIANT]")) return;
        long variant = 1;
        if (c.args().size() == 1) {
            auto given = c.intArg(0);
            if (!given) return;
            if (*given < 1 || *given > 3) return c.fail("buy-item: VARIANT must be 1, 2 or 3");
            variant = *given;
        }
        buyItem(c, variant);
    });
    driver.addCommand("finish-story", [](ScriptContext& c) {
        if (!c.expectArgs(0, 1, "finish-story [MAX_SECONDS]")) return;
        float seconds = kDefaultStorySeconds;
        if (c.args().size() == 1) {
            auto given = c.floatArg(0);
            if (!given) return;
            if (*given <= 0) return c.fail("finish-story: MAX_SECONDS must be above 0");
            seconds = *given;
        }
        finishStory(c, seconds);
    });
}
