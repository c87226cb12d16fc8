#!/usr/bin/env python3
"""Writes the text scores of the game's music and sound effects (art/audio/**/*.score).

Each piece is described by a few choices (key, mode, tempo, chords, instruments,
drum pattern, seed); this script turns them into notes. The scores are the sources
that zw-synth renders during the build; run this script again after changing a piece.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

MODES = {
    "ionian": [0, 2, 4, 5, 7, 9, 11], "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10], "aeolian": [0, 2, 3, 5, 7, 8, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10], "harmonic": [0, 2, 3, 5, 7, 8, 11],
}
NAMES = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]  # flats: "#" starts a comment
ROOTS = {**{n: i for i, n in enumerate(NAMES)}, "C#": 1, "F#": 6}


def note_name(midi):
    return f"{NAMES[midi % 12]}{midi // 12 - 1}"


class Piece:
    def __init__(self, key, mode, tempo, beats, seed):
        self.root = 48 + ROOTS[key]  # the tonic in octave 3
        self.scale = MODES[mode]
        self.tempo, self.beats = tempo, beats
        self.rng = random.Random(seed)
        self.seed = seed
        self.instruments = []
        self.tracks = []

    def degree(self, d, octave=0):
        """MIDI note of a scale degree (0 = tonic), any integer."""
        o, i = divmod(d, 7)
        return self.root + 12 * (o + octave) + self.scale[i]

    def chord(self, d, octave=0):
        return [self.degree(d + k, octave) for k in (0, 2, 4)]

    def instrument(self, name, kind, **params):
        self.instruments.append((name, kind, params))

    def track(self, instrument, vol, reverb):
        notes = []
        self.tracks.append((instrument, vol, reverb, notes))
        return notes

    def write(self, path, bars, loudness=-14, room=0.6):
        with open(path, "w") as f:
            f.write(f"# {os.path.basename(path)}: written by compose.py\n")
            f.write(f"rate 22050\ntempo {self.tempo}\nbars {bars} {self.beats}\nloop 1\n"
                    f"loudness {loudness}\nroom {room}\nseed {self.seed}\n")
            for name, kind, params in self.instruments:
                p = " ".join(f"{k}={v}" for k, v in params.items())
                f.write(f"instrument {name} {kind} {p}\n")
            for instrument, vol, reverb, notes in self.tracks:
                f.write(f"track {instrument} vol={vol} reverb={reverb}\n")
                for beat, pitch, length, velocity in sorted(notes):
                    name = pitch if isinstance(pitch, str) else note_name(pitch)
                    f.write(f"n {beat:g} {name} {length:g} {velocity:.2f}\n")


RHYTHMS4 = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [1, 0.5, 0.5, 2], [2, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1],
            [1, 1, 2], [1.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 2]]
RHYTHMS3 = [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [0.5, 0.5, 1, 1], [3], [1, 0.5, 0.5, 1]]


def melody(p, chords, bars, octave, density=1.0):
    """A phrase structure A A' B A over the chord cycle, ending on the tonic."""
    rhythms = RHYTHMS4 if p.beats == 4 else RHYTHMS3
    phrase_len = min(4, bars)
    def make_phrase(start_degree, variation):
        out, d = [], start_degree
        for b in range(phrase_len):
            rhythm = list(p.rng.choice(rhythms))
            if density < 1 and p.rng.random() > density:
                rhythm = [p.beats]
            t = 0
            for i, length in enumerate(rhythm):
                chord_root = chords[b % len(chords)]
                if i == 0:
                    tones = [chord_root + k for k in (0, 2, 4, 7)]
                    d = min(tones, key=lambda x: abs(x - d) + p.rng.random() * 2)
                else:
                    d += p.rng.choice([-2, -1, -1, 1, 1, 2, 0, 3 if variation else -3])
                d = max(-2, min(9, d))
                out.append((b * p.beats + t, d, length))
                t += length
        return out
    a = make_phrase(4, False)
    a2 = [(t, d + (1 if i % 5 == 3 else 0), l) for i, (t, d, l) in enumerate(a)]
    b = make_phrase(6, True)
    sections = [a, a2, b, a]
    notes = []
    for s in range(bars // phrase_len):
        for t, d, l in sections[s % 4]:
            notes.append((s * phrase_len * p.beats + t, d, l))
    # the last note of the loop settles on the tonic, leading back to the start
    if notes:
        t, d, l = notes[-1]
        notes[-1] = (t, 7 if d > 3 else 0, l)
    return [(t, p.degree(d, octave), l * 0.95) for t, d, l in notes]


def accompany(p, notes, chords, bars, style, octave=0, vel=0.6):
    beats = p.beats
    for bar in range(bars):
        c = p.chord(chords[bar % len(chords)], octave)
        t0 = bar * beats
        if style == "arp":
            pattern = [c[0], c[1], c[2], c[1] + 12 if False else c[2] + 0, c[1], c[2] - 12 + 12, c[0] + 12, c[2]]
            step = 0.5
            for i in range(int(beats / step)):
                notes.append((t0 + i * step, pattern[i % len(pattern)], step * 1.8, vel * (1 if i % 2 == 0 else 0.75)))
        elif style == "strum":
            for beat in range(beats):
                for k, n in enumerate(c):
                    notes.append((t0 + beat + k * 0.03, n, 0.9, vel * (1 if beat == 0 else 0.7)))
        elif style == "pad":
            for n in c:
                notes.append((t0, n, beats * 0.98, vel))
        elif style == "waltz":
            notes.append((t0, c[0] - 12, 1, vel))
            for beat in range(1, beats):
                for k, n in enumerate(c):
                    notes.append((t0 + beat + k * 0.02, n, 0.8, vel * 0.7))


def bassline(p, notes, chords, bars, style, vel=0.8):
    for bar in range(bars):
        r = p.degree(chords[bar % len(chords)], -1)
        t0 = bar * p.beats
        if style == "root":
            notes.append((t0, r, p.beats * 0.9, vel))
        elif style == "half":
            notes.append((t0, r, 1.8, vel))
            notes.append((t0 + p.beats / 2, r + 7 if p.beats == 4 else r, 1.8, vel * 0.8))
        elif style == "drive":
            for beat in range(p.beats):
                notes.append((t0 + beat, r + (12 if beat % 2 else 0), 0.8, vel * (1 if beat == 0 else 0.8)))


def drums(p, kit, bars, pattern):
    """pattern: per beat letters per half-beat: K kick, T tom, t low tom, S snare, h shaker."""
    tracks = {k: p.track(k, v, r) for k, (v, r) in kit.items()}
    steps = pattern.split()
    per_bar = len(steps)
    step = p.beats / per_bar
    for bar in range(bars):
        fill = bar % 4 == 3
        for i, s in enumerate(steps):
            t = bar * p.beats + i * step
            for ch in s:
                if ch == "K" and "kick" in tracks:
                    tracks["kick"].append((t, "C2", 0.5, 0.9))
                elif ch == "T" and "tom" in tracks:
                    tracks["tom"].append((t, "A2", 0.5, 0.8))
                elif ch == "t" and "tom" in tracks:
                    tracks["tom"].append((t, "E2", 0.5, 0.7))
                elif ch == "S" and "snare" in tracks:
                    tracks["snare"].append((t, "C3", 0.3, 0.7))
                elif ch == "h" and "hat" in tracks:
                    tracks["hat"].append((t, "C5", 0.2, 0.5 + 0.2 * (i % 2 == 0)))
        if fill and "tom" in tracks:
            for k in range(4):
                tracks["tom"].append((bar * p.beats + p.beats - 1 + k * 0.25, ["D3", "C3", "A2", "F2"][k], 0.25, 0.6))


def music(path, key, mode, tempo, beats, bars, chords, seed, lead="flute", comp="arp", bass="half",
          drum=None, loudness=-14, room=0.6, extra=None):
    p = Piece(key, mode, tempo, beats, seed)
    p.instrument("lute", "pluck", decay=1.8, bright=0.45)
    p.instrument("harp", "pluck", decay=2.6, bright=0.65, detune=1)
    p.instrument("flute", "flute", attack=0.07, vib=5.0, vibdepth=14, breath=0.06)
    p.instrument("pad", "pad", attack=0.9, release=1.2, cutoff=900, detune=11)
    p.instrument("bass", "bass", decay=0.8)
    p.instrument("bell", "bell", decay=1.4, ratio=3.5, index=1.8)
    p.instrument("kick", "kick", decay=0.22, pitch=55)
    p.instrument("tom", "tom", decay=0.3)
    p.instrument("snare", "snare", decay=0.12)
    p.instrument("hat", "hat", decay=0.04, attack=0.01)
    lead_octave = {"flute": 1, "lute": 1, "harp": 1, "bell": 1, "pad": 0}[lead]
    lead_track = p.track(lead, 0.55 if lead == "flute" else 0.6, 0.35)
    for t, n, l in melody(p, chords, bars, lead_octave):
        lead_track.append((t, n, l, 0.75 + 0.2 * p.rng.random()))
    comp_inst = {"arp": "lute", "strum": "lute", "pad": "pad", "waltz": "harp"}[comp]
    comp_track = p.track(comp_inst, 0.45 if comp != "pad" else 0.3, 0.3)
    accompany(p, comp_track, chords, bars, comp, 0, 0.6)
    bass_track = p.track("bass", 0.55, 0.1)
    bassline(p, bass_track, chords, bars, bass)
    if extra == "pad":
        accompany(p, p.track("pad", 0.22, 0.5), chords, bars, "pad", -1, 0.5)
    if drum:
        kit = {"kick": (0.7, 0.05), "tom": (0.5, 0.15), "snare": (0.35, 0.15), "hat": (0.25, 0.05)}
        drums(p, kit, bars, drum)
    p.write(path, bars, loudness, room)
    return bars * beats * 60 / tempo


def effect(path, tempo, length_beats, instruments, tracks, peak=0.8, room=0.4, seed=1):
    with open(path, "w") as f:
        f.write(f"# {os.path.basename(path)}: written by compose.py\n")
        f.write(f"rate 22050\ntempo {tempo}\nlength {length_beats}\nloop 0\npeak {peak}\nroom {room}\nseed {seed}\n")
        for name, kind, params in instruments:
            f.write(f"instrument {name} {kind} " + " ".join(f"{k}={v}" for k, v in params.items()) + "\n")
        for inst, vol, reverb, notes in tracks:
            f.write(f"track {inst} vol={vol} reverb={reverb}\n")
            for beat, pitch, length, velocity in notes:
                f.write(f"n {beat:g} {pitch} {length:g} {velocity:.2f}\n")


def effects(folder):
    # tempo 60: one beat is one second
    effect(f"{folder}/click.score", 60, 0.09, [("wood", "wood", {"decay": 0.011})],
           [("wood", 1, 0.05, [(0, "1750", 0.05, 1)])], peak=0.6)
    effect(f"{folder}/tolvane_appearing.score", 60, 2.6,
           [("bell", "bell", {"decay": 1.1, "ratio": 3.5, "index": 1.6}),
            ("shimmer", "noise", {"from": 2500, "to": 7000, "q": 6})],
           [("bell", 0.5, 0.5, [(0, "C5", 1, 0.8), (0.14, "E5", 1, 0.75), (0.28, "G5", 1, 0.75),
                                 (0.42, "C6", 1.2, 0.85), (0.56, "E6", 1.2, 0.6)]),
            ("shimmer", 0.25, 0.6, [(0.1, "100", 1.6, 0.5)])], peak=0.75, room=0.8)
    effect(f"{folder}/sword_hit.score", 60, 0.9,
           [("metal", "metal", {"decay": 0.35}), ("thud", "tom", {"decay": 0.08, "sweep": 2})],
           [("metal", 0.8, 0.3, [(0, "610", 0.5, 1)]), ("thud", 0.6, 0.1, [(0, "90", 0.2, 1)])], peak=0.8)
    effect(f"{folder}/battle_dice_remove.score", 60, 0.45,
           [("whoosh", "noise", {"from": 2600, "to": 500, "q": 1.8})],
           [("whoosh", 1, 0.2, [(0, "100", 0.4, 1)])], peak=0.6)
    for n in range(1, 6):
        rng = random.Random(100 + n)
        t, gap, hits = 0.0, 0.05 + 0.01 * n, []
        for k in range(6 + n):
            hits.append((round(t, 3), str(rng.randint(900, 1700)), 0.05, round(1 - k * 0.07, 2)))
            t += gap * (0.7 + 0.6 * rng.random())
            gap *= 1.12
        effect(f"{folder}/battle_dice_throw{n}.score", 60, t + 0.1,
               [("wood", "wood", {"decay": 0.018})], [("wood", 1, 0.15, hits)], peak=0.7, seed=n)


def main():
    os.makedirs(f"{HERE}/sounds", exist_ok=True)
    os.makedirs(f"{HERE}/music", exist_ok=True)
    os.makedirs(f"{HERE}/battle", exist_ok=True)
    effects(f"{HERE}/sounds")
    m = f"{HERE}/music"
    # key, mode, tempo, beats, bars, chord degrees (0 = tonic) ...
    music(f"{m}/LOOP_MAIN_MENU.score", "D", "dorian", 84, 3, 20, [0, 6, 2, 4, 0, 3, 6, 0], 11, "flute", "waltz", "root")
    music(f"{m}/Dice_intro_mp3.score", "G", "ionian", 92, 4, 16, [0, 4, 5, 3], 12, "harp", "pad", "root", extra=None)
    music(f"{m}/WalkTheme.score", "G", "mixolydian", 104, 4, 20, [0, 6, 3, 0, 4, 3, 0, 0], 13, "flute", "arp", "half", "h h K h h h K h")
    music(f"{m}/PrepareForBattle.score", "E", "aeolian", 120, 4, 16, [0, 5, 6, 4], 14, "lute", "strum", "drive", "Kh h Th h Kh h Th t", loudness=-14)
    music(f"{m}/TownTheme.score", "F", "ionian", 96, 3, 20, [0, 3, 4, 0, 5, 3, 4, 0], 15, "flute", "waltz", "root", extra="pad")
    b = f"{HERE}/battle"
    battles = [
        ("A", "aeolian", 126, [0, 5, 6, 0], "lute", "strum", "K h T h K K T h"),
        ("D", "dorian", 132, [0, 3, 0, 6], "flute", "arp", "K h S h K h S h"),
        ("E", "phrygian", 118, [0, 1, 0, 6], "lute", "strum", "K t T h K h T t"),
        ("B", "aeolian", 138, [0, 6, 5, 4], "flute", "strum", "Kh h Sh h Kh Kh Sh h"),
        ("C", "harmonic", 124, [0, 4, 5, 4], "harp", "arp", "K h T T K h T h"),
        ("G", "dorian", 128, [0, 3, 6, 0], "lute", "arp", "K hh S hh K hh S hh"),
        ("F#", "aeolian", 134, [0, 2, 5, 4], "flute", "strum", "K T h T K T S T"),
        ("C#", "dorian", 122, [0, 6, 3, 4], "harp", "strum", "Kh t Th t Kh t S t"),
        ("D", "harmonic", 140, [0, 5, 3, 4], "lute", "arp", "K h S h K S S h"),
    ]
    for i, (key, mode, tempo, chords, lead, comp, drum) in enumerate(battles, 1):
        music(f"{b}/LOOP_BATTLE{i}.score", key, mode, tempo, 4, 20 if tempo < 130 else 24, chords, 20 + i,
              lead, comp, "drive", drum, extra="pad" if i % 3 == 0 else None)
    music(f"{b}/LOOP_BOSS1.score", "C", "phrygian", 92, 4, 16, [0, 1, 0, 6, 0, 1, 5, 4], 40, "pad", "pad", "half",
          "K h t h K t T h", room=0.85, extra="pad")


if __name__ == "__main__":
    main()
