// engine/action/IntervalActions.cpp: move, scale, rotate, fade, tint, delay and Bezier moves.
#include "engine/action/IntervalActions.h"

#include <cmath>

#include "engine/action/detail/ActionHelpers.h"
#include "engine/scene/Node.h"

namespace engine {

using detail::lerp;
using detail::lerpChannel;

// --- MoveBy / MoveTo -----------------------------------------------------------------------------

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
    auto* action = new MoveBy();
    return createWithInit(action, action->initWithDelta(seconds, delta));
}

bool MoveBy::initWithDelta(float seconds, Vec2 delta) {
    // The delta is only stored here; the positions it works from are read in startWithTarget, so
    // one action can be created well before its node reaches its place. The result of
    // initWithDuration is what create hands to createWithInit.
    _delta = delta;
    return initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const {
    return withTagOf(create(_duration, _delta), *this);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both positions begin equal, so the first update finds no outside movement to add. The target
    // must not be null here, although update tolerates a missing one.
    _startPosition = _previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever moved the node since our last step moves our start too.
    _startPosition += _target->getPosition() - _previousPosition;
    // For example, with start x 10 and delta 100, t = 0.5 gives 60. If other code then adds 5, the
    // node stands at 65, the start becomes 10 + (65 - 60) = 15, and t = 0.6 gives 75.
    Vec2 position = _startPosition + _delta * t;
    _target->setPosition(position);
    // Without this the next step would take our own progress for outside movement and add it to
    // the start a second time.
    _previousPosition = position;
}

MoveTo* MoveTo::create(float seconds, Vec2 position) {
    auto* action = new MoveTo();
    return createWithInit(action, action->initWithPosition(seconds, position));
}

bool MoveTo::initWithPosition(float seconds, Vec2 position) {
    _endPosition = position;
    return initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const {
    return withTagOf(create(_duration, _endPosition), *this);
}
MoveTo* MoveTo::reverse() const {
    return clone();
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the start is kept, with no previous position as in MoveBy, so whatever else moves the
    // node during the run is overwritten by the next update.
    _startPosition = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target) return;
    // The end is assigned directly because the float formula can miss it: from 100000000 to 1 the
    // difference rounds to -100000000, and the sum would give 0 instead of 1.
    _target->setPosition(t == 1 ? _endPosition : _startPosition + (_endPosition - _startPosition) * t);
}

// --- ScaleTo / ScaleBy ---------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return createWithInit(action, action->initWithScale(seconds, scaleX, scaleY));
}

bool ScaleTo::initWithScale(float seconds, float scaleX, float scaleY) {
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return initWithDuration(seconds);
}

ScaleTo* ScaleTo::clone() const {
    return withTagOf(create(_duration, _endScaleX, _endScaleY), *this);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so earlier actions on the node are taken into
    // account.
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    if (t == 1) {
        _target->setScale(_endScaleX, _endScaleY);
        return;
    }
    // The axes are interpolated separately: x from 1 to 3 is 1.5 at t = 0.25, whatever y does.
    _target->setScale(lerp(_startScaleX, _endScaleX, t), lerp(_startScaleY, _endScaleY, t));
}

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->_factorX = factorX;
    action->_factorY = factorY;
    // The factors passed here only fill the end scales until startWithTarget replaces them with
    // real ones.
    return createWithInit(action, action->initWithScale(seconds, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    // Uses the factors and not the end scales, which after a start hold absolute values for one
    // particular node.
    return withTagOf(create(_duration, _factorX, _factorY), *this);
}

ScaleBy* ScaleBy::reverse() const {
    // Dividing by a zero factor would give an infinite scale. One zero is enough to make the whole
    // reverse a clone, so the other axis isn't inverted either. Otherwise a factor of 2 becomes
    // 0.5.
    if (_factorX == 0 || _factorY == 0) return clone();
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, since it reads the start scales multiplied below. From a scale of 1.5 a
    // factor of 2 ends at 3; started again from there, it ends at 6. The inherited update then
    // interpolates to these ends.
    ScaleTo::startWithTarget(target);
    _endScaleX = _startScaleX * _factorX;
    _endScaleY = _startScaleY * _factorY;
}

// --- RotateTo / RotateBy -------------------------------------------------------------------------

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* action = new RotateTo();
    return createWithInit(action, action->initWithAngle(seconds, degrees));
}

bool RotateTo::initWithAngle(float seconds, float degrees) {
    _endDegrees = degrees;
    return initWithDuration(seconds);
}

