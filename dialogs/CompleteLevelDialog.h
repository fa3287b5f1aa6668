// dialogs/CompleteLevelDialog.h: CompleteLevelDialog, the level-won dialog: the room-coin reward flying into
// a counter that counts up, interstitial requests, and the continue button that ends the level.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "framework/Popup.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine

class Level;

/// Opened by the level screen when a won level's bonus time is over. The reward (100 room coins for the
/// win, and 45 a move left on levels 1 to 5, 25 from level 6 on) is added to GameData's pending room coins
/// when the dialog is created, so it is never lost whatever the player presses and when; the room screen
/// credits it. Two volleys of three coins then fly into "coinicon" and "txtCoin" counts up from 0: to the
/// pending coins before the win plus 100 with the first volley, and on to the whole pending amount with the
/// second. From level 6 on an interstitial is asked for at once, from level 5 on one when the "show"
/// animation ends; none while advertisements are removed. "btnNext" closes the dialog and runs the continue
/// listener, once.
class CompleteLevelDialog : public pro::Popup {
public:
    static constexpr const char* kLayoutFile = "Dwellcraft/roomUIs/CompleteLevel.csb";
    static constexpr const char* kCoinPicture = "Dwellcraft/images/other_ui/coin_icon.png";
    static constexpr int kWinReward = 100;
    static constexpr int kMoveRewardEarly = 45;  ///< a move left on levels 1 to 5
    static constexpr int kMoveRewardLate = 25;   ///< from level 6 on
    static constexpr int kLastEarlyLevel = 5;
    static constexpr int kCountTicks = 40;
    static constexpr float kCountInterval = 0.03f;

    /// Autoreleased and built; the reward is pending from here on. nullptr on failure.
    static CompleteLevelDialog* createWithLevel(Level* level, int movesLeft);
    /// The room coins the moves left earn on level `levelIndex`.
    static int moveReward(int levelIndex, int movesLeft);

    /// The same set-up on an existing dialog; true.
    bool initWithLevel(Level* level, int movesLeft);
    /// Builds the content and starts the coin volleys.
    void initUIs();
    /// Starts the two volleys: three coins from `from1` (design space) worth `amount1`, then three from
    /// `from2` worth `amount2`.
    void setCoinInfo(engine::Vec2 from1, int amount1, engine::Vec2 from2, int amount2);
    /// "btnNext": click sound, the press animation, the dialog closes, then `listener` runs (when set).
    void setOnContinueListener(std::function<void()> listener);
    /// Counts "txtCoin" up to `target` in steps of target / 40 every 0.03 s (a second call retargets it).
    void startUpdate(float target);
    /// One count-up tick.
    void updateInfos(float elapsed);
    const char* kindName() const override { return "CompleteLevelDialog"; }

    float getShownCoins() const { return _shownCoins; }
    engine::Node* getLayout() const { return _root.get(); }

protected:
    CompleteLevelDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void flyCoins(engine::Vec2 from, float firstDelay, float scale, std::function<void()> onFirstLanded);
    void playShow();
    void requestInterstitial(float delaySeconds, int flag) const;

    engine::RefPtr<engine::Widget> _btnNext;
    engine::RefPtr<engine::Text> _txtCoin;
    Level* _level = nullptr;
    engine::RefPtr<engine::Node> _root;
    int _movesLeft = 0;
    float _shownCoins = 0;
    float _countStep = 0;
    float _countTarget = 0;     // what the count-up runs to now
    int _pendingBeforeWin = 0;  // room coins pending before this win, counted in both targets
};
