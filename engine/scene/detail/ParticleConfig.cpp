// engine/scene/detail/ParticleConfig.cpp: reading particle property lists with pugixml.
#include "engine/scene/detail/ParticleConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include <pugixml.hpp>

namespace engine::detail {
namespace {

// Accepts text only if all of it, less surrounding white space, is one finite number: "12px" fails
// because parsing stops before the end, and empty text, "inf" and "nan" fail too. `out` may
// already be overwritten when this returns false, as "12px" stores 12 first.
bool parseNumber(const std::string& text, float& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    auto [stop, error] = std::from_chars(begin, end, out);
    return error == std::errc() && stop == end && std::isfinite(out);
}

/// Where each number key goes.
std::map<std::string, float*> numberSlots(ParticleConfig& c) {
    // The map points into `c`, so it may be used only while that object lives and stays where it
    // is.
    return {
        {"duration", &c.durationSeconds},
        {"emissionRate", &c.emissionRate},
        {"particleLifespan", &c.lifespan},
        {"particleLifespanVariance", &c.lifespanVariance},
        {"angle", &c.angle},
        {"angleVariance", &c.angleVariance},
        {"speed", &c.speed},
        {"speedVariance", &c.speedVariance},
        {"gravityx", &c.gravity.x},
        {"gravityy", &c.gravity.y},
        {"sourcePositionVariancex", &c.sourcePositionVariance.x},
        {"sourcePositionVariancey", &c.sourcePositionVariance.y},
        {"startParticleSize", &c.startSize},
        {"startParticleSizeVariance", &c.startSizeVariance},
        {"finishParticleSize", &c.finishSize},
        {"finishParticleSizeVariance", &c.finishSizeVariance},
        {"rotationStart", &c.rotationStart},
        {"rotationStartVariance", &c.rotationStartVariance},
        {"rotationEnd", &c.rotationEnd},
        {"rotationEndVariance", &c.rotationEndVariance},
        {"startColorRed", &c.startColor.r},
        {"startColorGreen", &c.startColor.g},
        {"startColorBlue", &c.startColor.b},
        {"startColorAlpha", &c.startColor.a},
        {"startColorVarianceRed", &c.startColorVariance.r},
        {"startColorVarianceGreen", &c.startColorVariance.g},
        {"startColorVarianceBlue", &c.startColorVariance.b},
        {"startColorVarianceAlpha", &c.startColorVariance.a},
        {"finishColorRed", &c.finishColor.r},
        {"finishColorGreen", &c.finishColor.g},
        {"finishColorBlue", &c.finishColor.b},
        {"finishColorAlpha", &c.finishColor.a},
        {"finishColorVarianceRed", &c.finishColorVariance.r},
        {"finishColorVarianceGreen", &c.finishColorVariance.g},
        {"finishColorVarianceBlue", &c.finishColorVariance.b},
        {"finishColorVarianceAlpha", &c.finishColorVariance.a},
    };
}

/// The text of a value element: its text, "1"/"0" for <true/> and <false/>.
std::string valueText(const pugi::xml_node& value) {
    std::string name = value.name();
    // A boolean element carries its value in its name and has no text; turned into a digit, it
    // passes parseNumber like any number.
    if (name == "true") return "1";
    if (name == "false") return "0";
    return value.text().as_string();
}

}  // namespace

ParticleReadResult parseParticlePlist(const std::string& xmlText) {
    ParticleReadResult result;
    pugi::xml_document document;
    if (!document.load_buffer(xmlText.data(), xmlText.size())) {
        result.error = "not XML";
        return result;
    }
    // A missing child gives a null node whose own children are null as well, so the one test below
    // covers both levels.
    pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        result.error = "no top-level dictionary";
        return result;
    }
    // Values are written straight into the result, so after an error config may be half filled;
    // ok() tells whether it is complete.
    ParticleConfig& config = result.config;
    std::map<std::string, float*> slots = numberSlots(config);
    // These two keys end up as an int and a bool, so they are read into floats first and converted
    // after the loop. An absent key leaves 0.
    float maxParticles = 0, blendAdditive = 0;
    slots["maxParticles"] = &maxParticles;
    slots["blendAdditive"] = &blendAdditive;
    // Keys and values are siblings in turn: each key's value is the node right after it, and the
    // step to the next "key" skips that value. If a key occurs twice, the later value wins.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.text().as_string();
        pugi::xml_node value = key.next_sibling();
        // A last key with no value ends the reading without an error.
        if (!value) break;
        if (name == "textureFileName") {
            config.textureFileName = valueText(value);
            continue;
        }
        auto slot = slots.find(name);
        // Tested before the value is parsed, so an unknown key may hold text or a nested structure
        // without failing the read.
        if (slot == slots.end()) continue;
        if (!parseNumber(valueText(value), *slot->second)) {
            result.error = "\"" + name + "\" is not a number";
            return result;
        }
    }
    // Must come before the cast, since converting a float outside the range of int is undefined.
    // Both 0 and 100000 pass; a fraction is cut off, so 12.7 becomes 12.
    if (maxParticles < 0 || maxParticles > 100000) {
        result.error = "maxParticles out of range";
        return result;
    }
    config.maxParticles = static_cast<int>(maxParticles);
    config.blendAdditive = blendAdditive != 0;
    return result;
}

}  // namespace engine::detail
