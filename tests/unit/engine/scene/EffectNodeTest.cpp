// Clipping node draw calls, motion streak strips, particle systems, cameras and draw order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;
using Kind = engine::testing::DrawCall::Kind;

namespace {

using EffectNodeTest = SceneFixture;

// Puts effect nodes into a scene and checks the renderer calls they make, not the pixels. Tests
// step time with frame() or frames(), then call draw(), whose recording holds the calls of that
// one draw in the order they were made. ParticleTest adds plist files written to a temporary
// folder, so that loading and its failures can be tested as well.
TEST_F(EffectNodeTest, ClippingNodeDrawsTheStencilThenTheClippedContent) {
    LayerColor* hole = LayerColor::create(Color4B::WHITE, 10, 10);
    ClippingNode* clip = ClippingNode::create(hole);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.95f);
    clip->setPosition(100, 0);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 180), 50, 50));
    _scene->addChild(clip);
    EXPECT_TRUE(hole->isRunning());  // the stencil runs with its clipping node
    auto& recording = draw();
    // The positions in this list are the indices used below: call 1 is the stencil's own quad and
    // call 3 is the child's.
    EXPECT_EQ(recording.kinds(),
              (std::vector<Kind>{Kind::BeginStencil, Kind::Quads, Kind::BeginClippedContent, Kind::Quads,
                                 Kind::EndStencil}));
    EXPECT_TRUE(recording.calls[0].inverted);
    EXPECT_FLOAT_EQ(recording.calls[0].alphaThreshold, 0.95f);
    EXPECT_EQ(recording.calls[1].quads[0].bl.x, 100);  // the stencil is drawn in the clipping node's space
    EXPECT_EQ(recording.calls[3].quads[0].tr.color.a, 180);

    clip->setStencil(nullptr);  // an empty mask: everything shows when inverted, nothing otherwise
    EXPECT_FALSE(hole->isRunning());
    // Without a stencil node no stencil calls are made at all: the child is either drawn plainly
    // or left out.
    EXPECT_EQ(draw().kinds(), (std::vector<Kind>{Kind::Quads}));
    clip->setInverted(false);
    EXPECT_TRUE(draw().calls.empty());
}

TEST_F(EffectNodeTest, GlobalZIsSetAroundASubtreeAndRestored) {
    Node* raised = addNode();
    raised->setGlobalZOrder(5);
    raised->addChild(LayerColor::create(Color4B::WHITE, 1, 1));
    addNode()->addChild(LayerColor::create(Color4B::WHITE, 1, 1));
    const auto& calls = draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    // The recording keeps the order of the calls, so the raised subtree comes first despite its
    // higher z. The layer inside it never set a z itself; it takes 5 from its parent, and the next
    // subtree is back at 0.
    EXPECT_EQ(calls[0].globalZ, 5);
    EXPECT_EQ(calls[1].globalZ, 0);
}

TEST_F(EffectNodeTest, MotionStreakRecordsSegmentsAndFadesThem) {
    // The numbers the checks below rest on: points fade over 0.5 s, a new one needs a move of at
    // least 10, and the stroke is 8 wide.
    MotionStreak* streak = MotionStreak::create(0.5f, 10, 8, Color3B{248, 242, 89}, nullptr);
    _scene->addChild(streak);
    streak->setPosition(0, 0);
    frame(0.1f);  // records (0, 0)
    streak->setPosition(5, 0);
    frame(0.1f);  // too close: not recorded
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->setPosition(20, 0);
    frame(0.1f);
    EXPECT_EQ(streak->getPointCount(), 2u);

    std::vector<Vertex> strip = streak->buildStrip();
    ASSERT_EQ(strip.size(), 4u);                           // two points, two vertices each
    // The strip runs from the newest point to the oldest. The movement is along x, so the two
    // vertices of a point lie 4 above and 4 below it.
    EXPECT_EQ(Vec2(strip[0].x, strip[0].y), Vec2(20, 4));  // the head, half the stroke each side
    EXPECT_EQ(Vec2(strip[1].x, strip[1].y), Vec2(20, -4));
    EXPECT_EQ(strip[0].color, (Color4B{248, 242, 89, 255}));
    // The point at (0, 0) has aged for two frames of 0.1 s since it was recorded: 255 * (1 - 0.2 /
    // 0.5) = 153.
    EXPECT_EQ(strip[2].color.a, 153);  // 0.2 s old of 0.5 s
    EXPECT_EQ(strip[2].v, 1);

    frames(5, 0.1f);  // everything older than 0.5 s is gone; the head stays
    EXPECT_EQ(streak->getPointCount(), 1u);
    // A strip needs two points, so the head alone draws nothing.
    EXPECT_TRUE(streak->buildStrip().empty());

    // A move of 20 from the remaining head adds a second point, which makes a strip possible
    // again.
    streak->setPosition(40, 0);
    frame(0.1f);
    const auto& calls = draw().calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Strip);
    EXPECT_EQ(calls[0].vertices[0].x, 40);  // drawn in parent space, not shifted by its own position
}

