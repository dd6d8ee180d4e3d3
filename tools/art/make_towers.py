#!/usr/bin/env python3
"""Draws the towers, the build spots and the battle effects as SVG.

Run from anywhere:  python3 tools/art/make_towers.py
It rewrites assets/Art/Towers/*.svg and assets/Art/Effects/*.svg. The drawings are families
built from a few parameters (level, palette, frame), so every tower kind grows the same way
from level 1 to 4 and every effect's frames change smoothly.

House style: flat shading lit from the top left, vertical gradients from a light top to a
darker foot, a warm dark outline (#3a2418), a soft drop shadow below, white highlights.
World art is drawn at 100 picture pixels per world unit.
"""
import math
import os

OUT = "#3a2418"
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOWERS = os.path.join(ROOT, "assets", "Art", "Towers")
EFFECTS = os.path.join(os.path.dirname(TOWERS), "Effects")


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def grad(self, top, bottom, horizontal=False):
        self.n += 1
        gid = "g%d" % self.n
        x2, y2 = ("1", "0") if horizontal else ("0", "1")
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
                         '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                         % (gid, x2, y2, top, bottom))
        return "url(#%s)" % gid

    def radial(self, inner, outer, inner_op=1.0, outer_op=0.0):
        self.n += 1
        gid = "r%d" % self.n
        self.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
                         '<stop offset="0" stop-color="%s" stop-opacity="%.3f"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="%.3f"/></radialGradient>'
                         % (gid, inner, inner_op, outer, outer_op))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def text(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        # Joins and caps are round everywhere (house rule); shapes may still say so themselves.
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                'stroke-linejoin="round" stroke-linecap="round">\n%s\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, d, "\n".join(self.body)))


def save(folder, name, svg):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(svg.text())


def pts(points):
    return " ".join("%.1f,%.1f" % p for p in points)


def shadow(s, cx, cy, rx, ry, op=0.22):
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000" opacity="%.2f"/>' % (cx, cy, rx, ry, op))


# ---- materials by level: each level visibly grander ------------------------------------------
# wood, stone, carved stone with blue trim, white marble with gold
MATERIAL = [
    dict(top="#e0a066", foot="#c27a3e", line="#7a4420", trim="#7a4420", roof="#e8533a", roof2="#9e2a1c", gem=None),
    dict(top="#d9dce8", foot="#9ea3b8", line="#767b90", trim="#3aa0e8", roof="#3aa0e8", roof2="#1f5fa8", gem=None),
    dict(top="#fffaf0", foot="#ecd3a0", line="#c9ad74", trim="#3aa0e8", roof="#3aa0e8", roof2="#1f5fa8", gem="#9cefff"),
    dict(top="#ffffff", foot="#fbeccb", line="#ecd3a0", trim="#ffd23a", roof="#ffd23a", roof2="#e0920e", gem="#2bb5e0"),
]

W, H, GROUND = 200, 240, 222
ARCHER_WALL = 118   # picture pixels from the ground to the archer's wall top
MAGIC_BALCONY = 130  # and to the witch's balcony


def base_block(s, level, wb, wt, top_y):
    """The tower's body: a slightly tapering block of wood planks or stone courses."""
    m = MATERIAL[level]
    cx = W / 2
    shadow(s, cx, GROUND + 4, wb / 2 + 18, 14)
    body = [(cx - wb / 2, GROUND), (cx + wb / 2, GROUND), (cx + wt / 2, top_y), (cx - wt / 2, top_y)]
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (pts(body), s.grad(m["top"], m["foot"]), OUT))
    # shading on the right side (light comes from the top left)
    shade = [(cx + wb / 6, GROUND - 3), (cx + wb / 2 - 3, GROUND - 3), (cx + wt / 2 - 3, top_y + 3), (cx + wt / 6, top_y + 3)]
    s.add('<polygon points="%s" fill="#000" opacity="0.12"/>' % pts(shade))
    # courses of stone, or planks for wood
    rows = 4 + level
    for i in range(1, rows):
        y = top_y + (GROUND - top_y) * i / rows
        k = (y - top_y) / (GROUND - top_y)
        half = (wt + (wb - wt) * k) / 2
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2.5" opacity="0.7"/>'
              % (cx - half + 4, y, cx + half - 4, y, m["line"]))
        if level > 0:
            off = (i % 2) * 0.5
            for j in range(3):
                x = cx - half + (j + 0.5 + off) * (2 * half) / 3.5
                y0 = top_y + (GROUND - top_y) * (i - 1) / rows
                s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2" opacity="0.55"/>'
                      % (x, y0 + 2, x, y - 2, m["line"]))
    # a door
    dw = 22 + 2 * level
    s.add('<path d="M%.1f %d L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %d Z" fill="#4a2e1d" stroke="%s" stroke-width="4"/>'
          % (cx - dw / 2, GROUND, cx - dw / 2, GROUND - 26, dw / 2, dw / 2, cx + dw / 2, GROUND - 26, cx + dw / 2, GROUND, OUT))
    # highlight on the lit side
    s.add('<polygon points="%s" fill="#fff" opacity="0.35"/>'
          % pts([(cx - wb / 2 + 7, GROUND - 8), (cx - wb / 2 + 17, GROUND - 8), (cx - wt / 2 + 15, top_y + 8), (cx - wt / 2 + 7, top_y + 8)]))
    if level == 3:  # gold bands
        for y in (top_y + 10, GROUND - 12):
            k = (y - top_y) / (GROUND - top_y)
            half = (wt + (wb - wt) * k) / 2
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="8" rx="3" fill="%s" stroke="%s" stroke-width="3"/>'
                  % (cx - half, y - 4, 2 * half, m["trim"], OUT))


