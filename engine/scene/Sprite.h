// engine/scene/Sprite.h: a node that draws a picture: a sprite frame or a rectangle of a texture.
#pragma once

#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

/// Draws one textured quad. Its content size is the picture's size (a trimmed frame's original size);
/// the anchor defaults to the centre. A missing frame or image gives an empty sprite (size 0, draws
/// nothing) and one log line, never a crash and never nullptr.
class Sprite : public Node {
public:
    /// An empty sprite.
    static Sprite* create();
    /// The picture of an image file, loaded through TextureCache.
    static Sprite* create(const std::string& imagePath);
    /// The frame of this name from SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The whole texture.
    static Sprite* createWithTexture(Texture* texture);
    /// A rectangle of the texture in pixels, origin at its top left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rectPixels);

    const char* kindName() const override { return "Sprite"; }

    /// Shows another frame; the transform (position, scale, rotation, anchor) is kept, the content
    /// size becomes the frame's. A null frame empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    /// By name from SpriteFrameCache; a missing name empties the sprite (logged by the cache).
    void setSpriteFrame(const std::string& frameName);
    /// The frame shown (the one set, or one made for a texture rectangle); nullptr when empty.
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    /// The whole picture of an image file, or of a texture.
    void setTexture(const std::string& imagePath);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _frame ? _frame->texture() : nullptr; }
    /// Shows another rectangle (pixels) of the current texture; the content size becomes its size.
    void setTextureRect(const Rect& rectPixels);
    Rect getTextureRect() const { return _frame ? _frame->rect() : Rect(); }
    bool isEmpty() const { return !_frame; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }

    /// The quad draw() would submit for this world transform (tests and batching helpers).
    Quad makeQuad(const AffineTransform& world) const;
    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Sprite();
    bool init() override;

private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
