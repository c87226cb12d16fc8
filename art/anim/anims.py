#!/usr/bin/env python3
"""Draws and rigs the skeletal-animation data sets shared by every screen.

    anims.py WORK_DIR DATASET_DIR

For each data set (loading, logo_studio_move, FadingEffect, help_scenario, Zarkwell)
it writes the pictures (SVG) and their manifest NAME_atlas.atlas into WORK_DIR/NAME/,
for zw-atlas to pack into DATASET_DIR/NAME_atlas.png/.xml, and the data set itself,
DATASET_DIR/NAME.xml, in the runtime's format (engine/anim/README.md). Units are
texture pixels; y grows downwards; a figure stands with its feet on its origin.
"""
import math
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from armature_xml import Armature, attrs, child, image  # noqa: E402

OUT = "#3a2412"
WORK, DATASETS = sys.argv[1], sys.argv[2]

COMMON_DEFS = """
<linearGradient id="wood" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="#8d5a30"/><stop offset="0.5" stop-color="#66391b"/><stop offset="1" stop-color="#43240f"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/></linearGradient>
<linearGradient id="skin" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#ffe2c4"/><stop offset="0.6" stop-color="#f2c29a"/><stop offset="1" stop-color="#d89a72"/></linearGradient>
<linearGradient id="tunic" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#4f86c0"/><stop offset="0.6" stop-color="#2f5f94"/><stop offset="1" stop-color="#1e3e66"/></linearGradient>
<linearGradient id="trousers" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#8a6a48"/><stop offset="1" stop-color="#4e3a26"/></linearGradient>
<linearGradient id="boot" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#7a4a26"/><stop offset="1" stop-color="#3a200c"/></linearGradient>
<linearGradient id="hair" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#d8923c"/><stop offset="0.6" stop-color="#a8601e"/><stop offset="1" stop-color="#6a3a10"/></linearGradient>
<linearGradient id="ivory" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#fffbee"/><stop offset="0.6" stop-color="#f0e2c0"/><stop offset="1" stop-color="#cdb88a"/></linearGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
"""


def shape(d, fill, sw=3, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


class DataSet:
    """One data set: its pictures (name -> size) and armatures (XML text)."""

    def __init__(self, name):
        self.name = name
        self.folder = os.path.join(WORK, name)
        os.makedirs(self.folder, exist_ok=True)
        self.pictures = {}
        self.armatures = []

    def picture(self, name, w, h, body, defs=""):
        self.pictures[name] = (w, h)
        file = name.replace("/", "__") + ".svg"
        with open(os.path.join(self.folder, file), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                    f'<defs>{COMMON_DEFS}{defs}</defs>{body}</svg>\n')
        return name

    def write(self):
        with open(os.path.join(self.folder, self.name + "_atlas.atlas"), "w") as f:
            f.write(f"# {self.name}_atlas: written by art/anim/anims.py\n")
            for name in self.pictures:
                f.write(f"{name} {name.replace('/', '__')}.svg\n")
        with open(os.path.join(DATASETS, self.name + ".xml"), "w") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<dataset name={quoteattr(self.name)} '
                    f'atlas="{self.name}_atlas" version="1">\n')
            for a in self.armatures:
                f.write(a.xml())
            f.write("</dataset>\n")


def wave(duration, steps, f):
    """Keys sampled from f(phase in 0..1) over one cycle, ending where they began."""
    keys = []
    for i in range(steps + 1):
        t = duration * i / steps
        k = {"time": round(t, 3)}
        k.update({a: round(v, 2) for a, v in f(i / steps).items()})
        if i < steps:
            k["ease"] = "inOut"
        keys.append(k)
    return keys


