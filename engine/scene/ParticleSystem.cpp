// engine/scene/ParticleSystem.cpp: loading definitions, emitting, ageing and drawing particles.
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/scene/detail/Quads.h"

namespace engine {
namespace {

// Turns a particle definition into a live batch of quads. Creation fetches the cached definition,
// copies it into the system, finds its picture and schedules the per-frame update. Each update
// emits first and ages second, so a new particle already ages by the dt that produced it. Both
// steps work on one particle vector, whose size is capped by the definition's maximum, and drawing
// turns that vector into a single drawQuads call. Emission ends by duration or by stopSystem(),
// and the system counts as finished once the vector is empty too.
constexpr float kDegrees = std::numbers::pi_v<float> / 180;
// Goes up by one per system, so systems made in the same order get the same seeds and repeat the
// same random sequence on each run.
uint32_t g_nextSeed = 1;

/// Parsed definitions by path, failures included, so a pooled effect reads its file once.
std::optional<detail::ParticleConfig> loadConfig(const std::string& path) {
    static std::map<std::string, std::optional<detail::ParticleConfig>> cache;
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    // Stays empty when the file is missing or malformed. The empty result is cached as well, so
    // that path is not read again and its error is logged once.
    std::optional<detail::ParticleConfig> config;
    if (std::optional<std::string> text = FileSystem::instance().readText(path)) {  // logs a missing file
        detail::ParticleReadResult read = detail::parseParticlePlist(*text);
        if (read.ok())
            config = read.config;
        else
            Log::error("scene", "bad particle file %s: %s; empty particle system", path.c_str(),
                       read.error.c_str());
    }
    return cache.emplace(path, config).first->second;
}

Color4F clampColor(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// Rounds to the nearest step: 0.5 gives 127.5 and so 128. Clamping first keeps the result within
// what a byte can hold.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    std::optional<detail::ParticleConfig> config = loadConfig(plistPath);
    ParticleSystem* system = createWithConfig(config.value_or(detail::ParticleConfig{}));
    // Set after init, which may have activated the system from the default config. The update
    // stays scheduled, so an auto-removing system still leaves its parent on its first update.
    if (!config) system->_active = false;  // an empty system: finished from the start
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const detail::ParticleConfig& config) {
    auto* system = new ParticleSystem();
    return createWithInit(system, system->initWithConfig(config));
}

bool ParticleSystem::initWithConfig(const detail::ParticleConfig& config) {
    _config = config;
    _random.seed(g_nextSeed++);
    _blend = config.blendAdditive ? BlendMode::Additive : BlendMode::Normal;
    // The max() keeps a negative count from turning into a huge unsigned size. emit() never
    // exceeds this capacity, so push_back does not reallocate.
    _particles.reserve(static_cast<std::size_t>(std::max(0, config.maxParticles)));
    _active = config.maxParticles > 0;
    loadTexture();
    scheduleUpdate();
    return true;
}

void ParticleSystem::loadTexture() {
    const std::string& name = _config.textureFileName;
    if (name.empty()) return;
    // A sprite frame of this name wins over a texture file. A plain texture is wrapped in a frame
    // covering all of it, so draw() handles both alike.
    if (SpriteFrameCache::instance().hasSpriteFrame(name)) {
        _frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    } else if (Texture* texture = TextureCache::instance().addImage(name)) {  // logs a missing file
        _frame = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->size()));
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!isUpdateScheduled()) scheduleUpdate();  // a removal with cleanup unscheduled it
}

void ParticleSystem::stopSystem() {
    _active = false;
}

void ParticleSystem::resetSystem() {
    _particles.clear();
    _elapsedSeconds = 0;
    _emitCounter = 0;
    _active = _config.maxParticles > 0;
}

// Scales every variance: a lifespan of 2 with variance 0.5 gives 1.5 to 2.5 seconds.
float ParticleSystem::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random);
}

