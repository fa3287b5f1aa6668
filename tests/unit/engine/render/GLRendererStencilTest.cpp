// tests/unit/engine/render/GLRendererStencilTest.cpp: stencil clipping: inverted, alpha threshold, nesting.
#include "engine/render/GLRenderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/unit/engine/render/GlTestContext.h"

namespace engine {
namespace {

using test::colorNear;
using test::rectQuad;

// Draws small clipped scenes into a 64 x 64 image and checks single pixels to see where content
// got through. Each clip follows the same order: beginStencil, the quads that form the mask,
// beginClippedContent, the content, then endStencil. Clips may nest, and each needs its own end.
// The fixture makes a fresh renderer for each test and wraps the drawing in one frame, so a test
// supplies just the calls between beginFrame and endFrame.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack = Color4B::BLACK;

class GLRendererStencilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The renderer needs a GL context to exist before it is created.
        ASSERT_TRUE(test::ensureGlContext());
        renderer = GLRenderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        // The renderer goes first, so objects waiting in the release pool outlive the renderer
        // that drew them.
        renderer.reset();
        ReleasePool::drain();
    }
    // Renders body as one whole frame on black. If rendering fails the result is an empty Image.
    Image draw64(const std::function<void(Renderer&)>& body) {
        std::optional<Image> image = renderer->renderToImage(64, 64, [&](Renderer& r) {
            r.beginFrame(Size(64, 64), kBlack);
            body(r);
            r.endFrame();
        });
        return image.value_or(Image());
    }
    // Scenes are laid out with y going up while image rows go down, so the row is flipped: y 4 in
    // a 64-high image reads row 59.
    static Color4B at(const Image& image, int x, int y) { return image.pixelAt(x, image.height() - 1 - y); }
    // Without a texture the quad is plain colour, which is enough for masks whose alpha does not
    // matter.
    static void fill(Renderer& r, Rect rect, Color4B color, Texture* texture = nullptr) {
        Quad q = rectQuad(rect, color);
        r.drawQuads(texture, &q, 1, BlendMode::Normal);
    }

    std::unique_ptr<GLRenderer> renderer;
};

// A threshold of 1 accepts even transparent mask pixels, while 0.5 accepts just the opaque upper
// half. Inverting swaps inside and outside after that choice, so with 0.5 the transparent lower
// half counts as outside and shows red.
TEST_F(GLRendererStencilTest, ContentShowsInsideOrOutsideTheMask) {
    // The mask is a 32x32 square in the middle whose upper half is opaque and lower half transparent.
    struct Case {
        const char* name;
        bool inverted;
        float alphaThreshold;
        Color4B outside, upperHalf, lowerHalf;
    };
    const Case cases[] = {
        {"every mask pixel counts", false, 1.0f, kBlack, kRed, kRed},
        {"only pixels above the threshold count", false, 0.5f, kBlack, kRed, kBlack},
        {"inverted", true, 1.0f, kRed, kBlack, kBlack},
        {"inverted with a threshold", true, 0.5f, kRed, kBlack, kRed},
    };
    Texture* mask = test::splitTexture(8, 8, 4, Color4B::WHITE, {255, 255, 255, 0}, "mask");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = draw64([&](Renderer& r) {
            r.beginStencil(c.inverted, c.alphaThreshold);
            // Shapes the clip without being seen: the mask is white, yet the inverted cases expect
            // black where it lies.
            fill(r, Rect(16, 16, 32, 32), Color4B::WHITE, mask);
            r.beginClippedContent();
            fill(r, Rect(0, 0, 64, 64), kRed);
            r.endStencil();
        });
        EXPECT_TRUE(colorNear(at(image, 5, 5), c.outside));
        EXPECT_TRUE(colorNear(at(image, 32, 40), c.upperHalf));
        EXPECT_TRUE(colorNear(at(image, 32, 24), c.lowerHalf));
    }
}

