// The settings dialog on its real layout (switches with the silent audio, close, back key, exit, rate-us only
// over the level map) and the rating dialog (its reward offered only where it is paid, and paid once).
#include <gtest/gtest.h>

#include <string>

#include "GameUiFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/RateDailog.h"
#include "dialogs/SettingsDialog.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

using engine::Node;
using engine::RefPtr;

// Each dialog is shown on a plain node in an empty scene, its widgets are tapped by layout name,
// and the results are read from button visibility, the settings store, recorded audio and Java
// calls, coins and the callback counters. The settings dialog's buttons act only after their press
// animation, so those tests step kClickSeconds before checking. The rating dialog's rate button
// acts during the tap itself, so its effects are checked without stepping. Either dialog leaves
// its parent only after kCloseSeconds more.
constexpr float kShowSeconds = 0.5f;    // past the drop-in
constexpr float kClickSeconds = 0.15f;  // past the press animation
constexpr float kCloseSeconds = 0.4f;   // past the rise-out

class SettingsDialogTest : public game_ui_test::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
        parent = engine::Node::create();
        scene->addChild(parent);
    }

    /// A settings dialog shown on `parent`, its drop-in over; its quit and close recorded.
    SettingsDialog* openSettings() {
        SettingsDialog* dialog = SettingsDialog::create();
        EXPECT_NE(dialog, nullptr);
        dialog->_closeCallback = [this] { ++closes; };
        dialog->setOnQuitListener([this] { ++quits; });
        dialog->show(parent, 5);
        seconds(kShowSeconds);
        return dialog;
    }
    static Node* find(pro::Popup* dialog, const char* name) { return dialog->findByName(name); }
    // The name must exist in the layout, because the found node is dereferenced at once.
    static bool shown(pro::Popup* dialog, const char* name) { return find(dialog, name)->isVisible(); }

    // The director runs the scene and the scene holds the parent node, so both are plain pointers
    // that the fixture does not own.
    engine::Scene* scene = nullptr;
    Node* parent = nullptr;
    int closes = 0;
    int quits = 0;
};

// Each switch is a pair of buttons, one for on and one for off, of which just one is visible. The
// music is toggled before the dialog is built so that the opening state is what gets tested.
TEST_F(SettingsDialogTest, TheSwitchesShowTheStoredState) {
    pro::SoundManager::toggleBgMusicOn();  // music off, effects on
    RefPtr<SettingsDialog> dialog = openSettings();
    EXPECT_FALSE(shown(dialog.get(), "btn_music_on"));
    EXPECT_TRUE(shown(dialog.get(), "btn_music_off"));
    EXPECT_TRUE(shown(dialog.get(), "btn_sound_on"));
    EXPECT_FALSE(shown(dialog.get(), "btn_sound_off"));
    EXPECT_TRUE(shown(dialog.get(), "lbl_title"));
}

TEST_F(SettingsDialogTest, TheSoundSwitchClicksBeforeItSilencesEffects) {
    RefPtr<SettingsDialog> dialog = openSettings();
    tap(find(dialog.get(), "btn_sound_on"));
    // Checked before any frame is stepped: the click plays on the tap, while the switch itself
    // waits for the press animation. In the opposite order the click would already be muted.
    EXPECT_EQ(effectPlays(SettingsDialog::kClickSound), 1);
    seconds(kClickSeconds);
    EXPECT_FALSE(pro::SoundManager::_effectsOn);
    // The fallback is true, so a value that was never stored would fail here instead of passing as
    // off.
    EXPECT_FALSE(engine::Settings::instance().getBool(pro::SoundManager::kKeyEffectsOn, true));
    EXPECT_FALSE(shown(dialog.get(), "btn_sound_on"));
    EXPECT_TRUE(shown(dialog.get(), "btn_sound_off"));

    tap(find(dialog.get(), "btn_sound_off"));  // effects are off: this click is silent
    seconds(kClickSeconds);
    // Still 1, as the second tap came while effects were off and they only return after its
    // animation.
    EXPECT_EQ(effectPlays(SettingsDialog::kClickSound), 1);
    EXPECT_TRUE(pro::SoundManager::_effectsOn);
    EXPECT_TRUE(shown(dialog.get(), "btn_sound_on"));
    EXPECT_EQ(closes, 0);
}

