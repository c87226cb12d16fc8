#!/usr/bin/env python3
"""Draws every item picture of the atlas "atlasItems" and writes its manifest.

    items.py VESSELS.xml USE_ITEMS.xml OUT_DIR

Equipment is drawn from layered templates per vessel family (blade, handle, head,
base, decor, rings...): each metal layer is drawn once per material with that
material's tones, so the layers stacked by the item texture cache make one item.
Every name the vessel templates can resolve to is written, with the variant counts
below; consumables get one picture each. The pictures go to OUT_DIR as SVG and the
manifest OUT_DIR/atlasItems.atlas lists them for zw-atlas.
"""
import math
import os
import re
import sys
import xml.etree.ElementTree as ET
import zlib

OUT = "#3a2412"
SW = 2.5

# light, mid, dark, shine; the pattern marks what tells the metal apart besides tone
MATERIALS = {
    "rusty_iron": ("#c49a78", "#8d5b3b", "#553220", "#e8c7a8", "rust"),
    "iron": ("#d2d2cc", "#94948e", "#5e5e5a", "#f4f4f0", None),
    "steel": ("#eef5fa", "#aebdca", "#6e7f8e", "#ffffff", None),
    "dwarven": ("#f6cf8e", "#c98038", "#7c4518", "#fff0c8", None),
    "mithril": ("#f7fcff", "#c8dcf0", "#8ca6c2", "#ffffff", "sparkle"),
    "damask": ("#cdd6e2", "#8394aa", "#4b586d", "#eef3f8", "waves"),
    "sun_alloy": ("#fff0a8", "#f2a932", "#b05c16", "#fffbe0", "sparkle"),
    "adamantite": ("#6f9a80", "#2f4e3e", "#15241c", "#b4f0d2", "sheen"),
}

# How many pictures each "{0}" family has (the count the item code expects by default);
# the armours' helmets share their armour's.
VARIANTS = {}
DEFAULT_VARIANTS = 3

SIZES = {"weapon": (90, 130), "shield": (110, 120), "armor": (110, 120), "helmet": (100, 72), "use": (120, 120)}

CLOTH = [("#7a4a26", "#4e2c12"), ("#3f6fa0", "#23425f"), ("#8a2e2a", "#561a16"), ("#4e7a3a", "#2c4a1e")]
LEATHER = [("#a0683a", "#603818"), ("#7a4e30", "#45281a"), ("#5e4a3a", "#35281e")]


def defs_metal(m):
    light, mid, dark, shine, _ = MATERIALS[m]
    return (f'<linearGradient id="metal" x1="0" y1="0" x2="1" y2="0.6"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.5" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>'
            f'<linearGradient id="metalV" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>')


def grad(id_, a, b, vertical=True):
    x2, y2 = ("0.3", "1") if vertical else ("1", "0.5")
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{a}"/>'
            f'<stop offset="1" stop-color="{b}"/></linearGradient>')


