// engine/director/Director.h: the scene manager: running scenes, transitions, the frame, pause and resume.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Renderer;
class Scene;
class WindowView;

/// One frame (`mainLoop(dt)`), in this order:
///   1. the pending scene change, if one was requested (replace/push/pop apply here, between frames);
///   2. the scheduler: main-thread queue, per-frame updates, timers (see Scheduler);
///   3. actions, in the order they were started;
///   4. drawing, when a renderer is set;
///   5. the release pool is drained.
/// While paused, steps 2 and 3 are skipped; the first frame after resume carries no paused time (its
/// dt counts one animation interval at most).
class Director {
public:
    static Director& instance();

    bool hasWindowView() const { return _view != nullptr; }
    WindowView* getWindowView() const { return _view; }
    void setWindowView(WindowView* view);
    /// Design size (the window view's design resolution).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    float getAnimationInterval() const { return _animationInterval; }

    /// The first scene; later scenes use replaceScene (a second runWithScene replaces, with a warning).
    /// Scene changes are requests applied at the start of the next frame, in the order asked; one asked
    /// for while they are applied (from an onEnter) waits for the frame after. A transition scene
    /// wrapping the new scene may be passed (see Transition.h); a change asked for while a transition
    /// runs completes that transition at once first. The scene is retained while it is pending.
    /// Without a transition: the old scene gets onExit (and cleanup unless it was pushed over), then the
    /// new one onEnter and onEnterTransitionDidFinish.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    /// The running scene is exited but kept under the new one, without cleanup.
    void pushScene(Scene* scene);
    /// The top scene exits and is cleaned up; the one under it enters again. Popping the last scene ends.
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    /// Scene stack depth (running scene included).
    std::size_t sceneCount() const { return _sceneStack.size(); }

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    /// One frame of dt seconds (backends call it at the frame interval).
    void mainLoop(float dt);
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    /// Draws the running scene into `renderer` (the frame loop does this; screenshots too).
    void drawScene(Renderer& renderer);
    uint64_t frameCount() const { return _frames; }
    /// Seconds of game time run so far (sum of unpaused frame times).
    double totalTime() const { return _totalTime; }

    /// Ends the running scene (exit and cleanup), drops the stack and pending changes and drains the
    /// release pool. Called during a frame, the teardown waits for the end of that frame (isEnded() is
    /// true at once). Later scene changes are ignored until reset(); backends stop their loop.
    void end();
    bool isEnded() const { return _ended; }
    /// end() and a fresh state, for tests.
    void reset();

    /// Used by transitions when they end: `scene` (already entered) becomes the running scene at the
    /// start of the next frame, in place of the transition, with no further lifecycle calls.
    void setNextScene(Scene* scene);

private:
    enum class RequestKind { Replace, Push, Pop, FinishTransition };
    struct Request {
        RequestKind kind;
        Scene* scene;  // retained; nullptr for Pop
    };

    /// Makes the action manager and the event dispatcher, which install themselves as every node's hooks.
    Director();
    void request(RequestKind kind, Scene* scene);
    void applyPendingScene();
    void applyRequest(const Request& request);
    void changeTo(Scene* scene, bool keepOutgoing);
    void pop();
    void completeTransition(Scene* transition);
    void finishTransitionNow();
    void tearDown();

    WindowView* _view = nullptr;  // retained
    Renderer* _renderer = nullptr;
    Scene* _runningScene = nullptr;
    std::vector<Request> _requests;   // applied in order at the start of the next frame
    std::vector<Scene*> _sceneStack;  // retained; the top is the running scene
    bool _displayStats = false;
    float _animationInterval = 1.0f / 60;
    bool _paused = false;
    bool _skipNextDt = false;
    bool _inFrame = false;
    bool _endPending = false;
    bool _sceneDropped = false;  // a scene was let go this frame: its pictures go at the frame's end
    bool _ended = false;
    uint64_t _frames = 0;
    double _totalTime = 0;
};

}  // namespace engine
