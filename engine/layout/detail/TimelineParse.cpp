// engine/layout/detail/TimelineParse.cpp: reading a timeline: fps, duration, animations, tracks, keys.
#include "engine/layout/detail/TimelineParse.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/layout/detail/JsonRead.h"

namespace engine::detail {

namespace {

/// Frame numbers above this are refused: about 4.6 hours at 60 fps, far beyond any animation.
constexpr int kMaxFrame = 1000000;

// Names are matched exactly, so their order is free. A new property needs an entry here and a case
// in readKeyValue, and also a place in isStepProperty if it must not be interpolated.
constexpr std::pair<const char*, TrackProperty> kProperties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
    {"visible", TrackProperty::Visible},   {"color", TrackProperty::Color},
    {"frame", TrackProperty::Frame},       {"z", TrackProperty::Z},
};

/// The easing named `name`, looked up here rather than through easeKindFromName so that an unknown
/// name is logged once, with the file and the key.
std::optional<EaseKind> findEase(const std::string& name) {
    // Relies on the EaseKind values running without gaps from 0 to kEaseKindCount - 1.
    for (int i = 0; i < kEaseKindCount; ++i) {
        if (name == easeKindName(static_cast<EaseKind>(i))) return static_cast<EaseKind>(i);
    }
    return std::nullopt;
}

// The result is a whole number from 0 to 255, kept as a float: 300.7 becomes 255, -4 becomes 0 and
// 127.5 becomes 128.
float clampByte(double value) {
    return static_cast<float>(std::round(std::clamp(value, 0.0, 255.0)));
}

// Checks the JSON type against the property and stores the value in key. False means that the key
// cannot be used; readKey then rejects it, whatever was already written to it.
bool readKeyValue(const rapidjson::Value& value, TrackProperty property, TimelineKey& key) {
    float* numbers = key.numbers.data();
    switch (property) {
        case TrackProperty::Position:
            return readNumbers(value, numbers, 2);
        case TrackProperty::Scale:
            // A single number scales both axes: 1.5 is stored as 1.5, 1.5. The clamp comes before
            // the cast because a double beyond float's range has no defined conversion.
            if (value.IsNumber()) {
                numbers[0] = numbers[1] = static_cast<float>(std::clamp(value.GetDouble(), -1e9, 1e9));
                return true;
            }
            return readNumbers(value, numbers, 2);
        case TrackProperty::Rotation:
            if (!value.IsNumber()) return false;
            numbers[0] = static_cast<float>(std::clamp(value.GetDouble(), -1e9, 1e9));
            return true;
        case TrackProperty::Opacity:
            if (!value.IsNumber()) return false;
            numbers[0] = clampByte(value.GetDouble());
            return true;
        case TrackProperty::Visible:
            if (!value.IsBool()) return false;
            // Stored as a number, so that all properties except frame share the same array.
            numbers[0] = value.GetBool() ? 1 : 0;
            return true;
        case TrackProperty::Color:
            if (!readNumbers(value, numbers, 3)) return false;
            for (int i = 0; i < 3; ++i) numbers[i] = clampByte(numbers[i]);
            return true;
        case TrackProperty::Frame:
            if (!value.IsString()) return false;
            // Copied by length, so a zero character inside the JSON string does not cut the name
            // short.
            key.frameName.assign(value.GetString(), value.GetStringLength());
            return true;
        case TrackProperty::Z:
            // IsInt refuses a number written as 2.0. A float holds whole numbers exactly up to
            // 16777216, so larger z values may be rounded.
            if (!value.IsInt()) return false;
            numbers[0] = static_cast<float>(value.GetInt());
            return true;
    }
    return false;
}

// Reads the lists of one timeline into a TimelineDesc. A bad entry is logged and passed over, so
// it never stops the entries after it.
class TimelineParser {
public:
    explicit TimelineParser(const std::string& path) : _path(path) {}

    void readAnimations(const rapidjson::Value& list, TimelineDesc& out) {
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const rapidjson::Value& item = list[i];
            std::string where = "timeline animation " + std::to_string(i);
            if (!item.IsObject()) {
                skip(where, "not an object");
                continue;
            }
            // The -1 values mark frames not yet read; one that stays is caught by the check below.
            AnimationInfo animation{"", -1, -1};
            JsonReader in(_path, item, where);
            in.readString("name", animation.name);
            in.readInt("start", animation.startFrame, 0, kMaxFrame);
            in.readInt("end", animation.endFrame, 0, kMaxFrame);
            // The second comparison also catches a missing end: with start 10 and end still -1, -1
            // < 10 holds. Equal frames pass, so an animation may cover a single frame.
            if (animation.name.empty() || animation.startFrame < 0 ||
                animation.endFrame < animation.startFrame) {
                skip(where, "needs a name and frames with 0 <= start <= end");
            } else if (out.findAnimation(animation.name)) {
                // The first animation of a name stays, and later ones are dropped, so names in the
                // result are unique.
                skip(where, ("a second animation named \"" + animation.name + "\"").c_str());
            } else {
                out.animations.push_back(std::move(animation));
            }
        }
    }

