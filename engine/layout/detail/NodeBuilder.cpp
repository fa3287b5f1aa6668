// engine/layout/detail/NodeBuilder.cpp: building each node kind of a layout file, members and children.
#include "engine/layout/detail/NodeBuilder.h"

#include <algorithm>

#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/detail/LayoutCache.h"
#include "engine/layout/detail/TrackValues.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui.h"

namespace engine::detail {

namespace {

/// What building one file needs to know: its path (for log lines) and the files around it.
struct BuildContext {
    // Both members are references to buildLayoutFile's own arguments, so a context must not
    // outlive the call that made it.
    const std::string& path;
    // One list is shared by the whole chain of nested builds: makeNestedLayout hands it on to
    // buildLayoutFile, which keeps a file in it while that file is being built.
    std::vector<std::string>& nesting;
};

/// Checks that a picture exists before it is loaded, so a missing one is logged with the layout and
/// the node, and returns "" for a missing one (the widget or sprite stays empty).
std::string checkedPicture(const BuildContext& context, const std::string& where, const ImageRef& image) {
    // A node without a picture is normal, so this case returns before the lookup and logs nothing.
    if (image.empty()) return "";
    // The flag decides where the name is looked up: a file among the layout assets, a frame in the
    // sprite frame cache.
    bool found = image.isFile ? layoutAssetExists(image.name)
                              : SpriteFrameCache::instance().hasSpriteFrame(image.name);
    if (found) return image.name;
    Log::warning("layout", "%s: %s: %s \"%s\" not found; left empty", context.path.c_str(), where.c_str(),
                 image.isFile ? "image file" : "sprite frame", image.name.c_str());
    return "";
}

// Must follow the same flag as the lookup in checkedPicture, or a name found as a file would be
// loaded as a frame.
TextureSource sourceOf(const ImageRef& image) {
    return image.isFile ? TextureSource::File : TextureSource::Frame;
}

/// A font file that exists, or "" (the default font) after logging the missing one.
std::string checkedFont(const BuildContext& context, const std::string& where, const std::string& font) {
    // An empty name passes through silently, because it already means the default font.
    if (font.empty() || layoutAssetExists(font)) return font;
    Log::warning("layout", "%s: %s: font \"%s\" not found; using the default font", context.path.c_str(),
                 where.c_str(), font.c_str());
    return "";
}

// With no default case, compilers can warn when an HAlign value is added without a branch here.
// The return after the switch covers values outside the enumerators.
TextAlign toTextAlign(HAlign align) {
    switch (align) {
        case HAlign::Left:
            return TextAlign::Left;
        case HAlign::Center:
            return TextAlign::Center;
        case HAlign::Right:
            return TextAlign::Right;
    }
    return TextAlign::Left;
}

TextVAlign toTextVAlign(VAlign align) {
    switch (align) {
        case VAlign::Top:
            return TextVAlign::Top;
        case VAlign::Center:
            return TextVAlign::Center;
        case VAlign::Bottom:
            return TextVAlign::Bottom;
    }
    return TextVAlign::Top;
}

Node* makeSprite(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    Sprite* sprite = Sprite::create();
    std::string picture = checkedPicture(context, where, desc.image);
    // A missing picture leaves the sprite as create() made it, yet the flips and the blend mode
    // below are still set.
    if (!picture.empty()) {
        if (desc.image.isFile) {
            sprite->setTexture(picture);
        } else {
            sprite->setSpriteFrame(picture);
        }
    }
    sprite->setFlippedX(desc.flipX);
    sprite->setFlippedY(desc.flipY);
    sprite->setBlendMode(desc.additive ? BlendMode::Additive : BlendMode::Normal);
    return sprite;
}

Node* makeImageView(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    ImageView* view = ImageView::create();
    view->loadTexture(checkedPicture(context, where, desc.image), sourceOf(desc.image));
    view->setFlippedX(desc.flipX);
    view->setFlippedY(desc.flipY);
    view->setBlendMode(desc.additive ? BlendMode::Additive : BlendMode::Normal);
    // touchEnabled is optional in the description, and an image view takes touches only when the
    // file turns them on.
    view->setTouchEnabled(desc.touchEnabled.value_or(false));
    return view;
}

Node* makeButton(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    Button* button = Button::create();
    // The three state pictures are checked one by one, so a missing one is logged by itself and
    // the others still load.
    button->loadTextureNormal(checkedPicture(context, where, desc.normal), sourceOf(desc.normal));
    button->loadTexturePressed(checkedPicture(context, where, desc.pressed), sourceOf(desc.pressed));
    button->loadTextureDisabled(checkedPicture(context, where, desc.disabled), sourceOf(desc.disabled));
    // The title settings are skipped as a group: a button without a title never has its font
    // checked, so it cannot log a missing font that it would not use.
    if (!desc.title.empty()) {
        button->setTitleFontName(checkedFont(context, where, desc.font));
        button->setTitleFontSize(desc.fontSize);
        button->setTitleColor(desc.titleColor);
        button->setTitleText(desc.title);
    }
    button->setEnabled(desc.enabled);
    return button;
}

Node* makeText(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    Text* text = Text::create(desc.text, checkedFont(context, where, desc.font), desc.fontSize);
    text->setTextColor(desc.textColor);
    text->setTextHorizontalAlignment(toTextAlign(desc.hAlign));
    text->setTextVerticalAlignment(toTextVAlign(desc.vAlign));
    if (desc.outline) text->enableOutline(desc.outline->color, desc.outline->width);
    // One positive side is enough: an area of 200 x 0 is passed on as it stands, while 0 x 0
    // leaves the text without a set area.
    if (desc.areaSize.width > 0 || desc.areaSize.height > 0) text->setTextAreaSize(desc.areaSize);
    return text;
}

Node* makeBitmapText(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    // An empty name and a missing file both end in the warning below, and the node still shows its
    // text through an ordinary Text.
    if (!desc.fnt.empty() && layoutAssetExists(desc.fnt)) return Text::createWithBMFont(desc.text, desc.fnt);
    Log::warning("layout", "%s: %s: bitmap font \"%s\" not found; using the default font",
                 context.path.c_str(), where.c_str(), desc.fnt.c_str());
    return Text::create(desc.text, "", 0);
}

Node* makeLoadingBar(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    LoadingBar* bar = LoadingBar::create();
    bar->loadTexture(checkedPicture(context, where, desc.image), sourceOf(desc.image));
    bar->setPercent(desc.percent);
    bar->setDirection(desc.fromRight ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
    return bar;
}

Node* makeCheckBox(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    CheckBox* box = CheckBox::create();
    box->loadTextures(checkedPicture(context, where, desc.background),
                      checkedPicture(context, where, desc.cross), sourceOf(desc.background));
    box->setSelected(desc.selected);
    return box;
}

// Shared by panels and scroll views, which differ only in touchByDefault: makeNode passes false
// for a panel, makeScrollView passes true. A touchEnabled value in the file wins over either
// default.
void setUpPanel(Panel* panel, const NodeDesc& desc, bool touchByDefault) {
    panel->setClippingEnabled(desc.clip);
    if (desc.backgroundColor) panel->setBackgroundColor(*desc.backgroundColor);
    panel->setTouchEnabled(desc.touchEnabled.value_or(touchByDefault));
}

Node* makeScrollView(const NodeDesc& desc) {
    ScrollView* view = ScrollView::create();
    setUpPanel(view, desc, true);
    // The view's size first: the inner container is never smaller than it.
    view->setContentSize(desc.size.value_or(Size::ZERO));
    view->setInnerContainerSize(desc.innerSize);
    switch (desc.direction) {
        case ScrollDirection::Vertical:
            view->setDirection(ScrollView::Direction::Vertical);
            break;
        case ScrollDirection::Horizontal:
            view->setDirection(ScrollView::Direction::Horizontal);
            break;
        case ScrollDirection::Both:
            view->setDirection(ScrollView::Direction::Both);
            break;
    }
    return view;
}

Node* makeLayerColor(const NodeDesc& desc) {
    Size size = desc.size.value_or(Size::ZERO);
    // The colour given here is final, since applyCommon does not call setColor for this kind. The
    // alpha is not: applyCommon sets the opacity again, scaled by the node's own.
    return LayerColor::create(Color4B(desc.color, desc.alpha), size.width, size.height);
}

/// A missing or malformed definition is logged by the particle system, which then emits nothing.
Node* makeParticle(const NodeDesc& desc) {
    return ParticleSystem::create(desc.file);
}

Node* makeNestedLayout(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    Node* container = Node::create();
    // This closes the recursion: buildLayoutFile builds the other file with the same nesting list,
    // so a loop through several files is noticed too. An empty file name is not tried at all, and
    // a null result still leaves a usable container.
    Node* nested = desc.file.empty() ? nullptr : buildLayoutFile(desc.file, context.nesting);
    if (!nested) {
        Log::warning("layout", "%s: %s: nested layout \"%s\" could not be loaded; built as an empty node",
                     context.path.c_str(), where.c_str(), desc.file.c_str());
        return container;
    }
    // The nested root stays a child of its own container, so the position, scale and rotation that
    // applyCommon puts on the container add to those of the root instead of replacing them.
    container->addChild(nested);
    // The container takes over the root's size by default; applyCommon replaces it when the
    // nesting node gives a size of its own.
    container->setContentSize(nested->getContentSize());
    return container;
}

// Makes only what is special to the kind; name, transform, visibility and children are added
// afterwards by buildNode.
Node* makeNode(const NodeDesc& desc, const BuildContext& context, const std::string& where) {
    switch (desc.kind) {
        case NodeKind::Node:
            return Node::create();
        case NodeKind::Sprite:
            return makeSprite(desc, context, where);
        case NodeKind::ImageView:
            return makeImageView(desc, context, where);
        case NodeKind::Button:
            return makeButton(desc, context, where);
        case NodeKind::Text:
            return makeText(desc, context, where);
        case NodeKind::TextBMFont:
            return makeBitmapText(desc, context, where);
        case NodeKind::LoadingBar:
            return makeLoadingBar(desc, context, where);
        case NodeKind::CheckBox:
            return makeCheckBox(desc, context, where);
        case NodeKind::Panel: {
            Panel* panel = Panel::create();
            setUpPanel(panel, desc, false);
            return panel;
        }
        case NodeKind::ScrollView:
            return makeScrollView(desc);
        case NodeKind::LayerColor:
            return makeLayerColor(desc);
        case NodeKind::Particle:
            return makeParticle(desc);
        case NodeKind::Layout:
            return makeNestedLayout(desc, context, where);
    }
    return Node::create();
}

/// Kinds whose size is their content's: a sprite's is its frame's, a text's its text's.
bool usesGivenSize(NodeKind kind) {
    // A new kind is given the file's size unless it is added to this list.
    return kind != NodeKind::Sprite && kind != NodeKind::Text && kind != NodeKind::TextBMFont &&
           kind != NodeKind::Particle;
}

void applyCommon(Node* node, const NodeDesc& desc) {
    node->setName(desc.name);
    node->setTag(desc.tag);
    // Without an anchor in the file, the node keeps the one its class starts with.
    if (desc.anchor) node->setAnchorPoint(*desc.anchor);
    if (desc.size && usesGivenSize(desc.kind)) node->setContentSize(*desc.size);
    node->setPosition(desc.position);
    node->setLocalZOrder(desc.z);
    node->setScale(desc.scale.x, desc.scale.y);
    node->setRotation(desc.rotation);
    node->setVisible(desc.visible);
    // For example, alpha 200 with opacity 128 gives 200 * 128 / 255 = 100.39, cut to 100. Setting
    // desc.opacity alone would lose the alpha that makeLayerColor passed in.
    if (desc.kind == NodeKind::LayerColor) {
        // A colour layer's colour and alpha are its node colour and opacity: the node opacity scales the
        // alpha.
        node->setOpacity(static_cast<uint8_t>(desc.alpha * desc.opacity / 255));
    } else {
        node->setOpacity(desc.opacity);
        node->setColor(desc.color);
    }
}

/// "node root/2 \"name\"": the place of a node in its file, for log lines.
std::string describe(const NodeDesc& desc, const std::string& treePath) {
    return desc.name.empty() ? "node " + treePath : "node " + treePath + " \"" + desc.name + "\"";
}

/// A nested layout's own timeline runs on its node, looping from frame 0, tagged with the node's tag.
void startNestedTimeline(Node* container, const NodeDesc& desc) {
    // A container without children has no nested content to animate, as when the nested file
    // failed to load.
    if (container->getChildrenCount() == 0) return;
    // The file is asked for a second time because buildLayoutFile returns only the node, not the
    // document that holds the timeline.
    LoadedLayout nested = loadLayout(desc.file);
    if (!nested.document || !nested.document->timeline) return;
    Timeline* timeline = Timeline::create(nested.document->timeline);
    timeline->setTag(desc.tag);
    timeline->gotoFrameAndPlay(0, true);
    // The action runs on the container, not on the nested root below it.
    container->runAction(timeline);
}

// Builds a node and, by recursion, everything below it. treePath grows by child index: "root/2/0"
// is the first child of the root's third child.
Node* buildNode(const NodeDesc& desc, const BuildContext& context, const std::string& treePath) {
    std::string where = describe(desc, treePath);
    Node* node = makeNode(desc, context, where);
    // A factory that returns null is replaced by a plain node, so applyCommon and the children
    // always have something to work on.
    if (!node) node = Node::create();
    applyCommon(node, desc);
    for (std::size_t i = 0; i < desc.children.size(); ++i) {
        node->addChild(buildNode(desc.children[i], context, treePath + "/" + std::to_string(i)));
    }
    if (desc.kind == NodeKind::Layout) startNestedTimeline(node, desc);
    return node;
}

}  // namespace

Node* buildLayoutFile(const std::string& path, std::vector<std::string>& nesting) {
    LoadedLayout loaded = loadLayout(path);
    if (!loaded.document) return nullptr;
    // The full path is compared, not the path as written, so two spellings that resolve to the
    // same full path count as one file. If A nests B and B nests A, the list is [A, B] when A
    // comes up again, and that inner A is refused.
    if (std::find(nesting.begin(), nesting.end(), loaded.fullPath) != nesting.end()) {
        Log::error("layout", "%s: the layout nests itself (through %zu file(s)); not built again",
                   path.c_str(), nesting.size());
        return nullptr;
    }
    // The path is in the list only while its nodes are built. The pop below lets the same file
    // appear again as a sibling; without it, a second use of B inside A would look like a loop.
    nesting.push_back(loaded.fullPath);
    BuildContext context{path, nesting};
    Node* root = buildNode(loaded.document->root, context, "root");
    nesting.pop_back();
    return root;
}

void showSpriteFrame(Node* node, const std::string& name) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setSpriteFrame(name);
    } else if (auto* view = dynamic_cast<ImageView*>(node)) {
        // The source is named because loadTexture also takes image files.
        view->loadTexture(name, TextureSource::Frame);
    }
}

}  // namespace engine::detail
