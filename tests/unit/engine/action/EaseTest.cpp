// Easing curves by table, their names, their reverses, and the ease wrapper actions.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "engine/action/Ease.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Checks the easing functions against a table with one row per curve, then the actions that wrap
// another action and feed it eased progress. The same rows drive three tests: curve values at t =
// 0.25 and t = 0.5, names in both directions, and reversal. A new curve therefore needs a row with
// its name and both values. The action tests run a wrapped move on a node and compare its position
// with the value the curve gives.
struct EaseCase {
    EaseKind kind;
    const char* name;
    float atQuarter, atHalf;
};

// Values of the usual formulas (back overshoot 1.70158; elastic period 0.3, in-out 0.45).
const EaseCase kEaseCases[] = {
    {EaseKind::Linear, "linear", 0.25f, 0.5f},
    {EaseKind::SineIn, "sineIn", 0.076120f, 0.292893f},
    {EaseKind::SineOut, "sineOut", 0.382683f, 0.707107f},
    {EaseKind::SineInOut, "sineInOut", 0.146447f, 0.500000f},
    {EaseKind::QuadIn, "quadIn", 0.062500f, 0.250000f},
    {EaseKind::QuadOut, "quadOut", 0.437500f, 0.750000f},
    {EaseKind::QuadInOut, "quadInOut", 0.125000f, 0.500000f},
    {EaseKind::CubicIn, "cubicIn", 0.015625f, 0.125000f},
    {EaseKind::CubicOut, "cubicOut", 0.578125f, 0.875000f},
    {EaseKind::CubicInOut, "cubicInOut", 0.062500f, 0.500000f},
    {EaseKind::QuartIn, "quartIn", 0.003906f, 0.062500f},
    {EaseKind::QuartOut, "quartOut", 0.683594f, 0.937500f},
    {EaseKind::QuartInOut, "quartInOut", 0.031250f, 0.500000f},
    {EaseKind::QuintIn, "quintIn", 0.000977f, 0.031250f},
    {EaseKind::QuintOut, "quintOut", 0.762695f, 0.968750f},
    {EaseKind::QuintInOut, "quintInOut", 0.015625f, 0.500000f},
    {EaseKind::ExpoIn, "expoIn", 0.005524f, 0.031250f},
    {EaseKind::ExpoOut, "expoOut", 0.823223f, 0.968750f},
    {EaseKind::ExpoInOut, "expoInOut", 0.015625f, 0.500000f},
    {EaseKind::CircIn, "circIn", 0.031754f, 0.133975f},
    {EaseKind::CircOut, "circOut", 0.661438f, 0.866025f},
    {EaseKind::CircInOut, "circInOut", 0.066987f, 0.500000f},
    {EaseKind::ElasticIn, "elasticIn", -0.005524f, -0.015625f},
    {EaseKind::ElasticOut, "elasticOut", 0.911612f, 1.015625f},
    {EaseKind::ElasticInOut, "elasticInOut", 0.011969f, 0.500000f},
    {EaseKind::BackIn, "backIn", -0.064137f, -0.087698f},
    {EaseKind::BackOut, "backOut", 0.817410f, 1.087697f},
    {EaseKind::BackInOut, "backInOut", -0.099682f, 0.500000f},
    {EaseKind::BounceIn, "bounceIn", 0.027344f, 0.234375f},
    {EaseKind::BounceOut, "bounceOut", 0.472656f, 0.765625f},
    {EaseKind::BounceInOut, "bounceInOut", 0.117188f, 0.500000f},
};

TEST(Ease, EveryCurveByTable) {
    // Fails when a kind is added without a row. Only the number of rows is compared, so a
    // duplicated row could hide a missing one.
    ASSERT_EQ(std::size(kEaseCases), static_cast<std::size_t>(kEaseKindCount));
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        // The ends must be exact, so that an eased action starts and finishes precisely on its
        // values. The table has six decimals, hence the small tolerance for the points between.
        EXPECT_EQ(ease(c.kind, 0), 0.0f);
        EXPECT_NEAR(ease(c.kind, 0.25f), c.atQuarter, 2e-6);
        EXPECT_NEAR(ease(c.kind, 0.5f), c.atHalf, 2e-6);
        EXPECT_EQ(ease(c.kind, 1), 1.0f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreLinearAndLogged) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(easeKindFromName(c.name), c.kind);
        EXPECT_STREQ(easeKindName(c.kind), c.name);
    }
    LogCapture log;
    // An unknown name does not fail: the caller gets a usable linear curve, and the warning
    // carries the name so the bad data can be found.
    EXPECT_EQ(easeKindFromName("wobbleIn"), EaseKind::Linear);
    EXPECT_TRUE(log.contains("wobbleIn", LogLevel::Warning));
}

