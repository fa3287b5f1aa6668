// The layout reader: every node kind, nested layouts with tagged timelines, bad files, one parse per file.
#include "engine/layout/LayoutReader.h"

#include <functional>

#include "LayoutFixture.h"
#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui.h"

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Layout files written to the temporary folder are turned into nodes and timelines by
// LayoutReader, and the tests compare the results with the JSON. This document holds one child for
// each kind; writeEveryKind stores it next to the image, font, particle and nested layout files it
// refers to, so those names must agree. Later tests feed in damaged documents and check which part
// is dropped and what is logged, then cover the cache: a parsed file is kept, while nodes and
// timelines are made anew for each request.
const char* kEveryKind = R"({
  "kind": "Node", "name": "root", "size": [1280, 720], "children": [
    {"kind": "Sprite", "name": "sprite", "frame": "pic", "tag": 7, "position": [10, 20], "z": 3, "scale": [2, 3],
     "rotation": 45, "visible": false, "opacity": 128, "color": [255, 0, 0], "flipX": true, "blend": "additive"},
    {"kind": "Sprite", "name": "fromFile", "file": "img/square.png"},
    {"kind": "ImageView", "name": "image", "frame": "pic", "touchEnabled": true, "anchor": [0, 1]},
    {"kind": "Button", "name": "button", "normal": "pic", "pressed": "pic2", "title": "Go", "fontSize": 30,
     "titleColor": [1, 2, 3], "enabled": false},
    {"kind": "Text", "name": "text", "text": "hello", "fontSize": 18, "textColor": [1, 2, 3, 4],
     "areaSize": [200, 50], "hAlign": "center", "vAlign": "bottom", "outline": [0, 0, 0, 255, 2]},
    {"kind": "TextBMFont", "name": "digits", "text": "11", "fnt": "fonts/digits.fnt"},
    {"kind": "LoadingBar", "name": "bar", "frame": "pic", "percent": 30, "direction": "right"},
    {"kind": "CheckBox", "name": "check", "background": "pic", "cross": "pic2", "selected": true},
    {"kind": "Panel", "name": "panel", "size": [100, 50], "clip": true, "backgroundColor": [1, 2, 3, 4],
     "touchEnabled": true, "children": [{"name": "inPanel"}]},
    {"kind": "ScrollView", "name": "scroll", "size": [100, 100], "innerSize": [300, 100],
     "direction": "horizontal", "children": [{"name": "inScroll"}]},
    {"kind": "LayerColor", "name": "layer", "color": [10, 20, 30], "alpha": 200, "opacity": 51, "size": [50, 60]},
    {"kind": "Particle", "name": "sparks", "file": "fx/sparks.plist"},
    {"kind": "Layout", "name": "nested", "tag": 42, "file": "nested.csb", "position": [5, 5]}
  ]})";

const char* kNestedRoot = R"({"kind": "Node", "name": "nestedRoot", "size": [30, 40], "children": [
    {"kind": "Sprite", "name": "spin", "frame": "pic"}]})";
// Rotation goes from 0 to 90 over 10 frames, so each frame adds 9 degrees; the expected angles
// below rest on that.
const char* kNestedTimeline = R"({"fps": 60, "tracks": [
    {"target": "spin", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]}]})";

// One glyph is defined, code 49, which is the digit 1, with an advance of 9. The text "11" of the
// digits node needs no other.
const char* kDigitsFont =
    "info face=\"digits\" size=16\n"
    "common lineHeight=16 base=12 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=1\n"
    "char id=49 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=9\n";

// Two keys are enough for the particle node to be built; the table below checks nothing but its
// kind.
const char* kParticle =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>maxParticles</key><integer>4</integer><key>duration</key><real>-1</real></dict></plist>\n";

}  // namespace

class LayoutReaderTest : public LayoutFixture {
protected:
    // The img and fonts folders must exist before this is called, because the images are saved
    // straight to their paths. Only write() makes missing folders.
    void writeEveryKind() {
        // The 8 by 8 size comes back as the content size expected of the fromFile sprite.
        engine::Image(8, 8).savePng(_folder + "/img/square.png");
        engine::Image(16, 16).savePng(_folder + "/fonts/digits.png");
        write("fonts/digits.fnt", kDigitsFont);
        write("fx/sparks.plist", kParticle);
        write("nested.csb", layout(kNestedRoot, kNestedTimeline));
        write("every.csb", layout(kEveryKind));
    }
};