def battlements(s, level, w, y):
    m = MATERIAL[level]
    cx = W / 2
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="16" rx="3" fill="%s" stroke="%s" stroke-width="5"/>'
          % (cx - w / 2, y - 8, w, s.grad(m["top"], m["foot"]), OUT))
    n = 4 + (level >= 2)
    mw = w / (2 * n - 1)
    for i in range(n):
        x = cx - w / 2 + i * 2 * mw
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="14" rx="2" fill="%s" stroke="%s" stroke-width="4"/>'
              % (x, y - 20, mw, m["top"], OUT))


def flag(s, level, x, y, color):
    if level < 1:
        return
    m = MATERIAL[level]
    s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="4"/>' % (x, y, x, y - 40 - 6 * level, OUT))
    top = y - 40 - 6 * level
    s.add('<path d="M%.1f %.1f q18 -6 34 4 q-16 8 -34 12 z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
          % (x + 2, top + 2, color, OUT))
    if level == 3:
        s.add('<circle cx="%.1f" cy="%.1f" r="5" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x, top - 2, m["trim"], OUT))


def cone_roof(s, level, w, y, h):
    m = MATERIAL[level]
    cx = W / 2
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (pts([(cx - w / 2, y), (cx + w / 2, y), (cx, y - h)]), s.grad(m["roof"], m["roof2"]), OUT))
    s.add('<polygon points="%s" fill="#fff" opacity="0.35"/>' % pts([(cx - w / 2 + 8, y - 4), (cx - 4, y - 4), (cx - 2, y - h + 12)]))
    if m["gem"]:
        s.add('<circle cx="%.1f" cy="%.1f" r="%d" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, y - h, 5 + level, m["gem"], OUT))


def gem_row(s, level, y, w):
    m = MATERIAL[level]
    if not m["gem"]:
        return
    cx = W / 2
    for i in (-1, 0, 1):
        x = cx + i * w / 3
        s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5"/>'
              % (pts([(x, y - 7), (x + 6, y), (x, y + 7), (x - 6, y)]), m["gem"], OUT))


def dims(level):
    """Width at the foot, at the top, and the top's height: taller and broader each level."""
    wb = 108 + 10 * level
    wt = 86 + 8 * level
    top = GROUND - (78 + 16 * level)
    return wb, wt, top


# ---- the seven kinds -------------------------------------------------------------------------

def tower_archer(level):
    # The archer stands on the wall, so the wall keeps one height; the tower grows broader.
    s = Svg(W, H)
    wb, wt, _ = dims(level)
    top = GROUND - ARCHER_WALL
    base_block(s, level, wb, wt, top)
    battlements(s, level, wt + 14, top)
    flag(s, level, W / 2 - wt / 2 + 4, top - 20, "#5cc531")
    flag(s, level, W / 2 + wt / 2 - 4, top - 20, "#5cc531") if level >= 2 else None
    gem_row(s, level, top + 22, wt)
    # arrow slits
    for dx in (-wt / 4, wt / 4):
        s.add('<rect x="%.1f" y="%.1f" width="7" height="20" rx="3" fill="#2a1a10"/>' % (W / 2 + dx - 3.5, top + 30))
    return s


def archer_figure(attack):
    s = Svg(70, 80)
    shadow(s, 35, 74, 18, 5, 0.18)
    s.add('<path d="M20 72 L24 40 L46 40 L50 72 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
          % (s.grad("#a6ec62", "#5cc531"), OUT))
    s.add('<circle cx="35" cy="30" r="13" fill="#f2c9a0" stroke="%s" stroke-width="4"/>' % OUT)
    s.add('<path d="M20 32 Q22 10 35 12 Q50 12 50 32 Q44 22 35 22 Q26 22 20 32 Z" fill="#2f8a1d" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % OUT)
    s.add('<circle cx="39" cy="31" r="2.2" fill="%s"/>' % OUT)
    if attack:
        s.add('<path d="M52 14 Q66 38 52 62" fill="none" stroke="#8a5630" stroke-width="5" stroke-linecap="round"/>')
        s.add('<line x1="52" y1="14" x2="40" y2="38" stroke="#eee" stroke-width="1.5"/><line x1="40" y1="38" x2="52" y2="62" stroke="#eee" stroke-width="1.5"/>')
        s.add('<line x1="40" y1="38" x2="68" y2="38" stroke="%s" stroke-width="3"/>' % OUT)
    else:
        s.add('<path d="M50 16 Q62 38 50 60" fill="none" stroke="#8a5630" stroke-width="5" stroke-linecap="round"/>')
        s.add('<line x1="50" y1="16" x2="50" y2="60" stroke="#eee" stroke-width="1.5"/>')
    return s


def tower_gunner(level):
    s = Svg(W, H)
    wb, wt, top = dims(level)
    wb += 14
    wt += 18
    top += 12
    base_block(s, level, wb, wt, top)
    battlements(s, level, wt + 10, top)
    gem_row(s, level, top + 24, wt)
    # gunmen on the wall: helmets and barrels, more of them at higher levels
    n = 1 + (level + 1) // 2
    for i in range(n):
        x = W / 2 + (i - (n - 1) / 2) * 40
        s.add('<circle cx="%.1f" cy="%.1f" r="11" fill="#f2c9a0" stroke="%s" stroke-width="3.5"/>' % (x, top - 26, OUT))
        s.add('<path d="M%.1f %.1f a13 11 0 0 1 26 0 z" fill="%s" stroke="%s" stroke-width="3.5"/>'
              % (x - 13, top - 30, "#8e99a8" if level < 3 else MATERIAL[3]["trim"], OUT))
        s.add('<rect x="%.1f" y="%.1f" width="28" height="7" rx="3" fill="#4a4f58" stroke="%s" stroke-width="3" transform="rotate(-20 %.1f %.1f)"/>'
              % (x + 2, top - 24, OUT, x + 2, top - 20))
    flag(s, level, W / 2, top - 40, "#e8533a") if level >= 2 else None
    return s


def tower_magic(level):
    # The witch stands on the balcony, so it keeps one height; the roof grows taller.
    s = Svg(W, H + 40)
    global GROUND
    g0 = GROUND
    GROUND = g0 + 40
    wb, wt, _ = dims(level)
    top = GROUND - MAGIC_BALCONY
    base_block(s, level, wb - 24, wt - 34, top)
    m = MATERIAL[level]
    # a balcony, then a pointed purple roof
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="12" rx="5" fill="%s" stroke="%s" stroke-width="4"/>'
          % (W / 2 - (wt - 10) / 2, top - 6, wt - 10, m["trim"] if level else "#8a5630", OUT))
    roof = dict(MATERIAL[level])
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (pts([(W / 2 - wt / 2 + 4, top - 6), (W / 2 + wt / 2 - 4, top - 6), (W / 2 + 6, top - 70 - 8 * level), (W / 2 - 2, top - 74 - 8 * level)]),
             s.grad("#6f5bd8", "#3b2a8c"), OUT))
    s.add('<polygon points="%s" fill="#fff" opacity="0.35"/>' % pts([(W / 2 - wt / 2 + 14, top - 10), (W / 2 - 8, top - 10), (W / 2 - 3, top - 64 - 8 * level)]))
    crystal = roof["gem"] or "#c9a6ff"
    y = top - 80 - 8 * level
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (pts([(W / 2, y - 14), (W / 2 + 8, y), (W / 2, y + 12), (W / 2 - 8, y)]), crystal, OUT))
    for i in range(level + 1):  # stars on the roof
        sx, sy = W / 2 - 10 + 10 * (i % 2), top - 24 - 14 * i
        s.add('<circle cx="%.1f" cy="%.1f" r="2.5" fill="#ffe680"/>' % (sx, sy))
    GROUND = g0
    return s


