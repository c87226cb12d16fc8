#!/usr/bin/env python3
"""Draws the world map's pictures and rigs its armatures.

    map_art.py WORK_DIR MEDIA_DIR

Writes, for zw-atlas to pack:
  WORK_DIR/mapScreen/        the atlas "mapScreen": the road piece, the tile shields,
                             the HUD and the tile popups' pictures;
  WORK_DIR/pictures/         fogOfWar.svg and map_bg_tile1..4.svg (drawn to PNG by the build);
  WORK_DIR/SET/              the pictures of the data sets day-night3, sleep_interface,
                             prepare_for_battle and prepare_for_battle_rus;
and the data sets themselves into MEDIA_DIR/anim/ (engine/anim/README.md). Units are
texture pixels on the 960 x 640 grid; y grows downwards.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from armature_xml import Armature, image  # noqa: E402
from svg_art import FONT, OUT, Drawing  # noqa: E402

WORK, MEDIA = sys.argv[1], sys.argv[2]

DEFS = """
<linearGradient id="wood" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="#8d5a30"/><stop offset="0.5" stop-color="#66391b"/><stop offset="1" stop-color="#43240f"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/></linearGradient>
<linearGradient id="iron" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#c9ccd0"/><stop offset="0.5" stop-color="#8a8f96"/><stop offset="1" stop-color="#4f545b"/></linearGradient>
<linearGradient id="parch" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbf1d3"/><stop offset="0.6" stop-color="#efdcae"/><stop offset="1" stop-color="#d2b57d"/></linearGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="blur8" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="8"/></filter>
"""

art = Drawing(WORK, DEFS, "art/map/map_art.py")


def lone_picture(name, w, h, body, defs=""):
    art.lone_picture(os.path.join("pictures", name + ".svg"), w, h, body, defs)


def text(x, y, words, size, fill="#ffffbd", anchor="middle", weight="bold"):
    return (f'<text x="{x + 2}" y="{y + 2}" font-family="{FONT}" font-weight="{weight}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{OUT}" opacity="0.85">{words}</text>'
            f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{OUT}" stroke-width="1.2">{words}</text>')


# ----------------------------------------------------------------------------------
# The road: a worn dirt track, 180 wide so that pieces 170 apart overlap at the ends.
# Square ends and a fade narrower than the overlap, so the joins leave no lighter band.
def road(atlas):
    stones = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.6:.1f}" fill="#7a5a3a" opacity="0.55"/>'
                     for x, y, r in ((22, 40, 5), (61, 58, 4), (97, 34, 6), (131, 62, 4), (160, 44, 5), (44, 70, 3)))
    body = ('<defs><linearGradient id="dirt" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b99464"/>'
            '<stop offset="0.5" stop-color="#9c7748"/><stop offset="1" stop-color="#6e5031"/></linearGradient>'
            '<linearGradient id="edge" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.025" stop-color="#fff" stop-opacity="1"/><stop offset="0.975" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
            '<mask id="fade"><rect width="180" height="90" fill="url(#edge)"/></mask></defs>'
            '<g mask="url(#fade)"><rect x="0" y="18" width="180" height="64" fill="url(#dirt)"/>'
            '<rect x="0" y="18" width="180" height="8" fill="#d8b985" opacity="0.6"/>'
            '<rect x="0" y="74" width="180" height="8" fill="#4d361f" opacity="0.5"/>'
            '<path d="M0 14 Q20 6 40 15 T80 13 T120 16 T180 12 V22 H0 Z" fill="#5f8a36"/>'
            '<path d="M0 80 Q25 90 50 82 T100 84 T150 81 T180 84 V90 H0 Z" fill="#4f7a2c"/>'
            f'{stones}</g>')
    atlas.picture("map/road", 180, 90, body)


# ----------------------------------------------------------------------------------
# Tile shields: a heraldic shield, 240 x 160 for the ordinary tiles (the quality inlay
# drawn over the danger shield at the same place) and 150 x 160 for the special kinds.
SHIELD = "M{l} 12 H{r} Q{r2} 12 {r2} 24 V74 Q{r2} 124 {c} 152 Q{l2} 124 {l2} 74 V24 Q{l2} 12 {l} 12 Z"


def shield_path(cx, half=62):
    return SHIELD.format(l=cx - half + 10, r=cx + half - 10, r2=cx + half, l2=cx - half, c=cx)


DANGER = {2: ("#7fc35a", "#3f7a24"), 3: ("#f1d35a", "#a98319"), 4: ("#f39a3e", "#a9521b"), 5: ("#e2473a", "#7c1812")}


def ordinary_shields(atlas):
    cx = 120
    for n, (light, dark) in DANGER.items():
        grad = (f'<linearGradient id="d{n}" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="1" stop-color="{dark}"/></linearGradient>')
        body = (f'<path d="{shield_path(cx + 3, 62)}" transform="translate(0 4)" fill="#000" opacity="0.35" filter="url(#soft)"/>'
                f'<path d="{shield_path(cx, 62)}" fill="url(#d{n})" stroke="{OUT}" stroke-width="4"/>'
                f'<path d="{shield_path(cx, 54)}" fill="none" stroke="url(#gold)" stroke-width="3" transform="translate(0 4)"/>'
                f'<path d="M{cx - 46} 22 H{cx + 46} V40 Q{cx} 50 {cx - 46} 40 Z" fill="url(#shine)" opacity="0.6"/>')
        atlas.picture(f"map/shield_danger_000{n}", 240, 160, body, grad)
    # The inlay tells the land: plentiful (a golden sheaf), normal (a plain field),
    # good (a green sprig), bad (a withered thorn on black).
    inlays = {
        2: ('#fff2b0', '#d9a92c',
            f'<path d="M{cx} 112 V60 M{cx} 112 L{cx - 16} 64 M{cx} 112 L{cx + 16} 64" stroke="#8a5a12" stroke-width="4" fill="none"/>'
            + "".join(f'<ellipse cx="{cx + dx}" cy="{y}" rx="6" ry="11" fill="#f4cf52" stroke="#8a5a12" stroke-width="2"/>'
                      for dx, y in ((0, 56), (-17, 62), (17, 62), (-8, 74), (8, 74)))
            + f'<path d="M{cx - 18} 96 H{cx + 18}" stroke="#8a5a12" stroke-width="5"/>'),
        3: ('#efe6cf', '#b8a886',
            f'<path d="M{cx - 30} 96 Q{cx} 78 {cx + 30} 96" fill="none" stroke="#7d6a45" stroke-width="4"/>'
            f'<path d="M{cx - 24} 80 Q{cx} 64 {cx + 24} 80" fill="none" stroke="#7d6a45" stroke-width="3" opacity="0.7"/>'
            f'<circle cx="{cx}" cy="58" r="8" fill="#d7c49a" stroke="#7d6a45" stroke-width="2"/>'),
        4: ('#d8f3b9', '#5fa33a',
            f'<path d="M{cx} 114 Q{cx - 4} 84 {cx + 2} 52" stroke="#2f5e18" stroke-width="4" fill="none"/>'
            f'<path d="M{cx} 92 Q{cx - 30} 88 {cx - 30} 66 Q{cx - 6} 68 {cx} 92 Z" fill="#6ec143" stroke="#2f5e18" stroke-width="2.5"/>'
            f'<path d="M{cx + 1} 76 Q{cx + 30} 72 {cx + 30} 50 Q{cx + 6} 52 {cx + 1} 76 Z" fill="#85d457" stroke="#2f5e18" stroke-width="2.5"/>'),
        5: ('#6b5d66', '#241c22',
            f'<path d="M{cx} 114 L{cx - 4} 92 L{cx - 20} 78 M{cx - 4} 92 L{cx + 6} 70 L{cx + 22} 62 M{cx + 6} 70 L{cx - 2} 52"'
            f' stroke="#c9b9a4" stroke-width="4" fill="none" stroke-linecap="round"/>'
            + "".join(f'<path d="M{x} {y} l6 -4 l-2 7 z" fill="#c9b9a4"/>' for x, y in ((cx - 14, 84), (cx + 12, 66), (cx - 6, 100)))),
    }
    for n, (light, dark, emblem) in inlays.items():
        grad = (f'<radialGradient id="q{n}" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="1" stop-color="{dark}"/></radialGradient>')
        body = (f'<path d="{shield_path(cx, 42)}" transform="translate(0 18) scale(1 0.78) translate(0 8)" fill="url(#q{n})" '
                f'stroke="{OUT}" stroke-width="3"/>' + emblem)
        atlas.picture(f"map/shield_quality_000{n}", 240, 160, body, grad)


def special_shields(atlas):
    cx = 75
    c = cx
    emblems = {
        "castle": ("#7b8fb6", "#34466e",
                   f'<path d="M{c - 34} 112 V64 H{c - 22} V54 H{c - 12} V64 H{c - 4} V48 H{c + 4} V64 H{c + 12} V54 H{c + 22} V64 H{c + 34} V112 Z" fill="#e8dcc0" stroke="{OUT}" stroke-width="3"/>'
                   f'<path d="M{c - 9} 112 V92 Q{c} 80 {c + 9} 92 V112 Z" fill="#5b3a1e"/><path d="M{c} 48 V30 L{c + 16} 36 L{c} 42" fill="#d33" stroke="{OUT}" stroke-width="2"/>'),
        "chest": ("#c98a3c", "#6a3c12",
                  f'<rect x="{c - 32}" y="70" width="64" height="40" rx="4" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>'
                  f'<path d="M{c - 32} 72 Q{c - 32} 50 {c} 50 Q{c + 32} 50 {c + 32} 72 Z" fill="#8d5a30" stroke="{OUT}" stroke-width="3"/>'
                  f'<rect x="{c - 7}" y="66" width="14" height="18" rx="3" fill="url(#gold)" stroke="{OUT}" stroke-width="2"/>'
                  f'<path d="M{c - 32} 72 H{c + 32}" stroke="url(#gold)" stroke-width="4"/>'),
        "well": ("#6fb0d8", "#245a80",
                 f'<path d="M{c - 30} 78 H{c + 30} V110 H{c - 30} Z" fill="#b3a592" stroke="{OUT}" stroke-width="3"/>'
                 f'<path d="M{c - 30} 90 H{c + 30} M{c - 10} 78 V90 M{c + 12} 90 V110" stroke="{OUT}" stroke-width="1.5"/>'
                 f'<path d="M{c - 26} 78 V46 M{c + 26} 78 V46" stroke="#6a3c12" stroke-width="5"/>'
                 f'<path d="M{c - 36} 50 L{c} 30 L{c + 36} 50 Z" fill="#a3412a" stroke="{OUT}" stroke-width="3"/>'
                 f'<path d="M{c} 50 V66" stroke="#555" stroke-width="2"/><rect x="{c - 6}" y="64" width="12" height="10" fill="#7a5a3a"/>'),
        "dungeon": ("#7d7468", "#2c2620",
                    f'<path d="M{c - 32} 112 V70 Q{c} 34 {c + 32} 70 V112 Z" fill="#a79c8c" stroke="{OUT}" stroke-width="3"/>'
                    f'<path d="M{c - 20} 112 V74 Q{c} 50 {c + 20} 74 V112 Z" fill="#140e0a"/>'
                    f'<path d="M{c - 20} 104 H{c + 20} M{c - 16} 96 H{c + 16} M{c - 12} 88 H{c + 12}" stroke="#5a4c3c" stroke-width="3"/>'),
        "lair": ("#6f8c4a", "#26361a",
                 f'<path d="M{c - 38} 112 Q{c - 34} 52 {c} 46 Q{c + 34} 52 {c + 38} 112 Z" fill="#6a5a48" stroke="{OUT}" stroke-width="3"/>'
                 f'<path d="M{c - 22} 112 Q{c - 20} 70 {c} 66 Q{c + 20} 70 {c + 22} 112 Z" fill="#120c08"/>'
                 f'<ellipse cx="{c - 8}" cy="88" rx="5" ry="3" fill="#ffd23a"/><ellipse cx="{c + 8}" cy="88" rx="5" ry="3" fill="#ffd23a"/>'),
        "teleportLeft": ("#b07ee0", "#4b2578", ""),
        "teleportRight": ("#b07ee0", "#4b2578", ""),
        "buff": ("#8fd46a", "#2f7a24",
                 f'<path d="M{c} 42 L{c + 26} 74 H{c + 11} V110 H{c - 11} V74 H{c - 26} Z" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'),
        "debuff": ("#c45a5a", "#5a1414",
                   f'<path d="M{c} 112 L{c + 26} 80 H{c + 11} V44 H{c - 11} V80 H{c - 26} Z" fill="#b7b2a6" stroke="{OUT}" stroke-width="3"/>'),
        "random": ("#e0b44a", "#7a4c12",
                   f'<text x="{c}" y="108" font-family="{FONT}" font-weight="bold" font-size="68" text-anchor="middle" fill="#fff6d0" stroke="{OUT}" stroke-width="3">?</text>'),
        "merchant": ("#d9a24a", "#74420f",
                     f'<path d="M{c - 26} 110 Q{c - 34} 78 {c - 12} 64 L{c - 18} 52 H{c + 18} L{c + 12} 64 Q{c + 34} 78 {c + 26} 110 Z" fill="#a77a48" stroke="{OUT}" stroke-width="3"/>'
                     f'<path d="M{c - 14} 62 H{c + 14}" stroke="#5b3a1e" stroke-width="4"/>'
                     f'<circle cx="{c}" cy="88" r="12" fill="url(#gold)" stroke="{OUT}" stroke-width="2"/><path d="M{c} 80 V96" stroke="{OUT}" stroke-width="2"/>'),
        "daynight": ("#5a7ac8", "#1a2450",
                     f'<circle cx="{c - 10}" cy="76" r="22" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
                     f'<path d="M{c + 8} 54 A26 26 0 1 0 {c + 30} 98 A20 20 0 1 1 {c + 8} 54 Z" fill="#e8ecf6" stroke="{OUT}" stroke-width="3"/>'),
        "scroll": ("#79c9c9", "#1e5c66",
                   f'<path d="M{c - 8} 46 H{c + 8} V62 Q{c + 30} 72 {c + 26} 94 Q{c + 20} 114 {c} 114 Q{c - 20} 114 {c - 26} 94 Q{c - 30} 72 {c - 8} 62 Z" fill="#d6f2ff" stroke="{OUT}" stroke-width="3"/>'
                   f'<path d="M{c - 24} 90 Q{c} 82 {c + 24} 90 Q{c + 20} 112 {c} 112 Q{c - 20} 112 {c - 24} 90 Z" fill="#e04a6a"/>'
                   f'<rect x="{c - 10}" y="40" width="20" height="8" rx="3" fill="#8d5a30" stroke="{OUT}" stroke-width="2"/>'),
        "guard": ("#9aa2ae", "#3a4048",
                  f'<path d="M{c - 30} 110 L{c + 24} 50 M{c + 30} 110 L{c - 24} 50" stroke="url(#iron)" stroke-width="8" stroke-linecap="round"/>'
                  f'<path d="M{c - 30} 110 L{c + 24} 50 M{c + 30} 110 L{c - 24} 50" stroke="{OUT}" stroke-width="1.5"/>'
                  f'<path d="M{c - 22} 92 L{c - 12} 102 M{c + 22} 92 L{c + 12} 102" stroke="#6a3c12" stroke-width="6"/>'),
        "challenge": ("#e07a3a", "#7a2a0e",
                      f'<path d="M{c - 20} 50 H{c + 20} V66 Q{c + 20} 88 {c} 90 Q{c - 20} 88 {c - 20} 66 Z" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
                      f'<path d="M{c - 20} 56 Q{c - 34} 56 {c - 30} 70 Q{c - 26} 78 {c - 16} 78 M{c + 20} 56 Q{c + 34} 56 {c + 30} 70 Q{c + 26} 78 {c + 16} 78" fill="none" stroke="{OUT}" stroke-width="3"/>'
                      f'<path d="M{c - 5} 90 V100 H{c - 14} V110 H{c + 14} V100 H{c + 5} V90" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>'),
        "boss": ("#8a2a3a", "#24060c",
                 f'<path d="M{c - 24} 80 Q{c - 24} 52 {c} 52 Q{c + 24} 52 {c + 24} 80 Q{c + 24} 94 {c + 12} 98 V110 H{c - 12} V98 Q{c - 24} 94 {c - 24} 80 Z" fill="#efe6d2" stroke="{OUT}" stroke-width="3"/>'
                 f'<circle cx="{c - 9}" cy="80" r="6" fill="#2a0a10"/><circle cx="{c + 9}" cy="80" r="6" fill="#2a0a10"/>'
                 f'<path d="M{c - 20} 50 L{c - 16} 34 L{c - 6} 44 L{c} 30 L{c + 6} 44 L{c + 16} 34 L{c + 20} 50 Z" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>'),
    }
    names = {"checkpoint": "castle", "chest": "chest", "well": "well", "dungeon": "dungeon", "lair": "lair",
             "teleportLeft": "teleport_left", "teleportRight": "teleport_right", "buff": "buff", "debuff": "debuff",
             "random": "random", "merchant": "merchant", "daynight": "daynight", "scroll": "scroll", "guard": "guard",
             "challenge": "challenge", "boss": "boss"}
    for kind, picture in names.items():
        light, dark, emblem = emblems["castle" if kind == "checkpoint" else kind]
        if kind.startswith("teleport"):
            turn = 1 if kind == "teleportRight" else -1
            spiral = " ".join(f"{'M' if i == 0 else 'L'}{c + math.cos(i / 6) * i * 0.9:.1f} {80 + math.sin(i / 6) * i * 0.9:.1f}"
                              for i in range(0, 34))
            emblem = (f'<path d="{spiral}" fill="none" stroke="#f4e6ff" stroke-width="4" stroke-linecap="round"/>'
                      f'<path d="M{c + turn * 14} 108 H{c + turn * 38} M{c + turn * 30} 100 L{c + turn * 40} 108 L{c + turn * 30} 116" '
                      f'stroke="url(#gold)" stroke-width="5" fill="none" stroke-linecap="round"/>')
        grad = (f'<linearGradient id="s" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="1" stop-color="{dark}"/></linearGradient>')
        body = (f'<path d="{shield_path(cx + 3, 62)}" transform="translate(0 4)" fill="#000" opacity="0.35" filter="url(#soft)"/>'
                f'<path d="{shield_path(cx, 62)}" fill="url(#s)" stroke="{OUT}" stroke-width="4"/>'
                f'<path d="{shield_path(cx, 54)}" fill="none" stroke="url(#gold)" stroke-width="3" transform="translate(0 4)"/>'
                + emblem +
                f'<path d="M{cx - 46} 22 H{cx + 46} V36 Q{cx} 46 {cx - 46} 36 Z" fill="url(#shine)" opacity="0.5"/>')
        atlas.picture(f"map/sh_{picture}", 150, 160, body, grad)


# ----------------------------------------------------------------------------------
# The HUD: a carved branch along the top with its signs, the experience bar (168 x 12,
# the bar's own units) and the five round buttons of the right column.
def hud(atlas):
    atlas.picture("interface/branch", 960, 80,
                  f'<path d="M0 0 H960 V46 Q900 58 820 50 Q700 62 560 52 Q420 64 300 52 Q160 62 0 50 Z" fill="#000" opacity="0.35" filter="url(#soft)" transform="translate(0 6)"/>'
                  f'<path d="M0 0 H960 V44 Q900 56 820 48 Q700 60 560 50 Q420 62 300 50 Q160 60 0 48 Z" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>'
                  f'<path d="M0 8 H960" stroke="#a87440" stroke-width="3" opacity="0.6"/>'
                  + "".join(f'<path d="M{x} 40 q14 12 4 26 q-6 -14 -4 -26" fill="#5f8a36" stroke="{OUT}" stroke-width="2"/>' for x in (120, 410, 700, 880)))
    atlas.picture("interface/level_sign", 56, 56,
                  f'<path d="M28 3 L52 17 V39 L28 53 L4 39 V17 Z" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
                  f'<path d="M28 12 L32 24 H44 L34 31 L38 43 L28 36 L18 43 L22 31 L12 24 H24 Z" fill="#fff6d0" stroke="{OUT}" stroke-width="2"/>')
    atlas.picture("interface/heart", 56, 56,
                  f'<path d="M28 50 Q4 32 6 18 Q8 6 19 6 Q26 6 28 14 Q30 6 37 6 Q48 6 50 18 Q52 32 28 50 Z" fill="#d8261a" stroke="{OUT}" stroke-width="3"/>'
                  '<ellipse cx="18" cy="17" rx="6" ry="4" fill="#fff" opacity="0.5"/>')
    atlas.picture("interface/mana_sign", 56, 56,
                  f'<path d="M28 4 Q44 26 44 36 Q44 52 28 52 Q12 52 12 36 Q12 26 28 4 Z" fill="#33ccff" stroke="{OUT}" stroke-width="3"/>'
                  '<ellipse cx="22" cy="34" rx="4" ry="7" fill="#fff" opacity="0.5"/>')
    atlas.picture("interface/money_sign", 56, 56,
                  f'<ellipse cx="30" cy="40" rx="20" ry="9" fill="#9a6516" stroke="{OUT}" stroke-width="2.5"/>'
                  f'<ellipse cx="28" cy="32" rx="20" ry="9" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>'
                  f'<ellipse cx="26" cy="22" rx="20" ry="9" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>'
                  '<ellipse cx="22" cy="19" rx="8" ry="3" fill="#fff" opacity="0.6"/>')
    atlas.picture("interface/expbar", 168, 12,
                  '<defs><linearGradient id="xp" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9f4ff"/>'
                  '<stop offset="0.5" stop-color="#43c1d7"/><stop offset="1" stop-color="#1b5f80"/></linearGradient></defs>'
                  '<rect width="168" height="12" rx="5" fill="url(#xp)"/><rect x="3" y="2" width="162" height="3" rx="1.5" fill="#fff" opacity="0.5"/>')
    atlas.picture("interface/expbar_frame", 180, 24,
                  f'<rect x="1.5" y="1.5" width="177" height="21" rx="9" fill="#1e140c" stroke="{OUT}" stroke-width="3"/>'
                  '<rect x="4" y="4" width="172" height="16" rx="7" fill="none" stroke="url(#gold)" stroke-width="2"/>')
    glyphs = {
        "button_pause": '<rect x="36" y="32" width="11" height="36" rx="3" fill="#fff6d0" stroke="#3a2412" stroke-width="2.5"/>'
                        '<rect x="53" y="32" width="11" height="36" rx="3" fill="#fff6d0" stroke="#3a2412" stroke-width="2.5"/>',
        "button_quests": '<path d="M30 28 H64 Q70 28 70 34 V72 H36 Q30 72 30 66 Z" fill="url(#parch)" stroke="#3a2412" stroke-width="3"/>'
                         '<path d="M38 40 H62 M38 50 H62 M38 60 H54" stroke="#6a4a2a" stroke-width="3"/>'
                         '<text x="66" y="74" font-family="Linux Libertine O" font-weight="bold" font-size="30" fill="#e2473a" stroke="#3a2412" stroke-width="1.5">!</text>',
        "button_inventory": '<path d="M28 44 Q28 34 38 34 H62 Q72 34 72 44 V70 Q72 74 68 74 H32 Q28 74 28 70 Z" fill="url(#wood)" stroke="#3a2412" stroke-width="3"/>'
                            '<path d="M40 34 V28 Q40 22 50 22 Q60 22 60 28 V34" fill="none" stroke="#3a2412" stroke-width="4"/>'
                            '<rect x="44" y="46" width="12" height="12" rx="2" fill="url(#gold)" stroke="#3a2412" stroke-width="2"/>',
        "button_town": '<path d="M26 72 V46 H34 V38 H42 V46 H46 V32 H54 V46 H58 V38 H66 V46 H74 V72 Z" fill="#e8dcc0" stroke="#3a2412" stroke-width="3"/>'
                       '<path d="M44 72 V60 Q50 52 56 60 V72 Z" fill="#5b3a1e"/><path d="M50 32 V20 L62 24 L50 28" fill="#d33" stroke="#3a2412" stroke-width="2"/>',
        "button_sleep": '<path d="M58 24 A26 26 0 1 0 76 62 A20 20 0 1 1 58 24 Z" fill="#e8ecf6" stroke="#3a2412" stroke-width="3"/>'
                        '<text x="32" y="50" font-family="Linux Libertine O" font-weight="bold" font-size="22" fill="#fff6d0" stroke="#3a2412" stroke-width="1.2">z</text>'
                        '<text x="22" y="36" font-family="Linux Libertine O" font-weight="bold" font-size="16" fill="#fff6d0" stroke="#3a2412" stroke-width="1">z</text>',
    }
    for name, glyph in glyphs.items():
        atlas.picture(f"interface/{name}", 100, 100,
                      '<circle cx="52" cy="54" r="44" fill="#000" opacity="0.4" filter="url(#soft)"/>'
                      f'<circle cx="50" cy="50" r="44" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>'
                      '<circle cx="50" cy="50" r="38" fill="none" stroke="url(#gold)" stroke-width="3"/>'
                      '<ellipse cx="50" cy="30" rx="28" ry="12" fill="url(#shine)" opacity="0.4"/>' + glyph)


# The tile popups: a parchment card on a dark frame, and the two arrows that point from
# the kind and danger texts to the shield.
def cell_info(atlas):
    w, h = 520, 460
    atlas.picture("cell_info/bg", w, h,
                  f'<rect x="10" y="14" width="{w - 14}" height="{h - 16}" rx="26" fill="#000" opacity="0.45" filter="url(#blur8)"/>'
                  f'<rect x="4" y="4" width="{w - 12}" height="{h - 12}" rx="24" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>'
                  f'<rect x="18" y="18" width="{w - 40}" height="{h - 40}" rx="16" fill="#2a1c12" opacity="0.85" stroke="url(#gold)" stroke-width="3"/>'
                  + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="url(#gold)" stroke="{OUT}" stroke-width="1.5"/>'
                            for x in (34, w - 42) for y in (34, h - 42)))
    atlas.picture("cell_info/arrows", 320, 90,
                  '<path d="M20 20 Q90 10 130 40" fill="none" stroke="#e4d27a" stroke-width="4" stroke-dasharray="8 6"/>'
                  '<path d="M124 28 L134 44 L116 44 Z" fill="#e4d27a"/>'
                  '<path d="M300 70 Q230 82 190 52" fill="none" stroke="#e4d27a" stroke-width="4" stroke-dasharray="8 6"/>'
                  '<path d="M196 64 L186 48 L204 48 Z" fill="#e4d27a"/>')


# ----------------------------------------------------------------------------------
# The landscape behind the road: 959 x 640, its sky left clear for the sky behind it.
# Pages follow one another in any order, so every layer meets every page's at its
# edges: the distant mountains are one range that repeats across all pages, and each
# nearer hill line comes to the same height, level, at both edges of every page.
FAR = (356, 60, "#5f7aa0")
NEAR = [(432, "#4f7a46"), (500, "#3f6a34")]


def far_range(w):
    """The distant mountains, the same on every page: whole waves across the page's
    width, so the range runs on from one page into the next."""
    base, amp, colour = FAR
    pts = []
    for i in range(0, 129):
        t = i / 128
        height = 0.65 * math.sin(math.pi * (4 * t + 0.15)) + 0.35 * math.sin(math.pi * (6 * t + 0.55))
        pts.append(f"{w * t:.1f} {base - amp * height:.1f}")
    return f'<path d="M0 640 L{" L".join(pts)} L{w} 640 Z" fill="{colour}"/>'


def hills(w, base, amp, seed, colour, extra=""):
    """A nearer hill line of one page: level at its base at both edges."""
    pts = []
    for i in range(0, 33):
        t = i / 32
        wave = math.sin(t * math.pi * 2 * (1 + seed % 3)) * 0.6 + math.sin(t * math.pi * 4 + seed) * 0.4
        y = base - amp * wave * math.sin(t * math.pi) ** 2
        pts.append(f"{w * t:.1f} {y:.1f}")
    return f'<path d="M0 640 L{" L".join(pts)} L{w} 640 Z" fill="{colour}" {extra}/>'


def tree(x, y, s, colour):
    return (f'<path d="M{x} {y} v{-14 * s}" stroke="#4a3020" stroke-width="{3 * s}"/>'
            f'<path d="M{x} {y - 60 * s} L{x + 18 * s} {y - 14 * s} H{x - 18 * s} Z" fill="{colour}" stroke="#1f2a14" stroke-width="1.5"/>')


def background_tiles():
    w = 959
    # the heights of the two nearer hill lines of each page
    looks = {1: ("woods", (50, 30)), 2: ("fields", (40, 24)), 3: ("hills", (60, 36)), 4: ("lake", (45, 26))}
    for n, (kind, amps) in looks.items():
        body = far_range(w)
        for i, ((base, colour), amp) in enumerate(zip(NEAR, amps)):
            body += hills(w, base, amp, n + i + 1, colour)
        if kind == "woods":
            body += "".join(tree(x, 470 + (x * 7) % 30, 1.1, "#2f5a2a") for x in range(60, w - 40, 70))
        elif kind == "fields":
            body += "".join(f'<path d="M{x} 520 Q{x + 60} 500 {x + 120} 520" stroke="#c9b25a" stroke-width="6" fill="none" opacity="0.7"/>'
                            for x in range(30, w - 120, 150))
            body += f'<rect x="620" y="440" width="44" height="34" fill="#d9c7a0" stroke="{OUT}" stroke-width="2"/><path d="M612 442 L642 418 L672 442 Z" fill="#a3412a" stroke="{OUT}" stroke-width="2"/>'
        elif kind == "hills":
            body += "".join(f'<circle cx="{x}" cy="{470 + (x % 40)}" r="{14 + x % 9}" fill="#2f5a2a" stroke="#1f2a14" stroke-width="1.5"/>'
                            for x in range(90, w - 60, 130))
            body += f'<path d="M300 452 l16 -40 l16 40 z M340 448 l12 -30 l12 30 z" fill="#8a8f96" stroke="{OUT}" stroke-width="2"/>'
        else:
            body += '<ellipse cx="480" cy="470" rx="260" ry="30" fill="#5b9ac8" stroke="#2c4e6a" stroke-width="2"/>'
            body += '<ellipse cx="440" cy="464" rx="120" ry="6" fill="#cfe8ff" opacity="0.6"/>'
            body += "".join(tree(x, 490, 0.9, "#2f5a2a") for x in (120, 170, 790, 850))
        # The meadow under the road; it meets the next tile at the same height.
        body += '<rect x="0" y="520" width="959" height="120" fill="#4a7330"/>'
        body += '<rect x="0" y="520" width="959" height="6" fill="#6a9444"/>'
        lone_picture(f"map_bg_tile{n}", w, 640, body)


# The fog over the unexplored road: clear at its left edge, thick mist from a quarter on.
def fog():
    w, h = 1200, 640
    defs = ('<linearGradient id="f" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#d7d9dc" stop-opacity="0"/>'
            '<stop offset="0.2" stop-color="#c4c8cd" stop-opacity="0.85"/><stop offset="0.35" stop-color="#b9bec4" stop-opacity="0.97"/>'
            '<stop offset="1" stop-color="#aeb3ba" stop-opacity="1"/></linearGradient>')
    puffs = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{rx * 0.45:.0f}" fill="#e6e8ea" opacity="0.5" filter="url(#blur8)"/>'
                    for x, y, rx in ((260, 180, 90), (340, 420, 120), (520, 300, 140), (720, 520, 150), (900, 200, 130),
                                     (1080, 400, 120), (600, 90, 100)))
    lone_picture("fogOfWar", w, h, f'<rect width="{w}" height="{h}" fill="url(#f)"/>{puffs}', defs)


# ----------------------------------------------------------------------------------
# Data sets
class DataSet:
    def __init__(self, name):
        self.name = name
        self.atlas = art.atlas(name, name + "_atlas")
        self.armatures = []

    def write(self):
        self.atlas.write()
        os.makedirs(os.path.join(MEDIA, "anim"), exist_ok=True)
        with open(os.path.join(MEDIA, "anim", self.name + ".xml"), "w") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<dataset name="{self.name}" atlas="{self.name}_atlas" version="1">\n')
            for a in self.armatures:
                f.write(a.xml())
            f.write("</dataset>\n")


# The sky: 24 hours in 20 seconds. Night, dawn, day and dusk skies cross-fade; the sun
# and the moon ride one wheel whose hub lies under the horizon. The map shows the sky
# unscaled, so its 960 x 640 pictures sit at half scale in the armature.
def day_night():
    ds = DataSet("day-night3")
    skies = {"night": ("#0b1030", "#1d2a5a", "#2c3a6a"), "dawn": ("#3d4a8a", "#e58a6a", "#ffd59a"),
             "day": ("#3f8fd8", "#7fc0ef", "#d6efff"), "dusk": ("#2a2a6a", "#b0507a", "#ff9a5a")}
    for name, (top, mid, low) in skies.items():
        stars = ""
        if name == "night":
            stars = "".join(f'<circle cx="{(i * 137) % 960}" cy="{(i * 71) % 360}" r="{1 + i % 3 * 0.7:.1f}" fill="#fff" opacity="{0.5 + (i % 5) * 0.1:.1f}"/>'
                            for i in range(1, 70))
        ds.atlas.picture(f"sky/{name}", 960, 640,
                         f'<rect width="960" height="640" fill="url(#g)"/>{stars}',
                         f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                         f'<stop offset="0.55" stop-color="{mid}"/><stop offset="0.85" stop-color="{low}"/></linearGradient>')
    ds.atlas.picture("sky/sun", 140, 140,
                     '<circle cx="70" cy="70" r="64" fill="#fff3b0" opacity="0.35" filter="url(#blur8)"/>'
                     f'<circle cx="70" cy="70" r="40" fill="url(#gold)" stroke="#c77a1a" stroke-width="3"/>')
    ds.atlas.picture("sky/moon", 110, 110,
                     '<circle cx="55" cy="55" r="50" fill="#dfe6ff" opacity="0.25" filter="url(#blur8)"/>'
                     '<circle cx="55" cy="55" r="32" fill="#eef1fa" stroke="#8a93b0" stroke-width="2"/>'
                     '<circle cx="45" cy="48" r="6" fill="#c9cfe0"/><circle cx="64" cy="66" r="8" fill="#c9cfe0"/>')
    ds.atlas.picture("sky/clouds", 960, 200,
                     "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.35:.0f}" fill="#ffffff" opacity="0.55" filter="url(#blur8)"/>'
                             for x, y, r in ((120, 90, 90), (200, 110, 60), (520, 60, 110), (600, 80, 70), (850, 120, 90))))
    a = Armature("day_night")
    for sky in skies:
        a.bone(sky)
    a.bone("wheel", x=240, y=300)
    a.bone("sun", parent="wheel", x=0, y=-230)
    a.bone("moon", parent="wheel", x=0, y=230)
    a.bone("clouds", y=20)
    for sky in skies:
        a.slot(sky, displays=[image(f"sky/{sky}", x=240, y=160, scaleX=0.5, scaleY=0.5)])
    a.slot("sun", displays=[image("sky/sun", scaleX=0.5, scaleY=0.5)])
    a.slot("moon", displays=[image("sky/moon", scaleX=0.5, scaleY=0.5)])
    a.slot("clouds", displays=[image("sky/clouds", x=240, y=50, scaleX=0.5, scaleY=0.5)])

    def t(hour):
        return hour / 24 * 20

    # Alpha of each sky by the hour: night lies under everything at full strength.
    weights = {"dawn": [(0, 0), (4.5, 0), (6, 1), (7.5, 0), (24, 0)],
               "day": [(0, 0), (6.5, 0), (8.5, 1), (17, 1), (19, 0), (24, 0)],
               "dusk": [(0, 0), (17.5, 0), (19, 1), (20.5, 0), (24, 0)]}
    slots = {"night": [{"time": 0, "alpha": 1}]}
    for sky, keys in weights.items():
        slots[sky] = [{"time": round(t(h), 3), "alpha": v} for h, v in keys]
    slots["clouds"] = [{"time": round(t(h), 3), "alpha": v} for h, v in ((0, 0.15), (7, 0.9), (18, 0.9), (21, 0.15), (24, 0.15))]
    wheel = [{"time": round(t(h), 3), "rotation": (h - 12) * 15} for h in range(0, 25, 3)]
    a.animation("DAY_NIGHT", 20, 0, bones={"wheel": wheel}, slots=slots)
    ds.armatures.append(a)
    ds.write()


# The rest: the screen darkens under a moon while letters of sleep drift up, looped.
def sleep_interface():
    ds = DataSet("sleep_interface")
    ds.atlas.picture("sleep/veil", 960, 640, '<rect width="960" height="640" fill="url(#v)"/>',
                     '<radialGradient id="v" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="#0a0c20" stop-opacity="0.55"/>'
                     '<stop offset="1" stop-color="#05060f" stop-opacity="0.9"/></radialGradient>')
    ds.atlas.picture("sleep/moon", 200, 200,
                     '<circle cx="100" cy="100" r="90" fill="#dfe6ff" opacity="0.25" filter="url(#blur8)"/>'
                     '<path d="M112 30 A70 70 0 1 0 170 130 A56 56 0 1 1 112 30 Z" fill="#f3f1da" stroke="#8a8466" stroke-width="3"/>')
    ds.atlas.picture("sleep/z", 80, 90, f'<text x="40" y="76" font-family="{FONT}" font-weight="bold" font-size="84" '
                     f'text-anchor="middle" fill="#fff6d0" stroke="{OUT}" stroke-width="3">z</text>')
    a = Armature("sleep_interface")
    a.bone("veil")
    a.bone("moon", x=480, y=250)
    for i in range(3):
        a.bone(f"z{i}", x=560, y=300)
    a.slot("veil", displays=[image("sleep/veil", x=480, y=320)])
    a.slot("moon", displays=[image("sleep/moon")])
    for i in range(3):
        a.slot(f"z{i}", displays=[image("sleep/z")])
    bones = {"moon": [{"time": 0, "y": 250, "ease": "inOut"}, {"time": 1, "y": 240, "ease": "inOut"}, {"time": 2, "y": 250}]}
    slots = {"veil": [{"time": 0, "alpha": 1}]}
    # Each letter rises for 1.2 s, one after another.
    for i in range(3):
        t0, t1 = i * 0.4, i * 0.4 + 1.2
        x = 560 + 36 * i
        bones[f"z{i}"] = [{"time": 0, "x": x, "y": 300, "scaleX": 0.3, "scaleY": 0.3},
                          {"time": t0, "x": x, "y": 300, "scaleX": 0.3, "scaleY": 0.3, "rotation": -10},
                          {"time": t1, "x": x + 70, "y": 130, "scaleX": 1, "scaleY": 1, "rotation": 12},
                          {"time": 2, "x": x + 70, "y": 130, "scaleX": 1, "scaleY": 1}]
        slots[f"z{i}"] = [{"time": 0, "alpha": 0}, {"time": t0, "alpha": 0}, {"time": t0 + 0.2, "alpha": 1},
                          {"time": t1 - 0.3, "alpha": 0.8}, {"time": t1, "alpha": 0}, {"time": 2, "alpha": 0}]
    a.animation("SLEEP", 2, 0, bones=bones, slots=slots)
    ds.armatures.append(a)
    ds.write()


# The battle banner: crossed swords clash in the middle and a ribbon with the words
# unrolls under them, then all of it fades; "IDLE" shows nothing.
def prepare_for_battle(name, words, size):
    ds = DataSet(name)
    ds.atlas.picture("banner/dark", 960, 640, '<rect width="960" height="640" fill="#0e0704" opacity="0.55"/>')
    ds.atlas.picture("banner/sword", 80, 420,
                     f'<path d="M40 6 L54 40 V300 H26 V40 Z" fill="url(#iron)" stroke="{OUT}" stroke-width="3"/>'
                     f'<path d="M40 20 V296" stroke="#eef1f4" stroke-width="3" opacity="0.7"/>'
                     f'<rect x="4" y="300" width="72" height="18" rx="6" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
                     f'<rect x="30" y="318" width="20" height="70" rx="5" fill="#5b3a1e" stroke="{OUT}" stroke-width="3"/>'
                     f'<circle cx="40" cy="400" r="14" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>')
    rw, rh = 760, 150
    ds.atlas.picture("banner/ribbon", rw, rh,
                     f'<path d="M10 40 H90 V130 H10 L40 85 Z M{rw - 10} 40 H{rw - 90} V130 H{rw - 10} L{rw - 40} 85 Z" fill="#7a1c18" stroke="{OUT}" stroke-width="3"/>'
                     f'<rect x="60" y="20" width="{rw - 120}" height="100" rx="8" fill="url(#r)" stroke="{OUT}" stroke-width="4"/>'
                     f'<rect x="72" y="30" width="{rw - 144}" height="80" rx="5" fill="none" stroke="url(#gold)" stroke-width="3"/>'
                     + text(rw / 2, 70 + size * 0.36, words, size),
                     '<linearGradient id="r" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c2443a"/>'
                     '<stop offset="0.6" stop-color="#8e211c"/><stop offset="1" stop-color="#5a100d"/></linearGradient>')
    a = Armature("prepare_for_battle")
    a.bone("dark")
    a.bone("left", x=480, y=300)
    a.bone("right", x=480, y=300)
    a.bone("ribbon", x=480, y=440)
    a.slot("dark", displays=[image("banner/dark", x=480, y=320)])
    a.slot("left", displays=[image("banner/sword", pivot=(40, 220))])
    a.slot("right", displays=[image("banner/sword", pivot=(40, 220))])
    a.slot("ribbon", displays=[image("banner/ribbon")])
    d = 2.0
    a.animation("PREPARE_FOR_BATTLE", d, 1, bones={
        "left": [{"time": 0, "x": -200, "rotation": -80, "ease": "in"}, {"time": 0.35, "x": 470, "rotation": -38, "ease": "out"},
                 {"time": 0.45, "x": 462, "rotation": -42}, {"time": d, "x": 462, "rotation": -42}],
        "right": [{"time": 0, "x": 1160, "rotation": 80, "ease": "in"}, {"time": 0.35, "x": 490, "rotation": 38, "ease": "out"},
                  {"time": 0.45, "x": 498, "rotation": 42}, {"time": d, "x": 498, "rotation": 42}],
        "ribbon": [{"time": 0, "scaleX": 0.05, "scaleY": 0.6}, {"time": 0.4, "scaleX": 0.05, "scaleY": 0.6, "ease": "out"},
                   {"time": 0.7, "scaleX": 1.08, "scaleY": 1.05, "ease": "inOut"}, {"time": 0.8, "scaleX": 1, "scaleY": 1},
                   {"time": d, "scaleX": 1, "scaleY": 1}]},
        slots={"dark": [{"time": 0, "alpha": 0}, {"time": 0.3, "alpha": 1}, {"time": 1.6, "alpha": 1}, {"time": d, "alpha": 0}],
               "left": [{"time": 0, "alpha": 1}, {"time": 1.6, "alpha": 1}, {"time": d, "alpha": 0}],
               "right": [{"time": 0, "alpha": 1}, {"time": 1.6, "alpha": 1}, {"time": d, "alpha": 0}],
               "ribbon": [{"time": 0, "alpha": 0}, {"time": 0.4, "alpha": 1}, {"time": 1.6, "alpha": 1}, {"time": d, "alpha": 0}]})
    a.animation("IDLE", 0.1, 1, slots={s: [{"time": 0, "alpha": 0}] for s in ("dark", "left", "right", "ribbon")})
    ds.armatures.append(a)
    ds.write()


map_atlas = art.atlas("mapScreen", "mapScreen")
road(map_atlas)
ordinary_shields(map_atlas)
special_shields(map_atlas)
hud(map_atlas)
cell_info(map_atlas)
map_atlas.write()
background_tiles()
fog()
day_night()
sleep_interface()
prepare_for_battle("prepare_for_battle", "Prepare for battle!", 64)
prepare_for_battle("prepare_for_battle_rus", "Приготовьтесь к бою!", 50)
