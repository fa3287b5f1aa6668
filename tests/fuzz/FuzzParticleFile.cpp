// tests/fuzz/FuzzParticleFile.cpp: any bytes as a particle definition; what the reader accepts must make
// a particle system that runs a second of frames within its limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/detail/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setThreshold(engine::LogLevel::Silent), true);
    (void)quiet;
    engine::detail::ParticleReadResult read =
        engine::detail::parseParticlePlist(std::string(reinterpret_cast<const char*>(data), size));
    if (!read.ok()) return 0;
    read.config.textureFileName.clear();  // the picture is another reader's input
    engine::Random::seed(static_cast<uint32_t>(size));
    if (engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(read.config)) {
        for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60);
        system->stopSystem();
        system->update(1.0f / 60);
    }
    engine::ReleasePool::drain();
    return 0;
}
