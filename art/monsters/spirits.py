"""The story's two bosses, the reaper and the wraith, and the reaper as the hero's look.
Both float above the ground in a glow of their own."""
from kit import (OUT, P, Rig, cycle, ellipse, glow_eye, glow_picture, highlight, image, line, rise, shadow_picture, shape, sin)


def reaper_pictures(ds):
    k = "reaper"
    if f"{k}/robe" in ds.pictures:
        return k
    ds.picture(f"{k}/robe", 300, 420,
               shape("M110 10 C150 0 200 10 214 40 L250 200 L286 380 L254 364 L232 410 L200 372 L168 414 L136 374 L104 412 "
                     "L76 370 L44 404 L30 360 L6 380 L60 200 L80 40 Z", "url(#robe)", 4) +
               line("M120 60 Q110 220 104 390 M190 60 Q200 220 204 390 M150 70 Q154 220 150 400", "#120e18", 3.5, 0.7) +
               shape("M96 120 Q150 140 220 118 L226 150 Q150 170 92 152 Z", "#5a4a3a", 3) +
               highlight("M96 40 C110 20 150 14 180 22 C140 40 110 120 90 200 Z", 0.25))
    ds.picture(f"{k}/hood", 200, 220,
               shape("M20 210 C0 120 30 20 110 10 C170 4 200 60 196 120 C194 160 184 190 170 214 Z", "url(#robe)", 4) +
               shape("M70 190 C60 130 80 70 120 60 C160 56 176 100 172 140 C170 170 160 186 150 196 Z", "url(#robeInner)", 3) +
               shape("M96 150 C92 110 110 84 136 84 C160 84 170 110 166 140 C164 160 150 170 130 172 C110 172 98 164 96 150 Z",
                     "url(#boneDark)", 3) +
               glow_eye(124, 118, 6, "eyeGlowCyan") + glow_eye(152, 116, 5, "eyeGlowCyan") +
               line("M116 152 H160 M124 146 V160 M136 146 V162 M148 146 V160", OUT, 2) +
               highlight("M40 140 C40 70 70 30 110 22 C80 50 60 100 56 170 Z", 0.3))
    ds.picture(f"{k}/sleeve", 90, 170, shape("M20 6 C40 0 66 4 72 16 L86 150 L60 164 L40 150 L10 160 Z", "url(#robe)", 3.5) +
               line("M40 20 Q46 90 40 150", "#120e18", 3, 0.6))
    ds.picture(f"{k}/hand", 60, 60, shape("M10 20 C10 8 30 4 44 8 L56 30 L46 50 L30 40 L18 52 Z", "url(#bone)", 3) +
               line("M24 20 L40 36 M32 14 L48 28", OUT, 2, 0.6))
    ds.picture(f"{k}/scythe", 240, 560,
               shape("M110 60 L126 60 L128 556 L112 556 Z", "url(#wood)", 3.5) +
               shape("M100 30 H140 V76 H100 Z", "url(#iron)", 3) +
               shape("M120 40 C60 10 20 40 4 110 C40 60 90 52 120 74 Z", "url(#iron)", 3.5) +
               shape("M120 40 C160 10 210 20 236 60 C200 40 160 50 128 74 Z", "url(#steelDark)", 3) +
               line("M20 96 C40 60 80 46 114 56", "#e8f4ff", 3, 0.8) +
               "".join(line(f"M112 {y} L128 {y + 10}", OUT, 2, 0.5) for y in range(300, 380, 14)))
    glow_picture(ds, f"{k}/glow", 560, 660, "glowViolet")
    shadow_picture(ds, f"{k}/shadow", 300)
    return k


