// Piece images by kind (frame, layout body or blob border), named animations, and blob borders that follow
// their like neighbours; the border nodes' part choice by mask.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoardFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "match/BoardGeometry.h"
#include "pieces/BorderSprite.h"
#include "pieces/CandyImages.h"
#include "pieces/ColorCandySprite.h"

namespace {

using PieceImageTest = BoardFixture;

enum class Image { None, Frame, Layout, Border };

// The order of the tests matters: a time bomb's image is itself a Sprite but comes with a
// timeline, so testing for Sprite first would report Frame instead of Layout. A null image and a
// node of another class both give None.
Image imageKind(const CandySprite* piece) {
    if (!piece->image) return Image::None;
    if (dynamic_cast<BorderSprite*>(piece->image)) return Image::Border;
    if (piece->timeline) return Image::Layout;
    return dynamic_cast<engine::Sprite*>(piece->image) ? Image::Frame : Image::None;
}

TEST_F(PieceImageTest, EachKindGetsItsImage) {
    struct Case {
        CandyKind kind;
        const char* name;
        Image image;
    };
    // The last number of a kind can pick a picture, as sculpture 2 gives sculpture2.png, or a
    // part: the pear platter shows its body for 1 and the drop baker for 5, while their parts 2
    // and 3 show nothing. In this table an empty name goes together with Image::None.
    const Case cases[] = {
        {{CandyType::Color, CandyColor::Cyan, 0}, "elems/simple_cyan.csb", Image::Layout},
        {{CandyType::Color, static_cast<CandyColor>(7), 0}, "", Image::None},
        {{CandyType::Bomb, CandyColor::None, 0}, "elems/crossbomb.csb", Image::Layout},
        {{CandyType::Timebomb, CandyColor::Blue, 5}, "elems/timebomb.csb", Image::Layout},
        {{CandyType::Sculpture, CandyColor::None, 2}, "images/game/candy/sculpture2.png", Image::Frame},
        {{CandyType::Sculpture, CandyColor::None, 4}, "", Image::None},  // no picture for 4 layers
        {{CandyType::Carpetroll, CandyColor::None, 5}, "images/game/candy/carpetroll5.png", Image::Frame},
        {{CandyType::Frozen, CandyColor::None, 0}, "", Image::None},
        {{CandyType::Marble, CandyColor::None, 2}, "images/game/candy/marble2.png", Image::Frame},
        {{CandyType::PearPlatter, CandyColor::None, 1}, "elems/pear_platter.csb", Image::Layout},
        {{CandyType::PearPlatter, CandyColor::None, 2}, "", Image::None},  // a slave part
        {{CandyType::Dropbaker, CandyColor::None, 5}, "elems/drop_baker.csb", Image::Layout},
        {{CandyType::Dropbaker, CandyColor::None, 3}, "", Image::None},
        {{CandyType::Grass, CandyColor::None, 0}, "elems/grass.csb", Image::Border},
        {{CandyType::Bubble, CandyColor::None, 0}, "elems/bubble.csb", Image::Border},
        {{CandyType::Sticky, CandyColor::None, 2}, "elems/sticky.csb", Image::Border},
        {{CandyType::Shutter, CandyColor::None, 1}, "elems/shutter.csb", Image::Layout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Images do not depend on a board here, and a kind without a picture still gives a valid
        // piece, just with no image.
        CandySprite* p = SpawnManager::getInstance()->spawnCandySprite(c.kind, nullptr);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->frameName, c.name);
        EXPECT_EQ(imageKind(p), c.image);
        if (p->image) {
            // The factor, about 0.615, is the same for frames, layouts and borders.
            EXPECT_FLOAT_EQ(p->image->getScaleX(), 75.f / 122.f);
        }
        SpawnManager::getInstance()->returnCandySprite(p);
    }
}

TEST_F(PieceImageTest, StillPicturesByKind) {
    struct Case {
        CandyKind kind;
        const char* frame;
    };
    // These names come from the kind alone, with no piece spawned, and can differ from the live
    // image: red has a layout on the board but simple_red.png here. A time bomb is chosen by its
    // colour and not by its 3, a nut by its number, with 0 giving nothing. An empty string means
    // that there is no still picture.
    const Case cases[] = {
        {{CandyType::Color, CandyColor::Red, 0}, "images/game/candy/simple_red.png"},
        {{CandyType::Color, CandyColor::None, 0}, ""},
        {{CandyType::Timebomb, CandyColor::None, 3}, ""},
        {{CandyType::Timebomb, CandyColor::Purple, 3}, "images/game/candy/time_purple.png"},
        {{CandyType::Nut, CandyColor::None, 3}, "images/game/candy/nut3.png"},
        {{CandyType::Nut, CandyColor::None, 0}, ""},
        {{CandyType::Grass, CandyColor::None, 0}, "images/game/effect/grass_init.png"},
        {{CandyType::PearPlatter, CandyColor::None, 1}, ""},
        {{CandyType::Dropbaker, CandyColor::None, 1}, ""},
        {{static_cast<CandyType>(5), CandyColor::None, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getDefaultCandySpriteFrameName(c.kind), c.frame);
}

TEST_F(PieceImageTest, ColourZeroTakesARandomColourOfTheLevel) {
    build({"."});
    // With a single colour in the level the random choice can only be green, which makes the
    // result predictable.
    level->colorCount = 1;
    level->colors[0] = CandyColor::Green;
    CandySprite* p =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Color, CandyColor::None, 0}, board.get());
    EXPECT_EQ(p->kind.color, CandyColor::Green);
    EXPECT_EQ(p->frameName, "elems/simple_green.csb");
    ASSERT_NE(p->image->getChildByName("mask"), nullptr);
    // A negative order places the mask behind siblings at 0.
    EXPECT_EQ(p->image->getChildByName("mask")->getLocalZOrder(), -1);
    SpawnManager::getInstance()->returnCandySprite(p);
}

TEST_F(PieceImageTest, ATimebombShowsItsColourAndCountdownAndNoPictureForAnUnknownColour) {
    auto* blue = dynamic_cast<TimebombCandySprite*>(
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Timebomb, CandyColor::Blue, 4}, nullptr));
    ASSERT_NE(blue, nullptr);
    auto* body = dynamic_cast<engine::Sprite*>(blue->image);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getSpriteFrame(),
              engine::SpriteFrameCache::instance().getSpriteFrameByName("images/game/candy/time_blue.png"));
    ASSERT_NE(blue->getTimeText(), nullptr);
    EXPECT_EQ(blue->getTimeText()->getString(), "4");
    // Colour 8 has no picture. The time bomb then keeps its body with an empty sprite, unlike the
    // Color piece of unknown colour 7 in the table above, which has no image at all. The helpers
    // fall back too: an empty file name and a white tint.
    auto* odd = SpawnManager::getInstance()->spawnCandySprite(
        {CandyType::Timebomb, static_cast<CandyColor>(8), 4}, nullptr);
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(odd->image)->isEmpty());
    EXPECT_EQ(getTimebombExplosionFile(static_cast<CandyColor>(8)), std::string());
    EXPECT_EQ(candyTint(static_cast<CandyColor>(8)), engine::Color3B::WHITE);
    SpawnManager::getInstance()->returnCandySprite(blue);
    SpawnManager::getInstance()->returnCandySprite(odd);
}

