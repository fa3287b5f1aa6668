// The booster shop on its real layout: texts, icon and price of every booster, buying with exactly enough and
// with too few coins, the coin shop over it, and a purchase in a level counted at once while the icon flies
// to its button.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/BuyBoosterDialog.h"
#include "dialogs/BuyCoinDialog.h"
#include "engine/scene/Sprite.h"
#include "framework/Util.h"

namespace {

using engine::RefPtr;

// Drives the booster dialog through its buttons and checks the outcome on the GameData singleton,
// on the dialog's own nodes and on the coin dialog opened over it. The fixture opens a shop, steps
// time until it is shown and counts its close callbacks; each test then taps, steps time again and
// compares. Coins start at 0 and the boosters bought here at 2, so the expected sums follow from
// what a test adds. With a flight target the shop behaves as in a level and stays open after a
// purchase; without one a purchase closes it.
constexpr float kShowSeconds = 0.5f;
// A tap starts the button's press animation and the action follows when that ends, so tests step
// this long before they look at the result.
constexpr float kClickSeconds = 0.15f;

class BoosterShopTest : public shop_test::ShopFixture {
protected:
    // A null level opens the shop as outside a level. The close callback captures the fixture and
    // has to be set before the shop can close, or closes would miss it.
    RefPtr<BuyBoosterDialog> openShop(BoosterType type, const BoosterFlightTarget* level = nullptr) {
        RefPtr<BuyBoosterDialog> shop = BuyBoosterDialog::create();
        EXPECT_NE(shop, nullptr);
        shop->initWithBooster(type, level);
        shop->_closeCallback = [this] { ++closes; };
        shop->show(scene, 5);
        seconds(kShowSeconds);
        return shop;
    }
    void pressBuy(BuyBoosterDialog* shop) {
        tap(shop->findByName("btn_buy"));
        seconds(kClickSeconds);
    }
    // Looks at direct children only and tells the coin shop by its type, so it needs no node name.
    // Null means that no coin shop is open, which the tests also use as a result.
    static BuyCoinDialog* coinShopOver(BuyBoosterDialog* shop) {
        for (engine::Node* child : shop->getChildren()) {
            if (auto* coins = dynamic_cast<BuyCoinDialog*>(child)) return coins;
        }
        return nullptr;
    }
    int closes = 0;
};

TEST_F(BoosterShopTest, EachBoosterShowsItsTextsIconAndThreeTimesItsPrice) {
    // cost is the price of the whole purchase of three: 1500 for the Hammer is 500 apiece.
    struct Case {
        BoosterType type;
        const char* title;
        const char* text;
        const char* cost;
    };
    const Case cases[] = {
        {BoosterType::StartItem1, "Bomb + Rocket", "Start the game with a Bomb and a Rocket!", "1500"},
        {BoosterType::StartItem2, "Rainbow Ball", "Use the Rainbow Ball to clear tiles!", "1800"},
        {BoosterType::StartItem3, "Double Planes", "Double all the Paper Planes you activate!", "1800"},
        {BoosterType::Hammer, "Hammer", "Remove any one tile.", "1500"},
        {BoosterType::Shuffle, "Shuffler", "Reshuffle all pieces.", "1200"},
        {BoosterType::Cross, "Sledgehammer", "Removes one row and one column.", "1800"},
        {BoosterType::Bomb, "Bomb", "Explode a bomb on a tile.", "2100"},
        {BoosterType::Rainbow, "Rainbow", "Explode a rainbow.", "2400"},
    };
    // An amount that equals none of the prices, so the counter text cannot be mistaken for a cost
    // label.
    GameData::getInstance()->plusCoin(777);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Nothing closes the shops of this loop. The lookups start at the current shop, so nodes
        // of an earlier round cannot answer for it.
        RefPtr<BuyBoosterDialog> shop = openShop(c.type);
        EXPECT_EQ(textOf(shop->findByName("lbl_title")), c.title);
        EXPECT_EQ(textOf(shop->findByName("lbl_text")), c.text);
        EXPECT_EQ(textOf(shop->findByName("lbl_cost")), c.cost);
        EXPECT_EQ(textOf(shop->findByName("count")), "777");
        auto* icon = shop->findByName<engine::Sprite>("img_booster");
        // Asserted, because the lines below read through the pointer.
        ASSERT_NE(icon, nullptr);
        // Compares frame pointers: the icon must use the very frame the cache holds under the
        // booster's file name.
        EXPECT_EQ(icon->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName(
                                              BoosterManager::getInstance()->getItemImageFilename(c.type)));
        const engine::Size drawn = pro::Util::getRealSize(icon);
        EXPECT_NEAR(drawn.width, 143, 0.5) << "kept at its laid-out size";
        EXPECT_NEAR(drawn.height, 143, 0.5);
    }
}

TEST_F(BoosterShopTest, ExactlyThePriceBuysThreeAndClosesOutsideALevel) {
    GameData* data = GameData::getInstance();
    data->plusCoin(1500);
    int refreshed = 0;
    // The listener counts into a local variable of this test, while GameData is a singleton that
    // outlives it.
    data->boosterListeners[static_cast<int>(BoosterType::Hammer)] = [&refreshed] { ++refreshed; };
    RefPtr<BuyBoosterDialog> shop = openShop(BoosterType::Hammer);
    pressBuy(shop.get());
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(stored(SettingsKeys::kCoin), 0);
    // Two from the start plus the three bought.
    EXPECT_EQ(data->getBoosterCount(BoosterType::Hammer), 2 + 3);
    EXPECT_EQ(refreshed, 1);
    // Closing has begun but its animation still runs; the callback is counted after the half
    // second below.
    EXPECT_TRUE(shop->isClosing());
    seconds(0.5f);
    EXPECT_EQ(closes, 1);
    // Taken out again, or a later booster change would write to a variable that no longer exists.
    data->boosterListeners[static_cast<int>(BoosterType::Hammer)] = nullptr;
}

