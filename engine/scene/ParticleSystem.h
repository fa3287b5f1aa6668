// engine/scene/ParticleSystem.h: a particle emitter read from a particle definition file.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/detail/ParticleConfig.h"

namespace engine {

/// Where emitted particles live when the emitter or its parents move.
enum class ParticlePositionType {
    Free,      // they stay where they were emitted in the world (trails behind a moving emitter)
    Relative,  // they move with the emitter's parent, not with the emitter
    Grouped,   // they move with the emitter
};

/// Emits particles from its origin while active, for the definition's duration (or for ever), and
/// ages them frame by frame (gravity, size, spin and colour over each particle's life). It finishes
/// when it no longer emits and its last particle has died; with auto-remove it then removes itself
/// (with cleanup). A missing or malformed file is logged with its path and gives an empty system that
/// finishes at once. Particles draw from their own random source, never from the game's.
class ParticleSystem : public Node {
public:
    /// From a particle plist (docs/layout-format.md), found through FileSystem. Never nullptr.
    static ParticleSystem* create(const std::string& plistPath);
    static ParticleSystem* createWithConfig(const detail::ParticleConfig& config);
    const char* kindName() const override { return "ParticleSystem"; }

    void setPositionType(ParticlePositionType type) { _positionType = type; }
    ParticlePositionType getPositionType() const { return _positionType; }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    /// Emitting now.
    bool isActive() const { return _active; }
    /// Stops emitting; living particles age out.
    void stopSystem();
    /// Drops every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    /// Not emitting and no particle alive.
    bool isFinished() const { return !_active && _particles.empty(); }
    std::size_t getParticleCount() const { return _particles.size(); }
    int getTotalParticles() const { return _config.maxParticles; }
    float getDuration() const { return _config.durationSeconds; }

    /// Colours of newly emitted particles (0..1).
    void setStartColor(Color4F color) { _config.startColor = color; }
    void setStartColorVar(Color4F color) { _config.startColorVariance = color; }
    void setEndColor(Color4F color) { _config.finishColor = color; }
    void setEndColorVar(Color4F color) { _config.finishColorVariance = color; }
    Color4F getStartColor() const { return _config.startColor; }
    Color4F getEndColor() const { return _config.finishColor; }
    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }
    const detail::ParticleConfig& getConfig() const { return _config; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    void onEnter() override;

protected:
    ParticleSystem() = default;
    bool initWithConfig(const detail::ParticleConfig& config);

private:
    struct Particle {
        Vec2 position;  // relative to the emission point, node units
        Vec2 origin;    // the emitter when it was emitted: world (Free) or parent space (Relative)
        Vec2 velocity;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    float random11();  // uniform in -1..1
    void emit(float dt);
    void emitOne();
    void age(float dt);
    Vec2 originNow() const;
    void loadTexture();

    detail::ParticleConfig _config;
    std::vector<Particle> _particles;
    ParticlePositionType _positionType = ParticlePositionType::Free;
    bool _autoRemoveOnFinish = false;
    bool _active = false;
    float _elapsedSeconds = 0;
    float _emitCounter = 0;
    BlendMode _blend = BlendMode::Normal;
    RefPtr<SpriteFrame> _frame;  // the particle picture; none draws plain squares
    std::minstd_rand _random;
};

}  // namespace engine
