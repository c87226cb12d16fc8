#!/usr/bin/env python3
"""Authoring helper for the controls atlas: writes the SVG sources of art/controls/.

The SVG files are the sources the build rasterises; this script only keeps their
shared look (wood, parchment, gold, iron; dark brown outline; light from the top left)
in one place. Run it after changing a shape, then look at the sheet:
    zw-atlas sheet build*/app/assets/media/controls.xml /tmp/controls.png
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from svg_art import BACK_DEFS, OUT, back_button, rrect  # noqa: E402  (OUT: the outline colour of every picture)

DEFS = """
<linearGradient id="wood" x1="0" y1="0" x2="0.35" y2="1">
  <stop offset="0" stop-color="#8d5a30"/><stop offset="0.5" stop-color="#66391b"/><stop offset="1" stop-color="#43240f"/>
</linearGradient>
<linearGradient id="woodDark" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#5e3519"/><stop offset="1" stop-color="#2f190a"/>
</linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1">
  <stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/>
</linearGradient>
<linearGradient id="iron" x1="0" y1="0" x2="0.4" y2="1">
  <stop offset="0" stop-color="#d4d2cb"/><stop offset="0.5" stop-color="#8f8c84"/><stop offset="1" stop-color="#55524c"/>
</linearGradient>
<radialGradient id="parchment" cx="0.4" cy="0.35" r="0.8">
  <stop offset="0" stop-color="#fbf0cf"/><stop offset="0.7" stop-color="#efdcaa"/><stop offset="1" stop-color="#d9bb7c"/>
</radialGradient>
<linearGradient id="green" x1="0" y1="0" x2="0.4" y2="1">
  <stop offset="0" stop-color="#9fe07a"/><stop offset="0.5" stop-color="#3f9d2e"/><stop offset="1" stop-color="#1f5c16"/>
</linearGradient>
<linearGradient id="red" x1="0" y1="0" x2="0.4" y2="1">
  <stop offset="0" stop-color="#ff9a7a"/><stop offset="0.5" stop-color="#d23a1e"/><stop offset="1" stop-color="#7d1a0c"/>
</linearGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<radialGradient id="medal" cx="0.38" cy="0.32" r="0.75">
  <stop offset="0" stop-color="#9a6a3c"/><stop offset="0.6" stop-color="#6a3d1d"/><stop offset="1" stop-color="#3e210d"/>
</radialGradient>
<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2"/></filter>
"""


def svg(name, w, h, body, extra_defs=""):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{DEFS}{extra_defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)


def shadow(shape):
    """A soft drop shadow to the bottom right of a shape given as SVG text."""
    return f'<g transform="translate(3,4)" opacity="0.45" filter="url(#soft)">{shape.replace("url(#", "url(#").replace("fill=", "data-f=")}</g>'


def rivet(x, y, r=6):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#gold)" stroke="{OUT}" stroke-width="2"/>'
            f'<circle cx="{x - r * 0.3}" cy="{y - r * 0.35}" r="{r * 0.35}" fill="#fff8d8" opacity="0.8"/>')


def wood_grain(x, y, w, h, n=7):
    """Thin darker lines that read as carved wood grain."""
    lines = []
    for i in range(n):
        yy = y + h * (i + 0.5) / n
        amp = 3 + (i % 3)
        lines.append(f'<path d="M{x} {yy:.1f} C{x + w * 0.3:.1f} {yy - amp:.1f} {x + w * 0.6:.1f} {yy + amp:.1f} '
                     f'{x + w:.1f} {yy:.1f}" fill="none" stroke="#2a160a" stroke-width="1.5" opacity="0.35"/>')
    return "".join(lines)


LEATHER = """
<radialGradient id="leather" cx="0.4" cy="0.3" r="0.85">
  <stop offset="0" stop-color="#4a3322"/><stop offset="0.65" stop-color="#342216"/><stop offset="1" stop-color="#22150c"/>