# ----------------------------------------------------------------------------------
def loading_set():
    ds = DataSet("loading")
    ds.picture("loading/bg", 960, 640,
               '<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0" stop-color="#3a2c20"/>'
               '<stop offset="1" stop-color="#120c08"/></radialGradient><rect width="960" height="640" fill="url(#vig)"/>')
    spokes = "".join(
        f'<path d="M90 90 L{90 + 70 * math.cos(a):.1f} {90 + 70 * math.sin(a):.1f}" stroke="{OUT}" stroke-width="10"/>'
        f'<path d="M90 90 L{90 + 70 * math.cos(a):.1f} {90 + 70 * math.sin(a):.1f}" stroke="url(#gold)" stroke-width="5"/>'
        for a in [k * math.pi / 4 for k in range(8)])
    ds.picture("loading/wheel", 180, 180,
               f'<circle cx="90" cy="90" r="78" fill="none" stroke="{OUT}" stroke-width="16"/>'
               f'<circle cx="90" cy="90" r="78" fill="none" stroke="url(#wood)" stroke-width="11"/>{spokes}'
               f'<circle cx="90" cy="90" r="20" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
               + "".join(f'<circle cx="{90 + 78 * math.cos(a):.1f}" cy="{90 + 78 * math.sin(a):.1f}" r="7" fill="url(#gold)" '
                         f'stroke="{OUT}" stroke-width="2"/>' for a in [k * math.pi / 4 + math.pi / 8 for k in range(8)]))
    ds.picture("loading/dot", 24, 24, f'<circle cx="12" cy="12" r="9" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>')
    a = Armature("loading")
    a.bone("bg")
    a.bone("wheel", x=480, y=290)
    for i in range(3):
        a.bone(f"dot{i + 1}", x=450 + 30 * i, y=420)
    a.slot("bg", displays=[image("loading/bg", pivot=(0, 0))])
    a.slot("wheel", displays=[image("loading/wheel")])
    for i in range(3):
        a.slot(f"dot{i + 1}", displays=[image("loading/dot")])
    bones = {"wheel": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 360}]}
    slots = {}
    for i in range(3):
        t0 = i / 3
        slots[f"dot{i + 1}"] = [{"time": 0, "alpha": 0.3 if i else 1}, {"time": round(t0 + 0.01, 2), "alpha": 1},
                                {"time": round(min(t0 + 0.34, 1), 2), "alpha": 0.3}, {"time": 1, "alpha": 0.3 if i < 2 else 1}]
    a.animation("LOADING", 1, 0, bones=bones, slots=slots)
    ds.armatures.append(a)
    ds.write()


def logo_set():
    ds = DataSet("logo_studio_move")
    # The studio's mark: an inkwell tower under a crescent, drawn on the white stage.
    emblem = (shape("M60 200 L70 80 Q100 56 130 80 L140 200 Z", "#2f3e5a", 4) +
              shape("M52 200 H148 V214 H52 Z", "#1e2838", 4) +
              shape("M86 120 Q100 104 114 120 V160 H86 Z", "#ffe9a0", 3) +
              shape("M64 80 H136 L128 62 H72 Z", "#3f5272", 4) +
              shape("M100 8 C76 14 70 46 92 56 C78 40 88 20 108 18 C104 14 102 10 100 8 Z", "url(#gold)", 3))
    ds.picture("tolvane/emblem", 200, 220, emblem)
    ds.picture("tolvane/title", 520, 110,
               f'<text x="260" y="82" font-family="Linux Libertine O" font-weight="bold" font-size="92" letter-spacing="10" '
               f'text-anchor="middle" fill="#2f3e5a" stroke="{OUT}" stroke-width="1.5">TOLVANE</text>')
    ds.picture("tolvane/underline", 420, 16, shape("M4 8 Q210 -2 416 8 Q210 16 4 8 Z", "url(#gold)", 2))
    a = Armature("tolvane")
    a.bone("logo", x=480, y=300)
    a.bone("emblem", "logo", y=-80)
    a.bone("title", "logo", y=90)
    a.bone("underline", "logo", y=150)
    a.slot("emblem", displays=[image("tolvane/emblem")])
    a.slot("title", displays=[image("tolvane/title")])
    a.slot("underline", displays=[image("tolvane/underline")])
    # The mark rises and settles, the name and its line follow, then all fade to dark.
    a.animation("LOGO_MOVE", 2.6, 1, bones={
        "emblem": [{"time": 0, "y": -80, "scaleX": 1, "scaleY": 1, "ease": "inOut"},
                   {"time": 0.6, "y": -96, "scaleX": 1.08, "scaleY": 1.08, "ease": "inOut"},
                   {"time": 1.2, "y": -80, "scaleX": 1, "scaleY": 1}],
        "logo": [{"time": 0, "scaleX": 1, "scaleY": 1, "ease": "in"}, {"time": 2.0, "scaleX": 1, "scaleY": 1, "ease": "in"},
                 {"time": 2.6, "scaleX": 0.9, "scaleY": 0.9}],
    }, slots={
        "title": [{"time": 0, "alpha": 0}, {"time": 0.5, "alpha": 0}, {"time": 1.1, "alpha": 1},
                  {"time": 2.0, "alpha": 1}, {"time": 2.6, "alpha": 0}],
        "underline": [{"time": 0, "alpha": 0}, {"time": 0.9, "alpha": 0}, {"time": 1.4, "alpha": 1},
                      {"time": 2.0, "alpha": 1}, {"time": 2.6, "alpha": 0}],
        "emblem": [{"time": 0, "alpha": 1}, {"time": 2.0, "alpha": 1}, {"time": 2.6, "alpha": 0}],
    })
    ds.armatures.append(a)
    ds.write()


