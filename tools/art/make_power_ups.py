#!/usr/bin/env python3
"""Draws the power-up pieces of the battle, from the five icons beside this script.

Run from anywhere:  python3 tools/art/make_power_ups.py
It writes, under assets/Art/PowerUps/:
  button_<kind>.svg  the skill board's buttons (112 px): a gold ring around a disc in the
                     power-up's own colour, the icon on it; the big main icon shows the armed
                     one's button, so the colour and the icon tell at a glance what is armed
  button_main.svg    the big main icon when nothing is armed (128 px): the lightning bolt
  armed_ring.svg     the glowing ring around the main icon while a power-up is armed (168 px)
  stock_badge.svg    the red badge behind a button's stock (48 px)
  reach_ring.svg     a ring of one world unit radius (200 px), tinted and scaled by the touch
                     markers to the reach of each power-up
  fireball_0..3.svg  a falling fireball, head down, its flame trail above (rotated in play to
                     point along its path)
  mine_laid.svg      the mine lying on the road (0.8 world units wide)
  pond.svg           the poison pond (2.6 x 1.5 world units)
"""
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "PowerUps")
INK = "#3a2418"
KINDS = {  # kind: (icon, light, base, dark) of the disc
    "soldier": ("soldier", "#a6ec62", "#5cc531", "#2f8a1d"),
    "freeze": ("freeze", "#d4f3ff", "#5fc4f0", "#1f6fa8"),
    "fire": ("fire", "#ffb08a", "#e8533a", "#9e2a1c"),
    "mine": ("mine", "#c9ccd8", "#7d8194", "#3f4252"),
    "poison": ("poison", "#d6a8ff", "#8e4fd0", "#4e2386"),
}


def inner(svg_text):
    """The drawing of an svg document without its outer element, with its viewBox size."""
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', svg_text)
    body = re.sub(r"^.*?<svg[^>]*>", "", svg_text, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body, flags=re.S)
    return body, float(m.group(1)), float(m.group(2))


def nested(svg_text, x, y, size, prefix):
    body, w, h = inner(svg_text)
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), body)
    return '<svg x="%g" y="%g" width="%g" height="%g" viewBox="0 0 %g %g">%s</svg>' % (x, y, size, size, w, h, body)


def doc(w, h, body):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n' % (
        w, h, w, h, body)


