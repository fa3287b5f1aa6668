// engine/scene/MotionStreak.cpp: recording, ageing and drawing the streak's ribbon.
#include "engine/scene/MotionStreak.h"

#include <algorithm>

#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                   const std::string& texturePath) {
    // The texture cache logs a missing file; the streak is then drawn without a texture.
    return create(fadeSeconds, minSegment, strokeWidth, color,
                  TextureCache::instance().addImage(texturePath));
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                   Texture* texture) {
    auto* streak = new MotionStreak();
    return createWithInit(streak, streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, texture));
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                Texture* texture) {
    if (!(fadeSeconds > 0)) {
        Log::error("scene", "motion streak with a fade of %g s refused", fadeSeconds);
        return false;
    }
    _fadeSeconds = fadeSeconds;
    _minSegment = std::max(0.0f, minSegment);
    _strokeWidth = strokeWidth;
    _texture = texture;
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    if (!isUpdateScheduled()) scheduleUpdate();  // a removal with cleanup unscheduled it
}

void MotionStreak::reset() {
    _points.clear();
}

void MotionStreak::update(float dt) {
    for (Point& point : _points) point.ageSeconds += dt;
    while (!_points.empty() && _points.front().ageSeconds >= _fadeSeconds) _points.pop_front();
    if (_points.empty() || _points.back().position.distance(_position) >= _minSegment) {
        _points.push_back({_position, 0});
    }
}

std::vector<Vertex> MotionStreak::buildStrip() const {
    // Newest to oldest, led by the current position when it is not recorded yet.
    std::vector<Point> path;
    if (_points.empty() || _points.back().position != _position) path.push_back({_position, 0});
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) path.push_back(*it);
    std::vector<Vertex> strip;
    if (path.size() < 2) return strip;

    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity();
    float half = _strokeWidth / 2;
    std::size_t last = path.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // The direction of motion here (older point to newer); u = 0 on its left.
        Vec2 along = path[i == 0 ? 0 : i - 1].position - path[std::min(i + 1, last)].position;
        Vec2 normal = Vec2(-along.y, along.x).normalized() * half;
        float alpha = opacity * std::max(0.0f, 1 - path[i].ageSeconds / _fadeSeconds);
        Color4B color(tint, static_cast<uint8_t>(alpha + 0.5f));
        float v = static_cast<float>(i) / static_cast<float>(last);
        Vec2 left = path[i].position + normal, right = path[i].position - normal;
        strip.push_back({left.x, left.y, 0, v, color});
        strip.push_back({right.x, right.y, 1, v, color});
    }
    return strip;
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& world) {
    std::vector<Vertex> strip = buildStrip();
    if (strip.empty()) return;
    // The points are in parent space: draw them through world <- parent, not through the node's own
    // placement.
    AffineTransform parentWorld = world * getNodeToParentTransform().inverse();
    for (Vertex& v : strip) {
        Vec2 p = parentWorld.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
    }
    renderer.drawTriangleStrip(_texture.get(), strip.data(), strip.size(), _blend);
}

}  // namespace engine
