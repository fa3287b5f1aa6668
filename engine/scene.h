// engine/scene.h: the engine's scene module: nodes, scenes, layers, sprites, labels and effect nodes.
#pragma once

#include "engine/scene/Camera.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
