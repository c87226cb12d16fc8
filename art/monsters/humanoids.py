"""The figures on two legs: the goblins, the skeleton, the punisher and the hero's
skeleton look. They share the hero's bone tree, so the item pictures the hero wears fit
their six equipment bones (a shield, a weapon, an armour, a helmet, two shoulders):
    lev_palbci.lev_weapon_container   torso.armor_container   shield
    lev_ple4o.lev_naple4_container    prav_ple4o.prav_naple4_container
    head.head_inner.helmet_container
"""
import math

from kit import OUT, P, Rig, child, cycle, ellipse, glow_eye, highlight, image, line, rise, shadow_picture, shape, sin


class Body:
    """Sizes of one humanoid, in texture units (the hero: hips 104 above the feet,
    a torso of 170 x 160 and a head of 230 x 214)."""

    def __init__(self, **kw):
        self.hips = 104
        self.torso_w, self.torso_h = 170, 160
        self.head_w, self.head_h = 230, 214
        self.head_x, self.head_y = 6, 18       # the neck, from the torso's top
        self.shoulder_x, self.shoulder_y = 64, 34
        self.upper_arm = 64                    # shoulder to elbow
        self.forearm = 56                      # elbow to fist
        self.leg_x = 26
        self.hunch = 0                         # the torso's lean forward, degrees
        self.__dict__.update(kw)


def build(ds, name, pics, body, scale=1.0, glow=None, back=None):
    """The armatures of one humanoid: the figure NAME and its child armatures."""
    b = body
    arms = []

    def still(arm):
        arm.animation("IDLE", 1, 0)

    # The torso's and the face's pictures are drawn by the figure itself, under the
    # child armatures that hold only the armour and the helmet, so that a hit's flash
    # and a defeat's dimming colour the whole body.
    torso = Rig(f"{name}_torso", mirrored=False)
    # An armour (220 x 240 at scale 2) lies centred on the chest, its collar at the neck.
    armour = min(1.0, (b.torso_w + 50) / 220)
    torso.bone("armor_container", x=round(-110 * armour, 1), y=round(-b.torso_h - 8 * armour, 1), scaleX=armour, scaleY=armour)
    torso.slot("armor_container", display=-1)
    still(torso)
    arms.append(torso)

    inner = Rig(f"{name}_head_inner", mirrored=False)
    helm = b.head_w / 230
    inner.bone("helmet_container", x=round(-100 * helm, 1), y=round(-b.head_h - 78 * helm, 1), scaleX=helm, scaleY=helm)
    inner.slot("helmet_container", display=-1)
    still(inner)
    arms.append(inner)

    head = Rig(f"{name}_head", mirrored=False)
    head.bone("head_inner")
    head.slot("head_inner", displays=[child(inner.name)])
    still(head)
    arms.append(head)

    for side in ("lev", "prav"):
        s = Rig(f"{name}_{side}_ple4o", mirrored=False)
        s.bone(f"{side}_naple4_container", x=-30, y=-20)  # a shoulder piece's top left
        s.slot(f"{side}_naple4_container", display=-1)
        still(s)
        arms.append(s)

    hand = Rig(f"{name}_lev_palbci", mirrored=False)
    # A weapon (180 x 260 at scale 2) is held by its grip (90, 224), tilted forward.
    tilt = 20
    gx, gy = 90, 224
    c, s_ = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    hand.bone("lev_weapon_container", x=round(-(gx * c - gy * s_), 1), y=round(-(gx * s_ + gy * c), 1), rotation=tilt)
    hand.slot("lev_weapon_container", display=-1)
    still(hand)
    arms.append(hand)

    fig = Rig(name, scale=scale)
    fig.bone("root")
    fig.bone("shadow", "root")
    if glow:
        fig.bone("glow", "root", y=-(b.hips + b.torso_h * 0.6))
    fig.bone("body", "root", y=-b.hips)
    fig.bone("leg_far", "body", x=-b.leg_x)
    fig.bone("leg_near", "body", x=b.leg_x)
    fig.bone("torso", "body", y=4, rotation=b.hunch)
    fig.bone("head", "torso", x=b.head_x, y=-b.torso_h + b.head_y, rotation=-b.hunch * 0.6)
    if back:
        fig.bone("back", "torso", y=-b.torso_h + 10)
    fig.bone("prav_ple4o", "torso", x=-b.shoulder_x, y=-b.torso_h + b.shoulder_y)
    fig.bone("prav_arm", "prav_ple4o", y=b.upper_arm, rotation=8)
    fig.bone("shield", "prav_arm", x=-110, y=-60)  # a shield's top left: centred on the far hand
    fig.bone("lev_ple4o", "torso", x=b.shoulder_x - 2, y=-b.torso_h + b.shoulder_y)
    fig.bone("lev_arm", "lev_ple4o", y=b.upper_arm, rotation=-30)
    fig.bone("lev_palbci", "lev_arm", y=b.forearm)
    if glow:
        fig.slot("glow", displays=[image(glow)], blend="add", tint=False, alpha=0.7)
    fig.slot("shadow", displays=[image(pics["shadow"])], tint=False)
    if back:
        fig.slot("back", displays=[image(back[0], pivot=back[1])])
    fig.slot("prav_upper", "prav_ple4o", displays=[image(pics["upper_arm"], pivot=pics["upper_arm_pivot"])])
    fig.slot("prav_ple4o", fade=True, displays=[child(f"{name}_prav_ple4o")], tint=False)
    fig.slot("prav_arm", displays=[image(pics["forearm"], pivot=pics["forearm_pivot"])])
    fig.slot("body", displays=[image(pics["hips"], pivot=pics["hips_pivot"])])
    fig.slot("leg_far", displays=[image(pics.get("leg_far", pics["leg"]), pivot=pics["leg_pivot"])])
    fig.slot("leg_near", displays=[image(pics["leg"], pivot=pics["leg_pivot"])])
    fig.slot("torso_shape", "torso", displays=[image(pics["torso"], pivot=(b.torso_w / 2, b.torso_h))])
    fig.slot("torso", fade=True, displays=[child(torso.name)], tint=False)
    fig.slot("shield", display=-1, tint=False, fade=True)
    fig.slot("face", "head", displays=[image(pics["face"], pivot=(pics["face_pivot"]))])
    fig.slot("head", fade=True, displays=[child(head.name)], tint=False)
    fig.slot("lev_upper", "lev_ple4o", displays=[image(pics["upper_arm"], pivot=pics["upper_arm_pivot"])])
    fig.slot("lev_ple4o", fade=True, displays=[child(f"{name}_lev_ple4o")], tint=False)
    fig.slot("lev_arm", displays=[image(pics["forearm"], pivot=pics["forearm_pivot"])])
    fig.slot("lev_palbci", fade=True, displays=[child(hand.name)], tint=False)
    fig.slot("fist", "lev_palbci", displays=[image(pics["fist"])])
    return fig, arms


