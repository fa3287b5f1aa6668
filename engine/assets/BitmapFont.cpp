// engine/assets/BitmapFont.cpp: bitmap font objects.
#include "engine/assets/BitmapFont.h"

#include <new>
#include <utility>

namespace engine {

// Moves a parsed descriptor into a new font together with its texture and path, refusing a null
// texture before anything is allocated; glyph lookups then return pointers into the font's own
// map.
BitmapFont* BitmapFont::create(BitmapFontData data, Texture* texture, const std::string& path) {
    if (!texture) return nullptr;
    auto* font = new (std::nothrow) BitmapFont();
    if (!font) return nullptr;
    font->_data = std::move(data);
    font->_texture = texture;
    font->_path = path;
    return createWithInit(font, true);
}

const BitmapGlyph* BitmapFont::glyph(uint32_t codePoint) const {
    auto found = _data.glyphs.find(codePoint);
    return found == _data.glyphs.end() ? nullptr : &found->second;
}

}  // namespace engine
