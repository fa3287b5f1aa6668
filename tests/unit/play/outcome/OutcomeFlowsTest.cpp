// The outcome flows of the level screen: a won level recorded when its goals are met and its dialog, the
// out-of-moves continues by the continue table, the level-failed continue, giving up into the retry dialog
// and its ways out, and the pause menu's exit. Every dialog is pressed through its buttons.
#include <gtest/gtest.h>

#include "../screen/ScreenFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/BuyEnergyDialog.h"
#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/LevelFailDialog.h"
#include "dialogs/LevelRetryDialog.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

using screen_test::ScreenFixture;

// Plays the end of a level from the result to the scene change. A test sets the level's state,
// lets it be lost or won, works the dialogs and then checks coins, stored values, level logs and
// the list of destinations. The constants are waits that let the jingle and the dialog animations
// finish, because presses and closes take effect only after time has run. A test that needs a
// second level calls restart, build and startPlay in that order.
constexpr float kGameOverSeconds = 2.5f;
constexpr float kShowSeconds = 0.5f;
// A button acts at the end of its press, not at the tap, so a test can put other input between the
// two.
constexpr float kClickSeconds = 0.15f;
constexpr float kCloseSeconds = 0.4f;

class OutcomeFlowsTest : public ScreenFixture {
protected:
    // Leaves each test with a level in play. `data` is fetched once and is used on after a
    // restart, while `screen` and `level` change with each build.
    void SetUp() override {
        ScreenFixture::SetUp();
        build();
        startPlay();
        data = GameData::getInstance();
    }
    // Searches direct children only and passes over a dialog on its way out. A null result
    // therefore means closed, closing or not opened.
    template <typename Dialog>
    Dialog* dialogOn(engine::Node* parent) const {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<Dialog*>(child); found && !found->isClosing()) return found;
        }
        return nullptr;
    }
    template <typename Dialog>
    Dialog* dialog() const {
        return dialogOn<Dialog>(screen);
    }
    /// The level is lost; "game_over" plays and the failure dialog drops in.
    void lose() {
        // What the level holds at this call picks the dialog: no moves left brings the offer of
        // moves, otherwise the level-failed dialog comes. Tests set `_remain` and `_isFailed`
        // first.
        screen->onGameFailed();
        seconds(kGameOverSeconds + kShowSeconds);
    }
    void press(pro::Popup* shown, const char* button) {
        // A failed ASSERT leaves only this helper; the calling test runs on and reports its own
        // failures too.
        ASSERT_NE(shown, nullptr);
        tap(shown->findByName(button));
        seconds(kClickSeconds);
    }
    static std::string text(engine::Node* root, const char* name) {
        auto* label = root ? root->findByName<engine::Text>(name) : nullptr;
        // A missing label gives a text that no expected value matches, so the check fails with a
        // readable message instead of on a null pointer.
        return label ? label->getString() : "<none>";
    }
    GamePlayScene* shownScreen() const {
        engine::Scene* scene = runningScene();
        // During a fade the running scene is the transition, and the screen being entered is held
        // inside it.
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) scene = fade->getInScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GamePlayScene*>(scene->getChildren().front())
                   : nullptr;
    }

    GameData* data = nullptr;
};

