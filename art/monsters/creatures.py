"""The beasts and elementals of the road: the beetle, the dragonfly, the earth spawn and
the stone golem."""
from kit import (OUT, P, Rig, cycle, ellipse, glow_eye, highlight, image, line, rise, shadow_picture, shape, sin)


def flash_and_dim(fig, duration):
    return fig.all_slots([{"time": 0, "color": "#ffffff"}, {"time": duration, "color": "#7a7070"}])


# ----------------------------------------------------------------------------------
def beetle(ds):
    """A heavy horned beetle with a shell of oily teal and violet, low on six legs."""
    k = "beetle"
    ds.picture(f"{k}/shell", 320, 190,
               shape("M10 150 C10 60 90 8 180 8 C260 8 312 60 312 130 C312 160 300 176 280 180 L30 180 C16 178 10 166 10 150 Z",
                     "url(#shell)", 4) +
               shape("M40 178 C60 120 130 60 250 40", "none", 3) +
               line("M60 120 C100 80 160 54 240 46", "#b0fff0", 3, 0.5) +
               highlight("M40 110 C50 50 120 20 190 22 C140 40 90 70 60 120 Z", 0.55) +
               "".join(ellipse(x, y, 9, 6, "#1e1638", 0, 'opacity="0.45"') for x, y in ((150, 120), (210, 100), (250, 140), (110, 150))) +
               shape("M20 176 H290 Q296 186 282 188 H28 Q16 186 20 176 Z", "url(#chitin)", 3))
    ds.picture(f"{k}/head", 150, 120,
               shape("M10 70 C10 30 50 14 86 20 C120 26 140 50 136 80 C132 104 100 114 60 110 C30 108 10 96 10 70 Z", "url(#chitin)", 4) +
               shape("M70 24 C80 -10 120 -20 146 -6 C120 -2 100 10 96 34 Z", "url(#shellDark)", 3, 'transform="translate(0,20)"') +
               glow_eye(92, 64, 7) + ellipse(92, 64, 10, 10, "none", 2.5) +
               highlight("M24 50 C34 30 60 24 84 28 C60 36 40 46 30 62 Z", 0.4))
    ds.picture(f"{k}/mandible", 80, 40, shape("M4 14 C30 4 60 4 76 26 C60 18 40 18 10 30 Z", "url(#chitin)", 3))
    ds.picture(f"{k}/leg", 60, 120, shape("M24 4 L36 6 L40 60 L56 108 L46 114 L26 66 Z", "url(#chitin)", 3) +
               line("M32 60 L44 64", OUT, 2))
    ds.picture(f"{k}/leg_far", 60, 120, shape("M24 4 L36 6 L40 60 L56 108 L46 114 L26 66 Z", "url(#shellDark)", 3))
    ds.picture(f"{k}/antenna", 90, 80, line("M6 74 C20 40 50 14 84 8", OUT, 6) + line("M6 74 C20 40 50 14 84 8", "#6a5a8a", 3) +
               ellipse(84, 8, 6, 6, "url(#shell)", 2))
    fig = Rig("beetle")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("body", "root", y=-70)
    for i, x in enumerate((-100, -10, 80)):
        fig.bone(f"leg_far{i}", "body", x=x + 20, y=-6, rotation=-10 + i * 14)
        fig.bone(f"leg_near{i}", "body", x=x, y=4, rotation=-14 + i * 14)
    fig.bone("head", "body", x=140, y=-10)
    fig.bone("antenna", "head", x=20, y=-30)
    fig.bone("jaw_top", "head", x=110, y=-4)
    fig.bone("jaw_bottom", "head", x=106, y=10, scaleY=-1)
    fig.bone("shell", "body", y=6)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 380))], tint=False)
    for i in range(3):
        fig.slot(f"leg_far{i}", displays=[image(f"{k}/leg_far", pivot=(30, 6))])
    fig.slot("antenna", displays=[image(f"{k}/antenna", pivot=(6, 74))])
    fig.slot("jaw_bottom", displays=[image(f"{k}/mandible", pivot=(6, 20))])
    fig.slot("jaw_top", displays=[image(f"{k}/mandible", pivot=(6, 20))])
    fig.slot("head", displays=[image(f"{k}/head", pivot=(30, 70))])
    fig.slot("shell", displays=[image(f"{k}/shell", pivot=(170, 180))])
    for i in range(3):
        fig.slot(f"leg_near{i}", displays=[image(f"{k}/leg", pivot=(30, 6))])

    def legs(p, amp, speed=1):
        return {**{f"leg_near{i}": P(r=amp * sin(p, speed, i / 3)) for i in range(3)},
                **{f"leg_far{i}": P(r=-amp * sin(p, speed, i / 3)) for i in range(3)}}

    fig.move("STANDING", 1.6, cycle(1.6, 8, lambda p: {
        "body": P(y=4 * rise(p)), "shell": P(sy=1 + 0.02 * rise(p)), "head": P(r=3 * sin(p)),
        "antenna": P(r=10 * sin(p, 2)), "jaw_top": P(r=-12 * rise(p * 2 % 1)), "jaw_bottom": P(r=-12 * rise(p * 2 % 1)),
        **legs(p, 4)}), loop=0)
    fig.move("APPEARING", 0.9, [(i * 0.9 / 8, {"root": P(x=-220 * (1 - i / 8) ** 1.5), **legs(i / 8, 18, 3),
                                             "body": P(y=-6 * (i % 2))}) for i in range(9)],
             slots=fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.3, "alpha": 1}]))
    strike = {"body": P(x=80, r=8), "head": P(r=12, x=10), "jaw_top": P(r=6), "jaw_bottom": P(r=6), "shell": P(r=-4),
              **legs(0.25, 20)}
    fig.move("ATTACK_NORMAL", 0.8, [
        (0, {}, "out"),
        (0.36, {"body": P(x=-24, r=-8, y=-6), "head": P(r=-16), "jaw_top": P(r=-40), "jaw_bottom": P(r=-40),
                "antenna": P(r=-20), "shell": P(r=-6), **legs(0.75, 16)}, "in"),
        (0.5, strike, "out"),
        (0.8, dict(strike)),
    ], labels=[("STAKEHIT1", 0.5)])
    fig.move("STAKEHIT1", 0.35, [(0, strike), (0.35, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.45, [
        (0, {}, "out"), (0.1, {"body": P(x=-34, r=-10), "head": P(r=-14), "shell": P(sy=0.92), **legs(0.25, -14)}),
        (0.45, {"body": P(), "head": P(), "shell": P(), **legs(0, 0)})], slots=fig.flash(0, 0.45))
    # Knocked onto its back, legs kicking, then still.
    fig.move("LOSE", 1.2, [
        (0, {}, "out"),
        (0.3, {"body": P(y=-90, r=-100, x=-20), **legs(0.2, 30)}, "in"),
        (0.55, {"body": P(y=-110, r=-180, x=-40), **legs(0.6, 30)}, "out"),
        (0.8, {"body": P(y=-106, r=-176, x=-40), **legs(0.2, 24)}),
        (1.0, {"body": P(y=-110, r=-180, x=-40), **legs(0.6, 12)}),
        (1.2, {"body": P(y=-110, r=-180, x=-40), **legs(0.5, 2)}),
    ], slots=flash_and_dim(fig, 1.2))
    fig.move("WIN", 1.2, [
        (0, {}, "out"),
        (0.25, {"body": P(y=-40, r=-10), "shell": P(r=-14), "jaw_top": P(r=-40), "jaw_bottom": P(r=-40), **legs(0.25, 20)}, "in"),
        (0.5, {"jaw_top": P(r=4), "jaw_bottom": P(r=4), "shell": P(r=-4)}, "out"),
        (0.75, {"body": P(y=-30, r=-8), "shell": P(r=-12), "jaw_top": P(r=-40), "jaw_bottom": P(r=-40), **legs(0.75, 20)}, "in"),
        (1.0, {"jaw_top": P(r=4), "jaw_bottom": P(r=4)}, "out"),
        (1.2, {}),
    ])
    return [fig]


# ----------------------------------------------------------------------------------
def dragon_fly(ds):
    """A dragonfly the size of a dog, hovering on four glassy wings."""
    k = "dragonFly"
    seg = "".join(shape(f"M{x} 8 Q{x + 14} 0 {x + 28} 8 L{x + 28} 28 Q{x + 14} 36 {x} 28 Z", "url(#flyTail)", 3)
                  for x in range(4, 240, 26))
    ds.picture(f"{k}/tail", 270, 40, seg + highlight("M10 10 H250 V16 H10 Z", 0.4) + shape("M238 10 L266 18 L238 28 Z", "url(#flyTail)", 3))
    ds.picture(f"{k}/thorax", 120, 90, shape("M8 46 C8 14 40 6 64 8 C96 10 114 30 112 52 C110 76 84 86 56 84 C28 82 8 72 8 46 Z",
                                              "url(#flyBody)", 4) + highlight("M22 36 C30 18 56 14 80 18 C56 24 38 32 28 46 Z", 0.5) +
               line("M40 20 Q52 50 40 80 M70 14 Q80 46 72 82", OUT, 2, 0.35))
    ds.picture(f"{k}/head", 100, 90,
               shape("M10 48 C10 20 34 8 54 10 C80 12 96 30 94 52 C92 76 70 86 48 84 C24 82 10 70 10 48 Z", "url(#flyBody)", 3.5) +
               ellipse(60, 38, 26, 24, "url(#shell)", 3) + ellipse(52, 30, 8, 6, "#e0fff8", 0, 'opacity="0.8"') +
               "".join(ellipse(x, y, 2, 2, "#1e1638", 0, 'opacity="0.4"') for x, y in ((60, 42), (70, 34), (66, 50), (52, 48), (74, 44))) +
               shape("M80 70 L96 80 L82 84 Z", "url(#chitin)", 2.5))
    veins = line("M10 24 C70 10 150 8 214 18 M20 26 C80 30 150 32 210 26 M60 14 L64 34 M110 10 L112 36 M160 12 L160 34", "#5a9ac0", 1.6, 0.6)
    wing = ('<path d="M6 24 C40 4 150 -2 216 14 C226 20 222 34 208 36 C150 44 60 44 6 30 Z" fill="url(#wing)" '
            f'fill-opacity="0.55" stroke="{OUT}" stroke-width="2.5"/>' + veins)
    ds.picture(f"{k}/wing", 230, 50, wing)
    ds.picture(f"{k}/legs", 80, 70, line("M10 4 L20 40 L8 66 M36 4 L40 40 L34 68 M60 4 L60 36 L72 62", OUT, 5) +
               line("M10 4 L20 40 L8 66 M36 4 L40 40 L34 68 M60 4 L60 36 L72 62", "#3a2f58", 2.5))
    fig = Rig("dragonFly")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("body", "root", y=-220)
    fig.bone("wing_far_back", "body", x=-10, y=-30, rotation=-18)
    fig.bone("wing_far_front", "body", x=14, y=-34, rotation=-30)
    fig.bone("tail", "body", x=-40, y=-4, rotation=184)
    fig.bone("legs", "body", x=0, y=26)
    fig.bone("head", "body", x=60, y=-6)
    fig.bone("wing_near_back", "body", x=-14, y=-26, rotation=-6)
    fig.bone("wing_near_front", "body", x=10, y=-28, rotation=-16)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 240))], tint=False)
    for w in ("wing_far_back", "wing_far_front"):
        fig.slot(w, displays=[image(f"{k}/wing", pivot=(6, 26))], color="#b8c8e0")
    fig.slot("tail", displays=[image(f"{k}/tail", pivot=(4, 18))])
    fig.slot("legs", displays=[image(f"{k}/legs", pivot=(40, 4))])
    fig.slot("body", displays=[image(f"{k}/thorax", pivot=(56, 48))])
    fig.slot("head", displays=[image(f"{k}/head", pivot=(20, 50))])
    for w in ("wing_near_back", "wing_near_front"):
        fig.slot(w, displays=[image(f"{k}/wing", pivot=(6, 26))])

    def wings(p, beats, amp=26):
        return {"wing_near_front": P(r=-amp * sin(p, beats)), "wing_near_back": P(r=-amp * sin(p, beats, 0.15)),
                "wing_far_front": P(r=-amp * 0.8 * sin(p, beats, 0.05)), "wing_far_back": P(r=-amp * 0.8 * sin(p, beats, 0.2))}

    def hover(p):
        return {"body": P(y=-14 * sin(p), x=4 * sin(p, 2)), "tail": P(r=4 * sin(p, 1, 0.2)), "head": P(r=3 * sin(p, 2)),
                "shadow": P(s=1 + 0.08 * sin(p)), **wings(p, 8)}
    fig.move("STANDING", 1.6, cycle(1.6, 32, hover, "linear"), loop=0)
    fig.move("APPEARING", 0.9, [(0.9 * i / 12, {"body": P(x=-260 * (1 - i / 12) ** 2, y=-220 * (1 - i / 12) ** 2,
                                                           r=-10 * (1 - i / 12)), **wings(i / 12, 6)}, "linear")
                                 for i in range(13)],
             slots=fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.3, "alpha": 1}]))
    strike = {"body": P(x=110, y=70, r=22), "tail": P(r=-46), "head": P(r=10), "shadow": P(x=110, s=1.2), **wings(0.25, 1, 10)}
    # Rears up and back on quick wing beats, then dives in tail first.
    frames = [(0.34 * i / 9, {"body": P(x=-40 * rise(i / 18), y=-50 * rise(i / 18), r=-14 * rise(i / 18)),
                              "tail": P(r=20 * rise(i / 18)), **wings(i / 9, 3)}, "in" if i == 9 else "linear")
              for i in range(10)]
    frames += [(0.48, strike, "out"), (0.75, dict(strike))]
    fig.move("ATTACK_NORMAL", 0.75, frames, labels=[("STAKEHIT1", 0.48)])
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.45, [
        (0, {}, "out"), (0.1, {"body": P(x=-46, y=-16, r=-24), "tail": P(r=14), **wings(0.2, 1, 30)}),
        (0.45, {"body": P(), "tail": P(), **wings(0, 1, 0)})], slots=fig.flash(0, 0.45))
    # The wings stop and it drops, spinning, onto its back.
    fig.move("LOSE", 1.1, [
        (0, {}, "in"),
        (0.2, {"body": P(y=-20, r=-30), **wings(0.25, 1, 30)}, "in"),
        (0.65, {"body": P(y=176, x=-30, r=-170), "tail": P(r=10), **wings(0.25, 1, -20), "shadow": P(s=1.1)}, "out"),
        (0.8, {"body": P(y=160, x=-34, r=-174), "tail": P(r=14), **wings(0.25, 1, -24), "shadow": P(s=1.1)}, "in"),
        (1.1, {"body": P(y=178, x=-36, r=-176), "tail": P(r=16), **wings(0.25, 1, -28), "shadow": P(s=1.1)}),
    ], slots=flash_and_dim(fig, 1.1))
    fig.move("WIN", 1.2, [(1.2 * i / 16, {"body": P(y=-60 * rise(i / 16), r=-360 * (i / 16) if 4 <= i <= 12 else 0,
                                                 x=10 * sin(i / 16)), **wings(i / 16, 10)}, "linear")
                          for i in range(17)])
    return [fig]


