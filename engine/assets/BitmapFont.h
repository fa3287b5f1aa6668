// engine/assets/BitmapFont.h: a bitmap font read from a text .fnt descriptor and its page picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// One glyph of the page picture. Pixels, y down from the top of the line (the .fnt convention).
struct BitmapGlyph {
    Rect rect;           // in the page picture, origin top left
    Vec2 offset;         // xoffset, yoffset: where the rect's top-left goes from the pen and the line top
    float xAdvance = 0;  // pen movement after this glyph
    bool operator==(const BitmapGlyph&) const = default;
};

/// What a .fnt descriptor says.
struct BitmapFontData {
    float lineHeight = 0;
    float base = 0;                          // from the line top down to the baseline
    int scaleW = 0, scaleH = 0;              // page picture size the descriptor was made for
    std::string pageFile;                    // page 0, relative to the .fnt file
    std::map<uint32_t, BitmapGlyph> glyphs;  // by Unicode code point
};

/// A loaded bitmap font: its descriptor and page texture. Made by FontCache::bitmapFont.
class BitmapFont : public Ref {
public:
    /// Autoreleased; nullptr without a texture.
    static BitmapFont* create(BitmapFontData data, Texture* texture, const std::string& path);

    const BitmapFontData& data() const { return _data; }
    float lineHeight() const { return _data.lineHeight; }
    /// The glyph of a code point, or nullptr when the font has none.
    const BitmapGlyph* glyph(uint32_t codePoint) const;
    Texture* texture() const { return _texture.get(); }
    const std::string& path() const { return _path; }

protected:
    BitmapFont() = default;

private:
    BitmapFontData _data;
    RefPtr<Texture> _texture;
    std::string _path;
};

}  // namespace engine
