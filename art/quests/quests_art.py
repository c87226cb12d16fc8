#!/usr/bin/env python3
"""Draws the quest journal, the quest board and the teleport's pictures.

    quests_art.py WORK_DIR

Writes into WORK_DIR, for zw-atlas, one folder per atlas with its SVG pictures and its
list NAME.atlas:
  questsScreen/       the journal: its page, the two titles per language, the
                      challenges tab, the two quest seals, the info and cancel buttons,
                      the chalice of the challenges page;
  questGiverScreen/   the town's quest board: the board, its title per language, the
                      notice seal, the info and accept buttons;
  teleportScreen/     the valley strip (seamless every 960 units), the shade laid over
                      it, the teleport button per language, the castle shield, the ankh
                      and the dotted trail between two towns.
Units are design pixels of the 960 x 640 grid; y grows downwards.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from svg_art import FONT, MATERIALS, OUT, Drawing, grain, rivet, rrect  # noqa: E402

WORK = sys.argv[1]

DEFS = MATERIALS + """<linearGradient id="goldDeep" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#f3d27a"/><stop offset="0.5" stop-color="#c8902c"/><stop offset="1" stop-color="#7a4a0e"/></linearGradient>
<linearGradient id="parchmentEdge" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8cf98"/><stop offset="1" stop-color="#b99258"/></linearGradient>
<linearGradient id="green" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#9fe07a"/><stop offset="0.5" stop-color="#3f9d2e"/><stop offset="1" stop-color="#1f5c16"/></linearGradient>
<linearGradient id="red" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#ff9a7a"/><stop offset="0.5" stop-color="#d23a1e"/><stop offset="1" stop-color="#7d1a0c"/></linearGradient>
<linearGradient id="blue" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#a8e4f2"/><stop offset="0.5" stop-color="#3c8fb4"/><stop offset="1" stop-color="#1c4a66"/></linearGradient>
<linearGradient id="crimson" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#e0645a"/><stop offset="0.5" stop-color="#9c1f24"/><stop offset="1" stop-color="#520c10"/></linearGradient>
<linearGradient id="violet" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#8a64b0"/><stop offset="0.5" stop-color="#4e2f72"/><stop offset="1" stop-color="#26123c"/></linearGradient>
<linearGradient id="ribbon" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b8443a"/><stop offset="0.55" stop-color="#8a2520"/><stop offset="1" stop-color="#5a1310"/></linearGradient>
<linearGradient id="stone" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#cfc6b2"/><stop offset="1" stop-color="#7a7262"/></linearGradient>
<linearGradient id="roofBlue" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#5d7fa8"/><stop offset="1" stop-color="#2a3c5c"/></linearGradient>
<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.7"/></radialGradient>
<radialGradient id="glowGold" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff2b0" stop-opacity="0.9"/><stop offset="0.45" stop-color="#ffc850" stop-opacity="0.35"/><stop offset="1" stop-color="#ff9a20" stop-opacity="0"/></radialGradient>
<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="blur6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
<filter id="blur18" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="18"/></filter>
"""

art = Drawing(WORK, DEFS, "art/quests/quests_art.py")


# ----------------------------------------------------------------------------------
# Shared shapes

def words(x, y, text, size, fill="url(#gold)", anchor="middle", stroke=OUT, sw=3):
    return (f'<text x="{x + 3}" y="{y + 4}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="#000" opacity="0.5">{text}</text>'
            f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" paint-order="stroke">{text}</text>')


def plank_wall(w, h, seed):
    planks = "".join(f'<rect x="{x}" y="0" width="120" height="{h}" fill="url(#{"wood" if (x // 120) % 2 else "woodDark"})" '
                     f'opacity="0.9"/>{grain(x + 4, 0, 112, h, 9, seed + x)}'
                     f'<path d="M{x} 0 V{h}" stroke="#1a0e06" stroke-width="3"/>' for x in range(0, w, 120))
    return f'<rect width="{w}" height="{h}" fill="#2b1a0e"/>' + planks


def parchment_sheet(x, y, w, h, seed):
    """A sheet with a ragged edge, a little stain and a faint ruled margin."""
    rnd = random.Random(seed)
    pts = []
    step = 24
    for i in range(0, w + 1, step):
        pts.append((x + i, y + rnd.uniform(-3, 3)))
    for j in range(step, h + 1, step):
        pts.append((x + w + rnd.uniform(-3, 3), y + j))
    for i in range(w - step, -1, -step):
        pts.append((x + i, y + h + rnd.uniform(-3, 3)))
    for j in range(h - step, 0, -step):
        pts.append((x + rnd.uniform(-3, 3), y + j))
    d = "M" + " L".join(f"{px:.1f} {py:.1f}" for px, py in pts) + " Z"
    stains = "".join(f'<ellipse cx="{rnd.uniform(x + 80, x + w - 80):.0f}" cy="{rnd.uniform(y + 60, y + h - 60):.0f}" '
                     f'rx="{rnd.uniform(50, 110):.0f}" ry="{rnd.uniform(30, 60):.0f}" fill="#b08848" opacity="0.07" '
                     f'filter="url(#blur18)"/>' for _ in range(4))
    fibres = "".join(f'<path d="M{rnd.uniform(x + 20, x + w - 120):.0f} {rnd.uniform(y + 20, y + h - 20):.0f} '
                     f'q{rnd.uniform(20, 50):.0f} {rnd.uniform(-4, 4):.0f} {rnd.uniform(60, 110):.0f} {rnd.uniform(-3, 3):.0f}" '
                     f'stroke="#9a7440" stroke-width="1.2" fill="none" opacity="0.12"/>' for _ in range(40))
    stains += fibres
    return (f'<path d="{d}" fill="#000" opacity="0.5" transform="translate(6,9)" filter="url(#soft)"/>'
            f'<path d="{d}" fill="url(#parchment)" stroke="{OUT}" stroke-width="3"/>' + stains +
            f'<path d="{d}" fill="none" stroke="#a07a40" stroke-width="10" opacity="0.18"/>')


def round_button(size, fill, glyph):
    """A round plate with a gold rim and a white glyph: the info, cancel and accept buttons."""
    c = size / 2
    r = c - 6
    return (f'<circle cx="{c + 2}" cy="{c + 4}" r="{r}" fill="#000" opacity="0.45" filter="url(#soft)"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
            f'<circle cx="{c}" cy="{c}" r="{r - 7}" fill="{fill}" stroke="{OUT}" stroke-width="2.5"/>'
            f'<ellipse cx="{c}" cy="{c - r * 0.42}" rx="{r * 0.6}" ry="{r * 0.3}" fill="url(#shine)" opacity="0.55"/>'
            f'<g transform="translate({c},{c})">{glyph}</g>')


def glyph(path, fill="#fff8e0"):
    return (f'<path d="{path}" fill="#000" opacity="0.35" transform="translate(2,3)"/>'
            f'<path d="{path}" fill="{fill}" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/>')


INFO = ("M-5 -8 H6 V14 H10 V19 H-9 V14 H-5 V-3 H-9 V-8 Z "
        "M0 -22 A6 6 0 1 1 0 -10 A6 6 0 1 1 0 -22 Z")
CROSS = "M-17 -11 L-11 -17 L0 -6 L11 -17 L17 -11 L6 0 L17 11 L11 17 L0 6 L-11 17 L-17 11 L-6 0 Z"
CHECK = "M-19 -1 L-12 -8 L-4 1 L13 -17 L20 -10 L-4 15 Z"


def info_button():
    return round_button(84, "url(#blue)", glyph(INFO))


def remove_button():
    return round_button(84, "url(#red)", glyph(CROSS))


def accept_button():
    return round_button(84, "url(#green)", glyph(CHECK))


def title_ribbon(w, h, text, size):
    """A red ribbon with swallow-tailed ends and gold letters."""
    m = h * 0.5
    tail = (f'<path d="M6 {h * 0.22} H70 V{h - 4} H6 L28 {m + h * 0.12} Z" fill="#5a1310" stroke="{OUT}" stroke-width="3"/>'
            f'<path d="M{w - 6} {h * 0.22} H{w - 70} V{h - 4} H{w - 6} L{w - 28} {m + h * 0.12} Z" fill="#5a1310" '
            f'stroke="{OUT}" stroke-width="3"/>')
    body = (f'<path d="M44 6 Q{w / 2} -4 {w - 44} 6 V{h - 18} Q{w / 2} {h - 28} 44 {h - 18} Z" fill="url(#ribbon)" '
            f'stroke="{OUT}" stroke-width="3"/>'
            f'<path d="M54 14 Q{w / 2} 5 {w - 54} 14" stroke="url(#gold)" stroke-width="3" fill="none"/>'
            f'<path d="M54 {h - 26} Q{w / 2} {h - 35} {w - 54} {h - 26}" stroke="url(#gold)" stroke-width="3" fill="none"/>')
    shadow = (f'<path d="M44 6 Q{w / 2} -4 {w - 44} 6 V{h - 18} Q{w / 2} {h - 28} 44 {h - 18} Z" fill="#000" '
              f'opacity="0.4" transform="translate(4,7)" filter="url(#soft)"/>')
    return shadow + tail + body + words(w / 2, h * 0.5 + size * 0.3 - 6, text, size)


# ----------------------------------------------------------------------------------
# The quest journal

CHALICE = ("M-44 -60 H44 Q46 -10 22 8 Q8 18 6 34 V52 Q6 60 30 66 Q40 70 40 78 H-40 Q-40 70 -30 66 "
           "Q-6 60 -6 52 V34 Q-8 18 -22 8 Q-46 -10 -44 -60 Z")


def chalice(scale=1.0, glow=True):
    gems = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{OUT}" stroke-width="1.5"/>'
                   f'<circle cx="{x - r * 0.35}" cy="{y - r * 0.35}" r="{r * 0.35}" fill="#fff" opacity="0.7"/>'
                   for x, y, r, c in ((0, -30, 8, "url(#crimson)"), (-24, -34, 5, "url(#blue)"), (24, -34, 5, "url(#blue)"),
                                      (0, 44, 5, "url(#green)")))
    halo = '<circle cx="0" cy="-10" r="90" fill="url(#glowGold)" opacity="0.6"/>' if glow else ""
    return (f'<g transform="scale({scale})">' + halo +
            f'<path d="{CHALICE}" fill="#000" opacity="0.4" transform="translate(5,7)" filter="url(#soft)"/>'
            f'<path d="{CHALICE}" fill="url(#goldDeep)" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-44 -60 H44 Q44 -50 42 -44 H-42 Q-44 -50 -44 -60 Z" fill="#fbeaa6" opacity="0.6"/>'
            '<path d="M-30 -40 Q-30 -6 -10 6" stroke="#fff" stroke-width="5" fill="none" opacity="0.45" stroke-linecap="round"/>'
            f'<path d="M-36 -14 Q0 -2 36 -14" stroke="{OUT}" stroke-width="2" fill="none" opacity="0.6"/>'
            + gems + '</g>')


def challenges_tab():
    w = h = 140
    tab = (f'<rect x="10" y="14" width="{w - 18}" height="{h - 18}" rx="20" fill="#000" opacity="0.4" filter="url(#soft)"/>'
           + rrect(8, 8, w - 18, h - 18, 20, "url(#wood)") + grain(14, 14, w - 30, h - 30, 4, 77) +
           rrect(15, 15, w - 32, h - 32, 14, "none", stroke="url(#gold)", sw=3) +
           f'<rect x="18" y="16" width="{w - 38}" height="40" rx="12" fill="url(#shine)" opacity="0.3"/>')
    swords = ("M-4 -44 L4 -44 L5 12 L16 12 L16 19 L5 19 L5 32 L-5 32 L-5 19 L-16 19 L-16 12 L-5 12 Z")
    crossed = (f'<g transform="translate(70,72) rotate(-38)">{glyph(swords, "url(#iron)")}</g>'
               f'<g transform="translate(70,72) rotate(38)">{glyph(swords, "url(#iron)")}</g>')
    return tab + crossed + f'<g transform="translate(70,74)">{chalice(0.5, glow=False)}</g>'


def quest_seal(fill, emblem):
    """A wax seal on a rolled scroll: the journal's and the board's quest icons."""
    scroll = (f'<rect x="14" y="22" width="72" height="58" rx="6" fill="url(#parchment)" stroke="{OUT}" stroke-width="3"/>'
              f'<rect x="8" y="14" width="84" height="14" rx="7" fill="url(#parchmentEdge)" stroke="{OUT}" stroke-width="3"/>'
              f'<rect x="8" y="74" width="84" height="14" rx="7" fill="url(#parchmentEdge)" stroke="{OUT}" stroke-width="3"/>'
              + "".join(f'<path d="M24 {y} H{70 - (y % 3) * 6}" stroke="#8a6a3a" stroke-width="3" stroke-linecap="round" opacity="0.6"/>'
                        for y in (38, 48, 58)))
    seal = (f'<g transform="translate(63,64) scale(1.3) translate(-66,-70)">'
            f'<circle cx="66" cy="70" r="22" fill="#000" opacity="0.35" transform="translate(2,3)"/>'
            f'<path d="M66 46 l6 5 8 -1 2 8 7 4 -3 7 3 7 -7 4 -2 8 -8 -1 -6 5 -6 -5 -8 1 -2 -8 -7 -4 3 -7 -3 -7 7 -4 2 -8 8 1 Z" '
            f'fill="{fill}" stroke="{OUT}" stroke-width="2.5"/>'
            f'<circle cx="66" cy="70" r="14" fill="none" stroke="#000" stroke-width="1.5" opacity="0.3"/>'
            f'<g transform="translate(66,70) scale(1.35)">{emblem}</g></g>')
    return f'<g transform="translate(-4,-8)">{scroll}{seal}</g>'


SWORD_SMALL = "M-2 -11 H2 V3 H6 V6 H2 V11 H-2 V6 H-6 V3 H-2 Z"
SKULL = ("M0 -11 C7 -11 10 -6 10 -1 C10 3 8 5 6 6 V10 H-6 V6 C-8 5 -10 3 -10 -1 C-10 -6 -7 -11 0 -11 Z "
         "M-4.5 -4 A2.8 2.8 0 1 0 -4.49 -4 Z M4.5 -4 A2.8 2.8 0 1 0 4.51 -4 Z M0 1 L1.8 4 H-1.8 Z")
BANG = "M-3 -11 H3 L2 3 H-2 Z M0 5 A3 3 0 1 1 0 11 A3 3 0 1 1 0 5 Z"


def quests_background():
    sheet = parchment_sheet(28, 94, 904, 536, 3)
    corner = "".join(rivet(x, y, 7) for x, y in ((34, 100), (926, 100), (34, 624), (926, 624)))
    band = (f'<rect x="0" y="0" width="960" height="100" fill="#1c120a" opacity="0.45"/>'
            f'<path d="M0 100 H960" stroke="url(#gold)" stroke-width="3" opacity="0.7"/>')
    return plank_wall(960, 640, 21) + band + f'<rect width="960" height="640" fill="url(#vignette)"/>' + sheet + corner


def quests_atlas():
    a = art.atlas("questsScreen", "questsScreen")
    a.picture("quests/bg", 960, 640, quests_background())
    for key, texts in (("quests_title", ("Quests", "Задания")), ("challenges_title", ("Challenges", "Испытания"))):
        for suffix, text in zip(("_eng", "_rus"), texts):
            a.picture(f"quests/{key}{suffix}", 440, 96, title_ribbon(440, 96, text, 50 if suffix == "_eng" else 46))
    a.picture("quests/button_challenges", 140, 140, challenges_tab())
    a.picture("quests/quest_icon1", 96, 96, quest_seal("url(#crimson)", glyph(SWORD_SMALL, "url(#gold)")))
    a.picture("quests/quest_icon2", 96, 96,
              '<circle cx="48" cy="48" r="46" fill="url(#glowGold)" opacity="0.7"/>' +
              quest_seal("url(#violet)", glyph(SKULL, "#f2e8d0").replace('stroke-linejoin="round"', 'stroke-linejoin="round" fill-rule="evenodd"')))
    a.picture("quests/button_info", 84, 84, info_button())
    a.picture("quests/button_remove_quest", 84, 84, remove_button())
    a.picture("quests/chalice", 220, 280, f'<g transform="translate(110,150) scale(1.25)">{chalice()}</g>')
    a.write()


# ----------------------------------------------------------------------------------
# The quest board in town

def board_background():
    frame = (rrect(20, 96, 920, 530, 18, "url(#woodDark)", sw=4) +
             rrect(34, 110, 892, 502, 10, "#5a3b22", sw=3) +
             "".join(f'<rect x="36" y="{y}" width="888" height="62" fill="{"#6a4728" if (y // 62) % 2 else "#5f3f23"}"/>'
                     f'{grain(40, y + 4, 880, 54, 3, y)}<path d="M36 {y} H924" stroke="#2a1708" stroke-width="2"/>'
                     for y in range(112, 610, 62)) +
             rrect(34, 110, 892, 502, 10, "none", stroke="url(#gold)", sw=3))
    note = parchment_sheet(60, 128, 840, 468, 8)
    pins = "".join(f'<circle cx="{x + 2}" cy="{y + 3}" r="10" fill="#000" opacity="0.4"/>'
                   f'<circle cx="{x}" cy="{y}" r="10" fill="url(#crimson)" stroke="{OUT}" stroke-width="2"/>'
                   f'<circle cx="{x - 3}" cy="{y - 3}" r="3" fill="#fff" opacity="0.7"/>'
                   for x, y in ((84, 148), (876, 148), (84, 576), (876, 576)))
    corner = "".join(rivet(x, y, 7) for x, y in ((30, 106), (930, 106), (30, 616), (930, 616)))
    band = (f'<rect x="0" y="0" width="960" height="96" fill="#1c120a" opacity="0.45"/>'
            f'<path d="M0 96 H960" stroke="url(#gold)" stroke-width="3" opacity="0.7"/>')
    return (plank_wall(960, 640, 33) + band + f'<rect width="960" height="640" fill="url(#vignette)"/>' + frame +
            note + pins + corner)


def quest_giver_atlas():
    a = art.atlas("questGiverScreen", "questGiverScreen")
    a.picture("quest_giver/bg", 960, 640, board_background())
    for suffix, text, size in (("_eng", "Quest Board", 48), ("_rus", "Доска заданий", 42)):
        a.picture(f"quest_giver/title{suffix}", 440, 96, title_ribbon(440, 96, text, size))
    a.picture("quest_giver/quest_icon1", 96, 96, quest_seal("url(#crimson)", glyph(BANG, "url(#gold)")))
    a.picture("quest_giver/button_info", 84, 84, info_button())
    a.picture("quest_giver/button_accept_quest", 84, 84, accept_button())
    a.write()


# ----------------------------------------------------------------------------------
# The teleport: a night valley that repeats every 960 units, towns as castle shields

PERIOD = 960


def ridge(base, waves, step=12):
    """A skyline y(x) made of whole waves over the period, so it joins itself."""
    pts = []
    for x in range(0, PERIOD + 1, step):
        y = base + sum(a * math.sin(2 * math.pi * (k * x / PERIOD) + p) for k, a, p in waves)
        pts.append(f"{x} {y:.1f}")
    return "M0 640 L" + " L".join(pts) + f" L{PERIOD} 640 Z"


def teleport_background():
    rnd = random.Random(5)
    sky = ('<linearGradient id="night" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0d1230"/>'
           '<stop offset="0.45" stop-color="#27244a"/><stop offset="0.75" stop-color="#5a3a58"/>'
           '<stop offset="1" stop-color="#2a1c28"/></linearGradient>'
           '<linearGradient id="hill1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3d3560"/><stop offset="1" stop-color="#221d3a"/></linearGradient>'
           '<linearGradient id="hill2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f3a3a"/><stop offset="1" stop-color="#182020"/></linearGradient>'
           '<linearGradient id="hill3" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#26301e"/><stop offset="1" stop-color="#10150c"/></linearGradient>'
           '<linearGradient id="mist" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c8b8e0" stop-opacity="0"/>'
           '<stop offset="0.5" stop-color="#c8b8e0" stop-opacity="0.22"/><stop offset="1" stop-color="#c8b8e0" stop-opacity="0"/></linearGradient>')
    stars = "".join(f'<circle cx="{rnd.uniform(4, 956):.0f}" cy="{rnd.uniform(4, 300):.0f}" r="{rnd.uniform(0.8, 2.4):.1f}" '
                    f'fill="#fff6d0" opacity="{rnd.uniform(0.3, 0.95):.2f}"/>' for _ in range(90))
    glints = "".join(f'<path d="M{x} {y - 7} L{x + 1.5} {y - 1.5} L{x + 7} {y} L{x + 1.5} {y + 1.5} L{x} {y + 7} '
                     f'L{x - 1.5} {y + 1.5} L{x - 7} {y} L{x - 1.5} {y - 1.5} Z" fill="#fff6d0" opacity="0.8"/>'
                     for x, y in ((140, 60), (520, 40), (770, 120), (330, 150)))
    moon = ('<mask id="crescent"><circle cx="620" cy="96" r="40" fill="#fff"/><circle cx="638" cy="84" r="35" fill="#000"/></mask>'
            '<circle cx="620" cy="96" r="90" fill="url(#glowGold)" opacity="0.3"/>'
            '<circle cx="620" cy="96" r="40" fill="#f6e6b8" mask="url(#crescent)"/>')
    far = ridge(330, ((2, 26, 0.4), (5, 14, 1.3), (9, 7, 2.1)))
    mid = ridge(420, ((3, 22, 2.0), (7, 10, 0.2), (11, 5, 1.0)))
    near = ridge(520, ((1, 14, 1.1), (4, 16, 2.7), (13, 4, 0.5)))
    peaks = "".join(f'<path d="M{x - 95} 400 L{x} {y} L{x + 95} 400 Z" fill="#4a4270" stroke="#2a2446" stroke-width="2"/>'
                    f'<path d="M{x - 18} {y + 28} L{x} {y} L{x + 18} {y + 28} L{x + 6} {y + 22} L{x - 4} {y + 30} Z" fill="#e8e4f4" opacity="0.8"/>'
                    for x, y in ((120, 250), (420, 230), (760, 262)))
    trees = []
    for i in range(48):
        x = i * 20 + rnd.uniform(-6, 6)
        y = 520 + 14 * math.sin(2 * math.pi * x / PERIOD + 1.1) + 16 * math.sin(2 * math.pi * 4 * x / PERIOD + 2.7) + 4
        hgt = rnd.uniform(26, 48)
        trees.append(f'<path d="M{x:.0f} {y - hgt:.0f} L{x + 11:.0f} {y:.0f} L{x - 11:.0f} {y:.0f} Z" fill="#0c120a"/>')
    return (f'<defs>{sky}</defs><rect width="{PERIOD}" height="640" fill="url(#night)"/>' + stars + glints + moon + peaks +
            f'<path d="{far}" fill="url(#hill1)"/>'
            f'<rect x="0" y="360" width="{PERIOD}" height="90" fill="url(#mist)"/>'
            f'<path d="{mid}" fill="url(#hill2)"/>' + "".join(trees) +
            f'<path d="{near}" fill="url(#hill3)"/>'
            f'<rect x="0" y="470" width="{PERIOD}" height="80" fill="url(#mist)" opacity="0.6"/>')


def teleport_shade():
    return ('<defs><linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#0a0610" stop-opacity="0.75"/><stop offset="0.16" stop-color="#0a0610" stop-opacity="0"/>'
            '<stop offset="0.66" stop-color="#0a0610" stop-opacity="0"/><stop offset="0.86" stop-color="#0a0610" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#0a0610" stop-opacity="0.92"/></linearGradient>'
            '<linearGradient id="sides" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#0a0610" stop-opacity="0.55"/><stop offset="0.1" stop-color="#0a0610" stop-opacity="0"/>'
            '<stop offset="0.9" stop-color="#0a0610" stop-opacity="0"/><stop offset="1" stop-color="#0a0610" stop-opacity="0.55"/>'
            '</linearGradient></defs>'
            '<rect width="960" height="640" fill="url(#shade)"/><rect width="960" height="640" fill="url(#sides)"/>'
            '<path d="M0 566 H960" stroke="url(#gold)" stroke-width="3" opacity="0.55"/>')


def castle_shield():
    shield = "M12 8 Q73 -2 134 8 Q138 84 73 142 Q8 84 12 8 Z"
    castle = ("M34 88 V44 H44 V36 H52 V44 H58 V36 H66 V28 H80 V36 H88 V44 H94 V36 H102 V44 H112 V88 Z")
    door = "M64 88 V70 Q73 60 82 70 V88 Z"
    return (f'<path d="{shield}" fill="#000" opacity="0.45" transform="translate(4,6)" filter="url(#soft)"/>'
            f'<path d="{shield}" fill="url(#roofBlue)" stroke="{OUT}" stroke-width="4"/>'
            f'<path d="M22 16 Q73 8 124 16 Q126 80 73 130 Q20 80 22 16 Z" fill="none" stroke="url(#gold)" stroke-width="4"/>'
            f'<path d="M26 20 Q73 12 120 20 Q119 40 116 52 Q73 44 30 52 Q27 40 26 20 Z" fill="url(#shine)" opacity="0.25"/>'
            f'<path d="{castle}" fill="url(#stone)" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="{door}" fill="#3a2412"/>'
            '<rect x="46" y="54" width="6" height="10" rx="3" fill="#ffd46a"/><rect x="94" y="54" width="6" height="10" rx="3" fill="#ffd46a"/>'
            '<path d="M73 28 V14 L86 18 L73 22" fill="#c0392b" stroke="#3a2412" stroke-width="2"/>'
            f'<path d="M28 92 H118 Q120 104 114 116 H32 Q26 104 28 92 Z" fill="url(#parchment)" stroke="{OUT}" stroke-width="3"/>')


def ankh():
    body = ("M58 14 C80 14 92 34 92 54 C92 70 82 82 70 90 H104 V108 H68 V166 H48 V108 H12 V90 H46 "
            "C34 82 24 70 24 54 C24 34 36 14 58 14 Z M58 32 C47 32 42 42 42 54 C42 68 50 78 58 84 C66 78 74 68 74 54 "
            "C74 42 69 32 58 32 Z")
    return ('<ellipse cx="58" cy="80" rx="56" ry="80" fill="url(#glowGold)" opacity="0.8"/>'
            f'<path d="{body}" fill="#000" opacity="0.35" transform="translate(3,4)" fill-rule="evenodd"/>'
            f'<path d="{body}" fill="url(#gold)" stroke="{OUT}" stroke-width="3.5" fill-rule="evenodd" stroke-linejoin="round"/>'
            '<path d="M36 50 C38 36 46 26 56 24" stroke="#fff" stroke-width="4" fill="none" opacity="0.6" stroke-linecap="round"/>'
            '<path d="M18 96 H42" stroke="#fff" stroke-width="3" opacity="0.45" stroke-linecap="round"/>'
            '<circle cx="58" cy="99" r="6" fill="url(#crimson)" stroke="#3a2412" stroke-width="2"/>')


def trail(length=242, h=12):
    dots = "".join(f'<circle cx="{x}" cy="{h / 2}" r="4.2" fill="#fbe49a" stroke="{OUT}" stroke-width="1.8"/>'
                   for x in range(80, length - 60, 16))
    return f'<g opacity="0.95">{dots}</g>'


def teleport_button(text, size):
    w, h = 300, 104
    return (f'<rect x="8" y="12" width="{w - 14}" height="{h - 16}" rx="22" fill="#000" opacity="0.45" filter="url(#soft)"/>'
            + rrect(5, 5, w - 12, h - 12, 22, "url(#wood)", sw=3.5) + grain(12, 12, w - 26, h - 26, 4, 55) +
            rrect(12, 12, w - 26, h - 26, 16, "none", stroke="url(#gold)", sw=3) +
            f'<rect x="16" y="14" width="{w - 34}" height="34" rx="12" fill="url(#shine)" opacity="0.3"/>'
            + words(w / 2, h / 2 + size * 0.33, text, size))


def teleport_atlas():
    a = art.atlas("teleportScreen", "teleportScreen")
    a.picture("teleport/bg_teleport", 960, 640, teleport_background())
    a.picture("teleport/bg_teleport_grad", 960, 640, teleport_shade())
    for suffix, text, size in (("_eng", "Teleport", 46), ("_rus", "Телепорт", 44)):
        a.picture(f"teleport/button_teleport{suffix}", 300, 104, teleport_button(text, size))
    a.picture("teleport/sh_castle", 146, 146, castle_shield())
    a.picture("teleport/ankh", 116, 170, ankh())
    a.picture("teleport/line", 242, 12, trail())
    a.write()


quests_atlas()
quest_giver_atlas()
teleport_atlas()
