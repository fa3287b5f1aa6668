// dialogs/CompleteLevelDialog.cpp: the level-won dialog's reward, coin volleys, count-up and interstitials.
#include "dialogs/CompleteLevelDialog.h"

#include <new>
#include <string>
#include <utility>

#include "app/services/AdsControl.h"
#include "app/services/GameData.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "match/Level.h"

namespace {

// Banks the whole win reward in GameData before anything is drawn, so the coin volleys and the
// counter only display it. initWithLevel notes the amount pending earlier, adds the reward and
// calls initUIs, which loads the layout and passes both amounts to setCoinInfo. The first coin of
// each volley starts the count-up to its total when it lands, and the second volley also leads on
// to playShow, whose last frame may request another interstitial.
constexpr const char* kCountKey = "count_up";
constexpr float kStarburstDegreesPerSecond = 90;
constexpr int kFirstLevelWithEarlyAd = 6;
constexpr int kFirstLevelWithLateAd = 5;
constexpr int kHighTopLevel = 20;
constexpr int kCoinsPerVolley = 3;
constexpr float kCoinStepSeconds = 0.1f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kArcHeight = 100;
constexpr float kSecondVolleyDelay = 1.0f;
constexpr float kSecondVolleyScale = 0.8f;
constexpr float kShowAfterLanding = 0.5f;
constexpr int kCoinZOrder = 1000;
const engine::Vec2 kFirstVolleyStart(146.5f, 336.5f);
const engine::Vec2 kSecondVolleyStart(114, 195.5f);

}  // namespace

CompleteLevelDialog* CompleteLevelDialog::createWithLevel(Level* level, int movesLeft) {
    auto* dialog = new (std::nothrow) CompleteLevelDialog();
    // The && skips the set-up when the allocation gave null.
    return engine::createWithInit(dialog, dialog && dialog->initWithLevel(level, movesLeft));
}

int CompleteLevelDialog::moveReward(int levelIndex, int movesLeft) {
    // A zero or negative count earns nothing, so it can never lower the pending coins.
    if (movesLeft <= 0) return 0;
    // Seven moves left earn 7 x 45 = 315 on level 5 but 7 x 25 = 175 on level 6.
    return movesLeft * (levelIndex <= kLastEarlyLevel ? kMoveRewardEarly : kMoveRewardLate);
}

bool CompleteLevelDialog::initWithLevel(Level* level, int movesLeft) {
    if (!initWithMask(true, kDefaultMaskColor)) return false;
    _level = level;
    _movesLeft = movesLeft;
    _shownCoins = 0;
    // The whole reward is pending at once: a game closed during the volleys, or a continue pressed before
    // they land, keeps it.
    GameData* data = GameData::getInstance();
    // Must be read before the reward is added, since both counter targets add the reward to it
    // again.
    _pendingBeforeWin = data->pendingRoomCoins;
    data->pendingRoomCoins += kWinReward + moveReward(_level ? _level->index : 1, _movesLeft);
    initUIs();
    return true;
}

void CompleteLevelDialog::initUIs() {
    _root = engine::LayoutReader::createNode(kLayoutFile);
    if (_root) {
        addRootChild(this, _root.get());
        _btnNext = level_dialog::find<engine::Widget>(_root.get(), "btnNext", kLayoutFile);
        _txtCoin = level_dialog::find<engine::Text>(_root.get(), "txtCoin", kLayoutFile);
        if (engine::Node* starburst = level_dialog::findNode(_root.get(), "starburst", kLayoutFile)) {
            starburst->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(1, kStarburstDegreesPerSecond)));
        }
    } else {
        _closeOnBackKey = true;  // a dialog with nothing to press still lets the player leave the level
    }
    if (_txtCoin) _txtCoin->setString("0");
    // The same fallback to level 1 as in initWithLevel, so the amounts shown add up to the amount
    // banked.
    const int index = _level ? _level->index : 1;
    if (index >= kFirstLevelWithEarlyAd) {
        const int stars = _level ? _level->getStar() : 0;
        // Each star lengthens the wait: three stars give 0.9 + 0.2 = 1.1 s before the random part.
        const float delay = 0.3f * stars + 0.3f * engine::Random::nextUnit() + 0.2f;
        requestInterstitial(delay, GameData::getInstance()->topLevel.load() > kHighTopLevel ? 1 : 0);
    }
    setCoinInfo(kFirstVolleyStart, kWinReward, kSecondVolleyStart, moveReward(index, _movesLeft));
}

void CompleteLevelDialog::requestInterstitial(float delaySeconds, int flag) const {
    if (GameData::getInstance()->isNoAds()) return;  // never asked for once advertisements are removed
    AdsControl::delayFullAds(delaySeconds, flag);
}

