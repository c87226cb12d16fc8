"""The growing things: the carnivorous plant, the cursing flower and the fungus."""
from kit import (OUT, P, Rig, cycle, ellipse, glow_eye, highlight, image, line, rise, shadow_picture, shape, sin)


def wilt(fig, duration, colour="#8a7a5a"):
    return fig.all_slots([{"time": 0, "color": "#ffffff"}, {"time": duration, "color": colour}])


def grow_in(fig, duration, bones):
    """Shoots up out of the soil: the named bones unfold from the ground up."""
    start = {b: dict(v) for b, v in bones.items()}
    fig.move("APPEARING", duration, [
        (0, {"root": P(sy=0.05, sx=0.4), **start}, "out"),
        (duration * 0.5, {"root": P(sy=1.15, sx=0.94)}, "inOut"),
        (duration * 0.75, {"root": P(sy=0.95, sx=1.03)}, "inOut"),
        (duration, {"root": P(), **{b: P() for b in bones}}),
    ], slots=fig.all_slots([{"time": 0, "alpha": 0}, {"time": duration * 0.3, "alpha": 1}]))


# ----------------------------------------------------------------------------------
def carnivorous_plant(ds):
    """A snapping trap on a long green neck, violet inside, ringed with teeth."""
    k = "carnivorousPlant"
    leaf = "M6 60 C30 10 110 0 170 20 C120 30 80 50 40 80 C24 80 10 74 6 60 Z"
    ds.picture(f"{k}/leaves", 320, 110,
               shape("M160 100 " + "C120 40 40 30 6 60 C40 80 100 100 160 100 Z", "url(#leafDark)", 3.5) +
               shape("M160 100 C200 40 280 30 314 60 C280 80 220 100 160 100 Z", "url(#leafDark)", 3.5) +
               shape("M160 104 C130 60 90 20 60 26 C90 60 120 90 160 104 Z", "url(#leaf)", 3) +
               shape("M160 104 C190 60 230 20 260 26 C230 60 200 90 160 104 Z", "url(#leaf)", 3) +
               line("M20 60 Q90 70 156 100 M300 60 Q230 70 164 100", OUT, 2, 0.4))
    ds.picture(f"{k}/stem", 50, 170, shape("M14 166 C8 110 16 50 22 6 H34 C38 50 44 110 38 166 Z", "url(#leaf)", 3.5) +
               line("M24 150 C20 110 24 60 28 16", "#d8f0a0", 3, 0.5))
    teeth_top = "".join(shape(f"M{x} 66 L{x + 7} 86 L{x + 14} 66 Z", "#fffbe8", 2) for x in range(24, 170, 16))
    teeth_bottom = "".join(shape(f"M{x} 14 L{x + 7} -6 L{x + 14} 14 Z", "#fffbe8", 2, 'transform="translate(0,6)"')
                           for x in range(24, 160, 16))
    ds.picture(f"{k}/jaw_top", 200, 100,
               teeth_top + shape("M6 70 C10 20 60 4 110 6 C160 8 196 34 194 70 Z", "url(#leaf)", 4) +
               shape("M16 70 C30 50 160 50 184 70 Z", "url(#maw)", 3) +
               "".join(ellipse(x, y, 6, 4, "url(#violet)", 1.5) for x, y in ((60, 30), (100, 22), (140, 32))) +
               highlight("M24 50 C30 24 70 12 110 14 C80 24 50 36 36 56 Z", 0.5))
    ds.picture(f"{k}/jaw_bottom", 200, 80,
               teeth_bottom + shape("M16 20 C30 70 150 80 186 24 Z", "url(#leafDark)", 4) +
               shape("M24 20 C50 44 150 46 178 22 Z", "url(#maw)", 3) +
               line("M60 40 Q100 56 150 38", "#ffb0c0", 2.5, 0.5))
    fig = Rig("carnivorousPlant")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("stem1", "root", y=-20, rotation=12)
    fig.bone("stem2", "stem1", y=-150, rotation=10)
    fig.bone("head", "stem2", y=-150, rotation=-20)
    fig.bone("jaw_bottom", "head", x=-30, y=-4, rotation=-6)
    fig.bone("jaw_top", "head", x=-30, y=-4, rotation=-6)
    fig.bone("leaves", "root", y=-4)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 280))], tint=False)
    fig.slot("stem1", displays=[image(f"{k}/stem", pivot=(26, 166))])
    fig.slot("stem2", displays=[image(f"{k}/stem", pivot=(26, 166), scaleX=0.85)])
    fig.slot("jaw_bottom", displays=[image(f"{k}/jaw_bottom", pivot=(10, 20))])
    fig.slot("jaw_top", displays=[image(f"{k}/jaw_top", pivot=(10, 70))])
    fig.slot("leaves", displays=[image(f"{k}/leaves", pivot=(160, 104))])
    fig.move("STANDING", 2.0, cycle(2.0, 8, lambda p: {
        "stem1": P(r=4 * sin(p)), "stem2": P(r=5 * sin(p, 1, -0.1)), "head": P(r=4 * sin(p, 1, -0.2)),
        "jaw_top": P(r=-8 * rise(p * 2 % 1)), "jaw_bottom": P(r=5 * rise(p * 2 % 1)), "leaves": P(sy=1 + 0.04 * rise(p))}), loop=0)
    grow_in(fig, 0.9, {"stem1": P(r=-30), "stem2": P(r=-40), "jaw_top": P(r=-30), "jaw_bottom": P(r=20)})
    strike = {"stem1": P(r=26), "stem2": P(r=30), "head": P(r=10), "jaw_top": P(r=4), "jaw_bottom": P(r=-4), "leaves": P(sx=1.05)}
    fig.move("ATTACK_NORMAL", 0.8, [
        (0, {}, "out"),
        (0.4, {"stem1": P(r=-16), "stem2": P(r=-22), "head": P(r=-10), "jaw_top": P(r=-44), "jaw_bottom": P(r=34),
               "leaves": P(sy=1.06)}, "in"),
        (0.52, strike, "out"),
        (0.8, dict(strike)),
    ], labels=[("STAKEHIT1", 0.52)])
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.5, [
        (0, {}, "out"), (0.1, {"stem1": P(r=-14), "stem2": P(r=-14), "head": P(r=-20), "jaw_top": P(r=-20), "jaw_bottom": P(r=14)}),
        (0.5, {"stem1": P(), "stem2": P(), "head": P(), "jaw_top": P(), "jaw_bottom": P()})], slots=fig.flash(0, 0.5))
    # It wilts: the neck sags to the ground and the trap falls open.
    fig.move("LOSE", 1.3, [
        (0, {}, "in"),
        (0.4, {"stem1": P(r=-10), "stem2": P(r=-30), "head": P(r=-20), "jaw_top": P(r=-30), "jaw_bottom": P(r=20)}, "in"),
        (1.0, {"stem1": P(r=-62), "stem2": P(r=-50), "head": P(r=-30), "jaw_top": P(r=-20), "jaw_bottom": P(r=24),
               "leaves": P(sy=0.7, sx=1.1)}, "out"),
        (1.3, {"stem1": P(r=-66), "stem2": P(r=-54), "head": P(r=-34), "jaw_top": P(r=-18), "jaw_bottom": P(r=26),
               "leaves": P(sy=0.65, sx=1.12)}),
    ], slots=wilt(fig, 1.3))
    chomps = []
    for i in range(5):
        t = 1.2 * i / 4
        chomps.append((t, {"stem1": P(r=-6), "stem2": P(r=-10), "head": P(r=-24 + 6 * (i % 2)),
                           "jaw_top": P(r=-40 if i % 2 else 2), "jaw_bottom": P(r=28 if i % 2 else -2)} if 0 < i < 4 else {}))
    fig.move("WIN", 1.2, chomps)
    return [fig]