RotateTo* RotateTo::clone() const {
    return withTagOf(create(_duration, _endDegrees), *this);
}
RotateTo* RotateTo::reverse() const {
    return clone();
}

// Works out the turn once, from the angle at the start. From 350 to 10 the plain difference is
// -340, and std::remainder turns it into +20, so the node goes on through 360 instead of spinning
// back.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startDegrees = target->getRotation();
    // The short way round: the turn lies in -180..180.
    _deltaDegrees = std::remainder(_endDegrees - _startDegrees, 360.0f);
}

void RotateTo::update(float t) {
    if (!_target) return;
    // On the way the angle may leave the range of the end value: from 350 to 10 it climbs towards
    // 370, then the last step stores 10, which is the same orientation.
    _target->setRotation(t == 1 ? _endDegrees : _startDegrees + _deltaDegrees * t);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* action = new RotateBy();
    return createWithInit(action, action->initWithAngle(seconds, degrees));
}

bool RotateBy::initWithAngle(float seconds, float degrees) {
    _deltaDegrees = degrees;
    return initWithDuration(seconds);
}

RotateBy* RotateBy::clone() const {
    return withTagOf(create(_duration, _deltaDegrees), *this);
}
RotateBy* RotateBy::reverse() const {
    // Negating the turn is enough, because the start angle is read afresh when the reverse starts.
    return create(_duration, -_deltaDegrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startDegrees = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start angle and not the current one, so rotation set by other code
    // meanwhile is overwritten. A turn of 40 from 350 ends at 390, not 30.
    if (_target) _target->setRotation(_startDegrees + _deltaDegrees * t);
}

// --- FadeTo / FadeIn / FadeOut -------------------------------------------------------------------

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* action = new FadeTo();
    return createWithInit(action, action->initWithOpacity(seconds, opacity));
}

bool FadeTo::initWithOpacity(float seconds, uint8_t opacity) {
    _endOpacity = opacity;
    return initWithDuration(seconds);
}

FadeTo* FadeTo::clone() const {
    return withTagOf(create(_duration, _endOpacity), *this);
}
FadeTo* FadeTo::reverse() const {
    return clone();
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at whatever opacity the node has now; this matters for FadeIn and FadeOut
    // too, which inherit this method.
    _startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    // Interpolation runs in float and is then rounded: from 255 to 0, t = 0.5 gives 127.5, which
    // becomes 128.
    _target->setOpacity(t == 1 ? _endOpacity : lerpChannel(_startOpacity, _endOpacity, t));
}

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    // Sets only the end value. The node isn't made transparent first, so one that is already at
    // 255 shows no change.
    return createWithInit(action, action->initWithOpacity(seconds, 255));
}
FadeIn* FadeIn::clone() const {
    return withTagOf(create(_duration), *this);
}
FadeTo* FadeIn::reverse() const {
    // Goes to 0 rather than to the opacity the node had before the FadeIn, which isn't passed on.
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    return createWithInit(action, action->initWithOpacity(seconds, 0));
}
FadeOut* FadeOut::clone() const {
    return withTagOf(create(_duration), *this);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// --- TintTo / TintBy -----------------------------------------------------------------------------

TintTo* TintTo::create(float seconds, Color3B color) {
    auto* action = new TintTo();
    return createWithInit(action, action->initWithColor(seconds, color));
}

bool TintTo::initWithColor(float seconds, Color3B color) {
    _endColor = color;
    return initWithDuration(seconds);
}

TintTo* TintTo::clone() const {
    return withTagOf(create(_duration, _endColor), *this);
}
TintTo* TintTo::reverse() const {
    return clone();
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Held fixed for the whole run, so each step is computed from the same base and rounding
    // errors don't build up.
    _startColor = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    if (t == 1) {
        _target->setColor(_endColor);
        return;
    }
    // Each channel is rounded and clamped by itself, so a t outside 0..1 can't wrap a channel
    // round.
    _target->setColor({lerpChannel(_startColor.r, _endColor.r, t), lerpChannel(_startColor.g, _endColor.g, t),
                       lerpChannel(_startColor.b, _endColor.b, t)});
}

TintBy* TintBy::create(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    auto* action = new TintBy();
    return createWithInit(action, action->initWithDelta(seconds, deltaR, deltaG, deltaB));
}

bool TintBy::initWithDelta(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    _deltaR = deltaR;
    _deltaG = deltaG;
    _deltaB = deltaB;
    return initWithDuration(seconds);
}

TintBy* TintBy::clone() const {
    return withTagOf(create(_duration, _deltaR, _deltaG, _deltaB), *this);
}
TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back. The reverse restores the colour
    // only if no channel was clamped: 200 plus 100 stops at 255, and the reverse then takes it to
    // 155.
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startColor = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // The channel's end is formed in float, where it may lie outside 0..255; only the interpolated
    // value is clamped. From 200 with a delta of 100, t = 0.5 gives 250, while t = 0.6 gives 260,
    // kept at 255. The channel thus reaches its limit early and stays there.
    auto channel = [t](uint8_t start, int16_t delta) {
        return lerpChannel(start, static_cast<float>(start) + delta, t);
    };
    _target->setColor(
        {channel(_startColor.r, _deltaR), channel(_startColor.g, _deltaG), channel(_startColor.b, _deltaB)});
}

