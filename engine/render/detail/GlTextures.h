// engine/render/detail/GlTextures.h: GPU copies of textures: lazy upload, release when a texture dies.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/GlApi.h"

namespace engine {
class Texture;
}

namespace engine::detail {

/// What a draw needs of a texture.
struct TextureBinding {
    GLuint id = 0;  // 0: nothing can be drawn with it
    bool premultiplied = false;
};

/// Owns the GL textures of one context. A texture is uploaded on its first draw; its handle is stored
/// in the Texture, and the CPU pixels of a texture read from a file are dropped then (read again from
/// the file when another context needs them). When the Texture dies (destroy hook) its GL texture is queued and deleted at the next
/// `deleteDeadTextures`, where the context is known to be current. Only one store may exist at a time,
/// since a Texture has a single handle slot and the hook is global.
class GlTextures {
public:
    explicit GlTextures(const GlApi& gl) : _gl(gl) {}
    /// Deletes every GL texture (the context must be current) and clears the handles of the textures
    /// still alive, so a later renderer uploads them again.
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// Installs the destroy hook and makes the 1x1 white texture. False when another store is alive.
    bool init();
    /// The binding for `texture` (nullptr: the white texture), uploading it first when needed.
    TextureBinding bind(Texture* texture);
    void deleteDeadTextures();

    /// GL textures made for live Texture objects (the white one not counted).
    std::size_t uploadedCount() const { return _live.size(); }

private:
    GLuint upload(Texture& texture);
    void onTextureDestroyed(uint32_t handle);
    void reportOnce(const std::string& name, const char* what);

    const GlApi& _gl;
    GLuint _white = 0;
    GLint _maxSize = 0;
    std::unordered_map<GLuint, Texture*> _live;  // borrowed: each entry leaves through the destroy hook
    std::vector<GLuint> _dead;                   // GL textures whose Texture has gone
    std::set<std::string> _reported;             // textures that could not be uploaded, logged once
    bool _hookInstalled = false;
};

}  // namespace engine::detail
