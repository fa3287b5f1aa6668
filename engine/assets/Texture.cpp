// engine/assets/Texture.cpp: texture creation and the renderer's destroy hook.
#include "engine/assets/Texture.h"

#include <utility>

namespace engine {
namespace {
// At namespace scope, so it is built before and destroyed after the caches, whose textures may die at exit.
Texture::DestroyHook g_destroyHook;
}  // namespace

Texture* Texture::create(Image image, const std::string& name) {
    auto* texture = new Texture();
    if (!texture->init(std::move(image), name)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture::init(Image image, const std::string& name) {
    if (image.isEmpty()) return false;
    _width = image.width();
    _height = image.height();
    _image = std::move(image);
    _name = name;
    return true;
}

Texture::~Texture() {
    if (_rendererHandle != 0 && g_destroyHook) g_destroyHook(_rendererHandle);
}

void Texture::setDestroyHook(DestroyHook hook) {
    g_destroyHook = std::move(hook);
}

}  // namespace engine