TEST_F(PieceImageTest, ReusingAPieceForAnotherKindRebuildsItsImageAndPlaysSpawnOnEntering) {
    build({"."});
    SpawnManager& pools = *SpawnManager::getInstance();
    CandySprite* p = pools.spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, board.get());
    engine::Node* firstImage = p->image;
    pools.returnCandySprite(p);
    // The pool gives out the very same object, so nothing of the red piece may survive: the image
    // is built anew and frameName follows the new colour.
    CandySprite* again = pools.spawnCandySprite({CandyType::Color, CandyColor::Blue, 0}, board.get());
    ASSERT_EQ(again, p);
    EXPECT_NE(again->image, firstImage);
    EXPECT_EQ(again->frameName, "elems/simple_blue.csb");
    services->addChildCandy(0, 0, again, board.get());
    // The spawn animation starts once the piece is in the scene and a frame has run; within the
    // next 0.3 s it gives way to "normal" by itself.
    frame();
    EXPECT_EQ(again->timeline->getPlayingAnimationName(), "spawn");
    run(0.3f);
    EXPECT_EQ(again->timeline->getPlayingAnimationName(), "normal");
    again->playAnim("no such animation", false, nullptr);  // nothing happens
    EXPECT_EQ(again->timeline->getPlayingAnimationName(), "normal");
    again->removeFromParent();  // only placed, not on the board's grid: back to its pool
    pools.returnCandySprite(again);
}

