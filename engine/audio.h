// engine/audio.h: the engine's audio module.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
