"""Particles of a finished room's camera tour: the cloud puff of each reveal, its twinkle and the closing confetti."""

from particlelib import ParticleDef

UI = "Dwellcraft/images/other_ui/"


def build():
    return [
        # A ring of soft clouds puffing out from the screen centre while the decorated room replaces the worn one.
        ParticleDef("Dwellcraft/particles/convertsceneparticle.plist", UI + "pfx_cloud.png",
                    maxParticles=90, duration=0.5, emissionRate=180, particleLifespan=1.4,
                    particleLifespanVariance=0.3, angle=90, angleVariance=180, speed=620, speedVariance=180,
                    sourcePositionVariancex=120, sourcePositionVariancey=80, startParticleSize=180,
                    startParticleSizeVariance=60, finishParticleSize=360, finishParticleSizeVariance=80,
                    rotationStart=0, rotationStartVariance=180, rotationEnd=90, rotationEndVariance=90,
                    startColorAlpha=0.95, finishColorAlpha=0.0),
        # Golden twinkles scattered over the whole room.
        ParticleDef("Dwellcraft/particles/twinkle.plist", UI + "vfx_sparkle01.png",
                    maxParticles=70, duration=1.6, emissionRate=45, particleLifespan=1.1,
                    particleLifespanVariance=0.4, angle=90, angleVariance=30, speed=30, speedVariance=20,
                    sourcePositionVariancex=600, sourcePositionVariancey=320, startParticleSize=70,
                    startParticleSizeVariance=30, finishParticleSize=0, rotationStart=0, rotationStartVariance=45,
                    rotationEnd=90, rotationEndVariance=45, startColorRed=1, startColorGreen=0.95,
                    startColorBlue=0.7, finishColorRed=1, finishColorGreen=0.85, finishColorBlue=0.4,
                    finishColorAlpha=0.0, blendAdditive=1),
        # Confetti stars shot in from one edge of the screen (the tour places four of them, one per edge).
        ParticleDef("Dwellcraft/particles/lastanimparticle.plist", UI + "pfx_star.png",
                    maxParticles=160, duration=1.2, emissionRate=130, particleLifespan=2.6,
                    particleLifespanVariance=0.5, angle=90, angleVariance=180, speed=520, speedVariance=160,
                    gravityy=-60, sourcePositionVariancex=700, sourcePositionVariancey=10, startParticleSize=36,
                    startParticleSizeVariance=14, finishParticleSize=24, rotationStart=0,
                    rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180, startColorRed=1,
                    startColorGreen=0.75, startColorBlue=0.5, startColorVarianceRed=0.3,
                    startColorVarianceGreen=0.4, startColorVarianceBlue=0.5, finishColorAlpha=0.2),
    ]
