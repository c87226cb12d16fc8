#!/usr/bin/env python3
"""Draws the town, the shop and the inventory, and rigs the town's armatures.

    town_art.py WORK_DIR MEDIA_DIR

Writes into WORK_DIR, for rsvg-convert and zw-atlas:
  town_bg.svg, town_glow.svg         the town's two lone pictures (the glow is drawn
                                     at double scale, additively, by the screen);
  town1/ town2/ town3/               the pictures of the data sets "town1" (the
                                     buildings "town_main" and the speech bubbles
                                     "town_phrases"), "town2" (the spiral of light
                                     "town_bg_spiral_container") and "town3" (the hooded
                                     stranger "entity"), each with NAME_atlas.atlas;
  shopScreen/ inventoryScreen/       the two screens' atlases with their lists;
and the data sets themselves as MEDIA_DIR/anim/town1.xml, town2.xml, town3.xml.
Units are design pixels of the 960 x 640 grid; y grows downwards.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from armature_xml import Armature, image  # noqa: E402
from svg_art import BACK_DEFS, FONT, MATERIALS, OUT, Drawing, back_button, grain, rivet, rrect, write  # noqa: E402

WORK, MEDIA = sys.argv[1], sys.argv[2]

DEFS = MATERIALS + """<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#141a33"/><stop offset="0.5" stop-color="#3c2a48"/><stop offset="0.78" stop-color="#8a4a44"/><stop offset="1" stop-color="#c9814a"/></linearGradient>
<linearGradient id="hillFar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a2a3e"/><stop offset="1" stop-color="#241a28"/></linearGradient>
<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a3a26"/><stop offset="1" stop-color="#1e160e"/></linearGradient>
<linearGradient id="cobble" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8f7a5a"/><stop offset="1" stop-color="#4a3a28"/></linearGradient>
<linearGradient id="cloak" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#4d4660"/><stop offset="1" stop-color="#17131f"/></linearGradient>
<linearGradient id="cloakLight" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#6a6184"/><stop offset="1" stop-color="#2c2538"/></linearGradient>
<linearGradient id="wall" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#d9c08e"/><stop offset="1" stop-color="#9a7c50"/></linearGradient>
<linearGradient id="roofRed" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#c0523a"/><stop offset="1" stop-color="#6e2418"/></linearGradient>
<linearGradient id="roofBlue" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#5d7fa8"/><stop offset="1" stop-color="#2a3c5c"/></linearGradient>
<linearGradient id="roofGreen" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#6e8f4a"/><stop offset="1" stop-color="#34461e"/></linearGradient>
<linearGradient id="stone" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#b8b0a0"/><stop offset="1" stop-color="#6a6458"/></linearGradient>
<linearGradient id="leather" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#5a3a22"/><stop offset="1" stop-color="#2c1a0e"/></linearGradient>
<linearGradient id="green" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#9fe07a"/><stop offset="0.5" stop-color="#3f9d2e"/><stop offset="1" stop-color="#1f5c16"/></linearGradient>
<linearGradient id="red" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#ff9a7a"/><stop offset="0.5" stop-color="#d23a1e"/><stop offset="1" stop-color="#7d1a0c"/></linearGradient>
<linearGradient id="steel" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#eef2f4"/><stop offset="0.5" stop-color="#a9b3ba"/><stop offset="1" stop-color="#626c74"/></linearGradient>
<radialGradient id="window" cx="0.5" cy="0.6" r="0.6"><stop offset="0" stop-color="#fff3b0"/><stop offset="0.6" stop-color="#ffc24a"/><stop offset="1" stop-color="#d0701c"/></radialGradient>
<radialGradient id="warm" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd77a" stop-opacity="0.9"/><stop offset="0.5" stop-color="#ff9a3a" stop-opacity="0.35"/><stop offset="1" stop-color="#ff7a20" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.7"/></radialGradient>
<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="blur8" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="8"/></filter>
"""

art = Drawing(WORK, DEFS, "art/town/town_art.py")


def label(x, y, words, size, fill="#ffffbd", anchor="middle"):
    return (f'<text x="{x + 2}" y="{y + 2}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="#000" opacity="0.5">{words}</text>'
            f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{OUT}" stroke-width="2" paint-order="stroke">{words}</text>')


# ----------------------------------------------------------------------------------
# The town: a dusk sky, far hills, a cobbled square where the hero and the stranger
# stand; the buildings rise into view on the armature "town_main" over it.

def town_background():
    rnd = random.Random(11)
    stars = "".join(f'<circle cx="{rnd.uniform(0, 960):.0f}" cy="{rnd.uniform(0, 260):.0f}" '
                    f'r="{rnd.uniform(0.8, 2.2):.1f}" fill="#fff6d0" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>'
                    for _ in range(70))
    hills = ('<path d="M0 360 Q120 300 240 330 T480 310 T720 335 T960 300 V460 H0 Z" fill="url(#hillFar)"/>'
             '<path d="M0 400 Q160 360 300 385 T620 370 T960 380 V470 H0 Z" fill="#2a1f22"/>')
    moon = ('<circle cx="800" cy="110" r="60" fill="url(#warm)" opacity="0.5"/>'
            '<circle cx="800" cy="110" r="34" fill="#f6e6b8"/><circle cx="812" cy="102" r="30" fill="#1d1f38" opacity="0.55"/>')
    stones = []
    for row in range(7):
        y = 470 + row * 26
        off = (row % 2) * 30
        for col in range(-1, 17):
            x = col * 60 + off + rnd.uniform(-4, 4)
            stones.append(f'<rect x="{x:.0f}" y="{y}" width="54" height="22" rx="8" fill="url(#cobble)" '
                          f'stroke="#2a1e12" stroke-width="2" opacity="{0.55 + row * 0.05:.2f}"/>')
    ground = ('<path d="M0 455 Q480 430 960 455 V640 H0 Z" fill="url(#ground)"/>' + "".join(stones) +
              '<path d="M0 455 Q480 430 960 455" stroke="#6a5030" stroke-width="4" fill="none"/>')
    lamp = lambda x: (f'<rect x="{x - 4}" y="330" width="8" height="130" fill="url(#woodDark)" stroke="{OUT}" stroke-width="2"/>'
                      f'<circle cx="{x}" cy="326" r="40" fill="url(#warm)"/>'
                      f'<rect x="{x - 12}" y="310" width="24" height="30" rx="4" fill="url(#window)" stroke="{OUT}" stroke-width="2.5"/>'
                      f'<path d="M{x - 15} 310 L{x} 298 L{x + 15} 310 Z" fill="url(#iron)" stroke="{OUT}" stroke-width="2"/>')
    body = ('<rect width="960" height="640" fill="url(#dusk)"/>' + stars + moon + hills + ground +
            lamp(70) + lamp(890) + '<rect width="960" height="640" fill="url(#vignette)"/>')
    art.lone_picture("town_bg.svg", 960, 640, body)


def town_glow():
    body = ('<rect width="480" height="320" fill="#000"/>'
            '<ellipse cx="240" cy="190" rx="230" ry="150" fill="url(#warm)"/>')
    art.lone_picture("town_glow.svg", 480, 320, body)


def building(kind, w, h, roof):
    """One house of the square, its foot at the bottom centre of its picture."""
    windows = []
    cols = max(1, int(w // 70))
    for c in range(cols):
        cx = w / (cols + 1) * (c + 1)
        for ry in (0.58, 0.78):
            windows.append(f'<rect x="{cx - 12:.0f}" y="{h * ry - 14:.0f}" width="24" height="28" rx="10" '
                           f'fill="url(#window)" stroke="{OUT}" stroke-width="2.5"/>'
                           f'<path d="M{cx:.0f} {h * ry - 14:.0f} V{h * ry + 14:.0f} M{cx - 12:.0f} {h * ry:.0f} H{cx + 12:.0f}" '
                           f'stroke="{OUT}" stroke-width="1.5"/>')
    wall_top = h * 0.42
    if kind == "tower":
        roof_path = f"M{w * 0.08} {wall_top} L{w / 2} 4 L{w * 0.92} {wall_top} Z"
    else:
        roof_path = f"M4 {wall_top + 6} L{w * 0.25} 10 H{w * 0.75} L{w - 4} {wall_top + 6} Z"
    beams = "".join(f'<path d="M{x:.0f} {wall_top} V{h - 4}" stroke="#5a3a1e" stroke-width="5" opacity="0.8"/>'
                    for x in (w * 0.12, w * 0.88))
    chimney = (f'<rect x="{w * 0.68:.0f}" y="14" width="18" height="{wall_top - 10:.0f}" fill="url(#stone)" '
               f'stroke="{OUT}" stroke-width="2.5"/>' if kind == "house" else "")
    return (chimney +
            f'<rect x="{w * 0.08:.0f}" y="{wall_top:.0f}" width="{w * 0.84:.0f}" height="{h - wall_top - 2:.0f}" '
            f'fill="url(#wall)" stroke="{OUT}" stroke-width="3"/>' + beams + "".join(windows) +
            f'<path d="M{w / 2 - 14:.0f} {h - 2} V{h - 40} Q{w / 2:.0f} {h - 54} {w / 2 + 14:.0f} {h - 40} V{h - 2} Z" '
            f'fill="url(#woodDark)" stroke="{OUT}" stroke-width="2.5"/>'
            f'<path d="{roof_path}" fill="url(#{roof})" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="{roof_path}" fill="url(#shine)" opacity="0.25"/>')


HOUSES = [  # name, kind, width, height, roof, foot x, foot y
    ("town/house_left", "house", 210, 250, "roofRed", 150, 470),
    ("town/tower", "tower", 150, 330, "roofBlue", 330, 455),
    ("town/hall", "hall", 260, 280, "roofGreen", 520, 450),
    ("town/house_right", "house", 200, 240, "roofRed", 720, 462),
    ("town/tower_right", "tower", 120, 290, "roofBlue", 865, 470),
]


def town_main(atlas, ds):
    a = Armature("town_main")
    rise = {}
    for i, (name, kind, w, h, roof, fx, fy) in enumerate(HOUSES):
        atlas.picture(name, w, h, building(kind, w, h, roof))
        bone = name.split("/")[1]
        a.bone(bone, x=fx, y=fy)
        a.slot(bone, displays=[image(name, pivot=(w / 2, h))])
        start = 0.12 * i
        rise[bone] = [{"time": 0, "x": fx, "y": fy + h + 40, "ease": "step"},
                      {"time": start, "x": fx, "y": fy + h + 40, "ease": "out"},
                      {"time": start + 0.9, "x": fx, "y": fy - 8, "ease": "inOut"},
                      {"time": start + 1.1, "x": fx, "y": fy}]
    a.animation("TOWN_START", 1.8, 1, bones=rise)
    ds.append(a)


def spiral(atlas, ds):
    arms = []
    for k in range(5):
        pts = []
        for i in range(60):
            t = i / 59
            ang = k * 2 * math.pi / 5 + t * 3.4
            r = 20 + t * 300
            pts.append(f"{320 + math.cos(ang) * r:.1f} {320 + math.sin(ang) * r:.1f}")
        arms.append(f'<path d="M{" L".join(pts)}" stroke="#ffd77a" stroke-width="{14 - k}" fill="none" '
                    f'stroke-linecap="round" opacity="0.28" filter="url(#soft)"/>'
                    f'<path d="M{" L".join(pts)}" stroke="#fff3c0" stroke-width="3" fill="none" opacity="0.35"/>')
    atlas.picture("town/spiral", 640, 640, '<circle cx="320" cy="320" r="300" fill="url(#warm)" opacity="0.35"/>' + "".join(arms))
    a = Armature("town_bg_spiral_container")
    a.bone("spiral", x=480, y=300)
    a.slot("spiral", displays=[image("town/spiral", pivot=(320, 320))])
    a.animation("SPIRAL_ROTATION", 24, 0, bones={"spiral": [
        {"time": 0, "x": 480, "y": 300, "rotation": 0}, {"time": 24, "x": 480, "y": 300, "rotation": 360}]})
    ds.append(a)


def bubble(w, h, tail_x, tail_left):
    """A dark speech bubble with a gold rim with its tail at the bottom, pointing at the speaker."""
    tx = tail_x
    tip = tx - 34 if tail_left else tx + 34
    path = (f"M24 6 H{w - 24} Q{w - 6} 6 {w - 6} 24 V{h - 44} Q{w - 6} {h - 26} {w - 24} {h - 26} "
            f"H{tx + 20} L{tip} {h - 4} L{tx - 20} {h - 26} H24 Q6 {h - 26} 6 {h - 44} V24 Q6 6 24 6 Z")
    return (f'<path d="{path}" fill="#000" opacity="0.35" transform="translate(4,5)" filter="url(#soft)"/>'
            f'<path d="{path}" fill="#24160c" fill-opacity="0.92" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="{path}" fill="none" stroke="url(#gold)" stroke-width="2.5" stroke-linejoin="round" transform="translate(0,0)"/>'
            f'<path d="M22 14 H{w - 22}" stroke="#fff3c0" stroke-width="2" opacity="0.25" stroke-linecap="round"/>')


def phrases(atlas, ds):
    # The texts are drawn in gold into pictures of 227.45 x 61.5 (the hero's) and
    # 250.25 x 80 (his); their top left corners sit on the speech bones, which centre
    # them in the bodies of the bubbles. A bubble is pivoted at the tip of its tail.
    hw, hh = 270, 112
    mw, mh = 300, 136
    atlas.picture("town/bubble_hero", hw, hh, bubble(hw, hh, 70, True))
    atlas.picture("town/bubble_stranger", mw, mh, bubble(mw, mh, mw - 80, False))
    hero_pivot, stranger_pivot = (70 - 34, hh), (mw - 80 + 34, mh)

    def text_corner(w, h, pivot, tw, th):
        # the body spans 6 .. w - 6 across and 6 .. h - 26 down (see bubble)
        cx, cy = w / 2, (6 + h - 26) / 2
        return round(cx - pivot[0] - tw / 2, 3), round(cy - pivot[1] - th / 2, 3)

    hx, hy = text_corner(hw, hh, hero_pivot, 227.45, 61.5)
    mx, my = text_corner(mw, mh, stranger_pivot, 250.25, 80)
    a = Armature("town_phrases")
    # The bubbles stand by the heads: the hero's beside his helmet, its tail at his
    # face, so his helmet stays in view; the stranger's over his hood.
    hero_at, stranger_at = (445, 262), (650, 250)
    a.bone("hero_bubble", x=hero_at[0], y=hero_at[1])
    a.bone("hero_speech", parent="hero_bubble", x=hx, y=hy)
    a.bone("hooded_bubble", x=stranger_at[0], y=stranger_at[1])
    a.bone("hodeed_man_speech", parent="hooded_bubble", x=mx, y=my)
    a.slot("hero_bubble", displays=[image("town/bubble_hero", pivot=hero_pivot)])
    a.slot("hero_speech", display=-1)
    a.slot("hooded_bubble", displays=[image("town/bubble_stranger", pivot=stranger_pivot)])
    a.slot("hodeed_man_speech", display=-1)

    def pop(bone, x, y, t0, t1):
        return {bone: [{"time": 0, "x": x, "y": y, "scaleX": 0, "scaleY": 0, "ease": "step"},
                       {"time": t0, "x": x, "y": y, "scaleX": 0.2, "scaleY": 0.2, "ease": "out"},
                       {"time": t0 + 0.22, "x": x, "y": y, "scaleX": 1.08, "scaleY": 1.08, "ease": "inOut"},
                       {"time": t0 + 0.34, "x": x, "y": y, "scaleX": 1, "scaleY": 1},
                       {"time": t1, "x": x, "y": y - 6, "scaleX": 1, "scaleY": 1, "ease": "in"},
                       {"time": t1 + 0.3, "x": x, "y": y - 20, "scaleX": 0.9, "scaleY": 0.9}]}

    def fade(slot, t0, t1):
        return {slot: [{"time": 0, "alpha": 0, "ease": "step"}, {"time": t0, "alpha": 0},
                       {"time": t0 + 0.15, "alpha": 1}, {"time": t1, "alpha": 1}, {"time": t1 + 0.3, "alpha": 0}]}

    bones = {**pop("hero_bubble", *hero_at, 0, 2.4), **pop("hooded_bubble", *stranger_at, 2.6, 6.0)}
    slots = {**fade("hero_bubble", 0, 2.4), **fade("hero_speech", 0, 2.4),
             **fade("hooded_bubble", 2.6, 6.0), **fade("hodeed_man_speech", 2.6, 6.0)}
    a.animation("TOWN_PHRASE", 6.3, 1, labels=[("HOODED_MAN_PHRASE", 2.6)], bones=bones, slots=slots)
    ds.append(a)


def entity(atlas, ds):
    """The hooded stranger: a tall cloaked figure, face hidden but for two pale eyes."""
    atlas.picture("entity/cloak", 180, 250,
                  '<path d="M90 6 Q150 20 160 120 Q172 200 176 246 H4 Q8 200 20 120 Q30 20 90 6 Z" fill="url(#cloak)" '
                  f'stroke="{OUT}" stroke-width="3"/>'
                  '<path d="M90 20 Q100 120 96 246" stroke="#0d0a12" stroke-width="4" fill="none" opacity="0.7"/>'
                  '<path d="M40 246 Q50 170 60 120 M140 246 Q130 170 124 120" stroke="#6a6184" stroke-width="3" fill="none" opacity="0.5"/>'
                  '<path d="M20 236 Q90 226 160 236" stroke="#c9a24a" stroke-width="4" fill="none" opacity="0.8"/>')
    atlas.picture("entity/hood", 130, 140,
                  '<path d="M65 4 Q124 10 124 80 Q124 130 100 136 H30 Q6 130 6 80 Q6 10 65 4 Z" fill="url(#cloakLight)" '
                  f'stroke="{OUT}" stroke-width="3"/>'
                  '<path d="M65 34 Q104 40 100 96 Q96 122 65 124 Q34 122 30 96 Q26 40 65 34 Z" fill="#07050a"/>'
                  '<ellipse cx="50" cy="82" rx="7" ry="4" fill="#bff4ff"/><ellipse cx="80" cy="82" rx="7" ry="4" fill="#bff4ff"/>'
                  '<ellipse cx="50" cy="82" rx="16" ry="10" fill="#7fe0ff" opacity="0.25" filter="url(#soft)"/>'
                  '<ellipse cx="80" cy="82" rx="16" ry="10" fill="#7fe0ff" opacity="0.25" filter="url(#soft)"/>')
    atlas.picture("entity/arm", 60, 150,
                  '<path d="M14 6 Q46 0 52 30 L56 120 Q40 132 20 122 L6 30 Q6 10 14 6 Z" fill="url(#cloakLight)" '
                  f'stroke="{OUT}" stroke-width="3"/>'
                  '<ellipse cx="38" cy="132" rx="13" ry="15" fill="#d8d0c4" stroke="#3a2412" stroke-width="2.5"/>')
    atlas.picture("entity/staff", 40, 360,
                  f'<rect x="15" y="40" width="10" height="318" rx="4" fill="url(#woodDark)" stroke="{OUT}" stroke-width="2.5"/>'
                  '<circle cx="20" cy="26" r="18" fill="#7fe0ff" opacity="0.35" filter="url(#soft)"/>'
                  f'<path d="M20 4 L32 24 L20 44 L8 24 Z" fill="#bff4ff" stroke="{OUT}" stroke-width="2.5"/>')
    a = Armature("entity")
    a.bone("root")
    a.bone("body", parent="root", y=-4)
    a.bone("arm_back", parent="body", x=-52, y=-200)
    a.bone("staff", parent="arm_back", x=-10, y=110)
    a.bone("head", parent="body", x=0, y=-236)
    a.bone("arm_front", parent="body", x=48, y=-196)
    a.slot("arm_back", displays=[image("entity/arm", pivot=(30, 10))])
    a.slot("staff", displays=[image("entity/staff", pivot=(20, 120))])
    a.slot("body", displays=[image("entity/cloak", pivot=(90, 250))])
    a.slot("head", displays=[image("entity/hood", pivot=(65, 100))])
    a.slot("arm_front", displays=[image("entity/arm", pivot=(30, 10), scaleX=-1)])

    def k(t, **v):
        return {"time": t, **v}

    sx = {"x": 0}
    a.animation("STANDING_TOWN", 2.4, 0, bones={
        "body": [k(0, y=-4, scaleY=1, ease="inOut"), k(1.2, y=-4, scaleY=1.015, ease="inOut"), k(2.4, y=-4, scaleY=1)],
        "head": [k(0, x=0, y=-236, rotation=0, ease="inOut"), k(1.2, x=0, y=-240, rotation=-2, ease="inOut"),
                 k(2.4, x=0, y=-236, rotation=0)],
        "arm_front": [k(0, x=48, y=-196, rotation=0, ease="inOut"), k(1.2, x=48, y=-198, rotation=3, ease="inOut"),
                      k(2.4, x=48, y=-196, rotation=0)]})
    gestures = [  # a raised hand, a nod, a shake of the head, the staff lifted
        {"arm_front": [k(0, x=48, y=-196, rotation=0, ease="out"), k(0.35, x=48, y=-196, rotation=-70, ease="inOut"),
                       k(0.9, x=48, y=-196, rotation=-60, ease="inOut"), k(1.3, x=48, y=-196, rotation=0)],
         "head": [k(0, x=0, y=-236, rotation=0), k(0.4, x=0, y=-238, rotation=4), k(1.3, x=0, y=-236, rotation=0)]},
        {"head": [k(0, x=0, y=-236, rotation=0, ease="inOut"), k(0.25, x=0, y=-228, rotation=6, ease="inOut"),
                  k(0.5, x=0, y=-238, rotation=-2, ease="inOut"), k(0.75, x=0, y=-229, rotation=6, ease="inOut"),
                  k(1.1, x=0, y=-236, rotation=0)]},
        {"head": [k(0, x=0, y=-236, rotation=0, ease="inOut"), k(0.2, x=-5, y=-236, rotation=-8, ease="inOut"),
                  k(0.45, x=5, y=-236, rotation=8, ease="inOut"), k(0.7, x=-4, y=-236, rotation=-6, ease="inOut"),
                  k(1.0, x=0, y=-236, rotation=0)],
         "arm_front": [k(0, x=48, y=-196, rotation=0), k(0.5, x=48, y=-196, rotation=-25), k(1.0, x=48, y=-196, rotation=0)]},
        {"arm_back": [k(0, x=-52, y=-200, rotation=0, ease="out"), k(0.4, x=-52, y=-214, rotation=-12, ease="inOut"),
                      k(0.9, x=-52, y=-214, rotation=-10, ease="in"), k(1.3, x=-52, y=-200, rotation=0)],
         "body": [k(0, y=-4, scaleY=1), k(0.4, y=-8, scaleY=1.03), k(1.3, y=-4, scaleY=1)]},
    ]
    for i, bones in enumerate(gestures, 1):
        a.animation(f"ARTICULATION{i}", 1.3 if i != 2 else 1.1, 1, bones=bones)
    del sx
    ds.append(a)


def write_dataset(name, armatures):
    path = os.path.join(MEDIA, "anim", name + ".xml")
    text = (f'<?xml version="1.0" encoding="UTF-8"?>\n<dataset name="{name}" atlas="{name}_atlas" version="1">\n'
            + "".join(a.xml() for a in armatures) + "</dataset>\n")
    write(path, text)


# ----------------------------------------------------------------------------------
# The shop and the inventory: a dark panelled wall, a parchment list well on the left
# or right, a stat board, wooden tabs with a glyph, rows of parchment.

def panel_wall(w, h, seed):
    planks = "".join(f'<rect x="{x}" y="0" width="120" height="{h}" fill="url(#{"wood" if (x // 120) % 2 else "woodDark"})" '
                     f'opacity="0.9"/>{grain(x + 4, 0, 112, h, 9, seed + x)}'
                     f'<path d="M{x} 0 V{h}" stroke="#1a0e06" stroke-width="3"/>' for x in range(0, w, 120))
    return f'<rect width="{w}" height="{h}" fill="#2b1a0e"/>' + planks + f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>'


def well(x, y, w, h):
    return (f'<rect x="{x - 8}" y="{y - 8}" width="{w + 16}" height="{h + 16}" rx="16" fill="url(#woodDark)" '
            f'stroke="{OUT}" stroke-width="3"/>'
            f'<rect x="{x - 3}" y="{y - 3}" width="{w + 6}" height="{h + 6}" rx="12" fill="none" stroke="url(#gold)" stroke-width="3"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#1c120a"/>'
            + rivet(x - 1, y - 1) + rivet(x + w + 1, y - 1) + rivet(x - 1, y + h + 1) + rivet(x + w + 1, y + h + 1))


def board(x, y, w, h):
    return (f'<rect x="{x + 5}" y="{y + 7}" width="{w}" height="{h}" rx="16" fill="#000" opacity="0.4" filter="url(#soft)"/>'
            + rrect(x, y, w, h, 16, "url(#leather)") +
            f'<rect x="{x + 8}" y="{y + 8}" width="{w - 16}" height="{h - 16}" rx="10" fill="none" stroke="url(#gold)" stroke-width="2.5"/>')


def tab(w, h, glyph):
    return (f'<rect x="6" y="8" width="{w - 10}" height="{h - 10}" rx="16" fill="#000" opacity="0.4" filter="url(#soft)"/>'
            + rrect(3, 3, w - 9, h - 9, 16, "url(#wood)") + grain(8, 8, w - 20, h - 20, 3, w * h) +
            rrect(9, 9, w - 21, h - 21, 11, "none", stroke="url(#gold)", sw=2.5) +
            f'<rect x="12" y="10" width="{w - 27}" height="{(h - 20) * 0.4:.0f}" rx="9" fill="url(#shine)" opacity="0.3"/>'
            + f'<g transform="translate({(w - 6) / 2},{(h - 6) / 2})">{glyph}</g>')


def tab_highlight(w, h):
    return (f'<rect x="3" y="3" width="{w - 9}" height="{h - 9}" rx="16" fill="#ffd77a" opacity="0.22"/>'
            f'<rect x="5" y="5" width="{w - 13}" height="{h - 13}" rx="14" fill="none" stroke="#fff0a0" stroke-width="4" opacity="0.8"/>')


def g(path, fill, scale=1.0):
    return (f'<g transform="scale({scale})"><path d="{path}" fill="#000" opacity="0.35" transform="translate(3,4)"/>'
            f'<path d="{path}" fill="{fill}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/></g>')


SWORD = "M-4 -40 L4 -40 L6 14 L18 14 L18 22 L5 22 L5 38 L-5 38 L-5 22 L-18 22 L-18 14 L-6 14 Z"
SHIELD = "M0 -38 Q22 -30 32 -32 Q34 10 0 38 Q-34 10 -32 -32 Q-22 -30 0 -38 Z"
ARMOR = "M-14 -36 L14 -36 L34 -24 L30 0 L20 -4 L22 36 L-22 36 L-20 -4 L-30 0 L-34 -24 Z"
POTION = "M-8 -38 H8 V-20 Q30 -8 30 14 Q30 38 0 38 Q-30 38 -30 14 Q-30 -8 -8 -20 Z"
TYPE_GLYPHS = {"weapons": (SWORD, "url(#steel)"), "shields": (SHIELD, "url(#roofBlue)"),
               "armor": (ARMOR, "url(#iron)"), "other": (POTION, "url(#red)")}


def arrow(up, colour):
    path = "M0 -14 L14 4 H5 V14 H-5 V4 H-14 Z" if up else "M0 14 L14 -4 H5 V-14 H-5 V-4 H-14 Z"
    return (f'<g transform="translate(16,16)"><path d="{path}" fill="#000" opacity="0.4" transform="translate(1.5,2)"/>'
            f'<path d="{path}" fill="{colour}" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/></g>')


def equip_mark():
    check = "M-14 0 L-5 -8 L-2 -2 L10 -16 L16 -10 L-2 12 Z"
    return (f'<circle cx="22" cy="22" r="19" fill="url(#green)" stroke="{OUT}" stroke-width="3"/>'
            f'<path d="{check}" transform="translate(22,23)" fill="#fff" stroke="{OUT}" stroke-width="2"/>')


def row_bg(w, h):
    return (f'<rect x="4" y="6" width="{w - 6}" height="{h - 6}" rx="14" fill="#000" opacity="0.45" filter="url(#soft)"/>'
            + rrect(2, 2, w - 6, h - 6, 14, "url(#wood)") + grain(6, 6, w - 14, h - 14, 4, w + h) +
            f'<rect x="8" y="8" width="{w - 18}" height="{h - 18}" rx="10" fill="none" stroke="#c9a24a" stroke-width="2" opacity="0.7"/>')


def row_highlight(w, h):
    return (f'<rect x="2" y="2" width="{w - 6}" height="{h - 6}" rx="14" fill="#ffd77a" opacity="0.2"/>'
            f'<rect x="4" y="4" width="{w - 10}" height="{h - 10}" rx="12" fill="none" stroke="#fff0a0" stroke-width="4"/>')


def trade_button(w, h, colour, glyph):
    coin = (f'<circle cx="0" cy="0" r="17" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>'
            f'<circle cx="0" cy="0" r="10" fill="none" stroke="#9a6516" stroke-width="2"/>')
    return (f'<rect x="5" y="7" width="{w - 8}" height="{h - 8}" rx="16" fill="#000" opacity="0.4" filter="url(#soft)"/>'
            + rrect(3, 3, w - 8, h - 8, 16, f"url(#{colour})") +
            f'<rect x="9" y="7" width="{w - 20}" height="{(h - 16) * 0.4:.0f}" rx="10" fill="url(#shine)" opacity="0.4"/>'
            + f'<g transform="translate({w / 2 - 14},{h / 2 - 2})">{coin}</g>'
            + f'<g transform="translate({w / 2 + 14},{h / 2 - 2}) scale(0.55)">{g(glyph, "#fff")}</g>')


PLUS = "M-9 -30 H9 V-9 H30 V9 H9 V30 H-9 V9 H-30 V-9 H-9 Z"
MINUS = "M-30 -9 H30 V9 H-30 Z"


def word_tab(w, h, words, size):
    return tab(w, h, label(0, size * 0.34, words, size))


def shop_atlas():
    a = art.atlas("shopScreen", "shopScreen")
    bg = panel_wall(960, 640, 5) + well(20, 141, 670, 446) + board(706, 128, 242, 500)
    a.picture("shop/bg", 960, 640, bg)
    for name, words, size in (("buy_items", ("Buy", "Купить"), 40), ("sell_items", ("Sell", "Продать"), 40)):
        for suffix, word in zip(("_eng", "_rus"), words):
            a.picture(f"shop/button_{name}{suffix}", 160, 96, word_tab(160, 96, word, size if suffix == "_eng" else 32))
        a.picture(f"shop/{name}_highlight", 160, 96, tab_highlight(160, 96))
    for name, (path, fill) in TYPE_GLYPHS.items():
        a.picture(f"shop/button_{name}", 104, 96, tab(104, 96, g(path, fill, 0.8)))
    a.picture("shop/tab_highlight", 104, 96, tab_highlight(104, 96))
    a.picture("shop/button_back", 110, 96, back_button(110, 96, 96), BACK_DEFS)
    a.picture("shop/item_place_bg", 638, 120, row_bg(638, 120))
    a.picture("shop/item_highlight", 638, 120, row_highlight(638, 120))
    a.picture("shop/item_equip", 44, 44, equip_mark())
    a.picture("shop/button_item_buy", 110, 84, trade_button(110, 84, "green", PLUS))
    a.picture("shop/button_item_sell", 110, 84, trade_button(110, 84, "red", MINUS))
    a.picture("shop/arrow_up", 32, 32, arrow(True, "#01cc33"))
    a.picture("shop/arrow_down", 32, 32, arrow(False, "#ff3300"))
    a.write()


def inventory_atlas():
    a = art.atlas("inventoryScreen", "inventoryScreen")
    bg = panel_wall(960, 640, 9) + well(330, 135, 610, 444) + board(14, 112, 302, 516)
    a.picture("inventory/inventory_bg", 960, 640, bg)
    for name, (path, fill) in TYPE_GLYPHS.items():
        a.picture(f"inventory/button_{name}", 104, 96, tab(104, 96, g(path, fill, 0.8)))
    a.picture("inventory/tab_highlight", 104, 96, tab_highlight(104, 96))
    a.picture("inventory/button_back", 110, 96, back_button(110, 96, 96), BACK_DEFS)
    a.picture("inventory/road", 260, 44,
              '<ellipse cx="130" cy="24" rx="126" ry="18" fill="#000" opacity="0.35" filter="url(#soft)"/>'
              f'<ellipse cx="130" cy="20" rx="122" ry="16" fill="url(#cobble)" stroke="{OUT}" stroke-width="3"/>'
              + "".join(f'<ellipse cx="{x}" cy="{y}" rx="14" ry="5" fill="#a89070" stroke="#4a3a28" stroke-width="1.5"/>'
                        for x, y in ((50, 18), (90, 26), (130, 16), (170, 25), (210, 18))))
    a.picture("inventory/item_place_bg", 578, 93, row_bg(578, 93))
    a.picture("inventory/item_highlight", 578, 93, row_highlight(578, 93))
    a.picture("inventory/item_equip", 44, 44, equip_mark())
    a.picture("inventory/arrow_up", 32, 32, arrow(True, "#01cc33"))
    a.picture("inventory/arrow_down", 32, 32, arrow(False, "#ff3300"))
    a.write()


town_background()
town_glow()
t1 = art.atlas("town1", "town1_atlas")
sets = []
town_main(t1, sets)
phrases(t1, sets)
t1.write()
write_dataset("town1", sets)
t2 = art.atlas("town2", "town2_atlas")
sets = []
spiral(t2, sets)
t2.write()
write_dataset("town2", sets)
t3 = art.atlas("town3", "town3_atlas")
sets = []
entity(t3, sets)
t3.write()
write_dataset("town3", sets)
shop_atlas()
inventory_atlas()