</radialGradient>
"""


def popup(name, w, h, title_band=False, dark=False):
    m = 26  # frame width
    body = []
    body.append(f'<rect x="8" y="10" width="{w - 12}" height="{h - 12}" rx="26" fill="#000" opacity="0.35" filter="url(#soft)"/>')
    body.append(rrect(4, 4, w - 10, h - 10, 24, "url(#wood)"))
    body.append(wood_grain(10, 10, w - 22, h - 22, max(5, h // 40)))
    # a bevel: light on the top left edge, dark on the bottom right
    body.append(f'<rect x="8" y="8" width="{w - 18}" height="{h - 18}" rx="21" fill="none" stroke="#c48a52" stroke-width="3" opacity="0.55"/>')
    body.append(rrect(m - 6, m - 6, w - 2 * m + 2, h - 2 * m + 2, 14, "url(#gold)", sw=2.5))
    if dark:
        # a card of dark tooled leather, for pale text: a deep warm brown, darkest at
        # the rim, with a thin gold tooling line and faint grain
        body.append(rrect(m, m, w - 2 * m - 10, h - 2 * m - 10, 10, "url(#leather)", sw=2.5))
        body.append(f'<rect x="{m}" y="{m}" width="{w - 2 * m - 10}" height="{h - 2 * m - 10}" rx="10" fill="none" '
                    f'stroke="#120904" stroke-width="14" opacity="0.35"/>')
        body.append(f'<rect x="{m + 14}" y="{m + 14}" width="{w - 2 * m - 38}" height="{h - 2 * m - 38}" rx="6" fill="none" '
                    f'stroke="#c9a24e" stroke-width="1.5" opacity="0.45" stroke-dasharray="10 5"/>')
        for i in range(6):
            yy = m + 30 + i * (h - 2 * m - 60) / 5
            body.append(f'<path d="M{m + 30} {yy:.0f} q{(w - 2 * m) * 0.25:.0f} -6 {(w - 2 * m - 70) * 0.5:.0f} 0 '
                        f't{(w - 2 * m - 70) * 0.5:.0f} 0" fill="none" stroke="#6e4a2a" stroke-width="1.2" opacity="0.3"/>')
    else:
        body.append(rrect(m, m, w - 2 * m - 10, h - 2 * m - 10, 10, "url(#parchment)", sw=2.5))
        # parchment fibres and a warm vignette
        body.append(f'<rect x="{m}" y="{m}" width="{w - 2 * m - 10}" height="{h - 2 * m - 10}" rx="10" fill="none" '
                    f'stroke="#b08a4a" stroke-width="10" opacity="0.18"/>')
        for i in range(6):
            yy = m + 30 + i * (h - 2 * m - 60) / 5
            body.append(f'<path d="M{m + 30} {yy:.0f} q{(w - 2 * m) * 0.25:.0f} -6 {(w - 2 * m - 70) * 0.5:.0f} 0 '
                        f't{(w - 2 * m - 70) * 0.5:.0f} 0" fill="none" stroke="#c9a766" stroke-width="1.2" opacity="0.25"/>')
    for cx, cy in [(m - 2, m - 2), (w - m - 8, m - 2), (m - 2, h - m - 8), (w - m - 8, h - m - 8)]:
        body.append(corner(cx, cy))
    svg(name, w, h, "\n".join(body), LEATHER if dark else "")


def corner(cx, cy):
    """A gold corner ornament: a small diamond with a rivet."""
    return (f'<path d="M{cx} {cy - 16} L{cx + 16} {cy} L{cx} {cy + 16} L{cx - 16} {cy} Z" fill="url(#gold)" '
            f'stroke="{OUT}" stroke-width="2.5"/>' + rivet(cx, cy, 5))


def medallion(name, size, glyph, rim="url(#iron)", face="url(#medal)"):
    c = size / 2
    r = c - 6
    body = [f'<circle cx="{c + 3}" cy="{c + 4}" r="{r}" fill="#000" opacity="0.4" filter="url(#soft)"/>',
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{rim}" stroke="{OUT}" stroke-width="3"/>',
            f'<circle cx="{c}" cy="{c}" r="{r * 0.8}" fill="{face}" stroke="{OUT}" stroke-width="2.5"/>',
            f'<ellipse cx="{c - r * 0.2}" cy="{c - r * 0.45}" rx="{r * 0.55}" ry="{r * 0.28}" fill="url(#shine)" opacity="0.6"/>']
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        body.append(rivet(c + math.cos(a) * r * 0.9, c + math.sin(a) * r * 0.9, max(2.5, size / 45)))
    body.append(f'<g transform="translate({c},{c}) scale({r / 50:.3f})">{glyph}</g>')
    svg(name, size, size, "\n".join(body))


def plate(name, w, h, glyph):
    body = [f'<rect x="7" y="9" width="{w - 10}" height="{h - 10}" rx="18" fill="#000" opacity="0.4" filter="url(#soft)"/>',
            rrect(4, 4, w - 10, h - 10, 18, "url(#wood)"),
            wood_grain(10, 10, w - 22, h - 22, 4),
            rrect(12, 12, w - 26, h - 26, 11, "none", stroke="url(#gold)", sw=4),
            f'<rect x="14" y="12" width="{w - 30}" height="{(h - 26) * 0.42:.0f}" rx="10" fill="url(#shine)" opacity="0.35"/>',
            rivet(16, h / 2 - 3, 5), rivet(w - 22, h / 2 - 3, 5),
            f'<g transform="translate({(w - 6) / 2},{(h - 6) / 2})">{glyph}</g>']
    svg(name, w, h, "\n".join(body))


# Glyphs in a 100 x 100 box centred on 0,0, filled with a gradient and outlined.
def g(path, fill):
    return (f'<path d="{path}" fill="#000" opacity="0.35" transform="translate(3,4)"/>'
            f'<path d="{path}" fill="{fill}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')


CHECK = "M-34 -2 L-14 -20 L-6 -6 L26 -38 L40 -22 L-6 30 Z"
CROSS = ("M-30 -38 L0 -10 L30 -38 L40 -28 L12 0 L40 28 L30 38 L0 10 L-30 38 L-40 28 L-12 0 "
         "L-40 -28 Z")
ARROW_LEFT = "M-38 0 L-4 -34 L-4 -14 L36 -14 L36 14 L-4 14 L-4 34 Z"
ARROW_RIGHT = "M38 0 L4 -34 L4 -14 L-36 -14 L-36 14 L4 14 L4 34 Z"
PLUS = "M-11 -36 H11 V-11 H36 V11 H11 V36 H-11 V11 H-36 V-11 H-11 Z"
MINUS = "M-36 -11 H36 V11 H-36 Z"


def text_glyph(word, size=44):
    return (f'<text x="3" y="{size * 0.36 + 4}" font-family="Linux Libertine O" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" fill="#000" opacity="0.4">{word}</text>'
            f'<text x="0" y="{size * 0.36}" font-family="Linux Libertine O" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5" paint-order="stroke">{word}</text>')


def buttons():
    medallion("button_yes", 120, g(CHECK, "url(#green)"))
    medallion("button_no", 120, g(CROSS, "url(#red)"))
    svg("button_back", 120, 120, back_button(120, 120, 120), BACK_DEFS)  # the one back button of every screen
    medallion("button_next", 120, g(ARROW_RIGHT, "url(#gold)"))
    medallion("button_plus", 96, g(PLUS, "url(#gold)"))
    medallion("button_minus", 96, g(MINUS, "url(#gold)"))
    plate("button_ok", 220, 100, text_glyph("OK", 50))
    flask = ("M-8 -40 H8 V-22 C26 -14 32 0 30 12 C28 30 14 40 0 40 C-14 40 -28 30 -30 12 "
             "C-32 0 -26 -14 -8 -22 Z")
    liquid = "M-27 6 C-12 0 12 12 27 6 C27 26 14 36 0 36 C-14 36 -27 26 -27 6 Z"
    use = (f'<g transform="scale(0.8)">{g(flask, "#d9eef2")}'
           f'<path d="{liquid}" fill="url(#red)"/>'
           f'<rect x="-11" y="-48" width="22" height="12" rx="3" fill="#8d5a30" stroke="{OUT}" stroke-width="3"/>'
           f'<ellipse cx="-12" cy="-2" rx="6" ry="12" fill="#fff" opacity="0.7"/></g>'
           f'<g transform="translate(52,-4) scale(0.45)">{g(ARROW_RIGHT, "url(#gold)")}</g>'
           f'<g transform="translate(-52,-4) scale(0.45)">{g(ARROW_LEFT, "url(#gold)")}</g>')
    plate("button_use", 220, 100, use)


def bars():
    # The amount slider's frame: an iron frame with an open slot, the fill shows through.
    w, h = 330, 50
    body = [f'<path fill-rule="evenodd" fill="url(#iron)" stroke="{OUT}" stroke-width="3" '
            f'd="M4 10 Q4 4 10 4 H{w - 10} Q{w - 4} 4 {w - 4} 10 V{h - 10} Q{w - 4} {h - 4} {w - 10} {h - 4} H10 Q4 {h - 4} 4 {h - 10} Z '
            f'M16 15 H{w - 16} V{h - 15} H16 Z"/>',
            f'<rect x="16" y="15" width="{w - 32}" height="{h - 30}" fill="none" stroke="#000" stroke-width="3" opacity="0.4"/>',
            rivet(10, h / 2, 4), rivet(w - 10, h / 2, 4)]
    svg("bar_ramka", w, h, "\n".join(body))
    knob = [f'<rect x="8" y="8" width="40" height="58" rx="10" fill="#000" opacity="0.4" filter="url(#soft)"/>',
            rrect(4, 4, 40, 58, 10, "url(#gold)"),
            f'<rect x="9" y="8" width="30" height="18" rx="7" fill="url(#shine)"/>',
            f'<path d="M17 18 V50 M24 18 V50 M31 18 V50" stroke="{OUT}" stroke-width="2.5" opacity="0.6"/>']
    svg("bar_begunok", 52, 70, "\n".join(knob))
    # The volume bar is the fill itself: a gold groove clipped at the knob.
    w, h = 340, 34
    vb = [rrect(3, 3, w - 6, h - 6, 13, "url(#gold)"),
          f'<rect x="10" y="7" width="{w - 20}" height="9" rx="4" fill="url(#shine)"/>']
    svg("volume_bar", w, h, "\n".join(vb))
    anchor = [f'<circle cx="29" cy="30" r="22" fill="#000" opacity="0.4" filter="url(#soft)"/>',
              f'<circle cx="26" cy="26" r="22" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>',
              f'<circle cx="26" cy="26" r="13" fill="url(#gold)" stroke="{OUT}" stroke-width="2.5"/>',
              f'<ellipse cx="21" cy="19" rx="8" ry="4" fill="#fff" opacity="0.5"/>']
    svg("volume_anchor", 56, 56, "\n".join(anchor))


def toggles():
    def box(name, on):
        b = [f'<rect x="8" y="9" width="58" height="58" rx="10" fill="#000" opacity="0.4" filter="url(#soft)"/>',
             rrect(4, 4, 58, 58, 10, "url(#wood)"),
             rrect(13, 13, 40, 40, 5, "url(#parchment)", sw=2.5)]
        if on:
            b.append(f'<g transform="translate(36,30) scale(0.55)">{g(CHECK, "url(#green)")}</g>')
        svg(name, 72, 72, "\n".join(b))
    box("checkbox_empty", False)
    box("checkbox_on", True)

    def radio(name, on):
        b = [f'<circle cx="35" cy="36" r="28" fill="#000" opacity="0.4" filter="url(#soft)"/>',
             f'<circle cx="32" cy="32" r="28" fill="url(#wood)" stroke="{OUT}" stroke-width="3"/>',
             f'<circle cx="32" cy="32" r="17" fill="url(#parchment)" stroke="{OUT}" stroke-width="2.5"/>']
        if on:
            b.append(f'<circle cx="32" cy="32" r="10" fill="url(#gold)" stroke="{OUT}" stroke-width="2"/>'
                     f'<circle cx="29" cy="28" r="3.5" fill="#fff" opacity="0.8"/>')
        svg(name, 68, 68, "\n".join(b))
    radio("radiobtn_off", False)
    radio("radiobtn_on", True)


def glows():
    def glow(name, colour, size=157):
        c = size / 2
        d = (f'<radialGradient id="gl" cx="0.5" cy="0.5" r="0.5">'
             f'<stop offset="0" stop-color="{colour}" stop-opacity="0.95"/>'
             f'<stop offset="0.45" stop-color="{colour}" stop-opacity="0.55"/>'
             f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
        rays = "".join(
            f'<path d="M{c} {c} L{c + math.cos(a - 0.09) * c:.1f} {c + math.sin(a - 0.09) * c:.1f} '
            f'L{c + math.cos(a + 0.09) * c:.1f} {c + math.sin(a + 0.09) * c:.1f} Z" fill="{colour}" opacity="0.25"/>'
            for a in [i * math.pi / 6 for i in range(12)])
        svg(name, size, size, f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#gl)"/>{rays}', d)
    glow("artifact_glow", "#e0a3ff")
    glow("magic_glow", "#43c1d7")
    d = ('<radialGradient id="hl" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.7"/>'
         '<stop offset="0.7" stop-color="#ffe9a0" stop-opacity="0.25"/><stop offset="1" stop-color="#ffe9a0" stop-opacity="0"/>'
         '</radialGradient>')
    svg("button_highlight", 140, 140, '<circle cx="70" cy="70" r="70" fill="url(#hl)"/>', d)


def item_info():
    # the item's texts are pale yellow and coloured, so its card is dark
    popup("item_info_bg", 820, 540, dark=True)


def town_buttons():
    house = lambda roof, wall, sign: (
        f'{g("M-40 -2 L0 -40 L40 -2 Z", roof)}'
        f'{g("M-32 -4 H32 V38 H-32 Z", wall)}'
        f'{g("M-9 38 V14 Q0 6 9 14 V38 Z", "url(#woodDark)")}'
        f'{sign}')
    heart = "M0 12 C-24 -4 -18 -26 0 -14 C18 -26 24 -4 0 12 Z"
    medallion("button_healing", 140,
              house("url(#red)", "url(#parchment)", f'<g transform="translate(0,-2) scale(0.55)">{g(heart, "url(#red)")}</g>'
                    f'<path d="M-4 -24 h8 v6 h6 v8 h-6 v6 h-8 v-6 h-6 v-8 h6 z" fill="#fff" stroke="{OUT}" stroke-width="2"/>'))
    coin = (f'<circle cx="0" cy="2" r="13" fill="url(#gold)" stroke="{OUT}" stroke-width="3"/>'
            f'<text x="0" y="9" font-family="Linux Libertine O" font-weight="bold" font-size="20" text-anchor="middle" fill="{OUT}">$</text>')
    medallion("button_shop", 140, house("#3f7fb5", "url(#parchment)", coin))
    board = (f'{g("M-30 40 V-20 M30 40 V-20", "none")}'
             f'<path d="M-30 40 V-20 M30 40 V-20" stroke="{OUT}" stroke-width="7"/>'
             f'<path d="M-30 40 V-20 M30 40 V-20" stroke="#8d5a30" stroke-width="3"/>'
             f'{g("M-42 -34 H42 V14 H-42 Z", "url(#wood)")}'
             f'{g("M-32 -28 H-4 V6 H-32 Z", "url(#parchment)")}'
             f'{g("M4 -26 H32 V2 H4 Z", "url(#parchment)")}'
             f'<path d="M-28 -20 H-8 M-28 -12 H-8 M-28 -4 H-12 M8 -18 H28 M8 -10 H24" stroke="#6a4a2a" stroke-width="2"/>'
             f'{rivet(-18, -28, 3)}{rivet(18, -26, 3)}')
    medallion("button_bulletin", 140, board)
    chest = (f'{g("M-38 -6 H38 V34 H-38 Z", "url(#wood)")}'
             f'{g("M-38 -6 Q-38 -34 0 -34 Q38 -34 38 -6 Z", "url(#wood)")}'
             f'<path d="M-26 -32 V34 M26 -32 V34" stroke="url(#gold)" stroke-width="7"/>'
             f'<path d="M-26 -32 V34 M26 -32 V34" stroke="{OUT}" stroke-width="1.5" fill="none"/>'
             f'{g("M-8 -10 H8 V10 H-8 Z", "url(#gold)")}<circle cx="0" cy="0" r="3" fill="{OUT}"/>')
    medallion("button_stash", 140, chest)
    ankh = ("M-7 -6 C-24 -14 -20 -42 0 -42 C20 -42 24 -14 7 -6 H30 V6 H7 V42 H-7 V6 H-30 V-6 Z "
            "M0 -32 C-10 -32 -12 -16 0 -10 C12 -16 10 -32 0 -32 Z")
    medallion("button_ankh", 140,
              f'<path d="{ankh}" fill-rule="evenodd" fill="#000" opacity="0.35" transform="translate(3,4)"/>'
              f'<path d="{ankh}" fill-rule="evenodd" fill="url(#gold)" stroke="{OUT}" stroke-width="4"/>',
              face="url(#woodDark)")
    scroll = (f'{g("M-30 -34 H26 Q36 -34 36 -24 V30 Q36 40 26 40 H-30 Z", "url(#parchment)")}'
              f'{g("M-36 -38 H28 Q38 -38 38 -30 Q38 -22 28 -22 H-36 Q-44 -30 -36 -38 Z", "#e6cf97")}'
              f'<path d="M-20 -8 H24 M-20 4 H24 M-20 16 H14 M-20 28 H20" stroke="#6a4a2a" stroke-width="3"/>'
              f'<circle cx="22" cy="32" r="9" fill="url(#red)" stroke="{OUT}" stroke-width="2.5"/>')
    medallion("button_quests", 140, scroll)
    bag = (f'{g("M-30 -10 Q-34 40 -20 40 H20 Q34 40 30 -10 Q0 -24 -30 -10 Z", "#9a6a3c")}'
           f'{g("M-30 -10 Q0 -30 30 -10 L26 8 Q0 -4 -26 8 Z", "#7a4a26")}'
           f'<path d="M-16 -22 Q0 -48 16 -22" fill="none" stroke="{OUT}" stroke-width="8"/>'
           f'<path d="M-16 -22 Q0 -48 16 -22" fill="none" stroke="#7a4a26" stroke-width="4"/>'
           f'{g("M-8 6 H8 V18 H-8 Z", "url(#gold)")}')
    medallion("button_inventory", 140, bag)
    # The smithy: an anvil under a hammer; its door is not open yet.
    anvil = (f'{g("M-34 -6 H30 Q40 -6 42 -16 H22 V-22 H-34 Z", "url(#iron)")}'
             f'{g("M-16 -6 H16 L12 18 H24 V30 H-24 V18 H-12 Z", "url(#iron)")}'
             f'<path d="M-4 -30 L26 -44" stroke="{OUT}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M-4 -30 L26 -44" stroke="#8d5a30" stroke-width="5" stroke-linecap="round"/>'
             f'{g("M-18 -38 L0 -46 L6 -32 L-12 -24 Z", "url(#iron)")}'
             f'<circle cx="30" cy="-2" r="3" fill="#ffd45a"/><circle cx="36" cy="-10" r="2" fill="#ffd45a"/>')
    medallion("button_forge", 140, anvil)


def victory():
    w, h = 760, 560
    # dark leather, so the sheets' pale outlined text reads on it and around the items
    popup("victory_bg", w, h, dark=True)
    # the frame of one item picture: 157 wide, open in the middle so the item shows
    s = 157
    fr = [f'<path fill-rule="evenodd" fill="url(#wood)" stroke="{OUT}" stroke-width="3" '
          f'd="M3 14 Q3 3 14 3 H{s - 14} Q{s - 3} 3 {s - 3} 14 V{s - 14} Q{s - 3} {s - 3} {s - 14} {s - 3} H14 Q3 {s - 3} 3 {s - 14} Z '
          f'M16 16 H{s - 16} V{s - 16} H16 Z"/>',
          f'<rect x="16" y="16" width="{s - 32}" height="{s - 32}" fill="none" stroke="url(#gold)" stroke-width="3"/>',
          f'<rect x="19" y="19" width="{s - 38}" height="{s - 38}" fill="none" stroke="#000" stroke-width="4" opacity="0.25"/>',
          rivet(10, 10, 4), rivet(s - 10, 10, 4), rivet(10, s - 10, 4), rivet(s - 10, s - 10, 4)]
    svg("victory_item_container", s, s, "\n".join(fr))
    medallion("victory_button_forward", 96, g(ARROW_RIGHT, "url(#gold)"))
    medallion("victory_button_backward", 96, g(ARROW_LEFT, "url(#gold)"))
    ribbon = lambda fill: (
        f'{g("M-190 -10 L-150 -30 L-150 30 L-190 10 L-170 0 Z", fill)}'
        f'{g("M190 -10 L150 -30 L150 30 L190 10 L170 0 Z", fill)}'
        f'{g("M-160 -36 Q0 -60 160 -36 V36 Q0 12 -160 36 Z", fill)}')
    skull = (f'{g("M-30 6 C-42 -40 42 -40 30 6 L22 14 V28 H-22 V14 Z", "#efe6cf")}'
             f'<ellipse cx="-13" cy="-4" rx="9" ry="10" fill="{OUT}"/><ellipse cx="13" cy="-4" rx="9" ry="10" fill="{OUT}"/>'
             f'<path d="M0 6 L-5 14 H5 Z" fill="{OUT}"/><path d="M-12 20 V28 M-4 20 V28 M4 20 V28 M12 20 V28" stroke="{OUT}" stroke-width="2.5"/>')
    svg("victory_death_sign", 400, 160,
        f'<g transform="translate(200,80)">{ribbon("#5b1f1a")}<g transform="scale(1.3)">{skull}</g></g>')
    laurel = "".join(
        f'<ellipse cx="{side * (44 + 6 * math.cos(a))}" cy="{-30 + i * 12}" rx="12" ry="5" '
        f'transform="rotate({side * (40 - i * 14)} {side * (44 + 6 * math.cos(a))} {-30 + i * 12})" '
        f'fill="url(#green)" stroke="{OUT}" stroke-width="2"/>'
        for side in (-1, 1) for i, a in enumerate([0.3 * k for k in range(6)]))
    star = "M0 -34 L9 -11 L33 -10 L14 5 L21 29 L0 15 L-21 29 L-14 5 L-33 -10 L-9 -11 Z"
    svg("victory_challenge_victory_sign", 400, 160,
        f'<g transform="translate(200,80)">{ribbon("#2f5d2a")}{laurel}{g(star, "url(#gold)")}</g>')
    broken = (f'{g("M-30 -34 H-4 L-10 -10 L2 4 L-6 38 Q-30 28 -32 0 Z", "url(#iron)")}'
              f'{g("M4 -34 H30 L32 0 Q30 28 2 38 L10 6 L-2 -8 Z", "url(#iron)")}')
    svg("victory_challenge_fail_sign", 400, 160,
        f'<g transform="translate(200,80)">{ribbon("#4a3b34")}<g transform="scale(1.2)">{broken}</g></g>')


def effect_icons():
    arrow_up = "M0 -16 L14 0 H6 V14 H-6 V0 H-14 Z"
    heart = "M0 24 C-40 -2 -30 -40 0 -18 C30 -40 40 -2 0 24 Z"
    sword = ("M-4 -40 H4 V12 H-4 Z M-18 12 H18 V20 H-18 Z M-4 20 H4 V34 H-4 Z")
    shield = "M-28 -32 H28 V0 C28 20 14 32 0 40 C-14 32 -28 20 -28 0 Z"
    icons = {"hp": (heart, "url(#red)"), "strength": (sword, "url(#iron)"), "defense": (shield, "url(#iron)")}
    for stat, (path, fill) in icons.items():
        for buff in (True, False):
            ring = "#2f7d2a" if buff else "#8d2416"
            arrow = (f'<g transform="translate(22,20) scale(1.1)"><path d="{arrow_up}" fill="{"url(#green)" if buff else "url(#red)"}" '
                     f'stroke="{OUT}" stroke-width="2.5" transform="{"" if buff else "rotate(180)"}"/></g>')
            body = (f'<circle cx="36" cy="36" r="32" fill="{ring}" stroke="{OUT}" stroke-width="3"/>'
                    f'<circle cx="36" cy="36" r="25" fill="url(#medal)"/>'
                    f'<g transform="translate(34,36) scale(0.6)">{g(path, fill)}</g>'
                    f'<g transform="translate(36,36)">{arrow}</g>')
            svg(f'effects_{"buff" if buff else "debuff"}_{stat}', 72, 72, body)


def pips(n, r=5.5, s=13, colour=OUT):
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[n]
    return "".join(f'<circle cx="{x * s}" cy="{y * s}" r="{r}" fill="{colour}"/>' for x, y in spots)


def die(face, rim, pip_colour, extra=""):
    return (f'<rect x="-27" y="-25" width="56" height="56" rx="12" fill="#000" opacity="0.35" filter="url(#soft)"/>'
            f'<rect x="-29" y="-29" width="56" height="56" rx="12" fill="{face}" stroke="{OUT}" stroke-width="3"/>'
            f'<rect x="-25" y="-26" width="46" height="18" rx="8" fill="url(#shine)"/>'
            f'{extra}<g transform="translate(-1,-1)">{pips(face_n[0], colour=pip_colour)}</g>'
            f'<rect x="-29" y="-29" width="56" height="56" rx="12" fill="none" stroke="{rim}" stroke-width="2" opacity="0.7"/>')


face_n = [5]


def dice_icons():
    defs = ('<linearGradient id="ice" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#eaffff"/>'
            '<stop offset="0.5" stop-color="#8fd9ef"/><stop offset="1" stop-color="#3f8fb8"/></linearGradient>'
            '<linearGradient id="acid" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#e8ff9a"/>'
            '<stop offset="0.5" stop-color="#93d23a"/><stop offset="1" stop-color="#4d7d12"/></linearGradient>'
            '<linearGradient id="flame" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#fff2a0"/>'
            '<stop offset="0.5" stop-color="#ff9a2a"/><stop offset="1" stop-color="#c2300e"/></linearGradient>'
            '<linearGradient id="stone" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#c8c0b4"/>'
            '<stop offset="0.5" stop-color="#8a8276"/><stop offset="1" stop-color="#524b42"/></linearGradient>')
    face_n[0] = 5
    drips = (f'<path d="M-20 27 q3 10 6 0 M2 27 q4 12 8 0" fill="#93d23a" stroke="{OUT}" stroke-width="2"/>')
    svg("consumables_effect_acid_dice", 72, 72, f'<g transform="translate(37,35)">{die("url(#acid)", "#e8ff9a", "#2f4a08", drips)}</g>', defs)
    flames = (f'<path d="M-22 -24 C-30 -40 -14 -44 -12 -56 C-4 -44 4 -50 2 -62 C16 -50 22 -40 20 -24 Z" '
              f'fill="url(#flame)" stroke="{OUT}" stroke-width="2" transform="translate(0,26) scale(1,0.55)"/>')
    svg("consumables_effect_flame_dice", 72, 72, f'<g transform="translate(37,39)">{flames}{die("url(#flame)", "#fff2a0", "#5a1404")}</g>', defs)
    cracks = f'<path d="M-18 -29 L-10 -14 L-16 0 M14 27 L8 12 L16 2" fill="none" stroke="{OUT}" stroke-width="2"/>'
    svg("consumables_effect_stone_dice", 72, 72, f'<g transform="translate(37,35)">{die("url(#stone)", "#e0d8cc", "#2a2520", cracks)}</g>', defs)
    for n in range(1, 7):
        face_n[0] = n
        frost = "".join(f'<path d="M{x} -29 l4 -6 l4 6" fill="#eaffff" stroke="{OUT}" stroke-width="1.5"/>' for x in (-22, -6, 10))
        svg(f"consumables_effect_ice_dice{n}", 72, 72,
            f'<g transform="translate(37,37)">{die("url(#ice)", "#ffffff", "#124a6a", frost)}</g>', defs)
    face_n[0] = 5
    star = "M0 -12 L3.5 -4 L12 -3.7 L5.5 2 L7.4 10.5 L0 6 L-7.4 10.5 L-5.5 2 L-12 -3.7 L-3.5 -4 Z"
    for n in range(1, 4):
        ring = 0 if n == 1 else 13
        stars = "".join(
            f'<g transform="translate({ring * math.cos(-math.pi / 2 + k * 2 * math.pi / n):.1f},'
            f'{-6 + ring * math.sin(-math.pi / 2 + k * 2 * math.pi / n):.1f}) scale({1.5 if n == 1 else 1.1})">'
            f'{g(star, "url(#gold)")}</g>'
            for k in range(n))
        svg(f"consumables_effect_stun{n}", 72, 72,
            f'<circle cx="36" cy="36" r="32" fill="#5a3a86" stroke="{OUT}" stroke-width="3"/>'
            f'<circle cx="36" cy="36" r="25" fill="#3a2356"/>'
            f'<path d="M20 44 q16 -14 32 0" fill="none" stroke="#e0a3ff" stroke-width="3" opacity="0.8"/>'
            f'<g transform="translate(36,40)">{stars}</g>', defs)


def challenge():
    """The new-challenge sheet: parchment under a crimson banner for the heading, a wax
    seal at the foot where the accept button sits."""
    w, h = 720, 480
    popup("challenge_bg", w, h)
    with open(os.path.join(HERE, "challenge_bg.svg")) as f:
        text = f.read()
    band = (f'<path d="M60 28 L100 20 H{w - 110} L{w - 70} 28 L{w - 86} 62 L{w - 70} 96 L{w - 110} 88 H100 L60 96 L76 62 Z" '
            f'fill="#7a2a1e" stroke="{OUT}" stroke-width="3"/>'
            f'<path d="M104 30 H{w - 114} M104 80 H{w - 114}" stroke="url(#gold)" stroke-width="3" opacity="0.8"/>'
            f'<path d="M104 30 H{w - 114}" stroke="#fff2c0" stroke-width="1.2" opacity="0.35" transform="translate(0,3)"/>')
    seal = (f'<circle cx="{w / 2}" cy="{h - 78}" r="62" fill="#000" opacity="0.25" filter="url(#soft)"/>'
            f'<path d="M{w / 2} {h - 146} ' + " ".join(
                f'L{w / 2 + (66 if k % 2 else 58) * math.sin(k * math.pi / 12):.1f} '
                f'{h - 80 - (66 if k % 2 else 58) * math.cos(k * math.pi / 12):.1f}' for k in range(1, 24)) +
            f' Z" fill="#8e2b22" stroke="{OUT}" stroke-width="2.5"/>')
    text = text.replace("\n</svg>", "\n" + band + seal + "\n</svg>")
    with open(os.path.join(HERE, "challenge_bg.svg"), "w") as f:
        f.write(text)


def main():
    popup("popup_bg", 720, 500)
    popup("popup_bg_small", 720, 250)
    popup("popup_amount_bg", 620, 440)
    buttons()
    bars()
    toggles()
    glows()
    item_info()
    town_buttons()
    victory()
    challenge()
    effect_icons()
    dice_icons()


if __name__ == "__main__":
    main()
