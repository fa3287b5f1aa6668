// engine/render.h: the drawing contract and the OpenGL renderer.
#pragma once

#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