TEST_F(OutcomeFlowsTest, AWinIsRecordedWhenTheGoalsAreMetAndRaisedAfterBonusTime) {
    const int coins = data->coins;
    level->_isForcedSuccess = true;
    // 150 points earn one star here, and the 150 added later bring 300 and three stars, so the
    // second record can be told from the first.
    level->addScore(150);  // one star when the goals are met
    // Ended and bonus time together mean that the goals are met but the bonus still runs. The win
    // is stored in this state, while its dialog and its log entry wait for the bonus to end.
    GameState::_isEnded = true;
    GameState::_isBonusTime = true;
    frames(1);
    // Stored now: a game closed during bonus time keeps the win.
    EXPECT_EQ(stored(SettingsKeys::kTopLevel), kLevel + 1);
    EXPECT_EQ(stored(GameData::getLevelScoreKey(kLevel).c_str()), 150);
    EXPECT_EQ(stored(GameData::getLevelStarKey(kLevel).c_str()), 1);
    EXPECT_EQ(stored(SettingsKeys::kCoin), coins + GameData::kCoinsPerLevelPass);
    EXPECT_EQ(levelLogs(1), 0);

    level->addScore(150);  // bonus time scores on: three stars
    // Each move left at the start of the bonus is worth 45 room coins on top of 100, so four moves
    // give 280.
    layer->_bonusStartMoves = 4;
    GameState::_isBonusTime = false;
    frames(1);
    EXPECT_EQ(stored(GameData::getLevelScoreKey(kLevel).c_str()), 300);
    EXPECT_EQ(stored(GameData::getLevelStarKey(kLevel).c_str()), 3);
    EXPECT_EQ(stored(SettingsKeys::kCoin), coins + GameData::kCoinsPerLevelPass) << "the pass is paid once";
    EXPECT_EQ(stored(SettingsKeys::kTopLevel), kLevel + 1);
    EXPECT_EQ(levelLogs(1), 1);

    CompleteLevelDialog* won = dialog<CompleteLevelDialog>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(data->pendingRoomCoins, 100 + 4 * 45) << "pending as soon as the dialog is there";
    EXPECT_TRUE(destinations.empty());
    press(won, "btnNext");
    // A second tap on the same button must not add a second destination.
    tap(won->findByName("btnNext"));
    seconds(kCloseSeconds);
    EXPECT_EQ(destinations, (std::vector<LAYER_ID>{LAYER_HOME_AFTER_LEVEL}));
    EXPECT_TRUE(data->lastLevelWon);
    EXPECT_EQ(levelLogs(1), 1);
    EXPECT_EQ(levelLogs(2), 0);
}

