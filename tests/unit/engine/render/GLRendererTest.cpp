// tests/unit/engine/render/GLRendererTest.cpp: the GL renderer's pictures, batching, z order and textures.
#include "engine/render/GLRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/unit/engine/render/GlTestContext.h"

namespace engine {
namespace {

using test::colorNear;
using test::rectQuad;

// Draws small frames through a GLRenderer, reads them back as an Image, and checks pixels, draw
// call counts and texture uploads. The fixture makes the GL context current and creates the
// renderer; draw() then runs a test's drawing code between beginFrame and endFrame inside
// renderToImage. Counters such as drawCallCount() are read after the frame and describe the latest
// one. Only one renderer may exist at a time, so a test has to give its renderer up before another
// can be created.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// Submits exactly one quad per call, so when several calls end up in one draw call the merging was
// done by the renderer. A null texture draws the plain colour.
void quad(Renderer& r, Texture* texture, Rect rect, Color4B color = Color4B::WHITE,
          BlendMode blend = BlendMode::Normal) {
    Quad q = rectQuad(rect, color);
    r.drawQuads(texture, &q, 1, blend);
}

class GLRendererTest : public ::testing::Test {
protected:
    // The context has to be current before the renderer is created. A fatal failure here makes
    // GoogleTest skip the test body, which is why the tests use `renderer` without a null check.
    void SetUp() override {
        ASSERT_TRUE(test::ensureGlContext());
        renderer = GLRenderer::create();
        ASSERT_TRUE(renderer);
    }
    // The renderer goes before the pool is drained, so textures still held by the pool outlive it.
    // The drain keeps a test's autoreleased textures from lingering into the next test.
    void TearDown() override {
        renderer.reset();
        ReleasePool::drain();
    }

