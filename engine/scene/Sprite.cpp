// engine/scene/Sprite.cpp: sprites from frames, image files and texture rectangles, drawn as one quad.
#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/scene/detail/Quads.h"

namespace engine {

Sprite::Sprite() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

// Always succeeds, so the factories below use the result of create() without a null check.
bool Sprite::init() {
    return true;
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return createWithInit(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& imagePath) {
    Sprite* sprite = create();
    sprite->setTexture(imagePath);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (!frame) Log::error("scene", "Sprite::createWithSpriteFrame with a null frame: empty sprite");
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    if (!texture) Log::error("scene", "Sprite::createWithTexture with a null texture: empty sprite");
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rectPixels) {
    Sprite* sprite = create();
    if (!texture) {
        Log::error("scene", "Sprite::createWithTexture with a null texture: empty sprite");
        return sprite;
    }
    sprite->setSpriteFrame(SpriteFrame::create(texture, rectPixels));
    // The texture was checked above, so an empty sprite here means SpriteFrame::create gave no
    // frame for this rectangle.
    if (sprite->isEmpty())
        Log::error("scene", "empty rectangle of texture %s: empty sprite", texture->name().c_str());
    return sprite;
}

// The frame and texture setters all end here, which keeps the frame and the content size in step;
// a null frame resets both.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    setContentSize(frame ? frame->originalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // The cache logs a missing name once.
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

void Sprite::setTexture(const std::string& imagePath) {
    // The texture cache logs a missing or unreadable file once.
    setTexture(TextureCache::instance().addImage(imagePath));
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(texture ? SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->size())) : nullptr);
}

void Sprite::setTextureRect(const Rect& rectPixels) {
    if (!_frame) return;
    // The new frame is made before setSpriteFrame replaces _frame, so the old frame still holds
    // the texture while it is read.
    setSpriteFrame(SpriteFrame::create(_frame->texture(), rectPixels));
}

// Needs a frame: _frame is dereferenced unchecked, so call it only when isEmpty() is false, as
// draw() does.
Quad Sprite::makeQuad(const AffineTransform& world) const {
    const Rect& rect = _frame->rect();
    Size original = _frame->originalSize();
    Vec2 offset = _frame->offset();
    // A flip mirrors the whole original area, so the offset changes sign too. With an original
    // width of 100, a trimmed width of 60 and offset 10, the picture spans 30 to 90; flipped it
    // spans 10 to 70.
    if (_flippedX) offset.x = -offset.x;
    if (_flippedY) offset.y = -offset.y;
    // The trimmed picture sits centred in the original area, moved by the frame's offset.
    Rect placed((original.width - rect.size.width) / 2 + offset.x,
                (original.height - rect.size.height) / 2 + offset.y, rect.size.width, rect.size.height);
    Texture* texture = _frame->texture();
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The rectangle counts pixels down from the texture's top, so its largest y is the bottom
    // edge. In a texture 256 high, rows 64 to 128 give vTop 0.25 and vBottom 0.5.
    detail::UvRect uv{rect.getMinX() / w, rect.getMaxY() / h, rect.getMaxX() / w, rect.getMinY() / h};
    // Only the texture coordinates are swapped; the corners keep their places, so a flip leaves
    // position, anchor and content size alone.
    if (_flippedX) std::swap(uv.uLeft, uv.uRight);
    if (_flippedY) std::swap(uv.vBottom, uv.vTop);
    return detail::makeQuad(world, placed, uv, detail::displayedColor(*this));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!_frame) return;
    Quad quad = makeQuad(world);
    renderer.drawQuads(_frame->texture(), &quad, 1, _blend);
}

}  // namespace engine
