// The framework's motion actions: parabolic flights (curved, vertical, degenerate), the two-part parabola,
// the circle and its copies, the turning Bezier move, and the easing reversal.
#include "framework/MotionActions.h"

#include <cmath>
#include <utility>

#include "UiFixture.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/ScaledLayer.h"

using engine::Vec2;
using pro::ParabolicSpline1To;

namespace {

class MotionActionsTest : public ui_test::SceneFixture {
protected:
    /// A node on the layer at `at`.
    engine::Node* nodeAt(Vec2 at) {
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        layer->addChild(node);
        return node;
    }
};

bool isFinite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

TEST_F(MotionActionsTest, CurvedFlightTurnsAtTheApexHeightAndEndsExactlyOnItsEnd) {
    const Vec2 from(0, 0), to(300, 100);
    engine::RefPtr<ParabolicSpline1To> flight = ParabolicSpline1To::create(0.9f, from, to, 200);
    ASSERT_FALSE(flight->isStraight());
    ASSERT_FALSE(flight->isVertical());
    float xv = flight->getApexX();
    EXPECT_NEAR(xv, 300 / (1 + std::sqrt(0.5f)), 1e-3);
    Vec2 apex = flight->positionAt(xv / 300);  // x runs linearly from 0 to 300
    EXPECT_NEAR(apex.x, xv, 1e-3);
    EXPECT_NEAR(apex.y, 200, 1e-3);
    EXPECT_EQ(flight->positionAt(0), from);
    EXPECT_NEAR(flight->positionAt(0.5f).y, 200 + flight->getCurveFactor() * (150 - xv) * (150 - xv), 1e-3);

    // Run on a node, eased, frame by frame: the last step lands exactly on the end point.
    engine::Node* node = nodeAt(from);
    node->runAction(engine::EaseSineIn::create(ParabolicSpline1To::create(0.9f, from, to, 200)));
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, node->getPositionY());
    }
    EXPECT_EQ(node->getPosition(), to);
    EXPECT_LE(highest, 200.001f);
    EXPECT_GT(highest, 195);
}

TEST_F(MotionActionsTest, VerticalFlightRisesAndFallsAtOneSpeed) {
    engine::RefPtr<ParabolicSpline1To> flight =
        ParabolicSpline1To::create(1, Vec2(50, 0), Vec2(50, 100), 300);
    ASSERT_TRUE(flight->isVertical());
    // 300 up and 200 down: the apex comes at 0.6 of the time, and both legs move 500 per unit of t.
    const std::pair<float, float> expected[] = {{0, 0}, {0.3f, 150}, {0.6f, 300}, {0.8f, 200}, {0.99f, 105}};
    for (auto [t, y] : expected) {
        SCOPED_TRACE(t);
        Vec2 p = flight->positionAt(t);
        EXPECT_EQ(p.x, 50);
        EXPECT_NEAR(p.y, y, 1e-3);
    }
    EXPECT_EQ(flight->positionAt(1), Vec2(50, 100));
    // A dip: below both ends and back up.
    engine::RefPtr<ParabolicSpline1To> dip = ParabolicSpline1To::create(1, Vec2(0, 100), Vec2(0, 50), 0);
    ASSERT_TRUE(dip->isVertical());
    EXPECT_NEAR(dip->positionAt(100.f / 150).y, 0, 1e-3);
    EXPECT_NEAR(dip->positionAt(0.9f).y, 35, 1e-3);
}

