// The lives shop on its real layout: the full panel while lives are off; with lives on, catching the lives up
// with the time passed (by table: whole periods, the stored time moved on by them, a clock set back,
// unlimited lives), the countdown to the next life, and the refill for 500 coins.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/BuyEnergyDialog.h"
#include "engine/core/Clock.h"

namespace {

using engine::RefPtr;

// Checks how lives are restored by elapsed time, with two separate times under control. The clock
// the game reads returns the fixture's now, which moves when a test changes it, while stepping
// frames drives animations and the countdown. Opening the shop settles the time already passed,
// and from then on each tick takes a second off. Tests set up lives and stored time with livesOn
// before they open the shop, because that is when both are evaluated.
constexpr int64_t kStart = 1'800'000'000;  // a fixed "now" for the injected clock
// 30 minutes, or 1800 seconds, as the "30:00" of a fresh countdown shows.
constexpr int kPeriod = GameData::kEnergyPeriodSeconds;

class LivesShopTest : public shop_test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The source reads the member on each call, so a test moves the game's time just by
        // changing now.
        engine::Clock::setSource([this] { return now; });
    }
    void TearDown() override {
        // The source captures this fixture and has to go before the fixture does, or a later clock
        // read would use a dead object.
        engine::Clock::setSource({});
        ShopFixture::TearDown();
    }
    /// Lives switched on with `lives` lives, last changed at `last`.
    static void livesOn(int lives, int64_t last) {
        GameData* data = GameData::getInstance();
        data->energyEnabled = true;
        // plusEnergy takes a change and not a count, so the difference to the present lives is
        // passed. This makes the helper usable again in a loop, whatever the last round left.
        data->plusEnergy(lives - data->energy);
        // The call above passed a difference; here the unlimited value itself is handed over.
        if (lives == GameData::kEnergyUnlimited) data->plusEnergy(GameData::kEnergyUnlimited);
        // Written last, so the given time stands whatever the calls above do to it. For unlimited
        // lives it is the time they end.
        data->setLastEnergyTime(last);
    }
    RefPtr<BuyEnergyDialog> openShop() {
        RefPtr<BuyEnergyDialog> shop = BuyEnergyDialog::create();
        EXPECT_NE(shop, nullptr);
        shop->initWithScene(nullptr);
        shop->show(scene, 5);
        seconds(0.5f);
        return shop;
    }
    // A missing panel or child counts as not shown. With a name given the child alone is asked for
    // its visibility, so tests check the panel separately.
    static bool shown(engine::Node* shop, const char* panel, const char* name = nullptr) {
        engine::Node* node = shop->findByName(panel);
        if (node && name) node = node->findByName(name);
        return node && node->isVisible();
    }
    // Searches inside the panel, because "refill" and "full" each have a node called count.
    static std::string text(engine::Node* shop, const char* panel, const char* name) {
        return textOf(shop->findByName(panel)->findByName(name));
    }

    // Every test runs on a fresh fixture and so starts at kStart again.
    int64_t now = kStart;
};

TEST_F(LivesShopTest, WithLivesOffItShowsFiveFullLivesAndCountsNothing) {
    RefPtr<BuyEnergyDialog> shop = openShop();
    EXPECT_FALSE(shown(shop.get(), "refill"));
    EXPECT_TRUE(shown(shop.get(), "full"));
    EXPECT_EQ(text(shop.get(), "full", "count"), "5");
    EXPECT_TRUE(shown(shop.get(), "full", "count"));
    EXPECT_FALSE(shown(shop.get(), "full", "infinite"));
    // With lives off there is nothing to restore, so no countdown may run.
    EXPECT_FALSE(shop->isCountingDown());
}

