"""A tiny deterministic synthesiser: tones, noise, envelopes and mixing into mono sample lists."""

import math
import random
import struct
import wave

RATE = 22050


class Track:
    """A mono buffer of float samples (-1..1) that voices are mixed into at given times."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start, voice, gain=1.0, wrap=False):
        i0 = int(start * RATE)
        n = len(self.samples)
        for k, v in enumerate(voice):
            i = i0 + k
            if i >= n:
                if not wrap:
                    break
                i %= n
            self.samples[i] += v * gain

    def normalise(self, peak=0.89):
        top = max((abs(v) for v in self.samples), default=0.0)
        if top > 0:
            scale = peak / top
            self.samples = [v * scale for v in self.samples]
        return self

    def write_wav(self, path):
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in self.samples))


def envelope(n, attack, decay, sustain, release):
    """A, D, R in seconds, sustain level 0..1; the release ends the voice."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            level = i / max(1, a)
        elif i < a + d:
            level = 1 - (1 - sustain) * (i - a) / max(1, d)
        else:
            level = sustain
        if i > n - r:
            level *= max(0.0, (n - i) / max(1, r))
        out.append(level)
    return out


def wave_value(shape, phase):
    p = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * p)
    if shape == "tri":
        return 4 * abs(p - 0.5) - 1
    if shape == "square":
        return 0.6 if p < 0.5 else -0.6
    if shape == "saw":
        return 2 * p - 1
    if shape == "soft":          # sine with a little second harmonic: a round, friendly lead
        return 0.8 * math.sin(2 * math.pi * p) + 0.2 * math.sin(4 * math.pi * p)
    raise ValueError(shape)


def tone(freq, seconds, shape="sine", env=(0.005, 0.05, 0.6, 0.08), to=None, vibrato=0.0, gain=1.0):
    """A tone gliding from freq to `to` (exponentially), with an ADSR envelope."""
    n = int(seconds * RATE)
    levels = envelope(n, *env)
    out, phase = [], 0.0
    end = to or freq
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq * (end / freq) ** t
        if vibrato:
            f *= 1 + 0.012 * vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        phase += f / RATE
        out.append(wave_value(shape, phase) * levels[i] * gain)
    return out


def noise(seconds, seed, env=(0.002, 0.05, 0.3, 0.1), cutoff=(6000, 800), gain=1.0):
    """Filtered white noise whose low-pass cutoff moves from cutoff[0] to cutoff[1] Hz."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    levels = envelope(n, *env)
    out, y = [], 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        fc = cutoff[0] * (cutoff[1] / cutoff[0]) ** t
        alpha = 1 - math.exp(-2 * math.pi * fc / RATE)
        y += alpha * (rng.uniform(-1, 1) - y)
        out.append(y * levels[i] * gain * 2.2)
    return out


def note_freq(name):
    """'A4', 'C#5', 'Eb3' -> Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def chord(names, seconds, shape="soft", env=(0.01, 0.1, 0.5, 0.2), gain=0.3):
    voices = [tone(note_freq(n), seconds, shape, env, gain=gain) for n in names]
    return [sum(v[i] for v in voices) for i in range(len(voices[0]))]


def echo(samples, delay, feedback=0.35, taps=3):
    out = list(samples) + [0.0] * int(delay * RATE * taps)
    d = int(delay * RATE)
    for k in range(1, taps + 1):
        g = feedback ** k
        for i, v in enumerate(samples):
            out[i + d * k] += v * g
    return out
