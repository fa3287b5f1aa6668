// engine/assets/FontCache.h: TrueType text measuring and rendering, and the bitmap-font cache.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/BitmapFont.h"
#include "engine/assets/Image.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct _TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

/// How renderText lays out and colours text. The defaults give white text that the renderer tints.
struct TextStyle {
    float wrapWidth = 0;  // points; 0: lines break only at '\n'
    TextAlign align = TextAlign::Left;
    float outlinePoints = 0;  // outline width around each glyph; 0: none
    Color4B textColor = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
};

/// Main thread only; needs no window. Sizes are in points, rendered at one pixel per point. A font
/// file that is missing or unreadable falls back to kDefaultFontPath (logged once per path); when that
/// is missing too, text measures 0.6 x size per character and one size per line, and renders nothing.
/// Font files are read into memory once (glyphs then load without touching the disk), and a text is
/// measured once per font, size, wrap width and outline (kMeasuredTexts kept at most).
class FontCache {
public:
    static constexpr const char* kDefaultFontPath = "fonts/default.ttf";
    /// Measured texts remembered before the memory of them starts afresh.
    static constexpr std::size_t kMeasuredTexts = 4096;

    static FontCache& instance();
    /// Closes every font and forgets every bitmap font; the next instance() starts afresh.
    static void destroyInstance();

    /// Size of the text block renderText would make (outline included).
    Size measureText(const std::string& fontPath, float sizePoints, const std::string& utf8,
                     float wrapWidth = 0, float outlinePoints = 0);
    /// The text as an RGBA picture (straight alpha), lines aligned within the widest; empty for empty
    /// text or when no font can be opened.
    Image renderText(const std::string& fontPath, float sizePoints, const std::string& utf8,
                     const TextStyle& style = {});

    /// The bitmap font of a .fnt file (found through FileSystem) with its page picture, loaded once.
    /// nullptr when the file, its picture or its content is bad (logged once per path). Borrowed.
    BitmapFont* bitmapFont(const std::string& fntPath);

    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

private:
    FontCache();
    /// The font file to use for `path`: itself, the default font, or "" (no font at all).
    const std::string& resolveFontFile(const std::string& path);
    _TTF_Font* font(const std::string& file, int sizePixels, int outlinePixels);
    BitmapFont* loadBitmapFont(const std::string& fntPath);
    Size measureUncached(const std::string& fontPath, float sizePoints, const std::string& utf8,
                         float wrapWidth, float outlinePoints);

    using MeasureKey = std::tuple<std::string, float, float, float, std::string>;  // font, size, wrap, outline, text

    bool _ttfReady = false;
    std::map<std::string, std::vector<uint8_t>> _fontBytes;          // file -> its bytes, read once
    std::map<MeasureKey, Size> _measured;
    std::map<std::string, std::string> _resolvedFiles;               // requested path -> file to open
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> _fonts;  // (file, size, outline) -> font
    std::map<std::string, RefPtr<BitmapFont>> _bitmapFonts;          // by requested path
    std::set<std::string> _badBitmapFonts;                           // logged, not retried
};

}  // namespace engine
