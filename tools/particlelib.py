"""Particle definitions (the XML property list of emitter numbers) described in Python and written out."""

from xml.sax.saxutils import escape

from layoutlib import LayoutError

COLOUR_KEYS = [f"{when}Color{variance}{part}" for when in ("start", "finish") for variance in ("", "Variance")
               for part in ("Red", "Green", "Blue", "Alpha")]
NUMBER_KEYS = ["maxParticles", "duration", "emissionRate", "particleLifespan", "particleLifespanVariance", "angle",
               "angleVariance", "speed", "speedVariance", "gravityx", "gravityy", "sourcePositionVariancex",
               "sourcePositionVariancey", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
               "finishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
               "rotationEndVariance", "blendAdditive"] + COLOUR_KEYS
DEFAULTS = {"duration": -1, "particleLifespan": 1.0, "startParticleSize": 32, "finishParticleSize": 32,
            "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 1,
            "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0}


class ParticleDef:
    """One particle definition file: its resource path (".plist"), texture (frame name or image) and numbers.

    Give numbers by their keys in the format, e.g. ParticleDef("effects/smoke.plist",
    "images/game/effect/smoke.png", maxParticles=40, particleLifespan=0.6, speed=80, angleVariance=180).
    """

    def __init__(self, path, texture, **values):
        self.path = path
        self.texture = texture
        self.values = {**DEFAULTS, **values}

    def check(self):
        if not self.path.endswith(".plist") or ".." in self.path.split("/"):
            raise LayoutError(f"{self.path!r}: a particle definition is a resource path ending in .plist")
        for key, value in self.values.items():
            if key not in NUMBER_KEYS:
                raise LayoutError(f"{self.path}: unknown particle key {key!r}")
            if not isinstance(value, (int, float)) or isinstance(value, bool):
                raise LayoutError(f"{self.path}: {key!r} must be a number, not {value!r}")
            if key in COLOUR_KEYS and not 0 <= value <= 1:
                raise LayoutError(f"{self.path}: {key!r} is a colour part 0..1, not {value}")
        if not 1 <= self.values.get("maxParticles", 0) <= 100000:
            raise LayoutError(f"{self.path}: maxParticles must be 1..100000")
        if self.values.get("blendAdditive", 0) not in (0, 1):
            raise LayoutError(f"{self.path}: blendAdditive is 0 or 1")
        if not isinstance(self.texture, str) or not self.texture:
            raise LayoutError(f"{self.path}: needs a texture (frame name or image path)")

    def references(self):
        return [("frame or file", self.texture)]

    def text(self):
        self.check()
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
        for key in NUMBER_KEYS:
            if key in self.values:
                value = self.values[key]
                tag = "integer" if isinstance(value, int) else "real"
                lines.append(f"  <key>{key}</key><{tag}>{value:g}</{tag}>" if tag == "real"
                             else f"  <key>{key}</key><integer>{value}</integer>")
        lines += [f"  <key>textureFileName</key><string>{escape(self.texture)}</string>", "</dict>", "</plist>", ""]
        return "\n".join(lines)
