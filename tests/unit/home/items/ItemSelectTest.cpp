// Buying items through their tool buttons and choosing their variants on a small room: the exact price and one
// short, confirm, cancel, the back key over the chooser, a panel that buys once, free re-choices, the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "HomeRoomFixture.h"
#include "engine/director/Transition.h"
#include "engine/ui/Widget.h"

namespace {

using home_test::HomeRoomFixture;

// Plays purchases as a player would: a tap on the tool button's icon opens its panel, a tap on the
// panel buys, and the chooser then confirms or cancels a variant. Until the confirm the item is
// pending: its look shows, but nothing is charged or stored. A clean item skips the chooser and is
// paid at once. Each test calls open first, because the other helpers reach the room, the chooser
// and the story through their shared instances. The waits between steps let the panels and the
// chooser finish moving.
class ItemSelectTest : public HomeRoomFixture {
protected:
    // Progress and coins are set before the screen is built, so that it starts with them. The
    // argument is the final balance, not an amount added to the old one.
    RoomLayer* open(int roomCoins) {
        storeBegun();
        setRoomCoins(roomCoins);
        RoomLayer* room = openRoom();
        EXPECT_NE(room, nullptr);
        return room;
    }
    static engine::Node* cta(const char* id) { return item(id)->getToolButton()->getToolRoot()->findByName("imgCTA"); }
    static engine::Widget* panel(const char* id) {
        return item(id)->getToolButton()->getToolRoot()->findByName<engine::Widget>("background");
    }
    /// Opens the item's panel and taps it: the item is bought and the chooser slides up.
    void buy(const char* id) {
        tap(cta(id));
        seconds(0.3f);
        // A failed ASSERT leaves only this helper, not the calling test, so tests that need the
        // chooser assert again that it is shown.
        ASSERT_EQ(item(id)->getToolButton()->getToolState(), ToolButton::kExpanded);
        tap(panel(id));
        seconds(0.5f);
    }
    void tapChooser(const char* name) { tapNamed(chooser()->getSelectRoot(), name); }
    static int roomCoins() { return GameData::getInstance()->roomCoins; }
    static std::string storedVariants() {
        // Saves first, so the result is what a save at this moment would write. To see whether the
        // game saved by itself, read the stored text directly, as the test of the clean item does.
        RoomLayer::getInstance()->saveInformationOfCurrentRoom();
        return storedText("Room60_Info");
    }
    /// Taps through the story overlay until it has gone.
    void finishStory() {
        // The limit of 20 rounds keeps a story that does not end from hanging the test. Visibility
        // is checked again after the wait, since the overlay may have gone in the meantime.
        for (int i = 0; i < 20 && story()->isVisible(); ++i) {
            seconds(1.2f);
            if (story()->isVisible()) story()->OnNext();
        }
        seconds(1.5f);
    }
};

TEST_F(ItemSelectTest, OnlyItemsWhoseParentsAreBoughtOfferTheirToolButton) {
    open(1000);
    EXPECT_TRUE(item("floor")->isShowToolButton());
    EXPECT_TRUE(item("dust")->isShowToolButton());
    // The sofa names the floor as its parent and the floor is not bought yet; the other two have
    // no parents.
    EXPECT_FALSE(item("sofa")->isShowToolButton());
}

TEST_F(ItemSelectTest, TheExactPriceBuysAndConfirmChargesItOnce) {
    // The balance equals the price, 100 against 100, so the check for enough coins has to accept
    // equality.
    open(home_test::kFloorCost);
    buy("floor");
    ASSERT_TRUE(chooser()->isShown());
    EXPECT_EQ(item("floor")->getShownIndex(), 1) << "the first variant shows at once";
    EXPECT_EQ(roomCoins(), home_test::kFloorCost) << "nothing is charged before the confirm";
    EXPECT_EQ(storedVariants(), "floor:0|sofa:0|dust:0|") << "an unconfirmed purchase is not stored";

    tapChooser("btnItem2");
    EXPECT_EQ(item("floor")->getShownIndex(), 2);
    tapChooser("btnConfirm");
    tapChooser("btnConfirm");  // the chooser is closing: its buttons are off
    EXPECT_FALSE(chooser()->isShown());
    EXPECT_EQ(roomCoins(), 0);
    // The default of -1 tells a stored balance of 0 from a key that was never written.
    EXPECT_EQ(engine::Settings::instance().getInteger("ROOMCOIN", -1), 0);
    EXPECT_EQ(storedVariants(), "floor:2|sofa:0|dust:0|");
    EXPECT_TRUE(story()->isVisible()) << "a new purchase plays its story lines";
}

TEST_F(ItemSelectTest, ACleanItemIsPaidAndClearedAwayAtOnceWithoutTheChooser) {
    open(1000);
    buy("dust");
    EXPECT_FALSE(chooser()->isShown());
    EXPECT_FALSE(item("dust")->getGroupNode()->isVisible());
    EXPECT_TRUE(item("dust")->isUnlocked());
    EXPECT_EQ(roomCoins(), 1000 - home_test::kDustCost);
    // Read without a save from the test, so the purchase itself must have written it. A cleaned
    // item is stored as variant 1.
    EXPECT_EQ(storedText("Room60_Info"), "floor:0|sofa:0|dust:1|");
    EXPECT_TRUE(story()->isVisible());
    EXPECT_EQ(story()->getNarratives().size(), 1u) << "its own line";
}

TEST_F(ItemSelectTest, OneCoinShortBuysNothingAndTheButtonComesBack) {
    // 99 coins against a price of 100, the closest balance that must fail.
    open(home_test::kFloorCost - 1);
    buy("floor");
    EXPECT_FALSE(chooser()->isShown());
    EXPECT_FALSE(item("floor")->isPurchasePending());
    EXPECT_EQ(item("floor")->getShownIndex(), 0);
    EXPECT_EQ(roomCoins(), home_test::kFloorCost - 1);
    seconds(1.0f);
    EXPECT_EQ(item("floor")->getToolButton()->getToolState(), ToolButton::kPrepared);
}

TEST_F(ItemSelectTest, CancelDropsTheUnpaidPurchase) {
    open(home_test::kFloorCost);
    buy("floor");
    tapChooser("btnCancel2");
    EXPECT_FALSE(chooser()->isShown());
    EXPECT_EQ(item("floor")->getShownIndex(), 0);
    EXPECT_FALSE(item("floor")->isUnlocked());
    EXPECT_EQ(roomCoins(), home_test::kFloorCost);
    // The tool button is offered again only after some time, hence the wait before the check.
    seconds(1.0f);
    EXPECT_TRUE(item("floor")->isShowToolButton()) << "the room offers it again";
}

TEST_F(ItemSelectTest, TheBackKeyCancelsAnOpenChooserFirst) {
    open(home_test::kFloorCost);
    buy("floor");
    key(engine::KeyCode::Escape);
    frames(2);
    EXPECT_FALSE(chooser()->isShown());
    EXPECT_FALSE(item("floor")->isUnlocked());
    EXPECT_EQ(roomCoins(), home_test::kFloorCost);
    // Leaving the room would make a transition the running scene, so a null cast means that the
    // key went to the chooser alone.
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(runningScene()), nullptr) << "the room screen stays";
    EXPECT_EQ(RoomLayer::getInstance()->getRoomIndex(), home_test::kRoomIndex);
}

