#!/usr/bin/env python3
"""Draws the upgrade tree's icons as SVG: one 96 px badge per upgrade, in its bought look and
its grey not-bought look, plus the tree's selection ring and the links between its buttons.

Run from anywhere:  python3 tools/art/make_upgrades.py
Each badge is a wooden ring around a coloured disc that names the family (towers sky blue,
power-ups violet, guardians green, enemies red, the whole army gold); in it stands what is
improved (the tower kind's own icon, the power-up's icon, a guardian, an enemy), and a small
corner medal says how: an arrow up for damage, rings for range, a coin with an arrow down for
the build price, a clock for attack speed, one or two hourglasses for a longer life, a heart for hit
points, a plus for one more soldier, chevrons down for slower enemies.

House style (Art/STYLE.md): ink #3a2418 outline with round joins, light from the top left,
a gradient from a light top to a darker foot, a white gloss, a black drop shadow at 22 %.
"""
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "Upgrades")
ART = os.path.dirname(OUT)
INK = "#3a2418"
SIZE = 96

FAMILY = {  # disc colours: light, base
    "tower": ("#cdeeff", "#6cc4ff"),
    "skill": ("#a898f0", "#6f5bd8"),
    "guard": ("#c8f59a", "#5cc531"),
    "enemy": ("#ffb8a8", "#e8533a"),
    "army": ("#fff3a0", "#ffd23a"),
}

TOWER_ICON = {
    "Archer": "tower_archer_icon", "Thunder": "tower_thunder_icon", "Gunmen": "tower_gunmen_icon",
    "Magic": "tower_magic_icon", "Poison": "tower_poison_icon", "RocketLaucher": "tower_rocket_laucher_icon",
    "Cannonner": "tower_cannonner_icon",
}


class Svg:
    def __init__(self):
        self.defs, self.body, self.n = [], [], 0

    def gid(self, p):
        self.n += 1
        return "%s%d" % (p, self.n)

    def grad(self, top, bottom):
        g = self.gid("g")
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></linearGradient>' % (g, top, bottom))
        return "url(#%s)" % g

    def add(self, s):
        self.body.append(s)

    def text(self, gray=False):
        body = "\n".join(self.body)
        defs = list(self.defs)
        if gray:
            # Not bought: the same drawing without its colours, a little faded.
            defs.append('<filter id="grey" x="0" y="0" width="1" height="1"><feColorMatrix type="saturate" '
                        'values="0.08"/><feComponentTransfer><feFuncR type="linear" slope="0.8" intercept="0.06"/>'
                        '<feFuncG type="linear" slope="0.8" intercept="0.06"/><feFuncB type="linear" slope="0.8" '
                        'intercept="0.08"/></feComponentTransfer></filter>')
            body = '<g filter="url(#grey)">%s</g>' % body
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                'stroke-linejoin="round" stroke-linecap="round">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (SIZE, SIZE, SIZE, SIZE, "".join(defs), body))


def inline(svg, path, x, y, height, tag):
    """Copies another drawing into this one, `height` px tall with its top-left at (x, y)."""
    with open(os.path.join(ART, path + ".svg")) as f:
        src = f.read()
    w, h = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', src).groups())
    inner = src[src.index(">", src.index("<svg")) + 1:src.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (tag, m.group(1)), inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s_%s)' % (tag, m.group(1)), inner)
    defs = re.search(r"<defs>(.*?)</defs>", inner, re.S)
    if defs:
        svg.defs.append(defs.group(1))
        inner = inner.replace(defs.group(0), "")
    s = height / h
    svg.add('<g transform="translate(%.1f %.1f) scale(%.4f)">%s</g>' % (x, y, s, inner))
    return w * s


def badge(svg, family):
    light, base = FAMILY[family]
    svg.add('<circle cx="48" cy="52" r="40" fill="#000" opacity="0.22"/>')
    svg.add('<circle cx="48" cy="46" r="40" fill="%s" stroke="%s" stroke-width="5"/>' % (svg.grad("#e0a066", "#7a4420"), INK))
    svg.add('<circle cx="48" cy="46" r="31" fill="%s" stroke="#7a4420" stroke-width="2.5"/>' % svg.grad(light, base))
    svg.add('<path d="M24 34 Q30 20 46 17" fill="none" stroke="#fff" stroke-width="5" opacity="0.45"/>')