def grad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def save(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def read(name):
    with open(os.path.join(OUT, name + ".svg")) as f:
        return f.read()


def button(kind):
    icon, light, base, dark = KINDS[kind]
    s = 112
    body = "<defs>%s%s</defs>" % (grad("ring", "#ffe27a", "#d8901c"), grad("disc", light, dark))
    body += '<circle cx="56" cy="61" r="50" fill="#000" opacity="0.22"/>'
    body += '<circle cx="56" cy="56" r="50" fill="url(#ring)" stroke="%s" stroke-width="5"/>' % INK
    body += '<circle cx="56" cy="56" r="38" fill="url(#disc)" stroke="%s" stroke-width="4"/>' % dark
    body += '<ellipse cx="40" cy="26" rx="14" ry="7" fill="#fff" opacity="0.45" transform="rotate(-25 40 26)"/>'
    body += nested(read(icon), 22, 22, 68, kind + "_")
    return doc(s, s, body)


def main_button():
    body = "<defs>%s</defs>" % grad("face", "#ffd66b", "#c0650f")
    body += '<circle cx="64" cy="70" r="56" fill="#000" opacity="0.22"/>'
    body += '<circle cx="64" cy="64" r="56" fill="url(#face)" stroke="%s" stroke-width="5"/>' % INK
    body += '<circle cx="64" cy="64" r="44" fill="none" stroke="#fff3a0" stroke-width="4" opacity="0.8"/>'
    body += '<ellipse cx="44" cy="30" rx="16" ry="8" fill="#fff" opacity="0.45" transform="rotate(-25 44 30)"/>'
    body += nested(read("../UI/power"), 24, 24, 80, "p_")
    return doc(128, 128, body)


def armed_ring():
    c = 84
    body = '<defs><radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0.62" stop-color="#fff3a0" stop-opacity="0"/>'
    body += '<stop offset="0.8" stop-color="#ffd23a" stop-opacity="0.85"/><stop offset="1" stop-color="#ffa62e" stop-opacity="0"/></radialGradient></defs>'
    body += '<circle cx="%d" cy="%d" r="82" fill="url(#glow)"/>' % (c, c)
    body += '<circle cx="%d" cy="%d" r="70" fill="none" stroke="%s" stroke-width="9"/>' % (c, c, INK)
    body += '<circle cx="%d" cy="%d" r="70" fill="none" stroke="#fff3a0" stroke-width="5" stroke-dasharray="16 9"/>' % (c, c)
    for i in range(8):  # sparks around the ring
        a = math.radians(i * 45 + 22.5)
        x, y = c + 78 * math.cos(a), c + 78 * math.sin(a)
        body += '<circle cx="%.1f" cy="%.1f" r="4" fill="#fffbe0" stroke="%s" stroke-width="2"/>' % (x, y, INK)
    return doc(168, 168, body)


def stock_badge():
    body = "<defs>%s</defs>" % grad("b", "#ff9a86", "#9e2a1c")
    body += '<circle cx="24" cy="26" r="19" fill="#000" opacity="0.22"/>'
    body += '<circle cx="24" cy="24" r="19" fill="url(#b)" stroke="%s" stroke-width="4"/>' % INK
    body += '<ellipse cx="17" cy="15" rx="6" ry="3" fill="#fff" opacity="0.5" transform="rotate(-25 17 15)"/>'
    return doc(48, 48, body)


def reach_ring():
    body = '<circle cx="100" cy="100" r="96" fill="#fff" opacity="0.18"/>'
    body += '<circle cx="100" cy="100" r="94" fill="none" stroke="#fff" stroke-width="6" stroke-dasharray="18 10"/>'
    body += '<circle cx="100" cy="100" r="10" fill="#fff" opacity="0.9"/>'
    return doc(200, 200, body)


def fireball(k):
    w, h = 80, 160
    flick = [0, 6, -4, 3][k]
    body = "<defs>%s%s</defs>" % (grad("tail", "#fff3a0", "#ff7a1a"), grad("core", "#ffe27a", "#ff7a1a"))
    # The trail, widest at the head, flickering.
    body += ('<path d="M40 %d Q%d 70 20 118 Q40 150 60 118 Q%d 70 40 %d Z" fill="url(#tail)" opacity="0.85"/>'
             % (6 + abs(flick), 28 + flick, 52 + flick, 6 + abs(flick)))
    body += '<path d="M40 40 Q34 90 30 120 Q40 136 50 120 Q46 90 40 40 Z" fill="#fff6b0" opacity="0.8"/>'
    body += '<circle cx="40" cy="128" r="22" fill="url(#core)" stroke="%s" stroke-width="4"/>' % INK
    body += '<circle cx="40" cy="132" r="10" fill="#fff6b0"/>'
    body += '<ellipse cx="32" cy="119" rx="6" ry="3" fill="#fff" opacity="0.55" transform="rotate(-25 32 119)"/>'
    return doc(w, h, body)


def mine_laid():
    body = "<defs>%s</defs>" % grad("m", "#8a8e9e", "#2f3240")
    body += '<ellipse cx="40" cy="50" rx="34" ry="8" fill="#000" opacity="0.25"/>'
    body += '<path d="M10 44 Q10 18 40 16 Q70 18 70 44 Z" fill="url(#m)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK
    body += '<rect x="6" y="40" width="68" height="9" rx="4" fill="#5a5e6e" stroke="%s" stroke-width="4"/>' % INK
    for x in (22, 40, 58):
        body += '<circle cx="%d" cy="30" r="3" fill="#c9ccd8"/>' % x
    body += '<rect x="34" y="6" width="12" height="12" rx="3" fill="#e8533a" stroke="%s" stroke-width="3"/>' % INK
    body += '<ellipse cx="28" cy="24" rx="8" ry="4" fill="#fff" opacity="0.35" transform="rotate(-20 28 24)"/>'
    return doc(80, 60, body)


def pond():
    w, h = 260, 150
    body = '<defs><radialGradient id="p" cx="0.45" cy="0.4" r="0.6"><stop offset="0" stop-color="#c8f27a"/>'
    body += '<stop offset="0.6" stop-color="#7ccf3a"/><stop offset="1" stop-color="#3f8a1f"/></radialGradient></defs>'
    blob = "M20 80 Q14 40 70 30 Q110 8 160 26 Q238 30 242 78 Q250 126 170 128 Q130 144 80 130 Q16 124 20 80 Z"
    body += '<path d="%s" fill="#000" opacity="0.22" transform="translate(0 7)"/>' % blob
    body += '<path d="%s" fill="url(#p)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (blob, INK)
    body += '<path d="M50 70 Q70 46 120 44" fill="none" stroke="#efffc0" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'
    for (x, y, r) in ((90, 84, 11), (150, 96, 8), (186, 70, 12), (124, 108, 6), (64, 100, 6)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="#b6ec5a" stroke="#2f6a16" stroke-width="3"/>' % (x, y, r)
        body += '<circle cx="%d" cy="%d" r="%d" fill="#fff" opacity="0.6"/>' % (x - r // 3, y - r // 3, max(2, r // 3))
    body += '<path d="M190 40 q8 -14 0 -26 M206 48 q8 -12 2 -22" fill="none" stroke="#8fd14f" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
    return doc(w, h, body)


for kind in KINDS:
    save("button_" + kind, button(kind))
save("button_main", main_button())
save("armed_ring", armed_ring())
save("stock_badge", stock_badge())
save("reach_ring", reach_ring())
for k in range(4):
    save("fireball_%d" % k, fireball(k))
save("mine_laid", mine_laid())
save("pond", pond())