def reaper_rig(ds, name, scale):
    k = reaper_pictures(ds)
    fig = Rig(name, scale=scale)
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("body", "root", y=-50)
    fig.bone("glow", "body", y=-270)
    fig.bone("arm_far", "body", x=-60, y=-360, rotation=24)
    fig.bone("hand_far", "arm_far", y=150)
    fig.bone("robe", "body")
    fig.bone("hood", "body", x=10, y=-360)
    fig.bone("arm_near", "body", x=70, y=-356, rotation=-30)
    fig.bone("hand_near", "arm_near", y=150)
    fig.bone("scythe", "hand_near", x=0, y=10, rotation=20)
    fig.slot("glow", displays=[image(f"{k}/glow")], blend="add", tint=False, alpha=0.7)
    fig.slot("shadow", displays=[image(f"{k}/shadow")], tint=False)
    fig.slot("arm_far", displays=[image(f"{k}/sleeve", pivot=(40, 10))], color="#9088a0")
    fig.slot("hand_far", displays=[image(f"{k}/hand", pivot=(20, 20))], color="#b0a890")
    fig.slot("robe", displays=[image(f"{k}/robe", pivot=(150, 400))])
    fig.slot("scythe", displays=[image(f"{k}/scythe", pivot=(120, 330))])
    fig.slot("hood", displays=[image(f"{k}/hood", pivot=(110, 200))])
    fig.slot("arm_near", displays=[image(f"{k}/sleeve", pivot=(40, 10))])
    fig.slot("hand_near", displays=[image(f"{k}/hand", pivot=(20, 20))])
    return fig


def float_idle(duration, extra=None):
    def pose(p):
        q = {"body": P(y=-14 * rise(p)), "robe": P(r=2 * sin(p, 1, 0.2), sx=1 + 0.02 * sin(p, 2)),
             "hood": P(r=2 * sin(p)), "arm_near": P(r=4 * sin(p, 1, 0.1)), "arm_far": P(r=-4 * sin(p, 1, 0.3)),
             "glow": P(s=1 + 0.06 * rise(p)), "shadow": P(s=1 - 0.1 * rise(p))}
        q.update((extra or (lambda p: {}))(p))
        return q
    return cycle(duration, 8, pose)


def glow_slot(duration, low=0.5, high=0.9):
    return {"glow": [{"time": 0, "alpha": low, "ease": "inOut"}, {"time": duration / 2, "alpha": high, "ease": "inOut"},
                     {"time": duration, "alpha": low}]}


def reaper_battle(fig):
    strike = {"arm_near": P(r=70), "hand_near": P(r=10), "scythe": P(r=50), "body": P(x=60, y=10, r=8), "hood": P(r=10),
              "robe": P(r=6), "arm_far": P(r=30)}
    fig.move("ATTACK_NORMAL", 0.9, [
        (0, {}, "out"),
        (0.45, {"arm_near": P(r=-110), "scythe": P(r=-40), "body": P(x=-20, y=-30, r=-6), "hood": P(r=-8), "robe": P(r=-4),
                "arm_far": P(r=-20), "glow": P(s=1.15)}, "in"),
        (0.58, strike, "out"),
        (0.9, dict(strike)),
    ], labels=[("STAKEHIT1", 0.58)], slots={"glow": [{"time": 0, "alpha": 0.6}, {"time": 0.45, "alpha": 1}, {"time": 0.9, "alpha": 0.6}]})
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.5, [
        (0, {}, "out"), (0.12, {"body": P(x=-30, r=-8), "hood": P(r=-14), "robe": P(r=-6, sx=0.95), "arm_near": P(r=-20)}),
        (0.5, {"body": P(), "hood": P(), "robe": P(), "arm_near": P()})], slots=fig.flash(0, 0.5, "#ff8aa0"))
    # The robe empties and sinks to the ground; the scythe falls; it fades away.
    fade = fig.all_slots([{"time": 0, "alpha": 1, "color": "#ffffff"}, {"time": 0.6, "alpha": 1, "color": "#a0a0c0"},
                          {"time": 1.4, "alpha": 0.25, "color": "#6a6a8a"}])
    fade["glow"] = [{"time": 0, "alpha": 0.7}, {"time": 1.2, "alpha": 0}]
    fig.move("LOSE", 1.4, [
        (0, {}, "in"),
        (0.35, {"body": P(y=-30), "hood": P(r=-10), "arm_near": P(r=-30), "scythe": P(r=-20)}, "in"),
        (0.9, {"body": P(y=40), "robe": P(sy=0.35, sx=1.2), "hood": P(y=230, r=-40, x=-20), "arm_near": P(r=60, y=220),
               "arm_far": P(r=-40, y=220), "scythe": P(r=80, x=40), "shadow": P(s=1.2)}, "out"),
        (1.4, {"body": P(y=44), "robe": P(sy=0.3, sx=1.22), "hood": P(y=240, r=-46, x=-24), "arm_near": P(r=64, y=224),
               "arm_far": P(r=-44, y=224), "scythe": P(r=84, x=40), "shadow": P(s=1.2)}),
    ], slots=fade)
    fig.move("WIN", 1.4, [
        (0, {}, "out"),
        (0.4, {"body": P(y=-60), "arm_near": P(r=-150), "scythe": P(r=-20), "arm_far": P(r=-60), "hood": P(r=-10),
               "glow": P(s=1.3)}, "inOut"),
        (0.9, {"body": P(y=-70), "arm_near": P(r=-160), "scythe": P(r=-26), "arm_far": P(r=-66), "hood": P(r=-12),
               "glow": P(s=1.35)}, "inOut"),
        (1.4, {"body": P(y=-50), "arm_near": P(r=-150), "scythe": P(r=-20), "arm_far": P(r=-60), "hood": P(r=-10),
               "glow": P(s=1.25)}),
    ], slots={"glow": [{"time": 0, "alpha": 0.6}, {"time": 0.4, "alpha": 1}, {"time": 1.4, "alpha": 0.9}]})


