// Sprite: frames, texture rectangles, trimming offsets, flips, tint in vertex colours, missing pictures.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using SpriteTest = SceneFixture;

// Only the size matters to these tests; no pixels are set. The caller must hold the result while a
// recorded call's texture is compared with it.
RefPtr<Texture> makeTexture(int width, int height) {
    return Texture::create(Image(width, height), "test");
}

TEST_F(SpriteTest, TextureRectangleGivesSizeQuadAndTextureCoordinates) {
    RefPtr<Texture> texture = makeTexture(100, 50);
    Sprite* sprite = Sprite::createWithTexture(texture.get(), Rect(10, 20, 40, 30));
    _scene->addChild(sprite);
    sprite->setPosition(200, 100);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    const auto& calls = draw().calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, texture.get());
    const Quad& q = calls[0].quads.at(0);
    // The middle anchor puts the 40 x 30 quad around (200, 100): from 200 - 20 and 100 - 15 to 200
    // + 20 and 100 + 15.
    EXPECT_EQ(Vec2(q.bl.x, q.bl.y), Vec2(180, 85));
    EXPECT_EQ(Vec2(q.tr.x, q.tr.y), Vec2(220, 115));
    // u is the column over the texture's width: 10 / 100 on the left and (10 + 40) / 100 = 0.5 on
    // the right.
    EXPECT_FLOAT_EQ(q.bl.u, 0.1f);
    EXPECT_FLOAT_EQ(q.bl.v, 1.0f);  // v = 0 at the picture's top row: the rect's bottom is row 50
    EXPECT_FLOAT_EQ(q.tr.u, 0.5f);
    // The rectangle's top is row 20 of 50.
    EXPECT_FLOAT_EQ(q.tr.v, 0.4f);
}

TEST_F(SpriteTest, TrimmedFrameSitsInItsOriginalAreaAndFlipsMirror) {
    RefPtr<Texture> texture = makeTexture(64, 64);
    // A 10 x 10 picture cut from a 30 x 20 original, its centre 5 right of and 2 above the original's.
    RefPtr<SpriteFrame> frame = SpriteFrame::create(texture.get(), Rect(0, 0, 10, 10), {5, 2}, {30, 20});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame.get());
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // With the identity transform the corners come out in the sprite's own space, so no scene is
    // needed.
    Quad q = sprite->makeQuad(AffineTransform::IDENTITY);
    // The original's centre (15, 10) plus the offset (5, 2) gives (20, 12), and half of 10 on each
    // side gives (15, 7) to (25, 17).
    EXPECT_EQ(Vec2(q.bl.x, q.bl.y), Vec2(15, 7));
    EXPECT_EQ(Vec2(q.tr.x, q.tr.y), Vec2(25, 17));
    sprite->setFlippedX(true);
    q = sprite->makeQuad(AffineTransform::IDENTITY);
    // The flip mirrors the picture within the whole 30 wide area, not just in place: the offset
    // becomes -5, the centre 10 and the left edge 5.
    EXPECT_EQ(q.bl.x, 5);
    EXPECT_GT(q.bl.u, q.br.u);  // texture coordinates swapped left to right
    sprite->setFlippedY(true);
    q = sprite->makeQuad(AffineTransform::IDENTITY);
    // In the same way the vertical offset becomes -2: centre 8, bottom edge 3.
    EXPECT_EQ(q.bl.y, 3);
    // Unflipped, the bottom has the larger v, since v grows downwards from the picture's top row.
    EXPECT_LT(q.bl.v, q.tl.v);
}

TEST_F(SpriteTest, SetSpriteFrameKeepsTheTransform) {
    RefPtr<Texture> texture = makeTexture(64, 64);
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture.get(), Rect(0, 0, 8, 8)),
                                                "test/small.png");
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture.get(), Rect(8, 0, 16, 24)),
                                                "test/big.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("test/small.png");
    sprite->setPosition(50, 60);
    sprite->setScale(2);
    sprite->setRotation(30);
    sprite->setAnchorPoint({0.25f, 1});
    // The new frame has another size, so this shows that the content size follows the frame while
    // position, scale, rotation and the anchor, a fraction of the size, stay.
    sprite->setSpriteFrame("test/big.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 24));
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 60));
    EXPECT_EQ(sprite->getScale(), 2);
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 1));
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 0, 16, 24));
    // The cache is shared by the process, so the frames must not stay for later tests.
    SpriteFrameCache::instance().removeAll();
}

TEST_F(SpriteTest, MissingFrameOrImageGivesAnEmptySpriteAndOneLogLine) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        Sprite* (*make)();
    };
    const Case cases[] = {
        {"frame", [] { return Sprite::createWithSpriteFrameName("no/such/frame.png"); }},
        {"image file", [] { return Sprite::create("no/such/image.png"); }},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, made before the sprite, so the count covers that case's
        // messages alone.
        LogCapture log;
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isEmpty());
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        std::size_t errors = 0;
        // Adds 1 for each line at warning level or above, as the comparison gives 0 or 1.
        for (const auto& line : log.lines()) errors += line.level >= LogLevel::Warning;
        EXPECT_EQ(errors, 1u);
        // The sprites of earlier cases stay in the scene, so the check below covers them as well.
        _scene->addChild(sprite);
        EXPECT_TRUE(draw().calls.empty());
    }
}

TEST_F(SpriteTest, VertexColoursCarryTheDisplayedTintAndOpacity) {
    RefPtr<Texture> texture = makeTexture(4, 4);
    Node* parent = addNode();
    parent->setOpacity(128);
    parent->setColor({255, 128, 0});
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    parent->addChild(sprite);
    sprite->setColor({128, 255, 255});
    sprite->setBlendMode(BlendMode::Additive);
    const engine::testing::DrawCall& call = draw().calls.at(0);
    EXPECT_EQ(call.blend, BlendMode::Additive);
    for (const Vertex& v : {call.quads[0].bl, call.quads[0].tr}) {
        // Per channel, own colour * parent's / 255: 128 * 255, 255 * 128 and 255 * 0 give 128, 128
        // and 0. The alpha is the parent's 128 and is not multiplied into the colour, which would
        // have halved it.
        EXPECT_EQ(v.color, (Color4B{128, 128, 0, 128}));
    }
}

}  // namespace
