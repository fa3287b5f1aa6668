// engine/assets.h: the engine's asset module: files, images, textures, sprite frames, fonts.
#pragma once

#include "engine/assets/BitmapFont.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureCache.h"
