"""What the monster figures share: the data set writer, the drawing helpers in the
hero's look (dark brown outline, two or three tones lit from the top left), and a rig
whose movements are written as a few poses.

A figure is drawn and rigged facing right, like the hero, with its feet on the origin;
every bone hangs under one bone "facing" that mirrors it, so the monsters look left at
the hero across the battle field, and a look the hero wears (turned round by its
figure) looks right again.
"""
import math
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from armature_xml import Armature, attrs, child, image  # noqa: E402,F401

OUT = "#3a2412"


def gradient(gid, c1, c2, c3, x2=0.4, y2=1.0):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{c1}"/>'
            f'<stop offset="0.55" stop-color="{c2}"/><stop offset="1" stop-color="{c3}"/></linearGradient>')


def radial(gid, inner, outer, inner_opacity=1.0, outer_opacity=0.0):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{inner}" '
            f'stop-opacity="{inner_opacity}"/><stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>')


# Colour families, each as light, middle and dark tone.
PALETTE = {
    "shell": ("#5fe0c8", "#2f7fae", "#3a2a78"),      # beetle: teal to violet sheen
    "shellDark": ("#3c8f9a", "#24466e", "#1e1638"),
    "chitin": ("#6a5a8a", "#3a2f58", "#1c1630"),
    "flyBody": ("#8ff0d0", "#3aa6a0", "#245a7a"),
    "flyTail": ("#b8f06a", "#3aa67a", "#1f4f66"),
    "wing": ("#f4ffff", "#c8f0ff", "#9ad0f0"),
    "leaf": ("#a8d860", "#4f9a3a", "#25561f"),
    "leafDark": ("#6aa848", "#356e2c", "#183a16"),
    "violet": ("#e0a0e8", "#a04aa8", "#5a1e62"),
    "maw": ("#ff8aa0", "#c23a5a", "#5e0f26"),
    "crimson": ("#ff8a80", "#d0243a", "#6a0a1e"),
    "crimsonDark": ("#c8384a", "#8a1428", "#420812"),
    "thorn": ("#7a9a4a", "#4a6a2a", "#24381a"),
    "ochre": ("#ffd88a", "#d8a040", "#8a5a1a"),
    "stem": ("#fff2d0", "#e8cfa0", "#b08c5a"),
    "clay": ("#e0a070", "#b0673a", "#6a3418"),
    "clayDark": ("#a86a42", "#7a4426", "#44220e"),
    "goblin": ("#b8d870", "#7aa040", "#3e5a1e"),
    "goblinStrong": ("#94b45a", "#5a7a30", "#2c4014"),
    "leather": ("#a67a4a", "#6e4a28", "#3a2410"),
    "leatherDark": ("#7a5a3a", "#4e3420", "#281a0c"),
    "cloth": ("#b0a070", "#7a6a40", "#443a1e"),
    "bone": ("#fffbe8", "#e8dcb8", "#b0a07a"),
    "boneDark": ("#d8ccaa", "#a8987a", "#6a5c44"),
    "stone": ("#c4c8cc", "#8a9096", "#4a4e54"),
    "stoneDark": ("#8a9096", "#5e646a", "#30343a"),
    "robe": ("#4a3e5e", "#2a2236", "#120e18"),
    "robeInner": ("#2a2236", "#17121e", "#07050a"),
    "iron": ("#a8aeb8", "#6a707c", "#363a44"),
    "ghost": ("#b8dcea", "#4e8aae", "#1a3452"),
    "ghostDark": ("#2e5a78", "#16304a", "#070f1c"),
    "hood": ("#5a2a2a", "#3a1414", "#1a0606"),
    "steelDark": ("#7a808a", "#474c56", "#22252c"),
    "wood": ("#8d5a30", "#66391b", "#43240f"),
    "skin": ("#ffe2c4", "#f2c29a", "#d89a72"),
}

