#!/usr/bin/env python3
"""Draws the battle tutorial's pictures (tutorial_1.svg ... tutorial_5.svg) from the game's own
art: the towers, the board buttons, the price pills, the wave mark and the HUD controls are
copied in from their drawings under assets/Art, laid out as the battle lays them out (the ring
of buy buttons round the spot, upgrade above and sell below the tower, the information board
beside it), at 0.6 of their size on the battle screen. Prices are the tower table's.

The pictures carry no words (house rule): each ends in a wooden banner that the tutorial popup
writes the picture's sentence on, in the player's language.
Run it again after changing a picture or the art it copies: python3 tools/art/make_tutorial.py"""
import json
import math
import os
import re
import struct

W, H = 1200, 675
K = 0.6  # picture pixels per pixel of the battle screen; a picture that shows a board closer sets its own
INK = "#3a2418"
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "Art")
OUT = os.path.join(ART, "Tutorial")
FONT = "Comic Neue"

# The buy board's kinds in the order of its ring (tools/content/make_tower_templates.py), with
# their drawings.
BUY_KINDS = [("tower_archer", "archer"), ("tower_cannonner", "stone"), ("tower_magic", "magic"),
             ("tower_gunmen", "gunner"), ("tower_poison", "poison"), ("tower_rocket_laucher", "rocket"),
             ("tower_thunder", "thunder")]
RING = 250      # battle pixels from a spot to its buy buttons
BUTTON = (150 * 0.9, 176 * 0.9)


class Picture:
    def __init__(self):
        self.defs = []
        self.body = []
        self.copies = 0

    def add(self, s):
        self.body.append(s)

    def copy(self, name, x, y, w=None, h=None, opacity=None):
        """Copies the drawing Art/<name>.svg with its top-left at (x, y), scaled to w x h (one
        of them may be left out to keep its shape)."""
        with open(os.path.join(ART, name + ".svg")) as f:
            src = f.read()
        vw, vh = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', src).groups())
        self.copies += 1
        tag = "c%d" % self.copies
        inner = src[src.index(">", src.index("<svg")) + 1:src.rindex("</svg>")]
        inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (tag, m.group(1)), inner)
        inner = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s_%s)' % (tag, m.group(1)), inner)
        defs = re.search(r"<defs>(.*?)</defs>", inner, re.S)
        if defs:
            self.defs.append(defs.group(1))
            inner = inner.replace(defs.group(0), "")
        sx = (w / vw) if w else (h / vh)
        sy = (h / vh) if h else sx
        op = ' opacity="%.2f"' % opacity if opacity is not None else ""
        self.add('<g transform="translate(%.1f %.1f) scale(%.4f %.4f)"%s>%s</g>' % (x, y, sx, sy, op, inner))
        return vw * sx, vh * sy

    def centred(self, name, cx, cy, w=None, h=None, opacity=None):
        """Copies a drawing centred on (cx, cy), fitted inside w x h with its shape kept."""
        with open(os.path.join(ART, name + ".svg")) as f:
            vw, vh = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', f.read()).groups())
        s = min(w / vw if w else 1e9, h / vh if h else 1e9)
        self.copy(name, cx - vw * s / 2, cy - vh * s / 2, vw * s, vh * s, opacity)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                'stroke-linejoin="round" stroke-linecap="round"><defs>%s%s</defs>%s'
                '<rect x="3" y="3" width="%d" height="%d" rx="34" fill="none" stroke="%s" stroke-width="6"/></svg>\n'
                % (W, H, W, H, DEFS, "".join(self.defs), "".join(self.body), W - 6, H - 6, INK))


DEFS = ('<radialGradient id="ground" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="#7fd04f"/>'
        '<stop offset="1" stop-color="#5cc531"/></radialGradient>'
        '<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e0a066"/>'
        '<stop offset="1" stop-color="#c27a3e"/></linearGradient>'
        '<clipPath id="frame"><rect x="0" y="0" width="%d" height="%d" rx="36"/></clipPath>' % (W, H))


# ---- the tower table's prices (as core/config/tower_data.cpp reckons them, in single floats) --

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def tower_table():
    with open(os.path.join(ROOT, "assets", "config", "towers.json")) as f:
        table = json.load(f)
    rows = next(v for v in table.values() if isinstance(v, list)) if isinstance(table, dict) else table
    return {r["eTower"]: r for r in rows}


TABLE = tower_table()


