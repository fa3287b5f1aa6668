// engine/director/Transition.h: scenes that carry the change from one scene to the next over time.
//
// A transition wraps the incoming scene and is handed to the director in its place
// (`replaceScene(TransitionFade::create(1, next, Color3B::BLACK))`). While it runs, input is off.
// The hooks run in this order:
//   outgoing->onExitTransitionDidStart()   when the transition starts;
//   outgoing->onExit() (and cleanup() when replacing; a pushed scene is only exited);
//   incoming->onEnter();                   fade: both at the midpoint; page turn: at the start;
//   incoming->onEnterTransitionDidFinish() when the transition ends; the incoming scene then takes
//                                          the transition's place from the next frame on.
// A scene change asked for while a transition runs completes it at once first.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _durationSeconds; }
    /// Progress 0..1 of the transition so far.
    float getProgress() const;
    bool isFinished() const { return _finished; }
    const char* kindName() const override { return "Transition"; }

    /// Called by the director as it starts the transition from `outgoing` (nullptr for the first scene).
    /// With `cleanupOutgoing` (replace) the outgoing scene is cleaned up when it exits.
    void start(Scene* outgoing, bool cleanupOutgoing);
    /// Runs every hook still due at once (a newer scene change cut the transition short).
    void finishNow();

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    bool initWithDuration(float seconds, Scene* scene);
    /// Whether the incoming scene enters when the transition starts (else at the switch point).
    virtual bool entersAtStart() const { return false; }
    /// Called every frame with the progress 0..1, after the time was added.
    virtual void onProgress(float progress) = 0;
    /// Draws the scenes at this progress.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentWorld) = 0;

    /// The stages: the outgoing scene exits, the incoming one enters, the transition ends. Each runs once.
    void exitOutgoing();
    void enterIncoming();
    void finish();
    bool hasOutgoingExited() const { return _outExited; }

    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained until it exits
    float _durationSeconds = 0;
    double _elapsedSeconds = 0;

private:
    bool _cleanupOutgoing = true;
    bool _outExited = false;
    bool _inEntered = false;
    bool _finished = false;
};

/// Fade through a colour: the first half shows the outgoing scene under a rising colour, the scenes
/// switch at the midpoint, the second half shows the incoming scene under a falling colour.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* scene, Color3B color = Color3B::BLACK);
    const char* kindName() const override { return "TransitionFade"; }
    /// Opacity 0..255 of the colour over the scene at this moment.
    uint8_t getOverlayOpacity() const { return _overlayOpacity; }

protected:
    TransitionFade() = default;
    bool init(float seconds, Scene* scene, Color3B color);
    void onProgress(float progress) override;
    void drawScenes(Renderer& renderer, const AffineTransform& parentWorld) override;

private:
    Color3B _color = Color3B::BLACK;
    uint8_t _overlayOpacity = 0;
};

/// The page turn, drawn flat: the incoming scene slides over the outgoing one, from the right edge
/// (from the left edge when `backwards`), eased out. The incoming scene enters at the start, the outgoing
/// one exits at the end.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float seconds, Scene* scene, bool backwards);
    const char* kindName() const override { return "TransitionPageTurn"; }
    /// The incoming scene's horizontal offset in points at this moment.
    float getIncomingOffset() const { return _offsetX; }

protected:
    TransitionPageTurn() = default;
    bool init(float seconds, Scene* scene, bool backwards);
    bool entersAtStart() const override { return true; }
    void onProgress(float progress) override;
    void drawScenes(Renderer& renderer, const AffineTransform& parentWorld) override;

private:
    bool _backwards = false;
    float _offsetX = 0;
};

}  // namespace engine
