// pieces/CandyImages.cpp: the picture tables of the piece kinds.
#include "pieces/CandyImages.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kColorNames{"red", "yellow", "green", "blue", "purple", "cyan"};

std::string byColor(const char* prefix, CandyColor color, const char* suffix) {
    if (!isCandyColor(color)) return "";
    return std::string(prefix) + kColorNames[static_cast<int>(color) - 1] + suffix;
}

// "prefix<layers>.png" when the kind has a picture for that many layers, else "".
std::string byLayers(const char* prefix, const CandyKind& kind) {
    if (!getLayerPictureRange(kind.type).contains(kind.param)) return "";
    return std::string(prefix) + std::to_string(kind.param) + ".png";
}

constexpr const char* kCandy = "images/game/candy/";

}  // namespace

LayerRange getLayerPictureRange(CandyType type) {
    switch (type) {
        case CandyType::Carpetroll:
            return {1, 5};
        case CandyType::Sculpture:
        case CandyType::Paperbox:
        case CandyType::Blocker:
        case CandyType::Nut:
        case CandyType::Giftbox:
        case CandyType::Ribbon:
        case CandyType::Frozen:
        case CandyType::Tied:
            return {1, 3};
        case CandyType::Marble:
            return {1, 2};
        default:
            return {};
    }
}

std::string getCandySpriteFrameName(const CandyKind& kind) {
    const std::string c = kCandy;
    switch (kind.type) {
        case CandyType::Color:
            return byColor("elems/simple_", kind.color, ".csb");
        case CandyType::Vertical:
            return "elems/vertical.csb";
        case CandyType::Horizontal:
            return "elems/horizontal.csb";
        case CandyType::Bomb:
            return "elems/crossbomb.csb";
        case CandyType::Timebomb:
            return "elems/timebomb.csb";
        case CandyType::Plane:
            return "elems/plane.csb";
        case CandyType::Rainbow:
            return "elems/rainbow.csb";
        case CandyType::Carpetroll:
            return byLayers("images/game/candy/carpetroll", kind);
        case CandyType::Drop:
            return "elems/drop.csb";
        case CandyType::Apple:
            return c + "apple.png";
        case CandyType::Sculpture:
            return byLayers("images/game/candy/sculpture", kind);
        case CandyType::Paperbox:
            return byLayers("images/game/candy/paperbox", kind);
        case CandyType::Blocker:
            return byLayers("images/game/candy/blocker", kind);
        case CandyType::Nut:
            return byLayers("images/game/candy/nut", kind);
        case CandyType::Bubble:
            return "elems/bubble.csb";
        case CandyType::Giftbox:
            return byLayers("images/game/candy/giftbox", kind);
        case CandyType::Ribbon:
            return byLayers("images/game/candy/ribbon", kind);
        case CandyType::PearPlatter:
            return kind.param == 1 ? "elems/pear_platter.csb" : "";
        case CandyType::Dropbaker:
            return kind.param == 1 || kind.param == 5 ? "elems/drop_baker.csb" : "";
        case CandyType::Grass:
            return "elems/grass.csb";
        case CandyType::Oil:
            return "elems/oil.csb";
        case CandyType::Marble:
            return byLayers("images/game/candy/marble", kind);
        case CandyType::Frozen:
            return byLayers("images/game/candy/top_frozen", kind);
        case CandyType::Sticky:
            return "elems/sticky.csb";
        case CandyType::Tied:
            return byLayers("images/game/candy/top_tied", kind);
        case CandyType::Shutter:
            return "elems/shutter.csb";
        default:
            return "";
    }
}

std::string getDefaultCandySpriteFrameName(const CandyKind& kind) {
    const std::string c = kCandy;
    switch (kind.type) {
        case CandyType::Color:
            return byColor("images/game/candy/simple_", kind.color, ".png");
        case CandyType::Vertical:
            return c + "vertical.png";
        case CandyType::Horizontal:
            return c + "horizontal.png";
        case CandyType::Bomb:
            return c + "bomb.png";
        case CandyType::Timebomb:
            return byColor("images/game/candy/time_", kind.color, ".png");
        case CandyType::Plane:
            return c + "plane.png";
        case CandyType::Rainbow:
            return c + "rainbow.png";
        case CandyType::Carpetroll:
            return byLayers("images/game/candy/carpetroll", kind);
        case CandyType::Drop:
            return c + "drop.png";
        case CandyType::Apple:
            return c + "apple.png";
        case CandyType::Sculpture:
            return byLayers("images/game/candy/sculpture", kind);
        case CandyType::Paperbox:
            return byLayers("images/game/candy/paperbox", kind);
        case CandyType::Blocker:
            return byLayers("images/game/candy/blocker", kind);
        case CandyType::Nut:
            return byLayers("images/game/candy/nut", kind);
        case CandyType::Bubble:
            return c + "bubble.png";
        case CandyType::Giftbox:
            return byLayers("images/game/candy/giftbox", kind);
        case CandyType::Ribbon:
            return byLayers("images/game/candy/ribbon", kind);
        case CandyType::Grass:
            return "images/game/effect/grass_init.png";
        case CandyType::Oil:
            return c + "oil.png";
        case CandyType::Marble:
            return byLayers("images/game/candy/marble", kind);
        case CandyType::Frozen:
            return byLayers("images/game/candy/top_frozen", kind);
        case CandyType::Sticky:
            return c + "honey.png";
        case CandyType::Tied:
            return byLayers("images/game/candy/top_tied", kind);
        case CandyType::Shutter:
            return "images/game/board/shutter_back.png";
        default:
            return "";
    }
}