def price_to_build(kind, level=0):
    r = TABLE[kind]
    rate = f32(r["LIST_FIRE_RATE"][level])
    per_second = f32(1.0 / rate) if rate else 0.0
    p = (r["NUMBER_OF_BULLET"][level] * r["LIST_DAMAGE"][level] + int(f32(f32(r["LIST_RANGE"][level]) * 15))
         + int(f32(per_second * 20)))
    return r["iBasePriceToBuild"] + p


def price_to_upgrade(kind, level):
    return int(f32([0.9, 1.5, 2.0, 1.2][level] * price_to_build(kind, level)))


def price_to_sell(kind, level):
    return int(f32(price_to_build(kind, level) * 0.45))


def stats(kind, level):
    """The information board's numbers: range, seconds between attacks, damage of an attack."""
    r = TABLE[kind]
    return ["%g" % r["LIST_RANGE"][level], "%g" % r["LIST_FIRE_RATE"][level],
            str(r["LIST_DAMAGE"][level] * r["NUMBER_OF_BULLET"][level])]


# ---- the battlefield, as the maps draw it (tools/mapgen/mapgen.cpp) ---------------------------


def meadow(pic, road, trees):
    pic.add('<g clip-path="url(#frame)"><rect width="%d" height="%d" fill="url(#ground)"/>' % (W, H))
    for x, y, rx, light in [(180, 120, 150, 1), (900, 90, 200, 0), (620, 520, 220, 1), (1080, 430, 160, 0),
                            (300, 560, 170, 0)]:
        pic.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" opacity="0.28"/>'
                % (x, y, rx, rx * 0.45, "#a6ec62" if light else "#4f9e35"))
    w = 170 * K
    pic.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f"/>' % (road, INK, w + 12 * K))
    pic.add('<path d="%s" fill="none" stroke="#e2b56c" stroke-width="%.1f"/>' % (road, w))
    pic.add('<path d="%s" fill="none" stroke="#f1d08e" stroke-width="%.1f" opacity="0.55"/>' % (road, w / 2))
    for x, y, s in trees:
        tree(pic, x, y, s)
    pic.add("</g>")


def tree(pic, x, y, s):
    s *= K
    pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000" opacity="0.22"/>' % (x + 6 * s, y, 38 * s, 12 * s))
    pic.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#7a5332" stroke="%s" stroke-width="%.1f"/>'
            % (x - 6 * s, y - 34 * s, 12 * s, 34 * s, 4 * s, INK, 3 * s))
    pic.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#3f9a28" stroke="%s" stroke-width="%.1f"/>' % (x, y - 68 * s, 40 * s, INK, 4 * s))
    pic.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#5cc531"/>' % (x - 12 * s, y - 80 * s, 22 * s))
    pic.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff" opacity="0.25"/>' % (x - 18 * s, y - 88 * s, 8 * s))


def pad(pic, x, y):
    """A build spot: the stone pad every map paints under it."""
    k = K
    pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000" opacity="0.22"/>' % (x, y + 7 * k, 74 * k, 48 * k))
    pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#7a6a58" stroke="%s" stroke-width="%.1f"/>'
            % (x, y, 72 * k, 46 * k, INK, 5 * k))
    for i in range(14):
        a = i * math.pi / 7
        pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#b3ab9c" stroke="%s" stroke-width="%.1f"/>'
                % (x + 61 * k * math.cos(a), y + 38 * k * math.sin(a), 13 * k, 9 * k, INK, 2.5 * k))
    pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#d9c49a"/>' % (x, y, 47 * k, 28 * k))
    pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#fff" opacity="0.35"/>' % (x - 10 * k, y - 8 * k, 22 * k, 9 * k))


# ---- the game's pieces -----------------------------------------------------------------------

def tower(pic, art, level, x, y, scale=K):
    """A tower standing on the spot at (x, y), as its template stacks its drawings."""
    body_y = {"magic": 1.22, "thunder": 1.17}.get(art, 1.02)
    with open(os.path.join(ART, "Towers", "%s_%d.svg" % (art, level))) as f:
        vw, vh = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', f.read()).groups())
    pic.copy("Towers/%s_%d" % (art, level), x - vw * scale / 2, y - body_y * 100 * scale - vh * scale / 2, vw * scale, vh * scale)
    figure = {"archer": ("Towers/archer_figure_normal", 1.60), "magic": ("Towers/witch_normal", 1.75)}.get(art)
    if figure:
        name, fy = figure
        with open(os.path.join(ART, name + ".svg")) as f:
            fw, fh = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', f.read()).groups())
        pic.copy(name, x - fw * scale / 2, y - fy * 100 * scale - fh * scale / 2, fw * scale, fh * scale)