void CompleteLevelDialog::setCoinInfo(engine::Vec2 from1, int amount1, engine::Vec2 from2, int amount2) {
    // With 30 coins pending before and 4 moves left on level 3, the counter runs to 30 + 100 = 130
    // and then to 130 + 180 = 310.
    const float first = static_cast<float>(amount1 + _pendingBeforeWin);
    const float both = static_cast<float>(amount1 + amount2 + _pendingBeforeWin);
    flyCoins(from1, 0, 1, [this, first] { startUpdate(first); });
    // Flies even when amount2 is 0, because its landing is what leads to playShow. It lands about
    // 1.5 s in, while the first count-up, begun at 0.5 s and 1.2 s long, is normally still running
    // and gets retargeted.
    flyCoins(from2, kSecondVolleyDelay, kSecondVolleyScale, [this, both] {
        startUpdate(both);
        // Runs on the dialog and not on the coin, which removes itself right after this callback.
        runAction(engine::Sequence::create(engine::DelayTime::create(kShowAfterLanding),
                                           engine::CallFunc::create([this] { playShow(); })));
    });
}

void CompleteLevelDialog::flyCoins(engine::Vec2 from, float firstDelay, float scale,
                                   std::function<void()> onFirstLanded) {
    const engine::Vec2 start = convertToNodeSpace(from);
    engine::Node* target = _root ? level_dialog::findNode(_root.get(), "coinicon", kLayoutFile) : nullptr;
    // The icon's position is in its parent's space, so it goes through world space into the
    // dialog's, where the coins are added. Without an icon the coins end where they start, and the
    // landing callbacks still run.
    const engine::Vec2 end =
        target ? convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())) : start;
    for (int i = 0; i < kCoinsPerVolley; ++i) {
        // A missing coin picture (logged by the sprite) still keeps the timing of the count-up.
        engine::Node* coin = engine::Sprite::create(kCoinPicture);
        if (!coin) coin = engine::Node::create();
        coin->setPosition(start);
        coin->setScale(scale);
        coin->setVisible(false);
        addChild(coin, kCoinZOrder);
        const engine::BezierConfig path{start, engine::Vec2((start.x + end.x) / 2, start.y + kArcHeight),
                                        end};
        std::vector<engine::FiniteTimeAction*> sequence = {
            engine::DelayTime::create(firstDelay + kCoinStepSeconds * i), engine::Show::create(),
            engine::BezierTo::create(kFlightSeconds, path), engine::FadeTo::create(0, 0)};
        // Only the first coin reports, so each volley starts the count-up once; the call has to
        // come before the coin's removal.
        if (i == 0 && onFirstLanded) sequence.push_back(engine::CallFunc::create(onFirstLanded));
        sequence.push_back(engine::RemoveSelf::create());
        coin->runAction(engine::Sequence::create(sequence));
    }
}

void CompleteLevelDialog::playShow() {
    if (!_root) return;
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    if (!timeline) return;
    const int index = _level ? _level->index : 1;
    auto atLastFrame = [this, index] {
        // Level 5 gets its only request here, while later levels have already made one in initUIs.
        if (index >= kFirstLevelWithLateAd) requestInterstitial(0.2f + 0.3f * engine::Random::nextUnit(), 1);
    };
    if (timeline->hasAnimation("show")) {
        timeline->setAnimationEndCallFunc("show", atLastFrame);
        timeline->play("show", false);
    } else {
        // A layout without a "show" animation plays its whole timeline instead, with the same
        // callback on the last frame.
        timeline->setLastFrameCallFunc(atLastFrame);
        timeline->gotoFrameAndPlay(0, false);
    }
    _root->runAction(timeline);
}

void CompleteLevelDialog::setOnContinueListener(std::function<void()> listener) {
    // bindPress ignores presses once the dialog is closing, so closing first keeps the listener
    // from running twice. Without a bound button it returns at once and the listener is dropped.
    level_dialog::bindPress(this, _btnNext.get(), [this, listener = std::move(listener)] {
        close();
        if (listener) listener();
    });
}

void CompleteLevelDialog::startUpdate(float target) {
    _countTarget = target;
    // The step comes from the whole target, not from the distance left: a count from 0 takes 40
    // ticks, about 1.2 s, and a retargeted one fewer.
    _countStep = target / kCountTicks;
    // A running timer is left alone, as it reads the new target and step from the members on its
    // next tick.
    if (!isScheduled(kCountKey)) schedule([this](float dt) { updateInfos(dt); }, kCountInterval, kCountKey);
}

void CompleteLevelDialog::updateInfos(float) {
    _shownCoins += _countStep;
    if (_shownCoins >= _countTarget) {
        // Stops exactly on the target, which the last step may overshoot; unscheduling lets a
        // later startUpdate start the timer again.
        _shownCoins = _countTarget;
        unschedule(kCountKey);
    }
    // The cast drops the fraction: a target of 130 steps by 3.25 and shows 3, 6, 9.
    if (_txtCoin) _txtCoin->setString(std::to_string(static_cast<int>(_shownCoins)));
}
