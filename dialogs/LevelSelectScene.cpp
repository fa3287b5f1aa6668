// dialogs/LevelSelectScene.cpp: the level map's construction, its panels and buttons, the way into a level,
// the back key, the rating prompt and the lives timer.
#include "dialogs/LevelSelectScene.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "dialogs/BuyCoinDialog.h"
#include "dialogs/BuyEnergyDialog.h"
#include "dialogs/CoinCollectEffect.h"
#include "dialogs/DialogClick.h"
#include "dialogs/LevelStartDialog.h"
#include "dialogs/MapDialog.h"
#include "dialogs/RateDailog.h"
#include "dialogs/SettingsDialog.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/LevelManager.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"
#include "match/Level.h"

namespace {
// Runs the level map around its scrolling world: the lives and coin panels, the dialogs opened
// from it, the lives timer and the ways out. init() builds the panels before the world and
// installs listeners in GameData, through which later balance changes reach the panel texts. A
// tapped level becomes the current one and opens the start dialog, whose play button leads through
// startLevel() to fadeTo(). Both exits, to the start screen and to the game, pass through
// fadeTo(), and its _leaving flag blocks further level taps and starts.
constexpr const char* kTag = "level map";
constexpr const char* kCountdownKey = "energy_countdown";
constexpr const char* kFullText = "FULL";
constexpr int kUiZOrder = 2;
// The rating prompt: every 7 days until the player rated, then every 14; or 50 levels after the last one.
constexpr int kRateFromTopLevel = 11;
constexpr int kRateDays = 7;
constexpr int kRateDaysAfterRating = 14;
constexpr int kRateLevelStep = 50;
constexpr int kPopWindowAboveTopLevel = 5;

void setShown(const engine::RefPtr<engine::Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}

/// The map's own player-data listeners, recognisable in their slots so the map empties only its own.
struct MapCoinListener {
    // Compared with the map being destroyed, so that a listener belonging to another map stays in
    // its slot.
    LevelSelectScene* scene;
    // Borrowed: the map's _coinCountText holds the reference. Null when the layout has no coin
    // count.
    engine::Node* text;
    void operator()(int coins) const { dialog_click::setText(text, pro::Util::getString(coins)); }
};
struct MapEnergyListener {
    LevelSelectScene* scene;
    void operator()(int) const;
};
}  // namespace

LevelSelectScene::LoadingSceneMaker LevelSelectScene::_loadingSceneMaker;
LevelSelectScene* LevelSelectScene::_instance = nullptr;

// A map that fails to initialise still leaves a named, empty scene; only a failed scene gives
// nullptr.
engine::Scene* LevelSelectScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName(kSceneName);
    if (LevelSelectScene* map = engine::createWithInit(new (std::nothrow) LevelSelectScene())) {
        scene->addChild(map);
    }
    return scene;
}

LevelSelectScene::LevelSelectScene() {
    _instance = this;
}

LevelSelectScene::~LevelSelectScene() {
    pro::Localization::unregisterLocalized(this);
    GameData* data = GameData::getInstance();
    // target() gives a pointer only when the slot holds exactly this listener type, so a listener
    // of another kind is left alone. Without the clearing, the next coin change would call into a
    // destroyed map.
    if (auto* coin = data->coinListener.target<MapCoinListener>(); coin && coin->scene == this) {
        data->coinListener = nullptr;
    }
    if (auto* energy = data->energyListener.target<MapEnergyListener>(); energy && energy->scene == this) {
        data->energyListener = nullptr;
    }
    // A newer map has already put itself here in its constructor and must stay.
    if (_instance == this) _instance = nullptr;
}

bool LevelSelectScene::init() {
    if (!engine::Layer::init()) return false;
    setName(kSceneName);
    pro::Localization::getInstance()->registerLocalized(this);
    pro::SoundManager::playBgMusic(kMapMusic);
    createUI();
    createWorld();
    GameData* data = GameData::getInstance();
    // Both calls add nothing to the balances. They come after createUI(), which installs the
    // listeners that write the panel texts.
    data->plusEnergy(0);
    data->plusCoin(0);
    onLanguageChanged();
    refresh(false);
    return true;
}

