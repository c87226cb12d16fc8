#!/usr/bin/env python3
"""Draws the battle screen's own pictures and rigs its small armatures.

    battle_art.py WORK_DIR MEDIA_DIR

Writes, for zw-atlas to pack:
  WORK_DIR/battleScreen/   the atlas "battleScreen": both health bars and their borders;
  WORK_DIR/startScenario/  the atlas "startScenario": the tutorial's fade and skip buttons;
  WORK_DIR/hp_battle/      the pictures of the data set "hp_battle" (the battle dice);
and the data set itself, MEDIA_DIR/anim/hp_battle.xml (engine/anim/README.md): both
players' dice with their faces, and the floating damage numbers. Units are texture
pixels on the 960 x 640 grid; y grows downwards.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from armature_xml import Armature, child, image  # noqa: E402
from svg_art import BACK_DEFS, FONT, OUT, Drawing, back_button  # noqa: E402

WORK, MEDIA = sys.argv[1], sys.argv[2]

DEFS = """
<linearGradient id="wood" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="#8d5a30"/><stop offset="0.5" stop-color="#66391b"/><stop offset="1" stop-color="#43240f"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/></linearGradient>
<linearGradient id="ivory" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#fffbee"/><stop offset="0.6" stop-color="#f0e2c0"/><stop offset="1" stop-color="#cdb88a"/></linearGradient>
<linearGradient id="blood" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#b8443a"/><stop offset="0.55" stop-color="#7a1c18"/><stop offset="1" stop-color="#3e0b0a"/></linearGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
"""

art = Drawing(WORK, DEFS, "art/battle/battle_art.py")


# ----------------------------------------------------------------------------------
# Health bars: a bar that slides under a fixed frame, both the clip's 398 x 16.
BAR_W, BAR_H = 398, 16


def health_bars(atlas):
    fills = {"hero": ("#ff8a6a", "#d8261a", "#6e0c08"), "enemy": ("#ffc46a", "#d86a12", "#6e2a06")}
    for side, (light, mid, dark) in fills.items():
        d = (f'<linearGradient id="bar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
             f'<stop offset="0.45" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>')
        ticks = "".join(f'<path d="M{x} 4 V12" stroke="{dark}" stroke-width="1.5" opacity="0.35"/>'
                        for x in range(40, BAR_W, 40))
        atlas.picture(f"battle/{side}_healthbar_bar", BAR_W, BAR_H,
                      f'<rect x="1" y="1" width="{BAR_W - 2}" height="{BAR_H - 2}" rx="7" fill="url(#bar)"/>' + ticks +
                      f'<rect x="6" y="3" width="{BAR_W - 12}" height="4" rx="2" fill="#ffffff" opacity="0.45"/>', d)
        rim = "url(#gold)" if side == "hero" else "#b7b2a6"
        atlas.picture(f"battle/{side}_healthbar_border", BAR_W, BAR_H,
                      f'<rect x="1.5" y="1.5" width="{BAR_W - 3}" height="{BAR_H - 3}" rx="7" fill="none" stroke="{OUT}" stroke-width="3"/>'
                      f'<rect x="3.5" y="3.5" width="{BAR_W - 7}" height="{BAR_H - 7}" rx="5" fill="none" stroke="{rim}" stroke-width="1.5"/>'
                      + "".join(f'<path d="M{x} 2 V{BAR_H - 2}" stroke="{OUT}" stroke-width="2"/>'
                                f'<path d="M{x + 1.5} 4 V{BAR_H - 4}" stroke="{rim}" stroke-width="1" opacity="0.8"/>'
                                for x in (BAR_W // 4, BAR_W // 2, 3 * BAR_W // 4)))


# ----------------------------------------------------------------------------------
# The four battle buttons: wooden plates with a gold rim and a glyph, no words, so one
# picture serves both languages.
BTN_W, BTN_H = 124, 104

GLYPHS = {
    # A sword, point up, with a guard and a pommel.
    "attack": ('<path d="M62 14 L70 26 L68 62 L56 62 L54 26 Z" fill="url(#steel)" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>'
               '<path d="M62 20 V58" stroke="#ffffff" stroke-width="2" opacity="0.6"/>'
               '<rect x="40" y="61" width="44" height="9" rx="4" fill="url(#gold)" stroke="{o}" stroke-width="2.5"/>'
               '<rect x="57" y="69" width="10" height="14" fill="#5a3418" stroke="{o}" stroke-width="2.5"/>'
               '<circle cx="62" cy="87" r="6" fill="url(#gold)" stroke="{o}" stroke-width="2.5"/>'),
    # A glowing orb in a star of light.
    "magic": ('<path d="M62 12 L68 38 L92 30 L74 48 L94 64 L68 58 L62 86 L56 58 L30 64 L50 48 L32 30 L56 38 Z" fill="#ffe89a" stroke="{o}" stroke-width="2.5" stroke-linejoin="round" opacity="0.9"/>'
              '<circle cx="62" cy="49" r="15" fill="url(#orb)" stroke="{o}" stroke-width="3"/>'
              '<circle cx="57" cy="44" r="5" fill="#ffffff" opacity="0.8"/>'),
    # A boot in a hurry, with dust lines behind it.
    "flee": ('<path d="M52 20 H74 V56 L96 66 Q102 70 98 78 H48 Q44 78 46 70 Z" fill="#8a5a30" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M52 20 H74 V30 H52 Z" fill="#b07a44" stroke="{o}" stroke-width="2.5"/>'
             '<path d="M46 78 H98" stroke="{o}" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M20 44 H40 M14 56 H38 M22 68 H40" stroke="#ffe9b0" stroke-width="4" stroke-linecap="round"/>'),
    # A satchel with a buckled flap.
    "inventory": ('<path d="M44 36 Q44 20 62 20 Q80 20 80 36" fill="none" stroke="{o}" stroke-width="5"/>'
                  '<path d="M44 36 Q44 20 62 20 Q80 20 80 36" fill="none" stroke="#b07a44" stroke-width="2.5"/>'
                  '<rect x="30" y="36" width="64" height="50" rx="10" fill="#9a6234" stroke="{o}" stroke-width="3"/>'
                  '<path d="M30 46 Q62 64 94 46 V40 Q94 36 88 36 H36 Q30 36 30 40 Z" fill="#7a4a24" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>'
                  '<rect x="56" y="50" width="12" height="12" rx="2" fill="url(#gold)" stroke="{o}" stroke-width="2"/>'),
}

BUTTON_DEFS = ('<linearGradient id="steel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#e8eef4"/>'
               '<stop offset="0.5" stop-color="#aeb8c4"/><stop offset="1" stop-color="#6e7884"/></linearGradient>'
               '<radialGradient id="orb" cx="0.4" cy="0.35"><stop offset="0" stop-color="#e6fbff"/>'
               '<stop offset="0.5" stop-color="#5ab8f0"/><stop offset="1" stop-color="#1e4a9a"/></radialGradient>')


def battle_buttons(atlas):
    w, h = BTN_W, BTN_H
    for name, glyph in GLYPHS.items():
        body = (f'<rect x="6" y="9" width="{w - 10}" height="{h - 11}" rx="20" fill="#000" opacity="0.45" filter="url(#soft)"/>'
                f'<rect x="3" y="3" width="{w - 8}" height="{h - 10}" rx="18" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>'
                f'<rect x="9" y="9" width="{w - 20}" height="{h - 22}" rx="13" fill="none" stroke="url(#gold)" stroke-width="3"/>'
                f'<rect x="12" y="11" width="{w - 26}" height="20" rx="10" fill="url(#shine)" opacity="0.3"/>'
                # The glyphs are drawn for the plate without its shadow; nudge them up.
                + f'<g transform="translate(0,-3)">{glyph.format(o=OUT)}</g>')
        atlas.picture(f"battle/button_{name}", w, h, body, BUTTON_DEFS)


# ----------------------------------------------------------------------------------
# The layer in front of the figures: grass and stones along the bottom corners and a
# dark, softly framed panel under the battle log. 960 x 260, placed at y 380.
MID_W, MID_H = 960, 260


def mid_layer(atlas):
    defs = ('<linearGradient id="dark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0d0805" stop-opacity="0"/>'
            '<stop offset="0.3" stop-color="#0d0805" stop-opacity="0.35"/><stop offset="1" stop-color="#0d0805" stop-opacity="0.7"/></linearGradient>'
            '<linearGradient id="panel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1a110a" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#120b06" stop-opacity="0.8"/></linearGradient>')
    tufts = []
    rnd = __import__("random").Random(3)
    for x0, x1 in ((0, 120), (830, 960)):
        for _ in range(9):
            x = rnd.uniform(x0, x1)
            y = rnd.uniform(70, 110)
            s = rnd.uniform(12, 22)
            tufts.append(f'<path d="M{x - s:.1f} {y + 30:.1f} Q{x - s * 0.5:.1f} {y - s:.1f} {x:.1f} {y - s * 1.6:.1f} Q{x + s * 0.2:.1f} {y - s * 0.5:.1f} '
                         f'{x + s * 0.4:.1f} {y + 30:.1f} Q{x + s:.1f} {y - s:.1f} {x + s * 1.4:.1f} {y - s * 1.1:.1f} Q{x + s:.1f} {y:.1f} {x + s:.1f} {y + 30:.1f} Z" '
                         f'fill="#2e4a1e" stroke="{OUT}" stroke-width="2"/>')
    stones = "".join(f'<path d="M{x - s} {y} Q{x - s} {y - s} {x} {y - s * 1.05} Q{x + s} {y - s} {x + s} {y} Z" fill="#4a423a" stroke="{OUT}" stroke-width="2.5"/>'
                     for x, y, s in ((40, 150, 34), (110, 160, 22), (900, 150, 38), (840, 162, 20)))
    body = (f'<rect x="0" y="0" width="{MID_W}" height="{MID_H}" fill="url(#dark)"/>'
            + "".join(tufts) + stones +
            f'<rect x="150" y="28" width="660" height="228" rx="18" fill="url(#panel)" stroke="{OUT}" stroke-width="3"/>'
            f'<rect x="157" y="35" width="646" height="214" rx="13" fill="none" stroke="url(#gold)" stroke-width="1.5" opacity="0.55"/>')
    atlas.picture("battle/mid_layer", MID_W, MID_H, body, defs)


# ----------------------------------------------------------------------------------
# The battle inventory: a dark wooden sheet with a leather panel behind the list, one
# row plate per consumable, the round info button and the back button.
INV_W, INV_H = 960, 600


def battle_inventory(atlas):
    defs = ('<linearGradient id="leather" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a2516"/>'
            '<stop offset="1" stop-color="#22150c"/></linearGradient>'
            '<linearGradient id="row" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5a3a22"/>'
            '<stop offset="1" stop-color="#3a2414"/></linearGradient>'
            '<radialGradient id="iron" cx="0.4" cy="0.35"><stop offset="0" stop-color="#c8ccd0"/>'
            '<stop offset="0.6" stop-color="#7a8088"/><stop offset="1" stop-color="#3e4248"/></radialGradient>')
    w, h = INV_W, INV_H
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="url(#gold)" stroke="{OUT}" stroke-width="2"/>'
                     for x in (22, w - 22) for y in (22, h - 22))
    atlas.picture("battle_inventory/bg", w, h,
                  f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="26" fill="url(#wood)" stroke="{OUT}" stroke-width="4"/>'
                  f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="20" fill="none" stroke="url(#gold)" stroke-width="3"/>'
                  f'<rect x="14" y="64" width="{w - 28}" height="{h - 82}" rx="14" fill="url(#leather)" stroke="{OUT}" stroke-width="3"/>'
                  f'<path d="M40 38 H{w / 2 - 60} M{w / 2 + 60} 38 H{w - 150}" stroke="url(#gold)" stroke-width="3" stroke-linecap="round"/>'
                  f'<path d="M{w / 2 - 40} 38 l20 -14 l20 14 l20 -14 l20 14" fill="none" stroke="url(#gold)" stroke-width="3" transform="translate(-20,0)"/>'
                  + rivets, defs)
    rw, rh = 920, 94
    atlas.picture("battle_inventory/item_place_bg", rw, rh,
                  f'<rect x="2" y="2" width="{rw - 4}" height="{rh - 4}" rx="14" fill="url(#row)" stroke="{OUT}" stroke-width="3"/>'
                  f'<rect x="7" y="7" width="{rw - 14}" height="{rh - 14}" rx="10" fill="none" stroke="#c89a4a" stroke-width="1.5" opacity="0.6"/>'
                  f'<circle cx="118" cy="{rh / 2}" r="36" fill="#1e120a" stroke="{OUT}" stroke-width="2.5"/>'
                  f'<circle cx="118" cy="{rh / 2}" r="33" fill="none" stroke="url(#gold)" stroke-width="2" opacity="0.7"/>'
                  f'<path d="M80 12 V{rh - 12}" stroke="#1e120a" stroke-width="2" opacity="0.6"/>', defs)
    atlas.picture("battle_inventory/item_info", 70, 70,
                  f'<circle cx="35" cy="37" r="31" fill="#000" opacity="0.4" filter="url(#soft)"/>'
                  f'<circle cx="35" cy="34" r="30" fill="#2a5a8a" stroke="{OUT}" stroke-width="3"/>'
                  f'<circle cx="35" cy="34" r="25" fill="none" stroke="url(#gold)" stroke-width="2.5"/>'
                  f'<circle cx="35" cy="21" r="4.5" fill="#ffffbd" stroke="{OUT}" stroke-width="1.5"/>'
                  f'<path d="M29 30 H38 V46 H42 V50 H28 V46 H32 V34 H29 Z" fill="#ffffbd" stroke="{OUT}" stroke-width="1.5" stroke-linejoin="round"/>', defs)
    atlas.picture("battle_inventory/button_back", 110, 110, back_button(110, 110, 96), BACK_DEFS)


# ----------------------------------------------------------------------------------
# The tutorial: a darkening laid over the screen (stretched to a turned 960 square)
# and the plate that skips the whole tutorial, in both languages.
def tutorial(atlas):
    stops = "".join(f'<stop offset="{t:.2f}" stop-color="#120b06" stop-opacity="{0.08 + 0.72 * t ** 1.4:.3f}"/>'
                    for t in [i / 8 for i in range(9)])
    atlas.picture("scenario/help_fade", 32, 256, '<rect width="32" height="256" fill="url(#fade)"/>',
                  f'<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>')
    w, h = 300, 84
    for suffix, words, size in (("_eng", "Skip tutorial", 32), ("_rus", "Пропустить обучение", 23)):
        body = (f'<rect x="6" y="8" width="{w - 10}" height="{h - 10}" rx="18" fill="#000" opacity="0.4" filter="url(#soft)"/>'
                f'<rect x="3" y="3" width="{w - 9}" height="{h - 9}" rx="16" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>'
                f'<rect x="9" y="9" width="{w - 21}" height="{h - 21}" rx="11" fill="none" stroke="url(#gold)" stroke-width="3"/>'
                f'<rect x="12" y="11" width="{w - 27}" height="18" rx="9" fill="url(#shine)" opacity="0.35"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="url(#gold)" stroke="{OUT}" stroke-width="1.5"/>'
                          for x in (20, w - 26) for y in (20, h - 26))
                + f'<text x="{(w - 6) / 2 + 2}" y="{h / 2 + size * 0.33 + 1}" font-family="{FONT}" font-weight="bold" '
                  f'font-size="{size}" text-anchor="middle" fill="{OUT}" opacity="0.8">{words}</text>'
                  f'<text x="{(w - 6) / 2}" y="{h / 2 + size * 0.33 - 1}" font-family="{FONT}" font-weight="bold" '
                  f'font-size="{size}" text-anchor="middle" fill="#ffffbd">{words}</text>')
        atlas.picture(f"scenario/button_skip_tutorial{suffix}", w, h, body)


# ----------------------------------------------------------------------------------
# The battle dice: the hero's of ivory with dark pips, the enemy's of dark blood-red
# bone with pale pips. Each die is 96 units, centred on its origin.
DIE = 96
SPOTS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
         5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def dice(atlas, ds):
    looks = {"hero": ("url(#ivory)", "#b9a478", OUT, "#b3261e", "url(#gold)"),
             "enemy": ("url(#blood)", "#2a0806", "#f3e6c4", "#ffd45a", "#b7b2a6")}
    for side, (face, edge, pip, ace, rim) in looks.items():
        for n in range(1, 7):
            pips = "".join(f'<circle cx="{48 + x * 21}" cy="{46 + y * 21}" r="{10 if n == 1 else 7.5}" fill="{ace if n == 1 else pip}" stroke="{OUT}" stroke-width="1.2"/>'
                           f'<circle cx="{48 + x * 21 - 2}" cy="{46 + y * 21 - 2.5}" r="2" fill="#ffffff" opacity="0.4"/>'
                           for x, y in SPOTS[n])
            body = (f'<path d="M12 14 L20 6 H90 V78 L82 90 H12 Z" fill="{edge}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
                    f'<rect x="6" y="6" width="80" height="80" rx="12" fill="{face}" stroke="{OUT}" stroke-width="3"/>'
                    f'<rect x="10" y="10" width="72" height="72" rx="9" fill="none" stroke="{rim}" stroke-width="1.5" opacity="0.7"/>'
                    f'<rect x="12" y="10" width="68" height="20" rx="8" fill="url(#shine)" opacity="0.7"/>' + pips)
            atlas.picture(f"cubes/{side}_face{n}", DIE, DIE, body)
    atlas.picture("cubes/shadow", 100, 28, '<ellipse cx="50" cy="14" rx="42" ry="9" fill="#000" opacity="0.45" filter="url(#soft)"/>')

    for side, name, reach in (("hero", "UI/battle/cubes/battle_cube", 1), ("enemy", "UI/battle/cubes/battle_cube_enemy", -1)):
        body = Armature(f"UI/battle/cubes/{side}_cube_faces")
        body.bone("face")
        body.slot("face", displays=[image(f"cubes/{side}_face{n}", pivot=(46, 46)) for n in range(1, 7)])
        for n in range(1, 7):
            body.animation(f"lbl{n}", 0.1, 1, bones={"face": [{"time": 0, "scaleX": 1, "scaleY": 1}]},
                           slots={"face": [{"time": 0, "display": n - 1}]})
        ds.append(body)

        cube = Armature(name)
        cube.bone("shadow", y=44)
        cube.bone("body")
        cube.slot("shadow", displays=[image("cubes/shadow", pivot=(50, 14))])
        cube.slot("body", displays=[child(body.name)])
        spin = 360 * reach
        # Thrown in from above, tumbling, it lands with a squash and one small hop.
        cube.animation("ROLL", 0.7, 1, bones={
            "body": [{"time": 0, "y": -190, "x": -30 * reach, "rotation": -spin, "scaleX": 0.7, "scaleY": 0.7, "ease": "in"},
                     {"time": 0.32, "y": 0, "x": 0, "rotation": 0, "scaleX": 1.14, "scaleY": 0.84, "ease": "out"},
                     {"time": 0.44, "y": -26, "x": 0, "rotation": 8 * reach, "scaleX": 0.96, "scaleY": 1.05, "ease": "in"},
                     {"time": 0.56, "y": 0, "x": 0, "rotation": 0, "scaleX": 1.06, "scaleY": 0.94, "ease": "out"},
                     {"time": 0.7, "y": 0, "x": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}],
            "shadow": [{"time": 0, "scaleX": 0.35, "scaleY": 0.35, "ease": "in"}, {"time": 0.32, "scaleX": 1.1, "scaleY": 1.1},
                       {"time": 0.44, "scaleX": 0.85, "scaleY": 0.85}, {"time": 0.56, "scaleX": 1, "scaleY": 1}]},
            slots={"body": [{"time": 0, "alpha": 0}, {"time": 0.08, "alpha": 1}],
                   "shadow": [{"time": 0, "alpha": 0}, {"time": 0.3, "alpha": 1}]})
        # The loser's dice crumble away: a shiver, a swell, then gone.
        cube.animation("DICE_REMOVE", 0.45, 1, bones={
            "body": [{"time": 0, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1},
                     {"time": 0.06, "x": -4, "rotation": -6}, {"time": 0.12, "x": 4, "rotation": 6},
                     {"time": 0.2, "x": 0, "rotation": 0, "scaleX": 1.15, "scaleY": 1.15, "ease": "in"},
                     {"time": 0.45, "x": 0, "y": 10, "rotation": 45 * reach, "scaleX": 0.1, "scaleY": 0.1}]},
            slots={"body": [{"time": 0, "alpha": 1}, {"time": 0.2, "alpha": 1}, {"time": 0.45, "alpha": 0}],
                   "shadow": [{"time": 0, "alpha": 1}, {"time": 0.3, "alpha": 0}]})
        # Hurled at the foe: an arc across the field, spinning.
        dx, dy = 560 * reach, -170
        cube.animation("ROLL_INTO_ENEMY", 0.5, 1, bones={
            "body": [{"time": 0, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1, "ease": "out"},
                     {"time": 0.25, "x": dx * 0.5, "y": dy - 120, "rotation": 360 * reach, "scaleX": 1.2, "scaleY": 1.2, "ease": "in"},
                     {"time": 0.5, "x": dx, "y": dy, "rotation": 720 * reach, "scaleX": 1, "scaleY": 1}],
            "shadow": [{"time": 0, "x": 0, "scaleX": 1}, {"time": 0.5, "x": dx, "y": dy + 40, "scaleX": 0.6}]},
            slots={"shadow": [{"time": 0, "alpha": 1}, {"time": 0.2, "alpha": 0.2}, {"time": 0.5, "alpha": 0.2}]})
        # The strike: the die bursts on the foe in a bright flash.
        cube.animation("STAKEHIT1", 0.35, 1, bones={
            "body": [{"time": 0, "x": dx, "y": dy, "rotation": 0, "scaleX": 1, "scaleY": 1, "ease": "out"},
                     {"time": 0.12, "x": dx + 12 * reach, "y": dy, "rotation": 15 * reach, "scaleX": 1.5, "scaleY": 1.5},
                     {"time": 0.35, "x": dx + 20 * reach, "y": dy - 10, "rotation": 30 * reach, "scaleX": 1.9, "scaleY": 1.9}],
            "shadow": [{"time": 0, "x": dx, "y": dy + 40}]},
            slots={"body": [{"time": 0, "alpha": 1, "color": "#ffffff"}, {"time": 0.06, "alpha": 1, "color": "#fff2a0"},
                            {"time": 0.35, "alpha": 0, "color": "#ffffff"}],
                   "shadow": [{"time": 0, "alpha": 0}]})
        ds.append(cube)


# ----------------------------------------------------------------------------------
# Damage numbers: the widget draws the number into a 125 x 52 picture and puts it on
# the bone "Слой 2", top left on the bone; the bone hangs centred under "float", which
# pops the number up and lets it drift away.
def damage_numbers(ds):
    for name, movement, drift in (("hero_hp_container", "HERO_HP", -18), ("enemy_hp_container", "ENEMY_HP", 18)):
        a = Armature(name)
        a.bone("float")
        a.bone("Слой 2", parent="float", x=-62.5, y=-26)
        a.slot("Слой 2", display=-1)
        a.animation(movement, 1.1, 1, bones={"float": [
            {"time": 0, "x": 0, "y": 10, "scaleX": 0.3, "scaleY": 0.3, "ease": "out"},
            {"time": 0.14, "x": drift * 0.3, "y": -24, "scaleX": 1.35, "scaleY": 1.35, "ease": "inOut"},
            {"time": 0.28, "x": drift * 0.5, "y": -32, "scaleX": 1, "scaleY": 1},
            {"time": 1.1, "x": drift, "y": -110, "scaleX": 0.95, "scaleY": 0.95}]},
            slots={"Слой 2": [{"time": 0, "alpha": 0}, {"time": 0.08, "alpha": 1}, {"time": 0.75, "alpha": 1},
                              {"time": 1.1, "alpha": 0}]})
        ds.append(a)


battle = art.atlas("battleScreen", "battleScreen")
health_bars(battle)
battle_buttons(battle)
mid_layer(battle)
battle_inventory(battle)
battle.write()

scenario = art.atlas("startScenario", "startScenario")
tutorial(scenario)
scenario.write()

hp = art.atlas("hp_battle", "hp_battle_atlas")
armatures = []
dice(hp, armatures)
damage_numbers(armatures)
hp.write()
os.makedirs(os.path.join(MEDIA, "anim"), exist_ok=True)
with open(os.path.join(MEDIA, "anim", "hp_battle.xml"), "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<dataset name="hp_battle" atlas="hp_battle_atlas" version="1">\n')
    for a in armatures:
        f.write(a.xml())
    f.write("</dataset>\n")