# ----------------------------------------------------------------------------------
def cursing_flower(ds):
    """A crimson bloom with a scowling face, thorns on its stem, that spits curses."""
    k = "cursingFlower"
    petals = ""
    import math
    for i in range(10):
        a = i * 36
        petals += shape("M0 -40 C-30 -70 -26 -120 0 -136 C26 -120 30 -70 0 -40 Z", "url(#crimson)", 3.5,
                        f'transform="translate(150,150) rotate({a})"')
        petals += line("M0 -50 Q-4 -90 0 -122", "#ffb0a0", 2.5, 0.5).replace("<path", f'<path transform="translate(150,150) rotate({a})"')
    ds.picture(f"{k}/petals", 300, 300, petals)
    ds.picture(f"{k}/face", 130, 130,
               ellipse(65, 65, 58, 58, "url(#ochre)", 4) +
               shape("M28 46 L58 58 L56 68 Z", "#2a0a10", 2) + shape("M102 46 L72 58 L74 68 Z", "#2a0a10", 2) +
               glow_eye(52, 62, 4, "eyeGlowRed") + glow_eye(78, 62, 4, "eyeGlowRed") +
               shape("M34 92 Q50 80 65 90 Q80 80 96 92 Q80 108 65 100 Q50 108 34 92 Z", "#3a0a14", 3) +
               shape("M46 92 L52 100 L56 91 Z M74 91 L78 100 L84 92 Z", "#fffbe8", 1.5) +
               highlight("M20 50 C26 26 50 14 76 16 C54 24 36 36 30 60 Z", 0.55))
    thorns = "".join(shape(f"M{20 if i % 2 else 34} {y} L{6 if i % 2 else 48} {y - 10} L{22 if i % 2 else 32} {y - 14} Z",
                           "url(#thorn)", 2) for i, y in enumerate(range(40, 260, 36)))
    ds.picture(f"{k}/stem", 56, 270, thorns + shape("M18 266 C14 180 20 90 24 6 H34 C38 90 44 180 40 266 Z", "url(#thorn)", 3.5) +
               line("M26 250 C24 170 26 90 30 20", "#b8d88a", 2.5, 0.5))
    ds.picture(f"{k}/leaf", 150, 70, shape("M6 40 C40 0 110 0 146 20 C110 50 50 66 6 40 Z", "url(#leafDark)", 3.5) +
               line("M10 40 Q80 30 140 20", OUT, 2, 0.5) + highlight("M20 34 C40 14 90 8 120 16 C80 20 50 28 30 40 Z", 0.4))
    ds.picture(f"{k}/curse", 120, 120,
               '<circle cx="60" cy="60" r="56" fill="url(#glowViolet)"/>' +
               shape("M40 64 C30 36 50 22 60 22 C70 22 90 36 80 64 L74 80 H46 Z", "#e8c8ff", 3) +
               ellipse(50, 54, 7, 8, "#3a0a4a", 0) + ellipse(70, 54, 7, 8, "#3a0a4a", 0) +
               line("M50 72 V80 M60 72 V80 M70 72 V80", "#3a0a4a", 2.5))
    fig = Rig("cursingFlower")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("leaf_far", "root", x=-6, y=-110, rotation=-160)
    fig.bone("stem", "root", y=-6)
    fig.bone("leaf_near", "stem", x=10, y=-140, rotation=-20)
    fig.bone("bloom", "stem", y=-262, x=4)
    fig.bone("petals", "bloom")
    fig.bone("face", "bloom", x=6)
    fig.bone("curse", "root", x=60, y=-270)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 200))], tint=False)
    fig.slot("leaf_far", displays=[image(f"{k}/leaf", pivot=(6, 40))], color="#b0a0a0")
    fig.slot("stem", displays=[image(f"{k}/stem", pivot=(28, 266))])
    fig.slot("leaf_near", displays=[image(f"{k}/leaf", pivot=(6, 40))])
    fig.slot("petals", displays=[image(f"{k}/petals")])
    fig.slot("face", displays=[image(f"{k}/face")])
    fig.slot("curse", displays=[image(f"{k}/curse")], display=-1, blend="add", tint=False)
    fig.move("STANDING", 2.2, cycle(2.2, 8, lambda p: {
        "stem": P(r=3 * sin(p)), "bloom": P(r=-4 * sin(p, 1, 0.1)), "petals": P(r=8 * sin(p), s=1 + 0.03 * rise(p)),
        "face": P(r=-3 * sin(p, 2)), "leaf_near": P(r=8 * sin(p, 1, 0.2)), "leaf_far": P(r=-8 * sin(p, 1, 0.3))}), loop=0)
    grow_in(fig, 0.9, {"petals": P(s=0.2, r=-90), "leaf_near": P(r=60), "leaf_far": P(r=-60)})
    strike = {"stem": P(r=10), "bloom": P(r=14), "petals": P(s=1.05, r=30), "face": P(r=8, s=1.1)}
    curse = {"curse": [{"time": 0, "display": -1}, {"time": 0.42, "display": 0, "alpha": 1},
                       {"time": 0.7, "display": 0, "alpha": 0.0}, {"time": 0.71, "display": -1}]}
    fig.move("ATTACK_NORMAL", 0.8, [
        (0, {}, "out"),
        (0.4, {"stem": P(r=-10), "bloom": P(r=-16), "petals": P(s=1.25, r=-30), "face": P(r=-10, s=0.9),
               "leaf_near": P(r=-40), "curse": P(s=0.3)}, "in"),
        (0.52, {**strike, "curse": P(x=120, s=1.1)}, "out"),
        (0.7, {**strike, "curse": P(x=260, s=1.5)}, "inOut"),
        (0.8, {**strike, "curse": P(x=260, s=1.5)}),
    ], labels=[("STAKEHIT1", 0.52)], slots=curse)
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.5, [
        (0, {}, "out"), (0.1, {"stem": P(r=-12), "bloom": P(r=-20), "petals": P(s=0.9), "face": P(r=-12)}),
        (0.5, {"stem": P(), "bloom": P(), "petals": P(), "face": P()})], slots=fig.flash(0, 0.5))
    fig.move("LOSE", 1.3, [
        (0, {}, "in"),
        (0.4, {"stem": P(r=-8), "bloom": P(r=-30), "petals": P(s=0.9), "leaf_near": P(r=40)}, "in"),
        (1.0, {"stem": P(r=-50, sy=0.9), "bloom": P(r=-80), "petals": P(s=0.75, r=20), "face": P(r=-20),
               "leaf_near": P(r=80), "leaf_far": P(r=-50)}, "out"),
        (1.3, {"stem": P(r=-54, sy=0.9), "bloom": P(r=-84), "petals": P(s=0.72, r=22), "face": P(r=-22),
               "leaf_near": P(r=84), "leaf_far": P(r=-52)}),
    ], slots=wilt(fig, 1.3, "#7a5a5a"))
    fig.move("WIN", 1.2, [(1.2 * i / 8, {"petals": P(r=360 * i / 8, s=1 + 0.1 * rise(i / 8)), "bloom": P(y=-16 * rise(i / 4 % 1)),
                                          "face": P(r=6 * sin(i / 8, 2)), "leaf_near": P(r=-30 * rise(i / 8)),
                                          "leaf_far": P(r=30 * rise(i / 8))}, "linear") for i in range(9)])
    return [fig]


