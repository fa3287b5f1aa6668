// play/board/MatchGameLayerBoosters.cpp: what the level screen hands the board through the layer (boosters, the
// start items of a paid continue, the continue after a failure) and effects played in screen coordinates.
#include "play/board/MatchGameLayer.h"

#include <utility>

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"
#include "match/Board.h"
#include "match/GameState.h"

bool MatchGameLayer::canUseBooster(BoosterType) const {
    return !GameState::_isPaused && !GameState::_isEnded && _phase == MatchPhase::Playing && _curBoard &&
           _curBoard->_busyCount == 0 && _curBoard->checkQuiet() && !_boosterApplied;
}

bool MatchGameLayer::useBooster(BoosterType type, CandySprite* first, CandySprite* second, Callback done) {
    if (!canUseBooster(type) || !_boosterPicking) return false;
    _boosterApplied = true;
    // The board and its timers and effects die with this layer, so the end never outlives it.
    auto end = [this, done = std::move(done)] {
        _boosterApplied = false;
        if (done) done();
    };
    const bool applied = _curBoard->useBooster(type, first, second, std::move(end));
    if (!applied) _boosterApplied = false;  // a booster the board did not take leaves the board free
    return applied;
}

void MatchGameLayer::applyStartItem(BoosterType type) {
    if (_curBoard) _curBoard->applyStartItem(type);
}

void MatchGameLayer::onFailedContinue() {
    if (_curBoard) _curBoard->onFailedContinue();
}

void MatchGameLayer::showStaticEffect(const std::string& file, const std::string& animation, Callback done) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    if (!node) {
        if (done) done();
        return;
    }
    auto finish = [node, done] {
        engine::RefPtr<engine::Node> keep(node);
        if (done) done();
        node->removeFromParent();
    };
    _fixedLayer->addChild(node);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    if (!timeline) {
        finish();
        return;
    }
    if (!animation.empty() && timeline->hasAnimation(animation)) {
        timeline->setAnimationEndCallFunc(animation, finish);
        timeline->play(animation, false);
    } else {
        timeline->setLastFrameCallFunc(finish);
        timeline->gotoFrameAndPlay(0, false);
    }
    node->runAction(timeline);
}
