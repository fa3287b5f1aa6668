// engine/assets/SpriteFrame.cpp: sprite frame creation.
#include "engine/assets/SpriteFrame.h"

#include <new>

namespace engine {

// Builds an autoreleased frame that retains its texture, refusing a null texture or an empty rect
// before allocating; an empty original size falls back to the rect's size.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize) {
    if (!texture || rect.size.isEmpty()) return nullptr;
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    frame->_texture = texture;
    frame->_rect = rect;
    frame->_offset = offset;
    frame->_originalSize = originalSize.isEmpty() ? rect.size : originalSize;
    return createWithInit(frame, true);
}

}  // namespace engine