# ----------------------------------------------------------------------------------
# Movements. Offsets are from the set-up pose; the figure faces right while rigged.
def idle_cycle(fig, duration, depth, arm_swing, head_sway, glow=False):
    def pose(p):
        q = {"body": P(y=depth * rise(p)), "torso": P(sy=1 - 0.025 * rise(p)),
             "head": P(r=head_sway * sin(p), y=depth * 0.3 * rise(p)),
             "lev_arm": P(r=arm_swing * sin(p)), "prav_arm": P(r=-arm_swing * sin(p))}
        if glow:
            q["glow"] = P(s=1 + 0.08 * rise(p))
        return q
    return cycle(duration, 4, pose)


def glow_pulse(fig, duration):
    if "glow" not in fig.setup:
        return {}
    return {"glow": [{"time": 0, "alpha": 0.55, "ease": "inOut"}, {"time": duration / 2, "alpha": 0.9, "ease": "inOut"},
                     {"time": duration, "alpha": 0.55}]}


def battle_moves(fig, style):
    """ATTACK_NORMAL (the blow at the label STAKEHIT1), STAKEHIT1 (back to the stance),
    TAKEHIT_NORMAL, LOSE and WIN, in the manner the style gives."""
    lunge, wind = style.get("lunge", 34), style.get("wind", 1.0)
    d = style.get("attack", 0.7)
    hit = d * 0.62
    strike = {"lev_ple4o": P(r=40), "lev_arm": P(r=20), "torso": P(r=10), "body": P(x=lunge),
              "leg_near": P(r=-24), "leg_far": P(r=18), "prav_ple4o": P(r=-20), "head": P(r=6)}
    fig.move("ATTACK_NORMAL", d, [
        (0, {}, "out"),
        (d * 0.42, {"lev_ple4o": P(r=-150 * wind), "lev_arm": P(r=-20), "torso": P(r=-9), "body": P(x=-14, y=6),
                    "leg_near": P(r=6), "leg_far": P(r=-6), "prav_ple4o": P(r=24), "head": P(r=-6)}, "in"),
        (hit, strike, "out"),
        (d, {k: dict(v) for k, v in strike.items()}),
    ], labels=[("STAKEHIT1", hit)])
    fig.move("STAKEHIT1", 0.35, [(0, strike), (0.35, {b: P() for b in strike})])
    fig.move("TAKEHIT_NORMAL", 0.45, [
        (0, {}, "out"),
        (0.1, {"body": P(x=-30, y=4), "torso": P(r=-12), "head": P(r=-16), "lev_ple4o": P(r=-25),
               "prav_ple4o": P(r=20), "leg_near": P(r=10)}, "inOut"),
        (0.45, {"body": P(), "torso": P(), "head": P(), "lev_ple4o": P(), "prav_ple4o": P(), "leg_near": P()}),
    ], slots=fig.flash(0, 0.45))
    lose = style.get("lose", "back")
    dim = fig.all_slots([{"time": 0, "color": "#ffffff"}, {"time": 1.0, "color": "#8a8080"}])
    if lose == "crumble":
        # The bones give way one by one and fall into a heap.
        fig.move("LOSE", 1.1, [
            (0, {}, "in"),
            (0.25, {"head": P(y=-20, r=-10), "body": P(y=6), "lev_ple4o": P(r=30), "prav_ple4o": P(r=-30)}, "in"),
            (0.6, {"head": P(x=60, y=150, r=80), "body": P(y=70, r=-10), "torso": P(r=-40), "lev_ple4o": P(r=110),
                   "prav_ple4o": P(r=-100), "leg_near": P(r=-70), "leg_far": P(r=60)}, "out"),
            (0.75, {"head": P(x=64, y=140, r=90), "body": P(y=66, r=-10), "torso": P(r=-45), "lev_ple4o": P(r=115),
                    "prav_ple4o": P(r=-105), "leg_near": P(r=-75), "leg_far": P(r=62)}, "in"),
            (1.1, {"head": P(x=66, y=150, r=96), "body": P(y=74, r=-12), "torso": P(r=-48), "lev_ple4o": P(r=120),
                   "prav_ple4o": P(r=-110), "leg_near": P(r=-80), "leg_far": P(r=64)}),
        ], slots=dim)
    elif lose == "kneel":
        # Down on one knee, then face first to the ground.
        fig.move("LOSE", 1.3, [
            (0, {}, "in"),
            (0.35, {"body": P(y=40, x=-6), "leg_near": P(r=-70), "leg_far": P(r=40), "torso": P(r=18), "head": P(r=14),
                    "lev_ple4o": P(r=30), "prav_ple4o": P(r=20)}, "inOut"),
            (0.7, {"body": P(y=44, x=-6), "leg_near": P(r=-72), "leg_far": P(r=42), "torso": P(r=24), "head": P(r=20),
                   "lev_ple4o": P(r=36), "prav_ple4o": P(r=24)}, "in"),
            (1.05, {"root": P(r=80, x=40, y=-4), "body": P(y=20), "leg_near": P(r=-30), "leg_far": P(r=20),
                    "torso": P(r=6), "head": P(r=10), "lev_ple4o": P(r=-60), "prav_ple4o": P(r=-40)}, "out"),
            (1.3, {"root": P(r=86, x=44, y=-8), "body": P(y=20), "leg_near": P(r=-30), "leg_far": P(r=20),
                   "torso": P(r=6), "head": P(r=12), "lev_ple4o": P(r=-64), "prav_ple4o": P(r=-44)}),
        ], slots=dim)
    else:
        # Knocked off the feet, backwards.
        fig.move("LOSE", 1.0, [
            (0, {}, "in"),
            (0.6, {"root": P(r=-84, x=-60, y=-10), "shadow": P(r=84, x=-20), "head": P(r=6),
                   "lev_ple4o": P(r=-50), "prav_ple4o": P(r=30)}, "out"),
            (0.75, {"root": P(r=-80, x=-64, y=-16), "shadow": P(r=80, x=-20), "head": P(r=8),
                    "lev_ple4o": P(r=-60), "prav_ple4o": P(r=36)}, "in"),
            (1.0, {"root": P(r=-86, x=-66, y=-10), "shadow": P(r=86, x=-20), "head": P(r=12),
                   "lev_ple4o": P(r=-64), "prav_ple4o": P(r=40)}),
        ], slots=dim)
    jump = style.get("jump", 56)
    fig.move("WIN", 1.2, [
        (0, {}, "out"),
        (0.3, {"body": P(y=-jump), "lev_ple4o": P(r=-160), "lev_arm": P(r=40), "leg_near": P(r=-20), "leg_far": P(r=20),
               "shadow": P(sx=0.7), "head": P(r=-8), "prav_ple4o": P(r=30)}, "in"),
        (0.6, {"lev_ple4o": P(r=-150), "lev_arm": P(r=40), "head": P(r=-4), "prav_ple4o": P(r=20)}, "out"),
        (0.8, {"body": P(y=-jump * 0.35), "lev_ple4o": P(r=-155), "lev_arm": P(r=40), "shadow": P(sx=0.85),
               "head": P(r=-6), "prav_ple4o": P(r=26)}, "in"),
        (1.0, {"lev_ple4o": P(r=-150), "lev_arm": P(r=40), "head": P(r=-4), "prav_ple4o": P(r=20)}, "out"),
        (1.2, {"lev_ple4o": P(r=-150), "lev_arm": P(r=40), "head": P(r=-4), "prav_ple4o": P(r=20)}),
    ])