def number(pic, x, y, value, size, fill="#ffe45c", anchor="middle"):
    pic.add('<text x="%.1f" y="%.1f" font-family="%s" font-weight="bold" font-size="%.1f" text-anchor="%s" '
            'dominant-baseline="central" fill="%s" stroke="%s" stroke-width="%.1f" paint-order="stroke">%s</text>'
            % (x, y, FONT, size, anchor, fill, INK, size * 0.16, value))


def price_pill(pic, cx, cy, price, s):
    """The pill under a buy button: a coin and the price (132 x 42 on the button)."""
    pic.copy("UI/board", cx - 66 * s, cy - 21 * s, 132 * s, 42 * s)
    pic.copy("UI/coin", cx - 44 * s - 17 * s, cy - 17 * s, 34 * s, 34 * s)
    number(pic, cx + 14 * s, cy + 1 * s, price, 30 * s)


def buy_button(pic, kind, art, cx, cy):
    bw, bh = BUTTON[0] * K, BUTTON[1] * K
    pic.centred("Towers/%s_1" % art, cx, cy, bw, bh)
    price_pill(pic, cx, cy + 78 * 0.9 * K, price_to_build(kind), 0.9 * K)


def buy_ring(pic, x, y):
    """The buy board round the spot at (x, y): the first button straight above, the others
    clockwise, evenly round (battle/hud/board_layout)."""
    n = len(BUY_KINDS)
    spots = []
    for i, (kind, art) in enumerate(BUY_KINDS):
        a = math.radians(90 - 360.0 * i / n)
        bx, by = x + RING * K * math.cos(a), y - RING * K * math.sin(a)
        buy_button(pic, kind, art, bx, by)
        spots.append((bx, by))
    return spots


def action_button(pic, sprite, cx, cy, price):
    """Upgrade or sell: a medium button with a coin and the price on its face (260 x 100)."""
    s = K
    pic.copy(sprite, cx - 130 * s, cy - 50 * s, 260 * s, 100 * s)
    pic.copy("UI/coin", cx - 40 * s - 20 * s, cy - 6 * s - 20 * s, 40 * s, 40 * s)
    number(pic, cx + 30 * s, cy - 6 * s, price, 36 * s)


def info_board(pic, x, y, art, level, values):
    """The information board (420 x 300) with its top-left at (x, y): the tower's icon, its
    numbers and its level's stars; the name and the labels are text lines of the game, drawn
    here as their plain bars."""
    s = K
    pic.copy("UI/panel", x, y, 420 * s, 300 * s)
    pic.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#ffd23a" stroke="%s" stroke-width="2"/>'
            % (x + 120 * s, y + 24 * s, 180 * s, 22 * s, 11 * s, INK))
    pic.centred("Towers/%s_%d" % (art, level), x + 90 * s, y + 140 * s, 120 * s, 144 * s)
    for i, v in enumerate(values):
        ry = y + (110 + 40 * i) * s
        pic.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#8a6a52" opacity="0.55"/>'
                % (x + 175 * s, ry - 7 * s, 90 * s, 14 * s, 7 * s))
        number(pic, x + 285 * s, ry, v, 28 * s, "#ffffff", "start")
    pic.centred("Towers/level_%d" % level, x + 210 * s, y + 260 * s, 200 * s, 52 * s)


def range_circle(pic, x, y, world_range):
    r = world_range * 100 * K
    pic.centred("Towers/range_circle", x, y, 2 * r * 204 / 198, 2 * r * 204 / 198)