TEST_F(LayoutReaderTest, BuildsEveryKindWithItsMembers) {
    std::filesystem::create_directories(_folder + "/img");
    std::filesystem::create_directories(_folder + "/fonts");
    writeEveryKind();
    engine::LogCapture log;
    Node* root = load("every.csb");
    ASSERT_NE(root, nullptr);
    // Only warnings and errors of the layout tag count, so messages from other parts of the engine
    // don't fail the test.
    for (const engine::LogCapture::Line& line : log.lines()) {
        EXPECT_FALSE(line.tag == "layout" && line.level >= engine::LogLevel::Warning) << line.message;
    }
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(1280, 720));
    EXPECT_EQ(root->getChildrenCount(), 13u);

    struct Case {
        const char* name;
        const char* kind;
        // May be null, in which case just the child's presence and kind are checked.
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"sprite", "Sprite",
         [](Node* n) {
             auto* sprite = static_cast<engine::Sprite*>(n);
             EXPECT_EQ(n->getTag(), 7);
             EXPECT_EQ(n->getPosition(), Vec2(10, 20));
             EXPECT_EQ(n->getLocalZOrder(), 3);
             EXPECT_EQ(n->getScaleX(), 2);
             EXPECT_EQ(n->getScaleY(), 3);
             EXPECT_EQ(n->getRotation(), 45);
             EXPECT_FALSE(n->isVisible());
             EXPECT_EQ(n->getOpacity(), 128);
             EXPECT_EQ(n->getColor(), (Color3B{255, 0, 0}));
             // No size is given in the document, so it comes from the 40 by 20 frame. The scale of
             // 2 by 3 doesn't change it.
             EXPECT_EQ(n->getContentSize(), Size(40, 20));
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f));
             EXPECT_TRUE(sprite->isFlippedX());
             EXPECT_EQ(sprite->getBlendMode(), engine::BlendMode::Additive);
         }},
        {"fromFile", "Sprite", [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(8, 8)); }},
        {"image", "ImageView",
         [](Node* n) {
             EXPECT_TRUE(static_cast<engine::ImageView*>(n)->isTouchEnabled());
             // As with the sprite, the size comes from the frame, while the anchor is the one
             // written in the document instead of the centre.
             EXPECT_EQ(n->getContentSize(), Size(40, 20));
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 1));
         }},
        {"button", "Button",
         [](Node* n) {
             auto* button = static_cast<engine::Button*>(n);
             EXPECT_FALSE(button->isEnabled());
             EXPECT_EQ(button->getTitleText(), "Go");
             EXPECT_EQ(button->getTitleFontSize(), 30);
             EXPECT_EQ(button->getTitleColor(), (Color3B{1, 2, 3}));
             // The size follows the normal frame pic, not the 10 by 10 pressed one.
             EXPECT_EQ(n->getContentSize(), Size(40, 20));
         }},
        {"text", "Text",
         [](Node* n) {
             auto* text = static_cast<engine::Text*>(n);
             EXPECT_EQ(text->getString(), "hello");
             EXPECT_EQ(text->getFontSize(), 18);
             EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 4));
             // The given area decides the size, not the extent of the word.
             EXPECT_EQ(text->getContentSize(), Size(200, 50));
             EXPECT_EQ(text->getTextHorizontalAlignment(), engine::TextAlign::Center);
             EXPECT_EQ(text->getTextVerticalAlignment(), engine::TextVAlign::Bottom);
             // The fifth number of the outline entry is its width; the four before it are the
             // colour.
             EXPECT_EQ(text->getRenderer()->getOutlineWidth(), 2);
         }},
        {"digits", "Text",
         [](Node* n) {
             auto* text = static_cast<engine::Text*>(n);
             // TextBMFont isn't a node class of its own: it gives a Text that uses a bitmap font.
             EXPECT_TRUE(text->isBitmapFont());
             EXPECT_EQ(text->getContentSize().width, 18);  // two advances of 9
         }},
        {"bar", "LoadingBar",
         [](Node* n) {
             auto* bar = static_cast<engine::LoadingBar*>(n);
             EXPECT_EQ(bar->getPercent(), 30);
             EXPECT_EQ(bar->getDirection(), engine::LoadingBar::Direction::Right);
         }},
        {"check", "CheckBox", [](Node* n) { EXPECT_TRUE(static_cast<engine::CheckBox*>(n)->isSelected()); }},
        {"panel", "Panel",
         [](Node* n) {
             auto* panel = static_cast<engine::Panel*>(n);
             EXPECT_TRUE(panel->isClippingEnabled());
             EXPECT_TRUE(panel->isTouchEnabled());
             EXPECT_EQ(panel->getBackgroundColor(), Color4B(1, 2, 3, 4));
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
             EXPECT_NE(n->getChildByName("inPanel"), nullptr);
         }},
        {"scroll", "ScrollView",
         [](Node* n) {
             auto* view = static_cast<engine::ScrollView*>(n);
             EXPECT_TRUE(view->isClippingEnabled());
             EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Horizontal);
             EXPECT_EQ(view->getInnerContainerSize(), Size(300, 100));
             // Children from the document go into the inner container, so looking for them
             // directly under the view wouldn't find them.
             EXPECT_NE(view->getInnerContainer()->getChildByName("inScroll"), nullptr);
         }},
        {"layer", "LayerColor",
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{10, 20, 30}));
             // The two members are multiplied: 200 * 51 / 255 = 40.
             EXPECT_EQ(n->getOpacity(), 40);  // alpha 200 at opacity 51
             EXPECT_EQ(n->getContentSize(), Size(50, 60));
         }},
        {"sparks", "ParticleSystem", nullptr},
        {"nested", "Node",
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(5, 5));
             // The document gives the nested entry no size. It takes the 30 by 40 of the loaded
             // root, which hangs below it as its only child and keeps its own name.
             EXPECT_EQ(n->getContentSize(), Size(30, 40));
             ASSERT_EQ(n->getChildrenCount(), 1u);
             EXPECT_EQ(n->getChildren()[0]->getName(), "nestedRoot");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = root->getChildByName(c.name);
        // An ASSERT here ends the whole test, since the checks that follow would use a null node.
        ASSERT_NE(node, nullptr);
        EXPECT_STREQ(node->kindName(), c.kind);
        if (c.check) c.check(node);
    }
}

