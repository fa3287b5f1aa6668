// engine/scene/Scene.cpp: the scene root, its default size and the camera used while it is drawn.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Camera.h"

namespace engine {
namespace {
Size g_defaultSize{1280, 720};
const Scene* g_drawingScene = nullptr;  // the scene whose visit is running (its cameras apply)
}  // namespace

Scene* Scene::create() {
    auto* scene = new Scene();
    return createWithInit(scene, scene->init());
}

Scene::~Scene() {
    // Cameras still registered (a scene destroyed without exiting) must not call back into it.
    for (Camera* camera : _cameras) camera->forgetScene();
}

void Scene::setDefaultSize(Size size) {
    g_defaultSize = size;
}
Size Scene::getDefaultSize() {
    return g_defaultSize;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(g_defaultSize);
    return true;
}

void Scene::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    const Scene* outer = g_drawingScene;
    g_drawingScene = this;
    Node::visit(renderer, parentWorld);
    g_drawingScene = outer;
}

AffineTransform Scene::cameraView(uint16_t cameraMask, const AffineTransform& world) {
    if (!g_drawingScene || g_drawingScene->_cameras.empty()) return world;
    for (const Camera* camera : g_drawingScene->_cameras) {
        if (camera->getCameraFlag() & cameraMask) return camera->getViewTransform() * world;
    }
    return world;
}

void Scene::addCamera(Camera* camera) {
    if (camera && std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end())
        _cameras.push_back(camera);
}

void Scene::removeCamera(Camera* camera) {
    std::erase(_cameras, camera);
}

}  // namespace engine