def fade_set():
    ds = DataSet("FadingEffect")
    ds.picture("fade/shroud", 16, 16, '<rect width="16" height="16" fill="#231c17"/>')
    a = Armature("fade")
    a.bone("shroud", x=480, y=320, scaleX=62, scaleY=42)  # covers 960 x 640 and a little more
    a.slot("shroud", displays=[image("fade/shroud")], alpha=0)
    a.animation("FADE_IN", 0.6, 1, labels=[("FADE_SHROUD", 0.3), ("FADE_OUT", 0.6)], slots={
        "shroud": [{"time": 0, "alpha": 0, "ease": "in"}, {"time": 0.3, "alpha": 1, "ease": "out"}, {"time": 0.6, "alpha": 0}]})
    ds.armatures.append(a)
    ds.write()


def help_set():
    ds = DataSet("help_scenario")
    arrow = "M30 96 L2 56 L18 56 L18 4 L42 4 L42 56 L58 56 Z"
    ds.picture("help/arrow", 60, 100,
               f'<path d="{arrow}" fill="#000" opacity="0.35" transform="translate(3,3)"/>' + shape(arrow, "url(#gold)", 4) +
               '<path d="M22 8 V54" stroke="#fff8d8" stroke-width="4" opacity="0.7"/>')
    a = Armature("help_arrow_container")
    a.bone("arrow")
    a.slot("arrow", displays=[image("help/arrow", pivot=(30, 100))])  # the tip sits on the origin
    a.animation("ARROW_TILT", 0.9, 0, bones={"arrow": wave(0.9, 4, lambda p: {
        "y": -14 * (0.5 - 0.5 * math.cos(2 * math.pi * p)), "rotation": 6 * math.sin(2 * math.pi * p),
        "scaleY": 1 - 0.06 * (0.5 - 0.5 * math.cos(2 * math.pi * p))})})
    ds.armatures.append(a)
    ds.write()


# ----------------------------------------------------------------------------------
# The hero: a big-headed adventurer in a blue tunic, facing right, built from limbs.
TORSO_W, TORSO_H = 170, 160
HEAD_W, HEAD_H = 230, 214