def monster_moves(fig, style):
    d = style.get("idle", 2.0)
    fig.move("STANDING", d, idle_cycle(fig, d, style.get("depth", 6), style.get("swing", 4), style.get("sway", 2)), loop=0,
             slots=glow_pulse(fig, d))
    # Comes striding in from behind its place, with a flourish of the weapon.
    a = 0.9
    fig.move("APPEARING", a, [
        (0, {"root": P(x=-160), "leg_near": P(r=26), "leg_far": P(r=-26)}, "linear"),
        (a * 0.25, {"root": P(x=-110, y=-10), "leg_near": P(r=-24), "leg_far": P(r=24)}, "linear"),
        (a * 0.5, {"root": P(x=-50), "leg_near": P(r=24), "leg_far": P(r=-24)}, "out"),
        (a * 0.72, {"root": P(x=0), "lev_ple4o": P(r=-120), "head": P(r=-8)}, "inOut"),
        (a, {"root": P(), "lev_ple4o": P(), "head": P()}),
    ], slots=fig.all_slots([{"time": 0, "alpha": 0}, {"time": a * 0.3, "alpha": 1}]))
    battle_moves(fig, style)


def hero_look_moves(fig, style):
    """The movements a look of the hero needs: idle, the road's walk and run, the town's
    stance and the battle's."""
    for name, d, depth in (("STANDING", 2.0, 5), ("STANDING2", 2.0, 5)):
        fig.move(name, d, idle_cycle(fig, d, depth, 3, 1.5), loop=0)

    town = cycle(2.4, 4, lambda p: {"body": P(y=4 * rise(p)), "torso": P(sy=1 - 0.02 * rise(p)),
                                    "head": P(r=1.5 * sin(p)), "lev_arm": P(r=18 + 2 * sin(p)), "lev_ple4o": P(r=6),
                                    "prav_arm": P(r=-2 * sin(p))})
    fig.move("STANDING_TOWN", 2.4, town, loop=0)

    def gait(legs, arms_, bounce, lean):
        return lambda p: {"leg_near": P(r=legs * sin(p)), "leg_far": P(r=-legs * sin(p)),
                          "body": P(y=-bounce * abs(sin(p)), r=lean),
                          "lev_ple4o": P(r=-arms_ * sin(p)), "prav_ple4o": P(r=arms_ * sin(p)),
                          "head": P(r=-lean * 0.5 + 1.5 * sin(p, 2))}
    fig.move("GO", 0.8, cycle(0.8, 8, gait(24, 16, 8, 3)), loop=0)
    fig.move("RUN", 0.5, cycle(0.5, 8, gait(38, 30, 14, 10)), loop=0)
    battle_moves(fig, style)


