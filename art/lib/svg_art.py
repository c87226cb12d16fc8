"""Writing SVG pictures and the atlas lists that zw-atlas packs, with the few shapes
the screens' art scripts draw alike (the town, the quest screens and the front end).
The battle's, the map's and the controls' scripts use it too.

A script makes one Drawing for its work folder, its gradients and its own name:

    art = Drawing(WORK, DEFS, "art/town/town_art.py")
    a = art.atlas("shopScreen", "shopScreen")
    a.picture("shop/bg", 960, 640, body)
    a.write()

Units are design pixels of the 960 x 640 grid; y grows downwards."""
import math
import os
import random

OUT = "#3a2412"
FONT = "Linux Libertine O"

# The materials the town, the quest screens and the front end are made of, for a
# script's <defs>: wood and dark wood, gold, iron, parchment, and the shine of a raised face.
MATERIALS = """
<linearGradient id="wood" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="#8d5a30"/><stop offset="0.5" stop-color="#66391b"/><stop offset="1" stop-color="#43240f"/></linearGradient>
<linearGradient id="woodDark" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#5e3519"/><stop offset="1" stop-color="#2f190a"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/></linearGradient>
<linearGradient id="iron" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#d4d2cb"/><stop offset="0.5" stop-color="#8f8c84"/><stop offset="1" stop-color="#55524c"/></linearGradient>
<radialGradient id="parchment" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="#fbf0cf"/><stop offset="0.7" stop-color="#efdcaa"/><stop offset="1" stop-color="#d9bb7c"/></radialGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Atlas:
    """The pictures of one atlas: SVG files beside their list NAME.atlas."""

    def __init__(self, drawing, folder, name):
        self.drawing = drawing
        self.folder = os.path.join(drawing.work, folder)
        self.name = name
        self.pictures = []

    def picture(self, name, w, h, body, defs=""):
        file = name.replace("/", "__") + ".svg"
        write(os.path.join(self.folder, file), self.drawing.svg_text(w, h, body, defs))
        self.pictures.append((name, file))
        return name

    def write(self):
        lines = [f"# {self.name}: written by {self.drawing.script}"] + [f"{n} {f}" for n, f in self.pictures]
        write(os.path.join(self.folder, self.name + ".atlas"), "\n".join(lines) + "\n")


class Drawing:
    """One script's output: its work folder, the gradients and filters every picture
    carries in its <defs>, and the script's name for the lists' headers."""

    def __init__(self, work, defs, script):
        self.work = work
        self.defs = defs
        self.script = script

    def svg_text(self, w, h, body, defs=""):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<defs>{self.defs}{defs}</defs>\n{body}\n</svg>\n')

    def atlas(self, folder, name):
        return Atlas(self, folder, name)

    def lone_picture(self, file, w, h, body, defs=""):
        """A picture of its own (drawn to PNG by the build, not packed), FILE under the work folder."""
        write(os.path.join(self.work, file), self.svg_text(w, h, body, defs))


# ----------------------------------------------------------------------------------
# Shapes

def rrect(x, y, w, h, r, fill, stroke=OUT, sw=3, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}" {extra}/>')


def rivet(x, y, r=5):
    """A gold stud with a glint."""
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#gold)" stroke="{OUT}" stroke-width="1.5"/>'
            f'<circle cx="{x - r * 0.3}" cy="{y - r * 0.3}" r="{r * 0.35}" fill="#fff" opacity="0.6"/>')


def grain(x, y, w, h, n, seed, vertical=False):
    """N wavy lines of wood grain across a plank (down it when vertical), the same for one seed."""
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        if vertical:
            xx = x + (i + 0.5) * w / n + rnd.uniform(-3, 3)
            out.append(f'<path d="M{xx:.1f} {y} Q{xx + rnd.uniform(-5, 5):.1f} {y + h * 0.3:.1f} '
                       f'{xx + rnd.uniform(-3, 3):.1f} {y + h * 0.6:.1f} T{xx:.1f} {y + h}" stroke="#2f190a" '
                       f'stroke-width="1.5" fill="none" opacity="0.35"/>')
        else:
            yy = y + (i + 0.5) * h / n + rnd.uniform(-3, 3)
            out.append(f'<path d="M{x} {yy:.1f} Q{x + w * 0.3:.1f} {yy + rnd.uniform(-5, 5):.1f} {x + w * 0.6:.1f} '
                       f'{yy + rnd.uniform(-3, 3):.1f} T{x + w} {yy:.1f}" stroke="#2f190a" stroke-width="1.5" '
                       f'fill="none" opacity="0.35"/>')
    return "".join(out)


# ----------------------------------------------------------------------------------
# The one back button of every screen and popup: a dark wooden medallion in an iron
# rim with eight gold studs and a gold arrow pointing left. Its gradients come with it
# (BACK_DEFS, ids of their own), so any script's picture shows it alike.
BACK_DEFS = """
<linearGradient id="backGold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#fbeaa6"/><stop offset="0.45" stop-color="#e2b84f"/><stop offset="1" stop-color="#9a6516"/></linearGradient>
<linearGradient id="backIron" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#d4d2cb"/><stop offset="0.5" stop-color="#8f8c84"/><stop offset="1" stop-color="#55524c"/></linearGradient>
<linearGradient id="backShine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<radialGradient id="backFace" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="#9a6a3c"/><stop offset="0.6" stop-color="#6a3d1d"/><stop offset="1" stop-color="#3e210d"/></radialGradient>
<filter id="backSoft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2"/></filter>
"""
BACK_ARROW = "M-38 0 L-4 -34 L-4 -14 L36 -14 L36 14 L-4 14 L-4 34 Z"


def back_button(w, h, size):
    """The back medallion, `size` across, centred in a w x h picture."""
    c = size / 2
    r = c - 6
    s = size / 120  # the outlines of the 120-unit medallion, scaled
    body = [f'<circle cx="{c + 3 * s}" cy="{c + 4 * s}" r="{r}" fill="#000" opacity="0.4" filter="url(#backSoft)"/>',
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#backIron)" stroke="{OUT}" stroke-width="{3 * s}"/>',
            f'<circle cx="{c}" cy="{c}" r="{r * 0.8}" fill="url(#backFace)" stroke="{OUT}" stroke-width="{2.5 * s}"/>',
            f'<ellipse cx="{c - r * 0.2}" cy="{c - r * 0.45}" rx="{r * 0.55}" ry="{r * 0.28}" fill="url(#backShine)" opacity="0.6"/>']
    stud = max(2.5, size / 45)
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        x, y = c + math.cos(a) * r * 0.9, c + math.sin(a) * r * 0.9
        body.append(f'<circle cx="{x}" cy="{y}" r="{stud}" fill="url(#backGold)" stroke="{OUT}" stroke-width="{2 * s}"/>'
                    f'<circle cx="{x - stud * 0.3}" cy="{y - stud * 0.35}" r="{stud * 0.35}" fill="#fff8d8" opacity="0.8"/>')
    body.append(f'<g transform="translate({c},{c}) scale({r / 50:.3f})">'
                f'<path d="{BACK_ARROW}" fill="#000" opacity="0.35" transform="translate(3,4)"/>'
                f'<path d="{BACK_ARROW}" fill="url(#backGold)" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/></g>')
    inner = "\n".join(body)
    return inner if (w, h) == (size, size) else f'<g transform="translate({(w - size) / 2},{(h - size) / 2})">{inner}</g>'
