// engine/director/Transition.cpp: the transition stages, the fade through colour and the flat page turn.
#include "engine/director/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Frame times add up with rounding errors: 60 frames of 1/60 s end a 1 s transition.
constexpr double kProgressSlack = 1e-5;

}  // namespace

// --- TransitionScene -----------------------------------------------------------------------------

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    // Still set only if the outgoing scene never exited; exitOutgoing() clears it.
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float seconds, Scene* scene) {
    if (!scene) {
        Log::error("director", "transition to a null scene");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative duration becomes 0, which getProgress() reports as complete, so the first update
    // finishes the transition.
    _durationSeconds = std::max(0.0f, seconds);
    _inScene = scene;
    _inScene->retain();
    return true;
}

float TransitionScene::getProgress() const {
    if (_durationSeconds <= 0) return 1;
    double progress = _elapsedSeconds / _durationSeconds;
    // The slack applies to the fraction and not to seconds: 0.999995 already counts as 1.
    return progress >= 1 - kProgressSlack ? 1.0f : static_cast<float>(progress);
}

void TransitionScene::start(Scene* outgoing, bool cleanupOutgoing) {
    // Retaining before releasing keeps the scene alive if it is passed twice. No hook runs here;
    // they begin in onEnter(), so the director calls start() first.
    if (outgoing) outgoing->retain();
    if (_outScene) _outScene->release();
    _outScene = outgoing;
    _cleanupOutgoing = cleanupOutgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Input stays off until finish() turns it on again.
    EventDispatcher::instance().setEnabled(false);
    if (_outScene) _outScene->onExitTransitionDidStart();
    if (entersAtStart()) enterIncoming();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsedSeconds += dt;
    float progress = getProgress();
    // Subclasses get the final value 1 before finish() runs, so the last frame is drawn in its end
    // position.
    onProgress(progress);
    if (progress >= 1) finish();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    // The scenes go first, so the transition's own content is drawn over them.
    drawScenes(renderer, parentWorld);
    Scene::visit(renderer, parentWorld);
}

void TransitionScene::exitOutgoing() {
    if (_outExited) return;
    // Marked before the hooks, so a nested call returns at once. It is also set when there is no
    // outgoing scene, which lets the fade switch to the incoming one.
    _outExited = true;
    if (!_outScene) return;
    Scene* outgoing = _outScene;
    // Cleared before onExit(), so getOutScene() gives nullptr from here on; the local pointer
    // carries the reference until the release.
    _outScene = nullptr;
    outgoing->onExit();
    if (_cleanupOutgoing) outgoing->cleanup();
    outgoing->release();
}

void TransitionScene::enterIncoming() {
    if (_inEntered) return;
    _inEntered = true;
    _inScene->onEnter();
}

void TransitionScene::finish() {
    if (_finished) return;
    // Either stage may have run already and is then skipped. A fade cut short before its midpoint
    // runs both here, exit before enter.
    exitOutgoing();
    enterIncoming();
    // Set before the last hook, so a finish requested from inside it does nothing.
    _finished = true;
    EventDispatcher::instance().setEnabled(true);
    _inScene->onEnterTransitionDidFinish();
    // This only queues the swap; the transition remains the running scene and is still drawn this
    // frame.
    Director::instance().setNextScene(_inScene);
}

void TransitionScene::finishNow() { finish(); }

// --- TransitionFade ------------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float seconds, Scene* scene, Color3B color) {
    auto* fade = new TransitionFade();
    return createWithInit(fade, fade->init(seconds, scene, color));
}

bool TransitionFade::init(float seconds, Scene* scene, Color3B color) {
    if (!initWithDuration(seconds, scene)) return false;
    _color = color;
    return true;
}

void TransitionFade::onProgress(float progress) {
    // The slack lets a sum of frame times just under one half still switch the scenes on that
    // frame.
    if (progress >= 0.5f - kProgressSlack) {
        exitOutgoing();
        enterIncoming();
    }
    // Rises to 1 at the midpoint and falls back: progress 0.25 and 0.75 both give 0.5, an opacity
    // of 128, and 0.5 gives 255.
    float coverage = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    _overlayOpacity = static_cast<uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255));
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& parentWorld) {
    // Follows the exit flag and not the progress, so an exited scene is never drawn.
    if (!hasOutgoingExited()) {
        if (_outScene) _outScene->visit(renderer, parentWorld);
    } else {
        _inScene->visit(renderer, parentWorld);
    }
    if (_overlayOpacity == 0) return;
    Size size = getContentSize();  // a scene's size: the design size
    Color4B color(_color, _overlayOpacity);
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = parentWorld.apply(Vec2(x, y));
        return Vertex{p.x, p.y, u, v, color};
    };
    // The corners pass through the parent transform, so the colour covers the same area as the
    // scene; v runs against y.
    Quad quad{corner(0, 0, 0, 1), corner(size.width, 0, 1, 1), corner(0, size.height, 0, 0),
              corner(size.width, size.height, 1, 0)};
    renderer.drawQuads(nullptr, &quad, 1, BlendMode::Normal);
}

// --- TransitionPageTurn --------------------------------------------------------------------------

TransitionPageTurn* TransitionPageTurn::create(float seconds, Scene* scene, bool backwards) {
    auto* turn = new TransitionPageTurn();
    return createWithInit(turn, turn->init(seconds, scene, backwards));
}

bool TransitionPageTurn::init(float seconds, Scene* scene, bool backwards) {
    if (!initWithDuration(seconds, scene)) return false;
    _backwards = backwards;
    // Places the incoming scene outside before the first draw; with the default offset of 0 it
    // would cover the outgoing one at once.
    onProgress(0);
    return true;
}

void TransitionPageTurn::onProgress(float progress) {
    float width = getContentSize().width;
    // Fast at first, then slowing: at progress 0.5 eased is 0.75, so a width of 480 leaves an
    // offset of 120, or -120 when backwards.
    float eased = 1 - (1 - progress) * (1 - progress);
    _offsetX = (_backwards ? -width : width) * (1 - eased);
}

void TransitionPageTurn::drawScenes(Renderer& renderer, const AffineTransform& parentWorld) {
    if (_outScene) _outScene->visit(renderer, parentWorld);
    // Drawn second so that it covers the outgoing scene as it slides in.
    _inScene->visit(renderer, parentWorld * AffineTransform::translation(_offsetX, 0));
}

}  // namespace engine
