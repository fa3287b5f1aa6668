// engine/director/Director.cpp: the scene stack, scene changes between frames, the frame and pause.
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/director/Transition.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

// Queues scene changes as retained requests and works them off at the start of mainLoop(), so a
// request made by an update never swaps the scene mid-frame. changeTo() and pop() first finish a
// running transition, then move the stack, whose top is the running scene. The stack holds one
// reference per entry and a queued request holds its own, dropped once it is applied or torn down.
// end() sets _ended at once, but during a frame it leaves tearDown() to the end of mainLoop().
Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() {
    ActionManager::instance();
    EventDispatcher::instance();
}

void Director::setWindowView(WindowView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
    // Clearing the view with nullptr leaves the default scene size as it was.
    if (_view) Scene::setDefaultSize(_view->getDesignResolutionSize());
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size(); }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(); }

// --- scene changes: requests now, applied at the start of the next frame ---------------------------

void Director::request(RequestKind kind, Scene* scene) {
    if (_ended) {
        Log::warning("director", "scene change after end() ignored");
        return;
    }
    if (kind != RequestKind::Pop && !scene) {
        Log::error("director", "scene change to a null scene ignored");
        return;
    }
    // This reference keeps an autoreleased scene alive through the pool drain until the next
    // frame; applyPendingScene() or tearDown() gives it back.
    if (scene) scene->retain();
    _requests.push_back({kind, scene});
}

void Director::runWithScene(Scene* scene) {
    // Pending requests count as well: two calls before the first frame become a Push followed by a
    // Replace.
    if (_runningScene || !_requests.empty()) {
        Log::warning("director", "runWithScene with a scene already running: replacing it");
        request(RequestKind::Replace, scene);
        return;
    }
    request(RequestKind::Push, scene);
}

void Director::replaceScene(Scene* scene) {
    bool nothingRuns = !_runningScene && _requests.empty();
    request(nothingRuns ? RequestKind::Push : RequestKind::Replace, scene);
}

void Director::pushScene(Scene* scene) { request(RequestKind::Push, scene); }
void Director::popScene() { request(RequestKind::Pop, nullptr); }
// Queues directly instead of through request(), so it also works after end(), when tearDown()
// finishes a transition; the entry is released there.
void Director::setNextScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    _requests.push_back({RequestKind::FinishTransition, scene});
}

void Director::applyPendingScene() {
    // Requests made while these are applied (an onEnter that changes scene) wait for the next frame.
    std::vector<Request> requests;
    requests.swap(_requests);
    for (const Request& r : requests) {
        // A Pop earlier in the batch may have ended the director. The remaining requests are then
        // skipped, but their references are still dropped below.
        if (!_ended) applyRequest(r);
        if (r.scene) r.scene->release();
    }
}

void Director::applyRequest(const Request& r) {
    switch (r.kind) {
    case RequestKind::Replace: changeTo(r.scene, false); break;
    case RequestKind::Push: changeTo(r.scene, true); break;
    case RequestKind::Pop: pop(); break;
    case RequestKind::FinishTransition:
        // Stale when the transition was already completed by a later change.
        if (auto* t = dynamic_cast<TransitionScene*>(_runningScene); t && t->getInScene() == r.scene) {
            completeTransition(t);
        }
        break;
    }
}

void Director::changeTo(Scene* scene, bool keepOutgoing) {
    // Must come before reading _runningScene: with a transition from A to B running, the outgoing
    // scene is then B and not the transition.
    finishTransitionNow();
    Scene* outgoing = _runningScene;
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    if (transition) {
        // start() takes its own reference to the outgoing scene, so the release below cannot
        // destroy it while the transition still draws it.
        transition->start(outgoing, !keepOutgoing);  // the transition exits the outgoing scene itself
    } else if (outgoing) {
        outgoing->onExit();
        if (!keepOutgoing) outgoing->cleanup();
    }
    if (outgoing && !keepOutgoing) {
        _sceneStack.pop_back();
        outgoing->release();
        _sceneDropped = true;
    }
    scene->retain();
    _sceneStack.push_back(scene);
    // Set before onEnter(), so code called from there already sees the new scene as the running
    // one.
    _runningScene = scene;
    scene->onEnter();
    // A transition sends this hook to its incoming scene itself when it finishes.
    if (!transition) scene->onEnterTransitionDidFinish();
}

