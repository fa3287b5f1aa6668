// engine/scene/detail/ParticleConfig.h: a particle definition as read from its property list.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine::detail {

/// Every value of a particle definition (see docs/layout-format.md), with the defaults used when a key
/// is absent.
struct ParticleConfig {
    int maxParticles = 0;
    float durationSeconds = -1;  // -1: emits for ever
    float emissionRate = -1;     // per second; < 0: maxParticles / lifespan
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // finishSize -1: the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    bool blendAdditive = false;
    std::string textureFileName;
};

struct ParticleReadResult {
    ParticleConfig config;
    std::string error;  // empty when read
    bool ok() const { return error.empty(); }
};

/// Parses the XML text of a particle plist: one top-level dictionary of numbers and strings. Keys
/// not in the table are ignored; a number key holding text that is not a number is an error.
ParticleReadResult parseParticlePlist(const std::string& xmlText);

}  // namespace engine::detail