def witch(attack):
    s = Svg(80, 90)
    shadow(s, 40, 84, 20, 5, 0.18)
    s.add('<path d="M22 82 L30 46 L50 46 L58 82 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (s.grad("#6f5bd8", "#3b2a8c"), OUT))
    s.add('<circle cx="40" cy="38" r="12" fill="#cfeec0" stroke="%s" stroke-width="4"/>' % OUT)
    s.add('<path d="M20 32 L60 32 L44 26 L36 2 L34 26 Z" fill="#3b2466" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % OUT)
    s.add('<circle cx="36" cy="39" r="2" fill="%s"/>' % OUT)
    if attack:
        s.add('<line x1="58" y1="70" x2="70" y2="22" stroke="#8a5630" stroke-width="5" stroke-linecap="round"/>')
        s.add('<circle cx="70" cy="20" r="10" fill="%s"/>' % s.radial("#ffffff", "#c07bff", 1, 0.2))
        s.add('<circle cx="70" cy="20" r="5" fill="#f6e8ff" stroke="%s" stroke-width="2"/>' % OUT)
    else:
        s.add('<line x1="58" y1="80" x2="64" y2="34" stroke="#8a5630" stroke-width="5" stroke-linecap="round"/>')
        s.add('<circle cx="64" cy="32" r="5" fill="#c9a6ff" stroke="%s" stroke-width="2.5"/>' % OUT)
    return s


def tower_poison(level):
    s = Svg(W, H)
    wb, wt, top = dims(level)
    base_block(s, level, wb, wt, top)
    # a bubbling cauldron on the top
    cw = 60 + 8 * level
    y = top - 4
    s.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="#3a3f45" stroke="%s" stroke-width="5"/>'
          % (W / 2 - cw / 2, y - 22, W / 2 - cw / 2, y + 6, W / 2, y + 6, W / 2 + cw / 2, y + 6, W / 2 + cw / 2, y - 22, OUT))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="8" fill="%s" stroke="%s" stroke-width="4"/>' % (W / 2, y - 22, cw / 2, s.grad("#a6ec62", "#5cc531"), OUT))
    for i in range(2 + level):
        bx = W / 2 - cw / 3 + (i * 17) % (cw * 2 // 3)
        by = y - 32 - (i * 11) % 22
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#a6ec62" stroke="#2f8a1d" stroke-width="2.5"/>' % (bx, by, 4 + (i % 3)))
    # skull mark and green trims
    s.add('<circle cx="%.1f" cy="%.1f" r="10" fill="#f4f1e6" stroke="%s" stroke-width="3"/>' % (W / 2, top + 34, OUT))
    s.add('<circle cx="%.1f" cy="%.1f" r="2.5" fill="%s"/><circle cx="%.1f" cy="%.1f" r="2.5" fill="%s"/>' % (W / 2 - 4, top + 33, OUT, W / 2 + 4, top + 33, OUT))
    gem_row(s, level, top + 58, wt)
    flag(s, level, W / 2 + wt / 2 - 6, top - 2, "#5cc531") if level >= 1 else None
    return s


def tower_rocket(level):
    s = Svg(W, H)
    wb, wt, top = dims(level)
    base_block(s, level, wb + 8, wt + 8, top + 10)
    # a metal launcher with pods: one pod per level
    y = top + 6
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="18" rx="6" fill="%s" stroke="%s" stroke-width="5"/>'
          % (W / 2 - (wt + 10) / 2, y - 12, wt + 10, s.grad("#9aa6b4", "#5c6673"), OUT))
    pods = level + 1
    for i in range(pods):
        x = W / 2 + (i - (pods - 1) / 2) * 26
        s.add('<g transform="rotate(-35 %.1f %.1f)">' % (x, y - 16))
        s.add('<rect x="%.1f" y="%.1f" width="20" height="46" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (x - 10, y - 60, s.grad("#c7d0da", "#7b8692"), OUT))
        s.add('<path d="M%.1f %.1f l10 -16 l10 16 z" fill="#e8533a" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (x - 10, y - 60, OUT))
        s.add('</g>')
    gem_row(s, level, top + 40, wt)
    s.add('<path d="M%.1f %.1f l14 0 l-7 12 z" fill="#ffd23a" stroke="%s" stroke-width="3"/>' % (W / 2 - 7, top + 56, OUT))
    return s


def tower_stone(level):
    s = Svg(W, H)
    wb, wt, top = dims(level)
    base_block(s, level, wb + 10, wt + 14, top + 8)
    battlements(s, level, wt + 20, top + 8)
    # a cannon on the wall, bigger each level
    r = 14 + 2 * level
    cy = top - 18
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="5" transform="rotate(-25 %.1f %.1f)"/>'
          % (W / 2 - 6, cy - r * 0.6, 52 + 6 * level, r * 1.2, r * 0.5, s.grad("#5d646e", "#2f343b"), OUT, W / 2, cy))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="5"/>' % (W / 2, cy, r, s.grad("#6f7782", "#3a4048"), OUT))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff" opacity="0.25"/>' % (W / 2 - r / 3, cy - r / 3, r / 3))
    gem_row(s, level, top + 40, wt)
    flag(s, level, W / 2 - wt / 2 - 2, top - 12, "#ffa62e")
    return s


def tower_thunder(level):
    s = Svg(W, H + 30)
    global GROUND
    g0 = GROUND
    GROUND = g0 + 30
    wb, wt, top = dims(level)
    top += 30
    base_block(s, level, wb - 10, wt - 20, top)
    # a copper coil and a shining orb
    cx = W / 2
    coil_h = 40 + 8 * level
    s.add('<rect x="%.1f" y="%.1f" width="18" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (cx - 9, top - coil_h, coil_h + 4, s.grad("#e39a5a", "#9c5a2a"), OUT))
    for i in range(3 + level):
        y = top - 8 - i * (coil_h - 14) / (2 + level)
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="5" fill="none" stroke="#c8763a" stroke-width="4"/>' % (cx, y, 16 + 2 * level))
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="5" fill="none" stroke="%s" stroke-width="1.5"/>' % (cx, y, 18 + 2 * level, OUT))
    oy = top - coil_h - 14
    orb = 14 + 2 * level
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, oy, orb + 14, s.radial("#bff4ff", "#3fb6ff", 0.7, 0)))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="4"/>' % (cx, oy, orb, s.grad("#e8fbff", "#46b8f0"), OUT))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff" opacity="0.7"/>' % (cx - orb / 3, oy - orb / 3, orb / 3))
    for a in range(0, 360, 360 // (3 + level)):  # little sparks
        r0 = orb + 4
        x0, y0 = cx + r0 * math.cos(math.radians(a)), oy + r0 * math.sin(math.radians(a))
        x1, y1 = cx + (r0 + 10) * math.cos(math.radians(a + 12)), oy + (r0 + 10) * math.sin(math.radians(a + 12))
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#e8fbff" stroke-width="3" stroke-linecap="round"/>' % (x0, y0, x1, y1))
    gem_row(s, level, top + 26, wt - 20)
    GROUND = g0
    return s


# ---- shared tower pieces ---------------------------------------------------------------------

def glow_level4(k, n):
    """Frame k of n of the level-4 glow: a golden rune ring lying on the ground (seen flat, as
    an ellipse) whose runes travel round it; the frames loop."""
    s = Svg(260, 150)
    cx, cy, rx, ry = 130, 75, 118, 62
    s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/>' % (cx, cy, rx + 8, ry + 8, s.radial("#fff3a0", "#ffd23a", 0.6, 0)))
    s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#ffd23a" stroke-width="6" opacity="0.95"/>' % (cx, cy, rx - 8, ry - 6))
    s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#fff3a0" stroke-width="3" stroke-dasharray="12 9" '
          'stroke-dashoffset="%.1f" opacity="0.95"/>' % (cx, cy, rx - 24, ry - 16, -k * 21.0 / n * 4))
    for i in range(8):
        a = math.radians(i * 45 + 45.0 * k / n)
        x, y = cx + (rx - 16) * math.cos(a), cy + (ry - 11) * math.sin(a)
        r = 6 + 2 * (math.sin(a) + 1) / 2  # nearer runes a little larger
        s.add('<polygon points="%s" fill="#ffffff" stroke="#e0920e" stroke-width="2"/>'
              % pts([(x, y - r), (x + r * 0.6, y), (x, y + r), (x - r * 0.6, y)]))
    return s