TEST_F(ItemSelectTest, ThePanelBuysOnlyWhileExpandedAndOnlyOnce) {
    open(1000);
    ToolButton* tool = item("floor")->getToolButton();
    // Called directly, without the touch, to reach the tool button's own check of its state.
    tool->unlockItem();  // prepared: the panel is not open
    EXPECT_FALSE(chooser()->isShown());

    buy("floor");
    ASSERT_TRUE(chooser()->isShown());
    EXPECT_FALSE(panel("floor")->isTouchEnabled()) << "a collapsing panel takes no touch";
    tap(panel("floor"));
    // Goes past the panel to the item itself, which has to refuse a second purchase both while
    // pending and once bought.
    item("floor")->unlock();  // pending: nothing happens
    tapChooser("btnConfirm");
    EXPECT_EQ(roomCoins(), 1000 - home_test::kFloorCost);
    item("floor")->unlock();  // bought: nothing happens
    EXPECT_EQ(roomCoins(), 1000 - home_test::kFloorCost);
    EXPECT_FALSE(chooser()->isShown());
}

TEST_F(ItemSelectTest, TheRoomTakesNoTouchWhileAPanelOrTheChooserIsOpen) {
    open(1000);
    tap(roomChild("dust_0"));  // the room's hit test: the dust heap opens its panel
    ASSERT_EQ(item("dust")->getToolButton()->getToolState(), ToolButton::kExpanded);
    // Closes the dust panel again and gives it time, so that the checks below start with no panel
    // open.
    item("dust")->getToolButton()->OnCancel();
    seconds(1.0f);

    tap(cta("floor"));
    seconds(0.3f);
    tap(roomChild("dust_0"));
    // The same tap that opened the dust panel above must now do nothing, and the floor's panel
    // must stay open.
    EXPECT_NE(item("dust")->getToolButton()->getToolState(), ToolButton::kExpanded);
    EXPECT_EQ(item("floor")->getToolButton()->getToolState(), ToolButton::kExpanded);

    tap(panel("floor"));
    seconds(0.5f);
    ASSERT_TRUE(chooser()->isShown());
    tap(roomChild("dust_0"));
    EXPECT_NE(item("dust")->getToolButton()->getToolState(), ToolButton::kExpanded);
}

