// engine/ui/detail/Picture.h: the sprites that show widgets' pictures.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::detail {

/// Shows the picture `name` on `sprite`: a sprite frame or an image file. An empty name, a missing
/// frame or a missing file empties the sprite (the caches log what is missing). True when it shows one.
bool showPicture(Sprite* sprite, const std::string& name, TextureSource source);
/// Centres `sprite` on a box of `box` size and stretches its picture to fill it (an empty sprite keeps
/// scale 1).
void fitToBox(Sprite* sprite, Size box);

}  // namespace engine::detail
