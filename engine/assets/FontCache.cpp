// engine/assets/FontCache.cpp: TrueType fonts through SDL_ttf, their fallbacks, and bitmap fonts.
#include "engine/assets/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/assets/FileSystem.h"
#include "engine/assets/TextureCache.h"
#include "engine/assets/detail/FntReader.h"
#include "engine/assets/detail/TextLayout.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Measures and draws text with TrueType fonts and loads bitmap fonts, remembering what was opened,
// measured or found bad so that the work is not repeated. A requested path is first resolved to a
// file that opens, then one font is kept per file, pixel size and outline width. Measuring and
// drawing share the same wrapping and width rules, so the canvas matches the lines drawn on it.
// Bitmap fonts take their own route from descriptor to page picture to glyph check. On destruction
// the fonts are closed before SDL_ttf is shut down.
constexpr const char* kTag = "assets";
constexpr float kFallbackAdvance = 0.6f;  // character width, in font sizes, when no font can be opened

// Holding the cache in a resettable pointer, not as a plain static object, lets destroyInstance
// end it and instance() build a new one later.
std::unique_ptr<FontCache>& slot() {
    static std::unique_ptr<FontCache> cache;
    return cache;
}

// Rounds to the nearest pixel, so 12.4 gives 12 and 12.5 gives 13; negative sizes become 0.
int toPixels(float points) {
    return std::max(0, static_cast<int>(std::lround(points)));
}

float lineWidth(TTF_Font* font, const std::string& line) {
    int width = 0, height = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

/// Draws a white-on-alpha glyph surface onto the picture, tinted, with the "over" operator.
void blendOver(Image& target, SDL_Surface* glyphs, int left, int top, Color4B tint) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return;
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, not by width times 4, because SDL may pad each row.
            const uint8_t* s = rows + static_cast<std::size_t>(y) * rgba->pitch + x * 4;
            // Glyph coverage and tint alpha multiply: half coverage with a half-transparent tint
            // gives about a quarter.
            const float sa = s[3] / 255.f * tint.a / 255.f;
            if (sa <= 0) continue;
            // Outside the target pixelAt gives transparent and setPixel does nothing, so glyphs
            // that overhang the canvas are cut at its edge.
            const Color4B d = target.pixelAt(left + x, top + y);
            const float da = d.a / 255.f * (1 - sa);
            const float outA = sa + da;
            auto mix = [&](uint8_t source, uint8_t tintChannel, uint8_t dest) {
                // The target holds straight alpha, so the weighted sum is divided by the resulting
                // alpha. A tint of 200 at half coverage over an opaque 100 gives (200 * 0.5 + 100
                // * 0.5) / 1 = 150. The division cannot be by zero, as pixels with no source alpha
                // were skipped above.
                float value = (source * tintChannel / 255.f * sa + dest * da) / outA;
                return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f)));
            };
            target.setPixel(left + x, top + y,
                            {mix(s[0], tint.r, d.r), mix(s[1], tint.g, d.g), mix(s[2], tint.b, d.b),
                             static_cast<uint8_t>(std::lround(outA * 255))});
        }
    }
}

void drawLine(Image& canvas, TTF_Font* font, const std::string& line, int x, int y, Color4B tint) {
    if (line.empty()) return;
    // Rendering in white leaves the tint as the only colour: 255 times the tint channel over 255
    // is the channel itself.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    blendOver(canvas, glyphs, x, y, tint);
    SDL_FreeSurface(glyphs);
}
}  // namespace

FontCache& FontCache::instance() {
    if (!slot()) slot().reset(new FontCache());
    return *slot();
}

void FontCache::destroyInstance() {
    slot().reset();
}