def subject(svg, kind, arg, tag):
    """What the upgrade improves, in the disc."""
    if kind == "tower":
        w = 62 * 200 / 240
        inline(svg, "Towers/" + TOWER_ICON[arg], 44 - w / 2, 11, 62, tag)
    elif kind == "towers":  # every tower kind: two towers side by side
        inline(svg, "Towers/tower_archer_icon", 17, 22, 44, tag + "a")
        inline(svg, "Towers/tower_cannonner_icon", 39, 18, 48, tag + "b")
    elif kind == "power":
        inline(svg, "PowerUps/" + arg, 15, 13, 60, tag)
    elif kind == "skull":
        inline(svg, "UI/skull", 17, 15, 56, tag)
    elif kind == "boss":
        inline(svg, "UI/skull", 19, 22, 50, tag)
        svg.add('<path d="M30 26 L34 12 L42 21 L48 9 L54 21 L62 12 L66 26 Z" fill="%s" stroke="%s" stroke-width="4"/>'
                % (svg.grad("#fff3a0", "#e0920e"), INK))
    elif kind == "wing":
        svg.add('<path d="M18 54 Q22 26 52 20 Q70 18 76 26 Q62 28 58 34 Q70 34 72 40 Q58 42 54 48 Q62 50 62 56 '
                'Q40 62 18 54 Z" fill="%s" stroke="%s" stroke-width="4"/>' % (svg.grad("#ffffff", "#d9dce8"), INK))
        svg.add('<path d="M28 48 Q40 34 56 30" fill="none" stroke="#9ea3b8" stroke-width="3"/>')
    elif kind == "boot":
        svg.add('<path d="M32 16 H54 V46 Q72 48 74 62 H26 Q24 50 32 46 Z" fill="%s" stroke="%s" stroke-width="4.5"/>'
                % (svg.grad("#b07a4e", "#6e4a32"), INK))
        svg.add('<path d="M30 56 H72" stroke="#4a2e1d" stroke-width="3"/><path d="M36 22 V40" stroke="#fff" '
                'stroke-width="4" opacity="0.4"/>')
    elif kind == "sword":
        svg.add('<path d="M62 14 L70 22 L40 52 L32 44 Z" fill="%s" stroke="%s" stroke-width="4"/>'
                % (svg.grad("#ffffff", "#9ea3b8"), INK))
        svg.add('<path d="M26 42 L44 60 M30 56 L22 64" stroke="%s" stroke-width="8"/>' % INK)
        svg.add('<path d="M26 42 L44 60" stroke="#c27a3e" stroke-width="4"/><path d="M30 56 L22 64" '
                'stroke="#7a4420" stroke-width="4"/>')


def medal(svg, how):
    """The corner medal: how the upgrade improves its subject."""
    colours = {"damage": ("#ff9a86", "#e8533a"), "range": ("#8fd4ff", "#3aa0e8"), "price": ("#fff3a0", "#ffd23a"),
               "speed": ("#ffffff", "#d9dce8"), "life": ("#a6ec62", "#5cc531"), "life2": ("#a6ec62", "#5cc531"), "hp": ("#ffffff", "#fbeccb"),
               "more": ("#a6ec62", "#5cc531"), "slow": ("#8fd4ff", "#3aa0e8"), "weaker": ("#ff9a86", "#e8533a")}
    light, base = colours[how]
    cx, cy, r = 72, 70, 19
    svg.add('<circle cx="%d" cy="%d" r="%d" fill="#000" opacity="0.25"/>' % (cx, cy + 4, r))
    svg.add('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="4"/>' % (cx, cy, r, svg.grad(light, base), INK))
    w = 'fill="none" stroke="%s" stroke-width="%s"'
    if how == "damage":
        svg.add('<path d="M72 58 L82 70 H76 V80 H68 V70 H62 Z" fill="#fff" stroke="%s" stroke-width="3"/>' % INK)
    elif how == "range":
        svg.add('<circle cx="72" cy="70" r="11" %s/>' % (w % ("#fff", 3.5)))
        svg.add('<circle cx="72" cy="70" r="5" %s/><circle cx="72" cy="70" r="2" fill="#fff"/>' % (w % ("#fff", 3)))
    elif how == "price":
        svg.add('<circle cx="72" cy="70" r="12" fill="#ffd23a" stroke="#e0920e" stroke-width="2.5"/>')
        svg.add('<path d="M72 62 V76 M66 71 L72 77 L78 71" %s/>' % (w % (INK, 3.5)))
    elif how == "speed":
        svg.add('<circle cx="72" cy="70" r="12" fill="#fff" stroke="%s" stroke-width="2.5"/>' % INK)
        svg.add('<path d="M72 70 V62 M72 70 L78 73" %s/>' % (w % (INK, 3)))
        svg.add('<path d="M56 58 L52 55 M56 64 L50 63" %s/>' % (w % ("#fff", 3)))
    elif how == "life":
        svg.add('<path d="M64 58 H80 L72 70 L80 82 H64 L72 70 Z" fill="#fff" stroke="%s" stroke-width="3"/>' % INK)
        svg.add('<path d="M67 79 H77 L72 74 Z" fill="#ffd23a"/>')
    elif how == "life2":  # a longer life still: two hourglasses
        for dx in (-6, 6):
            svg.add('<path d="M%d 60 H%d L%d 70 L%d 80 H%d L%d 70 Z" fill="#fff" stroke="%s" stroke-width="2.5"/>'
                    % (72 + dx - 6, 72 + dx + 6, 72 + dx, 72 + dx + 6, 72 + dx - 6, 72 + dx, INK))
    elif how == "hp":
        svg.add('<path d="M72 81 C60 73 58 66 61 62 C64 58 70 59 72 64 C74 59 80 58 83 62 C86 66 84 73 72 81 Z" '
                'fill="#ff3f52" stroke="%s" stroke-width="2.5"/>' % INK)
    elif how == "more":
        svg.add('<path d="M72 61 V79 M63 70 H81" %s/>' % (w % ("#fff", 5)))
    elif how == "slow":
        svg.add('<path d="M64 62 L72 69 L80 62 M64 71 L72 78 L80 71" %s/>' % (w % ("#fff", 4)))
    elif how == "weaker":
        svg.add('<path d="M72 82 L82 70 H76 V60 H68 V70 H62 Z" fill="#fff" stroke="%s" stroke-width="3"/>' % INK)


