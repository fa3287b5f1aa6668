// engine/layout/Timeline.cpp: playing timelines: ranges, loops, speed, callbacks, applying track values.
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/layout/detail/LayoutDocument.h"
#include "engine/layout/detail/TrackValues.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
/// Frame times are sums of many small steps: this much below a whole frame still counts as reaching it.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

// Plays a shared, read-only timeline description on a node tree. Starting on a target binds each
// track to a node; step then moves a fractional frame position through the current range and
// applies the tracks' values at it. Ranges can be chosen before there is a target, since
// startRange only records them and finds no bindings to apply. End callbacks run last in a step,
// after the final values are set, because they may start another range or remove the node.
Timeline* Timeline::create(std::shared_ptr<const detail::TimelineDesc> desc) {
    return createWithInit(new (std::nothrow) Timeline(), std::move(desc));
}

Timeline::~Timeline() = default;

bool Timeline::init(std::shared_ptr<const detail::TimelineDesc> desc) {
    // The other methods use _desc without checking it, so a null description has to be refused
    // here.
    if (!desc) return false;
    _desc = std::move(desc);
    return true;
}

Timeline* Timeline::clone() const {
    Timeline* copy = withTagOf(create(_desc), *this);
    // Speed is the only play setting copied here; the range, the position and the callbacks are
    // not.
    if (copy) copy->_speed = _speed;
    return copy;
}

Timeline* Timeline::reverse() const {
    return clone();
}

int Timeline::getDuration() const {
    return _desc->duration;
}
float Timeline::getFrameRate() const {
    return _desc->fps;
}
bool Timeline::hasAnimation(const std::string& name) const {
    return _desc->findAnimation(name) != nullptr;
}

int Timeline::getCurrentFrame() const {
    // Rounds down, with the tolerance added first: 11.99995 reads as 12, but 11.9 as 11.
    return static_cast<int>(std::floor(_frame + kFrameEpsilon));
}

void Timeline::setTimeSpeed(float speed) {
    // Negative speeds become 0, which holds the position still, and NaN or infinity becomes 1, so
    // _frame stays finite and never runs backwards.
    _speed = std::isfinite(speed) ? std::max(0.f, speed) : 1.f;
}

void Timeline::setAnimationEndCallFunc(const std::string& name, std::function<void()> callback) {
    // An empty callback removes the entry, so those stored can be called without a check.
    if (callback) {
        _animationEndCallbacks[name] = std::move(callback);
    } else {
        _animationEndCallbacks.erase(name);
    }
}

void Timeline::play(const std::string& animationName, bool loop) {
    const detail::AnimationInfo* animation = _desc->findAnimation(animationName);
    if (!animation) {
        Log::warning("layout", "timeline has no animation \"%s\"", animationName.c_str());
        // An unknown name leaves whatever is playing as it was.
        return;
    }
    startRange(animation->startFrame, animation->endFrame, loop, animation->name);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame = std::clamp(startFrame, 0, _desc->duration);
    // The empty name marks a range that is no named animation, so only the last-frame callback can
    // fire at its end.
    startRange(startFrame, _desc->duration, loop, "");
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startFrame = std::max(0, startFrame);
    // An end before the start is raised to it, so 30 to 10 becomes the single frame 30. The end is
    // not limited to the duration.
    startRange(startFrame, std::max(startFrame, endFrame), loop, "");
}

void Timeline::gotoFrameAndPause(int frame) {
    frame = std::max(0, frame);
    startRange(frame, frame, false, "");
    // Must follow startRange, which turns playing on. As step then returns early, no end callback
    // fires.
    _playing = false;
}

void Timeline::startRange(int startFrame, int endFrame, bool loop, const std::string& animationName) {
    // Lets reachEnd notice that a callback started another range.
    ++_playCount;
    _startFrame = startFrame;
    _endFrame = endFrame;
    _frame = startFrame;
    // A looped range of one frame would "end" on every step; it plays once instead.
    _loop = loop && endFrame > startFrame;
    _playing = true;
    _animationName = animationName;
    applyCurrentFrame();
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Tracks are bound before the frame is applied, so the node shows the current frame at once
    // instead of after the first step.
    bindTracks();
    applyCurrentFrame();
}

void Timeline::stop() {
    // Without bindings, a range chosen after this moves no node until the timeline starts on a
    // target again.
    _bindings.clear();
    Action::stop();
}