def hero_pictures(ds):
    ds.picture("hero/torso", TORSO_W, TORSO_H,
               shape("M26 10 Q85 -2 144 10 L160 60 L152 150 Q85 162 18 150 L10 60 Z", "url(#tunic)", 4) +
               shape("M60 6 L85 40 L110 6", "none", 3) +
               shape("M16 122 Q85 134 154 122 L154 138 Q85 150 16 138 Z", "url(#boot)", 3) +
               shape("M74 120 H96 V140 H74 Z", "url(#gold)", 2.5) +
               '<path d="M40 20 Q30 70 36 110" stroke="#8fb8e0" stroke-width="5" fill="none" opacity="0.5"/>')
    ds.picture("hero/hips", 110, 44, shape("M8 6 Q55 0 102 6 L104 30 Q80 42 55 34 Q30 42 6 30 Z", "url(#trousers)", 3))
    leg = shape("M14 4 H46 L44 78 H16 Z", "url(#trousers)", 3) + shape("M10 70 H48 V96 Q60 98 62 108 H8 Z", "url(#boot)", 3)
    ds.picture("hero/leg", 70, 112, leg)
    ds.picture("hero/upper_arm", 48, 84, shape("M6 14 Q24 -2 42 14 L38 80 H10 Z", "url(#tunic)", 3))
    ds.picture("hero/forearm", 40, 70, shape("M6 4 H34 L32 56 H8 Z", "url(#skin)", 3) +
               shape("M4 2 H36 V16 H4 Z", "url(#boot)", 2.5))
    ds.picture("hero/fist", 46, 46, shape("M6 12 Q6 4 16 4 H32 Q42 4 42 14 V32 Q42 42 30 42 H16 Q6 42 6 32 Z", "url(#skin)", 3) +
               '<path d="M14 14 H36 M14 22 H36 M14 30 H34" stroke="%s" stroke-width="1.6" opacity="0.5"/>' % OUT)
    face = (shape(f"M20 110 C16 40 60 10 115 10 C170 10 214 40 210 110 C208 170 170 206 115 206 C60 206 22 170 20 110 Z", "url(#skin)", 4) +
            '<ellipse cx="64" cy="140" rx="18" ry="11" fill="#ff8a7a" opacity="0.45"/>'
            '<ellipse cx="176" cy="140" rx="16" ry="10" fill="#ff8a7a" opacity="0.45"/>' +
            shape("M138 128 Q150 150 132 154", "none", 3) +
            shape("M104 170 Q124 184 146 168", "none", 3.5) +
            shape("M6 112 C0 96 16 84 24 100 Z", "url(#skin)", 3))
    ds.picture("hero/face", HEAD_W, HEAD_H, face)
    hair = (shape("M14 104 C6 40 56 0 118 2 C182 4 224 44 216 100 C200 70 176 56 150 60 C140 44 120 38 96 48 "
                  "C76 40 50 50 40 70 C30 74 22 86 14 104 Z", "url(#hair)", 4) +
            '<path d="M70 24 Q100 12 140 20" stroke="#f4c07a" stroke-width="6" fill="none" opacity="0.6"/>')
    ds.picture("hero/hair", 230, 110, hair)
    eyes_open = ("".join(f'<ellipse cx="{x}" cy="26" rx="13" ry="18" fill="#ffffff" stroke="{OUT}" stroke-width="3"/>'
                         f'<ellipse cx="{x + 4}" cy="28" rx="8" ry="11" fill="#2f5f94"/><circle cx="{x + 5}" cy="28" r="4.5" fill="#10141e"/>'
                         f'<circle cx="{x + 1}" cy="22" r="3.2" fill="#ffffff"/>' for x in (22, 82)) +
                 shape("M6 4 Q22 -2 38 4", "none", 3.5) + shape("M66 4 Q82 -2 98 4", "none", 3.5))
    ds.picture("hero/eyes_open", 110, 50, eyes_open)
    eyes_closed = ("".join(shape(f"M{x - 13} 28 Q{x} 38 {x + 13} 28", "none", 3.5) for x in (22, 82)) +
                   shape("M6 8 Q22 2 38 8", "none", 3.5) + shape("M66 8 Q82 2 98 8", "none", 3.5))
    ds.picture("hero/eyes_closed", 110, 50, eyes_closed)
    ds.picture("hero/shadow", 200, 40, '<ellipse cx="100" cy="20" rx="94" ry="16" fill="#000" opacity="0.35" filter="url(#soft)"/>')


