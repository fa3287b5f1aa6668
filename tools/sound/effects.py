"""Recipes of the game's effect sounds: clicks, pops, whooshes, chimes, cracks, booms, zaps and jingles."""

from sound.synth import Track, echo, noise, note_freq, tone


def _track(parts, seconds=None):
    """parts: (start seconds, samples, gain) -> a normalised Track just long enough."""
    length = seconds or max(start + len(s) / 22050 for start, s, _ in parts) + 0.02
    track = Track(length)
    for start, samples, gain in parts:
        track.add(start, samples, gain)
    return track.normalise()


def click(pitch=1.0):
    return _track([(0, tone(1900 * pitch, 0.035, "tri", (0.001, 0.01, 0.3, 0.02), to=1100 * pitch), 0.8),
                   (0, noise(0.02, 7, (0.0005, 0.005, 0.2, 0.01), (9000, 3000)), 0.35)])


def pop(pitch=1.0, seed=1):
    return _track([(0, tone(420 * pitch, 0.09, "sine", (0.002, 0.03, 0.4, 0.04), to=900 * pitch), 1.0),
                   (0, noise(0.03, seed, (0.001, 0.01, 0.2, 0.02), (7000, 2000)), 0.25)])


def match(step):
    """The match sound rises one step of a major scale with each cascade."""
    notes = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]
    f = note_freq(notes[step])
    return _track([(0, tone(f, 0.16, "soft", (0.002, 0.05, 0.35, 0.08)), 0.8),
                   (0, tone(f * 2, 0.1, "sine", (0.001, 0.03, 0.2, 0.05)), 0.25),
                   (0, noise(0.04, step, (0.001, 0.01, 0.2, 0.02), (8000, 2500)), 0.2)])


def boom(size, seed=3):
    """An explosion: a low thump and a burst of noise that darkens; size 1 small .. 3 large, 4 huge."""
    length = 0.35 + 0.25 * size
    return _track([(0, tone(140, length * 0.7, "sine", (0.002, 0.1, 0.5, length * 0.4), to=38), 1.0),
                   (0, noise(length, seed, (0.002, 0.1, 0.45, length * 0.6), (5000, 180)), 0.9),
                   (0.03 * size, noise(length * 0.6, seed + 1, (0.01, 0.1, 0.3, length * 0.3), (2500, 120)), 0.5)])


def whoosh(seconds=0.4, rising=True, seed=5):
    cut = (500, 5000) if rising else (5000, 500)
    return _track([(0, noise(seconds, seed, (seconds * 0.4, 0.05, 0.8, seconds * 0.5), cut), 1.0)])


def zap(seconds=0.3, high=2200, low=180, seed=9):
    return _track([(0, tone(high, seconds, "saw", (0.002, 0.05, 0.6, seconds * 0.5), to=low), 0.55),
                   (0, noise(seconds * 0.8, seed, (0.002, 0.05, 0.4, seconds * 0.4), (9000, 1500)), 0.5)])


def chime(notes, gap=0.09, length=0.6, shape="sine", gain=1.0):
    parts = []
    for i, n in enumerate(notes):
        f = note_freq(n)
        parts.append((i * gap, tone(f, length, shape, (0.002, 0.1, 0.25, length * 0.6)), 0.7 * gain))
        parts.append((i * gap, tone(f * 2.76, length * 0.5, "sine", (0.001, 0.05, 0.1, length * 0.3)), 0.15 * gain))
    return _track(parts)


def crack(material, hits=3, seed=11):
    """Breaking things: ice (bright), wood, stone (dull), paper, nut (short and dry)."""
    cut = {"ice": (12000, 4000), "wood": (4000, 900), "stone": (2500, 500), "paper": (8000, 2500),
           "nut": (5000, 1500), "metal": (9000, 3000)}[material]
    body = {"ice": 1200, "wood": 220, "stone": 120, "paper": 300, "nut": 380, "metal": 900}[material]
    parts = [(0, tone(body, 0.12, "tri", (0.001, 0.04, 0.2, 0.06), to=body * 0.6), 0.6)]
    for k in range(hits):
        parts.append((k * 0.035, noise(0.07, seed + k, (0.0005, 0.02, 0.2, 0.04), cut), 0.9 - 0.15 * k))
    if material == "ice":
        parts.append((0.02, tone(2600, 0.35, "sine", (0.001, 0.05, 0.2, 0.2)), 0.25))
    if material == "metal":
        parts.append((0.0, tone(1500, 0.4, "sine", (0.001, 0.05, 0.3, 0.3)), 0.3))
        parts.append((0.0, tone(2300, 0.3, "sine", (0.001, 0.05, 0.2, 0.2)), 0.2))
    return _track(parts)