FontCache::FontCache() {
    _ttfReady = TTF_Init() == 0;  // counted by SDL_ttf: each Init is matched by one Quit
    if (!_ttfReady) Log::error(kTag, "cannot start the font renderer: %s", TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must be closed while SDL_ttf is still running and while the bytes they read from
    // exist; the members are destroyed only after this body. Null entries stand for files that
    // failed to open.
    for (auto& item : _fonts) {
        if (item.second) TTF_CloseFont(item.second);
    }
    if (_ttfReady) TTF_Quit();
}

// The returned reference points into a map whose nodes do not move, so it stays valid while other
// paths are added.
const std::string& FontCache::resolveFontFile(const std::string& path) {
    if (auto found = _resolvedFiles.find(path); found != _resolvedFiles.end()) return found->second;
    std::string resolved = FileSystem::instance().fullPath(path);
    // Opening the file at a trial size shows whether it is usable at all; the result stays in
    // _fonts under that size.
    if (resolved.empty() || !font(resolved, 12, 0)) {
        if (path == kDefaultFontPath) {
            Log::error(kTag,
                       "default font %s is missing or unreadable: text is measured with fixed widths and "
                       "not drawn",
                       kDefaultFontPath);
            // The default path stores "" instead of asking for itself again, which ends the
            // recursion below after one step.
            resolved.clear();
        } else {
            Log::error(kTag, "font %s is missing or unreadable; using %s", path.c_str(), kDefaultFontPath);
            resolved = resolveFontFile(kDefaultFontPath);
        }
    }
    return _resolvedFiles.insert_or_assign(path, std::move(resolved)).first->second;
}

TTF_Font* FontCache::font(const std::string& file, int sizePixels, int outlinePixels) {
    if (!_ttfReady || file.empty()) return nullptr;
    // The outline is a setting of the font object, so it is part of the key: the plain and the
    // outlined font of one size can then be used side by side.
    auto key = std::make_tuple(file, std::max(1, sizePixels), outlinePixels);
    if (auto found = _fonts.find(key); found != _fonts.end()) return found->second;
    // The whole file is kept in memory for the fonts made from it: FreeType then reads glyphs from there.
    auto bytes = _fontBytes.find(file);
    if (bytes == _fontBytes.end()) {
        std::optional<std::vector<uint8_t>> read = FileSystem::instance().readBytes(file);
        // A failed read is stored as an empty vector, which keeps later sizes of the same file
        // from reading the disk again.
        bytes = _fontBytes.emplace(file, read ? std::move(*read) : std::vector<uint8_t>()).first;
    }
    // The stream does not copy the bytes. They must stay unchanged in _fontBytes for as long as a
    // font made from them is open.
    SDL_RWops* stream = bytes->second.empty()
                            ? nullptr
                            : SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* opened = stream ? TTF_OpenFontRW(stream, 1, std::get<1>(key)) : nullptr;
    if (opened && outlinePixels > 0) TTF_SetFontOutline(opened, outlinePixels);
    _fonts[key] = opened;  // a failure is kept too, so a bad file is opened once
    return opened;
}

Size FontCache::measureText(const std::string& fontPath, float sizePoints, const std::string& utf8,
                            float wrapWidth, float outlinePoints) {
    if (utf8.empty()) return Size::ZERO;
    MeasureKey key{fontPath, sizePoints, wrapWidth, outlinePoints, utf8};
    if (auto found = _measured.find(key); found != _measured.end()) return found->second;
    // A full memory is emptied as a whole rather than entry by entry; texts still in use are
    // simply measured again.
    if (_measured.size() >= kMeasuredTexts) _measured.clear();
    const Size size = measureUncached(fontPath, sizePoints, utf8, wrapWidth, outlinePoints);
    _measured.emplace(std::move(key), size);
    return size;
}

Size FontCache::measureUncached(const std::string& fontPath, float sizePoints, const std::string& utf8,
                                float wrapWidth, float outlinePoints) {
    const int outline = toPixels(outlinePoints);
    TTF_Font* fill = font(resolveFontFile(fontPath), toPixels(sizePoints), 0);
    // Both branches give the width of one line. With a font, 30 pixels of text and an outline of 2
    // make 34, one outline on each side; without one, 5 characters at size 20 make 0.6 * 20 * 5 =
    // 60.
    detail::TextWidth width = [&](const std::string& line) {
        return fill ? lineWidth(fill, line) + 2 * outline
                    : kFallbackAdvance * sizePoints * detail::codePointCount(line);
    };
    std::vector<std::string> lines = detail::wrapLines(utf8, wrapWidth, width);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, width(line));
    const float lineSkip = fill ? static_cast<float>(TTF_FontLineSkip(fill)) : sizePoints;
    // The outline adds to the height once for the block, not per line: 3 lines with a skip of 20
    // and an outline of 2 are 64 high.
    return {std::ceil(widest), lineSkip * lines.size() + (fill ? 2 * outline : 0)};
}