def range_circle():
    """The range circle: radius 100 picture pixels, one world unit at scale 1."""
    s = Svg(204, 204)
    s.add('<circle cx="102" cy="102" r="99" fill="#ffffff" fill-opacity="0.14" stroke="#ffffff" stroke-width="3" stroke-opacity="0.85" stroke-dasharray="12 8"/>')
    s.add('<circle cx="102" cy="102" r="95" fill="none" stroke="%s" stroke-width="1.5" stroke-opacity="0.35"/>' % OUT)
    return s


# The build spot's colours on each map look: rim, pad, rim stones.
SPOT_LOOKS = {
    "glass": (("#b98e5e", "#7b5634"), ("#d9b27a", "#b58a52"), "#9d9488"),
    "snow": (("#f4f8ff", "#b9c8d8"), ("#e8eff8", "#c8d5e4"), "#dfe7f0"),
    "autumn": (("#c9874a", "#8a4f26"), ("#ecc27e", "#c4924e"), "#a88f76"),
    "volcano": (("#6e6a72", "#3f3a44"), ("#a39a94", "#7c716c"), "#55505a"),
}


def build_spot(look):
    """An empty build spot: a flat pad of stones with a little sign of a hammer."""
    snow = look == "snow"
    s = Svg(170, 110)
    shadow(s, 85, 66, 74, 30, 0.25)
    rim, pad, stone = SPOT_LOOKS[look]
    s.add('<ellipse cx="85" cy="58" rx="74" ry="32" fill="%s" stroke="%s" stroke-width="5"/>' % (s.grad(*rim), OUT))
    s.add('<ellipse cx="85" cy="54" rx="60" ry="23" fill="%s" stroke="%s" stroke-width="3" opacity="0.95"/>' % (s.grad(*pad), OUT))
    for i in range(10):  # stones round the rim
        a = math.radians(i * 36 + 10)
        x, y = 85 + 66 * math.cos(a), 58 + 27 * math.sin(a)
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="9" ry="6" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x, y, stone, OUT))
    if snow:
        s.add('<path d="M30 44 q20 -14 50 -8 q30 -10 58 6 q-30 -4 -54 4 q-28 -8 -54 -2 z" fill="#fff" opacity="0.9"/>')
    if look == "autumn":  # fallen leaves on the rim
        for x, y, c in ((34, 50, "#e8532a"), (128, 70, "#ffa62e"), (112, 40, "#c0650f")):
            s.add('<path d="M%d %d q8 -9 16 0 q-8 9 -16 0 z" fill="%s" stroke="%s" stroke-width="2"/>' % (x, y, c, OUT))
    if look == "volcano":  # embers glowing in the cracks
        s.add('<path d="M40 62 l14 -5 l10 6 M118 48 l12 7" stroke="#ffa62e" stroke-width="3" stroke-linecap="round" fill="none"/>')
    # hammer sign
    s.add('<g transform="rotate(-30 85 52)"><rect x="82" y="38" width="7" height="28" rx="2" fill="#8a5630" stroke="%s" stroke-width="2.5"/>'
          '<rect x="72" y="32" width="27" height="11" rx="3" fill="#9aa6b4" stroke="%s" stroke-width="2.5"/></g>' % (OUT, OUT))
    s.add('<ellipse cx="60" cy="42" rx="18" ry="5" fill="#fff" opacity="0.3"/>')
    return s