class ParticleTest : public SceneFixture {
protected:
    std::string writePlist(const std::string& name, const std::string& body) {
        std::string folder = ::testing::TempDir() + "particles/";
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when its path is returned. A file of the same name is overwritten.
        std::ofstream(folder + name)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            << body << "</dict>\n</plist>\n";
        return folder + name;
    }
    // The value goes in as text without a check, which lets a test put a word where a number
    // belongs.
    static std::string entry(const char* key, const char* value) {
        return std::string("<key>") + key + "</key><real>" + value + "</real>\n";
    }
};

TEST_F(ParticleTest, FiniteSystemEmitsAgesFinishesAndRemovesItself) {
    std::string path = writePlist(
        "burst.plist", entry("maxParticles", "10") + entry("duration", "0.48") + entry("emissionRate", "20") +
                           entry("particleLifespan", "0.22") + entry("speed", "100") +
                           entry("startParticleSize", "8") + "<key>blendAdditive</key><true/>\n");
    // The RefPtr keeps the system alive after it has removed itself from the scene, so its state
    // can still be read at the end.
    RefPtr<ParticleSystem> system = ParticleSystem::create(path);
    EXPECT_EQ(system->getTotalParticles(), 10);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    system->setAutoRemoveOnFinish(true);
    _scene->addChild(system.get());
    // Lifespan 0.22 and duration 0.48 both fall between multiples of the 0.05 step, so small
    // rounding errors in the summed time do not change the counts.
    frames(6, 0.05f);  // 0.3 s: one emitted per frame; those of the last 0.22 s are alive
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 4u);
    const auto& quads = draw().calls.at(0).quads;
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_NEAR(quads[0].tr.x - quads[0].bl.x, 8, 1e-4);
    frames(4, 0.05f);  // 0.5 s: emission has stopped
    EXPECT_FALSE(system->isActive());
    // Inactive is not the same as finished: the particles emitted last are still alive, so the
    // system stays in the scene.
    EXPECT_EQ(system->getParent(), _scene.get());
    // Another 0.3 s is longer than the lifespan of 0.22 s, so even the youngest particle is gone.
    frames(6, 0.05f);  // the last particles die: the system removes itself
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleTest, FreeParticlesStayBehindAMovingEmitterGroupedOnesFollow) {
    detail::ParticleConfig config;
    // One frame of 0.01 s at 1000 per second would be due 10 particles, but the maximum holds it
    // to one. With a lifespan of 10 s that single particle is still there when it is drawn.
    config.maxParticles = 1;
    config.emissionRate = 1000;
    config.lifespan = 10;
    config.startSize = 2;
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Grouped}) {
        SCOPED_TRACE(type == ParticlePositionType::Free ? "free" : "grouped");
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPositionType(type);
        _scene->addChild(system);
        frame(0.01f);
        // The emitter moves after the particle was emitted, and no frame runs in between, so the
        // position drawn depends on the position type alone: 0 when free, 100 when grouped.
        system->setPosition(100, 0);
        const Quad& quad = draw().calls.back().quads.at(0);
        float centre = (quad.bl.x + quad.br.x) / 2;
        EXPECT_NEAR(centre, type == ParticlePositionType::Free ? 0 : 100, 1e-3);
        // Takes this system out so that the next pass draws only its own.
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, MissingOrBadFileGivesAnEmptySystemThatFinishesAtOnce) {
    struct Case {
        const char* name;
        std::string path;
        const char* logged;
    };
    // The files of the last two cases are written while this array is built; nothing writes
    // none.plist.
    const Case cases[] = {
        {"missing", ::testing::TempDir() + "particles/none.plist", "none.plist"},
        {"not a number", writePlist("bad.plist", entry("maxParticles", "lots")), "bad.plist"},
        {"not XML", writePlist("broken.plist", "<key>"), "broken.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per case, so a warning from an earlier case cannot satisfy this one.
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(c.path);
        // A failed load still gives a usable node and not null; the failure shows in the log and
        // in isFinished().
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(log.contains(c.logged, LogLevel::Warning));
        EXPECT_TRUE(system->isFinished());
        system->setAutoRemoveOnFinish(true);
        _scene->addChild(system);
        frame();
        EXPECT_EQ(system->getParent(), nullptr);
    }
}

TEST_F(EffectNodeTest, CameraViewAppliesToMaskedNodesOnly) {
    Camera* camera = Camera::create();
    // The camera acts on nodes whose mask holds this flag. Of the two equal layers at (100, 100),
    // only `world` gets it.
    camera->setCameraFlag(CameraFlag::User1);
    camera->setZoom(2);
    camera->lookAt({100, 100});
    _scene->addChild(camera);
    LayerColor* world = LayerColor::create(Color4B::WHITE, 10, 10);
    world->setPosition(100, 100);
    _scene->addChild(world);
    world->setCameraMask(static_cast<uint16_t>(CameraFlag::User1));
    LayerColor* hud = LayerColor::create(Color4B::WHITE, 10, 10);
    hud->setPosition(100, 100);
    _scene->addChild(hud);

    const auto& calls = draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    Size design = Scene::getDefaultSize();
    const Quad& seen = calls[0].quads[0];
    // The view moves the point looked at to the middle of the design area and scales around it:
    // corner (100, 100) lands in the middle, and the opposite corner, 10 away, ends up 10 * 2 = 20
    // from it.
    EXPECT_EQ(Vec2(seen.bl.x, seen.bl.y), Vec2(design.width / 2, design.height / 2));  // the point looked at
    EXPECT_EQ(seen.tr.x - seen.bl.x, 20);                                              // zoomed
    EXPECT_EQ(calls[1].quads[0].bl.x, 100);  // default mask: unchanged
    // The way back: the middle of the screen must give the world point the camera looks at.
    EXPECT_TRUE(
        camera->convertScreenToWorld({design.width / 2, design.height / 2}).fuzzyEquals({100, 100}, 1e-3f));

    camera->removeFromParent();  // gone from the scene: no view change any more
    EXPECT_EQ(draw().calls[0].quads[0].bl.x, 100);
}

TEST_F(EffectNodeTest, PerspectiveCameraZoomsByItsDistance) {
    Camera* camera = Camera::createPerspective(60, 16 / 9.f, 10, 2000);
    _scene->addChild(camera);
    Size design = Scene::getDefaultSize();
    EXPECT_EQ(camera->getViewTransform().a, 1);  // at the default eye distance nothing changes
    // The scale is the default distance over the current one, so twice the distance gives 1 / 2 =
    // 0.5.
    camera->setPositionZ(camera->getPositionZ() * 2);
    EXPECT_NEAR(camera->getViewTransform().a, 0.5f, 1e-5);
    // The scaling is around the middle of the design area, so that point stays where it is at any
    // distance.
    EXPECT_TRUE(camera->convertWorldToScreen({design.width / 2, design.height / 2})
                    .fuzzyEquals({design.width / 2, design.height / 2}, 1e-3f));
}

}  // namespace
