// engine/assets/Texture.cpp: texture creation and the renderer's destroy hook.
#include "engine/assets/Texture.h"

#include <utility>

namespace engine {
namespace {
Texture::DestroyHook& destroyHook() {
    static Texture::DestroyHook hook;
    return hook;
}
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
    if (_rendererHandle != 0 && destroyHook()) destroyHook()(_rendererHandle);
}

void Texture::setDestroyHook(DestroyHook hook) {
    destroyHook() = std::move(hook);
}

}  // namespace engine
