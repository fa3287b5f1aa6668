// engine/layout/detail/LayoutDocument.cpp: parsing a layout file's JSON into its node descriptions.
#include "engine/layout/detail/LayoutDocument.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/layout/detail/JsonRead.h"
#include "engine/layout/detail/RapidJson.h"
#include "engine/layout/detail/TimelineParse.h"

namespace engine::detail {

namespace {

// Turns the text of a layout file into a LayoutDocument of plain descriptions. parseLayoutDocument
// first settles what makes a file unusable: text that does not parse, another format name or no
// root object, which give nullptr. NodeParser then walks the tree depth first, reading a node's
// kind, its common members and the members of that kind before its children. From there on a
// mistake is logged and costs only the part concerned. Descriptions start out holding their
// defaults, which the reads replace only on success.
constexpr const char* kFormatName = "roomvista-layout";
constexpr int kFormatVersion = 1;
/// Deeper trees are cut here: no real layout nests this far, and it bounds the builder's recursion.
constexpr int kMaxDepth = 64;

// Names are matched exactly, case included. A kind missing from this table is read as a plain node
// even if readKindMembers has a case for it, so a new kind needs both.
constexpr std::pair<const char*, NodeKind> kKinds[] = {
    {"Node", NodeKind::Node},
    {"Sprite", NodeKind::Sprite},
    {"ImageView", NodeKind::ImageView},
    {"Button", NodeKind::Button},
    {"Text", NodeKind::Text},
    {"TextBMFont", NodeKind::TextBMFont},
    {"LoadingBar", NodeKind::LoadingBar},
    {"CheckBox", NodeKind::CheckBox},
    {"Panel", NodeKind::Panel},
    {"ScrollView", NodeKind::ScrollView},
    {"LayerColor", NodeKind::LayerColor},
    {"Particle", NodeKind::Particle},
    {"Layout", NodeKind::Layout},
};

void readKind(const JsonReader& in, NodeDesc& out) {
    std::string kind;
    in.readString("kind", kind);
    // An absent, empty or wrong-typed kind leaves the default, Node, without the unknown-kind
    // warning below.
    if (kind.empty()) return;
    for (const auto& [name, value] : kKinds) {
        if (kind == name) {
            out.kind = value;
            return;
        }
    }
    Log::warning("layout", "%s: %s: unknown kind \"%s\"; built as a plain node", in.path().c_str(),
                 in.where().c_str(), kind.c_str());
}

void readCommon(const JsonReader& in, NodeDesc& out) {
    in.readString("name", out.name);
    // The full int range means that only values that are not whole or do not fit an int are
    // refused.
    in.readInt("tag", out.tag, INT32_MIN, INT32_MAX);
    in.readVec2("position", out.position);
    in.readInt("z", out.z, INT32_MIN, INT32_MAX);
    // Anchor and size are optionals: they stay empty when the file does not give them, so the
    // builder can tell "not given" from a given zero.
    in.readVec2("anchor", out.anchor);
    in.readSize("size", out.size);
    in.readScale("scale", out.scale);
    in.readFloat("rotation", out.rotation);
    in.readBool("visible", out.visible);
    in.readByte("opacity", out.opacity);
    in.readColor3("color", out.color);
}

/// "frame" (a sprite-frame name) or "file" (an image path); the frame wins when both are given.
void readPicture(const JsonReader& in, ImageRef& out) {
    // The file is read first and then replaced by a non-empty frame: "a.png" with frame "b" ends
    // as the frame "b". An empty frame string does not displace the file, and with neither the
    // reference stays empty.
    in.readString("file", out.name);
    out.isFile = !out.name.empty();
    std::string frame;
    in.readString("frame", frame);
    if (!frame.empty()) out = ImageRef{frame, false};
}

/// Named pictures of buttons and check boxes: frame names, or files with "source": "file".
void readNamedPictures(const JsonReader& in,
                       std::initializer_list<std::pair<const char*, ImageRef*>> members) {
    bool files = false;
    // Read before the loop because the one answer applies to all the pictures listed; a button
    // cannot mix frames and files. Without "source" the names are sprite frames.
    in.readEnum("source", files, {{"frame", false}, {"file", true}});
    for (const auto& [key, ref] : members) {
        in.readString(key, ref->name);
        ref->isFile = files;
    }
}

void readText(const JsonReader& in, NodeDesc& out) {
    in.readString("text", out.text);
    in.readString("font", out.font);
    in.readFloat("fontSize", out.fontSize);
    in.readColor4("textColor", out.textColor);
    in.readSize("areaSize", out.areaSize);
    in.readEnum("hAlign", out.hAlign,
                {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
    in.readEnum("vAlign", out.vAlign,
                {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
    if (const rapidjson::Value* outline = in.member("outline")) {
        float numbers[5];
        // All five numbers are required here, alpha included, unlike a colour member where alpha
        // may be left out. A negative width discards the whole outline, so the text has none.
        if (readNumbers(*outline, numbers, 5) && numbers[4] >= 0) {
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f)); };
            out.outline = Outline{
                Color4B(byte(numbers[0]), byte(numbers[1]), byte(numbers[2]), byte(numbers[3])), numbers[4]};
        } else {
            in.warn("outline", "[r, g, b, a, width]");
        }
    }
}

void readPanel(const JsonReader& in, NodeDesc& out) {
    in.readBool("clip", out.clip);
    in.readColor4("backgroundColor", out.backgroundColor);
    in.readBool("touchEnabled", out.touchEnabled);
}

void readKindMembers(const JsonReader& in, NodeDesc& out) {
    // Switches on the kind that readKind has already stored. Members belonging to another kind are
    // not looked at, so they are ignored without a warning.
    switch (out.kind) {
        case NodeKind::Node:
            break;
        case NodeKind::Sprite:
        case NodeKind::ImageView:
            readPicture(in, out.image);
            in.readBool("flipX", out.flipX);
            in.readBool("flipY", out.flipY);
            in.readEnum("blend", out.additive, {{"normal", false}, {"additive", true}});
            // Sprites share the other reads but have no touch setting, so "touchEnabled" on a
            // Sprite is ignored.
            if (out.kind == NodeKind::ImageView) in.readBool("touchEnabled", out.touchEnabled);
            break;
        case NodeKind::Button:
            readNamedPictures(
                in, {{"normal", &out.normal}, {"pressed", &out.pressed}, {"disabled", &out.disabled}});
            in.readString("title", out.title);
            in.readString("font", out.font);
            in.readFloat("fontSize", out.fontSize);
            in.readColor3("titleColor", out.titleColor);
            in.readBool("enabled", out.enabled);
            break;
        case NodeKind::Text:
            readText(in, out);
            break;
        case NodeKind::TextBMFont:
            in.readString("text", out.text);
            in.readString("fnt", out.fnt);
            break;
        case NodeKind::LoadingBar:
            readPicture(in, out.image);
            in.readFloat("percent", out.percent);
            // Clamped after the read without a warning: 150 becomes 100 and -5 becomes 0.
            out.percent = std::clamp(out.percent, 0.f, 100.f);
            in.readEnum("direction", out.fromRight, {{"left", false}, {"right", true}});
            break;
        case NodeKind::CheckBox:
            readNamedPictures(in, {{"background", &out.background}, {"cross", &out.cross}});
            in.readBool("selected", out.selected);
            break;
        case NodeKind::Panel:
            readPanel(in, out);
            break;
        case NodeKind::ScrollView:
            // Must come before readPanel, which replaces it only when the file gives "clip" as
            // true or false.
            out.clip = true;  // a scroll view clips unless told not to
            readPanel(in, out);
            in.readSize("innerSize", out.innerSize);
            in.readEnum("direction", out.direction,
                        {{"vertical", ScrollDirection::Vertical},
                         {"horizontal", ScrollDirection::Horizontal},
                         {"both", ScrollDirection::Both}});
            break;
        case NodeKind::LayerColor:
            in.readByte("alpha", out.alpha);
            break;
        case NodeKind::Particle:
        case NodeKind::Layout:
            // Only the path is kept; the file it names is not opened during parsing.
            in.readString("file", out.file);
            break;
    }
}

class NodeParser {
public:
    // Keeps a reference to the path, so the string must outlive the parser.
    explicit NodeParser(const std::string& path) : _path(path) {}

    /// `treePath` is the node's place in the tree ("root/2/0"), for log lines.
    void parse(const rapidjson::Value& object, NodeDesc& out, const std::string& treePath, int depth) {
        // Built before the reader, which copies it, and also used by the depth warning below.
        std::string where = describe(object, treePath);
        JsonReader in(_path, object, where);
        // The kind has to be known before readKindMembers can choose what to read.
        readKind(in, out);
        readCommon(in, out);
        readKindMembers(in, out);
        const rapidjson::Value* children = in.member("children");
        if (!children) return;
        if (!children->IsArray()) {
            in.warn("children", "an array of nodes");
            return;
        }
        // The root has depth 0, so a node at depth 64 keeps its own members but loses its
        // children.
        if (depth >= kMaxDepth) {
            Log::warning("layout", "%s: %s: nodes nested deeper than %d levels are left out", _path.c_str(),
                         where.c_str(), kMaxDepth);
            return;
        }
        // Reserving up front avoids moving finished subtrees as siblings are added. Skipped
        // entries only leave spare capacity.
        out.children.reserve(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            // The index is the position in the JSON array, so after a skipped entry it no longer
            // equals the index in `out.children`: if entry 0 is skipped, "root/1" is stored first.
            std::string childPath = treePath + "/" + std::to_string(i);
            if (!(*children)[i].IsObject()) {
                Log::warning("layout", "%s: node %s: not a node object; skipped", _path.c_str(),
                             childPath.c_str());
                continue;
            }
            out.children.emplace_back();
            // The reference to back() stays valid through the recursion, which adds only to the
            // child's own list, never to this one.
            parse((*children)[i], out.children.back(), childPath, depth + 1);
        }
    }

private:
    /// "node root/2/0 \"name\"": the place of a node in the tree, with its name when it has one.
    static std::string describe(const rapidjson::Value& object, const std::string& where) {
        auto name = object.FindMember("name");
        // A name of the wrong type is passed over quietly here, since readCommon warns about it.
        if (name == object.MemberEnd() || !name->value.IsString()) return "node " + where;
        return "node " + where + " \"" + name->value.GetString() + "\"";
    }

    const std::string& _path;
};

bool checkFormat(const rapidjson::Value& document, const std::string& path) {
    JsonReader in(path, document, "document");
    // Starting from the expected name lets a file without "format" pass. A wrong-typed one is
    // warned about and also passes; only a different string is rejected.
    std::string format = kFormatName;
    in.readString("format", format);
    if (format != kFormatName) {
        Log::error("layout", "%s: format \"%s\" is not \"%s\"", path.c_str(), format.c_str(), kFormatName);
        return false;
    }
    int version = kFormatVersion;
    in.readInt("version", version, INT32_MIN, INT32_MAX);
    // A different version is no reason to reject: version 2 is logged and then read by the version
    // 1 rules.
    if (version != kFormatVersion) {
        Log::warning("layout", "%s: version %d; reading it as version %d", path.c_str(), version,
                     kFormatVersion);
    }
    return true;
}

}  // namespace

const AnimationInfo* TimelineDesc::findAnimation(const std::string& name) const {
    // The first match wins when names repeat. The pointer refers into `animations`, so it is valid
    // only while this description lives and that list is unchanged.
    for (const AnimationInfo& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

std::unique_ptr<LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& path) {
    rapidjson::Document document;
    if (!parseJsonText(document, text, path, "layout")) return nullptr;
    // Checked before any JsonReader is made, because looking up members needs an object; a file
    // holding just an array stops here.
    if (!document.IsObject()) {
        Log::error("layout", "%s: the document is not a JSON object", path.c_str());
        return nullptr;
    }
    if (!checkFormat(document, path)) return nullptr;
    JsonReader top(path, document, "document");
    const rapidjson::Value* root = top.member("root");
    if (!root || !root->IsObject()) {
        Log::error("layout", "%s: no \"root\" node object", path.c_str());
        return nullptr;
    }
    auto result = std::make_unique<LayoutDocument>();
    NodeParser(path).parse(*root, result->root, "root", 0);
    if (const rapidjson::Value* timeline = top.member("timeline")) {
        // A bad timeline costs only the animation: the node tree already parsed is still returned.
        if (timeline->IsObject()) {
            result->timeline = parseTimeline(*timeline, path);
        } else {
            Log::warning("layout", "%s: \"timeline\" is not an object; the file has no timeline",
                         path.c_str());
        }
    }
    return result;
}

}  // namespace engine::detail