TEST_F(MotionActionsTest, DegenerateFlightsGoStraightAndStillEndOnTheirEnd) {
    struct Case {
        const char* name;
        Vec2 from, to;
        float apexY;
    };
    const Case cases[] = {
        {"apex at the start height", {0, 0}, {300, 100}, 0},
        {"apex between the end heights", {0, 0}, {300, 100}, 50},
        {"apex between, falling", {0, 300}, {200, 0}, 120},
        {"vertical, apex between", {50, 0}, {50, 100}, 50},
        {"vertical, apex inside the end", {50, 0}, {50, 100}, 80},
        {"no move at all", {50, 10}, {50, 10}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<ParabolicSpline1To> flight = ParabolicSpline1To::create(1, c.from, c.to, c.apexY);
        EXPECT_TRUE(flight->isStraight());
        for (float t : {0.f, 0.25f, 0.5f, 0.75f, 0.999f}) {
            Vec2 p = flight->positionAt(t);
            ASSERT_TRUE(isFinite(p));
            Vec2 line = c.from + (c.to - c.from) * t;
            EXPECT_NEAR(p.x, line.x, 1e-3);
            EXPECT_NEAR(p.y, line.y, 1e-3);
        }
        engine::Node* node = nodeAt(c.from);
        node->runAction(ParabolicSpline1To::create(0.5f, c.from, c.to, c.apexY));
        seconds(0.6f);
        EXPECT_EQ(node->getPosition(), c.to);
    }
}

TEST_F(MotionActionsTest, ReversedFlightFliesTheSameCurveBackwards) {
    const std::pair<Vec2, Vec2> ends[] = {
        {{0, 0}, {300, 100}}, {{-40, 500}, {260, 80}}, {{50, 0}, {50, 100}}};
    for (auto [from, to] : ends) {
        engine::RefPtr<ParabolicSpline1To> flight = ParabolicSpline1To::create(1, from, to, 600);
        engine::RefPtr<ParabolicSpline1To> back = flight->reverse();
        engine::RefPtr<ParabolicSpline1To> copy = flight->clone();
        for (float t : {0.f, 0.2f, 0.5f, 0.7f, 0.9f}) {
            SCOPED_TRACE(t);
            Vec2 forward = flight->positionAt(t);
            EXPECT_NEAR(back->positionAt(1 - t).x, forward.x, 1e-2);
            EXPECT_NEAR(back->positionAt(1 - t).y, forward.y, 1e-2);
            EXPECT_EQ(copy->positionAt(t), forward);
        }
        EXPECT_EQ(back->positionAt(1), from);
    }
}

TEST_F(MotionActionsTest, ARefusedDurationMakesNoAction) {
    engine::LogCapture capture;
    EXPECT_EQ(ParabolicSpline1To::create(-1, Vec2(), Vec2(1, 1), 5), nullptr);
    EXPECT_EQ(pro::CircleTo::create(NAN, Vec2(), 90, false), nullptr);
    EXPECT_TRUE(capture.contains("duration", engine::LogLevel::Error));
}

TEST_F(MotionActionsTest, TwoPartParabolaMeetsItsMiddleAndEndsOnItsEnd) {
    const Vec2 from(0, 0), middle(100, 200), to(300, 50);
    engine::RefPtr<pro::ParabolicSpline2To> flight = pro::ParabolicSpline2To::create(1, from, to, middle);
    EXPECT_EQ(flight->positionAt(0), from);
    EXPECT_NEAR(flight->positionAt(0.5f).x, 100, 1e-4);
    EXPECT_NEAR(flight->positionAt(0.5f).y, 200, 1e-4);
    EXPECT_EQ(flight->positionAt(1), to);
    // First half: factor -200 / 100^2 = -0.02; at t 0.25 x is 50: y = 200 - 0.02 * 50^2 = 150.
    EXPECT_NEAR(flight->positionAt(0.25f).y, 150, 1e-3);
    // A half whose end is straight below the middle moves its y in a line.
    engine::RefPtr<pro::ParabolicSpline2To> drop =
        pro::ParabolicSpline2To::create(1, from, Vec2(100, 0), middle);
    EXPECT_NEAR(drop->positionAt(0.75f).x, 100, 1e-4);
    EXPECT_NEAR(drop->positionAt(0.75f).y, 100, 1e-3);
    engine::RefPtr<pro::ParabolicSpline2To> back = flight->reverse();
    EXPECT_EQ(back->positionAt(1), from);
}

TEST_F(MotionActionsTest, CircleTurnsClockwiseAboutItsCentre) {
    engine::Node* node = nodeAt(Vec2(200, 100));  // 100 to the right of the centre
    node->runAction(pro::CircleTo::create(0.5f, Vec2(100, 100), 90, false));
    seconds(0.6f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    node->runAction(pro::CircleTo::create(0.5f, Vec2(100, 100), 90, false)->reverse());
    seconds(0.6f);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(MotionActionsTest, StretchedCircleAndItsCopiesFollowTheScreensStretch) {
    useWindow(engine::Size(1600, 720));  // rate 0.8
    for (bool stretched : {true, false}) {
        SCOPED_TRACE(stretched);
        engine::RefPtr<pro::CircleTo> circle = pro::CircleTo::create(1, Vec2(0, 0), 90, stretched);
        engine::RefPtr<pro::CircleTo> copy = circle->clone();
        engine::RefPtr<pro::CircleTo> back = circle->reverse();
        EXPECT_EQ(copy->isStretched(), stretched);
        EXPECT_EQ(back->isStretched(), stretched);
    }
    // A node straight above the centre: the offset's y is measured at rate 0.8 and drawn back at 1 / 0.8,
    // so a quarter turn ends 80 to the right, not 100.
    engine::Node* node = nodeAt(Vec2(0, 100));
    node->runAction(pro::CircleTo::create(0.5f, Vec2(0, 0), 90, true));
    seconds(0.6f);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    EXPECT_FLOAT_EQ(pro::ScaledLayer::_rateYX, 0.8f);
}

TEST_F(MotionActionsTest, BezierMoveFacesAlongItsPath) {
    engine::Node* node = nodeAt(Vec2(0, 0));
    engine::BezierConfig curve{Vec2(0, 300), Vec2(300, 300), Vec2(300, 0)};
    node->runAction(pro::BezierToEx::create(1, curve));
    // Each step faces along its chord, a degree or two off the tangent at these points.
    frames(2);
    EXPECT_NEAR(node->getRotation(), 0, 3);  // first up the screen
    seconds(0.5f);
    EXPECT_NEAR(node->getRotation(), 90, 3);  // across at the top of the arc
    seconds(0.6f);
    EXPECT_EQ(node->getPosition(), Vec2(300, 0));
    EXPECT_NEAR(node->getRotation(), 180, 3);  // down at the end
}

TEST_F(MotionActionsTest, BezierMoveKeepsItsRotationOnAStandingStep) {
    engine::Node* node = nodeAt(Vec2(40, 40));
    node->setRotation(33);
    engine::BezierConfig standing{Vec2(40, 40), Vec2(40, 40), Vec2(40, 40)};
    node->runAction(pro::BezierToEx::create(0.3f, standing));
    seconds(0.5f);
    EXPECT_EQ(node->getRotation(), 33);
    EXPECT_EQ(node->getPosition(), Vec2(40, 40));
}

TEST_F(MotionActionsTest, BezierMoveFollowsAStartMovedByAnotherAction) {
    engine::Node* node = nodeAt(Vec2(0, 0));
    // The curve alone runs straight right; another action moves the node up by 300 meanwhile.
    engine::BezierConfig right{Vec2(100, 0), Vec2(200, 0), Vec2(300, 0)};
    node->runAction(pro::BezierToEx::create(1, right));
    node->runAction(engine::MoveBy::create(1, Vec2(0, 300)));
    seconds(0.5f);
    EXPECT_NEAR(node->getRotation(), 45, 1);  // both moves together: up and right at one speed
    seconds(0.6f);
    EXPECT_NEAR(node->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
}

TEST_F(MotionActionsTest, BezierMoveReversedRetracesItsCurveBackToItsStart) {
    engine::Node* node = nodeAt(Vec2(0, 0));
    engine::BezierConfig curve{Vec2(0, 300), Vec2(300, 300), Vec2(300, 0)};
    engine::RefPtr<pro::BezierToEx> forward = pro::BezierToEx::create(1, curve);
    node->runAction(forward.get());
    seconds(0.5f);
    const Vec2 halfway = node->getPosition();
    seconds(0.6f);
    ASSERT_EQ(node->getPosition(), Vec2(300, 0));

    node->runAction(forward->reverse());
    frames(2);
    EXPECT_NEAR(node->getRotation(), 0, 3);  // back up the screen from the end
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), halfway.x, 8);  // the same arc, flown the other way
    EXPECT_NEAR(node->getPositionY(), halfway.y, 8);
    EXPECT_NEAR(node->getRotation(), -90, 3);  // across the top towards the start
    seconds(0.6f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST(ReverseTweenType, InAndOutSwapAndTheRestStay) {
    using engine::EaseKind;
    const std::pair<EaseKind, EaseKind> swapped[] = {
        {EaseKind::SineIn, EaseKind::SineOut},   {EaseKind::QuadIn, EaseKind::QuadOut},
        {EaseKind::CubicIn, EaseKind::CubicOut}, {EaseKind::QuartIn, EaseKind::QuartOut},
        {EaseKind::QuintIn, EaseKind::QuintOut}, {EaseKind::ExpoIn, EaseKind::ExpoOut},
        {EaseKind::CircIn, EaseKind::CircOut},   {EaseKind::ElasticIn, EaseKind::ElasticOut},
        {EaseKind::BackIn, EaseKind::BackOut},   {EaseKind::BounceIn, EaseKind::BounceOut},
    };
    for (auto [in, out] : swapped) {
        SCOPED_TRACE(engine::easeKindName(in));
        EXPECT_EQ(reverseTweenType(in), out);
        EXPECT_EQ(reverseTweenType(out), in);
    }
    const EaseKind unchanged[] = {EaseKind::Linear,     EaseKind::SineInOut,  EaseKind::QuadInOut,
                                  EaseKind::CubicInOut, EaseKind::QuartInOut, EaseKind::QuintInOut,
                                  EaseKind::ExpoInOut,  EaseKind::CircInOut,  EaseKind::ElasticInOut,
                                  EaseKind::BackInOut,  EaseKind::BounceInOut};
    for (EaseKind kind : unchanged) EXPECT_EQ(reverseTweenType(kind), kind) << engine::easeKindName(kind);
}