TEST_F(ItemSelectTest, ChangingTheVariantOfABoughtItemIsFree) {
    open(1000);
    buy("floor");
    tapChooser("btnConfirm");
    // The purchase's own story has to be gone first, or the check below that a re-choice plays
    // none would fail.
    finishStory();
    ASSERT_EQ(roomCoins(), 1000 - home_test::kFloorCost);

    item("floor")->onSelectItem();  // as a tap on the floor does
    seconds(0.5f);
    ASSERT_TRUE(chooser()->isShown());
    EXPECT_TRUE(chooser()->isOwned());
    tapChooser("btnItem3");
    tapChooser("btnConfirm");
    EXPECT_EQ(item("floor")->getCurrentIndex(), 3);
    // Still 900: the 100 was paid at the first confirm, and moving from variant 1 to 3 adds
    // nothing.
    EXPECT_EQ(roomCoins(), 1000 - home_test::kFloorCost);
    EXPECT_FALSE(story()->isVisible()) << "a re-choice plays no story";

    seconds(1.0f);
    item("floor")->onSelectItem();
    seconds(0.5f);
    tapChooser("btnItem1");
    // A choice only previews: the shown look becomes 1, and the cancel returns to the confirmed 3.
    EXPECT_EQ(item("floor")->getShownIndex(), 1);
    tapChooser("btnCancel2");
    EXPECT_EQ(item("floor")->getCurrentIndex(), 3) << "cancel puts the look back";
    EXPECT_EQ(roomCoins(), 1000 - home_test::kFloorCost);
}

TEST_F(ItemSelectTest, OverTheTutorialThePlayerMustConfirm) {
    RoomLayer* room = open(1000);
    // An empty node is enough, because it is the name that counts here. It must be in place before
    // the purchase opens the chooser.
    room->addChild(engine::Node::create(), 5, "Tutorial");  // the first room's tutorial overlay
    buy("floor");
    ASSERT_TRUE(chooser()->isShown());
    EXPECT_TRUE(chooser()->isTutorialMode());
    EXPECT_EQ(room->getChildByName("Tutorial"), nullptr) << "the chooser takes the tutorial's place";
    engine::Node* root = chooser()->getSelectRoot();
    for (const char* arrow : {"arrow1", "arrow2", "arrow3"}) EXPECT_TRUE(root->findByName(arrow)->isVisible());
    EXPECT_FALSE(root->findByName("arrow4")->isVisible());
    EXPECT_FALSE(root->findByName("btnCancel2")->isVisible());

    // Both ways to cancel are tried, the button and the direct call, and neither may close the
    // chooser in this mode.
    tapChooser("btnCancel1");
    chooser()->OnCancel();
    EXPECT_TRUE(chooser()->isShown());

    tapChooser("btnItem3");
    for (const char* arrow : {"arrow1", "arrow2", "arrow3"}) EXPECT_FALSE(root->findByName(arrow)->isVisible());
    EXPECT_TRUE(root->findByName("arrow4")->isVisible()) << "the pointer moves on to confirm";
    tapChooser("btnConfirm");
    EXPECT_EQ(item("floor")->getCurrentIndex(), 3);
    EXPECT_EQ(roomCoins(), 1000 - home_test::kFloorCost);
}

}  // namespace
