// engine/assets/Texture.h: a picture the renderer can draw: its size, CPU pixels and the renderer's handle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// A reference-counted picture. It keeps its RGBA8 pixels on the CPU until the renderer has uploaded
/// them and chooses to drop them, so everything works with no GPU at all (headless). A texture read from
/// a file may still be decoding in the background: its size is known at once (from the file's header)
/// and the first look at its pixels waits for them. The renderer owns `rendererHandle` (0 = not
/// uploaded) and learns of a texture's death through the destroy hook. Main thread only.
class Texture : public Ref {
public:
    using DestroyHook = std::function<void(uint32_t rendererHandle)>;

    /// Autoreleased; nullptr for an empty image. `name` is the file path (or another label) for logs.
    static Texture* create(Image image, const std::string& name);
    /// Autoreleased; a width x height texture of the file `path` whose pixels `decoding` delivers (none
    /// when the decoder failed, which it logs). Reloadable from its file. nullptr for an empty size.
    static Texture* createDecoding(TaskResult<std::optional<Image>> decoding, int width, int height,
                                   const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }
    /// The size in pixels, as a Size (sprite content sizes start from it).
    Size size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    const std::string& name() const { return _name; }

    /// The CPU copy: RGBA8, top row first; empty once dropped. Waits for a background decode.
    bool hasPixels() const { return !image().isEmpty(); }
    const Image& image() const;
    /// Frees the CPU copy (the renderer calls this after uploading a reloadable texture).
    void releasePixels();
    /// True when the pixels can be made again: read from the file named by name() (pictures of the
    /// texture cache) or by the function given to setRemake (rendered text). A texture made from pixels
    /// in memory alone keeps them, since they exist nowhere else.
    bool isReloadable() const { return _reloadable || static_cast<bool>(_remake); }
    /// How to make the pixels again once they were dropped (the same picture, of this texture's size).
    void setRemake(std::function<Image()> remake) { _remake = std::move(remake); }
    /// Makes the pixels again when they were dropped; false (logged) when it fails.
    bool reloadPixels();

    /// True when the pixels' colour is already multiplied by their alpha (pictures are straight).
    bool isPremultiplied() const { return _premultiplied; }
    void setPremultiplied(bool premultiplied) { _premultiplied = premultiplied; }

    uint32_t rendererHandle() const { return _rendererHandle; }
    void setRendererHandle(uint32_t handle) { _rendererHandle = handle; }

    /// Called from the destructor of every texture whose handle is not 0. The renderer installs it and
    /// empties it (with an empty function) before it goes.
    static void setDestroyHook(DestroyHook hook);

protected:
    Texture() = default;
    ~Texture() override;
    bool init(Image image, const std::string& name);

private:
    mutable TaskResult<std::optional<Image>> _decoding;  // valid until the background decode is taken
    mutable Image _image;
    bool _reloadable = false;           // from the file named by _name
    std::function<Image()> _remake;  // or made again by this
    std::string _name;
    int _width = 0;
    int _height = 0;
    bool _premultiplied = false;
    uint32_t _rendererHandle = 0;
};

}  // namespace engine
