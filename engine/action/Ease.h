// engine/action/Ease.h: easing curves, as plain functions and as wrappers around interval actions.
#pragma once

#include <cstdint>
#include <string>

#include "engine/action/Action.h"

namespace engine {

/// The named easing curves. Their names (easeKindName) are what layout timelines use: "linear",
/// "sineIn", "sineOut", "sineInOut", "quadIn", ... "bounceInOut".
enum class EaseKind : uint8_t {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};
inline constexpr int kEaseKindCount = static_cast<int>(EaseKind::BounceInOut) + 1;

/// The default elastic period: 0.3 for in and out, 0.45 (0.3 x 1.5) for in-out.
float defaultElasticPeriod(EaseKind kind);

/// The curve at t (0..1): every curve gives exactly 0 at 0 and exactly 1 at 1; back and elastic leave
/// 0..1 between. Elastic kinds use the default period.
float ease(EaseKind kind, float t);
/// As above with an elastic period in 0..1 of the run (ignored by the other kinds).
float ease(EaseKind kind, float t, float elasticPeriod);

/// The kind named `name` ("sineOut"); Linear, with one log line, for an unknown name.
EaseKind easeKindFromName(const std::string& name);
const char* easeKindName(EaseKind kind);

/// The curve that runs the other way: an in kind becomes the matching out kind and an out kind the
/// matching in kind; linear and in-out kinds stay. Played on a reversed action it retraces the path.
constexpr EaseKind reversedEase(EaseKind kind) {
    if (kind == EaseKind::Linear) return kind;
    int index = static_cast<int>(kind) - 1;  // families of three: in, out, in-out
    switch (index % 3) {
        case 0:
            return static_cast<EaseKind>(static_cast<int>(kind) + 1);
        case 1:
            return static_cast<EaseKind>(static_cast<int>(kind) - 1);
        default:
            return kind;
    }
}

/// Wraps an interval action and feeds it eased progress. Same duration as the inner action.
class ActionEase : public ActionInterval {
public:
    static ActionEase* create(EaseKind kind, ActionInterval* inner);
    static ActionEase* create(EaseKind kind, ActionInterval* inner, float elasticPeriod);
    ActionEase* clone() const override;
    /// The reversed inner action with the reversed curve.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseKind getKind() const { return _kind; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionEase() = default;
    ~ActionEase() override;
    bool initWithAction(EaseKind kind, ActionInterval* inner, float elasticPeriod);

    EaseKind _kind = EaseKind::Linear;
    float _elasticPeriod = 0.3f;
    ActionInterval* _inner = nullptr;  // retained
};

/// A typed ease wrapper for one curve: `EaseSineOut::create(action)`; the elastic ones take an
/// optional period: `EaseElasticOut::create(action, 0.4f)`.
template <EaseKind Kind>
class EaseAction : public ActionEase {
public:
    static EaseAction* create(ActionInterval* inner) { return create(inner, defaultElasticPeriod(Kind)); }
    static EaseAction* create(ActionInterval* inner, float elasticPeriod) {
        auto* action = new EaseAction();
        return createWithInit(action, action->initWithAction(Kind, inner, elasticPeriod));
    }
    EaseAction* clone() const override { return withTagOf(create(_inner->clone(), _elasticPeriod), *this); }
    ActionEase* reverse() const override {
        return EaseAction<reversedEase(Kind)>::create(_inner->reverse(), _elasticPeriod);
    }

protected:
    EaseAction() = default;
};

using EaseSineIn = EaseAction<EaseKind::SineIn>;
using EaseSineOut = EaseAction<EaseKind::SineOut>;
using EaseSineInOut = EaseAction<EaseKind::SineInOut>;
using EaseQuadraticActionIn = EaseAction<EaseKind::QuadIn>;
using EaseQuadraticActionOut = EaseAction<EaseKind::QuadOut>;
using EaseQuadraticActionInOut = EaseAction<EaseKind::QuadInOut>;
using EaseCubicActionIn = EaseAction<EaseKind::CubicIn>;
using EaseCubicActionOut = EaseAction<EaseKind::CubicOut>;
using EaseCubicActionInOut = EaseAction<EaseKind::CubicInOut>;
using EaseQuarticActionIn = EaseAction<EaseKind::QuartIn>;
using EaseQuarticActionOut = EaseAction<EaseKind::QuartOut>;
using EaseQuarticActionInOut = EaseAction<EaseKind::QuartInOut>;
using EaseQuinticActionIn = EaseAction<EaseKind::QuintIn>;
using EaseQuinticActionOut = EaseAction<EaseKind::QuintOut>;
using EaseQuinticActionInOut = EaseAction<EaseKind::QuintInOut>;
using EaseExponentialIn = EaseAction<EaseKind::ExpoIn>;
using EaseExponentialOut = EaseAction<EaseKind::ExpoOut>;
using EaseExponentialInOut = EaseAction<EaseKind::ExpoInOut>;
using EaseCircleActionIn = EaseAction<EaseKind::CircIn>;
using EaseCircleActionOut = EaseAction<EaseKind::CircOut>;
using EaseCircleActionInOut = EaseAction<EaseKind::CircInOut>;
using EaseElasticIn = EaseAction<EaseKind::ElasticIn>;
using EaseElasticOut = EaseAction<EaseKind::ElasticOut>;
using EaseElasticInOut = EaseAction<EaseKind::ElasticInOut>;
using EaseBackIn = EaseAction<EaseKind::BackIn>;
using EaseBackOut = EaseAction<EaseKind::BackOut>;
using EaseBackInOut = EaseAction<EaseKind::BackInOut>;
using EaseBounceIn = EaseAction<EaseKind::BounceIn>;
using EaseBounceOut = EaseAction<EaseKind::BounceOut>;
using EaseBounceInOut = EaseAction<EaseKind::BounceInOut>;

/// Power curves with a rate: in t^rate, out t^(1/rate), in-out t^rate mirrored about the middle.
class EaseRateAction : public ActionInterval {
public:
    enum class Mode : uint8_t { In, Out, InOut };
    static float curve(Mode mode, float rate, float t);

    EaseRateAction* clone() const override;
    /// The reversed inner action; in becomes out and out becomes in, with the same rate.
    EaseRateAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    float getRate() const { return _rate; }
    Mode getMode() const { return _mode; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    EaseRateAction() = default;
    ~EaseRateAction() override;
    bool initWithAction(Mode mode, ActionInterval* inner, float rate);
    static EaseRateAction* make(Mode mode, ActionInterval* inner, float rate);

    Mode _mode = Mode::In;
    float _rate = 2;
    ActionInterval* _inner = nullptr;  // retained
};

class EaseIn : public EaseRateAction {
public:
    static EaseRateAction* create(ActionInterval* inner, float rate) { return make(Mode::In, inner, rate); }
};
class EaseOut : public EaseRateAction {
public:
    static EaseRateAction* create(ActionInterval* inner, float rate) { return make(Mode::Out, inner, rate); }
};
class EaseInOut : public EaseRateAction {
public:
    static EaseRateAction* create(ActionInterval* inner, float rate) {
        return make(Mode::InOut, inner, rate);
    }
};

}  // namespace engine