// --- panels and buttons ------------------------------------------------------------------------------

void LevelSelectScene::createUI() {
    _ui = engine::LayoutReader::createNode(kUiFile);
    if (!_ui) return;  // logged by the reader: the map then shows only its world
    addChild(_ui.get(), kUiZOrder);
    engine::Node* heart = _ui->findByName("btn_heart");
    engine::Node* coin = _ui->findByName("btn_coin");
    if (heart) {
        _lifeCountText = heart->findByName("count");
        _lifeInfiniteText = heart->findByName("infinite");
        _lifeTimeText = heart->findByName("time");
    }
    if (coin) _coinCountText = coin->findByName("count");
    // While lives are off their panel is hidden and the coin panel takes its place.
    if (heart && !GameData::getInstance()->energyEnabled) {
        heart->setVisible(false);
        if (coin) coin->setPosition(heart->getPosition());
    }
    bindPanel("btn_heart", [this] { onPlusEnergy(); });
    bindPanel("btn_coin", [this] { onPlusCoin(); });
    dialog_click::bindNamed(_ui.get(), "btn_setting", [this] {
        SettingsDialog* settings = SettingsDialog::create();
        if (!settings) return;
        settings->setOnQuitListener([this] { fadeTo(LAYER_START); });
        settings->show(this, kDialogZOrder);
    });
    dialog_click::bindNamed(_ui.get(), "btn_map", [this] {
        MapDialog* navigator = MapDialog::create();
        if (!navigator) return;
        // The banner is hidden while the navigator is open. The closing callback asks isNoAds() at
        // that moment, not when the navigator opened.
        navigator->_showCallback = [] { GGBridge::hideBanner(); };
        navigator->_closeCallback = [] {
            if (!GameData::getInstance()->isNoAds()) GGBridge::showBanner();
        };
        navigator->show(this, kDialogZOrder);
    });
    // Comes last because the coin listener takes the _coinCountText pointer as it is now. A layout
    // that did not load returns earlier, and then no listener is installed.
    installListeners();
}

void LevelSelectScene::bindPanel(const char* panel, std::function<void()> action) {
    engine::Node* node = _ui->findByName(panel);
    if (!node) return;
    // The panel itself and its "btn_plus" child both run the action, so a tap on either one works.
    // Whichever is missing or not a widget gives null and is skipped.
    for (engine::Widget* widget :
         {dynamic_cast<engine::Widget*>(node), node->findByName<engine::Widget>("btn_plus")}) {
        if (widget) widget->addClickEventListener([action](engine::Ref*) { action(); });
    }
}

void MapEnergyListener::operator()(int energy) const {
    scene->onLivesChanged(energy);
}

void LevelSelectScene::onLivesChanged(int energy) {
    const bool unlimited = energy == GameData::kEnergyUnlimited;
    setShown(_lifeCountText, !unlimited);
    setShown(_lifeInfiniteText, unlimited);
    // Unlimited lives keep the timer going: the countdown catches up first and then runs on, where
    // a full count stops it below.
    if (unlimited) {
        refreshEnergyTime();
        startCountdown();
        return;
    }
    dialog_click::setText(_lifeCountText.get(), pro::Util::getString(energy));
    // True from kMaxEnergy upwards. With fewer lives a running countdown is left as it is.
    if (energy > GameData::kMaxEnergy - 1) {
        unschedule(kCountdownKey);
        updateEnergyTime();
    }
}

// Each assignment replaces whatever the slot held, so the map built last receives the changes.
void LevelSelectScene::installListeners() {
    GameData* data = GameData::getInstance();
    data->energyListener = MapEnergyListener{this};
    // The coin panel follows the balance (a purchase over the map, a refill).
    data->coinListener = MapCoinListener{this, _coinCountText.get()};
}

