#!/usr/bin/env python3
"""Draws the front end of the game: the title menu, the help pages, the settings popup,
the credits and the new-game intro.

    menu_art.py WORK_DIR MEDIA_DIR

Writes into WORK_DIR the SVG pictures and atlas lists of the atlases "mainMenu",
"helpScreen" and "pausePopup" (packed by zw-atlas into MEDIA_DIR), the lone picture
credits_bg.svg, and for the data sets mult_DB, mult_DB_rus (the intro movie "mult" and
the title menu's decoration "UI/main/visulka") their pictures in WORK_DIR/NAME/ with
NAME_atlas.atlas, and the sets themselves as MEDIA_DIR/anim/NAME.xml.
Units are design pixels of the 960 x 640 grid; y grows downwards.
"""
import math
import os
import random
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from svg_art import FONT, MATERIALS, OUT, Drawing, rrect, write  # noqa: E402

WORK, MEDIA = sys.argv[1], sys.argv[2]

DEFS = MATERIALS + """<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1c2440"/><stop offset="0.55" stop-color="#5a3a52"/><stop offset="0.8" stop-color="#c9714a"/><stop offset="1" stop-color="#f0b65e"/></linearGradient>
<linearGradient id="hillFar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a3448"/><stop offset="1" stop-color="#2e2232"/></linearGradient>
<linearGradient id="hillNear" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b4a2c"/><stop offset="1" stop-color="#1d2616"/></linearGradient>
<linearGradient id="road" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9a266"/><stop offset="1" stop-color="#8a6638"/></linearGradient>
<linearGradient id="skin" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#ffe2c4"/><stop offset="0.6" stop-color="#f2c29a"/><stop offset="1" stop-color="#d89a72"/></linearGradient>
<linearGradient id="hair" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#d8923c"/><stop offset="0.6" stop-color="#a8601e"/><stop offset="1" stop-color="#6a3a10"/></linearGradient>
<linearGradient id="tunic" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#4f86c0"/><stop offset="0.6" stop-color="#2f5f94"/><stop offset="1" stop-color="#1e3e66"/></linearGradient>
<linearGradient id="steel" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#eef2f4"/><stop offset="0.5" stop-color="#a9b3ba"/><stop offset="1" stop-color="#626c74"/></linearGradient>
<linearGradient id="cloak" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#4a4458"/><stop offset="1" stop-color="#15121c"/></linearGradient>
<radialGradient id="flame" cx="0.5" cy="0.7" r="0.6"><stop offset="0" stop-color="#fff6c8"/><stop offset="0.4" stop-color="#ffc94a"/><stop offset="1" stop-color="#e2561c"/></radialGradient>
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd77a" stop-opacity="0.7"/><stop offset="1" stop-color="#ffb040" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.75"/></radialGradient>
<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="blur8" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="8"/></filter>
"""

art = Drawing(WORK, DEFS, "art/menu/menu_art.py")


# --- shared shapes -------------------------------------------------------------------
def path(d, fill, sw=3, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def rivet(x, y, r=6):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#gold)" stroke="{OUT}" stroke-width="2"/>'
            f'<circle cx="{x - r * 0.3:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#fff8d8" opacity="0.8"/>')


def grain(x, y, w, h, n):
    out = []
    for i in range(n):
        yy = y + h * (i + 0.5) / n
        a = 3 + i % 3
        out.append(f'<path d="M{x} {yy:.1f} C{x + w * 0.3:.1f} {yy - a:.1f} {x + w * 0.6:.1f} {yy + a:.1f} {x + w:.1f} {yy:.1f}" '
                   f'fill="none" stroke="#2a160a" stroke-width="1.5" opacity="0.35"/>')
    return "".join(out)


def words(x, y, text, size, fill="#ffffbd", anchor="middle", outline=OUT, ow=5, weight="bold", extra=""):
    t = escape(text)
    common = f'x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size}" text-anchor="{anchor}" {extra}'
    return (f'<text {common} fill="{outline}" stroke="{outline}" stroke-width="{ow}" stroke-linejoin="round">{t}</text>'
            f'<text {common} fill="{fill}">{t}</text>')


