#!/usr/bin/env python3
"""Paints the thirteen battle backgrounds as 960 x 640 SVG scenes.

    backgrounds.py OUT_DIR

Writes OUT_DIR/battle_bg1.svg .. battle_bg12.svg (twelve places of the road) and
OUT_DIR/battle_bg_dungeon.svg. Every scene has a sky or a vault, three or four layers of
shapes that grow darker and larger towards the viewer, a clear ground line at y 468 where
the figures stand, and a lower third that darkens so the battle log reads on it. Shapes
are drawn from seeded random draws, so each run paints the same pictures.
"""
import math
import os
import random
import sys

W, H = 960, 640
GROUND = 404
OUT = "#2a1a0e"
TORCH = ('<radialGradient id="torch"><stop offset="0" stop-color="#ffb040" stop-opacity="0.45"/>'
         '<stop offset="1" stop-color="#ff9a30" stop-opacity="0"/></radialGradient>')


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def grad(gid, stops, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


class Scene:
    def __init__(self, seed):
        self.rnd = random.Random(seed)
        self.defs = []
        self.body = []

    def add(self, s):
        self.body.append(s)

    def sky(self, top, bottom, glow=None, glow_at=(720, 150)):
        self.defs.append(grad("sky", [(0, top), (1, bottom)]))
        self.add(f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
        if glow:
            self.defs.append(f'<radialGradient id="glow"><stop offset="0" stop-color="{glow}" stop-opacity="0.9"/>'
                             f'<stop offset="0.25" stop-color="{glow}" stop-opacity="0.45"/>'
                             f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')
            gx, gy = glow_at
            self.add(f'<circle cx="{gx}" cy="{gy}" r="260" fill="url(#glow)"/>')

    def clouds(self, colour, count=5, y=(60, 200), alpha=0.5):
        for _ in range(count):
            cx, cy = self.rnd.uniform(0, W), self.rnd.uniform(*y)
            w = self.rnd.uniform(90, 200)
            blobs = "".join(f'<ellipse cx="{cx + dx:.0f}" cy="{cy + dy:.0f}" rx="{w * s:.0f}" ry="{w * s * 0.38:.0f}"/>'
                            for dx, dy, s in ((0, 0, 0.5), (-w * 0.4, 8, 0.35), (w * 0.4, 10, 0.32)))
            self.add(f'<g fill="{colour}" opacity="{alpha}">{blobs}</g>')

    def ridge(self, base, amp, colour, step=40, sharp=False, outline=False):
        p = [(0, H)]
        x = -step
        phase = self.rnd.uniform(0, 6)
        while x <= W + step:
            wave = math.sin(x / 160 + phase) * amp * 0.5 + math.sin(x / 67 + phase * 2) * amp * 0.25
            jitter = self.rnd.uniform(-amp, amp) * (0.6 if sharp else 0.2)
            p.append((x, base - abs(wave + jitter) if sharp else base - wave - jitter))
            x += step * (self.rnd.uniform(0.6, 1.1) if sharp else 1)
        p.append((W, H))
        stroke = f' stroke="{OUT}" stroke-width="3" stroke-linejoin="round"' if outline else ""
        self.add(f'<polygon points="{pts(p)}" fill="{colour}"{stroke}/>')

    def pines(self, base, count, height, colour, spread=(0, W), outline=False, trunk=None):
        for _ in range(count):
            x = self.rnd.uniform(*spread)
            h = height * self.rnd.uniform(0.7, 1.2)
            w = h * 0.36
            y = base + self.rnd.uniform(-8, 8)
            tiers = []
            for t in range(3):
                top = y - h + t * h * 0.22
                bot = y - h * 0.25 + t * h * 0.12
                ww = w * (0.55 + 0.25 * t)
                tiers.append(f'<polygon points="{pts([(x, top), (x + ww, bot), (x - ww, bot)])}"/>')
            stroke = f' stroke="{OUT}" stroke-width="3" stroke-linejoin="round"' if outline else ""
            if trunk:
                self.add(f'<rect x="{x - w * 0.08:.1f}" y="{y - h * 0.3:.1f}" width="{w * 0.16:.1f}" height="{h * 0.3:.1f}" fill="{trunk}"{stroke}/>')
            self.add(f'<g fill="{colour}"{stroke}>{"".join(tiers)}</g>')

    def round_trees(self, base, count, size, colour, light, spread=(0, W), outline=True, trunk="#4a2e17"):
        for _ in range(count):
            x = self.rnd.uniform(*spread)
            r = size * self.rnd.uniform(0.75, 1.2)
            y = base + self.rnd.uniform(-6, 6)
            stroke = f' stroke="{OUT}" stroke-width="3"' if outline else ""
            self.add(f'<path d="M{x - r * 0.12:.1f} {y} L{x - r * 0.08:.1f} {y - r * 1.3:.1f} L{x + r * 0.08:.1f} {y - r * 1.3:.1f} L{x + r * 0.12:.1f} {y} Z" fill="{trunk}"{stroke}/>')
            blobs = "".join(f'<circle cx="{x + dx * r:.1f}" cy="{y - r * 1.6 + dy * r:.1f}" r="{r * s:.1f}"/>'
                            for dx, dy, s in ((0, 0, 0.75), (-0.5, 0.25, 0.55), (0.5, 0.25, 0.55), (0, -0.35, 0.5)))
            self.add(f'<g fill="{colour}"{stroke}>{blobs}</g>')
            self.add(f'<circle cx="{x - r * 0.25:.1f}" cy="{y - r * 1.85:.1f}" r="{r * 0.28:.1f}" fill="{light}" opacity="0.55"/>')

    def ground(self, top, bottom, path=None, tufts=None):
        self.defs.append(grad("ground", [(0, top), (1, bottom)]))
        p = [(0, H)]
        for i in range(0, W + 41, 40):
            p.append((i, GROUND - 10 + math.sin(i / 90) * 6 + self.rnd.uniform(-2, 2)))
        p.append((W, H))
        self.add(f'<polygon points="{pts(p)}" fill="url(#ground)" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')
        if path:
            self.add(f'<path d="M0 {GROUND + 20} C 240 {GROUND + 2}, 720 {GROUND + 2}, 960 {GROUND + 22} L960 {GROUND + 60} '
                     f'C 700 {GROUND + 40}, 260 {GROUND + 40}, 0 {GROUND + 62} Z" fill="{path}" opacity="0.8"/>')
        if tufts:
            for _ in range(26):
                x = self.rnd.uniform(0, W)
                y = GROUND + self.rnd.uniform(-4, 14)
                s = self.rnd.uniform(8, 16)
                self.add(f'<path d="M{x - s} {y} Q{x - s * 0.4} {y - s * 1.4} {x} {y - s * 1.8} Q{x + s * 0.2} {y - s} {x + s * 0.3} {y} '
                         f'Q{x + s * 0.8} {y - s * 1.2} {x + s * 1.2} {y - s * 1.3} Q{x + s} {y - s * 0.4} {x + s} {y} Z" fill="{tufts}" stroke="{OUT}" stroke-width="1.5"/>')

    def rocks(self, count, colour, light, y=(GROUND - 4, GROUND + 30), size=(14, 34)):
        for _ in range(count):
            x, yy = self.rnd.uniform(0, W), self.rnd.uniform(*y)
            s = self.rnd.uniform(*size)
            self.add(f'<path d="M{x - s} {yy} Q{x - s * 0.9} {yy - s * 0.9} {x - s * 0.1} {yy - s} Q{x + s * 0.9} {yy - s * 0.8} {x + s} {yy} Z" '
                     f'fill="{colour}" stroke="{OUT}" stroke-width="2.5"/>'
                     f'<path d="M{x - s * 0.6} {yy - s * 0.6} Q{x - s * 0.2} {yy - s * 0.9} {x + s * 0.3} {yy - s * 0.75}" stroke="{light}" stroke-width="3" fill="none" opacity="0.7"/>')

    def fog(self, colour, y, h, alpha):
        self.defs.append(grad(f"fog{y}", [(0, colour), (1, colour)]))
        self.add(f'<rect x="0" y="{y}" width="{W}" height="{h}" fill="{colour}" opacity="{alpha}"/>')

    def shade_lower_third(self):
        self.defs.append('<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">'
                         '<stop offset="0" stop-color="#0d0805" stop-opacity="0"/>'
                         '<stop offset="0.35" stop-color="#0d0805" stop-opacity="0.45"/>'
                         '<stop offset="1" stop-color="#0d0805" stop-opacity="0.78"/></linearGradient>')
        self.add(f'<rect x="0" y="{GROUND - 40}" width="{W}" height="{H - GROUND + 40}" fill="url(#shade)"/>')
        # A soft vignette at the sides keeps the eye on the middle of the field.
        self.defs.append('<radialGradient id="vignette" cx="0.5" cy="0.45" r="0.75">'
                         '<stop offset="0.6" stop-color="#000" stop-opacity="0"/>'
                         '<stop offset="1" stop-color="#000" stop-opacity="0.45"/></radialGradient>')
        self.add(f'<rect width="{W}" height="{H}" fill="url(#vignette)"/>')

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>\n')


def forest(s):
    s.sky("#8ec3d6", "#f3e2b0", "#fff4c8", (700, 170))
    s.clouds("#ffffff", 4)
    s.ridge(266, 50, "#7fa88a")
    s.pines(286, 22, 150, "#5c8a66")
    s.ridge(336, 30, "#4f7a4a")
    s.round_trees(366, 7, 52, "#3f6b34", "#7aa85a", outline=True)
    s.ground("#6c9a3e", "#3b5a22", path="#a58652", tufts="#4f7f2c")
    s.rocks(4, "#8a8478", "#c9c2b0")


def swamp(s):
    s.sky("#6f8b7a", "#c8cf9a", "#e9f0b8", (260, 200))
    s.ridge(276, 24, "#5d7764")
    s.pines(308, 14, 110, "#44604c")
    s.fog("#c9d8b4", 266, 80, 0.35)
    for _ in range(9):  # dead trees
        x = s.rnd.uniform(0, W)
        h = s.rnd.uniform(120, 190)
        s.add(f'<path d="M{x} {GROUND - 20} L{x + 4} {GROUND - h} M{x + 3} {GROUND - h * 0.6} L{x + 30} {GROUND - h * 0.8} '
              f'M{x + 2} {GROUND - h * 0.75} L{x - 24} {GROUND - h * 0.95}" stroke="#3b3325" stroke-width="9" stroke-linecap="round" fill="none"/>')
    s.ground("#56683a", "#2c3620", tufts="#6f8a3a")
    s.add(f'<ellipse cx="480" cy="{GROUND + 70}" rx="420" ry="38" fill="#3d5a4a" stroke="{OUT}" stroke-width="3"/>'
          f'<ellipse cx="420" cy="{GROUND + 62}" rx="220" ry="10" fill="#9fc3a8" opacity="0.35"/>')
    for _ in range(14):  # reeds
        x = s.rnd.uniform(0, W)
        s.add(f'<path d="M{x} {GROUND + 12} Q{x + 4} {GROUND - 40} {x + 10} {GROUND - 70}" stroke="#5f7a33" stroke-width="4" fill="none"/>'
              f'<rect x="{x + 5}" y="{GROUND - 90}" width="10" height="28" rx="5" fill="#6b4424" stroke="{OUT}" stroke-width="1.5"/>')


def hills(s):
    s.sky("#9ccde6", "#fbeec4", "#fff7d8", (760, 130))
    s.clouds("#ffffff", 6, alpha=0.7)
    s.ridge(236, 60, "#a6c48a")
    s.ridge(296, 70, "#87ad68")
    s.round_trees(316, 5, 30, "#5d8a44", "#9cc46e", outline=False)
    s.ridge(356, 50, "#6e9a4c", outline=True)
    s.ground("#8ab04e", "#4c6a2a", path="#b89a64", tufts="#5e8a34")
    s.rocks(3, "#9a9284", "#d8d0bc")


def ruins(s):
    s.sky("#c9a77c", "#f0d9a8", "#ffe3a0", (240, 160))
    s.clouds("#fff1d6", 3, alpha=0.4)
    s.ridge(286, 30, "#a99473")
    for i, x in enumerate((120, 230, 610, 720, 840)):  # broken columns and an arch
        h = (210, 150, 240, 120, 180)[i]
        s.add(f'<g stroke="{OUT}" stroke-width="3"><rect x="{x}" y="{GROUND - 20 - h}" width="56" height="{h}" fill="#c9b896"/>'
              f'<rect x="{x - 8}" y="{GROUND - 20 - h}" width="72" height="18" fill="#b3a07c"/>'
              f'<path d="M{x + 14} {GROUND - 20 - h + 30} V{GROUND - 30} M{x + 34} {GROUND - 20 - h + 30} V{GROUND - 30}" stroke="#9c8a68" stroke-width="4"/></g>')
    s.add(f'<path d="M560 {GROUND - 260} Q680 {GROUND - 360} 800 {GROUND - 260}" fill="none" stroke="{OUT}" stroke-width="30"/>'
          f'<path d="M560 {GROUND - 260} Q680 {GROUND - 360} 800 {GROUND - 260}" fill="none" stroke="#c9b896" stroke-width="24"/>')
    s.ground("#b49a68", "#6a5334", path="#cdb487", tufts="#7f8a3e")
    s.rocks(7, "#b8a888", "#e6d9b8", size=(10, 26))


def caves(s):
    s.sky("#1c1714", "#3a2c22", "#f0a040", (480, 330))
    s.ridge(100, 60, "#2b211b", sharp=True)
    for _ in range(12):  # stalactites
        x = s.rnd.uniform(0, W)
        h = s.rnd.uniform(40, 140)
        s.add(f'<polygon points="{pts([(x - 18, 0), (x + 18, 0), (x, h)])}" fill="#3b2e24" stroke="{OUT}" stroke-width="2"/>')
    s.ridge(336, 60, "#4a3a2c", sharp=True)
    s.defs.append(TORCH)
    for x in (150, 820):  # torches
        s.add(f'<rect x="{x}" y="250" width="12" height="60" fill="#5a3a1c" stroke="{OUT}" stroke-width="2"/>'
              f'<path d="M{x + 6} 200 Q{x + 26} 230 {x + 6} 252 Q{x - 14} 230 {x + 6} 200 Z" fill="#ffb43a"/>'
              f'<circle cx="{x + 6}" cy="235" r="110" fill="url(#torch)"/>')
    s.ground("#5a4634", "#241a12")
    s.rocks(6, "#5e5044", "#8a7866")
    for _ in range(5):  # crystals
        x = s.rnd.uniform(40, W - 40)
        s.add(f'<polygon points="{pts([(x, GROUND - 40), (x + 12, GROUND - 4), (x - 12, GROUND - 4)])}" fill="#7fd0e0" stroke="{OUT}" stroke-width="2"/>')


def graveyard(s):
    s.sky("#2c3350", "#7a6f8a", "#e8e4c8", (740, 120))
    s.add('<circle cx="740" cy="120" r="46" fill="#f2eed8"/><circle cx="724" cy="110" r="10" fill="#d6d0b4"/>')
    s.ridge(296, 30, "#3c3e52")
    s.pines(316, 10, 130, "#2c2f40")
    s.add(f'<g stroke="{OUT}" stroke-width="3" fill="#5b5a66"><rect x="560" y="250" width="140" height="150"/>'
          f'<polygon points="550,250 630,180 710,250"/><rect x="615" y="300" width="30" height="60" fill="#2a2630"/></g>')
    s.fog("#c8c4dc", 316, 60, 0.25)
    s.ground("#4a4c3c", "#1e2018", tufts="#50583a")
    for _ in range(9):  # headstones and crosses
        x = s.rnd.uniform(20, W - 20)
        y = GROUND + s.rnd.uniform(-6, 14)
        if s.rnd.random() < 0.5:
            s.add(f'<path d="M{x - 20} {y} V{y - 46} Q{x} {y - 66} {x + 20} {y - 46} V{y} Z" fill="#8a8a90" stroke="{OUT}" stroke-width="2.5"/>')
        else:
            s.add(f'<path d="M{x - 4} {y} V{y - 60} M{x - 20} {y - 44} H{x + 12}" stroke="#6a5a4a" stroke-width="8"/>')


def mountain_pass(s):
    s.sky("#7fa6c9", "#e6ecf0", "#ffffff", (200, 110))
    s.ridge(156, 140, "#8f9bb0", step=60, sharp=True)
    s.add('<g fill="#f4f6fa" opacity="0.85">' + "".join(
        f'<polygon points="{pts([(x, 130 + d), (x + 40, 180 + d), (x - 40, 180 + d)])}"/>' for x, d in ((160, 0), (420, 20), (700, -10))) + '</g>')
    s.ridge(266, 90, "#6c7688", step=50, sharp=True)
    s.pines(336, 12, 100, "#3e5448")
    s.ridge(366, 40, "#5b6270", sharp=True, outline=True)
    s.ground("#7d7766", "#3e3a30", path="#9a8e72")
    s.rocks(8, "#7c7a76", "#b4b2aa")


def village_edge(s):
    s.sky("#f0b07a", "#fde4b0", "#ffe9a8", (820, 200))
    s.ridge(286, 30, "#b49a6c")
    for x, w, h in ((90, 130, 110), (600, 150, 130), (780, 110, 95)):
        s.add(f'<g stroke="{OUT}" stroke-width="3"><rect x="{x}" y="{GROUND - 40 - h}" width="{w}" height="{h}" fill="#d8c49a"/>'
              f'<polygon points="{pts([(x - 14, GROUND - 40 - h), (x + w / 2, GROUND - 40 - h - 70), (x + w + 14, GROUND - 40 - h)])}" fill="#9a4a2a"/>'
              f'<rect x="{x + w / 2 - 14}" y="{GROUND - 90}" width="28" height="50" fill="#5a3418"/>'
              f'<rect x="{x + 16}" y="{GROUND - 20 - h + 20}" width="26" height="24" fill="#ffd77a"/></g>')
    s.add(f'<g stroke="{OUT}" stroke-width="3" fill="#8a5a30">' + "".join(
        f'<rect x="{x}" y="{GROUND - 52}" width="10" height="44"/>' for x in range(260, 560, 48)) +
        f'<rect x="250" y="{GROUND - 44}" width="320" height="9"/><rect x="250" y="{GROUND - 24}" width="320" height="9"/></g>')
    s.round_trees(356, 3, 40, "#6a8a3a", "#a4c46a", spread=(300, 560))
    s.ground("#9aa24e", "#55582a", path="#c4a26a", tufts="#6e8a34")


def desert(s):
    s.sky("#f2c27a", "#fff0c8", "#fffbe0", (480, 120))
    s.ridge(266, 40, "#e4b06a", step=80)
    s.add(f'<g stroke="{OUT}" stroke-width="3" fill="#d4a25c"><polygon points="640,340 740,210 840,340"/>'
          f'<polygon points="740,210 840,340 790,340" fill="#b8864a"/></g>')
    s.ridge(336, 34, "#d89c58", step=80)
    for x in (140, 860):  # cacti
        s.add(f'<g fill="#6a9a4a" stroke="{OUT}" stroke-width="3"><rect x="{x}" y="{GROUND - 140}" width="28" height="130" rx="14"/>'
              f'<rect x="{x - 30}" y="{GROUND - 100}" width="18" height="50" rx="9"/><rect x="{x - 30}" y="{GROUND - 62}" width="40" height="16" rx="8"/>'
              f'<rect x="{x + 40}" y="{GROUND - 120}" width="18" height="46" rx="9"/><rect x="{x + 20}" y="{GROUND - 86}" width="38" height="16" rx="8"/></g>')
    s.ground("#dcae68", "#8a6232")
    s.rocks(4, "#b88a56", "#e8c48a")
    s.add(f'<path d="M300 {GROUND + 8} q10 -8 22 0 q10 8 22 0" stroke="#f2e6c4" stroke-width="5" fill="none"/>'
          f'<circle cx="312" cy="{GROUND}" r="8" fill="#f2e6c4" stroke="{OUT}" stroke-width="2"/>')


def snow(s):
    s.sky("#9fb8d8", "#e8f0f8", "#ffffff", (300, 140))
    s.ridge(236, 100, "#c8d6e6", step=60, sharp=True)
    s.pines(306, 18, 130, "#4a6a70")
    s.add('<g fill="#f4f8fc">' + "".join(
        f'<ellipse cx="{s.rnd.uniform(0, W):.0f}" cy="{s.rnd.uniform(230, 360):.0f}" rx="14" ry="5"/>' for _ in range(14)) + '</g>')
    s.ridge(356, 30, "#dce6f0", outline=True)
    s.ground("#eef4fa", "#9aaac0")
    s.rocks(4, "#8a96a4", "#dde6f0")
    s.add('<g fill="#ffffff" opacity="0.85">' + "".join(
        f'<circle cx="{s.rnd.uniform(0, W):.0f}" cy="{s.rnd.uniform(0, 440):.0f}" r="{s.rnd.uniform(1.5, 4):.1f}"/>' for _ in range(90)) + '</g>')


def dark_wood(s):
    s.sky("#1e2a26", "#4a5a44", "#b8e0a0", (480, 260))
    s.pines(236, 20, 260, "#24332c")
    s.pines(316, 14, 300, "#1a2520")
    for _ in range(12):  # eyes in the dark
        x, y = s.rnd.uniform(0, W), s.rnd.uniform(250, 400)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="#e8f070"/><circle cx="{x + 10:.0f}" cy="{y:.0f}" r="3" fill="#e8f070"/>')
    s.fog("#9ac49a", 316, 70, 0.15)
    s.pines(396, 6, 360, "#141c18", outline=True, trunk="#2a201a")
    s.ground("#3a4a2e", "#141a10", tufts="#3e5a2a")
    for _ in range(6):  # mushrooms
        x = s.rnd.uniform(0, W)
        s.add(f'<rect x="{x - 4}" y="{GROUND - 16}" width="8" height="18" fill="#e8dcc0" stroke="{OUT}" stroke-width="1.5"/>'
              f'<path d="M{x - 16} {GROUND - 14} Q{x} {GROUND - 38} {x + 16} {GROUND - 14} Z" fill="#c43a2a" stroke="{OUT}" stroke-width="2"/>')


def riverbank(s):
    s.sky("#88c0e0", "#f0ecc8", "#fff8d0", (160, 140))
    s.clouds("#ffffff", 4, alpha=0.6)
    s.ridge(256, 40, "#8cb09a")
    s.round_trees(296, 9, 36, "#5a8a54", "#8cbc70", outline=False)
    s.add(f'<path d="M0 330 C 300 312, 600 350, 960 322 L960 380 C 620 400, 300 372, 0 392 Z" fill="#5aa0c8" stroke="{OUT}" stroke-width="3"/>'
          f'<path d="M80 352 h80 M300 344 h120 M620 362 h90 M800 348 h70" stroke="#c8ecff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
    s.ground("#7aa84a", "#3e5a26", path="#c8b07a", tufts="#5a8a34")
    s.rocks(5, "#8e8a80", "#cfcabc")
    for _ in range(8):
        x = s.rnd.uniform(0, W)
        s.add(f'<path d="M{x} {GROUND} Q{x + 3} {GROUND - 50} {x + 8} {GROUND - 66}" stroke="#4e7a2c" stroke-width="4" fill="none"/>')


def dungeon(s):
    s.defs.append(grad("vault", [(0, "#120c09"), (1, "#3a2a1e")]))
    s.add(f'<rect width="{W}" height="{H}" fill="url(#vault)"/>')
    for row in range(9):  # the wall's blocks
        y = row * 52
        off = 0 if row % 2 == 0 else 60
        for x in range(-off, W, 120):
            shade = s.rnd.choice(("#3e3128", "#45362b", "#372b23"))
            s.add(f'<rect x="{x + 3}" y="{y + 3}" width="114" height="46" rx="4" fill="{shade}" stroke="#1a120c" stroke-width="3"/>')
    for x in (200, 760):  # arches with a gate
        s.add(f'<path d="M{x - 90} {GROUND - 10} V 220 Q{x} 120 {x + 90} 220 V{GROUND - 10} Z" fill="#0c0806" stroke="{OUT}" stroke-width="4"/>'
              + "".join(f'<path d="M{gx} 200 V{GROUND - 10}" stroke="#5a5048" stroke-width="6"/>' for gx in range(x - 70, x + 90, 28)))
    s.defs.append(TORCH)
    for x in (60, 480, 900):  # torches with their light
        s.add(f'<circle cx="{x}" cy="230" r="150" fill="url(#torch)"/>'
              f'<rect x="{x - 6}" y="240" width="12" height="50" fill="#5a3a1c" stroke="{OUT}" stroke-width="2"/>'
              f'<path d="M{x} 190 Q{x + 20} 220 {x} 242 Q{x - 20} 220 {x} 190 Z" fill="#ffc24a" stroke="#c05a10" stroke-width="2"/>')
    s.add(f'<path d="M0 {GROUND - 12} H{W} V{H} H0 Z" fill="#2a2019" stroke="{OUT}" stroke-width="3"/>')
    for x in range(0, W, 80):  # floor flags
        s.add(f'<path d="M{x} {GROUND - 12} L{x - 40} {H}" stroke="#1a120c" stroke-width="3"/>')
    s.add(f'<path d="M0 {GROUND + 40} H{W} M0 {GROUND + 110} H{W}" stroke="#1a120c" stroke-width="3"/>')
    s.rocks(5, "#4a3e34", "#6e5e50", size=(8, 18))
    s.add(f'<g fill="#d8ccb0" stroke="{OUT}" stroke-width="2"><circle cx="860" cy="{GROUND + 6}" r="12"/>'
          f'<rect x="820" y="{GROUND + 4}" width="30" height="7" rx="3"/></g>')


PLACES = [forest, swamp, hills, ruins, caves, graveyard, mountain_pass, village_edge, desert, snow, dark_wood, riverbank]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    scenes = [(f"battle_bg{n}", place) for n, place in enumerate(PLACES, 1)] + [("battle_bg_dungeon", dungeon)]
    for seed, (name, paint) in enumerate(scenes, 7):
        s = Scene(seed)
        paint(s)
        s.shade_lower_third()
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(s.svg())


main()
