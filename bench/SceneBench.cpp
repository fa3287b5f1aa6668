// bench/SceneBench.cpp: cost of one frame's update for 2,000 nodes running move, scale and fade sequences.
#include <benchmark/benchmark.h>

#include "engine/action/ActionManager.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;

/// A running scene of kNodes nodes, each with three action sequences repeated for ever (a move there
/// and back, an eased scale pulse, a fade out and in with a call at the end of each round).
class BusyScene {
public:
    BusyScene() {
        _scene = Scene::create();
        _scene->onEnter();
        _scene->onEnterTransitionDidFinish();
        for (int i = 0; i < kNodes; ++i) addBusyNode(i);
        ReleasePool::drain();
    }
    ~BusyScene() {
        _scene->onExit();
        _scene->cleanup();
        _scene.reset();
        ActionManager::instance().reset();
        Scheduler::instance().reset();
        ReleasePool::drain();
    }
    int calls() const { return _calls; }

private:
    void addBusyNode(int i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 64) * 20, static_cast<float>(i / 64) * 20);
        _scene->addChild(node);
        float seconds = 0.5f + static_cast<float>(i % 10) / 10;
        auto* move = MoveBy::create(seconds, Vec2(40, 10));
        node->runAction(RepeatForever::create(Sequence::create({move, move->reverse()})));
        node->runAction(
            RepeatForever::create(Sequence::create({EaseSineOut::create(ScaleTo::create(seconds, 1.2f)),
                                                    EaseBackOut::create(ScaleTo::create(seconds, 1))})));
        node->runAction(RepeatForever::create(Sequence::create(
            {FadeOut::create(seconds), FadeIn::create(seconds), CallFunc::create([this] { ++_calls; })})));
    }

    RefPtr<Scene> _scene;
    int _calls = 0;
};

void BM_SceneUpdate2000Nodes(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) {
        Scheduler::instance().tick(1 / 60.f);
        ActionManager::instance().update(1 / 60.f);
    }
    benchmark::DoNotOptimize(scene.calls());
    state.counters["actions"] = static_cast<double>(ActionManager::instance().getNumberOfRunningActions());
}
BENCHMARK(BM_SceneUpdate2000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
