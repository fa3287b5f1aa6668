// pieces/CandyImages.cpp: the picture table of the piece kinds.
#include "pieces/CandyImages.h"

#include <array>
#include <cstdint>

namespace {

// Turns a piece kind into the names of its two pictures, the board image and the still picture,
// with one constant table as the source. Both name lookups find the row by type, pick one of its
// two Picture recipes and let nameOf build the text from the kind's colour or param. A type
// without a row, or a value no picture fits, ends as an empty string, so callers have one case to
// test. The colour names stand in the order of the colour values, because they are indexed by
// value minus one.
constexpr std::array<const char*, 6> kColorNames{"red", "yellow", "green", "blue", "purple", "cyan"};

/// How a picture name is made from a kind.
enum class Pick {
    None,      // no picture
    Fixed,     // the text as it stands
    ByColor,   // text + colour name + suffix; none for colours outside 1..6
    ByLayers,  // text + layer count + ".png"; none for layer counts without a picture
};

// The defaults make an empty Picture mean "no picture". The two pointers refer to string literals
// and own nothing; they must not be null, since nameOf builds strings from them.
struct Picture {
    Pick pick = Pick::None;
    const char* text = "";
    const char* suffix = "";
    uint32_t params = 0;  // a Fixed picture only for these params (bit n: param n); 0: for every param
};

/// One row per kind: the layer counts its pictures exist for, the image on the board and the still picture.
struct KindPictures {
    CandyType type;
    // Left as {}, this is the range {0, -1}, which contains no count, so a ByLayers picture in
    // such a row would come out empty.
    LayerRange layers;
    Picture board;
    Picture still;
};

constexpr Picture fixed(const char* name, uint32_t params = 0) {
    return {Pick::Fixed, name, "", params};
}
constexpr Picture byColor(const char* prefix, const char* suffix) {
    return {Pick::ByColor, prefix, suffix};
}
constexpr Picture byLayers(const char* prefix) {
    return {Pick::ByLayers, prefix};
}
constexpr Picture none() {
    return {};
}
/// A kind with layers whose board image and still picture are the same "prefix<layers>.png".
constexpr KindPictures layered(CandyType type, LayerRange layers, const char* prefix) {
    return {type, layers, byLayers(prefix), byLayers(prefix)};
}

// rowOf stops at the first row of a type, so a second row for that type would never be read. The
// two recipes of a row are independent: Timebomb has one board layout for every colour but a still
// picture per colour. Dropbaker's mask 1u << 1 | 1u << 5 is 34, which limits its layout to params
// 1 and 5.
constexpr KindPictures kPictures[] = {
    {CandyType::Color, {}, byColor("elems/simple_", ".csb"), byColor("images/game/candy/simple_", ".png")},
    {CandyType::Vertical, {}, fixed("elems/vertical.csb"), fixed("images/game/candy/vertical.png")},
    {CandyType::Horizontal, {}, fixed("elems/horizontal.csb"), fixed("images/game/candy/horizontal.png")},
    {CandyType::Bomb, {}, fixed("elems/crossbomb.csb"), fixed("images/game/candy/bomb.png")},
    {CandyType::Timebomb, {}, fixed("elems/timebomb.csb"), byColor("images/game/candy/time_", ".png")},
    {CandyType::Plane, {}, fixed("elems/plane.csb"), fixed("images/game/candy/plane.png")},
    {CandyType::Rainbow, {}, fixed("elems/rainbow.csb"), fixed("images/game/candy/rainbow.png")},
    layered(CandyType::Carpetroll, {1, 5}, "images/game/candy/carpetroll"),
    {CandyType::Drop, {}, fixed("elems/drop.csb"), fixed("images/game/candy/drop.png")},
    {CandyType::Apple, {}, fixed("images/game/candy/apple.png"), fixed("images/game/candy/apple.png")},
    layered(CandyType::Sculpture, {1, 3}, "images/game/candy/sculpture"),
    layered(CandyType::Paperbox, {1, 3}, "images/game/candy/paperbox"),
    layered(CandyType::Blocker, {1, 3}, "images/game/candy/blocker"),
    layered(CandyType::Nut, {1, 3}, "images/game/candy/nut"),
    {CandyType::Bubble, {}, fixed("elems/bubble.csb"), fixed("images/game/candy/bubble.png")},
    layered(CandyType::Giftbox, {1, 3}, "images/game/candy/giftbox"),
    layered(CandyType::Ribbon, {1, 3}, "images/game/candy/ribbon"),
    {CandyType::PearPlatter, {}, fixed("elems/pear_platter.csb", 1u << 1), none()},
    {CandyType::Dropbaker, {}, fixed("elems/drop_baker.csb", 1u << 1 | 1u << 5), none()},
    {CandyType::Grass, {}, fixed("elems/grass.csb"), fixed("images/game/effect/grass_init.png")},
    {CandyType::Oil, {}, fixed("elems/oil.csb"), fixed("images/game/candy/oil.png")},
    layered(CandyType::Marble, {1, 2}, "images/game/candy/marble"),
    layered(CandyType::Frozen, {1, 3}, "images/game/candy/top_frozen"),
    {CandyType::Sticky, {}, fixed("elems/sticky.csb"), fixed("images/game/candy/honey.png")},
    layered(CandyType::Tied, {1, 3}, "images/game/candy/top_tied"),
    {CandyType::Shutter, {}, fixed("elems/shutter.csb"), fixed("images/game/board/shutter_back.png")},
};

const KindPictures* rowOf(CandyType type) {
    for (const KindPictures& row : kPictures) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

// The row is passed beside the picture because the layer range belongs to the row and serves both
// of its pictures.
std::string nameOf(const Picture& picture, const KindPictures& row, const CandyKind& kind) {
    switch (picture.pick) {
        case Pick::Fixed: {
            // The param is range-checked before the shift, as shifting by a negative count or by
            // 32 and more is undefined. The shift binds tighter than the &: mask 34 with param 5
            // gives 1, whose low bit is set, while param 4 gives 2, so no picture.
            const bool forParam = picture.params == 0 ||
                                  (kind.param >= 0 && kind.param < 32 && (picture.params >> kind.param & 1u));
            return forParam ? picture.text : "";
        }
        case Pick::ByColor:
            // This test must come before the index below, which is not bounds-checked. Colour
            // value 3 reads entry 2, so a Color piece gets "elems/simple_green.csb" on the board.
            if (!isCandyColor(kind.color)) return "";
            return std::string(picture.text) + kColorNames[static_cast<int>(kind.color) - 1] + picture.suffix;
        case Pick::ByLayers:
            // Carpetroll's range {1, 5} turns param 3 into "images/game/candy/carpetroll3.png" and
            // param 6 into an empty string.
            if (!row.layers.contains(kind.param)) return "";
            return std::string(picture.text) + std::to_string(kind.param) + ".png";
        case Pick::None:
            break;
    }
    return "";
}

}  // namespace

// A type without a row gives the same empty range as a row without layers, so a loop from first to
// last runs zero times for both.
LayerRange getLayerPictureRange(CandyType type) {
    const KindPictures* row = rowOf(type);
    return row ? row->layers : LayerRange{};
}

std::string getCandySpriteFrameName(const CandyKind& kind) {
    const KindPictures* row = rowOf(kind.type);
    return row ? nameOf(row->board, *row, kind) : "";
}

std::string getDefaultCandySpriteFrameName(const CandyKind& kind) {
    const KindPictures* row = rowOf(kind.type);
    return row ? nameOf(row->still, *row, kind) : "";
}
