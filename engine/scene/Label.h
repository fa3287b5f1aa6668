// engine/scene/Label.h: text nodes: TrueType text rendered to a texture, and bitmap-font glyph quads.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/BitmapFont.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextVAlign { Top, Center, Bottom };

/// A text node. Its content size is measured without a GPU (FontCache::measureText for TrueType, the
/// glyph metrics for bitmap fonts): the text block's size, or the dimensions where they are set (a
/// height of 0 takes the text's height). Lines break at '\n' and, with a width set, between words.
/// The anchor defaults to the centre. A font that cannot be loaded is logged by the font cache; a
/// bitmap label without its font shows nothing and measures 0.
class Label : public Node {
public:
    /// TrueType text; `dimensions` (points, 0 = free) box the text and wrap it at their width.
    static Label* createWithTTF(const std::string& text, const std::string& fontPath, float fontSizePoints,
                                Size dimensions = Size::ZERO, TextAlign hAlign = TextAlign::Left,
                                TextVAlign vAlign = TextVAlign::Top);
    /// Bitmap-font text; `maxLineWidth` 0 = no wrapping; `imageOffset` moves every glyph (points).
    static Label* createWithBMFont(const std::string& fntPath, const std::string& text,
                                   TextAlign hAlign = TextAlign::Left, float maxLineWidth = 0,
                                   Vec2 imageOffset = Vec2::ZERO);

    const char* kindName() const override { return "Label"; }
    bool isBitmapFont() const { return _bitmap; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// TrueType only.
    void setFontPath(const std::string& fontPath);
    const std::string& getFontPath() const { return _fontPath; }
    void setFontSize(float sizePoints);
    float getFontSize() const { return _fontSize; }
    /// Switches to (another) bitmap font.
    void setBMFontFilePath(const std::string& fntPath);
    const std::string& getBMFontFilePath() const { return _fntPath; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    /// The wrapping width alone (dimensions' width).
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }
    void setAlignment(TextAlign hAlign) { setAlignment(hAlign, _vAlign); }
    void setAlignment(TextAlign hAlign, TextVAlign vAlign);
    void setHorizontalAlignment(TextAlign hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlign vAlign) { setAlignment(_hAlign, vAlign); }
    TextAlign getHorizontalAlignment() const { return _hAlign; }
    TextVAlign getVerticalAlignment() const { return _vAlign; }

    /// The glyphs' own colour (TrueType), before the node's tint; white by default.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return _textColor; }
    /// An outline around TrueType glyphs; a width of 0 removes it.
    void enableOutline(Color4B color, float widthPoints);
    void disableOutline() { enableOutline(_outlineColor, 0); }
    float getOutlineWidth() const { return _outlineWidth; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Label();
    ~Label() override;
    bool initWithTTF(const std::string& text, const std::string& fontPath, float fontSizePoints,
                     Size dimensions, TextAlign hAlign, TextVAlign vAlign);
    bool initWithBMFont(const std::string& fntPath, const std::string& text, TextAlign hAlign,
                        float maxLineWidth, Vec2 imageOffset);

private:
    /// Measures the text and sets the content size; the TrueType picture is made again when drawn.
    void relayout();
    void relayoutBitmap();
    void drawTrueType(Renderer& renderer, const AffineTransform& world);
    void drawBitmap(Renderer& renderer, const AffineTransform& world);
    /// Where a text block of `block` size sits in the content area, by the alignments.
    Vec2 blockOrigin(Size block) const;

    bool _bitmap = false;
    std::string _text;
    std::string _fontPath;
    float _fontSize = 12;
    std::string _fntPath;
    RefPtr<BitmapFont> _bmFont;
    Vec2 _imageOffset;
    Size _dimensions;
    TextAlign _hAlign = TextAlign::Left;
    TextVAlign _vAlign = TextVAlign::Top;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    float _outlineWidth = 0;
    Size _textSize;             // the text block, before dimensions
    RefPtr<Texture> _rendered;  // TrueType picture of the text; remade when dirty
    bool _renderDirty = true;
    std::vector<Quad> _glyphQuads;  // bitmap glyphs in content space, white
};

}  // namespace engine