    /// One frame of design size `design` drawn into a width x height picture.
    Image draw(Size design, int width, int height, const std::function<void(Renderer&)>& body,
               Color4B clear = Color4B::BLACK) {
        std::optional<Image> image = renderer->renderToImage(width, height, [&](Renderer& r) {
            r.beginFrame(design, clear);
            body(r);
            r.endFrame();
        });
        // A failed render gives a default Image instead of ending the test here, so tests that
        // look only at counters do not notice it.
        return image.value_or(Image());
    }
    Image draw64(const std::function<void(Renderer&)>& body, Color4B clear = Color4B::BLACK) {
        return draw(Size(64, 64), 64, 64, body, clear);
    }
    /// The pixel at design point (x, y) of a 64 x 64 frame drawn 1:1 (y up).
    static Color4B at(const Image& image, int x, int y) { return image.pixelAt(x, image.height() - 1 - y); }

    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(GLRendererTest, TextureShowsUprightAndDesignAreaStretchesOntoTarget) {
    // A 16x16 design area on a 64x32 target: 4 pixels per point across, 2 up.
    Texture* texture = test::splitTexture(8, 8, 4, kRed, kBlue);
    // The 8x8 texture covers 32x16 pixels, so a texel is 4 pixels wide and 2 high. Picture row 18
    // is texel row (18 - 16) / 2 = 1, in the red half; row 29 is texel row 6, in the blue half.
    Image image = draw(Size(16, 16), 64, 32, [&](Renderer& r) { quad(r, texture, Rect(0, 0, 8, 8)); });
    ASSERT_EQ(image.width(), 64);
    // The quad fills the bottom-left 32x16 pixels (rows 16..31 from the top): red above, blue below.
    EXPECT_TRUE(colorNear(image.pixelAt(10, 18), kRed));
    EXPECT_TRUE(colorNear(image.pixelAt(30, 29), kBlue));
    // Pixels 31 and 32 lie on either side of the quad's right edge, so an error of one pixel in
    // the stretching shows up here.
    EXPECT_TRUE(colorNear(image.pixelAt(31, 31), kBlue));
    EXPECT_TRUE(colorNear(image.pixelAt(32, 31), Color4B::BLACK));  // right of it
    EXPECT_TRUE(colorNear(image.pixelAt(0, 15), Color4B::BLACK));   // above it
}

TEST_F(GLRendererTest, VertexColourTintsAndBlendModesMix) {
    struct Case {
        const char* name;
        Color4B vertex;
        BlendMode blend;
        bool premultipliedTexture;
        Color4B expected;  // over a blue clear colour
    };
    // Worked through for the first case: red is 255 * 128 / 255 = 128 and the blue behind keeps
    // 255 * (1 - 128 / 255) = 127. Additive adds the same 128 of red but leaves the blue at 255.
    const Case cases[] = {
        {"normal, half opacity", {255, 0, 0, 128}, BlendMode::Normal, false, {128, 0, 127, 255}},
        {"normal, tint", {255, 128, 0, 255}, BlendMode::Normal, false, {255, 128, 0, 255}},
        {"additive, half opacity", {255, 0, 0, 128}, BlendMode::Additive, false, {128, 0, 255, 255}},
        {"opaque writes colour and alpha as they are",
         {255, 0, 0, 128},
         BlendMode::Opaque,
         false,
         {255, 0, 0, 128}},
        {"premultiplied texture, half opacity",
         {255, 255, 255, 128},
         BlendMode::Normal,
         true,
         {64, 64, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Premultiplied: a half-transparent white texture (128, 128, 128, 128) at half opacity is a
        // quarter of white over three quarters of blue.
        Texture* texture = c.premultipliedTexture
                               ? test::solidTexture(4, 4, {128, 128, 128, 128}, "premultiplied")
                               : test::solidTexture(4, 4, Color4B::WHITE, "white");
        // The flag decides how the texture's colour is weighted. Texel 128 at vertex alpha 128
        // gives 64 in each channel, and blue becomes 64 + 255 * (1 - 64 / 255) = 255. Taken as
        // straight alpha, the colour would be multiplied by alpha once more and red would come out
        // near 32.
        texture->setPremultiplied(c.premultipliedTexture);
        Image image =
            draw64([&](Renderer& r) { quad(r, texture, Rect(0, 0, 64, 64), c.vertex, c.blend); }, kBlue);
        EXPECT_TRUE(colorNear(at(image, 32, 32), c.expected));
    }
}

TEST_F(GLRendererTest, SolidQuadsNeedNoTexture) {
    Image image = draw64([&](Renderer& r) {
        quad(r, nullptr, Rect(0, 0, 32, 64), kGreen);
        quad(r, nullptr, Rect(32, 0, 32, 64), {255, 255, 255, 0});  // fully transparent: nothing shows
    });
    EXPECT_TRUE(colorNear(at(image, 10, 10), kGreen));
    EXPECT_TRUE(colorNear(at(image, 50, 10), Color4B::BLACK));
    // Both quads have no texture and the same blend mode, so they share a call; the transparent
    // one still adds none of its own.
    EXPECT_EQ(renderer->drawCallCount(), 1u);
}

TEST_F(GLRendererTest, TriangleStripFillsItsTriangles) {
    // A strip over the left half: (0,0) (32,0) (0,64) (32,64).
    const Vertex strip[] = {
        {0, 0, 0, 0, kRed}, {32, 0, 0, 0, kRed}, {0, 64, 0, 0, kRed}, {32, 64, 0, 0, kRed}};
    Image image = draw64([&](Renderer& r) { r.drawTriangleStrip(nullptr, strip, 4, BlendMode::Normal); });
    // The strip is the triangles of vertices 0, 1, 2 and 1, 2, 3. Point (5, 5) lies in the first
    // and (30, 60) in the second, so losing either triangle fails a check.
    EXPECT_TRUE(colorNear(at(image, 5, 5), kRed));
    EXPECT_TRUE(colorNear(at(image, 30, 60), kRed));
    EXPECT_TRUE(colorNear(at(image, 40, 30), Color4B::BLACK));
}

TEST_F(GLRendererTest, ConsecutiveDrawsWithSameTextureAndBlendShareADrawCall) {
    Texture* a = test::solidTexture(2, 2, kRed, "a");
    Texture* b = test::solidTexture(2, 2, kBlue, "b");
    const Vertex strip[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
    using Draw = std::function<void(Renderer&)>;
    struct Case {
        const char* name;
        Draw draws;
        std::size_t drawCalls;
    };
    // The cases draw over the same rectangle because only the number of calls is checked, not the
    // picture.
    const Rect r0(0, 0, 8, 8);
    // A call ends where the texture or the blend mode changes: a, a, b, b needs 2 calls, but a, b,
    // a needs 3, because without a different global z the second a may not be moved ahead of b.
    const Case cases[] = {
        {"empty frame", [](Renderer&) {}, 0},
        {"one texture three times", [&](Renderer& r) { quad(r, a, r0), quad(r, a, r0), quad(r, a, r0); }, 1},
        {"textures interleaved", [&](Renderer& r) { quad(r, a, r0), quad(r, b, r0), quad(r, a, r0); }, 3},
        {"textures in runs",
         [&](Renderer& r) { quad(r, a, r0), quad(r, a, r0), quad(r, b, r0), quad(r, b, r0); }, 2},
        {"solid quads", [&](Renderer& r) { quad(r, nullptr, r0), quad(r, nullptr, r0); }, 1},
        {"blend mode changes",
         [&](Renderer& r) { quad(r, a, r0), quad(r, a, r0, Color4B::WHITE, BlendMode::Additive); }, 2},
        {"quads and a strip of one texture",
         [&](Renderer& r) {
             // A strip does not end a batch: it joins the quads before and after it as long as
             // texture and blend mode match.
             quad(r, a, r0), r.drawTriangleStrip(a, strip, 4, BlendMode::Normal), quad(r, a, r0);
         },
         1},
        {"global z brings a texture's draws together",
         [&](Renderer& r) {
             // Submitted as a, b, a with z 0, 1, 0 and sorted to a, a, b: the two draws of a
             // become neighbours and share a call.
             quad(r, a, r0);
             r.setGlobalZ(1), quad(r, b, r0), r.setGlobalZ(0);
             quad(r, a, r0);
         },
         2},
        {"a stencil mask and its content are separate calls",
         [&](Renderer& r) {
             // Texture and blend mode are the same throughout, yet the mask, the clipped content
             // and the quad after endStencil must stay apart, since each is drawn under a
             // different stencil state.
             r.beginStencil(false, 1), quad(r, a, r0);
             r.beginClippedContent(), quad(r, a, r0), r.endStencil();
             quad(r, a, r0);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a frame of its own, so the count read below belongs to that case alone.
        draw64([&](Renderer& r) { c.draws(r); });
        EXPECT_EQ(renderer->drawCallCount(), c.drawCalls);
    }
}

TEST_F(GLRendererTest, BatchedFrameLooksLikeOneDrawPerQuad) {
    // Three textures over a 4x4 grid of tinted cells, drawn interleaved (one call per cell) and then
    // grouped by texture (one call per texture): the pictures must be the same, and match the golden.
    Texture* textures[3] = {test::splitTexture(4, 4, 2, kRed, kGreen, "rg"),
                            test::splitTexture(4, 4, 1, kBlue, Color4B::WHITE, "bw"),
                            test::solidTexture(4, 4, {255, 255, 0, 160}, "yellow")};
    auto cell = [](int i) {
        // The tint stays within a byte for all 16 cells: at i = 15 red is 255 - 120 = 135 and blue
        // is 128 + 120 = 248.
        const Color4B tint{static_cast<uint8_t>(255 - i * 8), 255, static_cast<uint8_t>(128 + i * 8), 255};
        // Cells are 12 wide on a 16 point grid, starting 2 in, so neighbours are 4 points apart.
        // They must not overlap: the yellow texture is translucent, and overlapping cells would
        // look different when the order of drawing changes.
        return rectQuad(Rect((i % 4) * 16 + 2, (i / 4) * 16 + 2, 12, 12), tint);
    };
    Image interleaved = draw64([&](Renderer& r) {
        for (int i = 0; i < 16; ++i) {
            Quad q = cell(i);
            // i % 3 changes at every step, so no two neighbouring cells share a texture and
            // nothing can be merged: 16 calls.
            r.drawQuads(textures[i % 3], &q, 1, BlendMode::Normal);
        }
    });
    EXPECT_EQ(renderer->drawCallCount(), 16u);
    Image grouped = draw64([&](Renderer& r) {
        for (int t = 0; t < 3; ++t) {
            std::vector<Quad> quads;
            // Steps through the cells with i % 3 == t, so each keeps the texture it had above:
            // cells 0, 3, ... 15 for t = 0 (six of them) and five for each of the others.
            for (int i = t; i < 16; i += 3) quads.push_back(cell(i));
            r.drawQuads(textures[t], quads.data(), quads.size(), BlendMode::Normal);
        }
    });
    EXPECT_EQ(renderer->drawCallCount(), 3u);
    EXPECT_EQ(interleaved, grouped);
    EXPECT_TRUE(test::matchesGolden(grouped, "render_batching"));
}

TEST_F(GLRendererTest, GlobalZOrdersDrawsStablyBeforeTheyReachTheGpu) {
    // Submitted as red, blue, green, white with z 1, 0, -1, 1, and drawn as green, blue, red,
    // white. The points below are picked where these rectangles overlap.
    Image image = draw64([&](Renderer& r) {
        r.setGlobalZ(1);
        quad(r, nullptr, Rect(0, 0, 40, 64), kRed);  // drawn first, but in front
        r.setGlobalZ(0);
        quad(r, nullptr, Rect(20, 0, 44, 64), kBlue);
        r.setGlobalZ(-1);
        quad(r, nullptr, Rect(0, 0, 64, 64), kGreen);  // drawn last, but behind everything
        r.setGlobalZ(1);
        quad(r, nullptr, Rect(30, 0, 34, 32), Color4B::WHITE);  // same z as red: after red
        r.setGlobalZ(0);
    });
    EXPECT_TRUE(colorNear(at(image, 10, 10), kRed));
    EXPECT_TRUE(colorNear(at(image, 30, 40), kRed));   // red over blue
    EXPECT_TRUE(colorNear(at(image, 50, 40), kBlue));  // blue over green
    // Red and white both cover (35, 10) at z 1, so white shows only if draws of equal z keep the
    // order they were submitted in.
    EXPECT_TRUE(colorNear(at(image, 35, 10), Color4B::WHITE));
}

TEST_F(GLRendererTest, TexturesUploadOnFirstDrawAndGoWhenTheyDie) {
    RefPtr<Texture> texture = test::solidTexture(2, 2, kRed, "kept");
    // Drops the pool's reference and leaves `texture` as the only owner. Without this the reset
    // further down would not destroy the texture.
    ReleasePool::drain();
    // Handle 0 means the texture has not been uploaded; creating it does not touch GL.
    EXPECT_EQ(texture->rendererHandle(), 0u);
    draw64([&](Renderer& r) { quad(r, texture.get(), Rect(0, 0, 8, 8)); });
    EXPECT_NE(texture->rendererHandle(), 0u);
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    draw64([&](Renderer& r) { quad(r, texture.get(), Rect(0, 0, 8, 8)); });
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);  // uploaded once

    // The handle is copied because the Texture that holds it is gone by the time the GL name is
    // checked again.
    const uint32_t handle = texture->rendererHandle();
    EXPECT_TRUE(test::isGlTexture(handle));

    texture.reset();
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u);
    // The GL texture itself goes at the end of the next frame, where the context is sure to be current.
    draw64([](Renderer&) {});
    EXPECT_FALSE(test::isGlTexture(handle));
}

TEST_F(GLRendererTest, TexturesOutliveTheRendererAndUploadAgainToTheNextOne) {
    RefPtr<Texture> texture = test::solidTexture(2, 2, kRed, "survivor");
    draw64([&](Renderer& r) { quad(r, texture.get(), Rect(0, 0, 64, 64)); });
    EXPECT_NE(texture->rendererHandle(), 0u);
    // The dying renderer sets the handle of a live texture back to 0. A handle left over would
    // make the next renderer take the texture for uploaded and draw with a name that is no longer
    // its own.
    renderer.reset();
    EXPECT_EQ(texture->rendererHandle(), 0u);

    renderer = GLRenderer::create();
    ASSERT_TRUE(renderer);
    Image image = draw64([&](Renderer& r) { quad(r, texture.get(), Rect(0, 0, 64, 64)); });
    EXPECT_TRUE(colorNear(at(image, 32, 32), kRed));
}

TEST_F(GLRendererTest, OnlyOneRendererAtATime) {
    LogCapture log;
    // The fixture's renderer is the first one; a second request gives null and an error in the
    // log, and leaves the first in place.
    EXPECT_EQ(GLRenderer::create(), nullptr);
    EXPECT_TRUE(log.contains("second GL renderer", LogLevel::Error));
}

TEST_F(GLRendererTest, TextureWithoutPixelsIsSkippedAndNamed) {
    Texture* texture = test::solidTexture(2, 2, kRed, "images/emptied.png");
    // The pixels go before the first draw, so there is nothing to upload when the quads arrive.
    texture->releasePixels();
    LogCapture log;
    // The texture is drawn twice so that the line count below can show that the error is not
    // repeated for each draw.
    Image image = draw64([&](Renderer& r) {
        quad(r, texture, Rect(0, 0, 64, 64));
        quad(r, texture, Rect(0, 0, 64, 64));
    });
    EXPECT_TRUE(colorNear(at(image, 32, 32), Color4B::BLACK));
    EXPECT_EQ(renderer->drawCallCount(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);  // logged once
    EXPECT_TRUE(log.contains("images/emptied.png", LogLevel::Error));
}

TEST_F(GLRendererTest, DrawsOutsideAFrameAreIgnored) {
    LogCapture log;
    // Neither call has a beginFrame before it. The empty frame that follows shows that the red
    // quad was dropped and not kept for the next frame.
    quad(*renderer, nullptr, Rect(0, 0, 64, 64), kRed);
    renderer->endFrame();
    Image image = draw64([](Renderer&) {});
    EXPECT_TRUE(colorNear(at(image, 32, 32), Color4B::BLACK));
    EXPECT_TRUE(log.contains("outside", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