def reaper(ds):
    fig = reaper_rig(ds, "reaper", 1.05)
    fig.move("STANDING", 2.6, float_idle(2.6), loop=0, slots=glow_slot(2.6))
    fig.move("APPEARING", 1.2, [
        (0, {"body": P(y=60, sy=0.6), "glow": P(s=0.3)}, "out"),
        (0.7, {"body": P(y=-20, sy=1.04), "glow": P(s=1.3)}, "inOut"),
        (1.2, {"body": P(), "glow": P()}),
    ], slots={**fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.7, "alpha": 1}]),
              "glow": [{"time": 0, "alpha": 0}, {"time": 0.6, "alpha": 1}, {"time": 1.2, "alpha": 0.6}]})
    reaper_battle(fig)
    return [fig]


def reaper_look(ds):
    """The hero as the reaper: he glides over the road instead of walking."""
    fig = reaper_rig(ds, "Characters/Reaper/reaper", 1.0)
    for name in ("STANDING", "STANDING2"):
        fig.move(name, 2.6, float_idle(2.6), loop=0, slots=glow_slot(2.6))
    fig.move("STANDING_TOWN", 3.0, float_idle(3.0, lambda p: {"arm_near": P(r=16 + 3 * sin(p)), "scythe": P(r=-14)}), loop=0,
             slots=glow_slot(3.0))

    def glide(lean, flutter):
        return lambda p: {"body": P(r=lean, y=-10 * rise(p)), "robe": P(r=-lean * 0.6 + flutter * sin(p, 2), sx=1 + 0.04 * sin(p, 2)),
                          "hood": P(r=lean * 0.4 + 2 * sin(p, 2)), "arm_near": P(r=-10 + 6 * sin(p)),
                          "arm_far": P(r=14 - 6 * sin(p)), "shadow": P(s=1 - 0.08 * rise(p))}
    fig.move("GO", 0.8, cycle(0.8, 8, glide(6, 3)), loop=0)
    fig.move("RUN", 0.5, cycle(0.5, 8, glide(14, 5)), loop=0)
    reaper_battle(fig)
    return [fig]


