// engine/scene/Camera.cpp: the flat camera's view transform and its registration with the scene.
#include "engine/scene/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
/// Eye distance at which a vertical field of view exactly spans the design height.
float defaultEyeDistance(float fovDegrees) {
    // Half the angle in radians: degrees / 2 * pi / 180. For 60 degrees and a design height of
    // 640, the distance is 320 / tan(30 degrees), about 554.
    float halfRadians = fovDegrees * std::numbers::pi_v<float> / 360;
    return Scene::getDefaultSize().height / 2 / std::tan(halfRadians);
}
}  // namespace

Camera* Camera::create() {
    auto* camera = new Camera();
    return createWithInit(camera, camera->init());
}

Camera* Camera::createPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    return createWithInit(camera, camera->initPerspective(fovDegrees, aspect, nearPlane, farPlane));
}

bool Camera::init() {
    // At the design centre with zoom 1 the view transform is the identity, so a new camera changes
    // nothing.
    Size design = Scene::getDefaultSize();
    setPosition(design.width / 2, design.height / 2);
    return true;
}

bool Camera::initPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    // Written as a negated range so that NaN is refused too. At 0 or 180 degrees the eye distance
    // would have no usable value.
    if (!(fovDegrees > 0 && fovDegrees < 180)) {
        Log::error("scene", "perspective camera with a field of view of %g degrees refused", fovDegrees);
        return false;
    }
    init();
    _perspective = true;
    _fovDegrees = fovDegrees;
    _aspect = aspect;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    // Starting at the default distance makes the distance factor 1, so the picture only scales
    // once the eye or the target moves.
    setPositionZ(defaultEyeDistance(fovDegrees));
    return true;
}

Camera::~Camera() {
    // Covers a camera destroyed while still registered; otherwise the scene would keep a dangling
    // pointer.
    if (_scene) _scene->removeCamera(this);
}

Vec2 Camera::getLookAt() const {
    if (_hasLookAt) return _lookAt;
    // The position is in the parent's space, while the view works in world space.
    return _parent ? _parent->convertToWorldSpace(_position) : _position;
}

AffineTransform Camera::getViewTransform() const {
    Size design = Scene::getDefaultSize();
    Vec2 target = getLookAt();
    float zoom = _zoom;
    if (_perspective) {
        Vec2 eye = _parent ? _parent->convertToWorldSpace(_position) : _position;
        float dx = eye.x - target.x, dy = eye.y - target.y;
        float distance = std::sqrt(dx * dx + dy * dy + _positionZ * _positionZ);
        // Twice the default distance halves the zoom. An eye exactly on its target would divide by
        // zero, so the plain zoom is kept.
        if (distance > 0) zoom *= defaultEyeDistance(_fovDegrees) / distance;
    }
    // The offset puts the target at the design centre: with width 960, zoom 2 and target x 100 it
    // is 480 - 200 = 280, and 2 * 100 + 280 = 480.
    return AffineTransform{
        zoom, 0, 0, zoom, design.width / 2 - zoom * target.x, design.height / 2 - zoom * target.y};
}

void Camera::onEnter() {
    Node::onEnter();
    _scene = getScene();
    if (_scene) _scene->addCamera(this);
}

void Camera::onExit() {
    // Unregister while the scene pointer is still held, then clear it so the destructor does not
    // remove the camera again.
    if (_scene) _scene->removeCamera(this);
    _scene = nullptr;
    Node::onExit();
}

}  // namespace engine