def blub(pitch=1.0, rising=True, seed=13):
    lo, hi = (180 * pitch, 520 * pitch) if rising else (520 * pitch, 160 * pitch)
    return _track([(0, tone(lo, 0.16, "sine", (0.005, 0.05, 0.5, 0.06), to=hi, vibrato=3), 0.9),
                   (0.08, tone(lo * 1.3, 0.12, "sine", (0.005, 0.04, 0.4, 0.05), to=hi * 1.2), 0.5)])


def bubbles(count=4, seed=17, rising=True):
    parts = []
    for k in range(count):
        p = 1.0 + 0.25 * ((k * 7 + seed) % 5) / 4
        parts.append((k * 0.06, tone(500 * p, 0.07, "sine", (0.002, 0.02, 0.4, 0.03),
                                     to=(1300 if rising else 300) * p), 0.7))
    return _track(parts)


def squish(seed=19, pitch=1.0):
    return _track([(0, tone(300 * pitch, 0.18, "tri", (0.005, 0.06, 0.4, 0.08), to=120 * pitch, vibrato=4), 0.8),
                   (0, noise(0.15, seed, (0.01, 0.05, 0.4, 0.08), (2500, 600)), 0.5)])


def buzz():
    return _track([(0, tone(150, 0.12, "square", (0.003, 0.02, 0.8, 0.02)), 0.6),
                   (0.17, tone(120, 0.16, "square", (0.003, 0.02, 0.8, 0.04)), 0.6)])


def thud(pitch=1.0, seed=23):
    return _track([(0, tone(160 * pitch, 0.15, "sine", (0.001, 0.05, 0.3, 0.08), to=70 * pitch), 1.0),
                   (0, noise(0.08, seed, (0.001, 0.02, 0.3, 0.05), (3000, 400)), 0.5)])


def jingle(notes, step=0.13, shape="soft", length=0.3, tail=0.5):
    parts = []
    for i, n in enumerate(notes):
        last = i == len(notes) - 1
        for voice in n.split("+"):
            parts.append((i * step, tone(note_freq(voice), tail if last else length, shape,
                                         (0.005, 0.08, 0.5, (tail if last else length) * 0.5)), 0.5))
    track = _track(parts)
    track.samples = echo(track.samples, 0.12, 0.25, 2)
    return track.normalise()


def warble(seconds=0.6, low=300, high=1200, rising=True):
    a, b = (low, high) if rising else (high, low)
    return _track([(0, tone(a, seconds, "tri", (0.02, 0.1, 0.7, seconds * 0.4), to=b, vibrato=12), 0.7),
                   (0.05, tone(a * 1.5, seconds * 0.8, "sine", (0.02, 0.1, 0.5, seconds * 0.3), to=b * 1.5, vibrato=10), 0.35)])


def sparkle(count=5, base="C6", seed=29):
    notes = ["C6", "E6", "G6", "C7", "E7", "G6", "D7"]
    return chime(notes[:count], gap=0.05, length=0.3)


def rattle(seconds=0.6, seed=31):
    parts = []
    k = 0
    t = 0.0
    while t < seconds:
        parts.append((t, noise(0.03, seed + k, (0.001, 0.01, 0.2, 0.02), (5000, 1500)), 0.8))
        parts.append((t, tone(500 + 40 * (k % 3), 0.03, "tri", (0.001, 0.01, 0.2, 0.02)), 0.3))
        t += 0.045
        k += 1
    return _track(parts)


def shuffle():
    parts = [(k * 0.11, noise(0.14, 41 + k, (0.03, 0.04, 0.6, 0.06), (1200, 4500) if k % 2 else (4500, 1200)), 0.8)
             for k in range(5)]
    parts.append((0.55, tone(note_freq("G5"), 0.25, "sine", (0.002, 0.05, 0.3, 0.15)), 0.4))
    return _track(parts)


