// dialogs/RateDailog.cpp: building the rating dialog; rating the app and paying its reward.
#include "dialogs/RateDailog.h"

#include <new>

#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "dialogs/DialogRoot.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"

RateDailog* RateDailog::create() {
    return engine::createWithInit(new (std::nothrow) RateDailog());
}

bool RateDailog::init() {
    if (!initWithMask(false, kDefaultMaskColor)) return false;
    GameData* data = GameData::getInstance();
    _rewardOffered = data->topLevel.load() > kRewardAboveTopLevel && !data->isRateClickOk();

    // A missing layout is logged by the reader; the dialog then shows nothing and has no buttons, so it is
    // built as closed would leave it: nothing offered.
    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!_layout) {
        _rewardOffered = false;
        return true;
    }
    addRootChild(this, _layout.get());
    engine::Node* root = _layout.get();

    _showCallback = [root] { playLayoutLooped(root, kLayoutFile); };
    if (engine::Node* reward = root->findByName("rewardNode")) {
        reward->setVisible(_rewardOffered);
        if (auto* text = dynamic_cast<engine::Text*>(reward)) {
            text->setString(pro::Util::getCommaString(kRewardCoins, ","));
        }
    }
    // The rating dialog's buttons act at once, without the press animation.
    if (auto* rate = root->findByName<engine::Widget>("btn_rate")) {
        rate->addClickEventListener([this](engine::Ref*) { onRate(); });
    }
    for (const char* name : {"btn_no", "btn_close"}) {
        if (auto* button = root->findByName<engine::Widget>(name)) {
            button->addClickEventListener([this](engine::Ref*) {
                pro::SoundManager::playEffectSound(kClickSound);
                close();
            });
        }
    }
    return true;
}

void RateDailog::onRate() {
    if (isClosing()) return;
    pro::SoundManager::playEffectSound(kClickSound);
    GameData* data = GameData::getInstance();
    // Paid where it was offered, and once: a rating already stored by another rating dialog pays nothing.
    const bool pay = _rewardOffered && !data->isRateClickOk();
    _rewardOffered = false;
    data->clickRateOk();
    GGBridge::rateApp();
    close();
    if (pay) data->plusCoin(kRewardCoins);
}
