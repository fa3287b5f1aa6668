// bench/RenderBench.cpp: frame cost of 2,000 moving sprites in 20 textures, drawn headless on offscreen GL.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/core/Random.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// Times a frame loop over a scene full of endlessly moving and turning sprites, with drawing
// switched on or off. runFrames creates the GL context, then launches BenchApp on a runner, and
// the launch callback builds the textures, sprites and scene. Runner and application live in an
// inner block, so both are gone before the Director is reset and the context is released. The
// benchmarks at the end differ only in sprite order and in whether drawing is attached.
constexpr int kSprites = 2000;
constexpr int kTextures = 20;
constexpr int kDesignWidth = 1280, kDesignHeight = 720;

/// Tree order of the sprites: textures taking turns (every sprite breaks the batch), or in runs of one
/// texture (one batch per texture).
enum class Order { Interleaved, Grouped };

Texture* makeTexture(int index) {
    Image image(48, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // On the middle row, x from 3 to 45 is opaque (21 * 21 = 441 is below 484, 22 * 22 is
            // not), so a transparent rim surrounds the disc.
            const bool inside = (x - 24) * (x - 24) + (y - 24) * (y - 24) < 22 * 22;
            // The highest index, 19, gives 228 and 27; from index 22 on, index * 12 would pass 255
            // and wrap in the uint8_t.
            image.setPixel(x, y,
                           {static_cast<uint8_t>(index * 12), static_cast<uint8_t>(255 - index * 12), 160,
                            static_cast<uint8_t>(inside ? 255 : 0)});
        }
    }
    return Texture::create(std::move(image), "bench texture");
}

Sprite* makeMovingSprite(Texture* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    auto coordinate = [](int range) { return static_cast<float>(Random::next() % range); };
    sprite->setPosition(coordinate(kDesignWidth), coordinate(kDesignHeight));
    // The helper returns a float, so dividing by 100 keeps the fraction: 37 gives a duration of
    // 1.37 s.
    auto* move =
        MoveBy::create(1.0f + coordinate(100) / 100, Vec2(coordinate(200) - 100, coordinate(200) - 100));
    // The reversed move brings the sprite back to its start each round, so it never drifts away
    // however many frames run.
    sprite->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
    sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    return sprite;
}

class BenchApp : public Application {
public:
    explicit BenchApp(Order order) : _order(order) {}
    bool applicationDidFinishLaunching() override {
        WindowView* view = WindowView::createWithRect("bench", Rect(0, 0, kDesignWidth, kDesignHeight));
        Director::instance().setWindowView(view);
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ExactFit);
        // A fixed seed gives each benchmark the same sprite positions and moves, so their times
        // can be compared.
        Random::seed(7);
        Texture* textures[kTextures];
        for (int t = 0; t < kTextures; ++t) textures[t] = makeTexture(t);
        Scene* scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            // Sprite 250 gets texture 10 when interleaved and 250 / 100 = 2 when grouped. kSprites
            // must stay a multiple of kTextures, or the grouped index could run past the array.
            const int texture = _order == Order::Interleaved ? i % kTextures : i / (kSprites / kTextures);
            scene->addChild(makeMovingSprite(textures[texture]));
        }
        Director::instance().runWithScene(scene);
        return true;
    }

private:
    Order _order;
};

/// One iteration is one frame: actions and schedules, then drawing, waited for on the GPU.
void runFrames(benchmark::State& state, Order order, bool draw) {
    Director::instance().reset();
    std::unique_ptr<OffscreenGl> gl = OffscreenGl::create(kDesignWidth, kDesignHeight);
    if (!gl) {
        state.SkipWithError("no offscreen GL (SDL_VIDEODRIVER=offscreen)");
        return;
    }
    {
        HeadlessRunner runner(Size(kDesignWidth, kDesignHeight));
        BenchApp app(order);
        runner.launch(app);
        if (draw) attachOffscreenRendering(runner, *gl);
        runner.step(2);  // textures uploaded, the scene entered
        Node* probe = Director::instance().getRunningScene()->getChildren().front();
        const Vec2 start = probe->getPosition();
        for (auto _ : state) {
            runner.step(1);
            // GL may queue commands and return early; without this wait the iteration would time
            // little more than their submission.
            if (draw) gl->renderer().finish();
        }
        // Guards against timing a scene that stands still, which would look like a very fast
        // result.
        if (probe->getPosition() == start) state.SkipWithError("the sprites' actions did not run");
        state.counters["draw_calls"] = static_cast<double>(draw ? gl->renderer().drawCallCount() : 0);
        state.counters["sprites"] = kSprites;
        runner.shutdown();
    }
    Director::instance().reset();
}

// The baseline to subtract from the drawing benchmarks. It still needs the GL context, and the
// order has no bearing on batches here.
void BM_UpdateOnly(benchmark::State& state) {
    runFrames(state, Order::Interleaved, false);
}
void BM_UpdateAndDrawInterleaved(benchmark::State& state) {
    runFrames(state, Order::Interleaved, true);
}
void BM_UpdateAndDrawGrouped(benchmark::State& state) {
    runFrames(state, Order::Grouped, true);
}

BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAndDrawInterleaved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAndDrawGrouped)->Unit(benchmark::kMillisecond);

}  // namespace
