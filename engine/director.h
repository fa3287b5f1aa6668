// engine/director.h: the director module: the application base, window view, director and transitions.
#pragma once

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/WindowView.h"
