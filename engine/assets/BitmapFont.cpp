// engine/assets/BitmapFont.cpp: bitmap font objects.
#include "engine/assets/BitmapFont.h"

#include <utility>

namespace engine {

BitmapFont* BitmapFont::create(BitmapFontData data, Texture* texture, const std::string& path) {
    if (!texture) return nullptr;
    auto* font = new BitmapFont();
    font->_data = std::move(data);
    font->_texture = texture;
    font->_path = path;
    font->autorelease();
    return font;
}

const BitmapGlyph* BitmapFont::glyph(uint32_t codePoint) const {
    auto found = _data.glyphs.find(codePoint);
    return found == _data.glyphs.end() ? nullptr : &found->second;
}

}  // namespace engine
