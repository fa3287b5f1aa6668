// engine/scene/Camera.h: a flat camera: a zoom and offset view applied to the nodes it is masked for.
//
// A flat camera in place of a perspective one. A perspective camera would tilt the world;
// this one keeps it flat and turns the camera set-up into a 2D view: the point the camera looks at is
// shown at the centre of the design area, scaled by the zoom. A perspective set-up
// (createPerspective + an eye height from setPositionZ) adds the zoom that its distance gives at the
// ground plane: the default eye distance (where the design area exactly fills the field of view) over
// the real distance from the eye to the point looked at. Depth (Node::setPositionZ) is ignored.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {

/// Bits for Camera::setCameraFlag and Node::setCameraMask.
enum class CameraFlag : uint16_t {
    Default = 1,
    User1 = 1 << 1,
    User2 = 1 << 2,
    User3 = 1 << 3,
    User4 = 1 << 4,
};

/// A camera takes effect while it is in a running scene (add it to the scene; it registers as it
/// enters and drops out as it exits). Nodes whose camera mask shares a bit with the camera's flag draw
/// through its view; the first such camera of the scene wins. Drawing only: node-space conversions
/// stay camera-free; use convertScreenToWorld to hit-test what a camera shows.
class Camera : public Node {
public:
    /// A flat camera looking at the centre of the design area with zoom 1 (no change until moved).
    static Camera* create();
    /// Keeps the perspective numbers for the zoom-by-distance rule above; `fovDegrees` is vertical.
    static Camera* createPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

    const char* kindName() const override { return "Camera"; }

    void setCameraFlag(CameraFlag flag) { _flag = static_cast<uint16_t>(flag); }
    void setCameraFlag(uint16_t flag) { _flag = flag; }
    uint16_t getCameraFlag() const { return _flag; }

    /// The point (world space, on the ground plane) shown at the centre of the design area. Until
    /// lookAt is called the camera looks straight down at its own position.
    void lookAt(Vec2 target) {
        _lookAt = target;
        _hasLookAt = true;
    }
    Vec2 getLookAt() const;
    void setZoom(float zoom) { _zoom = zoom; }
    float getZoom() const { return _zoom; }
    bool isPerspective() const { return _perspective; }

    /// Screen (design area) <- world, for the nodes this camera draws.
    AffineTransform getViewTransform() const;
    Vec2 convertScreenToWorld(Vec2 screenPoint) const {
        return getViewTransform().inverse().apply(screenPoint);
    }
    Vec2 convertWorldToScreen(Vec2 worldPoint) const { return getViewTransform().apply(worldPoint); }

    void onEnter() override;
    void onExit() override;
    /// Used by a scene that goes away while this camera is still registered with it.
    void forgetScene() { _scene = nullptr; }

protected:
    Camera() = default;
    ~Camera() override;
    bool init() override;
    bool initPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

private:
    uint16_t _flag = static_cast<uint16_t>(CameraFlag::Default);
    Vec2 _lookAt;
    bool _hasLookAt = false;
    float _zoom = 1;
    bool _perspective = false;
    float _fovDegrees = 60;
    float _aspect = 1;
    float _nearPlane = 1, _farPlane = 1000;
    Scene* _scene = nullptr;  // the scene it is registered with, while running
};

}  // namespace engine
