// Coin packs bought from the room screen in the launched game through the desktop's sandbox store, whose
// answers come from a thread of its own: an approved pack is counted once and the room's coin counter counts
// up to it; a declined one changes nothing and reports nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../unit/app/shell/AppFixture.h"
#include "app/services/GameData.h"
#include "dialogs/BuyCoinDialog.h"
#include "engine/store/Settings.h"
#include "engine/ui/Text.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "host/desktop_java/DesktopJava.h"

using app_test::AppFixture;

namespace {

class ShopFlowTest : public AppFixture {
protected:
    void TearDown() override {
        uninstallDesktopJava();
        AppFixture::TearDown();
    }
    /// Launched with the sandbox store answering `purchases`, and on the room screen with its story read.
    bool launchToRoom(SandboxPurchases purchases) {
        if (!launch()) return false;
        DesktopJavaOptions options;
        options.askPlayer = false;
        options.purchases = purchases;
        installDesktopJava(options);
        frames(1);
        return runScript("tap-node btn_play\nwait 4\nfinish-story\nwait 1\n") == 0;
    }
    int runScript(const std::string& text) {
        ScriptDriver driver(*runner);
        addGameScriptCommands(driver);
        std::ostringstream out, err;
        driver.setOutput(out, err);
        const int code = driver.runText(text, "shop.script");
        failure = err.str();
        return code;
    }
    /// Opens the coin shop from the room's coin counter and taps pack 1's buy button; the store's thread is
    /// then waited for.
    void buyFirstPackFromTheRoom() {
        ASSERT_EQ(runScript("tap-node btnAddJewels\nwait 1\ntap 330 326\nwait 0.2\nfinish-purchases\n"), 0)
            << failure;
    }
    static std::string roomCoinText() {
        auto* text = shownScene()->findByName<engine::Text>("txtJewels");
        return text ? text->getString() : "<none>";
    }
    static std::string analytics() {
        std::ifstream file(DesktopJava::analyticsPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string failure;
};

TEST_F(ShopFlowTest, AnApprovedPackFromTheRoomScreenIsCountedOnceAndTheCounterCountsUp) {
    ASSERT_TRUE(launchToRoom(SandboxPurchases::Approve)) << failure;
    ASSERT_EQ(screenName(), "RoomLayer");
    EXPECT_EQ(roomCoinText(), "0");
    buyFirstPackFromTheRoom();
    EXPECT_EQ(GameData::getInstance()->coins, 1000);
    EXPECT_EQ(engine::Settings::instance().getInteger("coin", -1), 1000);
    ASSERT_NE(BuyCoinDialog::getInstance(), nullptr);
    EXPECT_EQ(BuyCoinDialog::getInstance()->findByName<engine::Text>("lbl_coin")->getString(), "1000");

    // The room's counter, under the shop, counts up to the new balance over a few frames.
    frames(2);
    const std::string midway = roomCoinText();
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "1,000");
    seconds(2);
    EXPECT_EQ(roomCoinText(), "1,000");
    EXPECT_NE(analytics().find(R"("event":"sendUmengPayInfo","price":0.99,"coins":1000)"), std::string::npos)
        << analytics();
    EXPECT_EQ(GameData::getInstance()->coins, 1000) << "counted once";
}

TEST_F(ShopFlowTest, ADeclinedPackChangesNothing) {
    ASSERT_TRUE(launchToRoom(SandboxPurchases::Decline)) << failure;
    buyFirstPackFromTheRoom();
    seconds(2);
    EXPECT_EQ(GameData::getInstance()->coins, 0);
    EXPECT_EQ(engine::Settings::instance().getInteger("coin", 0), 0);
    EXPECT_EQ(roomCoinText(), "0");
    EXPECT_EQ(analytics().find("sendUmengPayInfo"), std::string::npos);
    ASSERT_NE(BuyCoinDialog::getInstance(), nullptr) << "the shop stays open, unchanged";
    EXPECT_EQ(BuyCoinDialog::getInstance()->findByName<engine::Text>("lbl_coin")->getString(), "0");
}

}  // namespace