// --- DelayTime -----------------------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    // The duration is the whole state, and there is no update override because no property of the
    // node changes.
    return createWithInit(action, action->initWithDuration(seconds));
}
DelayTime* DelayTime::clone() const {
    return withTagOf(create(_duration), *this);
}
DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

// --- BezierBy / BezierTo -------------------------------------------------------------------------

Vec2 BezierBy::bezierOffset(const BezierConfig& c, float t) {
    float u = 1 - t;
    // The start point's weight, u cubed, is left out because the start is offset zero. At t = 0.5
    // the weights are 0.375, 0.375 and 0.125. At t = 1 u is 0, which leaves exactly the end
    // position.
    float b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
    return c.controlPoint1 * b1 + c.controlPoint2 * b2 + c.endPosition * b3;
}

BezierBy* BezierBy::create(float seconds, const BezierConfig& config) {
    auto* action = new BezierBy();
    return createWithInit(action, action->initWithConfig(seconds, config));
}

bool BezierBy::initWithConfig(float seconds, const BezierConfig& config) {
    _config = config;
    return initWithDuration(seconds);
}

BezierBy* BezierBy::clone() const {
    return withTagOf(create(_duration, _config), *this);
}

BezierBy* BezierBy::reverse() const {
    // The same curve from its end back to its start, relative to the end.
    BezierConfig back{_config.controlPoint2 - _config.endPosition,
                      _config.controlPoint1 - _config.endPosition, -_config.endPosition};
    // For example, control points (0, 50) and (100, 50) with end (100, 0) become (0, 50) and
    // (-100, 50) with end (-100, 0). The control points swap places because the curve is now met
    // from its other end.
    return create(_duration, back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal at first for the same reason as in MoveBy: the first update must see no outside shift.
    _startPosition = _previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    // Adds what others moved the node by since our last step, so the whole remaining curve shifts
    // with it and keeps its shape.
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 position = _startPosition + bezierOffset(_config, t);
    _target->setPosition(position);
    _previousPosition = position;
}

BezierTo* BezierTo::create(float seconds, const BezierConfig& config) {
    auto* action = new BezierTo();
    // The absolute points are kept apart because startWithTarget overwrites _config with relative
    // ones. Until then _config holds the absolute points too.
    action->_toConfig = config;
    return createWithInit(action, action->initWithConfig(seconds, config));
}

BezierTo* BezierTo::clone() const {
    // Passing _config here would be wrong after a start, as its points are then relative to this
    // node's start position.
    return withTagOf(create(_duration, _toConfig), *this);
}
BezierTo* BezierTo::reverse() const {
    return clone();
}

void BezierTo::startWithTarget(Node* target) {
    // Must run first: it sets _startPosition, which the lines below subtract. From (10, 10) an
    // absolute end of (110, 10) becomes the offset (100, 0). Working from _toConfig each time lets
    // the action start again from another place.
    BezierBy::startWithTarget(target);
    _initialStart = _startPosition;
    _config = {_toConfig.controlPoint1 - _startPosition, _toConfig.controlPoint2 - _startPosition,
               _toConfig.endPosition - _startPosition};
}

void BezierTo::update(float t) {
    // Does the move and may shift _startPosition, so the comparison with _initialStart has to come
    // after it. If other code moved the node by (5, 0), the two differ and the end stays shifted
    // by that much.
    BezierBy::update(t);
    // Undisturbed, end exactly on the end point rather than on start + (end - start).
    if (_target && t == 1 && _startPosition == _initialStart) {
        _target->setPosition(_toConfig.endPosition);
        // Kept equal to the position just set, or a further update would count this small
        // correction as outside movement.
        _previousPosition = _toConfig.endPosition;
    }
}

}  // namespace engine