TEST_F(SettingsDialogTest, TheMusicSwitchPausesAndResumesTheMusic) {
    // Starts a track first, so that the switch has music to pause and resume.
    pro::SoundManager::playBgMusic(1);
    RefPtr<SettingsDialog> dialog = openSettings();
    tap(find(dialog.get(), "btn_music_on"));
    seconds(kClickSeconds);
    EXPECT_FALSE(pro::SoundManager::_bgMusicOn);
    EXPECT_FALSE(engine::Settings::instance().getBool(pro::SoundManager::kKeyBgMusicOn, true));
    EXPECT_EQ(audioCalls("pauseMusic"), 1);
    tap(find(dialog.get(), "btn_music_off"));
    seconds(kClickSeconds);
    EXPECT_TRUE(pro::SoundManager::_bgMusicOn);
    EXPECT_EQ(audioCalls("resumeMusic"), 1);
}

TEST_F(SettingsDialogTest, CloseAndBackKeyCloseWithoutQuitting) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        closes = quits = 0;
        // The reference keeps the dialog alive after it has left its parent, so getParent() can
        // still be called on it below.
        RefPtr<SettingsDialog> dialog = openSettings();
        if (byBackKey) {
            key(engine::KeyCode::Escape);
        } else {
            tap(find(dialog.get(), "btn_close"));
        }
        // 0.15 + 0.4 seconds make 33 frames, enough for the button's press and the rise-out; the
        // back key simply gets the same wait.
        seconds(kClickSeconds + kCloseSeconds);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(quits, 0);
    }
}

TEST_F(SettingsDialogTest, ExitClosesAndRunsTheQuitListenerOnce) {
    RefPtr<SettingsDialog> dialog = openSettings();
    tap(find(dialog.get(), "btn_exit"));
    tap(find(dialog.get(), "btn_exit"));  // disabled during its press animation
    // Nothing has run yet, since the listener waits for the press animation. A second accepted tap
    // would show up as a count of 2 further down.
    EXPECT_EQ(quits, 0);
    seconds(kClickSeconds);
    EXPECT_EQ(quits, 1);  // right after the press, while the dialog rises out
    EXPECT_TRUE(dialog->isClosing());
    seconds(kCloseSeconds);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(SettingsDialogTest, RateUsShowsOnlyOverTheLevelMapAndOpensTheRatingThere) {
    RefPtr<SettingsDialog> overRoom = openSettings();
    EXPECT_FALSE(shown(overRoom.get(), "btn_rateus"));
    overRoom->close();
    seconds(kCloseSeconds);

    // The dialog tells the level map by the running scene's name, so the name is set before the
    // second dialog is created.
    scene->setName(SettingsDialog::kLevelMapSceneName);
    RefPtr<SettingsDialog> overMap = openSettings();
    ASSERT_TRUE(shown(overMap.get(), "btn_rateus"));
    tap(find(overMap.get(), "btn_rateus"));
    seconds(kClickSeconds);
    // The rating dialog stands where the settings dialog stood, at z-order 5.
    RateDailog* rate = nullptr;
    // The rating dialog is added to the settings dialog's own parent, so it is searched for among
    // the direct children.
    for (Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<RateDailog*>(child)) rate = found;
    }
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getLocalZOrder(), SettingsDialog::kRateDialogZOrder);
    EXPECT_TRUE(overMap->isClosing());
    // Rate-us closes the settings dialog as exit does, but must not run the quit listener.
    EXPECT_EQ(quits, 0);
}

// --- the rating dialog ---------------------------------------------------------------------------------

class RateDialogTest : public SettingsDialogTest {
protected:
    RateDailog* openRating() {
        RateDailog* dialog = RateDailog::create();
        EXPECT_NE(dialog, nullptr);
        dialog->show(parent, 5);
        seconds(kShowSeconds);
        return dialog;
    }
    static int coins() { return GameData::getInstance()->coins; }
};

