"""Writing SVG pictures and the atlas lists that zw-atlas packs, with the few shapes
the screens' art scripts draw alike (the town, the quest screens and the front end).

A script makes one Drawing for its work folder, its gradients and its own name:

    art = Drawing(WORK, DEFS, "art/town/town_art.py")
    a = art.atlas("shopScreen", "shopScreen")
    a.picture("shop/bg", 960, 640, body)
    a.write()

Units are design pixels of the 960 x 640 grid; y grows downwards."""
import os
import random

OUT = "#3a2412"
FONT = "Linux Libertine O"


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

    def lone_picture(self, file, w, h, body):
        """A picture of its own (drawn to PNG by the build, not packed), FILE under the work folder."""
        write(os.path.join(self.work, file), self.svg_text(w, h, body))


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
