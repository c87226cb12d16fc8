"""Writing armatures in the animation runtime's XML format (engine/anim/README.md),
shared by the scripts that rig the game's data sets."""
from xml.sax.saxutils import quoteattr


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        if isinstance(v, float):
            v = f"{v:.2f}".rstrip("0").rstrip(".")
        out.append(f"{k}={quoteattr(str(v))}")
    return " ".join(out)


class Armature:
    def __init__(self, name):
        self.name = name
        self.bones, self.slots, self.animations = [], [], []

    def bone(self, name, parent=None, **t):
        self.bones.append(f'    <bone {attrs(name=name, parent=parent, **t)}/>\n')

    def slot(self, name, bone=None, displays=(), display=None, **kw):
        inner = "".join(f"      {d}\n" for d in displays)
        self.slots.append(f'    <slot {attrs(name=name, bone=bone, display=display, **kw)}>\n{inner}    </slot>\n')

    def animation(self, name, duration, loop=1, labels=(), bones=None, slots=None):
        text = f'    <animation {attrs(name=name, duration=float(duration), loop=loop)}>\n'
        for label, time in labels:
            text += f'      <label {attrs(name=label, time=float(time))}/>\n'
        for bone, keys in (bones or {}).items():
            text += f'      <bone name={quoteattr(bone)}>\n'
            for key in keys:
                text += f'        <key {attrs(**{k: (float(v) if isinstance(v, (int, float)) and k != "display" else v) for k, v in key.items()})}/>\n'
            text += "      </bone>\n"
        for slot, keys in (slots or {}).items():
            text += f'      <slot name={quoteattr(slot)}>\n'
            for key in keys:
                text += f'        <key {attrs(**key)}/>\n'
            text += "      </slot>\n"
        self.animations.append(text + "    </animation>\n")

    def xml(self):
        return (f'  <armature name={quoteattr(self.name)}>\n' + "".join(self.bones) + "".join(self.slots) +
                "".join(self.animations) + "  </armature>\n")


def image(name, x=0, y=0, pivot=None, **kw):
    p = {} if pivot is None else {"pivotX": pivot[0], "pivotY": pivot[1]}
    return f'<image {attrs(name=name, x=x, y=y, **p, **kw)}/>'


def child(name, play=None, **kw):
    return f'<armature {attrs(name=name, play=play, **kw)}/>'