    void readTracks(const rapidjson::Value& list, TimelineDesc& out) {
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            std::string where = "timeline track " + std::to_string(i);
            TimelineTrack track;
            if (readTrack(list[i], where, track)) out.tracks.push_back(std::move(track));
        }
    }

private:
    bool readTrack(const rapidjson::Value& item, const std::string& where, TimelineTrack& track) {
        if (!item.IsObject()) {
            skip(where, "not an object");
            return false;
        }
        JsonReader in(_path, item, where);
        in.readString("target", track.target);
        std::string property;
        in.readString("property", property);
        auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const auto& entry) { return property == entry.first; });
        if (known == std::end(kProperties)) {
            skip(where, ("unknown property \"" + property + "\"").c_str());
            return false;
        }
        // Must be set before the keys are read, because readKey uses it to choose the expected
        // value type.
        track.property = known->second;
        const rapidjson::Value* keys = in.member("keys");
        // A missing "keys" member or one that is not an array leaves the list empty, and the check
        // below reports it.
        if (keys && keys->IsArray()) {
            for (rapidjson::SizeType k = 0; k < keys->Size(); ++k) {
                TimelineKey key;
                if (readKey((*keys)[k], track.property, where + " key " + std::to_string(k), key)) {
                    track.keys.push_back(std::move(key));
                }
            }
        }
        // Every track that is kept has at least one key. lastFrame calls back() and valueAt calls
        // front() without checking.
        if (track.keys.empty()) {
            skip(where, "no usable keys");
            return false;
        }
        // valueAt's binary search and lastFrame both need the keys in frame order. The sort is
        // stable, so keys on the same frame keep their file order: with A and then B on frame 10,
        // the track runs up to A and continues from B.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
        return true;
    }

    bool readKey(const rapidjson::Value& item, TrackProperty property, const std::string& where,
                 TimelineKey& key) {
        if (!item.IsObject()) {
            skip(where, "not an object");
            return false;
        }
        JsonReader in(_path, item, where);
        key.frame = -1;
        in.readInt("frame", key.frame, 0, kMaxFrame);
        const rapidjson::Value* value = in.member("value");
        // The order matters: value is tested for null before it is dereferenced.
        if (key.frame < 0 || !value || !readKeyValue(*value, property, key)) {
            skip(where, "needs a frame (0 or more) and a value of the property's type");
            return false;
        }
        std::string ease;
        in.readString("ease", ease);
        // Without an ease name the key keeps the default of TimelineKey.
        if (!ease.empty()) {
            std::optional<EaseKind> kind = findEase(ease);
            if (kind) {
                key.ease = *kind;
            } else {
                Log::warning("layout", "%s: %s: unknown ease \"%s\"; using linear", _path.c_str(),
                             where.c_str(), ease.c_str());
            }
        }
        return true;
    }

    void skip(const std::string& where, const char* why) const {
        Log::warning("layout", "%s: %s: %s; skipped", _path.c_str(), where.c_str(), why);
    }

    // A reference, so the string must outlive the parser; parseTimeline passes its own argument to
    // a local parser.
    const std::string& _path;
};

// Tracks ending at frames 30 and 45 with an animation ending at 60 give 60; with no tracks or
// animations the result is 0. Taking back() relies on sorted, non-empty keys.
int lastFrame(const TimelineDesc& desc) {
    int last = 0;
    for (const TimelineTrack& track : desc.tracks) last = std::max(last, track.keys.back().frame);
    for (const AnimationInfo& animation : desc.animations) last = std::max(last, animation.endFrame);
    return last;
}

}  // namespace

std::shared_ptr<const TimelineDesc> parseTimeline(const rapidjson::Value& object, const std::string& path) {
    auto desc = std::make_shared<TimelineDesc>();
    JsonReader in(path, object, "timeline");
    in.readFloat("fps", desc->fps);
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(desc->fps > 0)) {
        in.warn("fps", "a number above 0");
        desc->fps = 60;
    }
    // -1 stands for "not given", which keeps an explicit duration of 0 distinct from a missing
    // one.
    int duration = -1;
    in.readInt("duration", duration, 0, kMaxFrame);
    TimelineParser parser(path);
    if (const rapidjson::Value* animations = in.member("animations")) {
        if (animations->IsArray()) {
            parser.readAnimations(*animations, *desc);
        } else {
            in.warn("animations", "an array");
        }
    }
    if (const rapidjson::Value* tracks = in.member("tracks")) {
        if (tracks->IsArray()) {
            parser.readTracks(*tracks, *desc);
        } else {
            in.warn("tracks", "an array");
        }
    }
    // Has to follow both lists, since lastFrame looks through them. A given duration wins even
    // when it is shorter: 40 stays 40 with a key on frame 60.
    desc->duration = duration >= 0 ? duration : lastFrame(*desc);
    return desc;
}

}  // namespace engine::detail
