// engine/layout/detail/LayoutDocument.h: a parsed layout file as plain values, built into nodes later.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine::detail {

enum class NodeKind {
    Node,
    Sprite,
    ImageView,
    Button,
    Text,
    TextBMFont,
    LoadingBar,
    CheckBox,
    Panel,
    ScrollView,
    LayerColor,
    Particle,
    Layout,
};

/// A picture named by a layout: a sprite-frame name, or an image file path.
struct ImageRef {
    std::string name;
    bool isFile = false;
    bool empty() const { return name.empty(); }
    bool operator==(const ImageRef&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class ScrollDirection { Vertical, Horizontal, Both };

struct Outline {
    Color4B color = Color4B::BLACK;
    float width = 0;
    bool operator==(const Outline&) const = default;
};

/// One node of the tree with every member the format knows; members a kind does not use stay default.
struct NodeDesc {
    NodeKind kind = NodeKind::Node;
    // common
    std::string name;
    int tag = -1;
    Vec2 position;
    int z = 0;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    Vec2 scale{1, 1};
    float rotation = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    // Sprite, ImageView, LoadingBar
    ImageRef image;
    bool flipX = false, flipY = false;
    bool additive = false;
    std::optional<bool> touchEnabled;  // ImageView, Panel, ScrollView
    // Button
    ImageRef normal, pressed, disabled;
    std::string title;
    Color3B titleColor = Color3B::WHITE;
    bool enabled = true;
    // Button, Text
    std::string font;
    float fontSize = 0;  // 0: the widget's default
    // Text, TextBMFont
    std::string text;
    std::string fnt;
    Color4B textColor = Color4B::WHITE;
    Size areaSize;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    std::optional<Outline> outline;
    // LoadingBar
    float percent = 100;
    bool fromRight = false;
    // CheckBox
    ImageRef background, cross;
    bool selected = false;
    // Panel, ScrollView
    bool clip = false;
    std::optional<Color4B> backgroundColor;
    Size innerSize;
    ScrollDirection direction = ScrollDirection::Vertical;
    // LayerColor
    uint8_t alpha = 255;
    // Particle (definition file), Layout (nested layout file)
    std::string file;

    std::vector<NodeDesc> children;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Color, Frame, Z };

/// A key of a track. Numbers hold the value: position and scale use [0] and [1]; rotation, opacity,
/// visible (0 or 1) and z use [0]; colour uses [0..2]. Frame keys hold a sprite-frame name.
struct TimelineKey {
    int frame = 0;
    std::array<float, 3> numbers{};
    std::string frameName;
    EaseKind ease = EaseKind::Linear;  // from this key to the next
};

struct TimelineTrack {
    std::string target;  // "" = the node the timeline runs on
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys;  // at least one, sorted by frame
};

struct AnimationInfo {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;  // included
};

struct TimelineDesc {
    float fps = 60;
    int duration = 0;  // the last frame
    std::vector<AnimationInfo> animations;
    std::vector<TimelineTrack> tracks;

    const AnimationInfo* findAnimation(const std::string& name) const;
};

struct LayoutDocument {
    NodeDesc root;
    std::shared_ptr<const TimelineDesc> timeline;  // null when the file has none
};

/// Parses the JSON text of a layout file. Problems are logged with `path`: a document that is not JSON,
/// has no "root" object or a "format" other than "roomvista-layout" gives nullptr; wrong-typed members
/// are logged and read as their defaults; unknown kinds are logged and read as "Node".
std::unique_ptr<LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& path);

}  // namespace engine::detail
