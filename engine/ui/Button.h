// engine/ui/Button.h: a pressable picture with normal, pressed and disabled looks and a title.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A touch-enabled widget with three pictures: normal, pressed (shown while a touch is held on it) and
/// disabled (shown when disabled, or when setBright(false)). Without a pressed picture the normal one
/// shows while pressed; without a disabled picture the normal one shows greyed. Its content size follows
/// the normal picture until setContentSize gives it one; every picture is stretched to the content size.
/// The title is a TrueType label centred on the button, drawn above the pictures.
class Button : public Widget {
public:
    static constexpr float kDefaultTitleFontSize = 24;

    /// Autoreleased, with no pictures.
    static Button* create();
    /// Autoreleased; empty names leave those looks out; missing pictures are logged by the caches.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureSource source = TextureSource::File);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureSource source = TextureSource::File);
    void loadTextureNormal(const std::string& name, TextureSource source = TextureSource::File);
    void loadTexturePressed(const std::string& name, TextureSource source = TextureSource::File);
    void loadTextureDisabled(const std::string& name, TextureSource source = TextureSource::File);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    /// A TrueType font path; "" is FontCache's default font.
    void setTitleFontName(const std::string& fontPath);
    void setTitleFontSize(float sizePoints);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return _titleColor; }
    /// The title label; nullptr until a title, font or colour is set.
    Label* getTitleRenderer() const { return _title; }

    /// The picture shown now (normal, pressed or disabled sprite).
    Sprite* getShownRenderer() const;

    void setContentSize(Size size) override;
    const char* kindName() const override { return "Button"; }

protected:
    Button() = default;
    bool init() override;
    void onPressStateChanged() override { updateLook(); }
    void onBrightChanged() override { updateLook(); }
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);

private:
    Label* ensureTitle();
    void layoutParts();
    void updateLook();

    Sprite* _normal = nullptr;  // children
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    bool _hasPressed = false;
    bool _hasDisabled = false;
    bool _ownSize = false;
    std::string _titleFont;
    float _titleFontSize = kDefaultTitleFontSize;
    Color3B _titleColor = Color3B::WHITE;
};

}  // namespace engine