# ----------------------------------------------------------------------------------
# Pictures. Each look draws the same set of limbs.
def limb_pictures(ds, key, fills, b, forearm_fill=None, hand_fill=None, leg_fill=None, boot="url(#leatherDark)"):
    """Legs, arms and fists shaped to the body's lengths."""
    leg_len = b.hips + 4
    lf = leg_fill or fills
    ds.picture(f"{key}/leg", 70, leg_len + 8,
               shape(f"M14 4 H46 L44 {leg_len - 30} H16 Z", lf, 3) +
               shape(f"M10 {leg_len - 36} H48 V{leg_len - 10} Q60 {leg_len - 8} 62 {leg_len + 2} H8 Z", boot, 3))
    ua = b.upper_arm + 20
    ds.picture(f"{key}/upper_arm", 48, ua, shape(f"M6 14 Q24 -2 42 14 L38 {ua - 4} H10 Z", fills, 3))
    fa = b.forearm + 14
    ds.picture(f"{key}/forearm", 40, fa, shape(f"M6 4 H34 L32 {fa - 14} H8 Z", forearm_fill or fills, 3))
    ds.picture(f"{key}/fist", 46, 46, shape("M6 12 Q6 4 16 4 H32 Q42 4 42 14 V32 Q42 42 30 42 H16 Q6 42 6 32 Z",
                                             hand_fill or forearm_fill or fills, 3) +
               line("M14 14 H36 M14 22 H36 M14 30 H34", OUT, 1.6, 0.5))
    return {"leg": f"{key}/leg", "leg_pivot": (30, 4), "upper_arm": f"{key}/upper_arm", "upper_arm_pivot": (24, 12),
            "forearm": f"{key}/forearm", "forearm_pivot": (20, 6), "fist": f"{key}/fist"}