def hero_armatures(ds):
    hero_pictures(ds)
    arms = []

    # Child armatures: each has a still "IDLE" loop, so that setting an equipment
    # picture (which sets the owner playing in a loop) keeps the pose.
    def still(arm):
        arm.animation("IDLE", 1, 0)

    torso = Armature("hero_torso")
    torso.bone("body_shape")
    # The armour picture (110 x 120 at scale 2) is laid with its top left on this bone,
    # centred on the chest with its collar at the neck.
    torso.bone("armor_container", x=-110, y=-TORSO_H - 8)
    torso.slot("body_shape", displays=[image("hero/torso", pivot=(TORSO_W / 2, TORSO_H))])
    torso.slot("armor_container", display=-1)
    still(torso)
    arms.append(torso)

    eyes = Armature("hero_eyes")
    eyes.bone("eyes_shape")
    eyes.slot("eyes_shape", displays=[image("hero/eyes_open"), image("hero/eyes_closed")])
    eyes.animation("BLINK", 0.24, 1, slots={"eyes_shape": [{"time": 0, "display": 0}, {"time": 0.06, "display": 1},
                                                            {"time": 0.18, "display": 0}]})
    arms.append(eyes)

    inner = Armature("hero_head_inner")
    inner.bone("face")
    inner.bone("eyes", x=18, y=-96)
    inner.bone("hair", y=-HEAD_H + 52)
    # The helmet (100 x 72 at scale 2) sits with its rim on the brow.
    inner.bone("helmet_container", x=-100, y=-HEAD_H - 78)
    inner.slot("face", displays=[image("hero/face", pivot=(HEAD_W / 2, HEAD_H))])
    inner.slot("eyes", displays=[child("hero_eyes")])
    inner.slot("hair", displays=[image("hero/hair")])
    inner.slot("helmet_container", display=-1)
    still(inner)
    arms.append(inner)

    head = Armature("hero_head")
    head.bone("head_inner")
    head.slot("head_inner", displays=[child("hero_head_inner")])
    head.animation("NOD1", 1, 1, bones={"head_inner": [
        {"time": 0, "rotation": 0, "ease": "inOut"}, {"time": 0.35, "rotation": 5, "y": 4, "ease": "inOut"},
        {"time": 0.7, "rotation": -2, "ease": "inOut"}, {"time": 1, "rotation": 0, "y": 0}]})
    head.animation("NOD2", 1, 1, bones={"head_inner": [
        {"time": 0, "rotation": 0, "ease": "inOut"}, {"time": 0.4, "rotation": -6, "ease": "inOut"},
        {"time": 1, "rotation": 0}]})
    arms.append(head)

    def shoulder(side):
        s = Armature(f"hero_{side}_ple4o")
        s.bone("upper_arm")
        s.bone(f"{side}_naple4_container", x=-30, y=-20)  # a shoulder piece's top left
        s.slot("upper_arm", displays=[image("hero/upper_arm", pivot=(24, 12))])
        s.slot(f"{side}_naple4_container", display=-1)
        still(s)
        arms.append(s)
    shoulder("lev")
    shoulder("prav")

    hand = Armature("hero_lev_palbci")
    # A weapon picture (90 x 130 at scale 2) is held by its grip (45, 112), tilted forward
    # and out, so that at rest the blade stands clear of the face.
    tilt = 58
    gx, gy = 90, 224
    c, s_ = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    hand.bone("lev_weapon_container", x=round(-(gx * c - gy * s_), 1), y=round(-(gx * s_ + gy * c), 1), rotation=tilt)
    hand.bone("fist")
    hand.slot("lev_weapon_container", display=-1)
    hand.slot("fist", displays=[image("hero/fist")])
    still(hand)
    arms.append(hand)

    hero = Armature("hero")
    hero.bone("root")
    hero.bone("shadow", "root")
    hero.bone("body", "root", y=-104)
    hero.bone("leg_far", "body", x=-26, y=0)
    hero.bone("leg_near", "body", x=26, y=0)
    hero.bone("torso", "body", y=4)
    hero.bone("head", "torso", x=6, y=-TORSO_H + 18)
    hero.bone("prav_ple4o", "torso", x=-66, y=-TORSO_H + 34)
    hero.bone("prav_arm", "prav_ple4o", y=64, rotation=8)
    hero.bone("shield", "prav_arm", x=-110, y=-60)  # a shield's top left: centred on the far hand
    hero.bone("lev_ple4o", "torso", x=62, y=-TORSO_H + 34)
    hero.bone("lev_arm", "lev_ple4o", y=64, rotation=-30)
    hero.bone("lev_palbci", "lev_arm", y=56)
    # draw order, back to front
    hero.slot("shadow", displays=[image("hero/shadow")])
    hero.slot("prav_ple4o", displays=[child("hero_prav_ple4o")])
    hero.slot("prav_arm", displays=[image("hero/forearm", pivot=(20, 6))])
    hero.slot("body", displays=[image("hero/hips", pivot=(55, 14))])
    hero.slot("leg_far", displays=[image("hero/leg", pivot=(30, 4))])
    hero.slot("leg_near", displays=[image("hero/leg", pivot=(30, 4))])
    hero.slot("torso", displays=[child("hero_torso")])
    hero.slot("shield", display=-1)
    hero.slot("head", displays=[child("hero_head")])
    hero.slot("lev_ple4o", displays=[child("hero_lev_ple4o")])
    hero.slot("lev_arm", displays=[image("hero/forearm", pivot=(20, 6))])
    hero.slot("lev_palbci", displays=[child("hero_lev_palbci")])

    sin = lambda p, k=1: math.sin(2 * math.pi * p * k)
    cos = lambda p, k=1: math.cos(2 * math.pi * p * k)

    def idle(duration, depth, arm_swing):
        return {
            "body": wave(duration, 4, lambda p: {"y": -104 + depth * (0.5 - 0.5 * cos(p))}),
            "torso": wave(duration, 4, lambda p: {"scaleY": 1 - 0.02 * (0.5 - 0.5 * cos(p)), "y": 4}),
            "head": wave(duration, 4, lambda p: {"rotation": 1.5 * sin(p), "y": -TORSO_H + 18 + depth * 0.3 * (0.5 - 0.5 * cos(p))}),
            "lev_arm": wave(duration, 4, lambda p: {"rotation": -30 + arm_swing * sin(p)}),
            "prav_arm": wave(duration, 4, lambda p: {"rotation": 8 - arm_swing * sin(p)}),
        }
    hero.animation("STANDING2", 2, 0, bones=idle(2, 5, 3))
    town = idle(2.4, 4, 2)
    town["lev_arm"] = wave(2.4, 4, lambda p: {"rotation": -12 + 2 * sin(p)})
    town["lev_ple4o"] = [{"time": 0, "rotation": 6}]
    hero.animation("STANDING_TOWN", 2.4, 0, bones=town)

    def gait(duration, legs, arms_, bounce, lean):
        return {
            "leg_near": wave(duration, 8, lambda p: {"rotation": legs * sin(p)}),
            "leg_far": wave(duration, 8, lambda p: {"rotation": -legs * sin(p)}),
            "body": wave(duration, 8, lambda p: {"y": -104 - bounce * abs(sin(p)), "rotation": lean}),
            "lev_ple4o": wave(duration, 8, lambda p: {"rotation": -arms_ * sin(p)}),
            "prav_ple4o": wave(duration, 8, lambda p: {"rotation": arms_ * sin(p)}),
            "head": wave(duration, 8, lambda p: {"rotation": -lean * 0.5 + 1.5 * sin(p, 2), "y": -TORSO_H + 18}),
        }
    hero.animation("GO", 0.8, 0, bones=gait(0.8, 24, 16, 8, 3))
    hero.animation("RUN", 0.5, 0, bones=gait(0.5, 38, 30, 14, 10))

    hero.animation("ATTACK_NORMAL", 0.7, 1, labels=[("STAKEHIT1", 0.45)], bones={
        "lev_ple4o": [{"time": 0, "rotation": 0, "ease": "out"}, {"time": 0.3, "rotation": -150, "ease": "in"},
                      {"time": 0.45, "rotation": 40, "ease": "out"}, {"time": 0.7, "rotation": 30}],
        "lev_arm": [{"time": 0, "rotation": -30}, {"time": 0.3, "rotation": -50, "ease": "in"},
                    {"time": 0.45, "rotation": -10}, {"time": 0.7, "rotation": -10}],
        "torso": [{"time": 0, "rotation": 0, "ease": "out"}, {"time": 0.3, "rotation": -8, "ease": "in"},
                  {"time": 0.45, "rotation": 10}, {"time": 0.7, "rotation": 8}],
        "body": [{"time": 0, "x": 0, "y": -104, "ease": "out"}, {"time": 0.3, "x": -12, "y": -100, "ease": "in"},
                 {"time": 0.45, "x": 30, "y": -104}, {"time": 0.7, "x": 26, "y": -104}],
        "leg_near": [{"time": 0, "rotation": 0}, {"time": 0.45, "rotation": -24}, {"time": 0.7, "rotation": -20}],
        "leg_far": [{"time": 0, "rotation": 0}, {"time": 0.45, "rotation": 18}, {"time": 0.7, "rotation": 16}],
    })
    # The way back from the blow to the stance.
    hero.animation("STAKEHIT1", 0.35, 1, bones={
        "lev_ple4o": [{"time": 0, "rotation": 30, "ease": "inOut"}, {"time": 0.35, "rotation": 0}],
        "lev_arm": [{"time": 0, "rotation": -10, "ease": "inOut"}, {"time": 0.35, "rotation": -30}],
        "torso": [{"time": 0, "rotation": 8, "ease": "inOut"}, {"time": 0.35, "rotation": 0}],
        "body": [{"time": 0, "x": 26, "ease": "inOut"}, {"time": 0.35, "x": 0}],
        "leg_near": [{"time": 0, "rotation": -20, "ease": "inOut"}, {"time": 0.35, "rotation": 0}],
        "leg_far": [{"time": 0, "rotation": 16, "ease": "inOut"}, {"time": 0.35, "rotation": 0}],
    })
    flash = [{"time": 0, "color": "#ffffff"}, {"time": 0.08, "color": "#ff7a6a"}, {"time": 0.4, "color": "#ffffff"}]
    hero.animation("TAKEHIT_NORMAL", 0.4, 1, bones={
        "body": [{"time": 0, "x": 0, "ease": "out"}, {"time": 0.1, "x": -28}, {"time": 0.4, "x": 0}],
        "torso": [{"time": 0, "rotation": 0, "ease": "out"}, {"time": 0.1, "rotation": -10}, {"time": 0.4, "rotation": 0}],
        "head": [{"time": 0, "rotation": 0, "ease": "out"}, {"time": 0.1, "rotation": -12}, {"time": 0.4, "rotation": 0}],
    }, slots={"torso": flash, "head": flash, "body": flash})
    hero.animation("LOSE", 1.0, 1, bones={
        "root": [{"time": 0, "rotation": 0, "y": 0, "ease": "in"}, {"time": 0.6, "rotation": -84, "x": -60, "y": -10, "ease": "out"},
                 {"time": 0.75, "rotation": -80, "x": -64, "y": -16, "ease": "in"}, {"time": 1.0, "rotation": -86, "x": -66, "y": -10}],
        "shadow": [{"time": 0, "rotation": 0}, {"time": 0.6, "rotation": 84, "x": -20}],
        "head": [{"time": 0, "rotation": 0}, {"time": 0.8, "rotation": 10}],
    }, slots={"torso": [{"time": 0, "color": "#ffffff"}, {"time": 1.0, "color": "#b0a0a0"}]})
    hero.animation("WIN", 1.2, 1, bones={
        "body": [{"time": 0, "y": -104, "ease": "out"}, {"time": 0.3, "y": -160, "ease": "in"},
                 {"time": 0.6, "y": -104, "ease": "out"}, {"time": 0.8, "y": -124, "ease": "in"}, {"time": 1.0, "y": -104}],
        "lev_ple4o": [{"time": 0, "rotation": 0, "ease": "out"}, {"time": 0.3, "rotation": -160}, {"time": 1.2, "rotation": -150}],
        "lev_arm": [{"time": 0, "rotation": -30}, {"time": 0.3, "rotation": 10}, {"time": 1.2, "rotation": 10}],
        "leg_near": [{"time": 0, "rotation": 0}, {"time": 0.3, "rotation": -20}, {"time": 0.6, "rotation": 0}],
        "leg_far": [{"time": 0, "rotation": 0}, {"time": 0.3, "rotation": 20}, {"time": 0.6, "rotation": 0}],
        "shadow": [{"time": 0, "scaleX": 1, "ease": "out"}, {"time": 0.3, "scaleX": 0.7, "ease": "in"}, {"time": 0.6, "scaleX": 1},
                   {"time": 0.8, "scaleX": 0.85}, {"time": 1.0, "scaleX": 1}],
        "head": [{"time": 0, "rotation": 0}, {"time": 0.3, "rotation": -6}, {"time": 1.2, "rotation": -4}],
    })
    return [hero] + arms