# ----------------------------------------------------------------------------------
def earth_spawn(ds):
    """A lump of living clay heaved up out of its mound, with two great fists."""
    k = "earthSpawn"
    pebbles = "".join(ellipse(x, y, r, r * 0.7, "url(#stone)", 2) for x, y, r in ((40, 60, 10), (200, 70, 12), (120, 78, 8), (236, 50, 7)))
    ds.picture(f"{k}/mound", 280, 100, shape("M6 94 C20 40 70 14 140 14 C210 14 264 40 276 94 Z", "url(#clayDark)", 4) + pebbles +
               line("M60 40 Q80 60 70 80 M180 34 Q170 60 190 84", OUT, 2, 0.4))
    ds.picture(f"{k}/body", 240, 230,
               shape("M30 220 C10 160 14 90 40 54 C60 24 100 8 132 10 C176 12 216 40 228 90 C240 140 230 190 214 220 Z",
                     "url(#clay)", 4) +
               shape("M60 40 C80 20 110 12 130 16 C110 30 100 40 96 60 C80 50 70 46 60 40 Z", "url(#leaf)", 2.5) +
               line("M90 100 L110 130 L100 160 M160 80 L150 120 L170 150", OUT, 2.5, 0.45) +
               "".join(ellipse(x, y, r, r * 0.8, "url(#clayDark)", 2) for x, y, r in ((70, 170, 12), (180, 180, 9), (150, 60, 7))) +
               highlight("M50 90 C60 50 100 24 140 24 C110 40 80 60 64 110 Z", 0.45))
    ds.picture(f"{k}/head", 130, 110,
               shape("M10 70 C8 36 36 10 70 10 C104 10 124 36 122 70 C120 96 96 106 64 104 C32 104 12 96 10 70 Z", "url(#clay)", 4) +
               shape("M40 50 L66 58 L88 48", "none", 4) +
               glow_eye(60, 66, 6) + glow_eye(92, 62, 5) +
               shape("M56 88 Q76 82 96 88", "none", 3) + highlight("M26 50 C34 24 60 16 84 18 C60 28 44 40 36 60 Z", 0.45))
    ds.picture(f"{k}/arm", 110, 230,
               shape("M30 10 C50 0 70 4 76 20 L74 140 C96 150 106 180 100 206 C92 228 40 230 22 210 C6 190 10 160 30 140 Z",
                     "url(#clay)", 4) + line("M40 200 Q60 206 80 198 M36 180 Q60 186 86 178", OUT, 2.5, 0.5) +
               highlight("M36 20 C46 12 60 12 66 22 L62 120 L40 126 Z", 0.35))
    ds.picture(f"{k}/arm_far", 110, 230,
               shape("M30 10 C50 0 70 4 76 20 L74 140 C96 150 106 180 100 206 C92 228 40 230 22 210 C6 190 10 160 30 140 Z",
                     "url(#clayDark)", 4))
    fig = Rig("earthSpawn")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("mound", "root", y=-6)
    fig.bone("body", "root", y=-50)
    fig.bone("arm_far", "body", x=-70, y=-170, rotation=14)
    fig.bone("head", "body", x=30, y=-196)
    fig.bone("arm_near", "body", x=80, y=-160, rotation=-18)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 300))], tint=False)
    fig.slot("arm_far", displays=[image(f"{k}/arm_far", pivot=(50, 16))])
    fig.slot("body", displays=[image(f"{k}/body", pivot=(124, 220))])
    fig.slot("head", displays=[image(f"{k}/head", pivot=(66, 100))])
    fig.slot("mound", displays=[image(f"{k}/mound", pivot=(140, 94))])
    fig.slot("arm_near", displays=[image(f"{k}/arm", pivot=(50, 16))])
    fig.move("STANDING", 2.4, cycle(2.4, 4, lambda p: {
        "body": P(sy=1 + 0.04 * rise(p), sx=1 - 0.015 * rise(p), r=2 * sin(p)), "head": P(r=-3 * sin(p), y=-6 * rise(p)),
        "arm_near": P(r=5 * sin(p, 1, 0.1)), "arm_far": P(r=-4 * sin(p, 1, 0.2))}), loop=0)
    fig.move("APPEARING", 1.0, [
        (0, {"body": P(sy=0.05, sx=0.6, y=40), "head": P(y=60), "arm_near": P(r=60), "arm_far": P(r=-40), "mound": P(sy=0.3)}, "out"),
        (0.3, {"body": P(sy=0.3, sx=0.9, y=20), "head": P(y=40), "arm_near": P(r=50), "arm_far": P(r=-30), "mound": P(sy=1.1)}, "out"),
        (0.65, {"body": P(sy=1.12, sx=0.96), "head": P(y=-10), "arm_near": P(r=-40), "arm_far": P(r=-30)}, "inOut"),
        (1.0, {"body": P(), "head": P(), "arm_near": P(), "arm_far": P(), "mound": P()}),
    ], slots=fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.25, "alpha": 1}]))
    strike = {"body": P(x=36, r=16, sy=0.94), "arm_near": P(r=-80), "arm_far": P(r=-110), "head": P(r=10, x=6)}
    fig.move("ATTACK_NORMAL", 0.9, [
        (0, {}, "out"),
        (0.45, {"body": P(x=-16, r=-12, sy=1.06), "arm_near": P(r=-190), "arm_far": P(r=-170), "head": P(r=-10)}, "in"),
        (0.58, strike, "out"),
        (0.9, dict(strike)),
    ], labels=[("STAKEHIT1", 0.58)])
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.5, [
        (0, {}, "out"), (0.12, {"body": P(x=-26, r=-10, sx=1.05, sy=0.94), "head": P(r=-14, x=-6), "arm_near": P(r=20), "arm_far": P(r=-16)}),
        (0.5, {"body": P(), "head": P(), "arm_near": P(), "arm_far": P()})], slots=fig.flash(0, 0.5))
    # Slumps back into its mound and crumbles.
    fig.move("LOSE", 1.3, [
        (0, {}, "in"),
        (0.3, {"body": P(r=-8, sy=0.9), "head": P(r=-20, x=-10), "arm_near": P(r=30), "arm_far": P(r=-20)}, "in"),
        (0.9, {"body": P(sy=0.3, sx=1.25, y=10), "head": P(y=130, x=30, r=50), "arm_near": P(r=100, y=30), "arm_far": P(r=-80, y=30),
               "mound": P(sx=1.1)}, "out"),
        (1.3, {"body": P(sy=0.26, sx=1.3, y=12), "head": P(y=140, x=34, r=56), "arm_near": P(r=104, y=34), "arm_far": P(r=-84, y=34),
               "mound": P(sx=1.1)}),
    ], slots=flash_and_dim(fig, 1.3))
    fig.move("WIN", 1.2, [
        (0, {}, "out"),
        (0.3, {"arm_near": P(r=-170), "arm_far": P(r=-160), "body": P(sy=1.08), "head": P(r=-10, y=-10)}, "inOut"),
        (0.5, {"arm_near": P(r=-150), "arm_far": P(r=-180), "body": P(sy=1.02)}, "inOut"),
        (0.7, {"arm_near": P(r=-175), "arm_far": P(r=-150), "body": P(sy=1.08), "head": P(r=-8, y=-10)}, "inOut"),
        (0.9, {"arm_near": P(r=-150), "arm_far": P(r=-175), "body": P(sy=1.02)}, "inOut"),
        (1.2, {"arm_near": P(r=-165), "arm_far": P(r=-165), "body": P(sy=1.05), "head": P(r=-6)}),
    ])
    return [fig]