def goblin_pictures(ds, key, skin, strong=False):
    b = Body(hips=92, torso_w=150, torso_h=140, head_w=200, head_h=170, head_y=22, upper_arm=62, forearm=62, hunch=8,
             shoulder_x=56) if not strong else \
        Body(hips=100, torso_w=220, torso_h=170, head_w=170, head_h=150, head_y=34, upper_arm=70, forearm=66, hunch=12,
             shoulder_x=88, leg_x=34)
    pics = limb_pictures(ds, key, f"url(#{skin})", b, leg_fill="url(#leather)")
    w, h = b.torso_w, b.torso_h
    if strong:
        # A barrel of a chest in a patched leather harness, a belt of iron studs.
        torso = (shape(f"M20 30 Q{w / 2} -10 {w - 20} 30 L{w - 4} 90 L{w - 22} {h - 4} Q{w / 2} {h + 8} 22 {h - 4} L4 90 Z",
                       f"url(#{skin})", 4) +
                 shape(f"M30 20 L{w - 60} {h - 20} L{w - 40} {h - 30} L50 14 Z", "url(#leather)", 3) +
                 shape(f"M10 {h - 40} Q{w / 2} {h - 26} {w - 10} {h - 40} L{w - 12} {h - 14} Q{w / 2} {h} 12 {h - 14} Z",
                       "url(#leatherDark)", 3) +
                 "".join(ellipse(x, h - 26, 5, 5, "url(#iron)", 2) for x in range(36, w - 20, 30)) +
                 line(f"M{w * 0.3} 60 Q{w * 0.4} 80 {w * 0.3} 100 M{w * 0.6} 56 Q{w * 0.7} 76 {w * 0.62} 96", OUT, 2, 0.35) +
                 highlight(f"M30 34 Q{w / 2} 4 {w - 40} 30 L{w - 60} 60 Q{w / 2} 40 40 64 Z", 0.35))
    else:
        # A ragged jerkin with a rope belt.
        torso = (shape(f"M22 12 Q{w / 2} -2 {w - 22} 12 L{w - 8} 60 L{w - 4} {h - 8} L{w - 26} {h} L{w - 46} {h - 10} "
                       f"L{w / 2} {h + 2} L46 {h - 10} L26 {h} L4 {h - 8} L8 60 Z", "url(#leather)", 4) +
                 shape(f"M{w / 2 - 24} 4 L{w / 2} 36 L{w / 2 + 24} 4", f"url(#{skin})", 3) +
                 line(f"M8 {h - 44} Q{w / 2} {h - 30} {w - 8} {h - 44}", "#c8a870", 7) +
                 line(f"M8 {h - 44} Q{w / 2} {h - 30} {w - 8} {h - 44}", OUT, 1.5, 0.6) +
                 shape(f"M{w * 0.6} 50 h18 v18 h-18 Z", "url(#leatherDark)", 2) +
                 highlight(f"M30 18 Q{w / 2} 8 {w - 50} 18 L{w - 60} 50 Q{w / 2} 40 36 54 Z", 0.3))
    ds.picture(f"{key}/torso", w, h + 6, torso)
    ds.picture(f"{key}/hips", 110 if not strong else 140, 44,
               shape(f"M8 6 Q{55 if not strong else 70} 0 {102 if not strong else 132} 6 L{104 if not strong else 134} 30 "
                     f"Q{80 if not strong else 100} 42 {55 if not strong else 70} 34 Q30 42 6 30 Z", "url(#leatherDark)", 3))
    hw, hh = b.head_w + 60, b.head_h + 20
    cx = hw / 2
    if strong:
        # A heavy brow, a broad jaw with two tusks, small angry eyes.
        face = (shape(f"M{cx - 100} 60 L{cx - 150} 30 L{cx - 96} 86 Z", f"url(#{skin})", 3) +
                shape(f"M{cx - 80} 110 C{cx - 90} 40 {cx - 40} 14 {cx + 10} 14 C{cx + 70} 14 {cx + 96} 50 {cx + 90} 100 "
                      f"C{cx + 110} 130 {cx + 96} {hh - 10} {cx + 10} {hh - 6} C{cx - 60} {hh - 4} {cx - 84} 150 {cx - 80} 110 Z",
                      f"url(#{skin})", 4) +
                shape(f"M{cx - 30} 62 L{cx + 80} 58 L{cx + 76} 74 L{cx - 26} 76 Z", "url(#goblinStrong)", 3) +
                ellipse(cx + 46, 84, 9, 7, "#ffe24a", 2.5) + ellipse(cx + 48, 85, 4, 4, "#1a1006", 0) +
                ellipse(cx + 8, 86, 8, 6, "#ffe24a", 2.5) + ellipse(cx + 10, 87, 3.5, 3.5, "#1a1006", 0) +
                shape(f"M{cx + 64} 96 Q{cx + 100} 110 {cx + 78} 120 Z", f"url(#{skin})", 3) +
                shape(f"M{cx - 10} 138 Q{cx + 40} 150 {cx + 84} 132", "none", 3.5) +
                shape(f"M{cx + 4} 140 L{cx + 10} 112 L{cx + 20} 142 Z", "url(#bone)", 2.5) +
                shape(f"M{cx + 60} 136 L{cx + 68} 110 L{cx + 76} 134 Z", "url(#bone)", 2.5) +
                highlight(f"M{cx - 50} 50 Q{cx} 20 {cx + 50} 30 L{cx + 40} 50 Q{cx} 40 {cx - 40} 64 Z", 0.35))
    else:
        # Big pointed ears, a long hooked nose, a sly grin.
        face = (shape(f"M{cx - 70} 70 L{cx - 146} 20 L{cx - 110} 96 Z", f"url(#{skin})", 3.5) +
                shape(f"M{cx - 96} 46 L{cx - 118} 80", "none", 2) +
                shape(f"M{cx - 84} 100 C{cx - 90} 30 {cx - 40} 8 {cx + 10} 8 C{cx + 70} 8 {cx + 96} 40 {cx + 92} 96 "
                      f"C{cx + 90} 150 {cx + 50} {hh - 8} {cx} {hh - 8} C{cx - 50} {hh - 8} {cx - 82} 150 {cx - 84} 100 Z",
                      f"url(#{skin})", 4) +
                ellipse(cx + 10, 76, 15, 17, "#fff4c0", 3) + ellipse(cx + 15, 78, 7, 9, "#c8320a", 0) +
                ellipse(cx + 16, 78, 3.5, 4.5, "#140a04", 0) +
                ellipse(cx + 58, 74, 13, 15, "#fff4c0", 3) + ellipse(cx + 62, 76, 6, 8, "#c8320a", 0) +
                ellipse(cx + 63, 76, 3, 4, "#140a04", 0) +
                shape(f"M{cx - 6} 52 L{cx + 30} 62 M{cx + 44} 60 L{cx + 76} 50", "none", 4) +
                shape(f"M{cx + 40} 88 Q{cx + 110} 110 {cx + 92} 126 Q{cx + 66} 124 {cx + 44} 110 Z", f"url(#{skin})", 3) +
                shape(f"M{cx - 20} 132 Q{cx + 20} 154 {cx + 64} 134", "none", 3.5) +
                shape(f"M{cx + 2} 138 L{cx + 8} 150 L{cx + 14} 141 Z", "#fffbe8", 2) +
                shape(f"M{cx + 40} 142 L{cx + 46} 152 L{cx + 50} 140 Z", "#fffbe8", 2) +
                ellipse(cx - 40, 120, 16, 9, "#d86040", 0, 'opacity="0.3"') +
                highlight(f"M{cx - 56} 40 Q{cx} 14 {cx + 50} 24 L{cx + 36} 44 Q{cx} 36 {cx - 44} 58 Z", 0.35))
    ds.picture(f"{key}/face", int(hw), int(hh), face)
    ds.picture(f"{key}/fist", 46, 46, shape("M6 12 Q6 4 16 4 H32 Q42 4 42 14 V32 Q42 42 30 42 H16 Q6 42 6 32 Z",
                                             f"url(#{skin})", 3) + line("M14 14 H36 M14 22 H36 M14 30 H34", OUT, 1.6, 0.5))
    pics.update({"torso": f"{key}/torso", "hips": f"{key}/hips", "hips_pivot": ((110 if not strong else 140) / 2, 14),
                 "face": f"{key}/face", "face_pivot": (cx, hh), "shadow": shadow_picture(ds, f"{key}/shadow", 200 if not strong else 250)})
    return pics, b