def tick_tock():
    return _track([(0, tone(2400, 0.03, "tri", (0.001, 0.01, 0.2, 0.02)), 0.8),
                   (0.15, tone(1700, 0.03, "tri", (0.001, 0.01, 0.2, 0.02)), 0.8)])


def combo(kind):
    if kind == "bombbomb":
        return _mix(boom(4, 51), boom(3, 53), 0.08)
    if kind == "linebomb":
        return _mix(zap(0.4, 2600, 150, 55), boom(3, 57), 0.05)
    if kind == "lineline":
        return _mix(zap(0.35, 2600, 200, 59), zap(0.35, 1800, 150, 61), 0.06)
    if kind == "planes":
        return _mix(whoosh(0.5, True, 63), whoosh(0.5, True, 65), 0.12)
    raise ValueError(kind)


def _mix(a, b, offset):
    track = Track(max(len(a.samples), int(offset * 22050) + len(b.samples)) / 22050 + 0.01)
    track.add(0, a.samples, 0.8)
    track.add(offset, b.samples, 0.8)
    return track.normalise()


def carpet_loop():
    """A soft rolling swish that loops seamlessly (its tail wraps to its start)."""
    track = Track(1.2)
    for k in range(4):
        track.add(k * 0.3, noise(0.35, 71 + k, (0.1, 0.05, 0.7, 0.15), (900, 2200)), 0.8, wrap=True)
    return track.normalise(0.7)


