// Room items on a small room: which nodes belong to which look, in the decorated copy only; the looks that
// updateByIndex shows and what counts as bought; the select and unlock effects and their random spread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeRoomFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace {

using home_test::HomeRoomFixture;

std::vector<std::string> names(const std::vector<engine::RefPtr<engine::Node>>& nodes) {
    std::vector<std::string> out;
    for (const auto& node : nodes) out.push_back(node->getName());
    return out;
}

class RoomItemTest : public HomeRoomFixture {
protected:
    void SetUp() override {
        HomeRoomFixture::SetUp();
        storeBegun();
        ASSERT_NE(openRoom(), nullptr);
    }
    /// Sprites the item effects put into the decorated room (z 10).
    static int effectSprites() {
        int count = 0;
        for (engine::Node* child : RoomLayer::getInstance()->getRoomNode()->getChildren())
            count += child->getLocalZOrder() == RoomItem::kEffectZ;
        return count;
    }
};

TEST_F(RoomItemTest, VariantNodesBindInTheGroupAndBesideItAndTheUndecoratedCopyKeepsItsLook) {
    RoomItem* floor = item("floor");
    ASSERT_NE(floor, nullptr);
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(floor->getVariantNodes(0)), Names({"floor_0"}));
    EXPECT_EQ(names(floor->getVariantNodes(1)), Names({"floor_1", "floor-1-1"}));
    EXPECT_EQ(names(floor->getVariantNodes(2)), Names({"floor_2", "floor-2"}));
    EXPECT_EQ(names(floor->getVariantNodes(3)), Names({"floor_3"}));
    EXPECT_EQ(names(floor->getExtraNodes()), Names({"rim"})) << "the anchor went with the tool button";
    EXPECT_EQ(roomChild("floor_cta"), nullptr);

    floor->updateByIndex(2);
    EXPECT_TRUE(roomChild("floor_2")->isVisible());
    EXPECT_TRUE(roomChild("floor-2")->isVisible());
    for (const char* hidden : {"floor_0", "floor_1", "floor-1-1", "floor_3"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(roomChild(hidden)->isVisible());
    }
    // The copy that the camera tour shows first is never bound: it stays as it was before any purchase.
    EXPECT_TRUE(beforeChild("floor_0")->isVisible());
    EXPECT_FALSE(beforeChild("floor_2")->isVisible());
    EXPECT_FALSE(beforeChild("floor-2")->isVisible());
}

TEST_F(RoomItemTest, LooksAndWhatCountsAsBought) {
    struct Case {
        const char* id;
        int variant;
        bool groupShown;
        int index;
        bool unlocked;
    };
    const Case cases[] = {
        {"floor", 0, true, 0, false},   // the look before purchase shows
        {"floor", 3, true, 3, true},    //
        {"floor", 9, true, 0, false},   // a damaged variant shows the look before purchase
        {"sofa", 0, false, 0, false},   // no look before purchase: hidden until bought
        {"sofa", 1, true, 1, true},     //
        {"sofa", 0, false, 0, false},   // and hidden again
        {"dust", 0, true, 0, false},    // a clean item is there until cleaned
        {"dust", 1, false, 1, true},    //
        {"dust", 3, false, 1, true},    // any variant cleans it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.variant));
        RoomItem* subject = item(c.id);
        subject->updateByIndex(c.variant);
        EXPECT_EQ(subject->getGroupNode()->isVisible(), c.groupShown);
        EXPECT_EQ(subject->getCurrentIndex(), c.index);
        EXPECT_EQ(subject->isUnlocked(), c.unlocked);
    }
    // The extra nodes of the group follow a bought look, and stay with the look before purchase.
    item("floor")->updateByIndex(1);
    EXPECT_TRUE(roomChild("rim")->isVisible());
    item("floor")->updateByIndex(0);
    EXPECT_TRUE(roomChild("rim")->isVisible());
}

TEST_F(RoomItemTest, APendingPurchaseShowsItsLookButIsNotBought) {
    RoomItem* sofa = item("sofa");
    sofa->updateByIndex(2);
    sofa->setPurchasePending(true);
    EXPECT_EQ(sofa->getShownIndex(), 2);
    EXPECT_EQ(sofa->getCurrentIndex(), 0) << "a save stores it as not bought";
    EXPECT_FALSE(sofa->isUnlocked());
}