TEST_F(LayoutReaderTest, NestedLayoutRunsItsOwnTimelineLoopingUnderTheNodesTag) {
    std::filesystem::create_directories(_folder + "/img");
    std::filesystem::create_directories(_folder + "/fonts");
    writeEveryKind();
    Node* nested = load("every.csb")->getChildByName("nested");
    // The timeline runs as an action under the tag from the document, 42. The dynamic_cast gives
    // null if another kind of action holds that tag.
    auto* timeline = dynamic_cast<engine::Timeline*>(nested->getActionByTag(nested->getTag()));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    // findByName has to search deeper than the direct children, because nestedRoot lies between
    // the two nodes.
    Node* spin = nested->findByName("spin");
    frames(5);
    // Five frames at 9 degrees each.
    EXPECT_FLOAT_EQ(spin->getRotation(), 45);
    frames(7);
    // Twelve frames have passed in all; the loop is 10 long, so 12 - 10 = 2 frames count, giving 2
    // * 9 = 18.
    EXPECT_FLOAT_EQ(spin->getRotation(), 18);  // round the loop: frame 2

    // The game's restart of such a timeline: rewind, stop the node's actions, run it again.
    engine::RefPtr<engine::Timeline> keep(timeline);
    timeline->gotoFrameAndPlay(0, true);
    // Stopping makes the node give up its hold on the timeline. The extra reference taken above
    // keeps it alive until it is run again.
    nested->stopAllActions();
    nested->runAction(timeline);
    // The tag stays with the timeline through stop and restart, so it can be looked up again in
    // the same way.
    EXPECT_EQ(nested->getActionByTag(42), timeline);
    frames(3);
    // Three frames counted from the rewind, 3 * 9 = 27, and not from the 12 played before it.
    EXPECT_FLOAT_EQ(spin->getRotation(), 27);
}

