// Effects the pieces set up themselves: the colour-bomb burst under a plain piece takes the piece's colour in
// its ring and its particles, and the trails of the line sweep and the flying plane stay where they were
// emitted.
#include <gtest/gtest.h>

#include "ObstacleFixture.h"
#include "engine/scene/ParticleSystem.h"
#include "match/BoardGeometry.h"

namespace {

class PieceEffects : public ObstacleFixture {};

TEST_F(PieceEffects, TheColourBombBurstTakesThePiecesColourInItsParticles) {
    make({"RB"});
    piece(0, 1)->destroy(nextUid++, ExplosionReason::Rainbow, 0, false, ExplosionReason::Match);
    ASSERT_EQ(services->belowEffectLayer->getChildrenCount(), 1u);
    engine::Node* burst = services->belowEffectLayer->getChildren()[0];
    auto* particle = burst->findByName<engine::ParticleSystem>("particle");
    ASSERT_NE(particle, nullptr);
    const engine::Color4F blue = engine::Color4F::from(engine::Color4B(candyTint(CandyColor::Blue), 255));
    EXPECT_EQ(particle->getStartColor(), blue);
    EXPECT_EQ(particle->getEndColor(), (engine::Color4F{blue.r, blue.g, blue.b, 0}));
}

TEST_F(PieceEffects, SweepAndPlaneTrailsArePositionedFreely) {
    struct Case {
        EffectType type;
        std::vector<const char*> trails;
    };
    const Case cases[] = {{EffectType::HoriRight, {"smoke", "tail"}}, {EffectType::PlaneFlying, {"smoke"}}};
    for (const Case& c : cases) {
        engine::RefPtr<engine::Node> effect(SpawnManager::getInstance()->createEffect(c.type, false));
        ASSERT_TRUE(effect);
        for (const char* name : c.trails) {
            auto* trail = effect->findByName<engine::ParticleSystem>(name);
            ASSERT_NE(trail, nullptr) << name;
            EXPECT_EQ(trail->getPositionType(), engine::ParticlePositionType::Free) << name;
        }
    }
}

}  // namespace