# ----------------------------------------------------------------------------------
def wraith(ds):
    """A pale, drifting spectre trailing its shroud, with long grasping claws."""
    k = "wraith"
    ds.picture(f"{k}/shroud", 260, 420,
               '<path d="M80 10 C120 -2 170 4 190 30 L230 170 C250 260 220 330 180 410 C170 360 150 340 140 380 C120 340 100 330 '
               '70 360 C74 300 40 260 20 220 L50 60 Z" fill="url(#ghost)" fill-opacity="0.85" '
               f'stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>' +
               line("M100 60 C90 160 110 260 96 330 M160 50 C170 150 190 250 170 360", "#3a7aa8", 3, 0.6) +
               highlight("M70 40 C90 20 130 14 160 22 C120 50 90 120 70 200 Z", 0.5))
    ds.picture(f"{k}/head", 170, 190,
               '<path d="M20 180 C0 100 30 14 96 10 C150 6 170 60 166 110 C164 150 150 170 140 186 Z" fill="url(#ghost)" '
               f'fill-opacity="0.9" stroke="{OUT}" stroke-width="4"/>' +
               shape("M70 150 C60 110 74 70 104 64 C134 60 150 90 146 120 C144 144 130 160 110 164 Z", "url(#ghostDark)", 3) +
               shape("M86 100 C90 86 104 84 110 96 C108 110 94 112 86 100 Z", "#0a1a2a", 2) +
               shape("M118 96 C122 84 138 84 140 96 C138 108 124 110 118 96 Z", "#0a1a2a", 2) +
               glow_eye(100, 98, 4.5, "eyeGlowCyan") + glow_eye(130, 96, 4, "eyeGlowCyan") +
               shape("M96 128 L104 138 L110 130 L118 142 L124 130 L132 138 L138 126 Q124 166 96 128 Z", "#050a12", 2.5) +
               line("M80 88 L108 96 M146 84 L122 94", "#bff4ff", 3.5, 0.9) +
               highlight("M30 120 C30 60 60 24 100 20 C70 50 54 90 50 150 Z", 0.5))
    claw = ('<path d="M20 6 C36 0 50 6 52 20 L60 150 C80 160 100 176 96 196 L84 186 L86 210 L70 194 L66 214 L54 196 '
            'L44 210 L40 180 C30 170 26 160 30 150 Z" fill="url(#ghost)" fill-opacity="0.85" '
            f'stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>' + line("M36 20 Q44 90 46 150", "#3a7aa8", 2.5, 0.6))
    ds.picture(f"{k}/arm", 110, 220, claw)
    glow_picture(ds, f"{k}/glow", 480, 560, "glowCyan")
    shadow_picture(ds, f"{k}/shadow", 260)
    fig = Rig("wraith", scale=1.0)
    fig.bone("root")
    fig.bone("shadow", "root")
    fig.bone("body", "root", y=-90)
    fig.bone("glow", "body", y=-240)
    fig.bone("arm_far", "body", x=-40, y=-350, rotation=40)
    fig.bone("shroud", "body")
    fig.bone("head", "body", x=20, y=-380)
    fig.bone("arm_near", "body", x=60, y=-340, rotation=-40)
    fig.slot("glow", displays=[image(f"{k}/glow")], blend="add", tint=False, alpha=0.7)
    fig.slot("shadow", displays=[image(f"{k}/shadow")], tint=False)
    fig.slot("arm_far", displays=[image(f"{k}/arm", pivot=(36, 14))], color="#8098b0")
    fig.slot("shroud", displays=[image(f"{k}/shroud", pivot=(130, 410))])
    fig.slot("head", displays=[image(f"{k}/head", pivot=(90, 176))])
    fig.slot("arm_near", displays=[image(f"{k}/arm", pivot=(36, 14))])
    d = 2.4
    fig.move("STANDING", d, cycle(d, 8, lambda p: {
        "body": P(y=-20 * rise(p), x=6 * sin(p)), "shroud": P(r=3 * sin(p, 1, 0.25), sx=1 + 0.03 * sin(p, 2)),
        "head": P(r=-3 * sin(p)), "arm_near": P(r=8 * sin(p, 1, 0.1)), "arm_far": P(r=-8 * sin(p, 1, 0.35)),
        "glow": P(s=1 + 0.08 * rise(p)), "shadow": P(s=1 - 0.12 * rise(p))}), loop=0, slots=glow_slot(d))
    fig.move("APPEARING", 1.2, [
        (0, {"body": P(y=-80, s=0.5), "glow": P(s=0.2), "arm_near": P(r=40), "arm_far": P(r=-40)}, "out"),
        (0.7, {"body": P(y=-10, s=1.06), "glow": P(s=1.3), "arm_near": P(r=-30), "arm_far": P(r=30)}, "inOut"),
        (1.2, {"body": P(), "glow": P(), "arm_near": P(), "arm_far": P()}),
    ], slots={**fig.all_slots([{"time": 0, "alpha": 0}, {"time": 0.8, "alpha": 1}]),
              "glow": [{"time": 0, "alpha": 0}, {"time": 0.6, "alpha": 1}, {"time": 1.2, "alpha": 0.6}]})
    strike = {"body": P(x=90, y=10, r=12), "arm_near": P(r=-20), "arm_far": P(r=-30), "head": P(r=14, x=10), "shroud": P(r=8)}
    fig.move("ATTACK_NORMAL", 0.85, [
        (0, {}, "out"),
        (0.42, {"body": P(x=-24, y=-40, r=-8), "arm_near": P(r=-150), "arm_far": P(r=130), "head": P(r=-12),
                "shroud": P(r=-6, sx=1.1), "glow": P(s=1.2)}, "in"),
        (0.54, strike, "out"),
        (0.85, dict(strike)),
    ], labels=[("STAKEHIT1", 0.54)], slots={"glow": [{"time": 0, "alpha": 0.6}, {"time": 0.42, "alpha": 1}, {"time": 0.85, "alpha": 0.6}]})
    fig.move("STAKEHIT1", 0.4, [(0, strike), (0.4, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.5, [
        (0, {}, "out"), (0.12, {"body": P(x=-40, r=-10), "head": P(r=-16), "shroud": P(sx=0.9, r=-6), "arm_near": P(r=30)}),
        (0.5, {"body": P(), "head": P(), "shroud": P(), "arm_near": P()})], slots=fig.flash(0, 0.5, "#ff8aa0"))
    # It tears apart and blows away upwards.
    fade = fig.all_slots([{"time": 0, "alpha": 1, "color": "#ffffff"}, {"time": 0.4, "alpha": 1, "color": "#c0e0ff"},
                          {"time": 1.3, "alpha": 0, "color": "#ffffff"}])
    fade["glow"] = [{"time": 0, "alpha": 0.7}, {"time": 0.4, "alpha": 1}, {"time": 1.3, "alpha": 0}]
    fig.move("LOSE", 1.3, [
        (0, {}, "in"),
        (0.4, {"body": P(r=-10, sy=1.05), "head": P(r=-30), "arm_near": P(r=-160), "arm_far": P(r=160), "glow": P(s=1.3)}, "in"),
        (1.3, {"body": P(y=-160, r=-14, sx=1.4, sy=1.5), "head": P(r=-40, y=-40), "arm_near": P(r=-170), "arm_far": P(r=170),
               "shroud": P(sx=1.3), "glow": P(s=1.8), "shadow": P(s=0.3)}),
    ], slots=fade)
    fig.move("WIN", 1.4, [
        (0, {}, "out"),
        (0.4, {"body": P(y=-60), "arm_near": P(r=-95), "arm_far": P(r=95), "head": P(r=-14), "glow": P(s=1.3)}, "inOut"),
        (0.9, {"body": P(y=-70, x=8), "arm_near": P(r=-105), "arm_far": P(r=105), "head": P(r=-16), "glow": P(s=1.35)}, "inOut"),
        (1.4, {"body": P(y=-50), "arm_near": P(r=-95), "arm_far": P(r=95), "head": P(r=-12), "glow": P(s=1.25)}),
    ], slots={"glow": [{"time": 0, "alpha": 0.6}, {"time": 0.4, "alpha": 1}, {"time": 1.4, "alpha": 0.9}]})
    return [fig]
