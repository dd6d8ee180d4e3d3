#!/usr/bin/env python3
"""Draws the battle tutorial's pictures (tutorial_1.svg ... tutorial_5.svg) in the house style:
dark brown outlines, round joins, soft gloss, a meadow with a sandy road, and a wooden caption
banner. Run it again after changing a picture: python3 tools/art/make_tutorial.py"""
import os

W, H = 1200, 675
INK = "#3a2418"
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "Tutorial")

DEFS = f"""<defs>
 <linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9bd65a"/><stop offset="1" stop-color="#6cb23c"/></linearGradient>
 <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e0a066"/><stop offset="1" stop-color="#c27a3e"/></linearGradient>
 <linearGradient id="roof" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7a5c"/><stop offset="1" stop-color="#d8432e"/></linearGradient>
 <linearGradient id="stone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9d2c4"/><stop offset="1" stop-color="#a99d8a"/></linearGradient>
 <linearGradient id="coin" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe27a"/><stop offset="1" stop-color="#f2a92a"/></linearGradient>
 <linearGradient id="btnGreen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8ee05a"/><stop offset="1" stop-color="#46a52c"/></linearGradient>
 <linearGradient id="btnBlue" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc8ff"/><stop offset="1" stop-color="#2f82d8"/></linearGradient>
 <linearGradient id="btnRed" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff8a7a"/><stop offset="1" stop-color="#d83a30"/></linearGradient>
 <linearGradient id="heart" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff8a94"/><stop offset="1" stop-color="#ff3f52"/></linearGradient>
</defs>"""


TREES = [(90, 90, 34), (1110, 120, 40), (160, 470, 28), (1040, 430, 30), (620, 70, 24)]


def meadow(road, trees=TREES):
    s = [f'<rect x="0" y="0" width="{W}" height="{H}" rx="36" fill="url(#grass)"/>']
    for x, y, r in trees:
        s.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5a9e32" stroke="{INK}" stroke-width="4"/>'
                 f'<circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.35:.0f}" r="{r * 0.3:.0f}" fill="#fff" opacity="0.25"/>')
    s.append(f'<path d="{road}" fill="none" stroke="{INK}" stroke-width="92" stroke-linecap="round" stroke-linejoin="round"/>')
    s.append(f'<path d="{road}" fill="none" stroke="#e9c57e" stroke-width="80" stroke-linecap="round" stroke-linejoin="round"/>')
    s.append(f'<path d="{road}" fill="none" stroke="#f6dea6" stroke-width="26" stroke-linecap="round" stroke-linejoin="round" opacity="0.7"/>')
    return "".join(s)


def banner(text):
    return (f'<rect x="110" y="{H - 122}" width="{W - 220}" height="98" rx="26" fill="#000" opacity="0.25"/>'
            f'<rect x="110" y="{H - 130}" width="{W - 220}" height="98" rx="26" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="130" y="{H - 122}" width="{W - 260}" height="10" rx="5" fill="#fff" opacity="0.3"/>'
            f'<text x="{W / 2}" y="{H - 68}" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" '
            f'fill="#fff" stroke="{INK}" stroke-width="7" paint-order="stroke" stroke-linejoin="round">{text}</text>')


def spot(x, y):
    return (f'<ellipse cx="{x}" cy="{y + 8}" rx="74" ry="38" fill="#000" opacity="0.2"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="74" ry="38" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{x}" cy="{y - 4}" rx="48" ry="22" fill="#8f826f" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{x - 14} {y - 4} h28 M{x} {y - 16} v24" stroke="#fff3d6" stroke-width="7" stroke-linecap="round"/>')