void Director::pop() {
    finishTransitionNow();
    // With one scene left there is nothing to return to. During a frame end() only marks the
    // teardown as pending, so the scene stays on the stack until the frame's end.
    if (_sceneStack.size() <= 1) {
        Log::info("director", "popScene on the last scene: ending");
        end();
        return;
    }
    Scene* top = _sceneStack.back();
    _sceneStack.pop_back();
    top->onExit();
    top->cleanup();
    top->release();
    _sceneDropped = true;
    _runningScene = _sceneStack.back();
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::completeTransition(Scene* transitionScene) {
    auto* transition = static_cast<TransitionScene*>(transitionScene);
    Scene* incoming = transition->getInScene();
    // The stack needs its own reference before the transition is released, because the
    // transition's destructor drops the one it holds.
    incoming->retain();
    // Replaces the top entry in place, so the depth stays the same: [A, transition] becomes [A,
    // B].
    _sceneStack.back() = incoming;
    _runningScene = incoming;
    transition->onExit();
    transition->cleanup();
    transition->release();
    _sceneDropped = true;
}

void Director::finishTransitionNow() {
    auto* transition = dynamic_cast<TransitionScene*>(_runningScene);
    if (!transition) return;
    // finishNow() also queues a FinishTransition request through setNextScene(). It no longer
    // matches once the transition is completed here, so applyRequest() ignores it. If the
    // transition had already finished, the call does nothing and only the swap remains.
    transition->finishNow();
    completeTransition(transition);
}

// --- the frame -----------------------------------------------------------------------------------

void Director::pause() { _paused = true; }

void Director::resume() {
    // Without a preceding pause the next frame keeps its full dt.
    if (!_paused) return;
    _paused = false;
    _skipNextDt = true;
}

void Director::mainLoop(float dt) {
    _inFrame = true;
    applyPendingScene();
    if (!_paused && !_ended) {
        // The first frame after a resume may carry the time spent paused: it counts one interval at most.
        float step = _skipNextDt ? std::min(dt, _animationInterval) : dt;
        // Cleared only in a frame that runs, so the cap survives a new pause before the next step.
        // With an interval of 1/60 s, a first dt of 5 s has become a step of about 0.017 s.
        _skipNextDt = false;
        Scheduler::instance().tick(step);
        ActionManager::instance().update(step);
        _totalTime += step;
    }
    if (_renderer && _runningScene && !_endPending) drawScene(*_renderer);
    // The teardown comes before the drain, so objects it autoreleases go in this same frame.
    if (_endPending) {
        _endPending = false;
        tearDown();
    }
    _inFrame = false;
    // Runs before the texture clean-up, so references still waiting in the pool are dropped by
    // then.
    ReleasePool::drain();
    if (_sceneDropped) {
        // Pictures that only the dropped scene used leave memory (and the GPU) with it.
        _sceneDropped = false;
        TextureCache::instance().removeTexturesOfGoneScenes();
    }
    ++_frames;
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(getWinSize(), Color4B::BLACK);
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
}

// --- end and reset -------------------------------------------------------------------------------

void Director::end() {
    _ended = true;
    // Outside a frame no later step would pick up the teardown, so it happens at once.
    if (_inFrame) {
        _endPending = true;  // torn down at the end of this frame, not under the caller's feet
        return;
    }
    tearDown();
    ReleasePool::drain();
}

void Director::tearDown() {
    // Goes first because finishing a transition queues one more retained request, which the loop
    // below must release, and puts the incoming scene on the stack for its own exit and cleanup.
    finishTransitionNow();
    for (const Request& r : _requests) {
        if (r.scene) r.scene->release();
    }
    _requests.clear();
    // The top scene is running; the ones under it were exited when they were covered.
    while (!_sceneStack.empty()) {
        Scene* scene = _sceneStack.back();
        _sceneStack.pop_back();
        // Covered scenes already had onExit(), so they get only cleanup() here.
        if (scene == _runningScene) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    _runningScene = nullptr;
    EventDispatcher::instance().setEnabled(true);
}

void Director::reset() {
    // Clears the frame marks first, so the teardown below is immediate and none is left for the
    // next mainLoop().
    _inFrame = false;
    _endPending = false;
    tearDown();
    ReleasePool::drain();
    setWindowView(nullptr);
    _renderer = nullptr;
    _displayStats = false;
    _animationInterval = 1.0f / 60;
    _paused = false;
    _skipNextDt = false;
    _ended = false;
    _frames = 0;
    _totalTime = 0;
}

}  // namespace engine
