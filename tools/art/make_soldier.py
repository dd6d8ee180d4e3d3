#!/usr/bin/env python3
"""Draws the reinforcement soldier: a friendly footman in the player's colours.

Run from anywhere:  python3 tools/art/make_soldier.py
It rewrites assets/Art/Soldier/*.svg (idle_0..1, walk_0..3, attack_0..3 and the green fill of
the soldier's hit-point bar) and the clips assets/Animations/Soldier/{idle,walk,attack}.json.

The frames are drawn like the enemies': a 160 x 160 square, the feet at 10 % above the bottom
edge (the template's pivot is (0.5, 0.1)), about 97 picture pixels from the soles to the helmet
top and 109 to the tip of the plume, a 4 px ink outline with round joins, light from the top
left and a soft shadow on the ground.
The soldier FACES LEFT: the game turns the figure by a y rotation of 180 to face right.

Colours mark him as ours at a glance: the archer tower's green on the tabard and the plume,
the blue of its trims on the cape, the hose and the shield, bright polished steel and gold:
clean and light beside the enemies' dull steel and earthy cloth.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "Soldier")
CLIPS = os.path.join(os.path.dirname(os.path.dirname(OUT)), "Animations", "Soldier")
INK = "#3a2418"
LINE = 4  # the ink outline on a 160 px unit frame, as the enemies have
SIZE = 160

# Three tones per colour (light, base, dark), from the house palette.
GREEN = ("#a6ec62", "#5cc531", "#2f8a1d")
BLUE = ("#8fd4ff", "#3aa0e8", "#1f5fa8")
STEEL = ("#ffffff", "#d9dce8", "#9ea3b8")
GOLD = ("#fff3a0", "#ffd23a", "#e0920e")
WOOD = ("#e0a066", "#c27a3e", "#7a4420")
SKIN = ("#ffe2c4", "#f2c9a0", "#d39a72")
BOOT = "#6e4a32"


def num(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def polar(p, length, deg):
    """The point `length` away from p at `deg` degrees from straight down, toward the front."""
    a = math.radians(deg)
    return (p[0] + length * math.sin(a), p[1] + length * math.cos(a))


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


class Pen:
    """Shapes in design coordinates: the ground point at (0, 0), up is -y, the front is +x.
    The frame mirrors the whole drawing so that the soldier faces left; highlights are
    therefore put on the +x side, which ends up on the lit left."""

    def __init__(self):
        self.body, self.defs, self.n = [], [], 0

    def lit(self, tones):
        """A vertical fill from the light top through the base to the dark foot."""
        self.n += 1
        gid = "s%d" % self.n
        light, base, dark = tones
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                         '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                         % (gid, light, base, dark))
        return "url(#%s)" % gid

    def limb(self, pts, width, fill, outline=True):
        d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in pts)
        if outline:
            self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, INK, num(width + 2 * LINE)))
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, fill, num(width)))

    def shape(self, d, fill, outline=True, width=LINE, opacity=None):
        s = '<path d="%s" fill="%s"' % (d, fill)
        if outline:
            s += ' stroke="%s" stroke-width="%s"' % (INK, num(width))
        if opacity is not None:
            s += ' opacity="%s"' % num(opacity)
        self.body.append(s + "/>")

    def poly(self, pts, fill, outline=True, width=LINE):
        self.shape("M" + " L".join("%s %s" % (num(x), num(y)) for x, y in pts) + " Z", fill, outline, width)

    def ellipse(self, c, rx, ry, fill, outline=True, rot=0, opacity=None, width=LINE):
        s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (num(c[0]), num(c[1]), num(rx), num(ry), fill)
        if outline:
            s += ' stroke="%s" stroke-width="%s"' % (INK, num(width))
        if rot:
            s += ' transform="rotate(%s %s %s)"' % (num(rot), num(c[0]), num(c[1]))
        if opacity is not None:
            s += ' opacity="%s"' % num(opacity)
        self.body.append(s + "/>")

    def circle(self, c, r, fill, outline=True, width=LINE):
        self.ellipse(c, r, r, fill, outline, width=width)

    def shine(self, c, rx, ry, opacity=0.45, rot=0):
        self.ellipse(c, rx, ry, "#ffffff", outline=False, rot=rot, opacity=opacity)

    def detail(self, pts, colour, width=2.5):
        """An inner line: thinner than the outline, in a darker shade of the fill."""
        d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in pts)
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, colour, num(width)))


# ---- the pose of one frame ----------------------------------------------------------------------

class Pose:
    def __init__(self, **kw):
        self.bob = 0           # how far the whole body is lowered (px)
        self.lean = 0          # torso lean toward the front (degrees)
        self.front_leg = 0     # leg angles from straight down, toward the front (degrees)
        self.back_leg = 0
        self.front_knee = 0    # extra bend of the lower leg (degrees, backward)
        self.back_knee = 0
        self.arm = 25          # sword arm: upper arm angle from straight down, toward the front
        self.forearm = 60      # and the forearm's
        self.blade = 150       # the blade's direction
        self.shield_arm = 40   # the shield arm's angle
        self.cape = 0          # cape flutter, -1..1
        self.plume = 0         # plume sway, -1..1
        self.swoosh = 0        # opacity of the white arc of a sword swing
        self.swoosh_from, self.swoosh_to = 200, 60
        self.mouth_open = False
        for k, v in kw.items():
            setattr(self, k, v)


def idle_poses():
    # Standing guard behind his shield, the sword held up over its rim; he breathes: the second
    # frame sinks a little and the plume and cape stir.
    base = dict(front_leg=8, back_leg=-8, shield_arm=24)
    return [Pose(arm=40, forearm=130, blade=165, **base),
            Pose(bob=1.5, cape=0.4, plume=0.6, arm=42, forearm=128, blade=162, **base)]


def walk_poses():
    poses = []
    for f in range(4):
        s = math.sin(f * math.pi / 2)          # 0, 1, 0, -1: the stride
        b = abs(math.cos(f * math.pi / 2))      # 1, 0, 1, 0: feet passing lowers the body
        poses.append(Pose(bob=-2.5 * (1 - b) + 0.5, lean=4,
                          front_leg=28 * s, back_leg=-28 * s,
                          front_knee=18 if s < 0 else 6, back_knee=18 if s > 0 else 6,
                          arm=40 + 8 * s, forearm=130 - 6 * s, blade=160 - 6 * s,
                          shield_arm=24 - 6 * s, cape=0.5 + 0.5 * s, plume=-0.4 * s))
    return poses


def attack_poses():
    stance = dict(front_leg=26, back_leg=-24, front_knee=8, back_knee=10)
    return [
        # 0: on guard, the sword pointing forward over the shield
        Pose(lean=4, arm=55, forearm=115, blade=120, shield_arm=36, **stance),
        # 1: wind-up: the sword swung back over the head, body rocked back
        Pose(lean=-6, arm=200, forearm=215, blade=215, shield_arm=46, cape=0.3, plume=0.8, **stance),
        # 2: the blow: a lunge, the blade coming down in front, a white arc behind it
        Pose(bob=2, lean=8, arm=88, forearm=76, blade=62, shield_arm=18, cape=1, plume=-0.8,
             swoosh=0.8, swoosh_from=215, swoosh_to=62, mouth_open=True, **stance),
        # 3: follow-through: the blade low in front, the arc fading
        Pose(bob=3, lean=12, arm=50, forearm=40, blade=35, shield_arm=16, cape=0.8, plume=-0.4,
             swoosh=0.35, swoosh_from=140, swoosh_to=35, **stance),
    ]


# ---- the drawing --------------------------------------------------------------------------------

LEG, TORSO, HEAD_R = 31, 31, 16


def draw_cape(p, hip, shoulder, ps):
    # hangs from the shoulders behind him, flaring back as he moves
    fl = 10 * ps.cape
    top_b = add(shoulder, (-12, 2))
    top_f = add(shoulder, (2, -2))
    hem_b = (hip[0] - 22 - fl, hip[1] + 18 - 3 * ps.cape)
    hem_f = (hip[0] - 4 - fl * 0.4, hip[1] + 22)
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        num(top_f[0]), num(top_f[1]), num(top_b[0] - 12), num(top_b[1] + 8), num(top_b[0] - 6 - fl * 0.3), num(top_b[1] + 4),
        num(hem_b[0] - 6), num(hip[1] - 8), num(hem_b[0]), num(hem_b[1]), num(hem_f[0]), num(hem_f[1]),
        num(hip[0] - 2), num(hip[1] - 10), num(top_f[0]), num(top_f[1]))
    p.shape(d, p.lit(BLUE))
    # folds in the dark blue
    p.detail([add(top_b, (-2, 10)), (hem_b[0] + 6, hem_b[1] - 2)], BLUE[2], 2.5)
    p.detail([add(top_b, (8, 12)), (hem_f[0] - 6, hem_f[1] - 4)], BLUE[2], 2.5)


def draw_leg(p, hip, deg, knee_bend, back):
    top = add(hip, (-5 if back else 5, 0))
    knee = polar(top, LEG * 0.52, deg)
    foot = polar(knee, LEG * 0.5, deg - knee_bend)
    foot = (foot[0], min(foot[1], -3))
    hose = BLUE[2] if back else BLUE[1]
    p.limb([top, knee, foot], 11, hose)
    # a steel knee cop and a leather boot with a turned-down cuff
    p.circle(knee, 4.5, STEEL[2] if back else STEEL[1], width=3)
    boot = "#4f3424" if back else BOOT
    p.limb([add(foot, (0, -5)), foot], 11, boot)
    p.ellipse(add(foot, (5, 1)), 9, 4.5, boot)
    if not back:
        p.shine(add(foot, (7, -1)), 4, 1.6, 0.35)


def draw_body(p, hip, shoulder):
    # mail shirt under a green tabard, a gold-buckled belt
    w = 30
    sx = shoulder[0]
    tabard = "M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        num(hip[0] - w / 2 - 1), num(hip[1] + 9),
        num(sx - w / 2 - 3), num(shoulder[1] - 6), num(sx + 1), num(shoulder[1] - 7),
        num(sx + w / 2 + 4), num(shoulder[1] - 6), num(hip[0] + w / 2 + 1), num(hip[1] - 10),
        num(hip[0] + w / 2 + 3), num(hip[1] + 9),
        num(hip[0] + 6), num(hip[1] + 12), num(hip[0]), num(hip[1] + 7),
        num(hip[0] - 6), num(hip[1] + 12))
    # the mail shows at the hem and the neck
    p.ellipse(add(hip, (0, 4)), w / 2 + 1, 7, STEEL[2])
    p.shape(tabard, p.lit(GREEN))
    # a darker hem and a gold collar: the player's colours
    p.detail([(hip[0] - w / 2 + 2, hip[1] + 6), (hip[0] + w / 2 + 1, hip[1] + 6)], GREEN[2], 2.5)
    p.detail([(sx - 8, shoulder[1] - 4), (sx + 2, shoulder[1] + 1), (sx + 12, shoulder[1] - 4)], GOLD[1], 3.5)
    # belt and buckle
    p.limb([(hip[0] - w / 2 + 1, hip[1] - 2), (hip[0] + w / 2 + 1, hip[1] - 2)], 5, WOOD[2])
    p.poly([(hip[0] + 2, hip[1] - 6), (hip[0] + 9, hip[1] - 6), (hip[0] + 9, hip[1] + 2), (hip[0] + 2, hip[1] + 2)], GOLD[1], width=2.5)
    p.shine((sx + 6, shoulder[1] + 6), 6, 8, 0.4, rot=-12)


def draw_head(p, c, ps):
    # the face, round and cheerful, under an open steel helmet with a nasal and a tall green plume
    p.circle(c, HEAD_R, p.lit(SKIN))
    p.ellipse(add(c, (9, 7)), 4, 3, "#f0987a", outline=False, opacity=0.7)    # a rosy cheek
    p.ellipse(add(c, (8, 1)), 3.2, 4.2, "#ffffff", width=2)                   # the eye
    p.circle(add(c, (9.3, 1.4)), 2.1, INK, outline=False)
    p.circle(add(c, (9.9, 0.4)), 0.8, "#ffffff", outline=False)
    p.ellipse(add(c, (17, 4)), 2.6, 3.2, SKIN[1], width=2.5)                   # the nose
    if ps.mouth_open:   # a battle shout
        p.ellipse(add(c, (11, 11)), 3.4, 2.8, "#8a2a1c", width=2.2)
    else:               # a confident smile
        p.detail([add(c, (6, 10)), add(c, (10, 12)), add(c, (14, 10))], "#9a4a2a", 2.2)
    # plume: drawn first so the helmet covers its root
    sway = 6 * ps.plume
    root = add(c, (-4, -HEAD_R - 2))
    tip = add(c, (-22 - sway, -HEAD_R - 6 + abs(sway) * 0.4))
    crest = add(c, (-6 + sway * 0.3, -HEAD_R - 14))
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        num(root[0] + 6), num(root[1] + 2), num(crest[0] + 8), num(crest[1] - 2), num(crest[0]), num(crest[1]),
        num(crest[0] - 12), num(crest[1] - 2), num(tip[0]), num(tip[1]),
        num(tip[0] + 8), num(root[1] - 2), num(root[0] - 4), num(root[1] + 4))
    p.shape(d, p.lit(GREEN))
    p.detail([add(crest, (2, 4)), add(tip, (6, -2))], GREEN[2], 2.2)
    # helmet: a round cap down to the brow, a cheek guard at the back, a nasal at the front
    top = c[1] - HEAD_R - 4
    helm = "M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
        num(c[0] - 19), num(c[1] + 8),
        num(c[0] - 21), num(top), num(c[0]), num(top),
        num(c[0] + 20), num(top), num(c[0] + 19), num(c[1] - 6),
        num(c[0] + 10), num(c[1] - 7),
        num(c[0] + 1), num(c[1] - 6),
        num(c[0] - 2), num(c[1] + 8),
        num(c[0] - 9), num(c[1] + 13), num(c[0] - 19), num(c[1] + 8))
    p.shape(helm, p.lit(STEEL))
    p.detail([(c[0] - 18, c[1] - 6), (c[0] + 19, c[1] - 7)], GOLD[2], 4)    # a gold brow band
    p.detail([(c[0] - 18, c[1] - 6), (c[0] + 19, c[1] - 7)], GOLD[1], 2.2)
    p.circle(add(c, (-9, 3)), 2, STEEL[2], outline=False)          # a rivet on the cheek guard
    p.shine(add(c, (6, -HEAD_R + 1)), 7, 3.5, 0.55, rot=8)


def draw_shield(p, hand):
    # a blue heater shield with a gold rim and a gold star, held before the body
    cx, cy = hand[0], hand[1] - 3
    w, h = 14, 22
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        num(cx - w), num(cy - h * 0.45),
        num(cx), num(cy - h * 0.62), num(cx + w), num(cy - h * 0.45),
        num(cx + w + 1), num(cy + h * 0.3), num(cx), num(cy + h * 0.62),
        num(cx - w - 1), num(cy + h * 0.3), num(cx - w), num(cy - h * 0.45))
    p.shape(d, GOLD[1])
    inner = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        num(cx - w + 4), num(cy - h * 0.33),
        num(cx), num(cy - h * 0.47), num(cx + w - 4), num(cy - h * 0.33),
        num(cx + w - 4), num(cy + h * 0.24), num(cx), num(cy + h * 0.46),
        num(cx - w + 4), num(cy + h * 0.24), num(cx - w + 4), num(cy - h * 0.33))
    p.shape(inner, p.lit(BLUE), outline=False)
    star = []
    for i in range(10):
        r = 7 if i % 2 == 0 else 3
        a = math.radians(-90 + 36 * i)
        star.append((cx + r * math.cos(a), cy - 1 + r * math.sin(a)))
    p.poly(star, GOLD[1], width=2)
    p.shine((cx + 6, cy - h * 0.3), 4, 2.5, 0.5, rot=-15)


def draw_sword(p, hand, deg):
    # a bright steel blade, a gold cross guard and pommel, a brown grip
    along = lambda d: polar(hand, d, deg)
    p.limb([along(-8), along(7)], 5, WOOD[2])
    g1, g2 = polar(along(7), 9, deg + 90), polar(along(7), 9, deg - 90)
    p.limb([g1, g2], 5, GOLD[1])
    p.circle(along(-9), 3.5, GOLD[1], width=2.5)
    tip = along(50)
    base = along(9)
    n1, n2 = polar(base, 4.5, deg + 90), polar(base, 4.5, deg - 90)
    s1, s2 = polar(along(43), 4.5, deg + 90), polar(along(43), 4.5, deg - 90)
    p.poly([n1, s1, tip, s2, n2], p.lit(STEEL), width=3.5)
    p.detail([along(12), along(42)], STEEL[2], 1.8)     # the fuller
    p.detail([polar(along(14), 2.2, deg + 90), polar(along(38), 2.2, deg + 90)], "#ffffff", 1.6)


def draw_swoosh(p, shoulder, ps):
    if ps.swoosh <= 0:
        return
    # the arc swept by the blade tip: a crescent of white, thick in the middle
    r_out, r_in = 60, 46
    a0, a1 = ps.swoosh_from, ps.swoosh_to
    steps = 12
    outer = [polar(shoulder, r_out - 8 * abs(i / steps - 0.5) * 2, a0 + (a1 - a0) * i / steps) for i in range(steps + 1)]
    inner = [polar(shoulder, r_in + 6 * abs(i / steps - 0.5) * 2, a1 + (a0 - a1) * i / steps) for i in range(steps + 1)]
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in outer + inner) + " Z"
    p.shape(d, "#ffffff", outline=False, opacity=ps.swoosh)


def figure(ps):
    """Back to front: the cape, the far leg, the sword arm (the far one, so the shield stays in
    full view), the near leg, the body, the head, the shield arm and the shield."""
    p = Pen()
    p.ellipse((0, 0), 30, 8, "#000", outline=False, opacity=0.22)   # the shadow on the ground
    hip = (0, -LEG - 2 + ps.bob)
    shoulder = polar(hip, TORSO - 6, 180 - ps.lean)
    draw_cape(p, hip, shoulder, ps)
    draw_swoosh(p, shoulder, ps)
    draw_leg(p, hip, ps.back_leg, ps.back_knee, True)
    # the sword arm, in the far hand: a green sleeve, a steel gauntlet
    sh = add(shoulder, (-3, 1))
    el = polar(sh, 15, ps.arm)
    hand = polar(el, 14, ps.forearm)
    draw_sword(p, hand, ps.blade)
    p.limb([sh, el, hand], 9, GREEN[2])
    p.circle(hand, 5.5, STEEL[1], width=3.5)
    draw_leg(p, hip, ps.front_leg, ps.front_knee, False)
    draw_body(p, hip, shoulder)
    draw_head(p, polar(shoulder, 19, 180 - ps.lean * 0.5), ps)
    # the shield arm, nearest to us: a steel pauldron and the shield strapped to the forearm
    sh_n = add(shoulder, (5, 2))
    el_n = polar(sh_n, 13, ps.shield_arm - 35)
    hand_n = polar(el_n, 13, ps.shield_arm + 35)
    p.limb([sh_n, el_n, hand_n], 9.5, GREEN[1])
    p.ellipse(add(sh_n, (-2, 1)), 9, 6.5, p.lit(STEEL), rot=-10 + ps.lean)
    p.shine(add(sh_n, (1, -2)), 4, 2, 0.55)
    draw_shield(p, hand_n)
    return p


def frame_svg(ps):
    p = figure(ps)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>\n%s\n</defs>\n'
            '<g transform="translate(%s %s) scale(-1 1)" stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n'
            % (SIZE, SIZE, SIZE, SIZE, "\n".join(p.defs), num(SIZE / 2), num(SIZE * 0.9), "\n".join(p.body)))


def bar_fill_svg():
    # the soldier's own hit-point fill: the enemies' bar shape in the positive green
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="58" height="6" viewBox="0 0 58 6">\n'
            '<rect width="58" height="6" rx="2" fill="%s"/>\n'
            '<rect x="2" y="1" width="54" height="2" rx="1" fill="%s" opacity="0.8"/>\n</svg>\n' % (GREEN[1], GREEN[0]))


# Clip timings: idle breathes slowly; the walk matches the enemies' stride (0.15 s a frame);
# the swing rises, strikes and recovers within 0.8 s, under the soldier's second between blows.
CLIP_TIMES = {
    "idle": ([0.0, 0.5], 1.0),
    "walk": ([0.0, 0.15, 0.3, 0.45], 0.6),
    "attack": ([0.0, 0.2, 0.32, 0.46], 0.8),
}


def clip_json(name, count):
    times, length = CLIP_TIMES[name]
    assert len(times) == count
    keys = [{"t": t, "sprite": "Soldier/%s_%d" % (name, i)} for i, t in enumerate(times)]
    return {"name": name, "length": length, "loop": True,
            "tracks": [{"path": "", "property": "sprite", "keys": keys}]}


def main():
    os.makedirs(CLIPS, exist_ok=True)
    for name, poses in (("idle", idle_poses()), ("walk", walk_poses()), ("attack", attack_poses())):
        for i, ps in enumerate(poses):
            with open(os.path.join(OUT, "%s_%d.svg" % (name, i)), "w") as f:
                f.write(frame_svg(ps))
        with open(os.path.join(CLIPS, name + ".json"), "w") as f:
            json.dump(clip_json(name, len(poses)), f, indent=1)
            f.write("\n")
    with open(os.path.join(OUT, "hp_fill.svg"), "w") as f:
        f.write(bar_fill_svg())


if __name__ == "__main__":
    main()
