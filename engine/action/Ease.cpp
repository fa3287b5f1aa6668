// engine/action/Ease.cpp: the easing curves (the usual Penner formulas) and the ease wrapper actions.
#include "engine/action/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {


namespace {

// Turns linear progress into eased progress and feeds it to a wrapped interval action. The public
// ease functions settle the end points and the elastic period, then curve picks the formula for
// the kind. ActionEase and EaseRateAction retain their inner action, take over its duration and
// pass start and stop on to it, so only the progress value differs from running it bare. The name
// table serves lookups in both directions.
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing past their ends.
constexpr float kBackOvershoot = 1.70158f;

// Indexed by the value of EaseKind, so the order must match the enum. A kind added without a name
// here would leave a null pointer at the end of the table, which easeKindFromName would then
// compare against.
const char* const kNames[kEaseKindCount] = {
    "linear",    "sineIn",     "sineOut",     "sineInOut",    "quadIn",    "quadOut",    "quadInOut",
    "cubicIn",   "cubicOut",   "cubicInOut",  "quartIn",      "quartOut",  "quartInOut", "quintIn",
    "quintOut",  "quintInOut", "expoIn",      "expoOut",      "expoInOut", "circIn",     "circOut",
    "circInOut", "elasticIn",  "elasticOut",  "elasticInOut", "backIn",    "backOut",    "backInOut",
    "bounceIn",  "bounceOut",  "bounceInOut",
};

float powerIn(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
// powerIn mirrored in time and value: with power 2, t = 0.5 gives 1 - 0.25 = 0.75.
float powerOut(float t, int power) {
    return 1 - std::pow(1 - t, static_cast<float>(power));
}
float powerInOut(float t, int power) {
    // The factor 2^(power - 1) makes both halves meet at 0.5. With power 2, t = 0.25 gives 2 *
    // 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * powerIn(t, power)
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

// A sine wave whose swing grows towards the end. The shift by a quarter period puts the sine at -1
// when t reaches 1, so the curve arrives at 1. The period is a divisor and must not be 0; ease
// takes care of that.
float elasticIn(float t, float period) {
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
// The swing dies away instead: at 0 the sine is -1 and cancels the added 1, and towards the end
// the wave has shrunk to under a thousandth around 1.
float elasticOut(float t, float period) {
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elasticInOut(float t, float period) {
    float s = period / 4;
    // Maps the run to -1..1, so the sign tells the half. At the middle the wave is -1 and both
    // formulas give 0.5.
    t = t * 2 - 1;
    float wave = std::sin((t - s) * 2 * kPi / period);
    return t < 0 ? -0.5f * std::pow(2.0f, 10 * t) * wave : std::pow(2.0f, -10 * t) * wave * 0.5f + 1;
}

// Goes below 0 first, to about -0.1 near t = 0.42, before it climbs to 1.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
float backInOut(float t) {
    // The larger overshoot offsets part of the halving of each side's swing below. The two halves
    // still meet at 0.5 for any value of s.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s) + 2) / 2;
}

// Four pieces of one parabola, each shifted to its own lowest point. They touch 1 where they join:
// at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and the second starts at 0.25 + 0.75 = 1,
// then dips to 0.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The same bounces played backwards and upside down, so the small ones come first.
float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    return t < 0.5f ? bounceIn(t * 2) / 2 : bounceOut(t * 2 - 1) / 2 + 0.5f;
}

// Gives 2^-10, about 0.001, at t = 0 rather than 0; ease returns the ends itself, so this does not
// show as a jump off the start value.
float expoIn(float t) {
    return std::pow(2.0f, 10 * (t - 1));
}
float expoOut(float t) {
    return 1 - std::pow(2.0f, -10 * t);
}
float expoInOut(float t) {
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float circIn(float t) {
    // The max keeps the root real when t lies outside 0..1, as it can when this ease sits inside a
    // back or elastic one: t = 1.1 would otherwise take the root of -0.21 and give NaN.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float circOut(float t) {
    return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
}
float circInOut(float t) {
    // Each half is a quarter circle at half size; at t = 0.5 the second branch starts with t = -1
    // and gives 0.5.
    t *= 2;
    if (t < 1) return (1 - std::sqrt(std::max(0.0f, 1 - t * t))) / 2;
    t -= 2;
    return (std::sqrt(std::max(0.0f, 1 - t * t)) + 1) / 2;
}

// Only the elastic kinds read the period. The switch has no default label, so a compiler can warn
// about a kind without a case; a value outside the enum falls through to linear.
float curve(EaseKind kind, float t, float period) {
    switch (kind) {
        case EaseKind::Linear:
            return t;
        case EaseKind::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseKind::SineOut:
            return std::sin(t * kPi / 2);
        case EaseKind::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case EaseKind::QuadIn:
            return powerIn(t, 2);
        case EaseKind::QuadOut:
            return powerOut(t, 2);
        case EaseKind::QuadInOut:
            return powerInOut(t, 2);
        case EaseKind::CubicIn:
            return powerIn(t, 3);
        case EaseKind::CubicOut:
            return powerOut(t, 3);
        case EaseKind::CubicInOut:
            return powerInOut(t, 3);
        case EaseKind::QuartIn:
            return powerIn(t, 4);
        case EaseKind::QuartOut:
            return powerOut(t, 4);
        case EaseKind::QuartInOut:
            return powerInOut(t, 4);
        case EaseKind::QuintIn:
            return powerIn(t, 5);
        case EaseKind::QuintOut:
            return powerOut(t, 5);
        case EaseKind::QuintInOut:
            return powerInOut(t, 5);
        case EaseKind::ExpoIn:
            return expoIn(t);
        case EaseKind::ExpoOut:
            return expoOut(t);
        case EaseKind::ExpoInOut:
            return expoInOut(t);
        case EaseKind::CircIn:
            return circIn(t);
        case EaseKind::CircOut:
            return circOut(t);
        case EaseKind::CircInOut:
            return circInOut(t);
        case EaseKind::ElasticIn:
            return elasticIn(t, period);
        case EaseKind::ElasticOut:
            return elasticOut(t, period);
        case EaseKind::ElasticInOut:
            return elasticInOut(t, period);
        case EaseKind::BackIn:
            return backIn(t);
        case EaseKind::BackOut:
            return backOut(t);
        case EaseKind::BackInOut:
            return backInOut(t);
        case EaseKind::BounceIn:
            return bounceIn(t);
        case EaseKind::BounceOut:
            return bounceOut(t);
        case EaseKind::BounceInOut:
            return bounceInOut(t);
    }
    return t;
}

}  // namespace

float defaultElasticPeriod(EaseKind kind) {
    return kind == EaseKind::ElasticInOut ? 0.45f : 0.3f;
}

float ease(EaseKind kind, float t) {
    return ease(kind, t, defaultElasticPeriod(kind));
}

float ease(EaseKind kind, float t, float elasticPeriod) {
    // The ends are exact whatever the rounding of the formula, so eased actions end on their targets.
    if (t == 0 || t == 1) return t;
    // The elastic formulas divide by the period, so 0 or a negative one is replaced here, at each
    // call, rather than refused when the action is made.
    if (elasticPeriod <= 0) elasticPeriod = defaultElasticPeriod(kind);
    return curve(kind, t, elasticPeriod);
}

// Compares exactly, including case, in enum order.
EaseKind easeKindFromName(const std::string& name) {
    for (int i = 0; i < kEaseKindCount; ++i) {
        if (name == kNames[i]) return static_cast<EaseKind>(i);
    }
    Log::warning("action", "unknown easing \"%s\": linear used", name.c_str());
    return EaseKind::Linear;
}

const char* easeKindName(EaseKind kind) {
    int index = static_cast<int>(kind);
    // The range test covers numbers cast to EaseKind that name no curve.
    return index >= 0 && index < kEaseKindCount ? kNames[index] : "linear";
}

// --- ActionEase ----------------------------------------------------------------------------------

ActionEase* ActionEase::create(EaseKind kind, ActionInterval* inner) {
    return create(kind, inner, defaultElasticPeriod(kind));
}

ActionEase* ActionEase::create(EaseKind kind, ActionInterval* inner, float elasticPeriod) {
    auto* action = new ActionEase();
    return createWithInit(action, action->initWithAction(kind, inner, elasticPeriod));
}

bool ActionEase::initWithAction(EaseKind kind, ActionInterval* inner, float elasticPeriod) {
    // Tested before anything is stored or retained, so a refused action still has a null _inner
    // when it is destroyed.
    if (!inner) {
        Log::error("action", "ease \"%s\" around a null action", easeKindName(kind));
        return false;
    }
    _kind = kind;
    _elasticPeriod = elasticPeriod;
    _inner = inner;
    _inner->retain();
    return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

ActionEase* ActionEase::clone() const {
    return withTagOf(create(_kind, _inner->clone(), _elasticPeriod), *this);
}

ActionEase* ActionEase::reverse() const {
    // Reversing the curve along with the action makes it retrace its path: quadIn has covered
    // 0.0625 at a quarter of the run, and quadOut at three quarters of the way back has covered
    // 0.9375, which leaves the same 0.0625.
    return create(reversedEase(_kind), _inner->reverse(), _elasticPeriod);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Back and elastic kinds pass values below 0 or above 1, so the inner action must cope with
    // progress outside the usual range.
    _inner->update(ease(_kind, t, _elasticPeriod));
}

// --- EaseRateAction ------------------------------------------------------------------------------

float EaseRateAction::curve(Mode mode, float rate, float t) {
    if (t == 0 || t == 1) return t;
    switch (mode) {
        case Mode::In:
            return std::pow(t, rate);
        case Mode::Out:
            // The inverse of the in curve: with rate 2, t = 0.25 gives 0.0625 for in and 0.5 for
            // out.
            return std::pow(t, 1 / rate);
        case Mode::InOut:
            t *= 2;
            // With rate 2, t = 0.25 is doubled to 0.5 and gives 0.125, while t = 0.75 is doubled
            // to 1.5 and gives 1 - 0.25 / 2 = 0.875.
            return t < 1 ? std::pow(t, rate) / 2 : 1 - std::pow(2 - t, rate) / 2;
    }
    return t;
}

EaseRateAction* EaseRateAction::make(Mode mode, ActionInterval* inner, float rate) {
    auto* action = new EaseRateAction();
    return createWithInit(action, action->initWithAction(mode, inner, rate));
}

bool EaseRateAction::initWithAction(Mode mode, ActionInterval* inner, float rate) {
    // Written as !(rate > 0) so that NaN is refused too, which rate <= 0 would let through. A null
    // action is the reason logged when both arguments are bad.
    if (!inner || !(rate > 0)) {
        Log::error("action", "rate ease refused (%s)", inner ? "rate must be above 0" : "null action");
        return false;
    }
    _mode = mode;
    _rate = rate;
    _inner = inner;
    _inner->retain();
    return initWithDuration(inner->getDuration());
}

EaseRateAction::~EaseRateAction() {
    if (_inner) _inner->release();
}

EaseRateAction* EaseRateAction::clone() const {
    return withTagOf(make(_mode, _inner->clone(), _rate), *this);
}

EaseRateAction* EaseRateAction::reverse() const {
    // InOut is symmetric about the middle, so it serves as its own reverse.
    Mode reversed = _mode == Mode::In ? Mode::Out : _mode == Mode::Out ? Mode::In : Mode::InOut;
    return make(reversed, _inner->reverse(), _rate);
}

void EaseRateAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseRateAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void EaseRateAction::update(float t) {
    _inner->update(curve(_mode, _rate, t));
}

}  // namespace engine