# file name -> recipe (the table of effect sounds the game plays by number)
EFFECTS = {
    "ButtonClick2.ogg": lambda: click(),
    "BombBombCombo.ogg": lambda: combo("bombbomb"),
    "BombExplosion1_comp.ogg": lambda: boom(1, 101),
    "BombExplosion2_comp.ogg": lambda: boom(2, 103),
    "BombExplosion3_comp.ogg": lambda: boom(3, 105),
    "LineBombCombo.ogg": lambda: combo("linebomb"),
    "LineLineCombo.ogg": lambda: combo("lineline"),
    "OilAppear.ogg": lambda: blub(0.7, True),
    "OilDestroy.ogg": lambda: blub(0.8, False),
    "PaperPlaneFly.ogg": lambda: whoosh(0.6, True, 107),
    "PaperPlaneHit.ogg": lambda: _mix(thud(1.2, 109), pop(1.3, 111), 0.02),
    "Reshuffle.ogg": shuffle,
    "RocketExplosion1.ogg": lambda: zap(0.3, 2000, 220, 113),
    "RocketExplosion2.ogg": lambda: zap(0.4, 2400, 180, 115),
    "RocketExplosion3.ogg": lambda: zap(0.5, 2800, 150, 117),
    "WallDestroy.ogg": lambda: crack("wood", 4, 119),
    "NoMoreMoves_jingle.ogg": lambda: jingle(["G5", "E5", "C5", "A4+C5"], 0.16, tail=0.8),
    "IceBreak1.ogg": lambda: crack("ice", 3, 121),
    "IceBreak2.ogg": lambda: crack("ice", 5, 123),
    "AppleFly.ogg": lambda: whoosh(0.45, True, 125),
    "BoxDestroy1.ogg": lambda: crack("paper", 4, 127),
    "BoxDestroy2.ogg": lambda: crack("paper", 2, 129),
    "Bubbles2Appear.ogg": lambda: bubbles(4, 131, True),
    "Bubbles2Destroy.ogg": lambda: bubbles(3, 133, False),
    "ChainDestroy.ogg": lambda: crack("metal", 3, 135),
    "DoublePlaneBooster.ogg": lambda: combo("planes"),
    "FlightFlightCombo.ogg": lambda: _mix(combo("planes"), boom(2, 137), 0.3),
    "PresentBoxDestroy1.ogg": lambda: _mix(crack("paper", 3, 139), chime(["C6", "E6", "G6"], 0.06, 0.4), 0.05),
    "PresentBoxDestroy2.ogg": lambda: crack("paper", 3, 141),
    "StatueDestroy1.ogg": lambda: _mix(crack("stone", 5, 143), boom(1, 145), 0.0),
    "StatueDestroy2.ogg": lambda: crack("stone", 3, 147),
    "WalnutDestroy1.ogg": lambda: _mix(crack("nut", 4, 149), thud(1.4, 151), 0.0),
    "WalnutDestroy2.ogg": lambda: crack("nut", 3, 153),
    "WalnutDestroy3.ogg": lambda: crack("nut", 2, 155),
    "show_hint.ogg": lambda: chime(["E6", "G6"], 0.1, 0.5, gain=0.6),
    "BonusCreate.ogg": lambda: sparkle(5),
    "BonusGeneratorWork.ogg": lambda: _mix(rattle(0.3, 157), pop(1.5, 159), 0.25),
    "BonusMove.ogg": lambda: whoosh(0.35, True, 161),
    "JellyDestroy1.ogg": lambda: squish(163, 1.0),
    "JellyDestroy2.ogg": lambda: squish(165, 1.3),
    "CookieDestroy1.ogg": lambda: crack("wood", 5, 167),
    "CookieDestroy2.ogg": lambda: crack("wood", 3, 169),
    "BowlFly.ogg": lambda: whoosh(0.5, False, 171),
    "level_start.ogg": lambda: jingle(["C5", "E5", "G5", "C6+E6"], 0.12, tail=0.7),
    "ElementFall.ogg": lambda: click(0.6),
    "ElementCount1.ogg": lambda: pop(1.6, 173),
    "ElementCount2.ogg": lambda: pop(1.8, 175),
    "ElementCount3.ogg": lambda: pop(2.0, 177),
    "MoveLock.ogg": lambda: thud(0.8, 179),
    "not_allow.ogg": buzz,
    **{f"ElementMatch{k + 1}_comp.ogg": (lambda k=k: match(k)) for k in range(8)},
    "portal_teleport.ogg": lambda: warble(0.35, 600, 1400, False),
    "PortalActivate.ogg": lambda: warble(0.7, 250, 1200, True),
    "LightningBlast_comp.ogg": lambda: _mix(zap(0.6, 3200, 120, 181), boom(3, 183), 0.1),
    "LightningSpin_comp.ogg": lambda: warble(1.6, 500, 900, True),
    "LightningStart_comp.ogg": lambda: zap(0.18, 3500, 900, 185),
    "Match3Counter.ogg": lambda: click(1.3),
    "AppleCount.ogg": lambda: chime(["A6"], 0.05, 0.3),
    "CherryCount.ogg": lambda: chime(["B6"], 0.05, 0.3),
    "DonutCount.ogg": lambda: chime(["G6"], 0.05, 0.3),
    "StatueCount1.ogg": lambda: chime(["E6"], 0.05, 0.35),
    "StatueCount2.ogg": lambda: chime(["G6", "C7"], 0.06, 0.35),
    "artefact_fly.ogg": lambda: _mix(whoosh(0.5, True, 187), sparkle(3), 0.2),
    "time_is_out.ogg": lambda: jingle(["E5", "Eb5", "D5", "C#5+A4"], 0.2, "tri", tail=0.9),
    "IceTimebombDestroy.ogg": lambda: _mix(crack("ice", 4, 189), boom(1, 191), 0.02),
    "IceTimebombTap.ogg": tick_tock,
    "ShuttersWork.ogg": lambda: rattle(0.55, 193),
    "ShuttersDisappear.ogg": lambda: _mix(rattle(0.3, 195), thud(1.0, 197), 0.3),
    "CarpetRollMatch1.ogg": lambda: thud(1.0, 199),
    "CarpetRollMatch2.ogg": lambda: thud(1.15, 201),
    "CarpetRollMatch3.ogg": lambda: thud(1.3, 203),
    "CarpetSpread_loop.ogg": carpet_loop,
    "DonutReach.ogg": lambda: chime(["C6", "G6"], 0.07, 0.5),
    "DonutGeneratorProgress3.ogg": lambda: chime(["E5"], 0.05, 0.35),
    "DonutGeneratorProgress4.ogg": lambda: chime(["G5"], 0.05, 0.35),
    "DonutGeneratorProgress5.ogg": lambda: chime(["B5"], 0.05, 0.35),
    "DonutGeneratorComplete.ogg": lambda: jingle(["C6", "E6", "G6", "C7"], 0.08, "sine", tail=0.6),
    "DonutGeneratorTap.ogg": lambda: pop(1.2, 205),
    "thingok.mp3": lambda: chime(["G5", "C6", "E6"], 0.08, 0.6),
    "bn_pressed.mp3": lambda: click(0.85),
    "put.mp3": lambda: thud(1.1, 207),
}