TEST_F(OutcomeFlowsTest, OutOfMovesContinuesFollowTheContinueTable) {
    struct Case {
        int continues;
        int price;
        int moves;
        int crossCredited;
        const char* offer;
    };
    // The offer shown is row continues + 1, up to row 6: 0 continues show try1, 3 show try4, and 7
    // still show try6. From the case with 3 continues on, a Cross booster comes with the moves.
    const Case cases[] = {
        {0, 900, 5, 0, "try1"},
        {2, 2000, 5, 0, "try3"},
        {3, 2800, 5, 1, "try4"},
        {7, 3800, 15, 1, "try6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continues);
        // The first case uses the level from SetUp; the later ones need a fresh screen.
        if (c.continues != 0) {
            restart();
            build();
            startPlay();
        }
        level->continueCount = c.continues;
        level->_remain = 0;
        // plusCoin adds, so the difference sets the purse to exactly the price, and a correct
        // payment leaves 0.
        data->plusCoin(c.price - data->coins);
        const int crosses = data->getBoosterCount(BoosterType::Cross);
        // Plays are counted over the whole test, hence the comparison with the count before.
        const int jingles = effectPlays(GamePlayScene::kOutOfMovesSound);
        lose();
        OutofMovesDialog* offer = dialog<OutofMovesDialog>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(effectPlays(GamePlayScene::kOutOfMovesSound), jingles + 1);
        EXPECT_EQ(text(offer, "lbl_coin"), std::to_string(c.price));
        // Looks at all six rows, so a second offer left visible fails as well.
        for (int row = 1; row <= 6; ++row) {
            const std::string name = "try" + std::to_string(row);
            EXPECT_EQ(offer->findByName(name)->isVisible(), name == c.offer) << name;
        }
        press(offer, "btn_continue");
        EXPECT_EQ(data->coins, 0);
        EXPECT_EQ(level->_remain, c.moves);
        EXPECT_EQ(data->getBoosterCount(BoosterType::Cross), crosses + c.crossCredited);
        EXPECT_EQ(data->getBoosterCount(BoosterType::StartItem1), GameData::kDefaultBoosterCount)
            << "start items are placed on the board, not credited";
        EXPECT_FALSE(GameState::_isPaused);
        EXPECT_FALSE(screen->isFailing());
        seconds(kCloseSeconds);
        // The count rises with the close of the dialog, so it is read after the close animation.
        EXPECT_EQ(level->continueCount, c.continues + 1);
        EXPECT_TRUE(destinations.empty());
    }
}

TEST_F(OutcomeFlowsTest, EveryCloseOfTheOutOfMovesDialogRaisesThePrice) {
    // Plenty of coins, so anything taken for giving up would show in the purse.
    data->plusCoin(5000);
    level->_remain = 0;
    lose();
    key(engine::KeyCode::Escape);  // the back key gives up too, and counts
    seconds(kCloseSeconds);
    EXPECT_EQ(level->continueCount, 1);
    LevelRetryDialog* retry = dialog<LevelRetryDialog>();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(level->_isFailed);
    EXPECT_EQ(levelLogs(2), 1);
    EXPECT_EQ(data->coins, 5000);
}

TEST_F(OutcomeFlowsTest, AContinueIsPaidOnceWhateverIsPressedMeanwhile) {
    // Enough for two payments of 900: a second one would leave 200 instead of 1100.
    data->plusCoin(2000 - data->coins);
    level->_remain = 0;
    lose();
    OutofMovesDialog* offer = dialog<OutofMovesDialog>();
    ASSERT_NE(offer, nullptr);
    // The three taps come before any time runs, so they compete within one press. The first one
    // decides.
    tap(offer->findByName("btn_continue"));
    tap(offer->findByName("btn_continue"));
    tap(offer->findByName("btn_close"));
    seconds(kClickSeconds);
    tap(offer->findByName("btn_continue"));  // while it rises out
    key(engine::KeyCode::Escape);
    seconds(kCloseSeconds);
    EXPECT_EQ(data->coins, 2000 - 900);
    EXPECT_EQ(level->_remain, 5);
    EXPECT_EQ(level->continueCount, 1);
    EXPECT_EQ(dialog<LevelRetryDialog>(), nullptr) << "the close pressed after the continue did nothing";
    EXPECT_EQ(levelLogs(2), 0);

    // The back key during the press of a paid continue closes the dialog; the press then takes nothing.
    level->_remain = 0;
    lose();
    offer = dialog<OutofMovesDialog>();
    ASSERT_NE(offer, nullptr);
    tap(offer->findByName("btn_continue"));
    key(engine::KeyCode::Escape);
    seconds(kClickSeconds + kCloseSeconds);
    EXPECT_EQ(data->coins, 2000 - 900);
    EXPECT_EQ(level->_remain, 0);
    EXPECT_NE(dialog<LevelRetryDialog>(), nullptr);
}

TEST_F(OutcomeFlowsTest, TooFewCoinsOpenTheCoinShopAndTakeNothing) {
    // One coin short of the first price, 900.
    data->plusCoin(899 - data->coins);
    level->_remain = 0;
    lose();
    OutofMovesDialog* offer = dialog<OutofMovesDialog>();
    press(offer, "btn_continue");
    // The shop opens as a child of the offer, not of the screen. The offer stays open below it and
    // the level stays paused and out of moves.
    EXPECT_NE(dialogOn<BuyCoinDialog>(offer), nullptr);
    EXPECT_EQ(data->coins, 899);
    EXPECT_EQ(level->_remain, 0);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_FALSE(offer->isClosing());
}

TEST_F(OutcomeFlowsTest, AFailureWithMovesLeftOffersTheLevelFailedContinue) {
    struct Case {
        int coins;
        bool continues;
    };
    // The two sides of the price of 800, which does not depend on the continue table.
    for (const Case& c : {Case{799, false}, Case{800, true}}) {
        SCOPED_TRACE(c.coins);
        restart();
        build();
        startPlay();
        data->plusCoin(c.coins - data->coins);
        // The moves are left as they are, and that is what separates this failure from running out
        // of moves.
        level->_isFailed = true;  // a timebomb went off
        const int alarms = effectPlays(GamePlayScene::kLevelFailedSound);
        lose();
        LevelFailDialog* failed = dialog<LevelFailDialog>();
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(dialog<OutofMovesDialog>(), nullptr);
        EXPECT_EQ(effectPlays(GamePlayScene::kLevelFailedSound), alarms + 1);
        EXPECT_EQ(text(failed, "lbl_coin"), "800");
        key(engine::KeyCode::Escape);  // ignored
        seconds(kCloseSeconds);
        EXPECT_FALSE(failed->isClosing());
        press(failed, "btn_continue");
        EXPECT_EQ(dialogOn<BuyCoinDialog>(failed) != nullptr, !c.continues);
        EXPECT_EQ(data->coins, c.continues ? 0 : 799);
        EXPECT_EQ(level->_isFailed, !c.continues);
        EXPECT_EQ(GameState::_isPaused, !c.continues);
        // This continue only lifts the failure; it grants no moves.
        EXPECT_EQ(level->_remain, kMoves);
    }
}

TEST_F(OutcomeFlowsTest, AFailureWithNoMovesLeftIsAnOfferOfMoves) {
    // With both conditions set, the missing moves decide the dialog. Its continue also has to
    // clear the failure, or the level would stay lost with 5 moves in hand.
    level->_isFailed = true;
    level->_remain = 0;
    data->plusCoin(900);
    lose();
    EXPECT_EQ(dialog<LevelFailDialog>(), nullptr);
    OutofMovesDialog* offer = dialog<OutofMovesDialog>();
    press(offer, "btn_continue");
    EXPECT_FALSE(level->_isFailed);
    EXPECT_EQ(level->_remain, 5);
}

TEST_F(OutcomeFlowsTest, GivingUpOpensTheRetryDialogWhoseCloseLeavesOnce) {
    struct Case {
        const char* from;
        bool levelFailed;
        bool byBackKey;
    };
    for (const Case& c : {Case{"out of moves", false, false}, Case{"out of moves", false, true},
                          Case{"level failed", true, false}}) {
        SCOPED_TRACE(std::string(c.from) + (c.byBackKey ? " back key" : " close"));
        restart();
        build();
        startPlay();
        level->_isFailed = c.levelFailed;
        if (!c.levelFailed) level->_remain = 0;
        lose();
        // The two dialog types need one common type for the conditional, hence the casts to the
        // popup base.
        pro::Popup* failure = c.levelFailed ? static_cast<pro::Popup*>(dialog<LevelFailDialog>())
                                            : static_cast<pro::Popup*>(dialog<OutofMovesDialog>());
        press(failure, "btn_close");
        EXPECT_EQ(levelLogs(2), 1);
        EXPECT_TRUE(GameState::_isEnded);
        EXPECT_TRUE(level->_isFailed);
        seconds(kCloseSeconds + kShowSeconds);
        LevelRetryDialog* retry = dialog<LevelRetryDialog>();
        ASSERT_NE(retry, nullptr);
        if (c.byBackKey) {
            key(engine::KeyCode::Escape);
        } else {
            tap(retry->_closeButton.get());
        }
        frames(2);
        // From the level-failed dialog the fade starts once the close animation has ended; else at once.
        const bool leavesAtOnce = !c.levelFailed && !c.byBackKey;
        // Two frames are too short for the close animation, so only a fade started by the press
        // itself has a destination by now. After the animation the three cases must agree on
        // exactly one.
        EXPECT_EQ(destinations.size(), leavesAtOnce ? 1u : 0u);
        seconds(kCloseSeconds);
        EXPECT_EQ(destinations, (std::vector<LAYER_ID>{LAYER_HOME_AFTER_LEVEL}));
        EXPECT_FALSE(data->lastLevelWon);
        EXPECT_EQ(levelLogs(1), 0);
    }
}

TEST_F(OutcomeFlowsTest, RetryReplaysTheLevelInAFreshScreen) {
    level->_remain = 0;
    lose();
    press(dialog<OutofMovesDialog>(), "btn_close");
    seconds(kCloseSeconds + kShowSeconds);
    LevelRetryDialog* retry = dialog<LevelRetryDialog>();
    ASSERT_NE(retry, nullptr);
    tap(retry->findByName("item2")->getChildByName("button"));  // a start booster for the next try
    press(retry, "btn_retry");
    // Long enough for the scene change, after which the new screen can be read.
    seconds(1.5f);
    GamePlayScene* fresh = shownScreen();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, screen);
    EXPECT_TRUE(destinations.empty()) << "never home";
    Level* replayed = fresh->getLevel();
    EXPECT_EQ(replayed->_remain, kMoves);
    EXPECT_EQ(replayed->continueCount, 0);
    EXPECT_FALSE(replayed->_isFailed);
    // The second item was pressed, so only the second flag is set; the choice has to outlive the
    // screen it was made on.
    EXPECT_EQ(replayed->_startItemFlags, (std::array<bool, 3>{false, true, false}));
}