void LevelSelectScene::onPlusEnergy() {
    pro::SoundManager::playEffectSound(kClickSound);
    if (BuyEnergyDialog* shop = BuyEnergyDialog::create()) {
        shop->initWithScene(nullptr);
        shop->show(this, kDialogZOrder);
    }
}

void LevelSelectScene::onPlusCoin() {
    pro::SoundManager::playEffectSound(kClickSound);
    if (BuyCoinDialog* shop = BuyCoinDialog::create()) shop->show(this, kDialogZOrder);
}

void LevelSelectScene::onCoinCollect() {
    CoinCollectEffect* effect = CoinCollectEffect::create();
    if (!effect) return;
    effect->setTarget(_coinCountText.get());
    effect->show(this, kCoinEffectZOrder, engine::MoveTo::create(kCoinEffectMoveSeconds, engine::Vec2(0, 0)));
}

// --- leaving and entering ------------------------------------------------------------------------------

void LevelSelectScene::fadeTo(LAYER_ID destination) {
    // A second press during the fade would otherwise replace the scene again.
    if (_leaving) return;
    if (!_loadingSceneMaker) {
        engine::Log::warning(kTag, "no loading scene to leave the map for (destination %d)",
                             int(destination));
        return;
    }
    engine::Scene* next = _loadingSceneMaker(destination);
    if (!next) return;
    // Set only when there is a scene to go to: a missing maker or a null scene leaves the map
    // usable for another try.
    _leaving = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

// Opens no dialog; the back key leads straight to the start screen.
void LevelSelectScene::showExitDlg() {
    fadeTo(LAYER_START);
}

void LevelSelectScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The listener is made once and kept, then registered again only if it has been removed, so
    // entering the map repeatedly does not stack handlers.
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
            if (!engine::isBackKey(code)) return;
            event->stopPropagation();
            showExitDlg();
        };
    }
    if (!_keyListener->isRegistered()) {
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    }
    const GameData& data = *GameData::getInstance();
    const int top = data.topLevel.load();
    // The top level can pass the last existing one: with 300 levels and a top level of 301 the
    // indicator stands at 300.
    const int level = std::min(top, pro::LevelManager::getInstance()->getLevelCount());
    const pro::ILevel* current = pro::LevelManager::getInstance()->getCurrentLevel();
    // The indicator moves only when the current level lies directly below the top one, such as
    // index 7 with a top level of 8. In other cases, or with no current level, it is placed at
    // once.
    moveHeaderTo(level, current && current->getIndex() + 1 == top);
    offerRating();
}

void LevelSelectScene::offerRating() {
    GameData* data = GameData::getInstance();
    const int top = data->topLevel.load();
    const int days = data->getLastRateAbsDays();
    // After 10 days the prompt is due while isRateClickOk() is false; once that is true it waits
    // until day 14.
    const bool due = days >= kRateDays && (!data->isRateClickOk() || days >= kRateDaysAfterRating);
    // The level step works without the days: after a prompt at level 20, reaching level 70 brings
    // the next one. Below level 11 neither condition counts.
    if (top >= kRateFromTopLevel && (due || top >= data->getLastRateLevelId() + kRateLevelStep)) {
        if (RateDailog* rate = RateDailog::create()) rate->show(this, kDialogZOrder);
        data->setRateAbsDays();
        data->setRateLevelId(top);
    } else if (top > kPopWindowAboveTopLevel) {
        // Reached with top levels 6 to 10, and from 11 on when no rating prompt is due.
        GGBridge::showPopWindow();
    }
}

// --- into a level --------------------------------------------------------------------------------------

void LevelSelectScene::onSelectLevel(engine::Ref* sender) {
    // Right after a win the indicator is on its way and opens the next level itself.
    if (GameData::getInstance()->lastLevelWon) return;
    // A level button carries its level number as its tag.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) onSelectLevelIndex(node->getTag());
}

