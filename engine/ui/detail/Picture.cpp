// engine/ui/detail/Picture.cpp: loading and fitting widget pictures.
#include "engine/ui/detail/Picture.h"

namespace engine::detail {

bool showPicture(Sprite* sprite, const std::string& name, TextureSource source) {
    // The cast picks the overload that takes a frame pointer rather than a name.
    if (name.empty()) {
        sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    } else if (source == TextureSource::Frame) {
        sprite->setSpriteFrame(name);
    } else {
        sprite->setTexture(name);
    }
    // Success is read from the sprite itself, so all three branches share one test.
    return !sprite->isEmpty();
}

void fitToBox(Sprite* sprite, Size box) {
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(box.width / 2, box.height / 2);
    Size picture = sprite->getContentSize();
    // Each axis scales on its own, so proportions may change: a 50 by 20 picture in a 100 by 100
    // box gets scales 2 and 5. The zero checks avoid a division by zero.
    sprite->setScale(picture.width > 0 ? box.width / picture.width : 1,
                     picture.height > 0 ? box.height / picture.height : 1);
}

}  // namespace engine::detail
