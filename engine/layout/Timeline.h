// engine/layout/Timeline.h: a layout file's keyframe animation, run as an action on a node tree.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
struct TimelineDesc;
struct TimelineTrack;
}  // namespace detail

/// Keyframe tracks over named nodes, with named animations (frame ranges, both ends included).
/// Get one from LayoutReader::createTimeline (a fresh, independent copy each call), tell it what to play,
/// and run it with `node->runAction(timeline)`. When it starts on a node, each track finds its node by
/// name below that node (depth first, the first match; "" is the node itself); tracks whose node is not
/// there are skipped, so a timeline can run on a tree loaded from another file. The state of the current
/// frame is applied at start and after every step and go-to.
///
/// Time: frames advance by dt x fps x speed per step (fractional frames interpolate). A once-play stops
/// at its end frame; a looped play wraps from its end back to its start (the loop lasts end - start
/// frames). Reaching the end frame calls, in this order, the end callback of the named animation being
/// played (when one is set for it) and the last-frame callback; when the first starts another play or
/// stops the timeline, the second is not called. A looped play calls them each time round (at most once
/// per step). Callbacks may remove the node or start another play: the timeline stays alive until the
/// step returns.
///
/// A timeline is never done: it stays on its node, ready for the next play, until the node stops its
/// actions or is cleaned up. To run it again after `stopAllActions`, hold it in a RefPtr meanwhile
/// (stopping releases the node's reference); its play state is kept, so
/// `gotoFrameAndPlay(0, true); node->stopAllActions(); node->runAction(timeline)` restarts a loop.
class Timeline : public Action {
public:
    /// Autoreleased; at frame 0, paused, speed 1. nullptr for a null description.
    static Timeline* create(std::shared_ptr<const detail::TimelineDesc> desc);

    /// Plays a named animation once or looped; an unknown name is logged and changes nothing.
    void play(const std::string& animationName, bool loop);
    /// Plays from `startFrame` to the last frame (getDuration), once or looped (back to `startFrame`).
    void gotoFrameAndPlay(int startFrame, bool loop);
    /// Plays the range startFrame..endFrame, once or looped.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    /// Shows `frame` and stops there (the range becomes that frame alone).
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }

    /// Factor on the frame rate, 0 or more (1000 reaches the end of any range in one step).
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return _speed; }

    int getCurrentFrame() const;
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    /// The last frame of the timeline.
    int getDuration() const;
    float getFrameRate() const;
    bool isAnimationInfoExists(const std::string& name) const { return hasAnimation(name); }
    bool hasAnimation(const std::string& name) const;
    /// The name of the named animation being played, or "" for a frame range.
    const std::string& getPlayingAnimationName() const { return _animationName; }

    /// Called when the animation `name` reaches its end while it is what plays; an empty function removes it.
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> callback);
    /// Called when what plays reaches its end frame; an empty function removes it.
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }

    Timeline* clone() const override;
    Timeline* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    Timeline() = default;
    ~Timeline() override;
    bool init(std::shared_ptr<const detail::TimelineDesc> desc);
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);

private:
    struct Binding {
        const detail::TimelineTrack* track = nullptr;
        RefPtr<Node> node;                        // kept alive while bound, even if it leaves the tree
        const std::string* shownFrame = nullptr;  // last sprite frame set by a frame track
    };

    void startRange(int startFrame, int endFrame, bool loop, const std::string& animationName);
    void bindTracks();
    void applyCurrentFrame();
    void applyTrack(Binding& binding, double frame);
    void reachEnd();

    std::shared_ptr<const detail::TimelineDesc> _desc;
    std::vector<Binding> _bindings;
    double _frame = 0;  // current time in frames
    int _startFrame = 0;
    int _endFrame = 0;
    bool _loop = false;
    bool _playing = false;
    float _speed = 1;
    std::string _animationName;
    unsigned _playCount = 0;  // raised by every play and go-to, so callbacks can tell they started another
    std::map<std::string, std::function<void()>> _animationEndCallbacks;
    std::function<void()> _lastFrameCallback;
};

}  // namespace engine