# ----------------------------------------------------------------------------------
def fungus(ds):
    """A squat toadstool with an ochre cap, a grumpy face and stubby feet."""
    k = "fungus"
    spots = "".join(ellipse(x, y, rx, rx * 0.7, "#fff4d0", 2.5) for x, y, rx in ((60, 60, 14), (120, 34, 12), (180, 56, 16),
                                                                                   (226, 90, 10), (30, 104, 9), (140, 80, 10)))
    ds.picture(f"{k}/cap", 270, 150,
               shape("M8 128 C4 60 60 8 136 8 C210 8 266 60 262 128 C220 146 50 146 8 128 Z", "url(#ochre)", 4) + spots +
               shape("M20 126 C60 140 210 140 250 126 C210 152 60 152 20 126 Z", "#8a5a1a", 3) +
               highlight("M30 90 C40 40 90 16 150 18 C100 30 60 60 48 104 Z", 0.5))
    ds.picture(f"{k}/stem", 150, 150,
               shape("M20 140 C10 90 20 30 36 6 H114 C130 30 140 90 130 140 Q75 152 20 140 Z", "url(#stem)", 4) +
               shape("M70 54 L92 62 M104 62 L124 54", "none", 4) +
               ellipse(84, 74, 8, 10, "#2a1a0a", 0) + ellipse(112, 74, 7, 9, "#2a1a0a", 0) +
               ellipse(86, 71, 2.5, 2.5, "#ffffff", 0) + ellipse(114, 71, 2.2, 2.2, "#ffffff", 0) +
               shape("M80 106 Q98 96 118 106", "none", 3.5) +
               ellipse(62, 96, 10, 6, "#e08a5a", 0, 'opacity="0.4"') +
               line("M40 30 Q30 80 40 130", "#b08c5a", 3, 0.6))
    ds.picture(f"{k}/foot", 60, 40, shape("M6 30 C6 10 20 4 32 4 C48 4 56 14 56 30 Q30 38 6 30 Z", "url(#stem)", 3))
    ds.picture(f"{k}/arm", 40, 70, shape("M12 4 C22 2 30 6 30 14 L28 50 C36 56 34 66 24 66 C12 66 8 58 12 50 Z", "url(#stem)", 3))
    ds.picture(f"{k}/spores", 160, 120, "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f0e070" stroke="{OUT}" stroke-width="1.5" opacity="0.9"/>'
        for x, y, r in ((30, 60, 8), (60, 30, 6), (80, 70, 10), (110, 40, 7), (130, 80, 6), (50, 94, 5), (100, 100, 6),
                        (140, 50, 5))) + '<ellipse cx="80" cy="60" rx="76" ry="56" fill="url(#glowGreen)" opacity="0.35"/>')
    fig = Rig("fungus")
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("foot_far", "root", x=-34, y=-18)
    fig.bone("arm_far", "root", x=-58, y=-110, rotation=20)
    fig.bone("body", "root", y=-16)
    fig.bone("cap", "body", y=-130)
    fig.bone("foot_near", "root", x=34, y=-16)
    fig.bone("arm_near", "body", x=52, y=-90, rotation=-24)
    fig.bone("spores", "root", x=120, y=-150)
    fig.slot("shadow", displays=[image(shadow_picture(ds, f"{k}/shadow", 240))], tint=False)
    fig.slot("foot_far", displays=[image(f"{k}/foot")], color="#c0b090")
    fig.slot("arm_far", displays=[image(f"{k}/arm", pivot=(20, 8))], color="#c0b090")
    fig.slot("body", displays=[image(f"{k}/stem", pivot=(75, 142))])
    fig.slot("foot_near", displays=[image(f"{k}/foot")])
    fig.slot("arm_near", displays=[image(f"{k}/arm", pivot=(20, 8))])
    fig.slot("cap", displays=[image(f"{k}/cap", pivot=(135, 128))])
    fig.slot("spores", displays=[image(f"{k}/spores")], display=-1, tint=False)
    fig.move("STANDING", 1.4, cycle(1.4, 4, lambda p: {
        "body": P(sy=1 - 0.06 * rise(p), sx=1 + 0.04 * rise(p)), "cap": P(r=3 * sin(p), y=6 * rise(p)),
        "arm_near": P(r=8 * sin(p)), "arm_far": P(r=-8 * sin(p))}), loop=0)
    fig.move("APPEARING", 0.8, [
        (0, {"root": P(y=-220, sy=1.2, sx=0.8)}, "in"),
        (0.35, {"root": P(sy=0.6, sx=1.3)}, "out"),
        (0.55, {"root": P(y=-30, sy=1.12, sx=0.92)}, "in"),
        (0.7, {"root": P(sy=0.9, sx=1.08)}, "out"),
        (0.8, {"root": P()}),
    ], slots={**fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.2, "alpha": 1}]),
              "shadow": [{"time": 0, "alpha": 0}, {"time": 0.35, "alpha": 1}]})
    strike = {"root": P(x=70), "body": P(r=18, sy=1.1, sx=0.92), "cap": P(r=14, x=10), "arm_near": P(r=-60), "arm_far": P(r=-40),
              "foot_near": P(x=-10), "spores": P(s=1.2, x=20)}
    spores = {"spores": [{"time": 0, "display": -1}, {"time": 0.42, "display": 0, "alpha": 0.2}, {"time": 0.55, "alpha": 1},
                         {"time": 0.83, "display": 0, "alpha": 0}, {"time": 0.84, "display": -1}]}
    fig.move("ATTACK_NORMAL", 0.85, [
        (0, {}, "out"),
        (0.34, {"body": P(sy=0.74, sx=1.16, r=-8), "cap": P(y=30, r=-8), "arm_near": P(r=40), "arm_far": P(r=-30),
                "spores": P(s=0.4)}, "in"),
        (0.46, {"root": P(x=50, y=-50), "body": P(r=10, sy=1.12, sx=0.9), "cap": P(r=8), "arm_near": P(r=-50),
                "arm_far": P(r=-30), "spores": P(s=0.6)}, "in"),
        (0.55, strike, "out"),
        (0.85, dict(strike)),
    ], labels=[("STAKEHIT1", 0.55)], slots=spores)
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.45, [
        (0, {}, "out"), (0.1, {"body": P(x=-26, r=-14, sy=0.86, sx=1.1), "cap": P(r=-16, y=14), "arm_near": P(r=40)}),
        (0.45, {"body": P(), "cap": P(), "arm_near": P()})], slots=fig.flash(0, 0.45))
    # Squashed flat, its cap slides off to the side.
    fig.move("LOSE", 1.1, [
        (0, {}, "in"),
        (0.3, {"body": P(sy=1.1, sx=0.9), "cap": P(y=-20)}, "in"),
        (0.6, {"body": P(sy=0.35, sx=1.35), "cap": P(y=86, x=-40, r=-24), "arm_near": P(r=-70, y=60), "arm_far": P(r=70, y=60)}, "out"),
        (0.8, {"body": P(sy=0.4, sx=1.3), "cap": P(y=80, x=-44, r=-26), "arm_near": P(r=-72, y=58), "arm_far": P(r=72, y=58)}, "in"),
        (1.1, {"body": P(sy=0.34, sx=1.36), "cap": P(y=88, x=-46, r=-28), "arm_near": P(r=-74, y=62), "arm_far": P(r=74, y=62)}),
    ], slots=wilt(fig, 1.1))
    fig.move("WIN", 1.2, [(1.2 * i / 8, {"root": P(y=-70 * rise(i / 4 % 1) if i % 4 else 0),
                                          "body": P(sy=0.8 if i % 4 == 0 and 0 < i < 8 else 1.05),
                                          "arm_near": P(r=-150 * rise(i / 8)), "arm_far": P(r=150 * rise(i / 8)),
                                          "cap": P(r=6 * sin(i / 8, 2))}, "inOut") for i in range(9)])
    return [fig]
