"""Three looping music tracks, written as chords, bass, arpeggios, a melody and light drums."""

from sound.synth import Track, noise, note_freq, tone

CHORDS = {
    "C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"], "G": ["G3", "B3", "D4"],
    "Dm": ["D4", "F4", "A4"], "Em": ["E4", "G4", "B4"], "Fmaj7": ["F3", "A3", "C4", "E4"],
    "Em7": ["E3", "G3", "B3", "D4"], "Dm7": ["D3", "F3", "A3", "C4"], "Cmaj7": ["C3", "E3", "G3", "B3"],
    "D": ["D4", "F#4", "A4"], "Bm": ["B3", "D4", "F#4"],
}
ROOT = {"C": "C2", "Am": "A1", "F": "F1", "G": "G1", "Dm": "D2", "Em": "E2", "Fmaj7": "F1", "Em7": "E2",
        "Dm7": "D2", "Cmaj7": "C2", "D": "D2", "Bm": "B1"}


def _up(name, octaves):
    return name[:-1] + str(int(name[-1]) + octaves)


def render(bpm, progression, melody, arp_octave=1, arp_pattern=(0, 1, 2, 1), arp_shape="soft", drums=True,
           pad=True, bass=True, lead_shape="soft", lead_gain=0.42, beats_per_chord=4, swing=0.0):
    beat = 60.0 / bpm
    total = len(progression) * beats_per_chord * beat
    track = Track(total)
    for i, name in enumerate(progression):
        start = i * beats_per_chord * beat
        notes = CHORDS[name]
        if pad:
            for n in notes:
                track.add(start, tone(note_freq(n), beats_per_chord * beat, "sine", (0.2, 0.3, 0.7, 0.4)), 0.09, wrap=True)
        if bass:
            for b in range(beats_per_chord):
                n = ROOT[name] if b % 2 == 0 else _up(ROOT[name], 1)
                track.add(start + b * beat, tone(note_freq(n), beat * 0.9, "tri", (0.005, 0.1, 0.6, 0.1)), 0.32, wrap=True)
        steps = beats_per_chord * 2
        for s in range(steps):
            idx = arp_pattern[s % len(arp_pattern)]
            n = _up(notes[idx % len(notes)], arp_octave + idx // len(notes))
            t = start + s * beat / 2 + (swing * beat / 2 if s % 2 else 0)
            track.add(t, tone(note_freq(n), beat * 0.45, arp_shape, (0.003, 0.08, 0.3, 0.1)), 0.13, wrap=True)
        if drums:
            for b in range(beats_per_chord):
                t = start + b * beat
                if b % 2 == 0:
                    track.add(t, tone(120, 0.16, "sine", (0.001, 0.05, 0.3, 0.08), to=45), 0.5, wrap=True)
                else:
                    track.add(t, noise(0.12, 1000 + i * 8 + b, (0.001, 0.03, 0.25, 0.06), (4000, 1500)), 0.22, wrap=True)
                track.add(t + beat / 2, noise(0.04, 2000 + i * 8 + b, (0.001, 0.01, 0.2, 0.02), (10000, 6000)), 0.1, wrap=True)
    for at_beat, n, length in melody:
        if n:
            track.add(at_beat * beat, tone(note_freq(n), length * beat, lead_shape, (0.01, 0.1, 0.65, 0.12), vibrato=1.5),
                      lead_gain, wrap=True)
    return track.normalise(0.8)


def phrase(start_beat, notes):
    """'E5:1 G5:0.5 -:0.5 ...' -> (beat, note, length) items starting at start_beat."""
    out, beat = [], start_beat
    for item in notes.split():
        n, length = item.split(":")
        out.append((beat, None if n == "-" else n, float(length)))
        beat += float(length)
    return out


def level_track():
    """Upbeat and friendly: C Am F G, a bouncing melody, 112 beats a minute, 16 bars."""
    prog = ["C", "Am", "F", "G"] * 4
    a = "E5:1 G5:1 A5:0.5 G5:0.5 E5:1 C5:1 D5:1 E5:1 -:1 A4:1 C5:1 D5:0.5 C5:0.5 A4:1 C5:1 B4:1 D5:1 G5:2"
    b = "C6:1 B5:0.5 A5:0.5 G5:1 E5:1 A5:1 G5:0.5 E5:0.5 C5:2 F5:1 A5:1 C6:1 A5:1 G5:1 F5:0.5 E5:0.5 D5:2"
    melody = phrase(0, a) + phrase(16, b) + phrase(32, a) + phrase(48, b.replace("D5:2", "C5:2"))
    return render(112, prog, melody)


def map_track():
    """Dreamy and slow: Fmaj7 Em7 Dm7 Cmaj7 bells, no drums, 80 beats a minute, 12 bars."""
    prog = ["Fmaj7", "Em7", "Dm7", "Cmaj7"] * 3
    a = "A5:2 G5:1 E5:1 G5:3 -:1 F5:2 E5:1 C5:1 E5:4"
    b = "C6:2 B5:1 G5:1 B5:2 A5:2 A5:1 G5:1 F5:1 E5:1 G5:4"
    melody = phrase(0, a) + phrase(16, b) + phrase(32, a)
    return render(80, prog, melody, arp_octave=2, arp_pattern=(0, 2, 1, 3), arp_shape="sine", drums=False,
                  lead_shape="sine", lead_gain=0.3)


def bonus_track():
    """Fast and sparkling for the bonus countdown: C F G C, 140 beats a minute, 12 bars."""
    prog = ["C", "F", "G", "C"] * 3
    a = "G5:0.5 C6:0.5 E6:0.5 C6:0.5 G5:1 E5:1 A5:0.5 C6:0.5 F6:0.5 C6:0.5 A5:2 B5:0.5 D6:0.5 G6:0.5 D6:0.5 B5:1 G5:1 C6:2 -:2"
    melody = phrase(0, a) + phrase(16, a) + phrase(32, a)
    return render(140, prog, melody, arp_octave=2, arp_pattern=(0, 1, 2, 3, 2, 1), lead_gain=0.35)


MUSIC = {
    "NightDream_track.ogg": map_track,
    "Match3_1_track.ogg": level_track,
    "Match3BonusPoints_track.ogg": bonus_track,
}
