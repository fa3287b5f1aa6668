// engine/scene/Label.cpp: laying out, measuring and drawing TrueType and bitmap-font text.
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/assets/detail/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/scene/detail/Quads.h"
#include "engine/scene/detail/Utf8.h"

namespace engine {
namespace {
// Lays out text and draws it in one of two ways. TrueType text is measured at once but rendered to
// a texture only at the next draw after a change, while bitmap-font text becomes a list of glyph
// quads in label space that are transformed on each draw. Setters that affect the size go through
// relayout, which also sets the content size; alignment then places the text block inside that
// size.
float alignFactor(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
}
}  // namespace

Label::Label() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}
Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSizePoints,
                            Size dimensions, TextAlign hAlign, TextVAlign vAlign) {
    auto* label = new Label();
    return createWithInit(label,
                          label->initWithTTF(text, fontPath, fontSizePoints, dimensions, hAlign, vAlign));
}

Label* Label::createWithBMFont(const std::string& fntPath, const std::string& text, TextAlign hAlign,
                               float maxLineWidth, Vec2 imageOffset) {
    auto* label = new Label();
    return createWithInit(label, label->initWithBMFont(fntPath, text, hAlign, maxLineWidth, imageOffset));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontPath, float fontSizePoints,
                        Size dimensions, TextAlign hAlign, TextVAlign vAlign) {
    _bitmap = false;
    _text = text;
    _fontPath = fontPath;
    // A size of zero or less falls back to 12, whereas setFontSize ignores such a value and keeps
    // the old one.
    _fontSize = fontSizePoints > 0 ? fontSizePoints : 12;
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
    return true;
}

bool Label::initWithBMFont(const std::string& fntPath, const std::string& text, TextAlign hAlign,
                           float maxLineWidth, Vec2 imageOffset) {
    _text = text;
    _hAlign = hAlign;
    // Only the width is limited; a height of 0 lets the content size follow the number of lines.
    _dimensions = {std::max(0.0f, maxLineWidth), 0};
    _imageOffset = imageOffset;
    // Comes last because it also runs the layout, which reads the text, alignment, width and
    // offset set above.
    setBMFontFilePath(fntPath);
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontPath(const std::string& fontPath) {
    _fontPath = fontPath;
    relayout();
}

void Label::setFontSize(float sizePoints) {
    if (sizePoints <= 0 || sizePoints == _fontSize) return;
    _fontSize = sizePoints;
    relayout();
}

void Label::setBMFontFilePath(const std::string& fntPath) {
    _bitmap = true;
    _fntPath = fntPath;
    // The font must be in place before relayout, which reads glyph metrics from it. Without a font
    // the layout comes out empty.
    _bmFont = FontCache::instance().bitmapFont(fntPath);  // logs a bad font once
    relayout();
}

void Label::setDimensions(float width, float height) {
    _dimensions = {std::max(0.0f, width), std::max(0.0f, height)};
    relayout();
}

void Label::setAlignment(TextAlign hAlign, TextVAlign vAlign) {
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
}

void Label::setTextColor(Color4B color) {
    _textColor = color;
    // Colour does not change any measurement, so marking the picture stale is enough and no new
    // layout is needed.
    _renderDirty = true;
}

void Label::enableOutline(Color4B color, float widthPoints) {
    _outlineColor = color;
    _outlineWidth = std::max(0.0f, widthPoints);
    // The outline width goes into the text measurement, so the size has to be worked out again as
    // well as the picture.
    relayout();
}

void Label::relayout() {
    _renderDirty = true;
    if (_bitmap) {
        // This first pass is for _textSize; its glyph places still rest on the old content size
        // and are replaced by the second pass below.
        relayoutBitmap();
    } else {
        _textSize = _text.empty() ? Size::ZERO
                                  : FontCache::instance().measureText(_fontPath, _fontSize, _text,
                                                                      _dimensions.width, _outlineWidth);
    }
    // A dimension above 0 fixes that side; 0 takes the measured text size. With dimensions of 200
    // x 0 and text of 120 x 30, the content size is 200 x 30.
    setContentSize({_dimensions.width > 0 ? _dimensions.width : _textSize.width,
                    _dimensions.height > 0 ? _dimensions.height : _textSize.height});
    if (_bitmap) relayoutBitmap();  // glyph places depend on the content size just set
}

void Label::relayoutBitmap() {
    _glyphQuads.clear();
    _textSize = Size::ZERO;
    // Leaves no quads and a zero text size, so nothing from the previous text or font is drawn.
    if (!_bmFont || _text.empty()) return;
    const BitmapFont& font = *_bmFont;
    auto advance = [&font](const std::string& line) {
        float width = 0;
        for (uint32_t point : detail::decodeUtf8(line)) {
            // Characters the font lacks add no width, matching the placement loop below, which
            // skips them.
            if (const BitmapGlyph* glyph = font.glyph(point)) width += glyph->xAdvance;
        }
        return width;
    };
    std::vector<std::string> lines = detail::wrapLines(_text, _dimensions.width, advance);
    float widest = 0;
    // Measured from the wrapped lines, not taken from the wrap width, so the block is as wide as
    // its longest line.
    for (const std::string& line : lines) widest = std::max(widest, advance(line));
    _textSize = {widest, font.lineHeight() * static_cast<float>(lines.size())};

    Vec2 origin = blockOrigin(_textSize) + _imageOffset;
    float textureWidth = static_cast<float>(font.texture()->width());
    float textureHeight = static_cast<float>(font.texture()->height());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Aligns each line within the block, as blockOrigin has already aligned the block within
        // the label. With a widest line of 100 and a centred line of 60, the pen starts 20 to the
        // right of the origin.
        float pen = origin.x + (widest - advance(lines[i])) * alignFactor(_hAlign);
        float lineTop = origin.y + _textSize.height - font.lineHeight() * static_cast<float>(i);
        for (uint32_t point : detail::decodeUtf8(lines[i])) {
            const BitmapGlyph* glyph = font.glyph(point);
            if (!glyph) continue;
            const Rect& r = glyph->rect;
            if (!r.size.isEmpty()) {
                // The glyph's y offset runs down from the line's top, while the quad is placed by
                // its bottom edge. With a line top of 100, an offset of 4 and a height of 20, the
                // quad spans 76 to 96.
                Rect placed(pen + glyph->offset.x, lineTop - glyph->offset.y - r.size.height, r.size.width,
                            r.size.height);
                // Texture rows are uploaded top row first, so v grows downwards and the bottom
                // edge of the quad takes the larger y of the glyph's rectangle.
                detail::UvRect uv{r.getMinX() / textureWidth, r.getMaxY() / textureHeight,
                                  r.getMaxX() / textureWidth, r.getMinY() / textureHeight};
                // White is only a placeholder: drawBitmap writes the label's current colour into
                // each vertex, so a colour change needs no new layout.
                _glyphQuads.push_back(
                    detail::makeQuad(AffineTransform::IDENTITY, placed, uv, Color4B::WHITE));
            }
            // Outside the size check, so a glyph without a picture, such as a space, still moves
            // the pen.
            pen += glyph->xAdvance;
        }
    }
}

