#!/usr/bin/env python3
"""Draws the reference book's small pictures as SVG: one 64 px icon per number of its board
(damage, attack speed, health, range, move speed, defense) and the light bulb of the tips.

Run from anywhere:  python3 tools/art/make_encyclopedia.py
House style (Art/STYLE.md): ink #3a2418 outline (4 px below 96 px) with round joins, light
from the top left, a gradient from a light top to a darker foot, a white gloss, a drop shadow.
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "Encyclopedia")
INK = "#3a2418"


def svg(size, shapes, grads):
    defs = "".join('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                   '<stop offset="1" stop-color="%s"/></linearGradient>' % g for g in grads)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'stroke-linejoin="round" stroke-linecap="round">\n<defs>%s</defs>\n%s\n</svg>\n'
            % (size, size, size, size, defs, "\n".join(shapes)))


def shadowed(path, fill, width=4, extra=""):
    return ['<path d="%s" fill="#000" opacity="0.22" transform="translate(0 5)"/>' % path,
            '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>' % (path, fill, INK, width, extra)]


ICONS = {
    "damage": (shadowed("M44 6 L56 8 L58 20 L28 48 L18 38 Z", "url(#steel)")
               + ['<path d="M12 36 L30 54 M16 50 L8 58" stroke="%s" stroke-width="9"/>' % INK,
                  '<path d="M12 36 L30 54" stroke="#c27a3e" stroke-width="5"/>',
                  '<path d="M16 50 L8 58" stroke="#7a4420" stroke-width="5"/>',
                  '<path d="M46 12 L26 32" stroke="#fff" stroke-width="3" opacity="0.6"/>'],
               [("steel", "#ffffff", "#9ea3b8")]),
    "attack_speed": (shadowed("M32 6 A24 24 0 1 1 31.9 6 Z", "url(#face)")
                     + ['<path d="M32 32 V16 M32 32 L43 38" fill="none" stroke="%s" stroke-width="4.5"/>' % INK,
                        '<circle cx="32" cy="32" r="3.5" fill="%s"/>' % INK,
                        '<path d="M16 20 Q20 12 30 10" fill="none" stroke="#fff" stroke-width="3" opacity="0.7"/>'],
                     [("face", "#ffffff", "#d9dce8")]),
    "hp": (shadowed("M32 56 C10 42 4 28 8 18 C12 8 26 8 32 18 C38 8 52 8 56 18 C60 28 54 42 32 56 Z", "url(#heart)")
           + ['<path d="M14 20 Q16 13 24 13" fill="none" stroke="#fff" stroke-width="3.5" opacity="0.6"/>'],
           [("heart", "#ff9a86", "#e8533a")]),
    "range": (['<circle cx="32" cy="37" r="25" fill="#000" opacity="0.22"/>',
               '<circle cx="32" cy="32" r="25" fill="url(#ring)" stroke="%s" stroke-width="4"/>' % INK,
               '<circle cx="32" cy="32" r="15" fill="#fff" stroke="%s" stroke-width="3"/>' % INK,
               '<circle cx="32" cy="32" r="6" fill="url(#ring)" stroke="%s" stroke-width="3"/>' % INK,
               '<path d="M14 22 Q18 12 28 9" fill="none" stroke="#fff" stroke-width="3" opacity="0.6"/>'],
              [("ring", "#8fd4ff", "#1f5fa8")]),
    "move_speed": (shadowed("M22 8 H40 V34 Q56 36 58 50 H14 Q12 40 22 34 Z", "url(#boot)")
                   + ['<path d="M14 44 H58" stroke="#4a2e1d" stroke-width="3"/>',
                      '<path d="M26 12 V30" stroke="#fff" stroke-width="3.5" opacity="0.4"/>',
                      '<path d="M4 22 H14 M2 32 H12" stroke="#3aa0e8" stroke-width="4"/>'],
                   [("boot", "#b07a4e", "#6e4a32")]),
    "defense": (shadowed("M32 6 L54 14 V32 Q52 50 32 58 Q12 50 10 32 V14 Z", "url(#shield)")
                + ['<path d="M32 12 L48 18 V32 Q46 46 32 52 Z" fill="#fff" opacity="0.3"/>',
                   '<path d="M32 14 V50 M16 28 H48" stroke="#1f5fa8" stroke-width="3" opacity="0.6"/>'],
                [("shield", "#8fd4ff", "#3aa0e8")]),
}

BULB = (shadowed("M48 10 C30 10 20 24 22 38 C24 50 34 54 36 64 H60 C62 54 72 50 74 38 C76 24 66 10 48 10 Z",
                 "url(#glass)")
        + ['<rect x="36" y="66" width="24" height="16" rx="4" fill="url(#base)" stroke="%s" stroke-width="4"/>' % INK,
           '<path d="M38 74 H58" stroke="#7a4420" stroke-width="2.5"/>',
           '<path d="M40 56 Q44 40 48 48 Q52 40 56 56" fill="none" stroke="#e0920e" stroke-width="3.5"/>',
           '<path d="M32 30 Q34 20 44 17" fill="none" stroke="#fff" stroke-width="5" opacity="0.6"/>',
           '<path d="M12 14 L20 20 M84 14 L76 20 M8 38 H16 M88 38 H80" stroke="#ffd23a" stroke-width="4"/>'],
        [("glass", "#fff3a0", "#ffd23a"), ("base", "#e0a066", "#7a4420")])


def main():
    for name, (shapes, grads) in ICONS.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(svg(64, shapes, grads))
    with open(os.path.join(OUT, "tip.svg"), "w") as f:
        f.write(svg(96, BULB[0], BULB[1]))


if __name__ == "__main__":
    main()