DEFS = "".join(gradient(k, *v) for k, v in PALETTE.items()) + (
    '<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>'
    '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
    '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>'
    '<filter id="blur8" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="8"/></filter>'
    + radial("glowViolet", "#c080ff", "#5a2a9a", 0.9, 0) + radial("glowCyan", "#a0f4ff", "#2a7ab0", 0.9, 0)
    + radial("glowRed", "#ff9a5a", "#9a1a0a", 0.9, 0) + radial("glowGreen", "#c8ff8a", "#3a8a2a", 0.9, 0)
    + radial("eyeGlow", "#fff6c0", "#ffb020", 1, 0) + radial("eyeGlowRed", "#ffe0a0", "#ff2a10", 1, 0)
    + radial("eyeGlowCyan", "#ffffff", "#40e0ff", 1, 0)
)


def shape(d, fill, sw=3, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round" {extra}/>'


def line(d, colour=OUT, sw=3, opacity=1.0):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{sw}" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="{opacity}"/>')


def ellipse(cx, cy, rx, ry, fill, sw=3, extra=""):
    stroke = f'stroke="{OUT}" stroke-width="{sw}"' if sw else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {stroke} {extra}/>'


def highlight(d, opacity=0.45):
    return f'<path d="{d}" fill="url(#shine)" opacity="{opacity}"/>'


def glow_eye(cx, cy, r, grad="eyeGlow"):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 2.2}" fill="url(#{grad})" opacity="0.8"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#fffbe0"/>')


def shadow_picture(ds, name, w):
    h = max(24, int(w * 0.2))
    return ds.picture(name, w + 20, h + 20,
                      f'<ellipse cx="{(w + 20) / 2}" cy="{(h + 20) / 2}" rx="{w / 2}" ry="{h / 2}" fill="#000" '
                      f'opacity="0.35" filter="url(#soft)"/>')


def glow_picture(ds, name, w, h, grad):
    return ds.picture(name, w, h, f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#{grad})"/>')


class DataSet:
    """One data set: its pictures (SVG, packed by zw-atlas) and armatures."""

    def __init__(self, name, work, media):
        self.name = name
        self.folder = os.path.join(work, name)
        self.media = media
        os.makedirs(self.folder, exist_ok=True)
        self.pictures = {}
        self.armatures = []

    def picture(self, name, w, h, body):
        self.pictures[name] = (w, h)
        file = name.replace("/", "__") + ".svg"
        with open(os.path.join(self.folder, file), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                    f'<defs>{DEFS}</defs>{body}</svg>\n')
        return name

    def add(self, *armatures):
        self.armatures += armatures

    def write(self):
        with open(os.path.join(self.folder, self.name + "_atlas.atlas"), "w") as f:
            f.write(f"# {self.name}_atlas: written by art/monsters/monsters.py\n")
            for name in self.pictures:
                f.write(f"{name} {name.replace('/', '__')}.svg\n")
        os.makedirs(os.path.join(self.media, "anim"), exist_ok=True)
        with open(os.path.join(self.media, "anim", self.name + ".xml"), "w") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<dataset name={quoteattr(self.name)} '
                    f'atlas="{self.name}_atlas" version="1">\n')
            for a in self.armatures:
                f.write(a.xml())
            f.write("</dataset>\n")


def P(**offsets):
    """A bone's offset from its set-up pose: x, y, r (degrees), sx, sy (factors)."""
    return offsets


class Rig(Armature):
    """An armature that remembers its set-up pose, so movements are written as poses:
    for each time, the offsets of the bones that move; a bone named in any pose of a
    movement is keyed at every pose time and rests where a pose leaves it out."""

    def __init__(self, name, mirrored=True, scale=1.0):
        super().__init__(name)
        self.setup = {}
        self.image_slots = []   # pictures: tinted by a hit or a defeat
        self.fade_slots = []    # everything of the body: faded in and out
        self.top = None
        if mirrored or scale != 1.0:
            self.top = "facing"
            self.bone("facing", scaleX=-scale if mirrored else scale, scaleY=scale)

    def bone(self, name, parent=None, **t):
        if parent is None and self.top and name != self.top:
            parent = self.top
        self.setup[name] = {"x": t.get("x", 0), "y": t.get("y", 0), "rotation": t.get("rotation", 0),
                            "scaleX": t.get("scaleX", 1), "scaleY": t.get("scaleY", 1)}
        super().bone(name, parent, **t)

    def slot(self, name, bone=None, displays=(), display=None, tint=True, fade=None, **kw):
        if tint:
            self.image_slots.append(name)
        if tint if fade is None else fade:
            self.fade_slots.append(name)
        super().slot(name, bone, displays, display, **kw)

    def key(self, bone, time, off, ease):
        s = self.setup[bone]
        k = {"time": round(time, 3),
             "x": round(s["x"] + off.get("x", 0), 2), "y": round(s["y"] + off.get("y", 0), 2),
             "rotation": round(s["rotation"] + off.get("r", 0), 2),
             "scaleX": round(s["scaleX"] * off.get("sx", off.get("s", 1)), 3),
             "scaleY": round(s["scaleY"] * off.get("sy", off.get("s", 1)), 3)}
        if ease:
            k["ease"] = ease
        return k

    def move(self, name, duration, frames, loop=1, labels=(), slots=None, ease="inOut"):
        """frames: (time, {bone: offsets}) or (time, {bone: offsets}, ease)."""
        frames = [f if len(f) == 3 else (f[0], f[1], ease) for f in frames]
        moving = []
        for _, pose, _ in frames:
            for b in pose:
                if b not in moving:
                    moving.append(b)
        bones = {}
        for b in moving:
            bones[b] = [self.key(b, t, pose.get(b, {}), e if i + 1 < len(frames) else None)
                        for i, (t, pose, e) in enumerate(frames)]
        self.animation(name, duration, loop, labels=labels, bones=bones, slots=slots)

    # Slot tracks over every picture of the figure.
    def all_slots(self, keys):
        """The same keys on every slot of the body: colours on its pictures, alpha on
        everything, equipment included."""
        tracks = {}
        for s in self.fade_slots + [s for s in self.image_slots if s not in self.fade_slots]:
            drop = set()
            if s not in self.image_slots:
                drop.add("color")
            if s not in self.fade_slots:
                drop.add("alpha")
            track = [{a: v for a, v in k.items() if a not in drop} for k in keys]
            if any(len(k) > 1 for k in track):
                tracks[s] = track
        return tracks

    def flash(self, t0=0.0, t1=0.4, colour="#ff7a6a", extra=None):
        tracks = self.all_slots([{"time": t0, "color": "#ffffff"}, {"time": t0 + 0.07, "color": colour},
                                 {"time": t1, "color": "#ffffff"}])
        tracks.update(extra or {})
        return tracks


def cycle(duration, steps, f, ease="inOut"):
    """Poses sampled from f(phase 0..1) over one loop that ends where it began."""
    return [(duration * i / steps, f(i / steps), ease) for i in range(steps + 1)]


def sin(p, k=1.0, phase=0.0):
    return math.sin(2 * math.pi * (p * k + phase))


def cos(p, k=1.0, phase=0.0):
    return math.cos(2 * math.pi * (p * k + phase))


def rise(p):
    """0 at the loop's ends, 1 at its middle."""
    return 0.5 - 0.5 * math.cos(2 * math.pi * p)


def appear_grow(rig, duration=0.8, root="root", hold=None):
    """The figure springs up out of the ground: grows from its feet, fades in."""
    rig.move("APPEARING", duration, [
        (0, {root: P(s=0.2, sy=0.05)}, "out"),
        (duration * 0.45, {root: P(sx=1.12, sy=1.16)}, "inOut"),
        (duration * 0.7, {root: P(sx=0.96, sy=0.94)}, "inOut"),
        (duration, {root: P()}),
    ], slots=rig.all_slots([{"time": 0, "alpha": 0}, {"time": duration * 0.35, "alpha": 1}]))