def tower(x, y, k=1.0):
    def p(dx, dy):
        return f"{x + dx * k:.1f} {y + dy * k:.1f}"
    return (f'<ellipse cx="{x}" cy="{y + 6 * k}" rx="{70 * k}" ry="{24 * k}" fill="#000" opacity="0.22"/>'
            f'<path d="M{p(-52, 0)} L{p(-42, -120)} L{p(42, -120)} L{p(52, 0)} Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M{p(-40, -40)} H{p(40, -40)[:-0]}" stroke="{INK}" stroke-width="3" opacity="0.5"/>'
            f'<rect x="{x - 14 * k}" y="{y - 78 * k}" width="{28 * k}" height="{40 * k}" rx="{12 * k}" fill="{INK}"/>'
            f'<path d="M{p(-64, -118)} L{p(0, -190)} L{p(64, -118)} Z" fill="url(#roof)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M{p(-30, -130)} L{p(0, -168)}" stroke="#fff" stroke-width="{6 * k}" stroke-linecap="round" opacity="0.45"/>'
            f'<path d="M{p(0, -190)} L{p(0, -222)} L{p(30, -212)} L{p(0, -202)}" fill="#ffd23a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def goblin(x, y, k=1.0):
    return (f'<ellipse cx="{x}" cy="{y + 30 * k}" rx="{34 * k}" ry="{10 * k}" fill="#000" opacity="0.22"/>'
            f'<path d="M{x - 30 * k} {y + 28 * k} Q{x - 34 * k} {y - 30 * k} {x} {y - 34 * k} Q{x + 34 * k} {y - 30 * k} {x + 30 * k} {y + 28 * k} Z" '
            f'fill="#7bc043" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M{x - 26 * k} {y - 14 * k} L{x - 52 * k} {y - 28 * k} L{x - 28 * k} {y - 2 * k} Z M{x + 26 * k} {y - 14 * k} L{x + 52 * k} {y - 28 * k} L{x + 28 * k} {y - 2 * k} Z" '
            f'fill="#7bc043" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="{x - 11 * k}" cy="{y - 8 * k}" r="{7 * k}" fill="#fff" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x + 11 * k}" cy="{y - 8 * k}" r="{7 * k}" fill="#fff" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x - 10 * k}" cy="{y - 7 * k}" r="{3 * k}" fill="{INK}"/><circle cx="{x + 12 * k}" cy="{y - 7 * k}" r="{3 * k}" fill="{INK}"/>'
            f'<path d="M{x - 10 * k} {y + 10 * k} Q{x} {y + 18 * k} {x + 10 * k} {y + 10 * k}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')


def coin(x, y, r=22):
    return (f'<circle cx="{x}" cy="{y + 3}" r="{r}" fill="#000" opacity="0.2"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#coin)" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.6:.1f}" fill="none" stroke="#c9821e" stroke-width="3"/>'
            f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.4:.1f}" r="{r * 0.22:.1f}" fill="#fff" opacity="0.7"/>')


def heart(x, y, k=1.0):
    d = "M48 86 C16 64 6 42 12 28 C18 12 38 10 48 26 C58 10 78 12 84 28 C90 42 80 64 48 86 Z"
    return (f'<g transform="translate({x - 48 * k} {y - 48 * k}) scale({k})">'
            f'<path d="{d}" fill="url(#heart)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<ellipse cx="29" cy="30" rx="9" ry="6" fill="#fff" opacity="0.7" transform="rotate(-35 29 30)"/></g>')


def tap(x, y):
    """A finger's touch: rings spreading from the point, and a pointing hand above it."""
    return (f'<circle cx="{x}" cy="{y}" r="46" fill="none" stroke="#fff" stroke-width="6" opacity="0.55"/>'
            f'<circle cx="{x}" cy="{y}" r="28" fill="none" stroke="#fff" stroke-width="7" opacity="0.85"/>'
            f'<g transform="translate({x} {y}) rotate(-20)">'
            f'<path d="M-12 4 V-70 Q0 -84 12 -70 V-34 Q24 -40 32 -30 Q44 -34 50 -22 Q62 -24 64 -10 V24 Q60 56 30 60 H0 Q-22 56 -34 30 L-48 0 Q-46 -14 -30 -8 Z" '
            f'transform="translate(0 94)" fill="#fff8ec" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/></g>')


def skull_mark(x, y):
    return (f'<circle cx="{x}" cy="{y + 5}" r="50" fill="#000" opacity="0.22"/>'
            f'<circle cx="{x}" cy="{y}" r="50" fill="#5a3a2a" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="{x}" cy="{y}" r="40" fill="none" stroke="#ffd23a" stroke-width="6" stroke-dasharray="14 9"/>'
            f'<path d="M{x - 24} {y + 4} Q{x - 26} {y - 30} {x} {y - 30} Q{x + 26} {y - 30} {x + 24} {y + 4} L{x + 14} {y + 10} V{y + 22} H{x - 14} V{y + 10} Z" '
            f'fill="#fffaf0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="{x - 10}" cy="{y - 6}" r="7" fill="{INK}"/><circle cx="{x + 10}" cy="{y - 6}" r="7" fill="{INK}"/>'
            f'<path d="M{x - 6} {y + 14} V{y + 22} M{x} {y + 14} V{y + 22} M{x + 6} {y + 14} V{y + 22}" stroke="{INK}" stroke-width="3"/>')


def round_button(x, y, fill, glyph, r=40):
    return (f'<circle cx="{x}" cy="{y + 5}" r="{r}" fill="#000" opacity="0.25"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#{fill})" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{x}" cy="{y - r * 0.5:.0f}" rx="{r * 0.6:.0f}" ry="{r * 0.22:.0f}" fill="#fff" opacity="0.35"/>{glyph}')


def label(x, y, text, size=30, fill="#fff"):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" text-anchor="middle" '
            f'fill="{fill}" stroke="{INK}" stroke-width="6" paint-order="stroke" stroke-linejoin="round">{text}</text>')