def goblin(pic, x, y, k=1.0, face=1):
    """A goblin of the first wave with its club, feet at (x, y)."""
    k *= K * 1.25
    f = face
    pic.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000" opacity="0.22"/>' % (x, y, 30 * k, 9 * k))
    pic.add('<path d="M%.1f %.1f l%.1f %.1f M%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="%.1f"/>'
            % (x - 9 * k, y, 0, -26 * k, x + 9 * k, y, 0, -26 * k, INK, 9 * k))
    pic.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="#6a3f8c" stroke="%s" stroke-width="%.1f"/>'
            % (x - 22 * k, y - 22 * k, x - 24 * k, y - 64 * k, x, y - 66 * k, x, y - 66 * k, x + 24 * k, y - 64 * k,
               x + 22 * k, y - 22 * k, INK, 4 * k))
    pic.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#7bc043" stroke="%s" stroke-width="%.1f"/>' % (x + 4 * k * f, y - 84 * k, 22 * k, INK, 4 * k))
    pic.add('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#7bc043" stroke="%s" stroke-width="%.1f"/>'
            % (x - 14 * k * f, y - 92 * k, x - 40 * k * f, y - 104 * k, x - 18 * k * f, y - 80 * k, INK, 3.5 * k))
    pic.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff" stroke="%s" stroke-width="%.1f"/>' % (x + 14 * k * f, y - 88 * k, 6 * k, INK, 2.5 * k))
    pic.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x + 16 * k * f, y - 88 * k, 2.6 * k, INK))
    pic.add('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f"/>' % (x + 16 * k * f, y - 50 * k, x + 40 * k * f, y - 76 * k, INK, 12 * k))
    pic.add('<path d="M%.1f %.1f L%.1f %.1f" stroke="#a8703c" stroke-width="%.1f"/>' % (x + 16 * k * f, y - 50 * k, x + 40 * k * f, y - 76 * k, 7 * k))
    pic.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="1.5" fill="#e8533a" stroke="%s" stroke-width="1.5"/>'
            % (x - 20 * k, y - 122 * k, 40 * k, 6 * k, INK))


def tap(pic, x, y):
    """A finger's touch: rings spreading from the point, and a pointing hand below it."""
    pic.add('<circle cx="%d" cy="%d" r="42" fill="none" stroke="#fff" stroke-width="6" opacity="0.55"/>'
            '<circle cx="%d" cy="%d" r="25" fill="none" stroke="#fff" stroke-width="7" opacity="0.85"/>' % (x, y, x, y))
    pic.add('<g transform="translate(%d %d) rotate(-20) scale(0.85)">'
            '<path d="M-12 4 V-70 Q0 -84 12 -70 V-34 Q24 -40 32 -30 Q44 -34 50 -22 Q62 -24 64 -10 V24 Q60 56 30 60 H0 '
            'Q-22 56 -34 30 L-48 0 Q-46 -14 -30 -8 Z" transform="translate(0 94)" fill="#fff8ec" stroke="%s" '
            'stroke-width="6"/></g>' % (x, y, INK))


def dotted_arrow(pic, x0, y0, x1, y1):
    pic.add('<path d="M%d %d L%d %d" stroke="#fff" stroke-width="10" stroke-dasharray="2 22"/>' % (x0, y0, x1 - 16, y1))
    pic.add('<path d="M%d %d l-28 -18 v36 Z" fill="#fff" stroke="%s" stroke-width="4"/>' % (x1, y1, INK))


def hud_board(pic, x, y, icon, value, w=300):
    """A HUD value board (300 x 96 on the battle screen) with its icon and value."""
    s = K
    pic.copy("UI/board", x, y, w * s, 96 * s)
    pic.copy(icon, x + 14 * s, y + 8 * s, 80 * s, 80 * s)
    number(pic, x + (w * 0.58) * s, y + 46 * s, value, 44 * s, "#ffffff")


def banner(pic):
    """The wooden strip the tutorial popup writes the picture's sentence on."""
    pic.add('<rect x="110" y="%d" width="%d" height="98" rx="26" fill="#000" opacity="0.25"/>' % (H - 122, W - 220))
    pic.add('<rect x="110" y="%d" width="%d" height="98" rx="26" fill="url(#wood)" stroke="%s" stroke-width="6"/>'
            % (H - 130, W - 220, INK))
    pic.add('<rect x="130" y="%d" width="%d" height="10" rx="5" fill="#fff" opacity="0.3"/>' % (H - 122, W - 260))


# ---- the five pictures -----------------------------------------------------------------------

def build_a_tower():
    global K
    K = 0.75
    pic = Picture()
    meadow(pic, "M-40 60 C300 50 520 160 700 230 C880 300 960 170 1240 170",
           [(1120, 540, 1.0), (760, 530, 0.9), (1100, 110, 0.8), (640, 80, 0.8)])
    spot = (300, 285)
    pad(pic, *spot)
    buttons = buy_ring(pic, *spot)
    tap(pic, int(buttons[0][0]) + 10, int(buttons[0][1]) + 30)
    dotted_arrow(pic, 560, 400, 760, 400)
    pad(pic, 930, 440)
    tower(pic, "archer", 1, 930, 440)
    banner(pic)
    return pic