Image FontCache::renderText(const std::string& fontPath, float sizePoints, const std::string& utf8,
                            const TextStyle& style) {
    const std::string& file = resolveFontFile(fontPath);
    const int outline = toPixels(style.outlinePoints);
    TTF_Font* fill = font(file, toPixels(sizePoints), 0);
    TTF_Font* outlined = outline > 0 ? font(file, toPixels(sizePoints), outline) : nullptr;
    if (!fill || utf8.empty()) return Image();

    // This must stay the same rule as the one in measureUncached, or the lines would break
    // differently from those the canvas was sized for.
    detail::TextWidth width = [&](const std::string& line) { return lineWidth(fill, line) + 2 * outline; };
    std::vector<std::string> lines = detail::wrapLines(utf8, style.wrapWidth, width);
    const Size size = measureText(fontPath, sizePoints, utf8, style.wrapWidth, style.outlinePoints);
    Image canvas(static_cast<int>(size.width), static_cast<int>(size.height));
    const int lineSkip = TTF_FontLineSkip(fill);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // On a canvas 100 wide, a line of 60 leaves 40 spare: it starts at 0 when left-aligned, 20
        // when centred and 40 when right-aligned.
        const int spare = canvas.width() - static_cast<int>(width(lines[i]));
        const int x = style.align == TextAlign::Left     ? 0
                      : style.align == TextAlign::Center ? spare / 2
                                                         : spare;
        const int y = static_cast<int>(i) * lineSkip;
        // The outline goes first so the fill covers its inner part. Outlined glyphs are larger by
        // the outline on each side, hence the fill's shift right and down by that amount.
        if (outlined) drawLine(canvas, outlined, lines[i], x, y, style.outlineColor);
        drawLine(canvas, fill, lines[i], x + outline, y + outline, style.textColor);
    }
    return canvas;
}

BitmapFont* FontCache::bitmapFont(const std::string& fntPath) {
    if (auto found = _bitmapFonts.find(fntPath); found != _bitmapFonts.end()) return found->second.get();
    // Failures are remembered under the requested path until the cache is destroyed, so a file
    // that appears later is not picked up before then.
    if (_badBitmapFonts.count(fntPath)) return nullptr;
    BitmapFont* loaded = loadBitmapFont(fntPath);
    if (!loaded) {
        _badBitmapFonts.insert(fntPath);
        return nullptr;
    }
    _bitmapFonts.emplace(fntPath, loaded);
    return loaded;
}

BitmapFont* FontCache::loadBitmapFont(const std::string& fntPath) {
    const std::string full = FileSystem::instance().fullPath(fntPath);
    if (full.empty()) {
        Log::error(kTag, "bitmap font not found: %s", fntPath.c_str());
        return nullptr;
    }
    // Reading by the full path ensures that the picture is looked for beside the very descriptor
    // that was read.
    std::optional<std::string> text = FileSystem::instance().readText(full);
    if (!text) return nullptr;
    detail::FntReadResult read = detail::parseBitmapFont(*text);
    if (!read.ok()) {
        Log::error(kTag, "malformed bitmap font %s: %s", full.c_str(), read.error.c_str());
        return nullptr;
    }
    // For "/res/fonts/a.fnt" with the page "a.png" this gives "/res/fonts/a.png".
    const std::string page =
        (std::filesystem::path(full).parent_path() / read.font.pageFile).lexically_normal().string();
    Texture* texture = TextureCache::instance().addImage(page);
    if (!texture) {
        Log::error(kTag, "bitmap font %s: its picture %s is missing or unreadable", full.c_str(),
                   page.c_str());
        return nullptr;
    }
    // Glyphs reaching outside the picture would sample outside the page: drop them.
    const std::size_t dropped = std::erase_if(read.font.glyphs, [&](const auto& item) {
        const Rect& r = item.second.rect;
        // A rect ending exactly at the picture's edge is kept: a right side of 256 fits a width of
        // 256.
        return r.getMaxX() > texture->width() || r.getMaxY() > texture->height();
    });
    if (dropped > 0) {
        Log::error(kTag, "bitmap font %s: %zu glyphs reach outside its %dx%d picture; dropped", full.c_str(),
                   dropped, texture->width(), texture->height());
    }
    // The font is still usable after glyphs were dropped; glyph() returns nullptr for those.
    return BitmapFont::create(std::move(read.font), texture, full);
}

}  // namespace engine
