// The purchase completion: credited once, on the main thread only, by the pack table, whether a coin shop is
// open or not; an open shop is then only told the pack to show it; unknown products change nothing; reports
// and banner calls go to the Java side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../framework/services/ServiceTestFolder.h"
#include "BridgeCallTable.h"
#include "app/services/GameData.h"
#include "app/services/SettingsKeys.h"
#include "engine/java/Java.h"
#include "engine/java/JavaRegistry.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"
#include "tests/support/EngineFixture.h"

namespace {

// buySuccess only queues a purchase; runFrame() ticks the scheduler once, which applies it. The
// tests look at the coins, the settings and the recorded Java calls before and after that tick.
class PurchaseTest : public ::testing::Test {
protected:
    PurchaseTest() {
        test_support::resetEngine();
        auto registry = std::make_unique<engine::JavaRegistry>();
        record(*registry, JavaClasses::kAdsController, "hideBanner", "()V");
        record(*registry, JavaClasses::kAppActivity, "sendUmengPayInfo", "(FF)V");
        engine::Java::setBackend(std::move(registry));
        // Fetched after the engine reset, so the player data does not come from an earlier test's
        // state.
        data = GameData::getInstance();
    }
    ~PurchaseTest() override {
        // The pointer is static while the shops are locals of the tests, so it must not outlive
        // the test that set it.
        GGBridge::coinShop = nullptr;
        engine::Java::setBackend(nullptr);
        test_support::resetEngine();
        GameData::destroyInstance();
    }