def skeleton_pictures(ds, key):
    b = Body(hips=108, torso_w=140, torso_h=150, head_w=190, head_h=180, head_y=14, upper_arm=66, forearm=60,
             shoulder_x=58, leg_x=22)
    bone = "url(#bone)"

    def bone_stick(w, h):
        return (shape(f"M{w / 2 - 7} 10 L{w / 2 - 5} {h - 10} L{w / 2 + 5} {h - 10} L{w / 2 + 7} 10 Z", bone, 3) +
                ellipse(w / 2 - 7, 10, 8, 8, bone, 3) + ellipse(w / 2 + 7, 10, 8, 8, bone, 3) +
                ellipse(w / 2 - 6, h - 10, 8, 8, bone, 3) + ellipse(w / 2 + 6, h - 10, 8, 8, bone, 3))
    leg_len = b.hips + 4
    ds.picture(f"{key}/leg", 70, leg_len + 8,
               bone_stick(60, leg_len - 18) + shape(f"M12 {leg_len - 24} Q30 {leg_len - 34} 44 {leg_len - 22} L62 {leg_len - 2} "
                                                  f"Q60 {leg_len + 4} 40 {leg_len + 4} H12 Z", bone, 3))
    ds.picture(f"{key}/upper_arm", 48, b.upper_arm + 20, bone_stick(48, b.upper_arm + 20))
    ds.picture(f"{key}/forearm", 40, b.forearm + 14, bone_stick(40, b.forearm + 14))
    ds.picture(f"{key}/fist", 46, 46, shape("M8 10 H38 V24 Q38 40 24 40 H14 Q8 40 8 30 Z", bone, 3) +
               line("M16 12 V30 M24 12 V32 M31 12 V30", OUT, 2, 0.6))
    w, h = b.torso_w, b.torso_h
    ribs = "".join(shape(f"M{w / 2 - 8} {y} Q{16 + i * 3} {y - 4} {14 + i * 4} {y + 14} M{w / 2 + 8} {y} "
                         f"Q{w - 16 - i * 3} {y - 4} {w - 14 - i * 4} {y + 14}", "none", 9 - i) +
                   line(f"M{w / 2 - 8} {y} Q{16 + i * 3} {y - 4} {14 + i * 4} {y + 14} M{w / 2 + 8} {y} "
                        f"Q{w - 16 - i * 3} {y - 4} {w - 14 - i * 4} {y + 14}", "#f4ecd0", 5 - i * 0.6)
                   for i, y in enumerate(range(24, 110, 22)))
    torso = (shape(f"M{w / 2 - 9} 0 H{w / 2 + 9} V{h - 30} H{w / 2 - 9} Z", bone, 3) + ribs +
             shape(f"M{w / 2 - 40} {h - 34} Q{w / 2} {h - 50} {w / 2 + 40} {h - 34} L{w / 2 + 34} {h} Q{w / 2} {h - 16} "
                   f"{w / 2 - 34} {h} Z", bone, 3) +
             shape(f"M10 4 Q{w / 2} -6 {w - 10} 4 L{w - 14} 14 Q{w / 2} 6 14 14 Z", bone, 3))
    ds.picture(f"{key}/torso", w, h + 4, torso)
    ds.picture(f"{key}/hips", 110, 44, shape("M14 6 Q55 -2 96 6 L90 30 Q70 40 55 26 Q40 40 20 30 Z", bone, 3) +
               ellipse(38, 18, 8, 6, "#3a2a1a", 0) + ellipse(72, 18, 8, 6, "#3a2a1a", 0))
    hw, hh = b.head_w + 20, b.head_h + 20
    cx = hw / 2
    face = (shape(f"M{cx - 80} 96 C{cx - 84} 30 {cx - 36} 6 {cx + 8} 6 C{cx + 64} 6 {cx + 96} 40 {cx + 90} 96 "
                  f"C{cx + 88} 120 {cx + 76} 130 {cx + 72} 136 L{cx + 70} 152 Q{cx + 30} 162 {cx - 6} 152 L{cx - 12} 138 "
                  f"C{cx - 60} 136 {cx - 78} 120 {cx - 80} 96 Z", bone, 4) +
            shape(f"M{cx - 6} 70 C{cx - 6} 56 {cx + 30} 54 {cx + 32} 74 C{cx + 32} 96 {cx} 98 {cx - 6} 70 Z", "#2a1a10", 3) +
            shape(f"M{cx + 46} 72 C{cx + 46} 58 {cx + 78} 58 {cx + 80} 74 C{cx + 80} 94 {cx + 50} 96 {cx + 46} 72 Z", "#2a1a10", 3) +
            glow_eye(cx + 14, 78, 5, "eyeGlowCyan") + glow_eye(cx + 62, 78, 4.5, "eyeGlowCyan") +
            shape(f"M{cx + 36} 100 L{cx + 30} 116 L{cx + 44} 116 Z", "#2a1a10", 2.5) +
            line(" ".join(f"M{cx + x} 134 V{146}" for x in range(0, 68, 11)), OUT, 2.2) +
            line(f"M{cx - 8} 134 H{cx + 70}", OUT, 2.5) +
            line(f"M{cx - 50} 40 Q{cx - 40} 60 {cx - 56} 80", OUT, 2, 0.5) +
            highlight(f"M{cx - 60} 40 Q{cx} 14 {cx + 50} 24 L{cx + 36} 44 Q{cx} 36 {cx - 44} 58 Z", 0.4))
    ds.picture(f"{key}/face", int(hw), int(hh), face)
    pics = {"leg": f"{key}/leg", "leg_pivot": (30, 4), "upper_arm": f"{key}/upper_arm", "upper_arm_pivot": (24, 12),
            "forearm": f"{key}/forearm", "forearm_pivot": (20, 6), "fist": f"{key}/fist",
            "torso": f"{key}/torso", "hips": f"{key}/hips", "hips_pivot": (55, 14), "face": f"{key}/face",
            "face_pivot": (cx, 150), "shadow": shadow_picture(ds, f"{key}/shadow", 200)}
    return pics, b