TEST_F(PieceImageTest, BlobBordersFollowTheirLikeNeighbours) {
    build({"...", "...", "..."});
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) addBottom(r, c, CandyType::Grass);
    }
    auto mask = [](CandySprite* p) { return dynamic_cast<BorderSprite*>(p->image)->getBorder(); };
    CandySprite* centre = board->getBottomCandyGlobal(1, 1);
    EXPECT_EQ(mask(centre), 0);
    // A set bit means no like neighbour on that side: 1 top, 2 left, 4 bottom, 8 right, and the
    // higher four the diagonals. The corner (0, 0) has like pieces to the right, below and at the
    // lower right, so 8, 4 and 64 stay clear and the other five add up to 179.
    EXPECT_EQ(mask(board->getBottomCandyGlobal(0, 0)), 1 | 2 | 16 | 32 | 128);
    CandySprite* lone =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Grass, CandyColor::None, 0}, nullptr);
    EXPECT_EQ(lone->calcBorder(), 255);  // off board
    SpawnManager::getInstance()->returnCandySprite(lone);
    // Destroying a blob piece redraws its neighbours without it.
    board->getBottomCandyGlobal(0, 1)->destroyImmediately(true, false);
    // The lost piece was above the centre, hence bit 1, and to the right of (0, 0), hence bit 8
    // there, which takes the corner from 179 to 187.
    EXPECT_EQ(mask(centre), 1);
    EXPECT_EQ(mask(board->getBottomCandyGlobal(0, 0)), 1 | 2 | 8 | 16 | 32 | 128);
}

TEST_F(PieceImageTest, CellBorderPartsByMask) {
    // Parts that a mask does not need are hidden and not removed, so only visible children are
    // collected.
    auto shown = [](BorderSprite* border) {
        std::set<std::string> names;
        for (engine::Node* child : border->getChildren()) {
            if (child->isVisible()) names.insert(child->getName());
        }
        return names;
    };
    using Names = std::set<std::string>;
    struct Case {
        int mask;
        Names parts;
    };
    // The low four bits choose the edges and the diagonals decide how an edge ends. 145 = 1 + 16 +
    // 128 has the top and both diagonals next to it open, so the edge gets its link part; with 1
    // alone those diagonals hold like pieces and two inner corners appear. 245 opens top, bottom
    // and all diagonals, giving two linked edges.
    const Case cases[] = {
        {255,
         {"bg", "edge_top", "edge_left", "edge_bottom", "edge_right", "corner_lt", "corner_rt", "corner_lb",
          "corner_rb"}},
        {145, {"bg", "edge_top", "edge_top_link"}},
        {245, {"bg", "edge_top", "edge_top_link", "edge_bottom", "edge_bottom_link"}},
        {1, {"bg", "edge_top", "inner_tl", "inner_tr"}},
    };
    for (const Case& c : cases) {
        BorderSprite* border = BorderSprite::create();
        border->initWithCsb("elems/grass.csb");
        border->setBorder(c.mask);
        EXPECT_EQ(shown(border), c.parts) << c.mask;
    }
    BorderSprite* border = BorderSprite::create();
    border->initWithCsb("elems/grass.csb");
    border->setBorder(0);  // the first mask always updates, even 0
    EXPECT_EQ(shown(border), Names{"bg"});
    // Hidden by hand so that a redraw would show: if the repeated mask were applied again, bg
    // would come back.
    border->getChildByName("bg")->setVisible(false);
    border->setBorder(0);  // the same mask again changes nothing
    EXPECT_EQ(shown(border), Names{});

    BorderSprite3* sticky = BorderSprite3::create();
    sticky->initWithCsb("elems/sticky.csb");
    EXPECT_EQ(shown(sticky), Names{});
    // Nothing of this border is visible before its first mask. With 0, like neighbours all round,
    // it shows its background in four quarters and no edge.
    sticky->setBorder(0);
    EXPECT_EQ(shown(sticky), (Names{"bg_lt", "bg_rt", "bg_lb", "bg_rb"}));
    BorderSprite2* bubble = BorderSprite2::create();
    bubble->initWithCsb("elems/bubble.csb");
    EXPECT_EQ(shown(bubble), Names{});
    // With all bits set the bubble has no like neighbour and is drawn as one single part.
    bubble->setBorder(255);
    EXPECT_EQ(shown(bubble), Names{"bubble"});
}

}  // namespace