TEST_F(RateDialogTest, TheRewardIsOfferedAboveLevel15UntilARatingIsStored) {
    struct Case {
        int topLevel;
        bool rated;
        bool offered;
    };
    // 16 and 15 sit on either side of the level limit; level 40 with a stored rating shows that
    // the rating outweighs the level.
    const Case cases[] = {{16, false, true}, {15, false, false}, {40, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topLevel);
        GameData* data = GameData::getInstance();
        data->topLevel = c.topLevel;
        // GameData is kept across the cases, so the test relies on the stored flag being read
        // afresh for each dialog.
        engine::Settings::instance().setBool(SettingsKeys::kRateOk, c.rated);
        // Creating the dialog is enough, as the offer is settled before it is shown.
        RefPtr<RateDailog> dialog = RateDailog::create();
        EXPECT_EQ(dialog->isRewardOffered(), c.offered);
        auto* reward = dialog->findByName<engine::Text>("rewardNode");
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->isVisible(), c.offered);
        // The amount is filled in even where the reward is hidden.
        EXPECT_EQ(reward->getString(), "500");
    }
}

TEST_F(RateDialogTest, RatingPaysTheOfferedRewardOnce) {
    GameData::getInstance()->topLevel = 20;
    const int before = coins();
    RefPtr<RateDailog> dialog = openRating();
    EXPECT_GT(dialog->getLayout()->getNumberOfRunningActions(), 0u);  // the stars twinkle once it is shown
    tap(find(dialog.get(), "btn_rate"));
    tap(find(dialog.get(), "btn_rate"));  // a second tap while it rises out pays nothing
    EXPECT_EQ(coins(), before + RateDailog::kRewardCoins);
    EXPECT_EQ(effectPlays(RateDailog::kClickSound), 1);
    EXPECT_EQ(javaCalls, (std::vector<std::string>{"rateApp"}));
    EXPECT_TRUE(GameData::getInstance()->isRateClickOk());
    // The coins must reach the store as well as memory, or the reward would be lost on the next
    // launch.
    EXPECT_EQ(stored(SettingsKeys::kCoin), before + RateDailog::kRewardCoins);
    seconds(kCloseSeconds);
    EXPECT_EQ(dialog->getParent(), nullptr);

    RefPtr<RateDailog> again = openRating();  // rated before: nothing offered, nothing paid
    EXPECT_FALSE(again->isRewardOffered());
    tap(find(again.get(), "btn_rate"));
    EXPECT_EQ(coins(), before + RateDailog::kRewardCoins);
}

// Both dialogs are built while the reward is still open, so each says it is offered. The payment
// therefore has to depend on whether a rating is stored at the time of the tap, not on what was
// found when the dialog was built.
TEST_F(RateDialogTest, TwoDialogsBuiltBeforeARatingPayOnlyOnce) {
    GameData::getInstance()->topLevel = 20;
    const int before = coins();
    RefPtr<RateDailog> first = openRating();
    RefPtr<RateDailog> second = openRating();
    ASSERT_TRUE(first->isRewardOffered());
    ASSERT_TRUE(second->isRewardOffered());
    tap(find(second.get(), "btn_rate"));
    // Both dialogs share a parent, a z-order and a place, so the later one must be gone before a
    // tap can reach the first.
    seconds(kCloseSeconds);
    tap(find(first.get(), "btn_rate"));
    EXPECT_EQ(coins(), before + RateDailog::kRewardCoins);
}

TEST_F(RateDialogTest, LaterAndCloseLeaveWithoutRating) {
    // At level 20 the reward is on offer, so the unchanged coins show that leaving does not pay
    // it.
    GameData::getInstance()->topLevel = 20;
    for (const char* name : {"btn_no", "btn_close"}) {
        SCOPED_TRACE(name);
        RefPtr<RateDailog> dialog = openRating();
        tap(find(dialog.get(), name));
        seconds(kCloseSeconds);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    // One click for each of the two buttons, counted over both passes.
    EXPECT_EQ(effectPlays(RateDailog::kClickSound), 2);
    EXPECT_TRUE(javaCalls.empty());
    EXPECT_FALSE(GameData::getInstance()->isRateClickOk());
    EXPECT_EQ(coins(), 0);
}

}  // namespace
