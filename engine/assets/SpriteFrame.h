// engine/assets/SpriteFrame.h: a named picture inside a texture atlas.
#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// A rectangle of a texture plus the trimming data a sprite needs to place it. Retains its texture.
class SpriteFrame : public Ref {
public:
    /// Autoreleased; nullptr without a texture or with an empty rect. An empty `originalSize` means the
    /// rect's size (an untrimmed frame).
    static SpriteFrame* create(Texture* texture, const Rect& rect, Vec2 offset = Vec2::ZERO,
                               Size originalSize = Size::ZERO);

    Texture* texture() const { return _texture.get(); }
    /// In atlas pixels, origin at the top left of the texture.
    const Rect& rect() const { return _rect; }
    /// Centre of the trimmed picture minus centre of the original one, in pixels, y up.
    Vec2 offset() const { return _offset; }
    /// Size of the picture before trimming, in pixels.
    Size originalSize() const { return _originalSize; }

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture> _texture;
    Rect _rect;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