TEST_F(LayoutReaderTest, BadFilesGiveNothingOrAnEmptyPartWithALogLine) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: the file is not there
        // False for damage to the document as a whole, where no node comes back. True where only a
        // part is bad: the rest is still built, with defaults in place of the bad part.
        bool builds;
        const char* logged;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"missing", nullptr, false, "layout file not found", nullptr},
        {"not json", "{\"root\": {", false, "not valid JSON", nullptr},
        {"not an object", "[1, 2]", false, "not a JSON object", nullptr},
        {"another format", R"({"format": "other", "root": {}})", false, "format \"other\"", nullptr},
        {"no root", R"({"format": "roomvista-layout"})", false, "no \"root\"", nullptr},
        {"wrong types", R"({"root": {"name": 5, "position": "here", "visible": 1, "children": [
             {"kind": "Sprite", "name": "s", "scale": "big", "opacity": "x", "frame": 3}, 17]}})",
         true, "member \"position\" should be [x, y]",
         [](Node* n) {
             // A member of the wrong type is ignored and the default stays: an empty name,
             // position (0, 0), and visible despite the 1, which isn't a boolean.
             EXPECT_EQ(n->getName(), "");
             EXPECT_EQ(n->getPosition(), Vec2(0, 0));
             EXPECT_TRUE(n->isVisible());
             // The bare 17 in the list of children isn't an object and is dropped, so one child of
             // two is left.
             ASSERT_EQ(n->getChildrenCount(), 1u);
             EXPECT_EQ(n->getChildren()[0]->getScale(), 1);
             EXPECT_EQ(n->getChildren()[0]->getOpacity(), 255);
         }},
        {"unknown kind", R"({"root": {"kind": "Gizmo", "name": "g", "children": [{"name": "c"}]}})", true,
         "unknown kind \"Gizmo\"",
         [](Node* n) {
             // An unknown kind falls back to a plain Node, and its name and children are still
             // read, so the tree below it isn't lost.
             EXPECT_STREQ(n->kindName(), "Node");
             EXPECT_EQ(n->getName(), "g");
             EXPECT_NE(n->getChildByName("c"), nullptr);
         }},
        {"missing nested file",
         R"({"root": {"children": [{"kind": "Layout", "name": "n", "file": "nope.csb"}]}})", true,
         "nested layout \"nope.csb\" could not be loaded",
         [](Node* n) { EXPECT_EQ(n->getChildByName("n")->getChildrenCount(), 0u); }},
        {"nests itself", R"({"root": {"name": "outer", "children": [
             {"kind": "Layout", "name": "n", "file": "nests itself.csb"}]}})",
         true, "nests itself", [](Node* n) { EXPECT_EQ(n->getChildByName("n")->getChildrenCount(), 0u); }},
        {"missing frame", R"({"root": {"children": [{"kind": "Sprite", "name": "s", "frame": "nothere"},
             {"kind": "Button", "name": "b", "normal": "nothere"}]}})",
         true, "sprite frame \"nothere\" not found",
         [](Node* n) {
             // The sprite is made even without its frame, so code that looks it up by name still
             // finds a node.
             EXPECT_TRUE(n->getChildByName<engine::Sprite>("s")->isEmpty());
             EXPECT_EQ(n->getChildByName("b")->getContentSize(), Size(0, 0));
         }},
        {"missing font", R"({"root": {"kind": "Text", "text": "a", "font": "fonts/none.ttf"}})", true,
         "font \"fonts/none.ttf\" not found",
         [](Node* n) { EXPECT_EQ(static_cast<engine::Text*>(n)->getString(), "a"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is also the file name. The case that nests itself depends on this, as its
        // document refers to that exact path.
        std::string path = std::string(c.name) + ".csb";
        // Cases without content write nothing, so the path really is absent.
        if (c.content) write(path, c.content);
        // Captured anew for each case, so a message must come from this very file.
        engine::LogCapture log;
        // The node isn't added to the scene; it is looked at here and left to the release pool.
        Node* node = engine::LayoutReader::createNode(path);
        EXPECT_EQ(node != nullptr, c.builds);
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Warning));
        EXPECT_TRUE(log.contains(path)) << "the log names the file";
        if (node && c.check) c.check(node);
    }
}