def arrow_icon(x, y):  # an arrow for the archers' tower
    return (f'<path d="M{x - 18} {y + 18} L{x + 16} {y - 16}" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M{x + 20} {y - 20} L{x + 4} {y - 16} L{x + 16} {y - 4} Z" fill="#fff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def picture(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{DEFS}{body}'
            f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="34" fill="none" stroke="{INK}" stroke-width="6"/></svg>\n')


ROAD = "M-40 200 C260 200 300 420 600 420 C880 420 920 230 1240 230"

PICTURES = {
    # 1: touch a build spot, then pick a tower from the ring around it
    "tutorial_1": meadow(ROAD) + spot(420, 250)
    + "".join(round_button(420 + dx, 250 + dy, f, g, 38) + coin(420 + dx + 30, 250 + dy + 30, 13)
              for dx, dy, f, g in [(-130, -40, "btnGreen", arrow_icon(290, 210)),
                                   (0, -130, "btnBlue", f'<circle cx="420" cy="120" r="16" fill="#b48cff" stroke="{INK}" stroke-width="4"/>'),
                                   (130, -40, "btnRed", f'<circle cx="550" cy="210" r="16" fill="#4a4a4a" stroke="{INK}" stroke-width="4"/>')])
    + tap(420, 250) + spot(880, 335) + tower(880, 330) + label(880, 380, "BUILT!", 30)
    + f'<path d="M560 300 Q680 300 760 300" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round" stroke-dasharray="2 22"/>'
    + f'<path d="M770 300 l-28 -18 v36 Z" fill="#fff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    + banner("Touch a build spot, then pick a tower"),
    # 2: the skull mark calls the next wave early, for bonus coins
    "tutorial_2": meadow(ROAD) + skull_mark(120, 200) + tap(120, 200)
    + goblin(330, 250, 0.9) + goblin(440, 330, 0.9)
    + "".join(coin(x, y, 24) for x, y in [(250, 110), (310, 80), (370, 110)])
    + label(310, 170, "+ BONUS", 34, "#ffe27a")
    + tower(880, 360, 0.9)
    + banner("Touch the skull to call a wave early: bonus coins!"),
    # 3: touch a tower to upgrade it or sell it
    "tutorial_3": meadow(ROAD, [t for t in TREES if t[0] != 620]) + tower(600, 330, 1.1)
    + f'<circle cx="600" cy="250" r="170" fill="#fff" opacity="0.12" stroke="#fff" stroke-width="4" stroke-dasharray="16 12"/>'
    + round_button(470, 160, "btnGreen", f'<path d="M470 180 V140 M452 158 L470 138 L488 158" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>', 46)
    + label(470, 240, "UPGRADE", 28) + coin(510, 196, 14)
    + round_button(730, 160, "btnRed", coin(730, 160, 20), 46) + label(730, 240, "SELL", 28)
    + tap(600, 290)
    + banner("Touch a tower to upgrade it or to sell it"),
    # 4: the speed button and the power-ups
    "tutorial_4": meadow(ROAD, [(90, 90, 34), (1040, 430, 30), (620, 70, 24)]) + goblin(560, 410, 0.9) + goblin(680, 400, 0.9)
    + round_button(130, 420, "btnBlue", f'<path d="M106 400 L130 420 L106 440 Z M132 400 L156 420 L132 440 Z" fill="#fff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>', 52)
    + label(130, 350, "x2 SPEED", 28) + tap(130, 420)
    + f'<rect x="800" y="70" width="330" height="110" rx="24" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
    + "".join(round_button(860 + i * 105, 125, f, g, 38) for i, (f, g) in enumerate([
        ("btnBlue", f'<path d="M860 100 V150 M838 112 L882 138 M838 138 L882 112" stroke="#fff" stroke-width="7" stroke-linecap="round"/>'),
        ("btnRed", f'<path d="M965 150 Q940 130 958 100 Q962 118 972 112 Q966 96 980 88 Q992 120 978 150 Z" fill="#ffd23a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'),
        ("btnGreen", f'<path d="M1070 100 L1092 110 V130 Q1090 146 1070 152 Q1050 146 1048 130 V110 Z" fill="#fffaf0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')]))
    + label(965, 225, "POWER-UPS", 28)
    + f'<circle cx="620" cy="390" r="90" fill="#8fe0ff" opacity="0.35" stroke="#fff" stroke-width="5"/>'
    + f'<path d="M900 200 Q820 300 700 330" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" stroke-dasharray="2 20"/>'
    + banner("Speed up the battle, and touch a power-up"),
    # 5: an enemy that reaches the road's end takes a heart
    "tutorial_5": meadow("M-40 300 C300 300 600 300 1000 300", [(160, 470, 28), (620, 70, 24), (420, 480, 30)])
    + f'<path d="M1000 170 H1160 V430 H1000 Z" fill="url(#stone)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    + f'<path d="M1000 170 v-30 h30 v30 h30 v-30 h40 v30 h30 v-30 h30 v30" fill="url(#stone)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    + f'<path d="M1030 430 V320 Q1080 270 1130 320 V430 Z" fill="#5a3a2a" stroke="{INK}" stroke-width="5"/>'
    + goblin(930, 300, 1.1) + goblin(700, 300, 0.9)
    + heart(860, 160, 1.0) + label(950, 180, "-1", 48, "#ff6a6a")
    + "".join(heart(90 + i * 80, 90, 0.7) for i in range(3))
    + banner("Stop them! Every enemy at the end costs a heart"),
}

for name, body in PICTURES.items():
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(picture(body))
