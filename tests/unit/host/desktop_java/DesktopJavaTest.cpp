// The desktop's own Java side, headless: every Java method the game calls is there; purchases are
// approved or declined and completed from a worker thread; analytics become JSON lines; the advertisement boxes
// follow the running scene and the interstitial goes after its time; the exit prompt quits only on yes.
#include "host/desktop_java/DesktopJava.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../app/bridge/BridgeCallTable.h"
#include "../../framework/services/ServiceTestFolder.h"
#include "app/services/GameData.h"
#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/java/Java.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "tests/support/EngineFixture.h"

using engine::Director;

namespace {

/// An application that only runs an empty scene at the design size.
class EmptyApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::instance();
        director.setWindowView(engine::WindowView::createWithRect("Test", engine::Rect(0, 0, 800, 400)));
        director.getWindowView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        director.runWithScene(engine::Scene::create());
        return true;
    }
};

// A file that does not exist gives an empty list, not an error. The declined purchase relies on
// this, as it leaves no analytics file behind.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Launches an empty scene for each test but leaves the Java side out: a test picks its options and
// calls install. The destructor takes the Java side down first, while the game data and the runner
// still exist.
class DesktopJavaTest : public ::testing::Test {
protected:
    DesktopJavaTest() {
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);  // the captions' font
        test_support::resetEngine();  // an earlier test's run ended the director
        EXPECT_TRUE(runner.launch(app));
        runner.step(1);
        data = GameData::getInstance();
    }
    ~DesktopJavaTest() override {
        uninstallDesktopJava();
        GameData::destroyInstance();
        runner.shutdown();
        test_support::resetEngine();
    }

    // May be called again within a test to go on with other options, as the purchase and exit
    // tests do. The options are a copy, so switching askPlayer off does not reach the caller's
    // object.
    DesktopJava& install(DesktopJavaOptions options) {
        options.askPlayer = false;  // as in scripted runs (there is no window here anyway)
        installDesktopJava(options);
        return *DesktopJava::installed();
    }
    /// The advertisement box `name` in the running scene, or nullptr.
    static engine::Node* adBox(const char* name) {
        engine::Scene* scene = Director::instance().getRunningScene();
        return scene ? scene->findByName(name) : nullptr;
    }
    // False both for a box that was never made and for one that is hidden. Where the difference
    // matters, a test checks adBox for nullptr.
    static bool isShown(const char* name) {
        engine::Node* node = adBox(name);
        return node && node->isVisible();
    }
    void runSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame. A product such as 0.9f * 60 may land just under
        // 54, and plain truncation would then step one frame too few.
        runner.step(int(seconds * engine::HeadlessRunner::kFramesPerSecond + 0.5f));
    }

    // Declared first, so it exists before the app and the runner and is destroyed after them.
    ServiceTestFolder folder;
    EmptyApp app;
    engine::HeadlessRunner runner;
    // Not owned: it points at the GameData instance, which the destructor releases through
    // destroyInstance.
    GameData* data = nullptr;
};

}  // namespace

TEST_F(DesktopJavaTest, EveryJavaMethodOfTheGameIsThere) {
    install({});
    // Java methods are looked up by class, name and signature text at run time, so a mismatch
    // would not stop the build. The loop checks every entry of the table, and the trace names the
    // one that is absent.
    for (const BridgeCall& call : bridgeCalls()) {
        SCOPED_TRACE(call.name);
        EXPECT_TRUE(engine::Java::hasStaticMethod(call.className, call.method, call.signature));
    }
    EXPECT_EQ(GGBridge::getVersion(), "desktop");
    GGBridge::init();
    EXPECT_TRUE(GGBridge::useIap);
}

