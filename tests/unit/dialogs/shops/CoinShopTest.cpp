// The coin shop on its real layout: pack labels and prices, the remove-ads pack, buying through the store, a
// completed purchase counted once by the bridge and shown by the open shop (nine coins, the counter, the
// remove-ads panel), and the shop instance that only its own shop clears.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/BuyCoinDialog.h"
#include "engine/core/Log.h"

namespace {

using engine::RefPtr;

// Exercises the coin dialog from both ends: taps on its buttons must reach the recorded Java
// calls, and a store answer fed into GGBridge must reach GameData and, if a shop is open, that
// shop. Crediting belongs to the bridge, so it works without a shop, while the shop adds the
// display: counter, flying coins and the hidden panel. The two sides meet in the shop instance and
// the bridge's listener pointer, which creation sets and destruction clears. Tests therefore drop
// their references and drain the release pool before they check those pointers.
constexpr float kShowSeconds = 0.5f;
// Step this long after a tap on a buy button before expecting a call to the store.
constexpr float kClickSeconds = 0.15f;

class CoinShopTest : public shop_test::ShopFixture {
protected:
    RefPtr<BuyCoinDialog> openShop() {
        RefPtr<BuyCoinDialog> shop = BuyCoinDialog::create();
        EXPECT_NE(shop, nullptr);
        shop->show(scene, 28);
        seconds(kShowSeconds);
        return shop;
    }
    // Walks a path of names, because names such as lbl_count repeat in every pack. For
    // "pack1/btn_buy/label" it finds pack1, searches btn_buy inside it and then label inside that.
    // A missing step ends the walk with null, which textOf turns into its placeholder text.
    static engine::Node* node(BuyCoinDialog* shop, const std::string& path) {
        engine::Node* at = shop;
        size_t start = 0;
        // The bound on start keeps substr from throwing when a path ends in a slash.
        while (at && start <= path.size()) {
            size_t slash = path.find('/', start);
            // On the last name slash is npos, so the length is huge and substr cuts it at the end
            // of the string.
            at = at->findByName(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // Stands in for the store's success answer. The frame after it gives the open shop its turn
    // before the test looks.
    static void completePurchase(const char* productId) {
        GGBridge::buySuccess(productId);
        frames(1);
    }
};

TEST_F(CoinShopTest, PanelsShowEachPacksCoinsAndPrice) {
    struct Case {
        const char* panel;
        const char* coins;
        const char* price;
    };
    const Case cases[] = {
        {"pack1", "1,000", "$0.99"},   {"pack2", "5,000", "$4.99"},   {"pack3", "12,000", "$9.99"},
        {"pack4", "25,000", "$19.99"}, {"pack5", "53,000", "$39.99"}, {"pack6", "150,000", "$79.99"},
    };
    // Seven digits would show a separator if the counter formatted its number as the pack labels
    // do.
    GameData::getInstance()->plusCoin(1234567);
    RefPtr<BuyCoinDialog> shop = openShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Made a std::string so that the paths below can be joined with +.
        const std::string panel = c.panel;
        EXPECT_EQ(textOf(node(shop.get(), panel + "/lbl_count")), c.coins);
        EXPECT_EQ(textOf(node(shop.get(), panel + "/btn_buy/label")), c.price);
    }
    EXPECT_EQ(textOf(node(shop.get(), "pack_removeAd/lbl_count")), "1,000");
    // In this pack the price label sits directly in the panel, with no btn_buy between, and the
    // panel itself is what gets tapped.
    EXPECT_EQ(textOf(node(shop.get(), "pack_removeAd/label")), "$0.99");
    EXPECT_TRUE(node(shop.get(), "pack_removeAd")->isVisible());
    EXPECT_EQ(textOf(node(shop.get(), "img_coin/lbl_coin")), "1234567") << "plain decimal, no separator";
}

TEST_F(CoinShopTest, TheRemoveAdsPackIsHiddenOnceAdvertisementsWereRemoved) {
    // Set before the shop opens, as this test covers the state at opening; the change in an open
    // shop is tested further down.
    GameData::getInstance()->setNoAds();
    RefPtr<BuyCoinDialog> shop = openShop();
    EXPECT_FALSE(node(shop.get(), "pack_removeAd")->isVisible());
}

TEST_F(CoinShopTest, ButtonsAskTheStoreForTheirProductAfterThePressAnimation) {
    RefPtr<BuyCoinDialog> shop = openShop();
    tap(node(shop.get(), "pack3/btn_buy"));
    EXPECT_TRUE(javaCalls.empty()) << "the store is asked when the press animation ends";
    // The first press has to finish before the next tap, so the calls arrive in the order of the
    // taps.
    seconds(kClickSeconds);
    tap(node(shop.get(), "pack_removeAd"));
    seconds(kClickSeconds);
    EXPECT_EQ(javaCalls,
              (std::vector<std::string>{"buyProduct pay_gems12000", "buyProduct pay_gems1000removead"}));
    EXPECT_EQ(effectPlays(0), 2);
    EXPECT_EQ(GameData::getInstance()->coins, 0) << "nothing is credited before the store answers";
}

TEST_F(CoinShopTest, APurchaseIsCountedOnceAndItsNineCoinsFlyToTheCounter) {
    RefPtr<BuyCoinDialog> shop = openShop();
    completePurchase("pay_gems5000");
    EXPECT_EQ(GameData::getInstance()->coins, 5000);
    EXPECT_EQ(stored(SettingsKeys::kCoin), 5000);
    EXPECT_EQ(textOf(node(shop.get(), "img_coin/lbl_coin")), "5000");
    EXPECT_EQ(effectPlays(BuyCoinDialog::kFlightSound), 1);
    // All nine coins exist from the start but are hidden, so children and visibleChildren differ
    // until their turns come.
    EXPECT_EQ(children(shop.get(), "flying_coin"), 9);
    EXPECT_EQ(visibleChildren(shop.get(), "flying_coin"), 0);

    // Coin k, counted from 0, shows at 0.2 + 0.1 k s and flies for half a second. The extra
    // hundredth puts each check just behind an event instead of on it.
    seconds(0.21f);  // the first coin shows 0.2 s after the purchase
    EXPECT_EQ(visibleChildren(shop.get(), "flying_coin"), 1);
    seconds(0.6f);  // at 0.81 s: coin k lands at 0.7 + 0.1 k s, so the first two have landed
    EXPECT_EQ(children(shop.get(), "flying_coin"), 7);
    seconds(0.2f);  // at 1.01 s the last coin shows; four have landed
    // The ninth coin has k = 8 and shows at 1.0 s. Coins 0 to 3 landed at 0.7, 0.8, 0.9 and 1.0 s,
    // so 9 - 4 = 5 remain, all of them visible.
    EXPECT_EQ(visibleChildren(shop.get(), "flying_coin"), 5);
    // Reaches 1.61 s, past the last landing at 0.7 + 0.8 = 1.5 s.
    seconds(0.6f);
    EXPECT_EQ(children(shop.get(), "flying_coin"), 0);
    EXPECT_EQ(GameData::getInstance()->coins, 5000) << "the flight credits nothing more";
}

TEST_F(CoinShopTest, TheRemoveAdsPurchaseHidesItsPanelAfterOneAndAHalfSeconds) {
    RefPtr<BuyCoinDialog> shop = openShop();
    completePurchase("pay_gems1000removead");
    EXPECT_EQ(GameData::getInstance()->coins, 1000);
    EXPECT_TRUE(GameData::getInstance()->isNoAds());
    // Counted rather than searched for, so a second call would fail the test too.
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "hideBanner"), 1);
    // The checks at 1.4 s and 1.6 s enclose the moment of hiding without depending on the exact
    // frame.
    seconds(1.4f);
    EXPECT_TRUE(node(shop.get(), "pack_removeAd")->isVisible());
    seconds(0.2f);
    EXPECT_FALSE(node(shop.get(), "pack_removeAd")->isVisible());
}

TEST_F(CoinShopTest, APurchaseCompletedAfterTheShopClosedIsStillCredited) {
    RefPtr<BuyCoinDialog> shop = openShop();
    tap(node(shop.get(), "pack1/btn_buy"));
    seconds(kClickSeconds);
    shop->close();
    seconds(1);
    // The test's own reference would keep the shop alive after closing; it goes first, then the
    // pool gives up its own.
    shop = nullptr;
    engine::ReleasePool::drain();
    // Proves that no shop is left to receive the answer, so the coins below can come from the
    // bridge alone.
    EXPECT_EQ(BuyCoinDialog::getInstance(), nullptr);
    completePurchase("pay_gems1000");
    EXPECT_EQ(GameData::getInstance()->coins, 1000);
}

TEST_F(CoinShopTest, OnlyTheShopThatIsTheInstanceClearsIt) {
    RefPtr<BuyCoinDialog> first = BuyCoinDialog::create();
    RefPtr<BuyCoinDialog> second = BuyCoinDialog::create();
    // Creating a shop makes it the instance at once; neither of the two has been shown.
    EXPECT_EQ(BuyCoinDialog::getInstance(), second.get());
    first = nullptr;
    // A created object is also held by the release pool. This drain destroys the first shop, while
    // the second survives through its RefPtr.
    engine::ReleasePool::drain();
    EXPECT_EQ(BuyCoinDialog::getInstance(), second.get()) << "the older shop leaves the newer one in place";
    // The bridge holds a pointer to the listener base, so the shop is converted to that type
    // before the two are compared.
    EXPECT_EQ(GGBridge::coinShop, static_cast<CoinShopListener*>(second.get()));
    second = nullptr;
    engine::ReleasePool::drain();
    EXPECT_EQ(BuyCoinDialog::getInstance(), nullptr);
    EXPECT_EQ(GGBridge::coinShop, nullptr);
}

TEST_F(CoinShopTest, AnUnknownPackIndexIsIgnored) {
    RefPtr<BuyCoinDialog> shop = openShop();
    // Starts after the shop has opened, so messages from opening it cannot satisfy the check.
    engine::LogCapture log;
    // One below the range, the first index past its end, and one far outside.
    for (int index : {-1, kCoinPackCount, 1000}) shop->onPayFinish(index);
    EXPECT_TRUE(log.contains("unknown pack"));
    EXPECT_EQ(children(shop.get(), "flying_coin"), 0);
    EXPECT_EQ(effectPlays(BuyCoinDialog::kFlightSound), 0);
}

}  // namespace