def frame(w, h, m=26):
    """A parchment sheet on a dark wooden frame with gold trim: the popups' and pages' sheet."""
    b = [f'<rect x="8" y="10" width="{w - 12}" height="{h - 12}" rx="26" fill="#000" opacity="0.4" filter="url(#soft)"/>',
         rrect(4, 4, w - 10, h - 10, 24, "url(#wood)"), grain(10, 10, w - 22, h - 22, max(5, h // 40)),
         f'<rect x="8" y="8" width="{w - 18}" height="{h - 18}" rx="21" fill="none" stroke="#c48a52" stroke-width="3" opacity="0.55"/>',
         rrect(m - 6, m - 6, w - 2 * m + 2, h - 2 * m + 2, 14, "url(#gold)", sw=2.5),
         rrect(m, m, w - 2 * m - 10, h - 2 * m - 10, 10, "url(#parchment)", sw=2.5),
         f'<rect x="{m}" y="{m}" width="{w - 2 * m - 10}" height="{h - 2 * m - 10}" rx="10" fill="none" stroke="#b08a4a" stroke-width="14" opacity="0.2"/>']
    for cx, cy in [(m - 2, m - 2), (w - m - 8, m - 2), (m - 2, h - m - 8), (w - m - 8, h - m - 8)]:
        b.append(f'<path d="M{cx} {cy - 16} L{cx + 16} {cy} L{cx} {cy + 16} L{cx - 16} {cy} Z" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>')
        b.append(rivet(cx, cy, 5))
    return "".join(b)


def plank(w, h, label, size):
    """A carved wooden button with a gold inlay and its word in cream."""
    return "".join([
        f'<rect x="7" y="9" width="{w - 10}" height="{h - 10}" rx="20" fill="#000" opacity="0.45" filter="url(#soft)"/>',
        rrect(4, 4, w - 10, h - 10, 20, "url(#wood)"), grain(12, 10, w - 26, h - 22, 4),
        rrect(12, 12, w - 26, h - 26, 13, "none", stroke="url(#gold)", sw=4),
        f'<rect x="16" y="14" width="{w - 34}" height="{(h - 26) * 0.42:.0f}" rx="10" fill="url(#shine)" opacity="0.3"/>',
        rivet(22, h / 2 - 3, 6), rivet(w - 28, h / 2 - 3, 6),
        words((w - 6) / 2, h / 2 + size * 0.34, label, size)])


def hero_head():
    """The hero's big head in three-quarter view, with a steel helmet and a warm grin."""
    b = [f'<ellipse cx="210" cy="410" rx="170" ry="26" fill="#000" opacity="0.35" filter="url(#soft)"/>',
         # shoulders and tunic
         path("M60 420 Q70 330 150 316 L270 316 Q350 330 360 420 Z", "url(#tunic)", 4),
         path("M170 316 L210 372 L250 316 Z", "#c9a266", 3),
         # neck
         path("M176 280 L244 280 L240 322 L180 322 Z", "url(#skin)", 3),
         # hair at the back
         path("M92 170 Q86 290 150 300 L280 300 Q342 280 330 170 Z", "url(#hair)", 4),
         # face
         '<ellipse cx="212" cy="196" rx="124" ry="118" fill="url(#skin)" stroke="#3a2412" stroke-width="4"/>',
         # ear
         '<ellipse cx="96" cy="210" rx="20" ry="30" fill="url(#skin)" stroke="#3a2412" stroke-width="3"/>',
         # cheeks
         '<ellipse cx="160" cy="236" rx="22" ry="14" fill="#e9826a" opacity="0.45"/>',
         '<ellipse cx="282" cy="236" rx="22" ry="14" fill="#e9826a" opacity="0.45"/>',
         # eyes
         '<ellipse cx="174" cy="200" rx="16" ry="21" fill="#fff" stroke="#3a2412" stroke-width="3"/>',
         '<ellipse cx="264" cy="200" rx="16" ry="21" fill="#fff" stroke="#3a2412" stroke-width="3"/>',
         '<circle cx="179" cy="204" r="9" fill="#2b1a0e"/><circle cx="269" cy="204" r="9" fill="#2b1a0e"/>',
         '<circle cx="182" cy="200" r="3" fill="#fff"/><circle cx="272" cy="200" r="3" fill="#fff"/>',
         # brows, nose, grin
         path("M150 166 Q174 152 196 164", "none", 6), path("M242 164 Q264 152 288 166", "none", 6),
         path("M218 214 Q232 240 214 248", "none", 4),
         path("M178 262 Q220 296 262 262 Q220 280 178 262 Z", "#8a2a1a", 3),
         # helmet: a steel cap with a gold band and a nasal
         path("M84 176 Q92 46 212 40 Q332 46 340 176 Q212 150 84 176 Z", "url(#steel)", 4),
         path("M84 176 Q212 148 340 176 L338 196 Q212 170 86 196 Z", "url(#gold)", 3),
         path("M202 160 L222 160 L220 226 L212 236 L204 226 Z", "url(#steel)", 3),
         '<path d="M120 110 Q170 64 236 60" fill="none" stroke="#fff" stroke-width="10" opacity="0.45" stroke-linecap="round"/>',
         rivet(130, 178, 6), rivet(212, 166, 6), rivet(294, 178, 6),
         # a plume
         path("M212 42 Q190 -4 236 6 Q270 14 250 44 Q236 30 212 42 Z", "#c23a22", 3)]
    return "".join(b)


def menu_background():
    rnd = random.Random(7)
    b = ['<rect width="960" height="640" fill="url(#dusk)"/>']
    for _ in range(60):  # first stars
        x, y, r = rnd.uniform(0, 960), rnd.uniform(0, 260), rnd.uniform(0.8, 2.2)
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#fff8d8" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>')
    b.append('<circle cx="170" cy="110" r="46" fill="url(#glow)"/><circle cx="170" cy="110" r="40" fill="#fff3c4" opacity="0.95"/><circle cx="188" cy="98" r="36" fill="#33294a" opacity="0.92"/>')
    b.append(path("M0 420 Q120 330 260 380 Q380 300 520 360 Q660 290 800 350 Q900 320 960 340 L960 640 L0 640 Z", "url(#hillFar)", 3))
    # a castle on the far hill
    castle = []
    castle.append(path("M600 330 L600 270 L616 270 L616 256 L632 256 L632 270 L652 270 L652 232 L662 214 L672 232 L672 270 "
                  "L692 270 L692 256 L708 256 L708 270 L724 270 L724 330 Z", "#2a1e30", 3))
    for wx, wy in [(660, 246), (612, 290), (706, 290)]:
        castle.append(f'<rect x="{wx}" y="{wy}" width="6" height="10" fill="#ffcf66"/>')
    # in the gap between the hero and the buttons, on the far hill
    b.append(f'<g transform="translate(-175,58)">{"".join(castle)}</g>')
    b.append(path("M0 500 Q160 430 340 470 Q520 420 700 470 Q840 440 960 460 L960 640 L0 640 Z", "url(#hillNear)", 3))
    # the road of shields winding towards the castle
    b.append(path("M380 640 Q430 560 560 520 Q640 490 660 440 Q670 410 650 390 L662 388 Q690 420 676 450 "
                  "Q650 510 580 540 Q480 580 470 640 Z", "url(#road)", 3))
    for i, (x, y, s) in enumerate([(430, 610, 1.0), (500, 560, 0.8), (580, 526, 0.62), (640, 478, 0.46), (664, 430, 0.34)]):
        colour = ["#c23a22", "#2f5f94", "#3f9d2e", "#e2b84f", "#7a4a9a"][i]
        b.append(f'<g transform="translate({x},{y}) scale({s})">'
                 + path("M-30 -26 L30 -26 L30 2 Q30 26 0 38 Q-30 26 -30 2 Z", colour, 4)
                 + '<path d="M-22 -18 L22 -18 L22 0" fill="none" stroke="#fff" stroke-width="4" opacity="0.35"/></g>')
    # trees framing the scene
    for x, y, s in [(40, 520, 1.2), (120, 560, 0.9), (900, 520, 1.1), (840, 580, 0.8)]:
        b.append(f'<g transform="translate({x},{y}) scale({s})">'
                 + path("M-8 40 L8 40 L6 0 L-6 0 Z", "#4a2e16", 3)
                 + path("M0 -120 L50 -10 L-50 -10 Z", "#24381e", 3) + path("M0 -150 L38 -60 L-38 -60 Z", "#2e4a26", 3) + '</g>')
    # a dark wooden frame with gold trim around the stage
    b.append('<path d="M0 0 H960 V640 H0 Z M22 22 V618 H938 V22 Z" fill="url(#woodDark)" fill-rule="evenodd" stroke="#3a2412" stroke-width="3"/>')
    b.append('<rect x="22" y="22" width="916" height="596" rx="6" fill="none" stroke="url(#gold)" stroke-width="5"/>')
    b.append('<rect width="960" height="640" fill="url(#vignette)" opacity="0.6"/>')
    # the game's name on a banner
    b.append(path("M330 40 L870 40 L850 80 L870 120 L330 120 L350 80 Z", "#7d1a0c", 4))
    b.append('<path d="M350 48 L850 48" stroke="#ff9a7a" stroke-width="4" opacity="0.4"/>')
    b.append(words(600, 104, "ZARKWELL", 72, fill="url(#gold)", ow=8, extra='letter-spacing="8"'))
    return "".join(b)


MENU_BUTTONS = [
    ("continue", "Continue", "Продолжить"),
    ("new_game", "New Game", "Новая игра"),
    ("help", "How to Play", "Как играть"),
    ("options", "Options", "Настройки"),
    ("about", "About", "Об игре"),
]


def main_menu():
    a = art.atlas("mainMenu", "mainMenu")
    a.picture("main/bg", 960, 640, menu_background())
    a.picture("main/hero_head", 420, 440, hero_head())
    for key, eng, rus in MENU_BUTTONS:
        a.picture(f"main/button_{key}_eng", 340, 84, plank(340, 84, eng, 40))
        a.picture(f"main/button_{key}_rus", 340, 84, plank(340, 84, rus, 36))
    a.write()


# --- help pages ----------------------------------------------------------------------
def illustration(kind):
    """One picture per help page, 340 x 300, on a small framed card."""
    b = [rrect(6, 6, 326, 286, 14, "url(#woodDark)"), rrect(18, 18, 302, 262, 8, "#e8d3a0", sw=2)]
    if kind == 1:  # the walk die on the road
        b.append(path("M30 250 Q120 180 200 200 Q280 220 310 140 L318 150 Q292 236 200 214 Q120 196 40 262 Z", "url(#road)", 3))
        for x, y, c in [(70, 228, "#2f5f94"), (140, 196, "#3f9d2e"), (214, 204, "#c23a22"), (280, 170, "#e2b84f")]:
            b.append(f'<g transform="translate({x},{y}) scale(0.6)">' + path("M-30 -26 L30 -26 L30 2 Q30 26 0 38 Q-30 26 -30 2 Z", c, 5) + '</g>')
        b.append(rrect(120, 50, 100, 100, 18, "#fffbee", sw=4))
        for x, y in [(145, 75), (195, 125), (170, 100), (145, 125), (195, 75)]:
            b.append(f'<circle cx="{x}" cy="{y}" r="9" fill="#3a2412"/>')
    elif kind == 2:  # a battle of dice
        for x, c in [(90, "#fffbee"), (250, "#e9826a")]:
            b.append(rrect(x - 50, 90, 100, 100, 18, c, sw=4))
        for x in (90, 250):
            for dx, dy in [(-25, -25), (25, 25), (0, 0)]:
                b.append(f'<circle cx="{x + dx}" cy="{140 + dy}" r="9" fill="#3a2412"/>')
        b.append(words(170, 160, "VS", 44, fill="#e2b84f"))
        b.append(path("M40 250 L300 250 L300 262 L40 262 Z", "#c23a22", 3))
    elif kind == 3:  # a town with its shop
        b.append(path("M60 250 L60 150 L120 100 L180 150 L180 250 Z", "#c9a266", 4))
        b.append(path("M50 156 L120 90 L190 156 Z", "#7d1a0c", 4))
        b.append(path("M190 250 L190 170 L240 130 L290 170 L290 250 Z", "#d9bb7c", 4))
        b.append(path("M182 176 L240 120 L298 176 Z", "#2f5f94", 4))
        b.append(rrect(100, 190, 40, 60, 4, "#4a2e16"))
        b.append(f'<circle cx="240" cy="200" r="22" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>')
        b.append(words(240, 212, "$", 32, fill="#3a2412", outline="#e2b84f", ow=1))
    elif kind == 4:  # equipment: sword and shield
        b.append(path("M110 240 L100 230 L210 80 L236 64 L222 92 L116 246 Z", "url(#steel)", 4))
        b.append(path("M96 206 L140 246 L132 254 L88 214 Z", "url(#gold)", 3))
        b.append(path("M196 120 L286 120 L286 170 Q286 230 241 256 Q196 230 196 170 Z", "#2f5f94", 5))
        b.append(path("M241 132 L241 240 M208 170 L274 170", "none", 6))
    else:  # a quest scroll
        b.append(path("M80 60 L250 60 Q270 60 270 80 L270 240 L100 240 Q80 240 80 220 Z", "url(#parchment)", 4))
        for i in range(5):
            b.append(f'<path d="M110 {100 + i * 26} H{240 - (i % 2) * 30}" stroke="#7a5a30" stroke-width="5" stroke-linecap="round"/>')
        b.append(path("M230 200 L262 232 L300 150 L286 140 L260 200 L242 186 Z", "#3f9d2e", 3))
    return "".join(b)


def help_screen():
    a = art.atlas("helpScreen", "helpScreen")
    a.picture("help/bg", 960, 640, '<rect width="960" height="640" fill="#231c17"/>' + frame(960, 640, 34))
    for n in range(1, 6):
        a.picture(f"help/help{n}_bg2", 340, 300, illustration(n))
    a.write()


# --- settings popup --------------------------------------------------------------------
PAUSE_BUTTONS = [
    ("continue", "Continue", "Продолжить"),
    ("totitle", "To Title", "В меню"),
    ("exitgame", "Exit Game", "Выйти"),
]


def pause_popup():
    a = art.atlas("pausePopup", "pausePopup")
    a.picture("pause/bg", 780, 560, frame(780, 560))
    # One size for the three words of a language, small enough that the longest keeps
    # clear of the plank's rivets.
    for key, eng, rus in PAUSE_BUTTONS:
        a.picture(f"pause/button_{key}_eng", 220, 76, plank(220, 76, eng, 28))
        a.picture(f"pause/button_{key}_rus", 220, 76, plank(220, 76, rus, 22))
    a.write()


def wax_seal(cx, cy, r):
    """A pressed wax seal hung on two ribbon tails: a blot with a rippled rim, a sunken
    ring and the house's Z, so it reads as part of the sheet and not as a button."""
    b = []
    for dx, tilt in ((-14, -1), (14, 1)):
        x0 = cx + dx
        b.append(path(f"M{x0 - 11} {cy} L{x0 + 11} {cy} L{x0 + 11 + 16 * tilt} {cy + 92} "
                      f"L{x0 + 16 * tilt} {cy + 80} L{x0 - 11 + 16 * tilt} {cy + 92} Z", "#7d1a0c", 3))
    rim = []
    for i in range(36):
        a = 2 * math.pi * i / 36
        rr = r * (1 + 0.06 * math.sin(9 * a) + 0.03 * math.sin(23 * a + 1.3))
        rim.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    b.append(path("M" + " L".join(rim) + " Z", "#b3311c", 4))
    b.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.68:.1f}" fill="#9c2614" stroke="#6e150a" stroke-width="3"/>')
    b.append(f'<path d="M{cx - r * 0.7:.1f} {cy - r * 0.55:.1f} Q{cx - r * 0.2:.1f} {cy - r * 0.85:.1f} '
             f'{cx + r * 0.35:.1f} {cy - r * 0.6:.1f}" stroke="#e0664a" stroke-width="4" fill="none" '
             f'stroke-linecap="round" opacity="0.7"/>')
    s = r * 0.32
    b.append(f'<path d="M{cx - s:.1f} {cy - s:.1f} H{cx + s:.1f} L{cx - s:.1f} {cy + s:.1f} H{cx + s:.1f}" '
             f'stroke="#5a1008" stroke-width="6" fill="none" stroke-linejoin="round" stroke-linecap="round"/>')
    return "".join(b)


def credits_background():
    b = ['<rect width="960" height="640" fill="#231c17"/>', frame(960, 640, 34)]
    # a quill and an inkwell in the bottom left corner, the seal under the last line
    b.append(path("M70 560 L110 560 L116 590 L64 590 Z", "#2f3e5a", 3))
    b.append(path("M92 556 Q112 500 150 470 Q128 510 100 558 Z", "#fffbee", 3))
    b.append(wax_seal(846, 500, 40))
    b.append('<path d="M240 190 H720" stroke="#b08a4a" stroke-width="3" opacity="0.6"/>')
    b.append('<path d="M240 520 H720" stroke="#b08a4a" stroke-width="3" opacity="0.6"/>')
    art.lone_picture(os.path.join("credits", "credits_bg.svg"), 960, 640, "".join(b))


# --- animation data sets ---------------------------------------------------------------
def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        if isinstance(v, float):
            v = f"{v:.3f}".rstrip("0").rstrip(".")
        out.append(f"{k}={quoteattr(str(v))}")
    return " ".join(out)


class Armature:
    def __init__(self, name):
        self.name, self.parts = name, []

    def bone(self, name, parent=None, **t):
        self.parts.append(f'    <bone {attrs(name=name, parent=parent, **t)}/>\n')

    def slot(self, name, display_xml, **kw):
        self.parts.append(f'    <slot {attrs(name=name, **kw)}>\n      {display_xml}\n    </slot>\n')

    def animation(self, name, duration, loop=1, bones=None, slots=None):
        text = f'    <animation {attrs(name=name, duration=float(duration), loop=loop)}>\n'
        for kind, tracks in (("bone", bones or {}), ("slot", slots or {})):
            for target, keys in tracks.items():
                text += f'      <{kind} name={quoteattr(target)}>\n'
                for key in keys:
                    text += f'        <key {attrs(**{k: (float(v) if isinstance(v, (int, float)) and k != "display" else v) for k, v in key.items()})}/>\n'
                text += f'      </{kind}>\n'
        self.parts.append(text + "    </animation>\n")

    def xml(self):
        bones = [p for p in self.parts if p.startswith("    <bone")]
        slots = [p for p in self.parts if p.startswith("    <slot")]
        anims = [p for p in self.parts if p.startswith("    <animation")]
        return f'  <armature name={quoteattr(self.name)}>\n' + "".join(bones + slots + anims) + "  </armature>\n"


def image(name, x=0, y=0, pivot=None):
    p = {} if pivot is None else {"pivotX": pivot[0], "pivotY": pivot[1]}
    return f'<image {attrs(name=name, x=x, y=y, **p)}/>'


class DataSet:
    """A data set's armatures and the atlas of their pictures."""

    def __init__(self, name):
        self.name = name
        self.atlas = art.atlas(name, name + "_atlas")
        self.armatures = []

    def picture(self, name, w, h, body):
        return self.atlas.picture(name, w, h, body)

    def write(self):
        self.atlas.write()
        write(os.path.join(MEDIA, "anim", self.name + ".xml"),
              f'<?xml version="1.0" encoding="UTF-8"?>\n<dataset name={quoteattr(self.name)} atlas="{self.name}_atlas" version="1">\n'
              + "".join(a.xml() for a in self.armatures) + "</dataset>\n")


def reaper():
    return "".join([
        path("M100 40 Q150 40 160 120 L190 330 Q100 350 10 330 L40 120 Q50 40 100 40 Z", "url(#cloak)", 4),
        '<ellipse cx="100" cy="100" rx="34" ry="40" fill="#0b0910"/>',
        '<circle cx="88" cy="100" r="6" fill="#9ff0ff"/><circle cx="112" cy="100" r="6" fill="#9ff0ff"/>',
        path("M170 20 L178 340 L168 340 L160 20 Z", "#6a4a2a", 3),
        path("M166 20 Q90 0 40 60 Q100 30 168 44 Z", "url(#steel)", 3)])


def wraith():
    return "".join([
        '<ellipse cx="100" cy="140" rx="90" ry="110" fill="#9ff0ff" opacity="0.25" filter="url(#blur8)"/>',
        path("M100 30 Q160 40 160 130 Q160 200 190 260 Q150 240 130 270 Q110 240 90 272 Q70 240 40 262 Q60 200 40 130 Q40 40 100 30 Z",
             "#cfe8ee", 4, 'opacity="0.9"'),
        '<ellipse cx="80" cy="110" rx="12" ry="16" fill="#1a2a3a"/><ellipse cx="122" cy="110" rx="12" ry="16" fill="#1a2a3a"/>',
        path("M84 160 Q100 176 116 160 Q100 190 84 160 Z", "#1a2a3a", 2)])


def village():
    b = ['<rect width="960" height="640" fill="url(#dusk)"/>',
         path("M0 430 Q200 360 420 410 Q640 350 960 400 L960 640 L0 640 Z", "url(#hillNear)", 3)]
    for x, w, h, roof in [(120, 120, 110, "#7d1a0c"), (280, 100, 90, "#2f5f94"), (620, 140, 120, "#7d1a0c"), (800, 90, 80, "#5e3519")]:
        y = 440 - h
        b.append(path(f"M{x} 440 L{x} {y} L{x + w} {y} L{x + w} 440 Z", "#c9a266", 4))
        b.append(path(f"M{x - 14} {y + 4} L{x + w / 2} {y - h * 0.6} L{x + w + 14} {y + 4} Z", roof, 4))
        b.append(f'<rect x="{x + w / 2 - 12}" y="{y + h * 0.35}" width="24" height="26" fill="#ffcf66" stroke="{OUT}" stroke-width="3"/>')
    b.append('<circle cx="480" cy="120" r="50" fill="#fff3c4" opacity="0.9"/>')
    return "".join(b)


def caption(text):
    w, h = 900, 120
    size = min(40, int(840 / (0.5 * len(text))))  # one line across the strip in either language
    return (rrect(6, 6, w - 12, h - 12, 16, "url(#parchment)", sw=4)
            + words(w / 2, h / 2 + size * 0.35, text, size, fill="#312612", outline="#fbf0cf", ow=2))


CAPTIONS = {
    "eng": ["In a quiet valley, the dice of fate lay still...",
            "until the Reaper came for the souls of the living,",
            "sent by the wraith of an old king.",
            "One brave hero takes the road. Roll the die!"],
    "rus": ["В тихой долине кости судьбы дремали...",
            "пока за душами живых не пришёл Жнец,",
            "посланный призраком старого короля.",
            "Один смелый герой выходит в путь. Бросайте кость!"],
}


def intro_set(name, lang):
    ds = DataSet(name)
    ds.picture("mult/village", 960, 640, village())
    ds.picture("mult/reaper", 200, 350, reaper())
    ds.picture("mult/wraith", 200, 280, wraith())
    ds.picture("mult/hero", 420, 440, hero_head())
    ds.picture("mult/shroud", 16, 16, '<rect width="16" height="16" fill="#000"/>')
    ds.picture("mult/vignette", 480, 320, '<rect width="480" height="320" fill="url(#vignette)"/>')
    for i, text in enumerate(CAPTIONS[lang]):
        ds.picture(f"mult/caption{i + 1}", 900, 120, caption(text))

    fade = Armature("mult_fade")
    fade.bone("vignette", x=480, y=320, scaleX=2, scaleY=2)
    fade.slot("vignette", image("mult/vignette"))
    # a slow breathing of the dark edges, like a lantern show
    fade.animation("FADE", 1.6, 0, slots={"vignette": [
        {"time": 0, "alpha": 0.7, "ease": "inOut"}, {"time": 0.8, "alpha": 1, "ease": "inOut"}, {"time": 1.6, "alpha": 0.7}]})

    a = Armature("mult")
    a.bone("scene", x=480, y=320)
    a.bone("reaper", x=1100, y=300)
    a.bone("wraith", x=-200, y=260)
    a.bone("hero", x=480, y=800)
    a.bone("caption", x=480, y=560)
    a.bone("FADE", x=0, y=0)
    a.bone("shroud", x=480, y=320, scaleX=62, scaleY=42)
    a.slot("scene", image("mult/village"))
    a.slot("reaper", image("mult/reaper"))
    a.slot("wraith", image("mult/wraith"))
    a.slot("hero", image("mult/hero"))
    a.slot("caption", image("mult/caption1") + "\n      " + "\n      ".join(image(f"mult/caption{i}") for i in range(2, 5)))
    a.slot("FADE", '<armature name="mult_fade"/>')
    a.slot("shroud", image("mult/shroud"))
    T = 12.0
    a.animation("MOVIE", T, 1, bones={
        "scene": [{"time": 0, "scaleX": 1, "scaleY": 1, "ease": "inOut"}, {"time": T, "scaleX": 1.12, "scaleY": 1.12}],
        "reaper": [{"time": 0, "x": 1100}, {"time": 3, "x": 1100, "ease": "out"}, {"time": 4.5, "x": 700, "y": 300, "ease": "inOut"},
                   {"time": 9, "x": 720, "y": 290, "ease": "in"}, {"time": 10, "x": 1150}],
        "wraith": [{"time": 0, "x": -200}, {"time": 6, "x": -200, "ease": "out"}, {"time": 7.2, "x": 260, "y": 250, "ease": "inOut"},
                   {"time": 8.4, "x": 250, "y": 270, "ease": "in"}, {"time": 10, "x": -220}],
        "hero": [{"time": 0, "y": 800}, {"time": 9, "y": 800, "ease": "out"}, {"time": 10.2, "y": 430}],
        "caption": [{"time": 0, "y": 700, "ease": "out"}, {"time": 0.8, "y": 560}],
    }, slots={
        "caption": [{"time": 0, "display": 0}, {"time": 3, "display": 1}, {"time": 6, "display": 2}, {"time": 9, "display": 3}],
        "shroud": [{"time": 0, "alpha": 1, "ease": "out"}, {"time": 1, "alpha": 0}, {"time": 11.2, "alpha": 0, "ease": "in"},
                   {"time": T, "alpha": 1}],
    })
    ds.armatures += [a, fade]
    if lang == "eng":
        ds.armatures.append(decoration(ds))
    ds.write()


def decoration(ds):
    """The title menu's living touches: two torch flames, their glow and rising sparks."""
    ds.picture("visulka/flame", 60, 90, path("M30 86 Q2 70 8 44 Q14 24 30 4 Q34 30 48 38 Q60 60 44 80 Q38 86 30 86 Z", "url(#flame)", 3))
    ds.picture("visulka/glow", 200, 200, '<circle cx="100" cy="100" r="100" fill="url(#glow)"/>')
    ds.picture("visulka/torch", 40, 110, path("M8 0 L32 0 L26 110 L14 110 Z", "url(#woodDark)", 3)
               + '<rect x="4" y="0" width="32" height="16" rx="3" fill="url(#iron)" stroke="#3a2412" stroke-width="3"/>')
    ds.picture("visulka/spark", 12, 12, '<circle cx="6" cy="6" r="5" fill="#ffe9a0"/>')
    a = Armature("UI/main/visulka")
    sparks = []
    for side, x in (("l", 60), ("r", 900)):
        a.bone(f"torch_{side}", x=x, y=300)
        a.bone(f"glow_{side}", f"torch_{side}", y=-20)
        a.bone(f"flame_{side}", f"torch_{side}", y=-4)
        for i in range(3):
            a.bone(f"spark_{side}{i}", f"torch_{side}", y=-30)
            sparks.append((side, i))
    for side, _ in (("l", 0), ("r", 0)):
        a.slot(f"glow_{side}", image("visulka/glow"), blend="add")
        a.slot(f"torch_{side}", image("visulka/torch", pivot=(20, 0)))
        a.slot(f"flame_{side}", image("visulka/flame", pivot=(30, 86)))
    for side, i in sparks:
        a.slot(f"spark_{side}{i}", image("visulka/spark"), blend="add")
    bones, slots = {}, {}
    D = 2.4
    for side, phase in (("l", 0.0), ("r", 0.5)):
        keys = []
        for k in range(7):
            t = D * k / 6
            p = 2 * math.pi * (k / 6 + phase)
            key = {"time": round(t, 3), "scaleX": round(1 + 0.08 * math.sin(p), 3), "scaleY": round(1 + 0.14 * math.cos(p * 2), 3),
                   "rotation": round(4 * math.sin(p), 2)}
            if k < 6:
                key["ease"] = "inOut"
            keys.append(key)
        bones[f"flame_{side}"] = keys
        slots[f"glow_{side}"] = [{"time": 0, "alpha": 0.7, "ease": "inOut"}, {"time": D / 2, "alpha": 1, "ease": "inOut"},
                                 {"time": D, "alpha": 0.7}]
    for side, i in sparks:
        start = D * i / 3
        dx = (-12, 10, -4)[i]
        end = min(D, start + 1.4)
        head = [] if start == 0 else [{"time": 0, "y": -30, "x": 0}]
        bones[f"spark_{side}{i}"] = head + [{"time": start, "y": -30, "x": 0}, {"time": end, "y": -150, "x": dx}]
        head = [] if start == 0 else [{"time": 0, "alpha": 0}]
        slots[f"spark_{side}{i}"] = head + [{"time": start, "alpha": 1}, {"time": end, "alpha": 0}]
    a.animation("temp", D, 0, bones=bones, slots=slots)
    return a


main_menu()
help_screen()
pause_popup()
credits_background()
intro_set("mult_DB", "eng")
intro_set("mult_DB_rus", "rus")