def shape(d, fill, sw=SW, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def pattern(m, clip_d):
    """The material's own marks drawn inside a shape."""
    kind = MATERIALS[m][4]
    light, mid, dark, shine, _ = MATERIALS[m]
    inner = ""
    if kind == "rust":
        # scattered over the whole canvas and thick along the middle, where blades run
        spots = [(0.3, 0.3, 4), (0.6, 0.55, 5), (0.4, 0.75, 3.5), (0.7, 0.2, 3), (0.25, 0.6, 2.5),
                 (0.36, 0.12, 3), (0.4, 0.45, 3.5), (0.34, 0.62, 2.5), (0.39, 0.28, 2), (0.42, 0.08, 2.5),
                 (0.5, 0.35, 3), (0.45, 0.9, 3), (0.8, 0.7, 4), (0.15, 0.4, 3.5)]
        inner = "".join(f'<circle cx="{x * 120:.0f}" cy="{y * 130:.0f}" r="{r}" fill="#a2461c" opacity="0.75"/>' for x, y, r in spots)
    elif kind == "waves":
        inner = "".join(f'<path d="M-10 {y} q10 -6 20 0 t20 0 t20 0 t20 0 t20 0 t20 0 t20 0" fill="none" '
                        f'stroke="{dark}" stroke-width="1.6" opacity="0.65"/>' for y in range(4, 140, 7))
    elif kind == "sparkle":
        inner = "".join(f'<path d="M{x} {y - 4} L{x + 1.2} {y - 1.2} L{x + 4} {y} L{x + 1.2} {y + 1.2} L{x} {y + 4} '
                        f'L{x - 1.2} {y + 1.2} L{x - 4} {y} L{x - 1.2} {y - 1.2} Z" fill="#ffffff" opacity="0.9"/>'
                        for x, y in [(30, 25), (62, 60), (44, 95), (80, 35), (20, 70)])
    elif kind == "sheen":
        inner = (f'<path d="M-10 40 L120 0 L120 14 L-10 54 Z" fill="{shine}" opacity="0.35"/>'
                 f'<path d="M-10 90 L120 50 L120 56 L-10 96 Z" fill="{shine}" opacity="0.25"/>')
    if not inner:
        return ""
    cid = "c" + str(zlib.crc32(clip_d.encode()))
    return f'<clipPath id="{cid}"><path d="{clip_d}"/></clipPath><g clip-path="url(#{cid})">{inner}</g>'


def metal_part(m, d, fill="url(#metal)"):
    return shape(d, fill) + pattern(m, d)


def shine_line(d, m, width=2):
    return f'<path d="{d}" fill="none" stroke="{MATERIALS[m][3]}" stroke-width="{width}" stroke-linecap="round" opacity="0.85"/>'


# --- weapons, 90 x 130, tip up, grip at the bottom --------------------------------
def sword_blade(kind, m):
    if kind == 1:  # broad bastard sword
        d = "M45 4 L56 20 L55 96 L35 96 L34 20 Z"
        return metal_part(m, d) + shine_line("M42 18 L41 92", m) + '<path d="M45 14 V92" stroke="%s" stroke-width="1.5" opacity="0.5"/>' % OUT
    if kind == 2:  # scimitar
        d = "M60 4 C74 30 70 70 52 96 L36 96 C52 70 58 40 50 14 Z"
        return metal_part(m, d) + shine_line("M55 14 C62 40 58 70 44 92", m)
    d = "M45 2 L52 14 L51 96 L39 96 L38 14 Z"  # long sword
    return metal_part(m, d) + shine_line("M42 14 L42 92", m, 1.6)


def sword_handle(n):
    guard = [("#8d8d88", "#55554f"), ("#e8c25a", "#9a6516"), ("#b07a4a", "#6a401e")][n - 1]
    grip = [("#6a3d1d", "#3e210d"), ("#8a2e2a", "#561a16"), ("#2f3e5a", "#1a2236")][n - 1]
    d = (grad("guard", *guard) + grad("grip", *grip))
    shapes = [shape("M41 104 H49 V122 H41 Z", "url(#grip)")]
    shapes += [f'<path d="M41 {y} L49 {y + 3}" stroke="{OUT}" stroke-width="1.2" opacity="0.6"/>' for y in range(106, 121, 4)]
    if n == 1:
        shapes.insert(0, shape("M18 96 H72 L68 104 H22 Z", "url(#guard)"))
    elif n == 2:
        shapes.insert(0, shape("M14 100 Q30 92 45 96 Q60 92 76 100 Q60 106 45 104 Q30 106 14 100 Z", "url(#guard)"))
    else:
        shapes.insert(0, shape("M22 95 H68 V104 H22 Z M20 92 L24 107 M70 92 L66 107", "url(#guard)"))
    shapes.append(shape("M45 120 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0", "url(#guard)"))
    return d, "".join(shapes)


def claws_blade(kind, m):
    parts = []
    for i, x in enumerate((30, 45, 60)):
        if kind == 1:
            d = f"M{x - 5} 70 C{x - 8} 40 {x - 2} 20 {x + 6} 6 C{x + 4} 24 {x + 5} 46 {x + 5} 70 Z"
        else:
            d = f"M{x - 5} 70 L{x - 3} 16 L{x} 2 L{x + 3} 16 L{x + 5} 70 Z"
        parts.append(metal_part(m, d))
    return "".join(parts)


def claws_handle(n):
    band, grip = [(("#8d5a30", "#4e2c12"), ("#5e3519", "#2f190a")), (("#8a2e2a", "#4a1410"), ("#3e2a1a", "#1e140a")),
                  (("#3f6fa0", "#1f3a58"), ("#2f2a26", "#141210"))][n - 1]
    d = grad("band", *band) + grad("grip", *grip)
    body = (shape("M18 66 H72 Q76 78 70 88 H20 Q14 78 18 66 Z", "url(#band)") +
            "".join(f'<circle cx="{x}" cy="77" r="3" fill="#e2b84f" stroke="{OUT}" stroke-width="1.2"/>' for x in (28, 45, 62)) +
            shape("M36 88 H54 V122 H36 Z", "url(#grip)") + shape("M32 118 H58 V126 H32 Z", "url(#band)"))
    return d, body


def club_handle(n):
    wood = [("#a8743e", "#5e3519"), ("#7a5634", "#3e2a16"), ("#c09060", "#7a5030")][n - 1]
    d = grad("wood", *wood)
    body = shape("M40 50 L50 50 L52 124 Q45 129 38 124 Z", "url(#wood)")
    body += f'<path d="M43 60 Q45 80 43 100" stroke="{OUT}" stroke-width="1" opacity="0.4" fill="none"/>'
    body += shape("M37 104 H53 V116 H37 Z", ["#5e3519", "#8a2e2a", "#2f5f94"][n - 1])
    return d, body


def club_head(n, m):
    if n == 3:  # a plain round head with bands
        d = "M45 10 C66 10 70 30 66 50 C62 64 28 64 24 50 C20 30 24 10 45 10 Z"
        body = metal_part(m, d) + shape("M24 30 Q45 38 66 30 M24 44 Q45 52 66 44", "none", 2)
    elif n == 1:  # flanged mace
        d = "M45 6 L64 24 L60 58 L45 66 L30 58 L26 24 Z"
        body = metal_part(m, d) + shape("M45 6 L45 66", "none", 1.5) + shape("M26 24 L64 24 M28 44 L62 44", "none", 1.5)
    else:  # spiked morning head
        spikes = "".join(shape(f"M{45 + 18 * math.cos(a):.1f} {36 + 18 * math.sin(a):.1f} L{45 + 30 * math.cos(a):.1f} "
                               f"{36 + 30 * math.sin(a):.1f} L{45 + 18 * math.cos(a + 0.35):.1f} {36 + 18 * math.sin(a + 0.35):.1f} Z",
                               "url(#metal)", 2) for a in [k * math.pi / 4 - math.pi / 2 for k in range(8)] if math.sin(a) < 0.7)
        d = "M45 14 m-21 22 a21 21 0 1 0 42 0 a21 21 0 1 0 -42 0"
        body = spikes + metal_part(m, d)
    return body + shine_line("M34 22 L32 40", m)


def dagger_handle(n):
    grip, guard = [(("#5e3519", "#2f190a"), ("#e8c25a", "#9a6516")), (("#2f3e5a", "#151c2a"), ("#b9b6ae", "#55524c")),
                   (("#8a2e2a", "#4a1410"), ("#b07a4a", "#6a401e"))][n - 1]
    d = grad("grip", *grip) + grad("guard", *guard)
    body = (shape("M28 92 H62 L58 99 H32 Z", "url(#guard)") + shape("M40 99 H50 V120 H40 Z", "url(#grip)") +
            shape("M45 123 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "url(#guard)"))
    return d, body


def dagger_blade(n, m):
    if n == 1:
        d = "M45 40 L54 52 L52 92 L38 92 L36 52 Z"
    elif n == 3:
        d = "M45 44 L50 60 L50 92 L40 92 L40 60 Z"
    else:
        d = "M47 38 C58 54 58 76 52 92 L38 92 C42 74 44 56 47 38 Z"
    return metal_part(m, d) + shine_line("M42 54 L41 88", m, 1.6)


# --- shields, 110 x 120 ------------------------------------------------------------
def buckler_base(n):
    face = [("#a0683a", "#5e3519"), ("#8a2e2a", "#4a1410"), ("#3f6fa0", "#1f3a58")][n - 1]
    d = grad("face", *face)
    body = shape("M55 8 m-50 52 a50 50 0 1 0 100 0 a50 50 0 1 0 -100 0", "url(#face)", 3)
    body += "".join(f'<path d="M55 60 L{55 + 46 * math.cos(a):.1f} {60 + 46 * math.sin(a):.1f}" stroke="{OUT}" '
                    f'stroke-width="1.2" opacity="0.35"/>' for a in [k * math.pi / 4 for k in range(8)])
    return d, body


def buckler_decor(m):
    rim = ('<path d="M55 8 m-50 52 a50 50 0 1 0 100 0 a50 50 0 1 0 -100 0 M55 16 m-42 44 a42 42 0 1 1 84 0 '
           'a42 42 0 1 1 -84 0" fill-rule="evenodd" fill="url(#metalV)" stroke="%s" stroke-width="2.5"/>' % OUT)
    boss = metal_part(m, "M55 42 m-18 18 a18 18 0 1 0 36 0 a18 18 0 1 0 -36 0")
    rivets = "".join(f'<circle cx="{55 + 46 * math.cos(a):.1f}" cy="{60 + 46 * math.sin(a):.1f}" r="2.6" fill="url(#metal)" '
                     f'stroke="{OUT}" stroke-width="1"/>' for a in [k * math.pi / 4 + 0.39 for k in range(8)])
    return rim + rivets + boss + shine_line("M46 50 Q48 46 52 45", m, 2.5)


HEATER = "M10 10 H100 V50 C100 85 78 104 55 116 C32 104 10 85 10 50 Z"


def heater_base(n):
    a, b = [("#b07a4a", "#6a401e"), ("#8a2e2a", "#4a1410"), ("#3f6fa0", "#1f3a58")][n - 1]
    d = grad("face", a, b)
    body = shape(HEATER, "url(#face)", 3)
    # a painted charge on the wood: a band, a chevron or a cross
    charge = ["M48 12 H62 V110 L55 114 L48 110 Z", "M12 64 L55 34 L98 64 L98 80 L55 50 L12 80 Z",
              "M48 12 H62 V50 H98 V64 H62 V110 L55 114 L48 110 V64 H12 V50 H48 Z"][n - 1]
    body += f'<path d="{charge}" fill="#e8d9a8" opacity="0.85"/>'
    body += "".join(f'<path d="M{x} 14 V100" stroke="{OUT}" stroke-width="1" opacity="0.25"/>' for x in (30, 80))
    return d, body


def heater_decor(m):
    rim = (f'<path d="{HEATER} M18 18 H92 V50 C92 80 73 96 55 106 C37 96 18 80 18 50 Z" fill-rule="evenodd" '
           f'fill="url(#metalV)" stroke="{OUT}" stroke-width="2.5"/>')
    boss = metal_part(m, "M55 44 m-12 12 a12 12 0 1 0 24 0 a12 12 0 1 0 -24 0")
    return rim + boss + shine_line("M16 16 H60", m, 2)


# --- armour: torso 110 x 120, helmets 100 x 72 --------------------------------------
TORSO = "M22 14 Q55 4 88 14 L100 34 L92 50 L90 112 Q55 120 20 112 L18 50 L10 34 Z"
HELMET = "M10 66 C8 30 28 6 50 6 C72 6 92 30 90 66 Z"


def studded_base(n):
    d = grad("leather", *LEATHER[n - 1])
    body = shape(TORSO, "url(#leather)", 3)
    body += f'<path d="M55 12 V114" stroke="{OUT}" stroke-width="1.5" opacity="0.5"/>'
    body += f'<path d="M20 70 Q55 80 90 70" stroke="{OUT}" stroke-width="1.5" fill="none" opacity="0.5"/>'
    return d, body


def studded_decor(n):
    colour = ["#e2b84f", "#c8c8c4", "#b07a4a"][n - 1]
    studs = []
    for y in range(24, 110, 14):
        for x in range(28, 90, 14):
            if n >= 2 and (x + y) % (14 * n):
                continue
            studs.append(f'<circle cx="{x}" cy="{y}" r="3" fill="{colour}" stroke="{OUT}" stroke-width="1.2"/>')
    belt = shape("M20 96 Q55 104 90 96 V104 Q55 112 20 104 Z", "#4e2c12", 2) + shape("M49 95 H61 V107 H49 Z", colour, 1.8)
    return "".join(studs) + belt


def studded_helmet_base(n):
    d = grad("leather", *LEATHER[n - 1])
    return d, shape(HELMET, "url(#leather)", 3) + shape("M8 60 H92 V70 H8 Z", "url(#leather)", 2.5)


def studded_helmet_decor(n):
    colour = ["#e2b84f", "#c8c8c4", "#b07a4a"][n - 1]
    return "".join(f'<circle cx="{x}" cy="65" r="2.6" fill="{colour}" stroke="{OUT}" stroke-width="1"/>' for x in range(16, 90, 12)) + \
        f'<path d="M50 8 V58" stroke="{colour}" stroke-width="3"/>'


def robe_base(n):
    cloth = [("#5a6fb8", "#2a3670"), ("#7a3e8a", "#3e1a4a"), ("#3e7a5a", "#1a4a30")][n - 1]
    d = grad("cloth", *cloth)
    body = shape("M24 12 Q55 2 86 12 L100 36 L90 48 L96 116 Q55 122 14 116 L20 48 L10 36 Z", "url(#cloth)", 3)
    body += shape("M40 10 L55 40 L70 10", "none", 2.5)
    body += f'<path d="M20 104 Q55 112 90 104" stroke="#e2b84f" stroke-width="4" fill="none"/>'
    body += f'<path d="M46 44 Q55 80 52 112 M64 44 Q60 80 66 112" stroke="{OUT}" stroke-width="1.2" fill="none" opacity="0.4"/>'
    return d, body


def robe_helmet(n):
    cloth = [("#5a6fb8", "#2a3670"), ("#7a3e8a", "#3e1a4a"), ("#3e7a5a", "#1a4a30")][n - 1]
    d = grad("cloth", *cloth)
    hood = "M6 70 C6 36 24 8 50 4 C76 8 94 36 94 70 L80 70 C78 44 66 26 50 26 C34 26 22 44 20 70 Z"
    return d, shape(hood, "url(#cloth)", 3) + shape("M50 4 C56 2 62 -2 70 2", "none", 2)


def chain_base(n):
    cloth = [("#8a6a4a", "#4e3a26"), ("#5e5a6a", "#35323e"), ("#8a2e2a", "#4a1410")][n - 1]
    return grad("cloth", *cloth), shape(TORSO, "url(#cloth)", 3)


def chain_rings(m):
    inner = "M24 22 Q55 14 86 22 L84 104 Q55 112 26 104 Z"
    rings = "".join(f'<path d="M{x} {y} a3 3 0 1 0 6 0" fill="none" stroke="{MATERIALS[m][2]}" stroke-width="1.2"/>'
                    for y in range(22, 110, 5) for x in range(22 + (y // 5 % 2) * 3, 88, 6))
    cid = "mail" + m
    return (shape(inner, "url(#metalV)", 2.5) + f'<clipPath id="{cid}"><path d="{inner}"/></clipPath>'
            f'<g clip-path="url(#{cid})">{rings}</g>' + pattern(m, inner))


def chain_helmet_base(n):
    cloth = [("#8a6a4a", "#4e3a26"), ("#5e5a6a", "#35323e"), ("#8a2e2a", "#4a1410")][n - 1]
    return grad("cloth", *cloth), shape(HELMET, "url(#cloth)", 3)


def chain_helmet_rings(m):
    coif = "M14 68 C12 34 30 12 50 12 C70 12 88 34 86 68 Z"
    rings = "".join(f'<path d="M{x} {y} a3 3 0 1 0 6 0" fill="none" stroke="{MATERIALS[m][2]}" stroke-width="1.2"/>'
                    for y in range(14, 70, 5) for x in range(12 + (y // 5 % 2) * 3, 90, 6))
    cid = "coif" + m
    return (shape(coif, "url(#metalV)", 2.5) + f'<clipPath id="{cid}"><path d="{coif}"/></clipPath>'
            f'<g clip-path="url(#{cid})">{rings}</g>')


def plate_base(m):
    plates = metal_part(m, TORSO, "url(#metalV)")
    plates += shape("M10 34 L22 14 L34 18 L28 44 L18 50 Z", "url(#metal)", 2)
    plates += shape("M100 34 L88 14 L76 18 L82 44 L92 50 Z", "url(#metal)", 2)
    plates += shape("M20 80 Q55 90 90 80", "none", 2) + shape("M20 96 Q55 106 90 96", "none", 2)
    plates += shine_line("M40 24 Q34 50 38 74", m, 3)
    return plates


def plate_decor(n):
    trim = ["#e2b84f", "#8a2e2a", "#2f5f94"][n - 1]
    return (f'<path d="M22 14 Q55 4 88 14" fill="none" stroke="{trim}" stroke-width="5"/>'
            f'<path d="M55 10 V112" stroke="{trim}" stroke-width="4"/>'
            + shape("M45 40 H65 L62 60 L55 66 L48 60 Z", trim, 2))


def plate_helmet_base(m):
    helm = metal_part(m, HELMET, "url(#metalV)")
    helm += shape("M18 40 H82 V48 H18 Z", "#2a1a10", 1.5)  # the visor slit
    return helm + shine_line("M24 26 Q34 12 48 10", m, 3)


def plate_helmet_decor(n):
    if n == 1:
        plume = shape("M50 6 C40 -2 56 -6 64 2 C72 -6 80 4 70 12 C62 8 56 8 50 6 Z", "#8a2e2a", 2)
        return f'<g transform="translate(0,7)">{plume}</g>' + shape("M46 6 H54 V18 H46 Z", "#e2b84f", 1.5)
    if n == 3:
        return shape("M20 30 C10 20 12 8 24 12 C22 20 24 26 28 30 Z M80 30 C90 20 88 8 76 12 C78 20 76 26 72 30 Z", "#efe6cf", 2)
    return shape("M44 0 H56 L58 18 H42 Z", "#e2b84f", 2)


# --- artifacts (whole pictures, no material) ---------------------------------------
def gold():
    return grad("gold", "#fff0a8", "#b0701a") + grad("iron", "#e0e0dc", "#6a6a66") + grad("wood", "#a8743e", "#5e3519")


def artifact(name):
    g = gold()
    if name.startswith("art_axe"):
        n = int(name[-1])
        head = "M50 10 C76 12 86 30 84 54 C72 46 60 46 52 52 Z" if n != 2 else "M50 8 L86 20 L80 50 L52 46 Z"
        extra = ""
        if n == 1:  # the axe of dice: two dice set in the blade
            extra = (shape("M62 22 h12 v12 h-12 Z", "#fff8e8", 1.5) + '<circle cx="68" cy="28" r="2" fill="%s"/>' % OUT +
                     shape("M66 38 h10 v10 h-10 Z", "#fff8e8", 1.5) + '<circle cx="69" cy="41" r="1.5" fill="%s"/><circle cx="73" cy="45" r="1.5" fill="%s"/>' % (OUT, OUT))
        if n == 3:  # gemmed
            extra = shape("M68 26 l6 6 l-6 6 l-6 -6 Z", "#43c1d7", 1.5) + shape("M60 40 l4 4 l-4 4 l-4 -4 Z", "#e0a3ff", 1.2)
        fill = "url(#iron)" if n != 2 else "url(#gold)"
        return g, (shape("M42 6 H50 V126 H42 Z", "url(#wood)") + shape(head, fill) +
                   shape("M42 10 C20 14 12 30 14 48 C24 42 34 42 42 46 Z", fill) + extra +
                   shape("M40 100 H52 V110 H40 Z", "url(#gold)", 1.5))
    if name.startswith("art_dagger"):
        n = int(name[-1])
        if n == 2:  # the skeleton key: a bone hilt and a key bit
            return g, (shape("M40 36 H50 V92 H40 Z", "url(#iron)") + shape("M50 46 H60 V52 H56 V58 H50 Z", "url(#iron)", 1.8) +
                       shape("M30 92 H60 V98 H30 Z", "#efe6cf") + shape("M41 98 H49 V118 H41 Z", "#efe6cf") +
                       shape("M45 120 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0", "#efe6cf"))
        return g, (shape("M45 30 C58 48 58 74 52 92 L38 92 C36 70 38 50 45 30 Z", "#7a3ea0") +
                   shine_line("M44 46 Q42 70 42 88", "mithril", 2) + shape("M26 92 H64 L60 100 H30 Z", "url(#gold)") +
                   shape("M40 100 H50 V120 H40 Z", "#2a1a3a") + shape("M45 124 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "#e0a3ff"))
    if name == "art_hammer1":
        return g, (shape("M41 30 H49 V126 H41 Z", "url(#wood)") + shape("M18 10 H72 V42 H18 Z", "#5a4a6a") +
                   shape("M22 14 H68 V20 H22 Z", "#8a7aa0", 1.5) + shape("M40 18 l5 -4 l5 4 l-5 14 Z", "#e0a3ff", 1.5) +
                   shape("M38 96 H52 V106 H38 Z", "url(#gold)", 1.5))
    if name == "art_sword1":
        return g, (shape("M45 2 L54 16 L53 94 L37 94 L36 16 Z", "#4a2a3a") + shine_line("M42 16 L41 90", "damask", 1.6) +
                   '<path d="M45 18 V90" stroke="#ff3300" stroke-width="2" opacity="0.8"/>' +
                   shape("M14 94 Q45 84 76 94 Q45 104 14 94 Z", "#2a1a2a") + shape("M41 100 H49 V120 H41 Z", "#5e1a16") +
                   shape("M45 122 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0", "#ff3300"))
    # shields: thorns, greed, luck, bash, void, skull
    n = int(name[-1])
    faces = {1: ("#4e7a3a", "#1e3a14"), 2: ("#fff0a8", "#b0701a"), 3: ("#7ac05a", "#2f6a1e"),
             4: ("#8d8d88", "#45453f"), 5: ("#3a2356", "#120a1e"), 6: ("#efe6cf", "#9a8a6a")}
    g += grad("face", *faces[n])
    body = shape(HEATER, "url(#face)", 3)
    if n == 1:
        body += "".join(shape(f"M{x} {y} l6 -10 l4 10 Z", "#c9d27a", 1.2) for x, y in [(24, 40), (70, 44), (40, 76), (60, 92), (30, 60), (76, 70)])
        body += shape("M20 30 C40 50 70 40 90 60 M24 80 C44 60 70 90 86 84", "none", 3)
    elif n == 2:
        body += "".join(shape(f"M{x} {y} m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0", "url(#gold)", 1.8) for x, y in [(40, 44), (66, 50), (52, 74)])
    elif n == 3:
        leaf = "M0 0 C-14 -16 -20 -2 0 0 Z"
        body += "".join(f'<g transform="translate(55,56) rotate({a})">{shape(leaf, "#2f6a1e", 2)}</g>' for a in (0, 90, 180, 270))
    elif n == 4:
        body += "".join(shape(f"M{x} {y} m-7 0 l7 -12 l7 12 Z", "url(#iron)", 1.5) for x, y in [(34, 40), (76, 40), (55, 64), (55, 30)])
    elif n == 5:
        body += ('<circle cx="55" cy="56" r="26" fill="#000"/><circle cx="55" cy="56" r="26" fill="none" stroke="#e0a3ff" '
                 'stroke-width="3" opacity="0.8"/><circle cx="55" cy="56" r="16" fill="none" stroke="#7a3ea0" stroke-width="2"/>')
    else:
        body += (shape("M35 58 C28 24 82 24 75 58 L68 66 V76 H42 V66 Z", "#fff8e8", 2) +
                 f'<ellipse cx="46" cy="50" rx="6" ry="7" fill="{OUT}"/><ellipse cx="64" cy="50" rx="6" ry="7" fill="{OUT}"/>')
    body += heater_decor_plain()
    return g, body


def heater_decor_plain():
    return (f'<path d="{HEATER} M16 16 H94 V50 C94 82 74 98 55 108 C36 98 16 82 16 50 Z" fill-rule="evenodd" '
            f'fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>')


# --- consumables, 120 x 120 --------------------------------------------------------
def potion(liquid, size, stopper="#8d5a30", label=None):
    s = size
    flask = (f"M{60 - 8 * s} {24} H{60 + 8 * s} V{40} C{60 + 34 * s} {52} {60 + 38 * s} {80} {60 + 30 * s} {100} "
             f"C{60 + 20 * s} {114} {60 - 20 * s} {114} {60 - 30 * s} {100} C{60 - 38 * s} {80} {60 - 34 * s} {52} {60 - 8 * s} {40} Z")
    liquid_d = (f"M{60 - 35 * s} {72} C{60 - 15 * s} {64} {60 + 15 * s} {80} {60 + 35 * s} {72} "
                f"C{60 + 36 * s} {90} {60 + 24 * s} {110} {60} {110} C{60 - 24 * s} {110} {60 - 36 * s} {90} {60 - 35 * s} {72} Z")
    cid = "fl" + str(zlib.crc32(repr((liquid, size)).encode()))
    return grad("liq", liquid[0], liquid[1]), (
            shape(flask, "#e6f4f6", 3) +
            f'<clipPath id="{cid}"><path d="{flask}"/></clipPath><path d="{liquid_d}" fill="url(#liq)" clip-path="url(#{cid})"/>'
            + shape(flask, "none", 3) +
            f'<ellipse cx="{60 - 16 * s}" cy="70" rx="{5 * s}" ry="14" fill="#ffffff" opacity="0.7"/>' +
            shape(f"M{60 - 11 * s} 10 H{60 + 11 * s} V26 H{60 - 11 * s} Z", stopper, 2.5) +
            (label or ""))


def scroll(seal, glyph):
    body = (shape("M22 26 H96 V98 H22 Z", "#f0dcaa", 3) +
            shape("M16 18 Q16 10 26 10 H100 Q108 10 108 18 Q108 26 100 26 H26 Q16 26 16 18 Z", "#e6cf97", 2.5) +
            shape("M14 102 Q14 94 24 94 H96 Q104 94 104 102 Q104 110 96 110 H24 Q14 110 14 102 Z", "#e6cf97", 2.5) +
            "".join(f'<path d="M32 {y} H86" stroke="#8a6a3a" stroke-width="2" opacity="0.6"/>' for y in (40, 50, 60)) +
            glyph + shape("M84 84 m-12 0 a12 12 0 1 0 24 0 a12 12 0 1 0 -24 0", seal, 2.5))
    return body


def die_glyph(colour, n):
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[n]
    return (shape("M40 58 h30 v30 h-30 Z", colour, 2.5) +
            "".join(f'<circle cx="{55 + x * 8}" cy="{73 + y * 8}" r="3" fill="{OUT}"/>' for x, y in spots))


def use_item(texture):
    name = texture.split("/")[-1]
    m = re.match(r"elixir_health(\d)", name)
    if m:
        n = int(m.group(1))
        return potion(("#ff7a5a", "#9a140c"), 0.7 + n * 0.06, "#8d5a30" if n < 4 else "#e2b84f",
                          shape("M42 84 h36 v10 h-36 Z", "#e2b84f", 1.5) if n >= 3 else "")
    m = re.match(r"elixir_(defense|strength|health)_buff", name)
    if m:
        colours = {"defense": ("#9ac0ff", "#1f4a9a"), "strength": ("#ffb15a", "#a0400c"), "health": ("#ff9ad0", "#a01a5a")}
        return potion(colours[m.group(1)], 0.95, "#e2b84f",
                          '<path d="M60 66 l5 10 l10 1 l-8 7 l3 10 l-10 -6 l-10 6 l3 -10 l-8 -7 l10 -1 Z" fill="#fff8d8" '
                          f'stroke="{OUT}" stroke-width="1.5"/>')
    m = re.match(r"scroll_ice_dice(\d)", name)
    if m:
        return "", scroll("#43c1d7", die_glyph("#cfefff", int(m.group(1))))
    m = re.match(r"scroll_stun(\d)", name)
    if m:
        n = int(m.group(1))
        stars = "".join(f'<path d="M{44 + k * 14} {74 - (k % 2) * 8} l3 6 l7 1 l-5 5 l1 7 l-6 -3 l-6 3 l1 -7 l-5 -5 l7 -1 Z" '
                        f'fill="#e2b84f" stroke="{OUT}" stroke-width="1.2"/>' for k in range(n))
        return "", scroll("#7a3ea0", stars)
    scrolls = {"scroll_acid_dice": ("#93d23a", "#c8f08a"), "scroll_stone_dice": ("#8a8276", "#c8c0b4"),
               "scroll_flame_dice": ("#ff5a1a", "#ffd27a")}
    if name in scrolls:
        seal, face = scrolls[name]
        return "", scroll(seal, die_glyph(face, 5))
    food = {
        "apple": shape("M60 34 C30 20 14 50 24 80 C34 108 52 104 60 98 C68 104 86 108 96 80 C106 50 90 20 60 34 Z", "#d23a1e", 3) +
                 shape("M60 34 C58 24 60 16 66 10", "none", 3) + shape("M64 22 C74 10 88 14 90 18 C82 26 72 28 64 22 Z", "#4e8a2a", 2) +
                 '<ellipse cx="40" cy="52" rx="7" ry="12" fill="#fff" opacity="0.5"/>',
        "nail": shape("M30 26 H90 V38 H30 Z", "#9a9a96", 2.5) + shape("M54 38 H66 L62 100 L60 110 L58 100 Z", "#b4b4ae", 2.5),
        "feather": shape("M92 14 C50 24 28 60 24 102 C44 80 70 62 92 14 Z", "#f4f0e6", 2.5) +
                   shape("M90 16 C60 46 40 76 20 110", "none", 2.5),
        "gemball": '<circle cx="60" cy="60" r="38" fill="#7a3ea0" stroke="%s" stroke-width="3"/>' % OUT +
                   '<circle cx="60" cy="60" r="26" fill="#e0a3ff" opacity="0.6"/><circle cx="48" cy="46" r="9" fill="#fff" opacity="0.8"/>',
        "bread": shape("M14 78 C14 40 106 40 106 78 C106 92 14 92 14 78 Z", "#d8a05a", 3) +
                 "".join(f'<path d="M{x} 56 l10 14" stroke="{OUT}" stroke-width="2.5"/>' for x in (34, 54, 74)),
        "egg": shape("M60 16 C34 16 24 60 30 82 C36 104 84 104 90 82 C96 60 86 16 60 16 Z", "#f6ecd8", 3) +
               '<ellipse cx="48" cy="46" rx="6" ry="12" fill="#fff" opacity="0.8"/>',
        "fish": shape("M14 60 C34 32 76 32 92 60 C76 88 34 88 14 60 Z", "#7aa8c8", 3) + shape("M92 60 L110 42 L110 78 Z", "#5a88a8", 2.5) +
                '<circle cx="32" cy="56" r="4" fill="%s"/>' % OUT,
        "meat": shape("M24 40 C44 14 98 24 96 60 C94 92 50 100 30 80 C18 68 16 52 24 40 Z", "#b4442a", 3) +
                shape("M40 50 C54 40 76 44 80 60", "none", 3) + shape("M86 82 L106 104 M100 96 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "#f6ecd8", 3),
        "sweetroll": shape("M16 72 C16 44 104 44 104 72 C104 90 16 90 16 72 Z", "#e0a860", 3) +
                     shape("M24 60 C40 40 80 40 96 60 C80 52 40 52 24 60 Z", "#fff8ec", 2) +
                     '<path d="M40 70 C50 62 70 62 80 70" stroke="%s" stroke-width="2" fill="none"/>' % OUT,
    }
    if name in food:
        return "", food[name]
    raise SystemExit(f"items.py: no picture for the consumable texture {texture}")


# --- resolving the templates --------------------------------------------------------
def equipment_picture(name):
    """(size kind, defs, body) for one resolved equipment texture name."""
    folder, base = name.split("/")[1], name.split("/")[2]
    mat = next((m for m in MATERIALS if base.endswith("_" + m)), None)
    stem = base[:-len(mat) - 1] if mat else base
    num = lambda s: int(re.search(r"(\d+)", s).group(1))
    md = defs_metal(mat) if mat else defs_metal("iron")
    if folder == "swords":
        if stem.startswith("swords_blade"):
            return "weapon", md, sword_blade(num(stem[len("swords_blade"):]), mat)
        d, b = sword_handle(num(stem))
        return "weapon", d, b
    if folder == "claws":
        if "blade" in stem:
            return "weapon", md, claws_blade(num(stem[len("claws_blade"):]), mat)
        d, b = claws_handle(num(stem))
        return "weapon", d, b
    if folder == "club1":
        if "head" in stem:
            return "weapon", md, club_head(num(stem), mat)
        d, b = club_handle(num(stem))
        return "weapon", d, b
    if folder == "daggers":
        if "blade" in stem:
            return "weapon", md, dagger_blade(num(stem), mat)
        d, b = dagger_handle(num(stem))
        return "weapon", d, b
    if folder == "buckler1":
        if "decor" in stem:
            return "shield", md, buckler_decor(mat)
        d, b = buckler_base(num(stem))
        return "shield", d, b
    if folder == "heatershield1":
        if "decor" in stem:
            return "shield", md, heater_decor(mat)
        d, b = heater_base(num(stem))
        return "shield", d, b
    if folder == "armor_studded_leather1":
        helmet = "helmet" in stem
        if "decor" in stem:
            n = num(stem.replace("studded_leather_1", ""))
            return ("helmet", "", studded_helmet_decor(n)) if helmet else ("armor", "", studded_decor(n))
        n = num(stem.replace("studded_leather_1", ""))
        d, b = studded_helmet_base(n) if helmet else studded_base(n)
        return ("helmet" if helmet else "armor"), d, b
    if folder == "armor_robe":
        n = num(stem)
        d, b = robe_helmet(n) if "helmet" in stem else robe_base(n)
        return ("helmet" if "helmet" in stem else "armor"), d, b
    if folder == "armor_chainmail":
        helmet = "helmet" in stem
        if "rings" in stem:
            return ("helmet", md, chain_helmet_rings(mat)) if helmet else ("armor", md, chain_rings(mat))
        d, b = chain_helmet_base(num(stem)) if helmet else chain_base(num(stem))
        return ("helmet" if helmet else "armor"), d, b
    if folder == "armor_plate":
        helmet = "helmet" in stem
        if "decor" in stem:
            n = num(stem)
            return ("helmet", "", plate_helmet_decor(n)) if helmet else ("armor", "", plate_decor(n))
        return ("helmet", md, plate_helmet_base(mat)) if helmet else ("armor", md, plate_base(mat))
    if folder == "artifacts":
        d, b = artifact(stem)
        return ("shield" if "shield" in stem else "weapon"), d, b
    raise SystemExit(f"items.py: no template for {name}")


def expand(template, count):
    names = [template]
    if "{material}" in template:
        names = [n.replace("{material}", m, 1) for n in names for m in MATERIALS]
    if "{0}" in template:
        names = [n.replace("{0}", str(v)) for n in names for v in range(1, count + 1)]
    return names


def texture_names(vessels_path):
    names = []
    for vessel in ET.parse(vessels_path).getroot().iter("vessel"):
        templates = [t.get("name") for t in vessel.findall("textures/texture")]
        templates += [t.get("name") for t in vessel.findall("attachedItems/attachedItem/textures/texture")]
        for t in templates:
            family = t.split("/")[1]
            for n in expand(t, VARIANTS.get(family, DEFAULT_VARIANTS)):
                if n not in names:
                    names.append(n)
    return names


def write_svg(path, kind, defs, body):
    w, h = SIZES[kind]
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<defs>{defs}</defs>{body}</svg>\n')


def main():
    vessels, use_items, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    lines = ["# atlasItems: written by art/items/items.py"]
    for name in texture_names(vessels):
        kind, defs, body = equipment_picture(name)
        file = name.replace("/", "__") + ".svg"
        write_svg(os.path.join(out, file), kind, defs, body)
        lines.append(f"{name} {file}")
    for row in ET.parse(use_items).getroot().iter("useItem"):
        name = row.get("textureName")
        if any(l.startswith(name + " ") for l in lines):
            continue
        defs, body = use_item(name)
        file = name.replace("/", "__") + ".svg"
        write_svg(os.path.join(out, file), "use", defs, body)
        lines.append(f"{name} {file}")
    with open(os.path.join(out, "atlasItems.atlas"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
