#!/usr/bin/env python3
"""Writes the shop's art: the offer card, the six gem packs and six coin packs (piles that grow
with the pack, the bigger ones in a pouch, a chest or a crate), the information icon and the
mask laid over a tower that is already unlocked. Run: python3 tools/art/make_shop.py"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "Shop")
INK = "#3a2418"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (w, h, w, h, body))


def gem(x, y, s):
    """One cut gem, its top centre at (x, y), s = scale of the 96 px gem."""
    t = 'transform="translate(%.1f %.1f) scale(%.3f) translate(-48 -18)"' % (x, y, s)
    return ('  <g %s>\n'
            '    <path d="M26 18 L70 18 L90 40 L48 86 L6 40 Z" fill="#2bb5e0"/>\n'
            '    <path d="M26 18 L38 40 L6 40 Z" fill="#9cefff"/>\n'
            '    <path d="M38 40 L58 40 L48 18 L26 18 Z M58 40 L70 18 L48 18 Z" fill="#6fdcf7"/>\n'
            '    <path d="M70 18 L90 40 L58 40 Z" fill="#1f93c8"/>\n'
            '    <path d="M6 40 L38 40 L48 86 Z" fill="#5fd2f0"/>\n'
            '    <path d="M58 40 L90 40 L48 86 Z" fill="#1578b0"/>\n'
            '    <path d="M26 18 L70 18 L90 40 L48 86 L6 40 Z" fill="none" stroke="%s" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '    <path d="M24 30 L30 24" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.9"/>\n'
            '  </g>\n' % (t, INK))


def coin(x, y, s):
    t = 'transform="translate(%.1f %.1f) scale(%.3f)"' % (x, y, s)
    return ('  <g %s>\n'
            '    <ellipse cx="0" cy="4" rx="40" ry="16" fill="#d08a10" stroke="%s" stroke-width="6"/>\n'
            '    <ellipse cx="0" cy="-2" rx="40" ry="16" fill="#ffd23a" stroke="%s" stroke-width="6"/>\n'
            '    <ellipse cx="0" cy="-2" rx="26" ry="9" fill="none" stroke="#e0920e" stroke-width="4"/>\n'
            '    <ellipse cx="-16" cy="-8" rx="9" ry="4" fill="#fff" opacity="0.55"/>\n'
            '  </g>\n' % (t, INK, INK))


def pile(count):
    """The places (x, y, scale) of a pyramid of `count` items on a 180 px picture."""
    rows, left = [], count
    width = 1
    while left > 0:
        rows.append(min(width, left))
        left -= rows[-1]
        width += 1
    rows = sorted(rows, reverse=True)  # the widest row at the bottom
    step = 120 / max(3, rows[0])
    out, y = [], 160 - step * 1.6
    for r in rows:
        for i in range(r):
            out.append((90 + (i - (r - 1) / 2) * step * 1.1, y, step / 48))
        y -= step * 0.7
    return out


# How far an item draws from its place, per unit of scale, stroke included: left, top, right, bottom.
EXTENT = {"gem": (45, 3, 45, 71), "coin": (43, 21, 43, 23)}
MARGIN = 6  # pixels kept clear at the picture's edges


def fitted(places, extent):
    """The items drawn, the whole pile shrunk about its bottom centre if it would leave the picture."""
    left, top, right, bottom = extent
    x0 = min(x - left * s for x, y, s in places)
    x1 = max(x + right * s for x, y, s in places)
    y0 = min(y - top * s for x, y, s in places)
    y1 = max(y + bottom * s for x, y, s in places)
    k = 1.0
    if y0 < MARGIN:
        k = min(k, (y1 - MARGIN) / (y1 - y0))
    half = max(90 - x0, x1 - 90)
    if half > 90 - MARGIN:
        k = min(k, (90 - MARGIN) / half)
    return [(90 + (x - 90) * k, y1 + (y - y1) * k, s * k) for x, y, s in places]


def shadow(w):
    return '  <ellipse cx="90" cy="166" rx="%d" ry="10" fill="#000" opacity="0.22"/>\n' % min(w, 90 - MARGIN)


def pouch():
    return ('  <path d="M50 166 C20 160 24 100 62 90 L118 90 C156 100 160 160 130 166 Z" fill="#c27a3e" '
            'stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
            '  <path d="M60 150 C50 130 56 110 70 102" fill="none" stroke="#e0a066" stroke-width="6" '
            'stroke-linecap="round" opacity="0.8"/>\n'
            '  <path d="M60 90 L120 90" stroke="#7a4420" stroke-width="8" stroke-linecap="round"/>\n' % INK)


def chest():
    return ('  <path d="M26 104 L154 104 L150 166 L30 166 Z" fill="#c27a3e" stroke="%s" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '  <path d="M30 140 L150 140" stroke="#7a4420" stroke-width="5"/>\n'
            '  <rect x="80" y="124" width="20" height="26" rx="4" fill="#ffd23a" stroke="%s" stroke-width="4"/>\n'
            '  <path d="M36 112 L70 112" stroke="#e0a066" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
            % (INK, INK))


def pack(n, kind):
    """Pack n of six: 1-2 a loose pile, 3-4 a pile in a pouch, 5-6 a pile over a chest."""
    counts = [3, 6, 8, 10, 12, 15]
    item = gem if kind == "gem" else coin
    body = shadow(60 + n * 8)
    if n <= 2:
        places, box = pile(counts[n - 1]), ""
    elif n <= 4:
        places, box = [(x, y - 30, s * 0.9) for x, y, s in pile(counts[n - 1] // 2)], pouch()
    else:
        places, box = [(x, y - 22, s * 0.9) for x, y, s in pile(counts[n - 1] // 2)], chest()
    body += "".join(item(x, y, s) for x, y, s in fitted(places, EXTENT[kind])) + box
    return svg(180, 180, body)


CARD = svg(120, 120, (
    '  <rect x="6" y="10" width="108" height="104" rx="22" fill="#000" opacity="0.22"/>\n'
    '  <rect x="4" y="4" width="112" height="104" rx="22" fill="#f5e2b8" stroke="%s" stroke-width="5"/>\n'
    '  <rect x="12" y="12" width="96" height="30" rx="14" fill="#fff" opacity="0.35"/>\n'
    '  <path d="M12 96 L108 96" stroke="#d9b77e" stroke-width="4" stroke-linecap="round"/>\n' % INK))

INFO = svg(64, 64, (
    '  <circle cx="32" cy="34" r="26" fill="#000" opacity="0.22"/>\n'
    '  <circle cx="32" cy="30" r="26" fill="#fff" stroke="%s" stroke-width="4"/>\n'
    '  <circle cx="32" cy="17" r="5" fill="#1f5fa8"/>\n'
    '  <path d="M32 27 L32 46" stroke="#1f5fa8" stroke-width="8" stroke-linecap="round"/>\n' % INK))

READY = svg(120, 120, (
    '  <rect x="4" y="4" width="112" height="104" rx="22" fill="#2f8a1d" opacity="0.72"/>\n'
    '  <rect x="4" y="4" width="112" height="104" rx="22" fill="none" stroke="#a6ec62" stroke-width="5"/>\n'))


def main():
    files = {"card": CARD, "info": INFO, "ready_mask": READY}
    for n in range(1, 7):
        files["gem_pack_%d" % n] = pack(n, "gem")
        files["coin_pack_%d" % n] = pack(n, "coin")
    for name, body in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(body)


if __name__ == "__main__":
    main()