TEST_F(OutcomeFlowsTest, ThePauseMenusExitKeepsThePauseUnderTheRetryDialog) {
    screen->pauseGame(true);
    seconds(kShowSeconds);
    press(pauseMenu(), "btn_exit");
    seconds(kCloseSeconds + kShowSeconds);
    LevelRetryDialog* retry = dialog<LevelRetryDialog>();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(GameState::_isPaused);
    // The layer itself must stay paused, not just the flag, and the music must not resume between
    // the two dialogs.
    EXPECT_TRUE(layer->isPaused());
    EXPECT_EQ(audioCalls("resumeMusic"), 0);
    tap(retry->_closeButton.get());
    frames(2);
    EXPECT_EQ(destinations, (std::vector<LAYER_ID>{LAYER_HOME_AFTER_LEVEL}));
    // The close animation ends in this time and must not send the player home a second time.
    seconds(kCloseSeconds);
    EXPECT_EQ(destinations.size(), 1u);
    EXPECT_EQ(levelLogs(2), 0) << "quitting is not a failure report";
}

TEST_F(OutcomeFlowsTest, AScreenThatGoesWithoutLeavingEmptiesItsBoosterCallbacks) {
    const int hammer = static_cast<int>(BoosterType::Hammer);
    // Checked first, as the empty callback below proves something only if one was set. The
    // listeners sit in GameData, which outlives the screen, so one left behind could call into a
    // screen that is gone.
    ASSERT_TRUE(static_cast<bool>(data->boosterListeners[hammer]));
    restart();  // the screen is dropped without a scene change of its own
    EXPECT_FALSE(static_cast<bool>(data->boosterListeners[hammer]));
}