// The emitter's place in the space its particles stay fixed to. emitOne() stores it and draw()
// subtracts the current one, so both must use the same position type. Grouped yields zero both
// times, hence no shift.
Vec2 ParticleSystem::originNow() const {
    switch (_positionType) {
        case ParticlePositionType::Free:
            return convertToWorldSpace(Vec2::ZERO);
        case ParticlePositionType::Relative:
            return _position;
        case ParticlePositionType::Grouped:
            return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

void ParticleSystem::update(float dt) {
    if (_active) emit(dt);
    age(dt);
    if (isFinished() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParent();  // may destroy this node: nothing after this line
    }
}

void ParticleSystem::emit(float dt) {
    // A negative rate means it is derived: 100 particles living 2 seconds give 50 per second, just
    // enough to keep the system full. Without a positive lifespan nothing is emitted.
    float rate = _config.emissionRate >= 0 ? _config.emissionRate
                 : _config.lifespan > 0    ? _config.maxParticles / _config.lifespan
                                           : 0;
    if (rate > 0) {
        float interval = 1 / rate;
        _emitCounter += dt;
        // Time left over carries to the next frame: at 50 per second and dt 0.05, two particles
        // come out and 0.01 seconds remain.
        while (_emitCounter >= interval && static_cast<int>(_particles.size()) < _config.maxParticles) {
            emitOne();
            _emitCounter -= interval;
        }
        // Drops the time saved up while full, otherwise freed slots would be refilled in a burst.
        if (static_cast<int>(_particles.size()) >= _config.maxParticles) _emitCounter = 0;
    }
    _elapsedSeconds += dt;
    // A negative duration never ends. The check follows emission, so a duration of 0 still emits
    // for one update.
    if (_config.durationSeconds >= 0 && _elapsedSeconds >= _config.durationSeconds) stopSystem();
}

void ParticleSystem::emitOne() {
    const detail::ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * random11());
    p.position = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};
    p.origin = originNow();
    float angle = (c.angle + c.angleVariance * random11()) * kDegrees;
    float speed = c.speed + c.speedVariance * random11();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    auto colorAround = [this](Color4F base, Color4F variance) {
        return clampColor({base.r + variance.r * random11(), base.g + variance.g * random11(),
                           base.b + variance.b * random11(), base.a + variance.a * random11()});
    };
    p.color = colorAround(c.startColor, c.startColorVariance);
    Color4F end = colorAround(c.finishColor, c.finishColorVariance);
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    // A negative finish size means the particle keeps its starting size, making deltaSize zero.
    float endSize =
        c.finishSize < 0 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    p.rotation = c.rotationStart + c.rotationStartVariance * random11();
    float endRotation = c.rotationEnd + c.rotationEndVariance * random11();
    // Avoids dividing by zero. A particle with no lifetime is dropped by age() in the same update.
    if (p.timeToLive > 0) {
        float life = p.timeToLive;
        p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                        (end.a - p.color.a) / life};
        p.deltaSize = (endSize - p.size) / life;
        p.deltaRotation = (endRotation - p.rotation) / life;
    }
    _particles.push_back(p);
}

void ParticleSystem::age(float dt) {
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = _particles.back();  // order among particles does not matter
            _particles.pop_back();
            // The index stays put because the particle moved into this slot has not been aged yet.
            continue;
        }
        p.velocity += _config.gravity * dt;
        p.position += p.velocity * dt;
        p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                              p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (_particles.empty()) return;
    // Particles emitted elsewhere (Free, Relative) are drawn shifted by how far the emitter has moved
    // since, expressed in this node's units.
    Vec2 now = originNow();
    // Maps a world or parent-space offset into node units. If a Free emitter scaled by 2 moves 30
    // right, the offset of -30 becomes -15 here, and the world transform scales it back to -30, so
    // the particle stays where it was.
    AffineTransform toNode = _positionType == ParticlePositionType::Free ? getWorldToNodeTransform()
                             : _positionType == ParticlePositionType::Relative
                                 ? getNodeToParentTransform().inverse()
                                 : AffineTransform::IDENTITY;
    Color4B tint = detail::displayedColor(*this);
    detail::UvRect uv;
    Texture* texture = _frame ? _frame->texture() : nullptr;
    if (texture) {
        const Rect& r = _frame->rect();
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // Pixels become fractions of the texture: 32 to 64 in a width of 128 gives 0.25 to 0.5.
        // The larger y goes first, which reverses the vertical direction.
        uv = {r.getMinX() / w, r.getMaxY() / h, r.getMaxX() / w, r.getMinY() / h};
    }
    std::vector<Quad> quads;
    quads.reserve(_particles.size());
    for (const Particle& p : _particles) {
        Vec2 centre = p.position + toNode.applyVector(p.origin - now);
        float half = p.size / 2;
        AffineTransform place = AffineTransform::translation(centre.x, centre.y);
        if (p.rotation != 0) {
            float c = std::cos(p.rotation * kDegrees), s = std::sin(p.rotation * kDegrees);
            place = place * AffineTransform{c, -s, s, c, 0, 0};  // clockwise, like node rotation
        }
        Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        // The rectangle is centred on zero, so the particle spins about its own middle before
        // being moved into place.
        quads.push_back(detail::makeQuad(world * place, Rect(-half, -half, p.size, p.size), uv,
                                         detail::modulate(color, tint)));
    }
    renderer.drawQuads(texture, quads.data(), quads.size(), _blend);
}

}  // namespace engine