def cube_armatures(ds):
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    for n in range(1, 7):
        pips = "".join(f'<circle cx="{100 + x * 44}" cy="{96 + y * 44}" r="{19 if n == 1 else 15}" fill="{"#b3261e" if n == 1 else OUT}"/>'
                       f'<circle cx="{100 + x * 44 - 4}" cy="{96 + y * 44 - 5}" r="4" fill="#ffffff" opacity="0.35"/>'
                       for x, y in spots[n])
        body = (shape("M24 30 L40 14 H186 L186 160 L170 186 H24 Z", "#b9a478", 4) +
                shape("M14 24 Q14 14 24 14 H170 Q180 14 180 24 V168 Q180 178 170 178 H24 Q14 178 14 168 Z", "url(#ivory)", 4) +
                '<rect x="24" y="20" width="146" height="44" rx="14" fill="url(#shine)"/>' + pips)
        ds.picture(f"cube/face{n}", 200, 200, body)
    ds.picture("cube/shadow", 200, 50, '<ellipse cx="100" cy="25" rx="90" ry="18" fill="#000" opacity="0.4" filter="url(#soft)"/>')

    body = Armature("Cube/cube_body")
    body.bone("face")
    body.slot("face", displays=[image(f"cube/face{n}") for n in range(1, 7)])
    for n in range(1, 7):
        body.animation(f"lbl{n}", 0.12, 1, bones={"face": [{"time": 0, "scaleX": 0.94, "scaleY": 1.04, "ease": "out"},
                                                            {"time": 0.12, "scaleX": 1, "scaleY": 1}]},
                       slots={"face": [{"time": 0, "display": n - 1}]})
    cube = Armature("Cube/cube")
    cube.bone("shadow", y=84)
    cube.bone("body")
    cube.slot("shadow", displays=[image("cube/shadow")])
    cube.slot("body", displays=[child("Cube/cube_body")])
    # The toss: up, tumbling, two bounces; the faces tumble between the two labels.
    cube.animation("TOSS", 1.2, 1, labels=[("START_TOSSING", 0.05), ("STOP_TOSSING", 0.85)], bones={
        "body": [{"time": 0, "y": 0, "rotation": 0, "ease": "out"}, {"time": 0.35, "y": -170, "rotation": 300, "ease": "in"},
                 {"time": 0.7, "y": 0, "rotation": 600, "ease": "out"}, {"time": 0.85, "y": -40, "rotation": 690, "ease": "in"},
                 {"time": 1.0, "y": 0, "rotation": 720, "scaleY": 0.9, "scaleX": 1.06, "ease": "out"},
                 {"time": 1.2, "y": 0, "rotation": 720, "scaleY": 1, "scaleX": 1}],
        "shadow": [{"time": 0, "scaleX": 1, "ease": "out"}, {"time": 0.35, "scaleX": 0.5, "ease": "in"},
                   {"time": 0.7, "scaleX": 1, "ease": "out"}, {"time": 0.85, "scaleX": 0.85, "ease": "in"}, {"time": 1.0, "scaleX": 1}],
    })
    return [cube, body]


def zarkwell_set():
    ds = DataSet("Zarkwell")
    hero = hero_armatures(ds)
    ds.armatures += hero
    ds.armatures += cube_armatures(ds)
    ds.write()
    # The battle's own set "Zarkwell1": the hero's figure alone, drawn from the same atlas,
    # loaded with the battle and freed after it.
    with open(os.path.join(DATASETS, "Zarkwell1.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<dataset name="Zarkwell1" atlas="Zarkwell_atlas" version="1">\n')
        for a in hero:
            f.write(a.xml())
        f.write("</dataset>\n")


os.makedirs(DATASETS, exist_ok=True)
loading_set()
logo_set()
fade_set()
help_set()
zarkwell_set()