    // Records "method" or "method x y", with the numbers written as Java prints floats. The
    // arguments are read as floats only, which fits the two signatures registered above; another
    // type would throw. The name is kept as a pointer, so it has to be a literal.
    void record(engine::JavaRegistry& registry, const char* className, const char* method,
                const char* signature) {
        registry.add(className, method, signature,
                     [this, method](const std::vector<engine::JavaValue>& args) {
                         std::string line = method;
                         for (const engine::JavaValue& arg : args)
                             line += " " + javaFloatText(std::get<float>(arg));
                         calls.push_back(line);
                         return engine::JavaValue(0);
                     });
    }
    static void runFrame() { engine::Scheduler::instance().tick(1.0f / 60); }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the folder exists during both engine resets.
    ServiceTestFolder folder;
    GameData* data = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(PurchaseTest, EachPackCreditsItsCoinsAndReportsItsPrice) {
    struct Case {
        const char* productId;
        int coins;
        // The recorded line: the method name, then the price and the coins.
        const char* report;
        bool removesAds;
    };
    const Case cases[] = {
        {"pay_gems1000", 1000, "sendUmengPayInfo 0.99 1000.0", false},
        {"pay_gems5000", 5000, "sendUmengPayInfo 4.99 5000.0", false},
        {"pay_gems12000", 12000, "sendUmengPayInfo 9.99 12000.0", false},
        {"pay_gems25000", 25000, "sendUmengPayInfo 19.99 25000.0", false},
        {"pay_gems53000", 53000, "sendUmengPayInfo 39.99 53000.0", false},
        {"pay_gems150000", 150000, "sendUmengPayInfo 79.99 150000.0", false},
        {"pay_gems1000removead", 1000, "sendUmengPayInfo 0.99 1000.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        // The old player data goes first, then the keys are reset, and only then is new data made,
        // so each pack starts from 0 coins with ads on.
        GameData::destroyInstance();
        engine::Settings::instance().setInteger(SettingsKeys::kCoin, 0);
        engine::Settings::instance().setBool(SettingsKeys::kNoAds, false);
        data = GameData::getInstance();
        calls.clear();

        GGBridge::buySuccess(c.productId);
        EXPECT_EQ(data->coins, 0) << "credited before the main thread ran";
        EXPECT_TRUE(calls.empty());
        runFrame();

        EXPECT_EQ(data->coins, c.coins);
        // The credit must reach the settings as well as the object in memory.
        EXPECT_EQ(engine::Settings::instance().getInteger(SettingsKeys::kCoin), c.coins);
        EXPECT_EQ(data->isNoAds(), c.removesAds);
        EXPECT_EQ(engine::Settings::instance().getBool(SettingsKeys::kNoAds), c.removesAds);
        std::vector<std::string> expected;
        // The banner is hidden before the payment is reported, and the comparison below checks
        // that order.
        if (c.removesAds) expected.push_back("hideBanner");
        expected.push_back(c.report);
        EXPECT_EQ(calls, expected);
    }
}

// The ids are near misses: an unknown amount, an empty text, other letter case, a trailing space
// and one letter too many. Only an exact match may credit.
TEST_F(PurchaseTest, UnknownProductsChangeNothingAndReportNothing) {
    for (const char* productId :
         {"pay_gems999", "", "PAY_GEMS1000", "pay_gems1000 ", "pay_gems1000removeads"}) {
        SCOPED_TRACE(productId);
        GGBridge::buySuccess(productId);
        runFrame();
        EXPECT_EQ(data->coins, 0);
        EXPECT_FALSE(data->isNoAds());
        // Stricter than comparing with 0: the key must not have been written at all.
        EXPECT_FALSE(engine::Settings::instance().hasKey(SettingsKeys::kCoin));
        EXPECT_TRUE(calls.empty());
    }
}

/// A coin shop that records what it is told, and the coins it saw credited by then.
class RecordingShop : public CoinShopListener {
public:
    void onPayFinish(int packIndex) override {
        packs.push_back(packIndex);
        // Taken during the call, so it shows whether the credit came before or after the shop was
        // told.
        coinsSeen.push_back(GameData::getInstance()->coins);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> packs;
    std::vector<int> coinsSeen;
    std::vector<std::thread::id> threads;
};

TEST_F(PurchaseTest, AnOpenCoinShopIsToldAfterTheBridgeCreditedThePackOnce) {
    RecordingShop shop;
    GGBridge::coinShop = &shop;
    GGBridge::buySuccess("pay_gems25000");
    GGBridge::buySuccess("pay_gems1000removead");
    GGBridge::buySuccess("pay_gems_unknown");
    runFrame();
    // Pack indexes count from 0 in the order of the pack cases above: pay_gems25000 is 3 and
    // pay_gems1000removead is 6. The unknown product adds no index.
    EXPECT_EQ(shop.packs, (std::vector<int>{3, 6}));
    // 25000 after the first pack, then 25000 + 1000 = 26000. A shop told before the credit would
    // have seen 0 and 25000.
    EXPECT_EQ(shop.coinsSeen, (std::vector<int>{25000, 26000})) << "credited before the shop is told";
    EXPECT_EQ(data->coins, 26000) << "each purchase counts once";
    EXPECT_TRUE(data->isNoAds());
    EXPECT_EQ(calls, (std::vector<std::string>{"sendUmengPayInfo 19.99 25000.0", "hideBanner",
                                               "sendUmengPayInfo 0.99 1000.0"}));
}

TEST_F(PurchaseTest, APurchaseArrivingAfterTheShopClosedIsStillCredited) {
    RecordingShop shop;
    GGBridge::coinShop = &shop;
    GGBridge::buySuccess("pay_gems5000");  // in flight while the shop closes
    // The shop is looked up when the purchase is applied, not when it arrives. A pointer
    // remembered by buySuccess would still lead to the closed shop.
    GGBridge::coinShop = nullptr;
    runFrame();
    EXPECT_TRUE(shop.packs.empty());
    EXPECT_EQ(data->coins, 5000);
}

TEST_F(PurchaseTest, PurchasesFromOtherThreadsAreAppliedOnTheMainThreadOnly) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> listenerThreads;
    // Notes the thread of each coin change; the count and the ids are checked after the frame.
    data->coinListener = [&listenerThreads](int) { listenerThreads.push_back(std::this_thread::get_id()); };

    // Several store callbacks at once: none of them touches the player data.
    constexpr int kThreads = 8, kPurchasesEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kPurchasesEach; ++i) GGBridge::buySuccess("pay_gems1000");
        });
    }
    // After the joins every purchase is queued and no other thread is running, so the checks below
    // need no lock.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(data->coins, 0);
    EXPECT_TRUE(listenerThreads.empty());
    EXPECT_TRUE(calls.empty());

    // A single frame has to apply all 200 waiting purchases.
    runFrame();
    EXPECT_EQ(data->coins, kThreads * kPurchasesEach * 1000);
    // The listener must run once for each purchase; one summed-up credit would reach the same
    // coins but fail here.
    ASSERT_EQ(listenerThreads.size(), std::size_t(kThreads * kPurchasesEach));
    for (std::thread::id id : listenerThreads) EXPECT_EQ(id, mainThread);
    EXPECT_EQ(calls.size(), std::size_t(kThreads * kPurchasesEach));
}

TEST_F(PurchaseTest, TheOpenShopIsCalledOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    RecordingShop shop;
    GGBridge::coinShop = &shop;
    std::thread store([] { GGBridge::buySuccess("pay_gems5000"); });
    store.join();
    // The store thread has already ended, so an empty list proves that it did not call the shop
    // itself.
    EXPECT_TRUE(shop.threads.empty());
    EXPECT_EQ(data->coins, 0);
    runFrame();
    // One entry, equal to the main thread: the shop was called once and from there.
    EXPECT_EQ(shop.threads, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(data->coins, 5000);
}