void LevelSelectScene::onSelectLevelIndex(int n) {
    // The start dialog is found by its name, so a second tap while it is open does not stack
    // another.
    if (_leaving || getChildByName(kLevelStartName)) return;
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    if (!levels->setCurrentLevel(n)) return;
    auto* level = dynamic_cast<Level*>(levels->getCurrentLevel());
    LevelStartDialog* dialog = level ? LevelStartDialog::create() : nullptr;
    if (!dialog) return;
    dialog->setName(kLevelStartName);
    dialog->initWithLevel(level);
    // Looks the current level up when the dialog is shown instead of holding on to a level
    // pointer.
    dialog->_showCallback = [] {
        if (auto* shown = dynamic_cast<Level*>(pro::LevelManager::getInstance()->getCurrentLevel())) {
            shown->clearItemFlags();
        }
    };
    dialog->setOnPlayListener([this, n] { startLevel(n); });
    dialog->show(this, kDialogZOrder);
}

void LevelSelectScene::startLevel(int n) {
    // Sets the level again, so this also works when called without the start dialog.
    if (_leaving || !pro::LevelManager::getInstance()->setCurrentLevel(n)) return;
    GameData* data = GameData::getInstance();
    // With lives switched on and none left, the lives shop opens instead and the map stays.
    if (data->energyEnabled && data->energy < 1) {
        onPlusEnergy();
        return;
    }
    if (data->energyEnabled) {
        // A life is spent on the way in: the countdown to the next one starts now.
        _countdown._energySeconds = GameData::kEnergyPeriodSeconds + 1;
        onTick();
        // Follows onTick(), which may unschedule the countdown; started before it, the timer could
        // be stopped at once.
        startCountdown();
        data->setLastEnergyTime(engine::Clock::nowSeconds());
    }
    fadeTo(LAYER_GAME);
}

// --- lives timer -----------------------------------------------------------------------------------------

void LevelSelectScene::startCountdown() {
    // Drops the time an earlier run had gathered, so the new countdown starts from zero.
    _countdown._tickAccum = 0;
    schedule(
        [this](float dt) {
            // One frame can be worth several ticks. onTick() may stop the countdown on the way, so
            // the schedule is checked before each one: if 3 ticks are owed and the second stops
            // it, the third is dropped.
            for (int n = _countdown.gather(dt); n > 0 && isScheduled(kCountdownKey); --n) onTick();
        },
        0, kCountdownKey);
}

void LevelSelectScene::refreshEnergyTime() {
    // The timer is restarted only when catchUp() reports true; the text is refreshed in both
    // cases.
    if (_countdown.catchUp()) startCountdown();
    updateEnergyTime();
}

void LevelSelectScene::onTick() {
    // The text is written after the stop too, so it shows the state in which the countdown ended.
    if (!_countdown.tick()) unschedule(kCountdownKey);
    updateEnergyTime();
}

void LevelSelectScene::updateEnergyTime() {
    const GameData& data = *GameData::getInstance();
    const bool unlimited = data.energy == GameData::kEnergyUnlimited;
    // Unlimited lives are excluded explicitly, so they show their remaining time and not the full
    // text. Lives that are switched off count as full.
    const bool full = !data.energyEnabled || (data.energy >= GameData::kMaxEnergy && !unlimited);
    dialog_click::setText(
        _lifeTimeText.get(),
        full ? std::string(kFullText) : pro::Util::getTimeString(_countdown._energySeconds, true));
    if (_energyTimeListener) _energyTimeListener(_countdown._energySeconds);
}

void LevelSelectScene::onLanguageChanged() {
    const GameData& data = *GameData::getInstance();
    // While lives are on and below the maximum, the label shows a running time, which is left to
    // updateEnergyTime().
    if (!(data.energyEnabled && data.energy < GameData::kMaxEnergy)) {
        dialog_click::setText(_lifeTimeText.get(), kFullText);
    }
}
