// engine/ui/ImageView.h: a widget showing one picture (a sprite frame or an image file).
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A picture that can take touches (not touch enabled by default). Its content size follows the
/// picture, until setContentSize gives it a size of its own: the picture is then stretched to it.
class ImageView : public Widget {
public:
    /// Autoreleased; empty.
    static ImageView* create();
    /// Autoreleased; a missing picture gives an empty image view (logged by the caches).
    static ImageView* create(const std::string& name, TextureSource source = TextureSource::File);

    void loadTexture(const std::string& name, TextureSource source = TextureSource::File);
    const std::string& getTextureName() const { return _textureName; }
    /// The sprite drawing the picture.
    Sprite* getRenderer() const { return _image; }
    void setFlippedX(bool flipped) { _image->setFlippedX(flipped); }
    void setFlippedY(bool flipped) { _image->setFlippedY(flipped); }
    void setBlendMode(BlendMode blend) { _image->setBlendMode(blend); }

    void setContentSize(Size size) override;
    const char* kindName() const override { return "ImageView"; }

protected:
    ImageView() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);

private:
    Sprite* _image = nullptr;  // a child
    std::string _textureName;
    bool _ownSize = false;  // setContentSize was called: stretch the picture
};

}  // namespace engine