TEST_F(OutcomeFlowsTest, TheNextLevelReplaysInAFreshScreenOrLeavesWhenThereIsNone) {
    // The next level's file has to exist before the screen looks for it.
    folder->writeAsset(Level::getFileName(kLevel + 1), levelText());
    screen->startNextLevel();
    seconds(1.5f);
    GamePlayScene* next = shownScreen();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, screen);
    EXPECT_EQ(next->getLevel()->index, kLevel + 1);
    EXPECT_TRUE(destinations.empty());

    // The last level of the list has no next one: the screen leaves for home.
    restart();
    folder->writeAsset(Level::getFileName(8), levelText());
    build(8);
    screen->startNextLevel();
    // Read with no time in between: leaving is decided within the call.
    EXPECT_EQ(destinations, (std::vector<LAYER_ID>{LAYER_HOME_AFTER_LEVEL}));
}

TEST_F(OutcomeFlowsTest, WithLivesOnAndNoneLeftTheLivesShopDecidesTheReplay) {
    struct Case {
        int livesBought;
        bool replays;
    };
    for (const Case& c : {Case{0, false}, Case{5, true}}) {
        SCOPED_TRACE(c.livesBought);
        restart();
        build();
        startPlay();
        // Set after the level has started, so lives matter only for the replay asked for below.
        data->energyEnabled = true;  // the game ships with lives off; the branch is kept for the switch
        data->energy = 0;
        screen->restartGame();
        BuyEnergyDialog* shop = dialog<BuyEnergyDialog>();
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(screen->isLeaving());
        // Setting the lives directly stands for a purchase. The screen reads them when the shop
        // closes: 0 sends the player home, 5 replay the level.
        data->energy = c.livesBought;
        shop->close();
        seconds(kCloseSeconds);
        EXPECT_EQ(destinations.empty(), c.replays);
        // Both ways leave this screen; the destination list tells them apart, as a replay adds
        // nothing to it.
        EXPECT_TRUE(screen->isLeaving());
        seconds(1.5f);
        EXPECT_EQ(shownScreen() != nullptr && shownScreen() != screen, c.replays);
        // GameData is shared, so the switch is turned back before the next pass builds its level.
        data->energyEnabled = false;
    }
}

TEST_F(OutcomeFlowsTest, AHudLayoutWithoutItsBarsIsLoggedAndTheLevelStillPlays) {
    restart();
    // A valid layout with only a root node: loading succeeds, but looking up the two bars does
    // not.
    folder->writeAsset(GamePlayScene::kLayoutFile, R"({"format": "roomvista-layout", "version": 1,
        "root": {"kind": "Node", "name": "root"}})");
    engine::FileSystem::instance().setResourceRoot(
        ROOMVISTA_RESOURCES);  // forgets where the layout was found
    // Without this the layout read for the earlier screen could be used again in place of the new
    // file.
    engine::LayoutReader::clearCache();
    // Capturing starts before the build, since that is when the missing bars are reported.
    engine::LogCapture log;
    build();
    EXPECT_TRUE(log.contains("scene/GameScene.csb: no node \"top_bar\""));
    EXPECT_TRUE(log.contains("scene/GameScene.csb: no node \"bottom_bar\""));
    // Reaching the end is the check: play has to start without the two bars.
    startPlay();
}

}  // namespace