TEST_F(LivesShopTest, OpeningCatchesTheLivesUpWithTheTimePassed) {
    struct Case {
        const char* what;
        int lives;
        int64_t last;  // stored time of the last change
        int livesAfter;
        int64_t lastAfter;
        const char* shownTime;  // nullptr: the full panel shows
    };
    // The time shown is the period less the part already passed: 1800 - 100 = 1700 s gives 28:20.
    // With two periods and 600 s, 1 + 2 = 3 lives result, the stored time moves on to kStart -
    // 600, and 1200 s or 20:00 remain. In the fourth row 2 + 4 would be 6; the lives stop at 5,
    // yet the stored time still moves by all four periods.
    const Case cases[] = {
        {"part of a period", 3, kStart - 100, 3, kStart - 100, "28:20"},
        {"exactly one period", 3, kStart - kPeriod, 4, kStart, "30:00"},
        {"two periods and a part keep the part", 1, kStart - 2 * kPeriod - 600, 3, kStart - 600, "20:00"},
        {"more periods than lives missing", 2, kStart - 4 * kPeriod - 600, 5, kStart - 600, nullptr},
        {"a clock set back counts as no time", 3, kStart + 500, 3, kStart + 500, "30:00"},
        {"no time stored", 3, 0, 3, 0, "30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        livesOn(c.lives, c.last);
        RefPtr<BuyEnergyDialog> shop = openShop();
        GameData* data = GameData::getInstance();
        EXPECT_EQ(data->energy, c.livesAfter);
        EXPECT_EQ(stored(SettingsKeys::kEnergy), c.livesAfter);
        EXPECT_EQ(data->lastEnergyTime, c.lastAfter);
        // The time is kept in the settings as decimal text, so it is read back as a string.
        EXPECT_EQ(engine::Settings::instance().getString(SettingsKeys::kLastEnergyTime),
                  std::to_string(c.lastAfter));
        EXPECT_EQ(shown(shop.get(), "refill"), c.shownTime != nullptr);
        if (c.shownTime) {
            EXPECT_EQ(text(shop.get(), "refill", "time"), c.shownTime);
            EXPECT_EQ(text(shop.get(), "refill", "count"), std::to_string(c.livesAfter));
            EXPECT_TRUE(shop->isCountingDown());
        } else {
            EXPECT_EQ(text(shop.get(), "full", "count"), "5");
            EXPECT_FALSE(shop->isCountingDown());
        }
        // Closed and given time to go, so that a countdown still running cannot touch the lives of
        // the next case.
        shop->close();
        seconds(0.5f);
    }
}

TEST_F(LivesShopTest, UnlimitedLivesShowTheMarkUntilTheirEndTimeThenRefillToFive) {
    livesOn(GameData::kEnergyUnlimited, kStart + 100);
    RefPtr<BuyEnergyDialog> shop = openShop();
    EXPECT_TRUE(shown(shop.get(), "full", "infinite"));
    EXPECT_FALSE(shown(shop.get(), "full", "count"));
    // The end time lies 100 s ahead of the clock, and getEnergySeconds returns that remainder.
    EXPECT_EQ(shop->getEnergySeconds(), 100);
    shop->close();
    seconds(0.5f);

    // Exactly the end time: with zero seconds left the unlimited lives are already over.
    now = kStart + 100;
    shop = openShop();
    EXPECT_EQ(GameData::getInstance()->energy, 5);
    EXPECT_FALSE(shown(shop.get(), "full", "infinite"));
    EXPECT_EQ(text(shop.get(), "full", "count"), "5");
}

TEST_F(LivesShopTest, TheCountdownGivesALifeWhenItReachesZero) {
    livesOn(3, kStart - kPeriod + 2);  // the next life in 2 s
    RefPtr<BuyEnergyDialog> shop = openShop();
    // Opening took half a second of frames, so each check below falls between two ticks and not on
    // one.
    EXPECT_EQ(text(shop.get(), "refill", "time"), "00:02");
    // Clock and frames advance together, as they would in play; seconds alone leaves the clock
    // where it is.
    now += 1;
    seconds(1);
    EXPECT_EQ(text(shop.get(), "refill", "time"), "00:01");
    now += 1;
    seconds(1);
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->energy, 4);
    // The stored time becomes the moment the life was given, here kStart + 2, so reopening would
    // not grant it again.
    EXPECT_EQ(data->lastEnergyTime, now);
    EXPECT_EQ(text(shop.get(), "refill", "time"), "30:00") << "restarted while below five";
    EXPECT_EQ(text(shop.get(), "refill", "count"), "4");

    // The fifth life stops the countdown and shows the full panel.
    for (int s = 0; s < kPeriod; ++s) shop->onTick();
    // The loop made 1800 direct ticks, exactly the restarted 30:00, while the clock stood still:
    // the fifth life comes from the ticks.
    EXPECT_EQ(data->energy, 5);
    EXPECT_FALSE(shop->isCountingDown());
    EXPECT_TRUE(shown(shop.get(), "full"));
}

TEST_F(LivesShopTest, RefillTakesFiveHundredCoinsOrOpensTheCoinShop) {
    // The last change is now, so opening adds no life and the count stays at 1.
    livesOn(1, kStart);
    GameData* data = GameData::getInstance();
    // One coin short of the price, so the refill must be refused.
    data->plusCoin(499);
    RefPtr<BuyEnergyDialog> shop = openShop();
    EXPECT_EQ(text(shop.get(), "refill", "lbl_coin"), "500");
    tap(shop->findByName("btn_refill"));
    seconds(0.15f);
    EXPECT_EQ(data->coins, 499);
    EXPECT_EQ(data->energy, 1);
    ASSERT_NE(BuyCoinDialog::getInstance(), nullptr);
    // The coin shop must be a child of the lives shop, so it lies over it and goes away with it.
    EXPECT_EQ(BuyCoinDialog::getInstance()->getParent(), shop.get());
    EXPECT_EQ(BuyCoinDialog::getInstance()->getLocalZOrder(), BuyEnergyDialog::kCoinShopZOrder);

    // Makes exactly 500, the smallest balance that buys the refill; it is spent down to 0.
    data->plusCoin(1);
    // The coin shop covers the lives shop and must be gone before the button is tapped again.
    BuyCoinDialog::getInstance()->close();
    seconds(0.5f);
    tap(shop->findByName("btn_refill"));
    seconds(0.15f);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->energy, 5);
    EXPECT_TRUE(shop->isClosing());
}

}  // namespace