TEST_F(LayoutReaderTest, MalformedFileIsLoggedOnceAndHasNoTimeline) {
    write("bad.csb", "not json");
    engine::LogCapture log;
    EXPECT_EQ(engine::LayoutReader::createNode("bad.csb"), nullptr);
    EXPECT_EQ(engine::LayoutReader::createNode("bad.csb"), nullptr);
    EXPECT_EQ(engine::LayoutReader::createTimeline("bad.csb"), nullptr);
    // Three requests, one line: the failed parse is remembered, and later calls for a node or a
    // timeline return null without logging again.
    EXPECT_EQ(log.lines().size(), 1u);

    write("plain.csb", layout(R"({"name": "p"})"));
    EXPECT_NE(engine::LayoutReader::createNode("plain.csb"), nullptr);
    // Having no timeline isn't a failure of the file: the node above was built, and just this call
    // gives null. A file that doesn't exist gives null as well.
    EXPECT_EQ(engine::LayoutReader::createTimeline("plain.csb"), nullptr);
    EXPECT_EQ(engine::LayoutReader::createTimeline("absent.csb"), nullptr);
}

TEST_F(LayoutReaderTest, EachFileIsParsedOnceAndEveryLoadIsIndependent) {
    write("card.csb",
          layout(R"({"name": "card", "children": [{"kind": "Sprite", "name": "face", "frame": "pic"}]})",
                 R"({"tracks": [{"target": "face", "property": "position",
                                 "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [100, 0]}]}]})"));
    Node* first = load("card.csb");
    Node* second = load("card.csb");
    // Two loads leave one cached file, as the second builds its nodes from the parsed document.
    EXPECT_EQ(engine::LayoutReader::cachedFileCount(), 1u);
    ASSERT_NE(first, second);
    // Changing one copy must not show in the other, which would happen if they shared nodes.
    first->getChildByName("face")->setScale(5);
    EXPECT_EQ(second->getChildByName("face")->getScale(), 1);

    engine::Timeline* moving = engine::LayoutReader::createTimeline("card.csb");
    engine::Timeline* still = engine::LayoutReader::createTimeline("card.csb");
    // Timelines keep their own position, so each request has to give a separate object, or playing
    // one would move the other.
    ASSERT_NE(moving, still);
    moving->gotoFrameAndPlay(0, false);
    // Paused on frame 2, the timeline still applies its value once it runs, but it doesn't
    // advance.
    still->gotoFrameAndPause(2);
    first->runAction(moving);
    second->runAction(still);
    frames(5);
    // The keys span 100 units in 10 frames, 10 per frame: five frames played give 50, and the one
    // held on frame 2 gives 20. The document names no fps, so the timeline advances one frame per
    // 1/60 second by default.
    EXPECT_FLOAT_EQ(first->getChildByName("face")->getPositionX(), 50);
    EXPECT_FLOAT_EQ(second->getChildByName("face")->getPositionX(), 20);
    EXPECT_EQ(engine::LayoutReader::cachedFileCount(), 1u);
}

// A preloaded folder is read before it is needed: later loads build from the cache even when the files
// have gone from the disk since; a malformed file is not counted.
TEST_F(LayoutReaderTest, PreloadedFolderBuildsLaterWithoutItsFiles) {
    write("testfx/burst.csb", layout(R"({"name": "burst"})"));
    write("testfx/ring.csb", layout(R"({"name": "ring", "children": [{"name": "inner"}]})"));
    write("testfx/broken.csb", "{ not a layout");
    write("testfx/notes.txt", "not a layout file");
    engine::LogCapture log;
    // Four files are in the folder: the text file isn't taken as a layout and the broken one
    // doesn't count, which leaves 2.
    EXPECT_EQ(engine::LayoutReader::preloadFolder("testfx"), 2);
    EXPECT_EQ(engine::LayoutReader::cachedFileCount(), 3u);  // the malformed one is remembered as such
    EXPECT_TRUE(engine::LayoutReader::preload("testfx/ring.csb"));
    // A file that can't be found answers false, while one already in the cache answers true.
    EXPECT_FALSE(engine::LayoutReader::preload("testfx/none.csb"));

    // With the files gone from the disk, the load that follows can succeed only from the cache.
    std::filesystem::remove_all(_folder + "/testfx");
    Node* ring = load("testfx/ring.csb");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->getChildByName("inner"), nullptr);
    // The count comes from the files found in the folder, not from the cache, so it is 0 now
    // although ring has just been built from there.
    EXPECT_EQ(engine::LayoutReader::preloadFolder("testfx"), 0);
}