TEST_F(BoosterShopTest, TooFewCoinsOpenTheCoinShopAndTakeNothing) {
    GameData* data = GameData::getInstance();
    // One coin below the Hammer's 1500, the closest amount that must be refused.
    data->plusCoin(1499);
    RefPtr<BuyBoosterDialog> shop = openShop(BoosterType::Hammer);
    pressBuy(shop.get());
    EXPECT_EQ(data->coins, 1499);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Hammer), 2);
    // The booster shop has to stay, since the coin shop is its child and the player comes back to
    // it.
    EXPECT_FALSE(shop->isClosing());
    BuyCoinDialog* coins = coinShopOver(shop.get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getLocalZOrder(), BuyBoosterDialog::kCoinShopZOrder);

    // A purchase in the coin shop; the booster shop's counter follows when the coin shop closes.
    seconds(kShowSeconds);
    // Plays the store's answer. The balance becomes 1499 + 1000 = 2499, yet the label of the
    // booster shop still reads 1499 until the coin shop is gone.
    GGBridge::buySuccess("pay_gems1000");
    frames(1);
    EXPECT_EQ(textOf(shop->findByName("count")), "1499");
    coins->close();
    seconds(0.5f);
    EXPECT_EQ(coinShopOver(shop.get()), nullptr);
    EXPECT_EQ(textOf(shop->findByName("count")), "2499");
    // The same shop accepts a second try after the refused one: 2499 - 1500 = 999.
    pressBuy(shop.get());
    EXPECT_EQ(data->coins, 999);
}

TEST_F(BoosterShopTest, ThePlusOfTheCounterOpensTheCoinShop) {
    RefPtr<BuyBoosterDialog> shop = openShop(BoosterType::Bomb);
    // No click wait follows here, unlike in pressBuy: the plus has to open the coin shop without
    // waiting for a press animation.
    tap(shop->findByName("btn_plus"));
    EXPECT_NE(coinShopOver(shop.get()), nullptr);
    EXPECT_EQ(effectPlays(0), 1);
}

TEST_F(BoosterShopTest, BoughtInALevelTheBoostersCountAtOnceAndTheIconFliesToItsButton) {
    engine::Node* flyLayer = engine::Node::create();
    // The layer gets order 3 while the shop is shown with 5, so the flight carries a global order
    // of its own, checked below.
    scene->addChild(flyLayer, 3);
    engine::Node* button = engine::Node::create();
    button->setPosition(900, 60);
    scene->addChild(button, 2);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("images/game/icons/item_bomb.png");
    icon->setScale(0.5f);  // drawn at 55 x 55
    button->addChild(icon);
    // Passed by address, and kept alive to the end of the test, past the landing of the icon.
    const BoosterFlightTarget target{flyLayer, button, icon};

    GameData* data = GameData::getInstance();
    data->plusCoin(5000);
    RefPtr<BuyBoosterDialog> shop = openShop(BoosterType::Bomb, &target);
    pressBuy(shop.get());
    EXPECT_EQ(data->coins, 5000 - 2100);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Bomb), 5) << "counted when bought, not when the icon lands";
    EXPECT_FALSE(shop->isClosing()) << "the shop stays open in a level";
    engine::Node* flight = flyLayer->getChildByName("booster_flight");
    // Asserted, as the pointer is read now and again half a second later.
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->getGlobalZOrder(), BuyBoosterDialog::kFlightGlobalZ);

    seconds(0.55f);  // nearly there: close to the button, shrinking from 143 points to the icon's 55
    // Checks that the flight still exists and is the same node before the old pointer is used
    // again.
    ASSERT_EQ(flyLayer->getChildByName("booster_flight"), flight);
    EXPECT_NEAR(flight->getPositionX(), 900, 40);
    EXPECT_NEAR(flight->getPositionY(), 60, 40);
    // Bounds on both sides: the icon has shrunk nearly to 55 but has not reached it, so the size
    // is still changing at this moment.
    EXPECT_GT(pro::Util::getRealSize(flight).width, 55);
    EXPECT_LT(pro::Util::getRealSize(flight).width, 70);
    // The flight node removes itself from the layer on landing, and the count below must not rise
    // a second time.
    seconds(0.1f);
    EXPECT_EQ(flyLayer->getChildByName("booster_flight"), nullptr);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Bomb), 5);
}

TEST_F(BoosterShopTest, ClosingTheShopMidFlightKeepsTheBoosters) {
    engine::Node* flyLayer = engine::Node::create();
    scene->addChild(flyLayer, 3);
    engine::Node* button = engine::Node::create();
    scene->addChild(button);
    // A target without an icon sprite is accepted as well: the flight must start and end with a
    // null icon.
    const BoosterFlightTarget target{flyLayer, button, nullptr};
    GameData::getInstance()->plusCoin(1200);
    RefPtr<BuyBoosterDialog> shop = openShop(BoosterType::Shuffle, &target);
    pressBuy(shop.get());
    // Escape closes the shop while the icon is on its way. The flight hangs on flyLayer and not on
    // the shop, so it goes on.
    key(engine::KeyCode::Escape);
    seconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_NE(flyLayer->getChildByName("booster_flight"), nullptr) << "the flight outlives the shop";
    // Now 0.7 s after the click wait, later than the 0.65 s at which the test above finds the
    // flight gone.
    seconds(0.2f);
    EXPECT_EQ(flyLayer->getChildByName("booster_flight"), nullptr);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterType::Shuffle), 5);
}

}  // namespace
