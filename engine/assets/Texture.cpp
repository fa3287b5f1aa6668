// engine/assets/Texture.cpp: texture creation and the renderer's destroy hook.
#include "engine/assets/Texture.h"

#include <new>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {
// At namespace scope, so it is built before and destroyed after the caches, whose textures may die at exit.
Texture::DestroyHook g_destroyHook;
}  // namespace

Texture* Texture::create(Image image, const std::string& name) {
    auto* texture = new (std::nothrow) Texture();
    return createWithInit(texture, texture && texture->init(std::move(image), name));
}

bool Texture::init(Image image, const std::string& name) {
    if (image.isEmpty()) return false;
    _width = image.width();
    _height = image.height();
    _image = std::move(image);
    _name = name;
    return true;
}

Texture* Texture::createDecoding(TaskResult<std::optional<Image>> decoding, int width, int height,
                                 const std::string& path) {
    if (width <= 0 || height <= 0 || !decoding.valid()) return nullptr;
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->_width = width;
    texture->_height = height;
    texture->_name = path;
    texture->_decoding = std::move(decoding);
    texture->_reloadable = true;
    return createWithInit(texture, true);
}

const Image& Texture::image() const {
    if (_decoding.valid()) {
        std::optional<Image> decoded = _decoding.get();
        // The header promised this size; a picture that decodes to another one is not trusted.
        if (decoded && (decoded->width() != _width || decoded->height() != _height)) {
            Log::error("assets", "%s: decoded as %dx%d, its header says %dx%d; not drawn", _name.c_str(),
                       decoded->width(), decoded->height(), _width, _height);
        } else if (decoded) {
            _image = std::move(*decoded);
        }
    }
    return _image;
}

void Texture::releasePixels() {
    image();  // a decode still running is taken and dropped
    _image = Image();
}

bool Texture::reloadPixels() {
    if (hasPixels()) return true;
    if (!isReloadable()) return false;
    std::optional<Image> loaded = _remake ? std::optional<Image>(_remake()) : Image::load(_name);
    if (!loaded || loaded->width() != _width || loaded->height() != _height) {
        if (loaded) Log::error("assets", "%s: made again at another size; not drawn", _name.c_str());
        return false;
    }
    _image = std::move(*loaded);
    return true;
}

Texture::~Texture() {
    if (_decoding.valid()) _decoding.cancel();  // a decode under way owns its bytes and result: not waited for
    if (_rendererHandle != 0 && g_destroyHook) g_destroyHook(_rendererHandle);
}

void Texture::setDestroyHook(DestroyHook hook) {
    g_destroyHook = std::move(hook);
}

}  // namespace engine