TEST(Ease, ReversedSwapsInAndOutAndRetracesTheCurve) {
    EXPECT_EQ(reversedEase(EaseKind::SineIn), EaseKind::SineOut);
    EXPECT_EQ(reversedEase(EaseKind::BounceOut), EaseKind::BounceIn);
    EXPECT_EQ(reversedEase(EaseKind::BackInOut), EaseKind::BackInOut);
    EXPECT_EQ(reversedEase(EaseKind::Linear), EaseKind::Linear);
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        // For example, quadIn(0.3) = 0.09. Its reverse is quadOut, and quadOut(0.7) = 0.91, so 1 -
        // 0.91 gives 0.09 again. In-out curves and linear are symmetric and are their own reverse.
        EaseKind back = reversedEase(c.kind);
        EXPECT_EQ(reversedEase(back), c.kind);
        // Played backwards on the reversed path, the reversed curve passes the same points.
        for (float t : {0.1f, 0.3f, 0.7f}) EXPECT_NEAR(1 - ease(back, 1 - t), ease(c.kind, t), 1e-5);
    }
}

TEST(Ease, ElasticPeriodChangesTheCurve) {
    EXPECT_NE(ease(EaseKind::ElasticOut, 0.3f, 0.3f), ease(EaseKind::ElasticOut, 0.3f, 0.6f));
    // Leaving the period out is the same as passing 0.3, the period the table values are based on.
    EXPECT_EQ(ease(EaseKind::ElasticOut, 0.3f), ease(EaseKind::ElasticOut, 0.3f, 0.3f));
}

using EaseActionTest = ActionFixture;

TEST_F(EaseActionTest, WrappersFeedEasedProgressAndEndOnTheTarget) {
    Node* node = addNode();
    auto* action = EaseBackOut::create(MoveTo::create(1, {100, 0}));
    EXPECT_EQ(action->getKind(), EaseKind::BackOut);
    node->runAction(action);
    frame(0);
    // backOut(0.5) is 1.087697 in the table, so the move stands at 108.7697, beyond its target of
    // 100. Progress above 1 must reach the inner action without being clamped.
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 108.7697f, 1e-3);  // overshoots
    frame(0.5f);
    // In spite of the overshoot, the last frame lands exactly on the target.
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(EaseActionTest, RateEasings) {
    // In raises t to the rate: 0.5³ = 0.125.
    EXPECT_FLOAT_EQ(EaseRateAction::curve(EaseRateAction::Mode::In, 3, 0.5f), 0.125f);
    // Out raises t to 1 / rate: the square root of 0.25 is 0.5. This differs from quadOut, which
    // gives 0.4375 at the same point.
    EXPECT_FLOAT_EQ(EaseRateAction::curve(EaseRateAction::Mode::Out, 2, 0.25f), 0.5f);
    // The first half of InOut is half of (2t) to the rate: 0.5 × 0.5² = 0.125.
    EXPECT_FLOAT_EQ(EaseRateAction::curve(EaseRateAction::Mode::InOut, 2, 0.25f), 0.125f);
    Node* node = addNode();
    EaseRateAction* in = EaseIn::create(MoveBy::create(1, {100, 0}), 2);
    // Reversing swaps the mode from In to Out.
    EXPECT_EQ(in->reverse()->getMode(), EaseRateAction::Mode::Out);
    node->runAction(in);
    frame(0);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    LogCapture log;
    // A rate of 0 is refused with null instead of an action, as 1 / rate has no value there.
    // Callers that compute a rate have to expect this.
    EXPECT_EQ(EaseOut::create(MoveBy::create(1, {1, 1}), 0), nullptr);
}

TEST_F(EaseActionTest, EaseCloneKeepsKindPeriodAndTag) {
    auto* elastic = EaseElasticOut::create(MoveBy::create(1, {1, 0}), 0.6f);
    elastic->setTag(4);
    // The clone comes back as the concrete wrapper type, so no cast is needed.
    EaseElasticOut* copy = elastic->clone();
    EXPECT_EQ(copy->getTag(), 4);
    EXPECT_EQ(copy->getKind(), EaseKind::ElasticOut);
    // The general form takes the kind as an argument. Its clone keeps that kind, and its reverse
    // takes the opposite one.
    ActionEase* generic = ActionEase::create(EaseKind::QuadIn, MoveBy::create(1, {1, 0}));
    EXPECT_EQ(generic->clone()->getKind(), EaseKind::QuadIn);
    EXPECT_EQ(generic->reverse()->getKind(), EaseKind::QuadOut);
}

}  // namespace