TEST_F(RoomItemTest, TheToolButtonShowsNameAndPriceAndFitsALongNameInto400Points) {
    struct Case {
        const char* id;
        const char* price;
        bool shrunk;
    };
    for (const Case& c : {Case{"floor", "100", false}, Case{"sofa", "200", true}}) {
        SCOPED_TRACE(c.id);
        engine::Node* root = item(c.id)->getToolButton()->getToolRoot();
        auto* title = root->findByName<engine::Text>("txtTitle");
        EXPECT_EQ(title->getString(), item(c.id)->getItemInfo().name);
        EXPECT_EQ(root->findByName<engine::Text>("txtCoin")->getString(), c.price);
        const float shown = title->getContentSize().width * title->getScaleX();
        if (c.shrunk) {
            EXPECT_NEAR(shown, ToolButton::kTitleMaxWidth, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(title->getScaleX(), 1);
            EXPECT_LT(shown, ToolButton::kTitleMaxWidth);
        }
    }
}

TEST_F(RoomItemTest, DraggingTheOpenPanelMovesItsIconAndOnlyWhileOpen) {
    ToolButton* tool = item("floor")->getToolButton();
    engine::Node* root = tool->getToolRoot();
    auto* icon = root->findByName("imgCTA");
    auto* price = root->findByName("txtCoin");
    const engine::Vec2 home = icon->getPosition();
    tool->OnToolButtonTouchDown(engine::Vec2(400, 300));  // not open: nothing
    tool->OnToolButtonTouchMoved(engine::Vec2(450, 300));
    EXPECT_EQ(icon->getPosition(), home);
    EXPECT_EQ(price->getOpacity(), 255);

    tool->expandTool();
    frames(30);  // the panel has opened to its full scale
    const engine::Vec2 at = root->convertToWorldSpace(engine::Vec2(10, 10));
    tool->OnToolButtonTouchDown(at);
    EXPECT_EQ(price->getOpacity(), 0);
    // Two moves of 20 root points each: the icon follows the finger, not the distance from the start twice.
    const engine::Vec2 step = root->convertToWorldSpace(engine::Vec2(30, 10)) - at;
    tool->OnToolButtonTouchMoved(at + step);
    tool->OnToolButtonTouchMoved(at + step + step);
    tool->OnToolButtonTouchUp(at + step + step);
    EXPECT_NEAR(icon->getPosition().x, ToolButton::kCtaX + 40, 1e-3f);
    EXPECT_NEAR(icon->getPosition().y, 0, 1e-3f);
    tool->correctPositionBut();
    EXPECT_EQ(icon->getPosition(), engine::Vec2(ToolButton::kCtaX, 0));
}

TEST_F(RoomItemTest, RandomOffsetsStayInTheirRangeAndAreZeroBelowOne) {
    struct Case {
        float range;
        uint32_t raw;
        int offset;
    };
    const Case cases[] = {{0, 12345, 0}, {0.99f, 12345, 0}, {1, 12345, 0}, {1.5f, 7, 0}, {10, 23, 3}, {100, 99, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        engine::Random::script({c.raw});
        EXPECT_EQ(RoomItem::randomOffset(c.range), c.offset);
        engine::Random::clearScript();
    }
}

TEST_F(RoomItemTest, SparklesAndCloudsByTheWidthOfTheShownLook) {
    // The sofa's look is 200 wide: 5 sparkles (one per 40), 4 clouds (one per 50), which go again.
    RoomItem* sofa = item("sofa");
    sofa->updateByIndex(1);
    const int before = effectSprites();
    sofa->selectAnimation(false);
    EXPECT_EQ(effectSprites() - before, 5);
    sofa->unlockAnimation();
    EXPECT_EQ(effectSprites() - before, 9);
    seconds(1.0f);
    EXPECT_EQ(effectSprites(), before);

    // The floor's first variant spans its group node and the node beside it (440 to 1180): 18 sparkles.
    item("floor")->updateByIndex(1);
    item("floor")->selectAnimation(true);
    EXPECT_EQ(effectSprites() - before, 18);

    // Nothing bought, nothing shown: no effect at all.
    seconds(1.0f);
    item("dust")->selectAnimation(false);
    item("dust")->unlockAnimation();
    EXPECT_EQ(effectSprites(), before);
}

}  // namespace
