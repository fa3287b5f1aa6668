// engine/ui/Text.h: a text widget (TrueType or bitmap font) whose size follows its text.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A label that is also a widget (not touch enabled by default). Its content size is the label's: the
/// text block, or the text area when one is set (a height of 0 takes the text's height). Lines break at
/// '\n' and, with an area width, between words.
class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 24;

    /// Autoreleased; TrueType in FontCache's default font at kDefaultFontSize, no text.
    static Text* create();
    /// Autoreleased; a font path of "" is the default font.
    static Text* create(const std::string& text, const std::string& fontPath, float fontSizePoints);
    /// Autoreleased; drawn with a bitmap font (a bad font draws nothing and is logged by the font cache).
    static Text* createWithBMFont(const std::string& text, const std::string& fntPath);

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    /// A TrueType font path ("" is the default font); TrueType texts only.
    void setFontName(const std::string& fontPath);
    const std::string& getFontName() const { return _label->getFontPath(); }
    void setFontSize(float sizePoints);
    float getFontSize() const { return _label->getFontSize(); }
    /// Switches to a bitmap font.
    void setBMFontFilePath(const std::string& fntPath);
    bool isBitmapFont() const { return _label->isBitmapFont(); }

    /// The glyphs' own colour (TrueType), before the node's tint.
    void setTextColor(Color4B color) { _label->setTextColor(color); }
    Color4B getTextColor() const { return _label->getTextColor(); }
    /// The box the text is laid out in (0 = free); the width wraps lines.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return _label->getDimensions(); }
    void setTextHorizontalAlignment(TextAlign align);
    void setTextVerticalAlignment(TextVAlign align);
    TextAlign getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    TextVAlign getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    void enableOutline(Color4B color, float widthPoints);
    void disableOutline();

    /// The label that draws the text.
    Label* getRenderer() const { return _label; }
    const char* kindName() const override { return "Text"; }

protected:
    Text() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);

private:
    /// The widget takes the label's size and centres it.
    void fitLabel();

    Label* _label = nullptr;  // a child
};

}  // namespace engine