TEST_F(DesktopJavaTest, SandboxPurchasesAreApprovedOrDeclinedAndCompletedOnTheMainThread) {
    struct Case {
        const char* what;
        SandboxPurchases purchases;
        int coins;
        std::size_t analyticsLines;
    };
    // Asking without a window ends like an approval: 5000 coins and one analytics line. A declined
    // purchase changes no coins and writes no line.
    const Case cases[] = {
        {"asked, without a window", SandboxPurchases::Ask, 5000, 1},
        {"approve", SandboxPurchases::Approve, 5000, 1},
        {"decline", SandboxPurchases::Decline, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts the lines in the file, so those of the case before have to go. Removing
        // a file that is not there is no error.
        std::filesystem::remove(DesktopJava::analyticsPath());
        // Takes away exactly what is there, so each case starts at 0 coins.
        data->plusCoin(-data->coins);
        DesktopJavaOptions options;
        options.purchases = c.purchases;
        DesktopJava& java = install(options);

        GGBridge::buyProduct("pay_gems5000");
        // Waits for the worker to finish. Without it the check for 0 coins could pass merely
        // because the purchase was still under way; with it, the check shows that a finished
        // purchase waits for the next frame.
        java.joinPurchases();
        EXPECT_EQ(data->coins, 0) << "the worker thread only hands the purchase over";
        runner.step(1);
        EXPECT_EQ(data->coins, c.coins);
        std::vector<std::string> lines = readLines(DesktopJava::analyticsPath());
        // An ASSERT, because lines[0] is read below. The price and coins are written as
        // floating-point numbers, hence 5000.0.
        ASSERT_EQ(lines.size(), c.analyticsLines);
        if (!lines.empty()) {
            EXPECT_EQ(lines[0], R"({"event":"sendUmengPayInfo","price":4.99,"coins":5000.0})");
        }
    }
}

TEST_F(DesktopJavaTest, AnalyticsCallsAppendOneJsonLineEach) {
    install({});
    GGBridge::sendUMEvent(3, 0);
    GGBridge::sendUMEvent(3, 2);
    GGBridge::sendUMPlayerLevel(4);
    // The quote and the line break have to be escaped. A raw line break would split this record,
    // and readLines would return five lines instead of four.
    GGBridge::sendUMLogEvent("say \"hi\"", "two\nlines");
    const std::vector<std::string> expected = {
        R"({"event":"sendLevelLog","level":3,"kind":0})",
        R"({"event":"sendLevelLog","level":3,"kind":2})",
        R"({"event":"sendUmengPlayerLevel","level":4})",
        R"({"event":"sendUmengLogEvent","id":"say \"hi\"","label":"two\nlines"})",
    };
    std::vector<std::string> lines = readLines(DesktopJava::analyticsPath());
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) {
        rapidjson::Document document;
        EXPECT_FALSE(document.Parse(line.c_str()).HasParseError()) << line;
    }
}

TEST_F(DesktopJavaTest, TheBannerShowsAndHidesOverTheRunningScene) {
    install({});
    GGBridge::hideBanner();
    // A null box, not a hidden one: hiding a banner that was never shown must not create it.
    EXPECT_EQ(adBox(DesktopJava::kBannerName), nullptr) << "nothing is drawn before an advertisement";
    GGBridge::showBanner();
    EXPECT_TRUE(isShown(DesktopJava::kBannerName));
    // The caption is expected as the first child of the box. The cast gives nullptr for any other
    // kind of node, which the next line turns into a clear failure.
    auto* caption = dynamic_cast<engine::Label*>(adBox(DesktopJava::kBannerName)->getChildren().at(0));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Ad banner");

    // A new scene: the advertisement boxes move over it with the next frame.
    Director::instance().replaceScene(engine::Scene::create());
    runner.step(1);
    EXPECT_TRUE(isShown(DesktopJava::kBannerName));
    GGBridge::hideBanner();
    EXPECT_FALSE(isShown(DesktopJava::kBannerName));
    EXPECT_FALSE(DesktopJava::installed()->isBannerShown());
}

TEST_F(DesktopJavaTest, AnInterstitialShowsAfterItsDelayAndGoesAfterTwoSeconds) {
    install({});
    // The checks stand 0.1 seconds either side of each change. At 60 frames a second they fall at
    // frames 54, 66, 174 and 186, around the showing near frame 60 and the end near frame 180.
    AdsControl::delayFullAds(1.0f, 1);
    runSeconds(0.9f);
    EXPECT_FALSE(isShown(DesktopJava::kInterstitialName));
    runSeconds(0.2f);
    EXPECT_TRUE(isShown(DesktopJava::kInterstitialName));
    runSeconds(1.8f);
    EXPECT_TRUE(isShown(DesktopJava::kInterstitialName));
    runSeconds(0.2f);
    EXPECT_FALSE(isShown(DesktopJava::kInterstitialName));
    EXPECT_FALSE(DesktopJava::installed()->isInterstitialShown());
}

TEST_F(DesktopJavaTest, NoAdvertisementShowsOnceTheyWereRemoved) {
    install({});
    // Set after install, so the Java side has to respect the removal when an advertisement is
    // asked for, not just when it is set up.
    data->setNoAds();
    GGBridge::showBanner();
    GGBridge::showInterstitialAd();
    runner.step(1);
    EXPECT_FALSE(isShown(DesktopJava::kBannerName));
    EXPECT_FALSE(isShown(DesktopJava::kInterstitialName));
    EXPECT_FALSE(GGBridge::hasInterstitialAd());
}

TEST_F(DesktopJavaTest, TheExitPromptQuitsOnlyOnYes) {
    engine::LogCapture log;
    install({});
    GGBridge::exitCP();
    runner.step(1);
    EXPECT_FALSE(runner.isEnded());
    // The default options answer the prompt with no. The log line proves that the question was
    // asked, so the game did not keep running merely because exitCP did nothing.
    EXPECT_TRUE(log.contains("\"Quit Roomvista?\" answered no"));

    DesktopJavaOptions yes;
    yes.quitOnExitAlert = true;
    install(yes);
    GGBridge::exitCP();
    // No frame is stepped in between: a yes ends the run within the call itself.
    EXPECT_TRUE(runner.isEnded());
}
