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
from armature_xml import Armature, attrs, child, image  # noqa: E402

OUT = "#3a2412"
WORK, MEDIA = sys.argv[1], sys.argv[2]
FONT = "Linux Libertine O"

DEFS = """
<linearGradient id="wood" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="#8d5a30"/><stop offset="0.5" stop-color="#66391b"/><stop offset="1" stop-color="#43240f"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/></linearGradient>
<linearGradient id="ivory" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#fffbee"/><stop offset="0.6" stop-color="#f0e2c0"/><stop offset="1" stop-color="#cdb88a"/></linearGradient>
<linearGradient id="blood" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#b8443a"/><stop offset="0.55" stop-color="#7a1c18"/><stop offset="1" stop-color="#3e0b0a"/></linearGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
"""


class Atlas:
    """One atlas: its SVG pictures and the list zw-atlas packs."""

    def __init__(self, folder, name):
        self.folder = os.path.join(WORK, folder)
        self.name = name
        os.makedirs(self.folder, exist_ok=True)
        self.pictures = []

    def picture(self, name, w, h, body, defs=""):
        file = name.replace("/", "__") + ".svg"
        with open(os.path.join(self.folder, file), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                    f'<defs>{DEFS}{defs}</defs>{body}</svg>\n')
        self.pictures.append((name, file))
        return name

    def write(self):
        with open(os.path.join(self.folder, self.name + ".atlas"), "w") as f:
            f.write(f"# {self.name}: written by art/battle/battle_art.py\n")
            for name, file in self.pictures:
                f.write(f"{name} {file}\n")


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


battle = Atlas("battleScreen", "battleScreen")
health_bars(battle)
battle.write()

scenario = Atlas("startScenario", "startScenario")
tutorial(scenario)
scenario.write()

hp = Atlas("hp_battle", "hp_battle_atlas")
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