# Every UPGRADE member in member order: (family, subject, subject argument, medal).
UPGRADES = [
    ("Skill_MoreRangeForFireFromSky", "skill", "power", "fire", "range"),
    ("Skill_MoreRangeForMineOnRoad", "skill", "power", "mine", "range"),
    ("Skill_MoreTimeForFreeze", "skill", "power", "freeze", "life"),
    ("Reinforcement_2To3Man", "guard", "power", "soldier", "more"),
    ("Reinforcement_MoreTimelife30Percent", "guard", "power", "soldier", "life"),
    ("Reinforcement_MoreTimelife50Percent", "guard", "power", "soldier", "life2"),
    ("Reinforcement_MoreHp", "guard", "power", "soldier", "hp"),
    ("Enemy_ReduceMovementSpeedAll", "enemy", "skull", None, "slow"),
    ("Enemy_ReduceMovementSpeed_Airforce", "enemy", "wing", None, "slow"),
    ("Enemy_ReduceMovementSpeed_Infantry", "enemy", "boot", None, "slow"),
    ("Enemy_ReduceDamage", "enemy", "sword", None, "weaker"),
    ("Boss_ReduceMovementSpeed", "enemy", "boss", None, "slow"),
]
for kind in ["Archer", "Thunder", "Gunmen", "Magic", "Poison", "RocketLaucher", "Cannonner"]:
    UPGRADES += [("Tower%s_MoreDamage" % kind, "tower", "tower", kind, "damage"),
                 ("Tower%s_MoreRange" % kind, "tower", "tower", kind, "range"),
                 ("Tower%s_ReducePriceToBuild" % kind, "tower", "tower", kind, "price")]
UPGRADES += [("Other_ReducePriceTowerToBuildForAllTower", "army", "towers", None, "price"),
             ("Other_MoreAttackSpeedForAllTower", "army", "towers", None, "speed")]


def icon(member, family, kind, arg, how):
    svg = Svg()
    badge(svg, family)
    subject(svg, kind, arg, "s")
    medal(svg, how)
    return svg


def mark():
    """The selection ring laid over the chosen button: a gold ring with four studs."""
    s = 128
    body = ['<circle cx="64" cy="64" r="55" fill="none" stroke="#3a2418" stroke-width="14"/>',
            '<circle cx="64" cy="64" r="55" fill="none" stroke="url(#m)" stroke-width="8"/>',
            '<path d="M26 34 Q40 14 64 11" fill="none" stroke="#fff" stroke-width="3" opacity="0.6"/>']
    for x, y in ((64, 9), (119, 64), (64, 119), (9, 64)):
        body.append('<circle cx="%d" cy="%d" r="7" fill="#ffd23a" stroke="#3a2418" stroke-width="3"/>' % (x, y))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'stroke-linejoin="round" stroke-linecap="round">\n<defs><linearGradient id="m" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fff3a0"/><stop offset="1" stop-color="#e0920e"/></linearGradient></defs>\n'
            '%s\n</svg>\n' % (s, s, s, s, "\n".join(body)))


def link():
    """The wooden rod that joins two buttons of one branch (stretched to the gap)."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="64" viewBox="0 0 24 64">\n'
            '<defs><linearGradient id="w" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#e0a066"/>'
            '<stop offset="1" stop-color="#7a4420"/></linearGradient></defs>\n'
            '<rect x="5" y="0" width="14" height="64" fill="url(#w)" stroke="#3a2418" stroke-width="4"/>\n'
            '<path d="M9 4 V60" stroke="#fff" stroke-width="2" opacity="0.4"/>\n</svg>\n')


def main():
    for member, family, kind, arg, how in UPGRADES:
        name = member.lower()
        svg = icon(member, family, kind, arg, how)
        for suffix, gray in (("", False), ("_gray", True)):
            with open(os.path.join(OUT, name + suffix + ".svg"), "w") as f:
                f.write(svg.text(gray))
    with open(os.path.join(OUT, "mark.svg"), "w") as f:
        f.write(mark())
    with open(os.path.join(OUT, "link.svg"), "w") as f:
        f.write(link())


if __name__ == "__main__":
    main()
