// play/board/MatchGameLayerEffects.cpp: effects on the board layer (layout files played once, ready nodes) and the
// rising score labels.
#include "play/board/MatchGameLayer.h"

#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "match/BoardGeometry.h"
#include "match/Level.h"
#include "pieces/SpawnManager.h"

namespace {
// Shows short-lived visuals on the board: score labels drawn from a pool, layout effects built
// from a file, and nodes the caller has already made. Labels go to the score layer and return to
// their pool when they finish rising, while file effects take themselves off the effect layer when
// their animation ends. Effects pass through one placing helper, with their scale multiplied by
// the board's candy scale so that they match the pieces.
constexpr float kScoreRiseSeconds = 1.0f;
constexpr float kScoreHoldSeconds = 0.5f;
constexpr float kScoreFadeSeconds = 0.5f;

void place(engine::Node* layer, engine::Node* node, engine::Vec2 position, float rotation, float scale,
           engine::FiniteTimeAction* action, int zOrder) {
    node->setPosition(position);
    node->setRotation(rotation);
    node->setScale(scale);
    if (action) node->runAction(action);
    layer->addChild(node, zOrder);
}
}  // namespace

// The points are credited before the pool is consulted, so they count even when no label can be
// shown. A score below 1 changes nothing.
void MatchGameLayer::showScoreLabel(int score, engine::Vec2 position, CandyColor color) {
    if (score < 1) return;
    if (_level) _level->addScore(score);
    if (!_spawnManager) return;
    engine::RefPtr<engine::Label> poolReference = _spawnManager->spawnScoreLabel(score, color);
    // The raw pointer is needed because the counted reference is moved into the end callback
    // below. The fade starts after 0.5 s and lasts 0.5 s, so it ends together with the 1.0 s rise.
    engine::Label* label = poolReference.get();
    if (!label) return;
    label->setPosition(position);
    label->setColor(candyTint(color));
    _scoreLayer->addChild(label);
    SpawnManager* pools = _spawnManager;
    // The pool's reference to a label it handed out rides on the label's end callback: when the screen is
    // torn down before the label has risen, the callback goes with its action and the label is freed.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseSineOut::create(engine::MoveBy::create(kScoreRiseSeconds, {0, _cellSize.height})),
            engine::Sequence::create(engine::DelayTime::create(kScoreHoldSeconds),
                                     engine::FadeOut::create(kScoreFadeSeconds))),
        engine::CallFunc::create([poolReference = std::move(poolReference), pools]() mutable {
            // The label leaves its parent while this reference still holds it, and only then goes
            // back to the pool. Moving the reference out is why the lambda is mutable.
            poolReference->removeFromParent();
            pools->returnScoreLabel(std::move(poolReference));
        })));
}

void MatchGameLayer::showEffect(const std::string& file, const NodeCallback& onCreated,
                                const std::string& animation, engine::Vec2 position, float rotation,
                                float scale, const NodeCallback& done, int zOrder) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    if (!node) return;
    // Runs before placing, so a position, rotation or scale set by this callback is overwritten
    // below.
    if (onCreated) onCreated(node);
    auto finish = [node, done] {
        // Keeps the node alive through both calls, since removing it from its parent may drop the
        // last other reference. `done` still sees the node on its layer.
        engine::RefPtr<engine::Node> keep(node);
        if (done) done(node);
        node->removeFromParent();
    };
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    engine::FiniteTimeAction* endAtOnce = nullptr;
    if (!timeline) {
        endAtOnce = engine::CallFunc::create(finish);  // nothing to play: the effect ends in its first frame
    } else if (!animation.empty() && timeline->hasAnimation(animation)) {
        timeline->setAnimationEndCallFunc(animation, finish);
        timeline->play(animation, false);
    } else {
        // An empty or unknown animation name ends up here: the whole timeline plays once from
        // frame 0.
        timeline->setLastFrameCallFunc(finish);
        timeline->gotoFrameAndPlay(0, false);
    }
    place(_effectLayer, node, position, rotation, scale * _candyScale, endAtOnce, zOrder);
    // Either this timeline or `endAtOnce` is set, not both, so a single route leads to `finish`.
    if (timeline) node->runAction(timeline);
}

void MatchGameLayer::showEffect(const std::string& file, const std::string& animation, engine::Vec2 position,
                                float scale, const NodeCallback& done, int zOrder) {
    showEffect(file, nullptr, animation, position, 0, scale, done, zOrder);
}

void MatchGameLayer::showEffect(const std::string& file, const std::string& animation, engine::Vec2 position,
                                float rotation, float scale, const NodeCallback& done, int zOrder) {
    showEffect(file, nullptr, animation, position, rotation, scale, done, zOrder);
}

// Nothing here removes the node afterwards; that is left to the given action or to the caller.
void MatchGameLayer::showEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                                engine::FiniteTimeAction* action, int zOrder) {
    if (node) place(_effectLayer, node, position, rotation, scale * _candyScale, action, zOrder);
}

void MatchGameLayer::showBelowEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                                     engine::FiniteTimeAction* action, int zOrder) {
    if (node) place(_belowEffectLayer, node, position, rotation, scale * _candyScale, action, zOrder);
}