// The outer clip keeps x below 32 and the inner one y from 32 up, so red shows at (16, 48), or at
// (16, 16) when the inner clip is inverted. The right half stays black in both cases, because
// inverting the inner clip must not reopen what the outer one closed.
TEST_F(GLRendererStencilTest, NestedClipsIntersectAndUnwind) {
    struct Case {
        const char* name;
        bool innerInverted;
        Color4B topLeft, bottomLeft;
    };
    const Case cases[] = {{"inner clip", false, kRed, kBlack}, {"inner clip inverted", true, kBlack, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = draw64([&](Renderer& r) {
            r.beginStencil(false, 1);
            fill(r, Rect(0, 0, 32, 64), Color4B::WHITE);  // outer: the left half
            r.beginClippedContent();
            r.beginStencil(c.innerInverted, 1);
            fill(r, Rect(0, 32, 64, 32), Color4B::WHITE);  // inner: the top half
            r.beginClippedContent();
            // Leaves the strips below y 8 and above y 56 free for the green and blue fills that
            // test the unwinding.
            fill(r, Rect(0, 8, 64, 48), kRed);
            r.endStencil();
            fill(r, Rect(0, 0, 64, 8), kGreen);  // back in the outer clip only
            r.endStencil();
            fill(r, Rect(0, 56, 64, 8), kBlue);  // unclipped
        });
        EXPECT_TRUE(colorNear(at(image, 16, 48), c.topLeft));
        EXPECT_TRUE(colorNear(at(image, 16, 16), c.bottomLeft));
        EXPECT_TRUE(colorNear(at(image, 48, 48), kBlack));
        EXPECT_TRUE(colorNear(at(image, 48, 16), kBlack));
        // This point lies outside the inner mask, so green here proves the inner clip has ended;
        // black at (48, 4) proves the outer one still holds.
        EXPECT_TRUE(colorNear(at(image, 16, 4), kGreen));
        EXPECT_TRUE(colorNear(at(image, 48, 4), kBlack));
        EXPECT_TRUE(colorNear(at(image, 48, 60), kBlue));
    }
}

// Both clips share one frame. The second fill covers everything, so if the first mask lingered,
// (16, 48) would turn green.
TEST_F(GLRendererStencilTest, ASecondClipDoesNotInheritTheFirstMask) {
    Image image = draw64([&](Renderer& r) {
        r.beginStencil(false, 1);
        fill(r, Rect(0, 0, 32, 64), Color4B::WHITE);
        r.beginClippedContent();
        fill(r, Rect(0, 0, 64, 32), kRed);
        r.endStencil();
        r.beginStencil(false, 1);
        fill(r, Rect(32, 32, 32, 32), Color4B::WHITE);
        r.beginClippedContent();
        fill(r, Rect(0, 0, 64, 64), kGreen);
        r.endStencil();
    });
    EXPECT_TRUE(colorNear(at(image, 16, 16), kRed));
    EXPECT_TRUE(colorNear(at(image, 48, 48), kGreen));
    EXPECT_TRUE(colorNear(at(image, 16, 48), kBlack));
    EXPECT_TRUE(colorNear(at(image, 48, 16), kBlack));
}

TEST_F(GLRendererStencilTest, ClipsDeeperThanTheStencilBitsAreIgnored) {
    LogCapture log;
    Image image = draw64([&](Renderer& r) {
        // Levels 0 to 7 use masks covering the whole frame and hide nothing, so any loss of red
        // could come only from the ninth.
        for (int level = 0; level < 9; ++level) {
            r.beginStencil(false, 1);
            // Level 8 (the ninth) would shrink the clip to the left half; it is dropped instead.
            fill(r, level == 8 ? Rect(0, 0, 32, 64) : Rect(0, 0, 64, 64), Color4B::WHITE);
            r.beginClippedContent();
        }
        fill(r, Rect(0, 0, 64, 64), kRed);
        // A dropped clip still takes its endStencil, so begins and ends stay paired at nine each.
        for (int level = 0; level < 9; ++level) r.endStencil();
    });
    EXPECT_TRUE(colorNear(at(image, 16, 32), kRed));
    // The telling point: it is in the right half, which the ninth mask would have hidden.
    EXPECT_TRUE(colorNear(at(image, 48, 32), kRed));
    EXPECT_TRUE(log.contains("deeper than the stencil bits", LogLevel::Warning));
}

TEST_F(GLRendererStencilTest, AClipLeftOpenEndsWithItsFrame) {
    LogCapture log;
    draw64([&](Renderer& r) {
        r.beginStencil(false, 1);
        fill(r, Rect(0, 0, 8, 8), Color4B::WHITE);
        r.beginClippedContent();
    });
    EXPECT_TRUE(log.contains("open stencil", LogLevel::Warning));
    // A new frame with no clip of its own. Its centre lies outside the earlier 8 x 8 mask, so red
    // there shows that nothing carried over.
    Image image = draw64([&](Renderer& r) { fill(r, Rect(0, 0, 64, 64), kRed); });
    EXPECT_TRUE(colorNear(at(image, 32, 32), kRed));
}

TEST_F(GLRendererStencilTest, ClippedSceneMatchesGolden) {
    // A soft round mask with an alpha threshold, an inverted clip inside it, and tinted content.
    Image disc(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x - 7.5f, dy = y - 7.5f;
            // Alpha falls with the squared distance from the centre: about 0.99 on the middle
            // pixels and negative in the corners, where dx and dy are 7.5. Negative values become
            // 0 before the cast, as a float outside the range of uint8_t has no defined
            // conversion.
            const float alpha = 1.0f - (dx * dx + dy * dy) / 64.0f;
            disc.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(alpha > 0 ? alpha * 255 : 0)});
        }
    }
    Texture* mask = Texture::create(std::move(disc), "disc");
    Image image = draw64([&](Renderer& r) {
        fill(r, Rect(0, 0, 64, 64), {40, 40, 80, 255});
        // Alpha above 0.3 means a squared distance below 0.7 * 64 = 44.8, a radius of about 6.7
        // texels. Stretched from 16 to 56 pixels, that is a disc of radius 23 or so.
        r.beginStencil(false, 0.3f);
        fill(r, Rect(4, 4, 56, 56), Color4B::WHITE, mask);
        r.beginClippedContent();
        fill(r, Rect(0, 0, 64, 64), {250, 200, 40, 255});
        r.beginStencil(true, 1);
        fill(r, Rect(24, 10, 16, 44), Color4B::WHITE);
        r.beginClippedContent();
        // The band is cut by both clips: it shows within the disc but not in the column from x 24
        // to 40, and its alpha of 200 lets some yellow through.
        fill(r, Rect(0, 28, 64, 8), {200, 30, 30, 200});
        r.endStencil();
        r.endStencil();
    });
    EXPECT_TRUE(test::matchesGolden(image, "render_stencil"));
}

}  // namespace
}  // namespace engine