def punisher_pictures(ds, key):
    """The punisher: a towering executioner in a blood-red hood and blackened plate."""
    b = Body(hips=120, torso_w=230, torso_h=190, head_w=180, head_h=170, head_y=30, upper_arm=74, forearm=66,
             shoulder_x=96, leg_x=36, hunch=4)
    pics = limb_pictures(ds, key, "url(#steelDark)", b, forearm_fill="url(#steelDark)", hand_fill="url(#leatherDark)",
                         leg_fill="url(#leatherDark)", boot="url(#steelDark)")
    w, h = b.torso_w, b.torso_h
    torso = (shape(f"M24 16 Q{w / 2} -8 {w - 24} 16 L{w - 4} 80 L{w - 16} {h - 4} Q{w / 2} {h + 10} 16 {h - 4} L4 80 Z",
                   "url(#steelDark)", 4) +
             shape(f"M40 20 Q{w / 2} 6 {w - 40} 20 L{w - 30} 90 Q{w / 2} 110 30 90 Z", "url(#iron)", 3) +
             line(f"M{w / 2} 16 V100", OUT, 3, 0.6) +
             shape(f"M14 {h - 50} Q{w / 2} {h - 34} {w - 14} {h - 50} L{w - 16} {h - 20} Q{w / 2} {h - 4} 16 {h - 20} Z",
                   "url(#hood)", 3) +
             shape(f"M{w / 2 - 18} {h - 48} h36 v30 h-36 Z", "url(#wood)", 2.5) +
             "".join(ellipse(x, 40 + abs(x - w / 2) * 0.2, 5, 5, "#cdb88a", 2) for x in (54, w - 54)) +
             highlight(f"M44 24 Q{w / 2} 10 {w - 60} 24 L{w - 70} 50 Q{w / 2} 36 50 54 Z", 0.4))
    ds.picture(f"{key}/torso", w, h + 8, torso)
    ds.picture(f"{key}/hips", 150, 50, shape("M8 6 Q75 -2 142 6 L146 36 Q110 50 75 40 Q40 50 4 36 Z", "url(#hood)", 3))
    hw, hh = b.head_w + 80, b.head_h + 40
    cx = hw / 2
    face = (shape(f"M{cx - 96} {hh - 4} C{cx - 110} 90 {cx - 70} 10 {cx + 4} 8 C{cx + 70} 6 {cx + 100} 60 {cx + 98} 120 "
                  f"C{cx + 100} 160 {cx + 110} {hh - 14} {cx + 120} {hh - 4} Z", "url(#hood)", 4) +
            shape(f"M{cx - 10} 70 C{cx + 20} 56 {cx + 80} 56 {cx + 88} 80 L{cx + 80} 120 C{cx + 60} 130 {cx + 10} 130 {cx - 6} 118 Z",
                  "#120606", 3) +
            glow_eye(cx + 24, 88, 7, "eyeGlowRed") + glow_eye(cx + 64, 88, 6, "eyeGlowRed") +
            line(f"M{cx + 10} 76 L{cx + 36} 84 M{cx + 78} 78 L{cx + 54} 84", "#ff5030", 3, 0.9) +
            line(f"M{cx - 70} 60 Q{cx - 50} 120 {cx - 70} {hh - 20}", "#7a2a2a", 4, 0.7) +
            highlight(f"M{cx - 70} 50 Q{cx} 10 {cx + 60} 26 L{cx + 40} 48 Q{cx} 36 {cx - 56} 70 Z", 0.3))
    ds.picture(f"{key}/face", int(hw), int(hh), face)
    # A torn cloak behind his shoulders.
    ds.picture(f"{key}/cloak", 280, 300,
               shape("M40 10 Q140 -6 240 10 L270 280 L236 262 L210 292 L176 266 L140 296 L104 266 L70 292 L44 262 L10 280 Z",
                     "url(#hood)", 4) + line("M100 30 Q90 160 104 260 M180 30 Q190 160 176 260", "#1a0606", 3, 0.6))
    glow = ds.picture(f"{key}/glow", 520, 560, '<ellipse cx="260" cy="280" rx="250" ry="270" fill="url(#glowRed)"/>')
    pics.update({"torso": f"{key}/torso", "hips": f"{key}/hips", "hips_pivot": (75, 14), "face": f"{key}/face",
                 "face_pivot": (cx, hh), "shadow": shadow_picture(ds, f"{key}/shadow", 280), "cloak": f"{key}/cloak",
                 "glow": glow})
    return pics, b