void Timeline::bindTracks() {
    _bindings.clear();
    if (!_target) return;
    for (const detail::TimelineTrack& track : _desc->tracks) {
        // An empty target name means the node the timeline runs on. Names are resolved only here,
        // so nodes added later are not picked up.
        Node* node = track.target.empty() ? _target : _target->findByName(track.target);
        if (!node) {
            Log::debug("layout", "timeline track for \"%s\" skipped: no such node under \"%s\"",
                       track.target.c_str(), _target->getName().c_str());
            continue;
        }
        // The track pointer stays valid because _desc keeps the description alive. The null shown
        // frame makes the first picture count as a change.
        _bindings.push_back(Binding{&track, node, nullptr});
    }
}

void Timeline::step(float dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (!_playing || !_target || !(dt > 0)) return;
    _frame += static_cast<double>(dt) * _desc->fps * _speed;
    bool reached = _frame >= _endFrame - kFrameEpsilon;
    if (reached) {
        if (_loop) {
            // The end frame shows as the start frame (a seamless loop); the overshoot carries over.
            double overshoot = std::max(0.0, _frame - _endFrame);
            // In a looped range 10 to 20, a position of 23.5 overshoots by 3.5 and continues at
            // 13.5; 45 overshoots by 25, and fmod brings it to 15. startRange allows loops only
            // for ranges longer than one frame, so the divisor is never 0. However many rounds one
            // step covers, the end is reported once.
            _frame = _startFrame + std::fmod(overshoot, static_cast<double>(_endFrame - _startFrame));
        } else {
            // Set exactly to the end, so the last values are shown whatever the size of the step.
            _frame = _endFrame;
            _playing = false;
        }
    }
    applyCurrentFrame();
    // reached is kept from before the wrap, as _frame no longer tells.
    if (reached) reachEnd();
}

void Timeline::reachEnd() {
    RefPtr<Timeline> keepAlive(this);  // a callback may remove the node and with it this action
    unsigned playCount = _playCount;
    if (!_animationName.empty()) {
        auto found = _animationEndCallbacks.find(_animationName);
        if (found != _animationEndCallbacks.end()) {
            std::function<void()> callback = found->second;  // a copy: the callback may replace itself
            callback();
        }
    }
    // If the named callback started another range or stopped the timeline, this end is out of date
    // and the last-frame callback is skipped.
    if (playCount != _playCount || !_target) return;
    std::function<void()> callback = _lastFrameCallback;
    if (callback) callback();
}

void Timeline::applyCurrentFrame() {
    // A time within a hair of a whole frame shows that frame exactly (keys sit on whole frames).
    double whole = std::round(_frame);
    // 11.99996 is looked up as 12, so a key on frame 12 already counts; 11.5 stays between frames.
    double frame = std::abs(_frame - whole) < kFrameEpsilon ? whole : _frame;
    for (Binding& binding : _bindings) applyTrack(binding, frame);
}

void Timeline::applyTrack(Binding& binding, double frame) {
    const detail::TimelineTrack& track = *binding.track;
    Node* node = binding.node.get();
    detail::TrackValue value = detail::valueAt(track, frame);
    switch (track.property) {
        case detail::TrackProperty::Position:
            node->setPosition(value.numbers[0], value.numbers[1]);
            break;
        case detail::TrackProperty::Scale:
            node->setScale(value.numbers[0], value.numbers[1]);
            break;
        case detail::TrackProperty::Rotation:
            node->setRotation(value.numbers[0]);
            break;
        case detail::TrackProperty::Opacity:
            node->setOpacity(detail::toByte(value.numbers[0]));
            break;
        case detail::TrackProperty::Visible:
            // Visibility is a number in the track, and one half or more shows the node.
            node->setVisible(value.numbers[0] >= 0.5f);
            break;
        case detail::TrackProperty::Color:
            node->setColor(Color3B{detail::toByte(value.numbers[0]), detail::toByte(value.numbers[1]),
                                   detail::toByte(value.numbers[2])});
            break;
        case detail::TrackProperty::Frame:
            // Set only on change: a frame lookup per step would be wasted work.
            if (binding.shownFrame != value.frameName) {
                binding.shownFrame = value.frameName;
                detail::showSpriteFrame(node, *value.frameName);
            }
            break;
        case detail::TrackProperty::Z: {
            // The cast drops the fraction, so 2.9 gives 2, and the order is set only when that
            // whole number differs from the node's.
            int z = static_cast<int>(value.numbers[0]);
            if (node->getLocalZOrder() != z) node->setLocalZOrder(z);
            break;
        }
    }
}

}  // namespace engine