# ----------------------------------------------------------------------------------
def stone_golem(ds):
    """A hulking golem of mossy grey blocks, with runes that glow blue."""
    k = "stoneGolem"
    moss = "url(#leafDark)"
    rune = '<path d="{d}" fill="none" stroke="#7ae8ff" stroke-width="5" stroke-linecap="round" opacity="0.95"/>' \
           '<path d="{d}" fill="none" stroke="#d8fbff" stroke-width="2" stroke-linecap="round"/>'
    ds.picture(f"{k}/torso", 270, 240,
               shape("M20 40 L60 10 L210 8 L258 44 L250 170 L200 232 L70 234 L24 176 Z", "url(#stone)", 5) +
               line("M24 110 L130 120 L252 104 M130 120 L126 234 M70 10 L90 60 L60 110", OUT, 3, 0.6) +
               shape("M60 10 L210 8 L230 24 C180 40 120 30 40 26 Z", moss, 3) +
               rune.format(d="M150 150 L170 130 L190 150 L170 180 Z M170 130 V200") +
               highlight("M30 44 L64 16 L200 14 L150 40 L40 70 Z", 0.5))
    ds.picture(f"{k}/head", 130, 110,
               shape("M10 30 L30 8 L104 6 L124 28 L120 92 L96 106 L30 106 L10 88 Z", "url(#stone)", 4) +
               shape("M16 26 L30 10 L100 8 L118 26 C80 30 50 20 16 26 Z", moss, 2.5) +
               shape("M40 56 H118 V70 H40 Z", "#1a1e24", 3) + glow_eye(64, 63, 5, "eyeGlowCyan") + glow_eye(100, 63, 5, "eyeGlowCyan") +
               highlight("M16 34 L32 14 L90 12 L60 30 L20 50 Z", 0.5))
    ds.picture(f"{k}/arm", 100, 170, shape("M20 8 L80 6 L92 80 L76 164 L24 164 L8 80 Z", "url(#stone)", 4) +
               line("M12 84 L90 78", OUT, 3, 0.6) + highlight("M24 12 L74 10 L60 30 L20 50 Z", 0.45))
    ds.picture(f"{k}/arm_far", 100, 170, shape("M20 8 L80 6 L92 80 L76 164 L24 164 L8 80 Z", "url(#stoneDark)", 4))
    fist = "M10 30 L34 6 L96 8 L122 34 L118 96 L92 120 L30 120 L8 94 Z"
    ds.picture(f"{k}/fist", 130, 130, shape(fist, "url(#stone)", 4) + line("M40 40 V110 M70 36 V112 M98 40 V104", OUT, 3, 0.5) +
               rune.format(d="M60 70 h20") + highlight("M16 34 L36 14 L90 14 L50 40 L16 60 Z", 0.45))
    ds.picture(f"{k}/fist_far", 130, 130, shape(fist, "url(#stoneDark)", 4))
    ds.picture(f"{k}/leg", 100, 130, shape("M16 6 H84 L90 100 L98 124 H4 L12 100 Z", "url(#stone)", 4) +
               line("M12 96 H88", OUT, 3, 0.6))
    ds.picture(f"{k}/leg_far", 100, 130, shape("M16 6 H84 L90 100 L98 124 H4 L12 100 Z", "url(#stoneDark)", 4))
    fig = Rig("stoneGolem")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("body", "root", y=-118)
    fig.bone("leg_far", "body", x=-40)
    fig.bone("leg_near", "body", x=44)
    fig.bone("arm_far", "body", x=-100, y=-190, rotation=10)
    fig.bone("fist_far", "arm_far", y=150)
    fig.bone("torso", "body", y=10)
    fig.bone("head", "torso", x=20, y=-226)
    fig.bone("arm_near", "body", x=110, y=-186, rotation=-14)
    fig.bone("fist_near", "arm_near", y=150)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 340))], tint=False)
    fig.slot("arm_far", displays=[image(f"{k}/arm_far", pivot=(50, 14))])
    fig.slot("fist_far", displays=[image(f"{k}/fist_far", pivot=(64, 30))])
    fig.slot("leg_far", displays=[image(f"{k}/leg_far", pivot=(50, 6))])
    fig.slot("leg_near", displays=[image(f"{k}/leg", pivot=(50, 6))])
    fig.slot("torso", displays=[image(f"{k}/torso", pivot=(136, 234))])
    fig.slot("head", displays=[image(f"{k}/head", pivot=(66, 100))])
    fig.slot("arm_near", displays=[image(f"{k}/arm", pivot=(50, 14))])
    fig.slot("fist_near", displays=[image(f"{k}/fist", pivot=(64, 30))])
    fig.move("STANDING", 2.8, cycle(2.8, 4, lambda p: {
        "body": P(y=6 * rise(p)), "torso": P(sy=1 - 0.015 * rise(p)), "head": P(r=2 * sin(p), y=4 * rise(p)),
        "arm_near": P(r=3 * sin(p)), "arm_far": P(r=-3 * sin(p))}), loop=0)
    fig.move("APPEARING", 1.1, [
        (0, {"root": P(x=-150), "leg_near": P(r=18), "leg_far": P(r=-18)}, "linear"),
        (0.3, {"root": P(x=-100, y=-8), "leg_near": P(r=-18), "leg_far": P(r=18), "body": P(y=-6)}, "in"),
        (0.55, {"root": P(x=-30), "leg_near": P(r=14), "leg_far": P(r=-14), "body": P(y=10), "shadow": P(s=1.15)}, "out"),
        (0.8, {"root": P(), "body": P(y=6), "head": P(r=-6)}, "inOut"),
        (1.1, {"root": P(), "body": P(), "head": P(), "leg_near": P(), "leg_far": P(), "shadow": P()}),
    ], slots=fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.35, "alpha": 1}]))
    strike = {"arm_near": P(r=-76), "fist_near": P(r=-10), "torso": P(r=10), "body": P(x=40, y=6), "head": P(r=6),
              "arm_far": P(r=20), "leg_near": P(r=-14), "leg_far": P(r=10)}
    fig.move("ATTACK_NORMAL", 1.0, [
        (0, {}, "out"),
        (0.5, {"arm_near": P(r=-200), "fist_near": P(r=20), "torso": P(r=-10), "body": P(x=-20), "head": P(r=-6),
               "arm_far": P(r=-20), "leg_near": P(r=6), "leg_far": P(r=-6)}, "in"),
        (0.64, strike, "out"),
        (1.0, dict(strike)),
    ], labels=[("STAKEHIT1", 0.64)])
    fig.move("STAKEHIT1", 0.45, [(0, strike), (0.45, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.5, [
        (0, {}, "out"), (0.12, {"body": P(x=-16), "torso": P(r=-6), "head": P(r=-12), "arm_near": P(r=14), "arm_far": P(r=-10)}),
        (0.5, {"body": P(), "torso": P(), "head": P(), "arm_near": P(), "arm_far": P()})], slots=fig.flash(0, 0.5, "#ff9a8a"))
    # It breaks apart: the head rolls off, the body sinks, the arms fall.
    fig.move("LOSE", 1.4, [
        (0, {}, "in"),
        (0.3, {"body": P(y=6), "head": P(y=-20, r=-8), "arm_near": P(r=-20), "arm_far": P(r=20)}, "in"),
        (0.8, {"body": P(y=80), "torso": P(r=14, y=10), "head": P(x=120, y=200, r=100), "arm_near": P(r=60, x=40, y=60),
               "arm_far": P(r=-60, x=-30, y=60), "leg_near": P(r=-60, y=-20), "leg_far": P(r=50, y=-20)}, "out"),
        (1.0, {"body": P(y=74), "torso": P(r=16, y=10), "head": P(x=140, y=196, r=110), "arm_near": P(r=62, x=40, y=60),
               "arm_far": P(r=-62, x=-30, y=60), "leg_near": P(r=-62, y=-20), "leg_far": P(r=52, y=-20)}, "in"),
        (1.4, {"body": P(y=80), "torso": P(r=16, y=10), "head": P(x=150, y=200, r=120), "arm_near": P(r=64, x=40, y=62),
               "arm_far": P(r=-64, x=-30, y=62), "leg_near": P(r=-64, y=-20), "leg_far": P(r=54, y=-20)}),
    ], slots=flash_and_dim(fig, 1.4))
    fig.move("WIN", 1.4, [
        (0, {}, "out"),
        (0.35, {"arm_near": P(r=-170), "arm_far": P(r=170), "head": P(r=-10), "torso": P(sy=1.04)}, "in"),
        (0.5, {"arm_near": P(r=-150), "arm_far": P(r=150), "body": P(y=8), "shadow": P(s=1.1)}, "out"),
        (0.85, {"arm_near": P(r=-170), "arm_far": P(r=170), "head": P(r=-10), "torso": P(sy=1.04)}, "in"),
        (1.0, {"arm_near": P(r=-150), "arm_far": P(r=150), "body": P(y=8), "shadow": P(s=1.1)}, "out"),
        (1.4, {"arm_near": P(r=-160), "arm_far": P(r=160), "head": P(r=-6)}),
    ])
    return [fig]