Vec2 Label::blockOrigin(Size block) const {
    // Spare width is shared out by the alignment: content 200 and block 120 give 0, 40 or 80 for
    // left, centre and right. A block wider than the content makes this negative, so centred text
    // spills over evenly on both sides.
    float x = (_contentSize.width - block.width) * alignFactor(_hAlign);
    float y = _vAlign == TextVAlign::Top      ? _contentSize.height - block.height
              : _vAlign == TextVAlign::Center ? (_contentSize.height - block.height) / 2
                                              : 0;
    return {x, y};
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (_bitmap)
        drawBitmap(renderer, world);
    else
        drawTrueType(renderer, world);
}

void Label::drawTrueType(Renderer& renderer, const AffineTransform& world) {
    // Several changes between two draws cost a single rendering. The flag is cleared even when the
    // result is empty, so a failed rendering is not tried again on each frame.
    if (_renderDirty) {
        _renderDirty = false;
        TextStyle style{_dimensions.width, _hAlign, _outlineWidth, _textColor, _outlineColor};
        Image image =
            _text.empty() ? Image() : FontCache::instance().renderText(_fontPath, _fontSize, _text, style);
        _rendered = image.isEmpty() ? nullptr : Texture::create(std::move(image), "text \"" + _text + "\"");
        // Once on the GPU the pixels can go: a new context has them rendered again.
        if (_rendered) {
            // Captures copies instead of the label, so the remade picture matches this texture
            // even if the label's text or font has changed since.
            _rendered->setRemake([fontPath = _fontPath, size = _fontSize, text = _text, style] {
                return FontCache::instance().renderText(fontPath, size, text, style);
            });
        }
    }
    if (!_rendered) return;
    Size picture = _rendered->size();
    // The text and outline colours are already in the picture; the vertex colour adds the node's
    // own displayed colour on top.
    Quad quad =
        detail::makeQuad(world, Rect(blockOrigin(picture), picture), {}, detail::displayedColor(*this));
    renderer.drawQuads(_rendered.get(), &quad, 1, BlendMode::Normal);
}

void Label::drawBitmap(Renderer& renderer, const AffineTransform& world) {
    if (!_bmFont || _glyphQuads.empty()) return;
    Color4B color = detail::displayedColor(*this);
    // One buffer for every label's glyphs (drawing is main-thread only): it keeps its room between frames.
    static std::vector<Quad> quads;
    // Work on a copy: the stored quads stay in label space, and transforming them in place would
    // add up from frame to frame.
    quads.assign(_glyphQuads.begin(), _glyphQuads.end());
    for (Quad& quad : quads) {
        for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            Vec2 p = world.apply(Vec2(v->x, v->y));
            v->x = p.x;
            v->y = p.y;
            v->color = color;
        }
    }
    // All glyphs share the font's one texture, so the whole label goes out in a single call.
    renderer.drawQuads(_bmFont->texture(), quads.data(), quads.size(), BlendMode::Normal);
}

}  // namespace engine
