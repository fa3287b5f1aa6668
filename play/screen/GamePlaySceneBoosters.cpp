// play/screen/GamePlaySceneBoosters.cpp: the level screen's booster buttons and booster use: selection, targets,
// handing the booster to the board, and its end.
#include "play/screen/GamePlayScene.h"

#include <memory>
#include <string>
#include <utility>

#include "app/services/GameData.h"
#include "dialogs/BuyBoosterDialog.h"
#include "engine/scene/Node.h"
#include "framework/SoundManager.h"
#include "pieces/CandySprite.h"
#include "play/board/MatchGameLayer.h"

namespace {

/// The board layer's own booster operations.
class LayerBoosters : public IBoosterBoard {
public:
    explicit LayerBoosters(MatchGameLayer* layer) : _layer(layer) {}
    bool canUseBooster(BoosterType type) override { return _layer && _layer->canUseBooster(type); }
    bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, Callback done) override {
        return _layer && _layer->useBooster(type, first, second, std::move(done));
    }

private:
    MatchGameLayer* _layer;  // a child of the level screen that owns this
};

}  // namespace

void GamePlayScene::useLayerBoosters() {
    _layerBoosters = std::make_unique<LayerBoosters>(_boardLayer);
    _boosterBoard = _layerBoosters.get();
}

void GamePlayScene::setBoosterBoard(IBoosterBoard* board) {
    _boosterBoard = board ? board : _layerBoosters.get();
}

void GamePlayScene::bindItemButton(int index, engine::Node* node) {
    if (!node) return;
    adjustNodeScale(node, pro::ScaleMode::Fit);
    const BoosterType type = _boosterManager->getInGameItemType(index);
    ItemButton& button = _itemButtons[index];
    button.init(node, type);
    button._onBuyListener = [this, type] { openBoosterShop(type); };
    button._canUseListener = [this, type](ItemButton*) {
        return _boosterBoard && _boosterBoard->canUseBooster(type);
    };
    button._onSelectListener = [this, index](bool selected) { onBoosterSelected(index, selected); };

    const int slot = static_cast<int>(type);
    if (slot <= 0 || slot >= kBoosterTypeCount) return;
    _gameData->boosterListeners[slot] = whileAlive([this, index] { _itemButtons[index].refresh(); });
}

void GamePlayScene::openBoosterShop(BoosterType type) {
    BuyBoosterDialog* shop = BuyBoosterDialog::create();
    if (!shop) return;
    // A booster bought here flies from the shop to its button on the bottom bar.
    BoosterFlightTarget target;
    target.flyLayer = getFlyLayer();
    const int index = _boosterManager->getInGameItemIndex(type);
    const std::string button = "item" + std::to_string(index + 1);  // "item1" to "item5"
    if (index >= 0) target.button = findByName(button);
    if (target.button) target.icon = target.button->findByName("icon");
    shop->initWithBooster(type, &target);
    shop->show(this, kDialogZOrder);
}

void GamePlayScene::onBoosterSelected(int index, bool selected) {
    ItemButton& button = _itemButtons[index];
    const BoosterType type = button.getType();
    if (!selected) {
        onEndBoosterUse();
        return;
    }
    if (_boosterType != BoosterType::None && _boosterType != type) onEndBoosterUse();
    // A selection that does not lead into booster use leaves the button unselected.
    if (_boosterUseState != BoosterIdle || !_boosterBoard || !_boosterBoard->canUseBooster(type)) {
        button.setSelected(false);
        return;
    }
    pro::SoundManager::playEffectSound(kClickSound);
    if (_gameData->getBoosterCount(type) < 1) {
        button.setSelected(false);
        openBoosterShop(type);
        return;
    }
    _boosterType = type;
    onStartBoosterUse();
}

void GamePlayScene::onStartBoosterUse() {
    if (_boosterType == BoosterType::None) return;
    if (_boardLayer) _boardLayer->_boosterPicking = true;
    if (_boosterManager->getItemPhase(_boosterType) != 0) {
        _boosterUseState = BoosterAwaitFirst;
    } else {
        _boosterUseState = BoosterApplying;
        useBooster();
    }
}

void GamePlayScene::onSelectBoosterCandy(CandySprite* piece) {
    if (_boosterType == BoosterType::None || !piece) return;
    const int phase = _boosterManager->getItemPhase(_boosterType);
    if (phase == 0) return;
    if (_boosterUseState == BoosterAwaitFirst) {
        _firstCandy = piece;
        if (phase == 1) {
            useBooster();
        } else {
            _boosterUseState = BoosterAwaitSecond;
        }
    } else if (_boosterUseState == BoosterAwaitSecond && piece->isMovable()) {
        _secondCandy = piece;
        if (phase == 2) useBooster();
    }
}

void GamePlayScene::useBooster() {
    if (_boosterType == BoosterType::None || !_boosterBoard) return;
    const BoosterType type = _boosterType;
    const int phase = _boosterManager->getItemPhase(type);
    CandySprite* first = phase >= 1 ? _firstCandy : nullptr;
    CandySprite* second = phase >= 2 ? _secondCandy : nullptr;
    const bool wasApplied = _boardLayer && _boardLayer->_boosterApplied;
    // From here on further picks are ignored: the booster is with the board until it calls back.
    _boosterUseState = BoosterApplying;
    const bool accepted =
        _boosterBoard->useBooster(type, first, second, whileAlive([this] { onEndBoosterUse(); }));
    if (!accepted) {
        // Refused: nothing is spent, and the board is left free for the next booster (unless another
        // booster of its own still runs).
        if (_boardLayer && !wasApplied) _boardLayer->_boosterApplied = false;
        onEndBoosterUse();
        return;
    }
    _gameData->decBoosterCount(type);
}

void GamePlayScene::onEndBoosterUse() {
    if (_boosterType != BoosterType::None) {
        for (ItemButton& button : _itemButtons) {
            if (button.getType() == _boosterType) button.setSelected(false);
        }
    }
    _firstCandy = nullptr;
    _secondCandy = nullptr;
    _boosterType = BoosterType::None;
    _boosterUseState = BoosterIdle;
    if (_boardLayer) _boardLayer->_boosterPicking = false;
}