def level_stars(n):
    """The level picture of the information board: n gold stars of four."""
    s = Svg(200, 52)
    for i in range(4):
        cx, cy, r = 26 + i * 49, 26, 21
        p = []
        for k in range(10):
            a = math.radians(-90 + k * 36)
            rr = r if k % 2 == 0 else r * 0.45
            p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        fill = s.grad("#fff3a0", "#ffd23a") if i < n else "#6e5a4a"
        s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (pts(p), fill, OUT))
    return s


def tower_icon(kind_fn):
    return kind_fn(2)


# ---- projectiles -----------------------------------------------------------------------------

def arrow():
    s = Svg(56, 14)
    s.add('<line x1="6" y1="7" x2="44" y2="7" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % OUT)
    s.add('<line x1="6" y1="7" x2="44" y2="7" stroke="#c58b52" stroke-width="2.5" stroke-linecap="round"/>')
    s.add('<polygon points="42,1 55,7 42,13" fill="#b4c0cc" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % OUT)
    s.add('<polygon points="2,2 12,7 2,12 6,7" fill="#f4f1e6" stroke="%s" stroke-width="2"/>' % OUT)
    return s


def rocket():
    s = Svg(60, 24)
    s.add('<ellipse cx="8" cy="12" rx="8" ry="5" fill="%s"/>' % s.radial("#fff3a0", "#ff7a1a", 1, 0.2))
    s.add('<rect x="10" y="5" width="36" height="14" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' % (s.grad("#e8edf2", "#97a3b0"), OUT))
    s.add('<path d="M44 5 Q58 12 44 19 Z" fill="#e8533a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % OUT)
    s.add('<polygon points="12,5 6,0 20,5" fill="#e8533a" stroke="%s" stroke-width="2"/><polygon points="12,19 6,24 20,19" fill="#e8533a" stroke="%s" stroke-width="2"/>' % (OUT, OUT))
    s.add('<rect x="16" y="7" width="22" height="3" rx="1.5" fill="#fff" opacity="0.6"/>')
    return s


def flask():
    s = Svg(30, 36)
    s.add('<rect x="11" y="2" width="8" height="10" rx="2" fill="#c58b52" stroke="%s" stroke-width="2.5"/>' % OUT)
    s.add('<path d="M12 11 L12 15 Q3 20 4 27 Q6 34 15 34 Q24 34 26 27 Q27 20 18 15 L18 11 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (s.grad("#c9ff7a", "#48b52a"), OUT))
    s.add('<ellipse cx="11" cy="23" rx="3" ry="5" fill="#fff" opacity="0.6"/>')
    return s


def stone_ball():
    s = Svg(30, 30)
    s.add('<circle cx="15" cy="15" r="12" fill="%s" stroke="%s" stroke-width="3.5"/>' % (s.grad("#9a9287", "#5a534b"), OUT))
    s.add('<circle cx="11" cy="11" r="4" fill="#fff" opacity="0.35"/>')
    s.add('<path d="M14 20 l4 -3 l3 2" fill="none" stroke="#4a443d" stroke-width="1.5"/>')
    return s


def magic_bolt():
    s = Svg(40, 40)
    s.add('<circle cx="20" cy="20" r="19" fill="%s"/>' % s.radial("#ffffff", "#b36bff", 0.9, 0))
    s.add('<circle cx="20" cy="20" r="8" fill="#f3e6ff" stroke="#7b3fd1" stroke-width="2.5"/>')
    for a in (0, 72, 144, 216, 288):
        x, y = 20 + 13 * math.cos(math.radians(a)), 20 + 13 * math.sin(math.radians(a))
        s.add('<circle cx="%.1f" cy="%.1f" r="2" fill="#fff"/>' % (x, y))
    return s


# ---- ground marks and effects ---------------------------------------------------------------

def bow_detail():
    """An arrow stuck in the ground (drawn pointing right, turned like the arrow that fell)."""
    s = Svg(48, 20)
    s.add('<ellipse cx="36" cy="12" rx="8" ry="4" fill="#5a3a1e" opacity="0.5"/>')
    s.add('<line x1="4" y1="10" x2="36" y2="10" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % OUT)
    s.add('<line x1="4" y1="10" x2="36" y2="10" stroke="#c58b52" stroke-width="2.5" stroke-linecap="round"/>')
    s.add('<polygon points="1,5 10,10 1,15 4,10" fill="#f4f1e6" stroke="%s" stroke-width="2"/>' % OUT)
    return s


def crack_hole():
    s = Svg(110, 64)
    s.add('<ellipse cx="55" cy="34" rx="40" ry="18" fill="#3a2418" opacity="0.45"/>')
    s.add('<ellipse cx="55" cy="33" rx="24" ry="10" fill="#2a1a10" opacity="0.75"/>')
    for a, l in ((0, 50), (35, 38), (80, 26), (150, 44), (200, 40), (250, 24), (300, 34), (340, 46)):
        x1, y1 = 55 + l * math.cos(math.radians(a)), 33 + l * 0.45 * math.sin(math.radians(a))
        xm, ym = 55 + l * 0.55 * math.cos(math.radians(a + 10)), 33 + l * 0.25 * math.sin(math.radians(a + 10))
        s.add('<polyline points="55,33 %.1f,%.1f %.1f,%.1f" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round" opacity="0.85"/>' % (xm, ym, x1, y1, OUT))
    for x, y in ((22, 20), (88, 46), (92, 18), (18, 46)):
        s.add('<circle cx="%d" cy="%d" r="3.5" fill="#8d8377" stroke="%s" stroke-width="1.5"/>' % (x, y, OUT))
    return s


def explosion(k, n, size=140, core="#fff6b0", mid="#ffb33a", outer="#e8533a", smoke="#6b5c50"):
    """Frame k of n of a burst: a bright core that swells, flames, then smoke that fades."""
    s = Svg(size, size)
    t = k / (n - 1)
    c = size / 2
    r = size * (0.18 + 0.30 * math.sqrt(t))
    if t > 0.35:
        sm = (t - 0.35) / 0.65
        for i in range(6):
            a = math.radians(i * 60 + 20)
            s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f" stroke="%s" stroke-width="3" stroke-opacity="%.2f"/>'
                  % (c + r * 0.75 * math.cos(a), c + r * 0.6 * math.sin(a) - 8 * sm, r * 0.42, smoke, 0.85 * (1 - sm), OUT, 0.6 * (1 - sm)))
    if t < 0.85:
        f = 1 - t / 0.85
        spikes = []
        for i in range(16):
            a = math.radians(i * 22.5)
            rr = r * (1.0 if i % 2 == 0 else 0.68)
            spikes.append((c + rr * math.cos(a), c + rr * math.sin(a)))
        s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round" opacity="%.2f"/>' % (pts(spikes), outer, OUT, min(1, f * 1.4)))
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>' % (c, c, r * 0.62, mid, min(1, f * 1.5)))
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>' % (c, c, r * 0.36, core, min(1, f * 1.6)))
    return s


def splash(k, n, size=130, light="#d6ff8a", dark="#46b52a"):
    """Frame k of n of a poison splash: drops fly out and a puddle spreads, then fades."""
    s = Svg(size, size)
    t = k / (n - 1)
    c = size / 2
    op = 1 - max(0, (t - 0.6) / 0.4)
    pr = size * (0.15 + 0.25 * t)
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3.5" opacity="%.2f"/>' % (c, c + 14, pr, pr * 0.45, s.grad(light, dark), OUT, op))
    for i in range(8):
        a = math.radians(i * 45 + 12)
        d = size * 0.1 + size * 0.32 * t
        x, y = c + d * math.cos(a), c + 4 + d * 0.7 * math.sin(a) - 22 * math.sin(math.pi * t)
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2.5" opacity="%.2f"/>' % (x, y, 7 - 4 * t, light, OUT, op))
    if t < 0.5:
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>' % (c, c, size * 0.2 * (1 - t), s.radial("#f4ffd0", light, 0.9, 0), 1 - 2 * t))
    return s


def smoke(k, n, size=150):
    """Frame k of n of a puff of smoke (building and upgrading)."""
    s = Svg(size, size)
    t = k / (n - 1)
    c = size / 2
    op = 0.95 * (1 - t * 0.85)
    for i in range(7):
        a = math.radians(i * 51 + 10)
        d = size * (0.08 + 0.26 * t)
        r = size * (0.12 + 0.1 * t)
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3" opacity="%.2f"/>'
              % (c + d * math.cos(a), c + 10 + d * 0.55 * math.sin(a) - 14 * t, r, s.grad("#ffffff", "#cfc6bd"), OUT, op))
    return s


def muzzle_flash():
    """A gun's flash, pointing right (turned for the other directions)."""
    s = Svg(60, 36)
    s.add('<polygon points="%s" fill="#ffb33a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
          % (pts([(2, 18), (20, 6), (26, 12), (58, 18), (26, 24), (20, 30)]), OUT))
    s.add('<polygon points="%s" fill="#fff6b0"/>' % pts([(8, 18), (22, 11), (42, 18), (22, 25)]))
    return s


def thunder_flash():
    """The lightning strike on the enemy: a bolt from above and a burst of light."""
    s = Svg(80, 120)
    s.add('<ellipse cx="40" cy="100" rx="36" ry="16" fill="%s"/>' % s.radial("#ffffff", "#46b8f0", 0.9, 0))
    s.add('<polygon points="%s" fill="#e8fbff" stroke="#2f7fc0" stroke-width="3" stroke-linejoin="round"/>'
          % pts([(46, 0), (26, 46), (40, 48), (24, 100), (58, 40), (44, 38), (60, 0)]))
    return s


def blood(k, n, size=60):
    s = Svg(size, size)
    t = k / (n - 1)
    c = size / 2
    op = 1 - t
    for i in range(6):
        a = math.radians(i * 60 + 25)
        d = 6 + 18 * t
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#d8283a" stroke="%s" stroke-width="2" opacity="%.2f"/>' % (c + d * math.cos(a), c + d * math.sin(a), 5 - 2 * t, OUT, op))
    s.add('<polygon points="%s" fill="#fff6b0" opacity="%.2f"/>' % (pts([(c, c - 10), (c + 4, c), (c, c + 10), (c - 4, c)]), max(0, 1 - 2 * t)))
    return s


def blood_mark():
    s = Svg(80, 44)
    s.add('<path d="M14 24 q2 -14 18 -12 q8 -10 20 -2 q16 -2 14 12 q6 10 -10 12 q-10 8 -22 2 q-20 4 -20 -12 z" fill="#9c1e2a" stroke="%s" stroke-width="2.5" opacity="0.8"/>' % OUT)
    s.add('<circle cx="70" cy="12" r="3" fill="#9c1e2a"/><circle cx="8" cy="34" r="2.5" fill="#9c1e2a"/>')
    return s


def freeze_block():
    s = Svg(110, 120)
    s.add('<polygon points="%s" fill="%s" stroke="#2f7fc0" stroke-width="4" stroke-linejoin="round" opacity="0.82"/>'
          % (pts([(20, 110), (10, 60), (30, 18), (60, 6), (92, 24), (102, 70), (88, 112)]), s.grad("#e8fbff", "#7fd0ff")))
    s.add('<polyline points="30,18 48,60 20,110" fill="none" stroke="#fff" stroke-width="3" opacity="0.8"/>')
    s.add('<polyline points="60,6 62,58 88,112" fill="none" stroke="#bfeaff" stroke-width="3" opacity="0.8"/>')
    s.add('<polygon points="36,30 44,26 40,52" fill="#fff" opacity="0.85"/>')
    return s


def fire_from_sky(k, n):
    """Frame k of n: a fireball falls onto the ground and bursts."""
    size = 160
    s = Svg(size, 240)
    t = k / (n - 1)
    if t < 0.5:
        y = 20 + 300 * t
        s.add('<path d="M80 %.1f q-30 -40 0 -80 q30 40 0 80 z" fill="%s" opacity="0.8"/>' % (y - 10, s.grad("#fff3a0", "#ff7a1a")))
        s.add('<circle cx="80" cy="%.1f" r="22" fill="#ffb33a" stroke="%s" stroke-width="4"/>' % (y, OUT))
        s.add('<circle cx="80" cy="%.1f" r="11" fill="#fff6b0"/>' % y)
    else:
        e = explosion(int((t - 0.5) / 0.5 * 5), 6, size)
        s.defs += e.defs
        s.add('<g transform="translate(0 80)">%s</g>' % "".join(e.body))
    return s


def light_circle(color, edge):
    s = Svg(200, 200)
    s.add('<circle cx="100" cy="100" r="96" fill="%s"/>' % s.radial(color, edge, 0.85, 0))
    s.add('<circle cx="100" cy="100" r="70" fill="none" stroke="#fff" stroke-width="4" opacity="0.6"/>')
    return s


def hit_mark(kind):
    """The little mark that pops up where an enemy falls: a comic burst with a picture."""
    w, h = 120, 84
    s = Svg(w, h)
    burst = []
    for i in range(18):
        a = math.radians(i * 20)
        rr = 52 if i % 2 == 0 else 38
        burst.append((w / 2 + rr * math.cos(a), h / 2 + rr * 0.66 * math.sin(a)))
    s.add('<polygon points="%s" fill="#000" opacity="0.22" transform="translate(0 5)"/>' % pts(burst))
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (pts(burst), s.grad("#fff3a0", "#ffd23a"), OUT))
    cx, cy = w / 2, h / 2
    if kind == 0:  # a skull
        s.add('<path d="M%.1f %.1f a16 15 0 1 1 32 0 l0 8 l-6 0 l0 6 l-20 0 l0 -6 l-6 0 z" fill="#ffffff" stroke="%s" stroke-width="4"/>' % (cx - 16, cy - 2, OUT))
        s.add('<circle cx="%.1f" cy="%.1f" r="4.5" fill="%s"/><circle cx="%.1f" cy="%.1f" r="4.5" fill="%s"/>' % (cx - 7, cy - 2, OUT, cx + 7, cy - 2, OUT))
    elif kind == 1:  # three little stars
        for dx, dy, r in ((-18, 4, 9), (0, -8, 12), (18, 4, 9)):
            p = []
            for k in range(10):
                a = math.radians(-90 + k * 36)
                rr = r if k % 2 == 0 else r * 0.45
                p.append((cx + dx + rr * math.cos(a), cy + dy + rr * math.sin(a)))
            s.add('<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (pts(p), OUT))
    elif kind == 2:  # a swirl of daze
        s.add('<path d="M%.1f %.1f a14 10 0 1 1 -10 -12 a8 6 0 1 1 10 6" fill="none" stroke="#6f5bd8" stroke-width="5"/>' % (cx + 6, cy + 8))
    else:  # a crossed bone
        for ang in (35, -35):
            s.add('<g transform="rotate(%d %.1f %.1f)"><rect x="%.1f" y="%.1f" width="40" height="9" rx="4" fill="#ffffff" stroke="%s" stroke-width="3"/>'
                  '<circle cx="%.1f" cy="%.1f" r="5" fill="#ffffff" stroke="%s" stroke-width="3"/><circle cx="%.1f" cy="%.1f" r="5" fill="#ffffff" stroke="%s" stroke-width="3"/></g>'
                  % (ang, cx, cy, cx - 20, cy - 4.5, OUT, cx - 22, cy - 5, OUT, cx + 22, cy + 5, OUT))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="14" ry="6" fill="#fff" opacity="0.45" transform="rotate(-20 %.1f %.1f)"/>' % (cx - 28, cy - 16, cx - 28, cy - 16))
    return s


def coin_gift():
    s = Svg(120, 70)
    for i, dx in enumerate((-18, 0, 18)):
        cx, cy = 40 + dx, 40 - 6 * (i % 2)
        s.add('<circle cx="%d" cy="%d" r="17" fill="%s" stroke="%s" stroke-width="4"/>' % (cx, cy, s.grad("#fff3a0", "#ffd23a"), OUT))
        s.add('<circle cx="%d" cy="%d" r="10" fill="none" stroke="#d08a10" stroke-width="3"/>' % (cx, cy))
    for x, y, r in ((86, 20, 7), (100, 44, 5), (76, 54, 4)):  # sparkles
        s.add('<polygon points="%s" fill="#ffffff" stroke="#e0920e" stroke-width="2"/>'
              % pts([(x, y - r), (x + r * 0.35, y - r * 0.35), (x + r, y), (x + r * 0.35, y + r * 0.35),
                     (x, y + r), (x - r * 0.35, y + r * 0.35), (x - r, y), (x - r * 0.35, y - r * 0.35)]))
    return s


# The icon of a kind is named after its member ("Towers/tower_archer_icon").
KIND_OF_ART = {"archer": "tower_archer", "gunner": "tower_gunmen", "magic": "tower_magic", "poison": "tower_poison",
               "rocket": "tower_rocket_laucher", "stone": "tower_cannonner", "thunder": "tower_thunder"}


def main():
    kinds = {"archer": tower_archer, "gunner": tower_gunner, "magic": tower_magic, "poison": tower_poison,
             "rocket": tower_rocket, "stone": tower_stone, "thunder": tower_thunder}
    for name, fn in kinds.items():
        for level in range(4):
            save(TOWERS, "%s_%d" % (name, level + 1), fn(level))
        save(TOWERS, "%s_icon" % KIND_OF_ART[name], tower_icon(fn))
    save(TOWERS, "archer_figure_normal", archer_figure(False))
    save(TOWERS, "archer_figure_attack", archer_figure(True))
    save(TOWERS, "witch_normal", witch(False))
    save(TOWERS, "witch_attack", witch(True))
    for k in range(8):
        save(TOWERS, "glow_level4_%d" % k, glow_level4(k, 8))
    save(TOWERS, "range_circle", range_circle())
    for look in SPOT_LOOKS:
        save(TOWERS, "spot_" + look, build_spot(look))
    for n in range(1, 5):
        save(TOWERS, "level_%d" % n, level_stars(n))

    save(EFFECTS, "arrow", arrow())
    save(EFFECTS, "rocket", rocket())
    save(EFFECTS, "flask", flask())
    save(EFFECTS, "stone", stone_ball())
    save(EFFECTS, "magic_bolt", magic_bolt())
    save(EFFECTS, "bow_detail", bow_detail())
    save(EFFECTS, "crack_hole", crack_hole())
    save(EFFECTS, "muzzle_flash", muzzle_flash())
    save(EFFECTS, "thunder_flash", thunder_flash())
    save(EFFECTS, "blood_mark", blood_mark())
    save(EFFECTS, "freeze", freeze_block())
    save(EFFECTS, "light_freeze", light_circle("#e8fbff", "#46b8f0"))
    save(EFFECTS, "light_hero", light_circle("#fff6b0", "#ffb81f"))
    save(EFFECTS, "coin_gift", coin_gift())
    for i in range(4):
        save(EFFECTS, "fall_mark_%d" % i, hit_mark(i))
    for k in range(6):
        save(EFFECTS, "explosion_%d" % k, explosion(k, 6))
        save(EFFECTS, "poison_splash_%d" % k, splash(k, 6))
        save(EFFECTS, "smoke_%d" % k, smoke(k, 6))
        save(EFFECTS, "mine_%d" % k, explosion(k, 6, 200, "#ffffff", "#ffd23a", "#c23a22"))
    for k in range(4):
        save(EFFECTS, "blood_%d" % k, blood(k, 4))
    for k in range(8):
        save(EFFECTS, "fire_sky_%d" % k, fire_from_sky(k, 8))


if __name__ == "__main__":
    main()
