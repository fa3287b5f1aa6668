// engine/scene/MotionStreak.h: a fading ribbon that follows the node's position as it moves.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

/// Move the streak node (setPosition, actions) and it leaves a ribbon of `strokeWidth` along its path
/// in its parent's space. Each frame it records its position when that is at least `minSegment` from
/// the last recorded point; a point fades out over `fadeSeconds` and is dropped. The ribbon is drawn
/// as one triangle strip through the points (newest first, then the current position's head), its
/// alpha falling from the node's displayed opacity at the head to 0 at `fadeSeconds` of age. Texture u
/// runs across the ribbon, v along it. A missing texture (logged) gives a plain coloured ribbon.
class MotionStreak : public Node {
public:
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                const std::string& texturePath);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                Texture* texture);
    const char* kindName() const override { return "MotionStreak"; }

    /// Forgets the ribbon drawn so far.
    void reset();
    std::size_t getPointCount() const { return _points.size(); }
    void setBlendMode(BlendMode blend) { _blend = blend; }
    Texture* getTexture() const { return _texture.get(); }
    float getStrokeWidth() const { return _strokeWidth; }

    /// The strip draw() would submit, in parent space (tests and the renderer).
    std::vector<Vertex> buildStrip() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    void onEnter() override;

protected:
    MotionStreak() = default;
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                      Texture* texture);

private:
    struct Point {
        Vec2 position;  // parent space
        float ageSeconds = 0;
    };
    float _fadeSeconds = 1;
    float _minSegment = 1;
    float _strokeWidth = 1;
    RefPtr<Texture> _texture;
    BlendMode _blend = BlendMode::Normal;
    std::deque<Point> _points;  // oldest first
};

}  // namespace engine