# ----------------------------------------------------------------------------------
def goblin(ds):
    pics, b = goblin_pictures(ds, "goblin", "goblin")
    fig, arms = build(ds, "goblin", pics, b, scale=0.9)
    monster_moves(fig, {"idle": 1.6, "depth": 9, "swing": 6, "sway": 4, "lunge": 44, "attack": 0.6, "jump": 70})
    return [fig] + arms


def goblin_strong(ds):
    pics, b = goblin_pictures(ds, "goblinStrong", "goblinStrong", strong=True)
    fig, arms = build(ds, "goblinStrong", pics, b, scale=1.1)
    monster_moves(fig, {"idle": 2.4, "depth": 7, "swing": 3, "sway": 1.5, "lunge": 30, "attack": 0.85, "wind": 1.1,
                        "lose": "kneel", "jump": 30})
    return [fig] + arms


def skeleton(ds):
    pics, b = skeleton_pictures(ds, "skeleton")
    fig, arms = build(ds, "skeleton", pics, b)
    monster_moves(fig, {"idle": 1.8, "depth": 4, "swing": 5, "sway": 5, "lunge": 36, "lose": "crumble", "jump": 40})
    return [fig] + arms


def skeleton_look(ds):
    """The hero's skeleton look: the same bones, the hero's movements."""
    pics, b = skeleton_pictures(ds, "skeleton")
    fig, arms = build(ds, "Characters/Skeleton/skeleton", pics, b)
    hero_look_moves(fig, {"lose": "crumble"})
    return [fig] + arms


def punisher(ds):
    pics, b = punisher_pictures(ds, "erick")
    fig, arms = build(ds, "erick", pics, b, scale=1.3, glow=pics["glow"], back=(pics["cloak"], (140, 10)))
    monster_moves(fig, {"idle": 2.6, "depth": 6, "swing": 2, "sway": 1.5, "lunge": 40, "attack": 0.9, "wind": 1.15,
                        "lose": "kneel", "jump": 24})
    return [fig] + arms
