// engine/render/detail/GlTextures.cpp: texture upload, the white texture and the destroy hook.
#include "engine/render/detail/GlTextures.h"

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {
constexpr const char* kTag = "render";
GlTextures* s_activeStore = nullptr;

GLuint makeTexture(const GlApi& gl, int width, int height, const void* rgba) {
    GLuint id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    // Linear filtering and clamping: the only sampling a non-power-of-two texture has on GLES 2.0.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture coordinate v = 0 is the picture's top row.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}
}  // namespace

bool GlTextures::init() {
    if (s_activeStore) {
        Log::error(kTag, "a second GL renderer cannot share the textures of the first");
        return false;
    }
    s_activeStore = this;
    Texture::setDestroyHook([](uint32_t handle) {
        if (s_activeStore) s_activeStore->onTextureDestroyed(handle);
    });
    _hookInstalled = true;
    _gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxSize);
    const uint8_t white[4] = {255, 255, 255, 255};
    _white = makeTexture(_gl, 1, 1, white);
    return true;
}

GlTextures::~GlTextures() {
    if (!_hookInstalled) return;
    Texture::setDestroyHook({});
    s_activeStore = nullptr;
    for (auto& [id, texture] : _live) {
        texture->setRendererHandle(0);
        _dead.push_back(id);
    }
    _live.clear();
    if (_white) _dead.push_back(_white);
    deleteDeadTextures();
}

TextureBinding GlTextures::bind(Texture* texture) {
    if (!texture) return {_white, false};
    GLuint id = texture->rendererHandle();
    // A handle this store did not make (or made for another texture) is stale: upload again.
    auto found = _live.find(id);
    if (id == 0 || found == _live.end() || found->second != texture) id = upload(*texture);
    return {id, texture->isPremultiplied()};
}

GLuint GlTextures::upload(Texture& texture) {
    // A picture of a file whose pixels went after an earlier upload (to another context) is read again.
    if (!texture.hasPixels() && !texture.reloadPixels()) {
        reportOnce(texture.name(), "has no pixels left to upload");
        return 0;
    }
    if (texture.width() > _maxSize || texture.height() > _maxSize) {
        reportOnce(texture.name(), "is larger than the GPU's largest texture");
        return 0;
    }
    GLuint id = makeTexture(_gl, texture.width(), texture.height(), texture.image().pixels().data());
    // Pixels that can be read again from their file leave the CPU; a later renderer (a new window, the
    // offscreen one) reloads them. Pixels made in memory stay, since nothing could make them again.
    if (texture.isReloadable()) texture.releasePixels();
    texture.setRendererHandle(id);
    _live[id] = &texture;
    return id;
}

void GlTextures::onTextureDestroyed(uint32_t handle) {
    if (_live.erase(handle) > 0) _dead.push_back(handle);
}

void GlTextures::deleteDeadTextures() {
    if (_dead.empty()) return;
    _gl.DeleteTextures(static_cast<GLsizei>(_dead.size()), _dead.data());
    _dead.clear();
}

void GlTextures::reportOnce(const std::string& name, const char* what) {
    if (_reported.insert(name).second) Log::error(kTag, "texture %s %s; it is not drawn", name.c_str(), what);
}

}  // namespace engine::detail