def call_a_wave():
    global K
    K = 0.6
    pic = Picture()
    road = "M-40 260 C240 260 330 330 520 360 C760 400 900 300 1240 300"
    meadow(pic, road, [(140, 520, 1.0), (660, 150, 0.9), (1100, 520, 0.9), (1000, 120, 0.8)])
    pic.centred("Maps/wave_mark_skull", 110, 170, 104, 104)
    tap(pic, 110, 170)
    for i, (x, y) in enumerate([(250, 120), (300, 90), (350, 120)]):
        pic.centred("UI/coin", x, y - 10 * i % 20, 52, 52)
    number(pic, 420, 110, "+30", 46)
    goblin(pic, 360, 340, 1.0)
    goblin(pic, 520, 372, 1.0)
    goblin(pic, 690, 372, 1.0)
    pad(pic, 900, 460)
    tower(pic, "archer", 1, 900, 460)
    banner(pic)
    return pic


def upgrade_or_sell():
    global K
    K = 0.75
    pic = Picture()
    meadow(pic, "M-40 420 C260 420 380 470 620 470 C880 470 980 400 1240 400",
           [(1100, 130, 0.9), (140, 120, 0.9), (1140, 560, 0.8)])
    x, y = 360, 330
    kind, level = "tower_archer", 1  # an archers' tower at its second level
    pad(pic, x, y)
    range_circle(pic, x, y, TABLE[kind]["LIST_RANGE"][level])
    tower(pic, "archer", level + 1, x, y)
    # upgrade above the tower, sell below it, as the battle places them
    action_button(pic, "UI/button_medium_green", x, y - 280 * K, price_to_upgrade(kind, level))
    action_button(pic, "UI/button_medium_red", x, y + 178 * K, price_to_sell(kind, level))
    tap(pic, x + 60, y - 20)
    info_board(pic, 600, 110, "archer", level + 1, stats(kind, level))
    banner(pic)
    return pic


def speed_and_power_ups():
    global K
    K = 0.6
    pic = Picture()
    meadow(pic, "M-40 210 C300 210 500 170 700 210 C900 250 1000 210 1240 210",
           [(560, 520, 0.9), (1000, 520, 0.8), (860, 90, 0.8)])
    goblin(pic, 600, 240, 1.0)
    goblin(pic, 740, 240, 1.0)
    pic.centred("Effects/light_freeze", 670, 235, 280, 170, 0.9)
    # the speed button at the top right of the HUD
    pic.copy("UI/button_small_blue", 1010, 28, 112 * K * 1.4, 112 * K * 1.4)
    pic.centred("UI/speed", 1010 + 47, 28 + 44, 68 * K * 1.4, 68 * K * 1.4)
    tap(pic, 1057, 75)
    # the power-up button and its board at the bottom left
    pic.centred("PowerUps/button_main", 80, 390, 100, 100)
    pic.copy("UI/panel", 150, 335, 460, 110)
    for i, art in enumerate(["soldier", "freeze", "fire", "mine", "poison"]):
        cx = 200 + i * 90
        pic.centred("PowerUps/button_" + art, cx, 390, 80, 80)
        pic.centred("PowerUps/stock_badge", cx + 27, 417, 34, 34)
        number(pic, cx + 27, 417, "2", 20, "#ffffff")
    tap(pic, 290, 390)
    pic.add('<path d="M330 340 Q420 250 560 240" fill="none" stroke="#fff" stroke-width="8" stroke-dasharray="2 20"/>')
    banner(pic)
    return pic


def guard_the_hearts():
    global K
    K = 0.8
    pic = Picture()
    meadow(pic, "M-40 330 C300 330 700 300 1240 300", [(160, 520, 1.0), (620, 140, 0.9), (420, 540, 0.9), (980, 520, 0.8)])
    hud_board(pic, 30, 24, "UI/heart", "19")
    goblin(pic, 1150, 330, 0.85)
    goblin(pic, 930, 330, 0.8)
    goblin(pic, 740, 336, 0.8)
    pic.centred("UI/heart", 1050, 160, 96, 96)
    number(pic, 1125, 165, "-1", 54, "#ff6a6a")
    pic.add('<path d="M1000 190 Q520 120 230 60" fill="none" stroke="#fff" stroke-width="8" stroke-dasharray="2 20"/>')
    banner(pic)
    return pic


PICTURES = {"tutorial_1": build_a_tower, "tutorial_2": call_a_wave, "tutorial_3": upgrade_or_sell,
            "tutorial_4": speed_and_power_ups, "tutorial_5": guard_the_hearts}

if __name__ == "__main__":
    for name, draw in PICTURES.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(draw().text())
