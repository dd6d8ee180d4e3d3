# Writes the level map's landscape (assets/Art/LevelMap/map_page_<n>.svg): one drawing of the
# whole map through the campaign's five regions (the home meadows, the autumn woods, the red land,
# the snow passes, the burning mountain), with the road through the level slots of
# tools/screens/screen_level_selection.py, cut into pages of 1920 x 1080 (each page file shows
# its part of the drawing through its viewBox). Run after changing the slots:
#   python3 tools/art/make_level_map.py
import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "screens"))
import screen_level_selection as layout  # noqa: E402

OUT = os.path.join(ROOT, "assets", "Art", "LevelMap")
INK = "#3a2418"
PW, PH = layout.PAGE_W, layout.PAGE_H
# Each region from its first level (the level templates' looks: LEVEL_11 opens the autumn woods,
# LEVEL_17 the red land, LEVEL_21 the snow, LEVEL_25 the volcano); ground light, base, dark; road.
REGIONS = [
    {"name": "grass", "from": 1, "ground": ("#a6ec62", "#7fd14a", "#4fa82c"), "road": "#e9cf94"},
    {"name": "autumn", "from": 11, "ground": ("#f2d88a", "#e3c25c", "#b98a34"), "road": "#f0d6a8"},
    {"name": "red", "from": 17, "ground": ("#f6c98a", "#e6a465", "#b9683b"), "road": "#f4dfb0"},
    {"name": "snow", "from": 21, "ground": ("#ffffff", "#e8f1fb", "#b9cde0"), "road": "#cdbfae"},
    {"name": "volcano", "from": 25, "ground": ("#a87a66", "#8a5a4a", "#5e3a30"), "road": "#d6c6b2"},
]


def to_svg(p):
    return (p[0], PH / 2 - p[1])


def borders(width):
    """Where each region after the first begins: halfway between its first level's slot and the
    slot before."""
    xs = [p[0] for p in layout.SLOTS()]
    return [(xs[r["from"] - 2] + xs[r["from"] - 1]) / 2 for r in REGIONS[1:] if r["from"] - 1 < len(xs)]


def region_at(x, width):
    return REGIONS[sum(1 for b in borders(width) if x >= b)]


def road_points(width):
    pts = [to_svg(p) for p in layout.SLOTS()]
    first, last = pts[0], pts[-1]
    return [(-80, first[1] + 40)] + pts + [(width + 80, last[1] - 40)]


def catmull_path(pts):
    d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
    for i in range(len(pts) - 1):
        p0 = pts[max(0, i - 1)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(len(pts) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d


def near_road(x, y, pts, clearance):
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        if math.hypot(x - ax - t * dx, y - ay - t * dy) < clearance:
            return True
    return False


def tree(x, y, s):
    return (f'<ellipse cx="{x}" cy="{y + 4 * s:.0f}" rx="{26 * s:.0f}" ry="{9 * s:.0f}" fill="#000" opacity="0.22"/>'
            f'<rect x="{x - 5 * s:.0f}" y="{y - 16 * s:.0f}" width="{10 * s:.0f}" height="{20 * s:.0f}" fill="#8a5a30" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{y - 38 * s:.0f}" r="{27 * s:.0f}" fill="#3f9a2a" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{x - 7 * s:.0f}" cy="{y - 46 * s:.0f}" r="{15 * s:.0f}" fill="#6fcb45"/>'
            f'<ellipse cx="{x - 12 * s:.0f}" cy="{y - 54 * s:.0f}" rx="{7 * s:.0f}" ry="{4 * s:.0f}" fill="#fff" opacity="0.35"/>\n')


def autumn_tree(x, y, s, crown):
    return (f'<ellipse cx="{x}" cy="{y + 4 * s:.0f}" rx="{26 * s:.0f}" ry="{9 * s:.0f}" fill="#000" opacity="0.22"/>'
            f'<rect x="{x - 5 * s:.0f}" y="{y - 16 * s:.0f}" width="{10 * s:.0f}" height="{20 * s:.0f}" fill="#6e4426" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{y - 38 * s:.0f}" r="{27 * s:.0f}" fill="{crown}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{x - 7 * s:.0f}" cy="{y - 46 * s:.0f}" r="{15 * s:.0f}" fill="#ffd66b" opacity="0.55"/>'
            f'<ellipse cx="{x - 12 * s:.0f}" cy="{y - 54 * s:.0f}" rx="{7 * s:.0f}" ry="{4 * s:.0f}" fill="#fff" opacity="0.35"/>\n')


def lava(x, y, s):
    return (f'<ellipse cx="{x}" cy="{y - 6 * s:.0f}" rx="{26 * s:.0f}" ry="{11 * s:.0f}" fill="#e8533a" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="{x - 3 * s:.0f}" cy="{y - 8 * s:.0f}" rx="{15 * s:.0f}" ry="{6 * s:.0f}" fill="#ffa62e"/>'
            f'<ellipse cx="{x - 6 * s:.0f}" cy="{y - 10 * s:.0f}" rx="{6 * s:.0f}" ry="{2.5 * s:.0f}" fill="#fff3a0"/>\n')


def bush(x, y, s):
    return (f'<ellipse cx="{x}" cy="{y + 3}" rx="{24 * s:.0f}" ry="{8 * s:.0f}" fill="#000" opacity="0.22"/>'
            f'<path d="M{x - 24 * s:.0f} {y} a{12 * s:.0f} {12 * s:.0f} 0 0 1 {16 * s:.0f} -{12 * s:.0f} a{13 * s:.0f} {13 * s:.0f} 0 0 1 {20 * s:.0f} -{2 * s:.0f} '
            f'a{11 * s:.0f} {11 * s:.0f} 0 0 1 {12 * s:.0f} {14 * s:.0f} Z" fill="#4fae33" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')


def cactus(x, y, s):
    g = "#5a9e3a"
    return (f'<ellipse cx="{x}" cy="{y + 3}" rx="{20 * s:.0f}" ry="{7 * s:.0f}" fill="#000" opacity="0.22"/>'
            f'<path d="M{x - 12 * s:.0f} {y - 30 * s:.0f} l0 -{10 * s:.0f} M{x + 12 * s:.0f} {y - 24 * s:.0f} l0 -{14 * s:.0f}" stroke="{INK}" stroke-width="{16 * s:.0f}" stroke-linecap="round"/>'
            f'<path d="M{x - 12 * s:.0f} {y - 30 * s:.0f} l0 -{10 * s:.0f} M{x + 12 * s:.0f} {y - 24 * s:.0f} l0 -{14 * s:.0f}" stroke="{g}" stroke-width="{8 * s:.0f}" stroke-linecap="round"/>'
            f'<path d="M{x - 12 * s:.0f} {y - 28 * s:.0f} L{x} {y - 28 * s:.0f} M{x + 12 * s:.0f} {y - 22 * s:.0f} L{x} {y - 22 * s:.0f}" stroke="{INK}" stroke-width="{16 * s:.0f}" stroke-linecap="round"/>'
            f'<path d="M{x - 12 * s:.0f} {y - 28 * s:.0f} L{x} {y - 28 * s:.0f} M{x + 12 * s:.0f} {y - 22 * s:.0f} L{x} {y - 22 * s:.0f}" stroke="{g}" stroke-width="{8 * s:.0f}" stroke-linecap="round"/>'
            f'<rect x="{x - 9 * s:.0f}" y="{y - 52 * s:.0f}" width="{18 * s:.0f}" height="{54 * s:.0f}" rx="{9 * s:.0f}" fill="{g}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="{x - 5 * s:.0f}" y="{y - 46 * s:.0f}" width="{4 * s:.0f}" height="{30 * s:.0f}" rx="2" fill="#fff" opacity="0.35"/>\n')


def rock(x, y, s, fill="#b08a6a"):
    return (f'<ellipse cx="{x}" cy="{y + 3}" rx="{22 * s:.0f}" ry="{7 * s:.0f}" fill="#000" opacity="0.22"/>'
            f'<path d="M{x - 22 * s:.0f} {y} L{x - 14 * s:.0f} {y - 18 * s:.0f} L{x + 4 * s:.0f} {y - 24 * s:.0f} L{x + 20 * s:.0f} {y - 10 * s:.0f} L{x + 22 * s:.0f} {y} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x - 12 * s:.0f} {y - 14 * s:.0f} L{x + 2 * s:.0f} {y - 19 * s:.0f}" stroke="#fff" stroke-width="3" opacity="0.4" stroke-linecap="round"/>\n')


def pine(x, y, s):
    return (f'<ellipse cx="{x}" cy="{y + 3}" rx="{22 * s:.0f}" ry="{7 * s:.0f}" fill="#000" opacity="0.2"/>'
            f'<rect x="{x - 5 * s:.0f}" y="{y - 12 * s:.0f}" width="{10 * s:.0f}" height="{14 * s:.0f}" fill="#7a4a28" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{x} {y - 78 * s:.0f} L{x + 28 * s:.0f} {y - 12 * s:.0f} L{x - 28 * s:.0f} {y - 12 * s:.0f} Z" fill="#2f7a4a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x} {y - 78 * s:.0f} L{x + 12 * s:.0f} {y - 50 * s:.0f} L{x + 3 * s:.0f} {y - 54 * s:.0f} L{x - 5 * s:.0f} {y - 47 * s:.0f} L{x - 12 * s:.0f} {y - 50 * s:.0f} Z" fill="#fff"/>\n')


def mountains(width, rng):
    """A ridge along the top edge: green hills, red mesas, snowy peaks."""
    out = ""
    x = -60
    base = 150
    while x < width + 60:
        reg = region_at(max(0, min(width - 1, x)), width)
        w = rng.randint(220, 340)
        h = rng.randint(120, 200)
        lt, md, dk = reg["ground"]
        if reg["name"] == "grass":
            out += (f'<path d="M{x} {base} Q{x + w / 2:.0f} {base - h * 1.3:.0f} {x + w} {base} Z" fill="#4fa82c" stroke="{INK}" stroke-width="6"/>'
                    f'<path d="M{x + w * 0.25:.0f} {base - h * 0.45:.0f} Q{x + w * 0.4:.0f} {base - h * 0.6:.0f} {x + w * 0.5:.0f} {base - h * 0.62:.0f}" stroke="#a6ec62" stroke-width="8" fill="none" stroke-linecap="round" opacity="0.7"/>\n')
        elif reg["name"] == "autumn":
            out += (f'<path d="M{x} {base} Q{x + w / 2:.0f} {base - h * 1.2:.0f} {x + w} {base} Z" fill="#c9782e" stroke="{INK}" stroke-width="6"/>'
                    f'<path d="M{x + w * 0.25:.0f} {base - h * 0.42:.0f} Q{x + w * 0.4:.0f} {base - h * 0.56:.0f} {x + w * 0.5:.0f} {base - h * 0.58:.0f}" stroke="#f2d88a" stroke-width="8" fill="none" stroke-linecap="round" opacity="0.7"/>\n')
        elif reg["name"] == "volcano":
            top = (x + w / 2, base - h * 1.25)
            out += (f'<path d="M{x} {base} L{top[0] - w * 0.1:.0f} {top[1]:.0f} L{top[0] + w * 0.1:.0f} {top[1]:.0f} L{x + w} {base} Z" fill="#5e4a4e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                    f'<path d="M{top[0] - w * 0.08:.0f} {top[1] + 4:.0f} Q{top[0] - w * 0.02:.0f} {top[1] + h * 0.35:.0f} {top[0] - w * 0.12:.0f} {top[1] + h * 0.6:.0f}" stroke="#ffa62e" stroke-width="9" fill="none" stroke-linecap="round"/>'
                    f'<ellipse cx="{top[0]:.0f}" cy="{top[1]:.0f}" rx="{w * 0.1:.0f}" ry="8" fill="#e8533a" stroke="{INK}" stroke-width="4"/>\n')
        elif reg["name"] == "red":
            out += (f'<path d="M{x} {base} L{x + w * 0.18:.0f} {base - h} L{x + w * 0.82:.0f} {base - h} L{x + w} {base} Z" fill="#c46a3e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                    f'<path d="M{x + w * 0.14:.0f} {base - h * 0.6:.0f} L{x + w * 0.86:.0f} {base - h * 0.6:.0f}" stroke="#9e4a2a" stroke-width="5"/>'
                    f'<path d="M{x + w * 0.2:.0f} {base - h + 8} L{x + w * 0.6:.0f} {base - h + 8}" stroke="#f6c98a" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n')
        else:
            top = (x + w / 2, base - h * 1.2)
            out += (f'<path d="M{x} {base} L{top[0]:.0f} {top[1]:.0f} L{x + w} {base} Z" fill="#8fa6c4" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                    f'<path d="M{top[0] - w * 0.17:.0f} {top[1] + h * 0.4:.0f} L{top[0]:.0f} {top[1]:.0f} L{top[0] + w * 0.17:.0f} {top[1] + h * 0.4:.0f} '
                    f'L{top[0] + w * 0.06:.0f} {top[1] + h * 0.32:.0f} L{top[0] - w * 0.04:.0f} {top[1] + h * 0.42:.0f} Z" fill="#fff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
        x += w - rng.randint(40, 90)
    # The meadow in front hides the ridge's feet.
    return out + f'<rect x="-10" y="{base - 3}" width="{width + 20}" height="60" fill="url(#ground)"/>\n'


def drawing(width):
    rng = random.Random(11)
    n = len(REGIONS)
    stops = ""
    edges = [0.0] + [b / width for b in borders(width)] + [1.0]
    blend = 120 / width
    for k, reg in enumerate(REGIONS):
        a, b = edges[k], edges[k + 1]
        stops += (f'<stop offset="{a + (blend if k else 0):.3f}" stop-color="{reg["ground"][1]}"/>'
                  f'<stop offset="{b - (blend if k < n - 1 else 0):.3f}" stop-color="{reg["ground"][1]}"/>')
    road_stops = stops
    for reg in REGIONS:
        road_stops = road_stops.replace(reg["ground"][1], reg["road"])
    defs = (f'<linearGradient id="ground" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="{width}" y2="0">{stops}</linearGradient>\n'
            f'<linearGradient id="road" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="{width}" y2="0">{road_stops}</linearGradient>\n'
            f'<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.18"/>'
            f'<stop offset="1" stop-color="#000" stop-opacity="0.12"/></linearGradient>\n')
    body = f'<rect x="0" y="0" width="{width}" height="{PH}" fill="url(#ground)"/>\n'
    # Tone patches: lighter meadows, darker hollows, in each region's own shades.
    for _ in range(width // 110):
        x, y = rng.uniform(0, width), rng.uniform(140, PH)
        reg = region_at(x, width)
        if min(abs(x - b) for b in borders(width)) < 260:
            continue  # the regions blend there
        tone = reg["ground"][rng.choice((0, 2))]
        body += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(70, 170):.0f}" ry="{rng.uniform(30, 70):.0f}" '
                 f'fill="{tone}" opacity="0.45"/>\n')
    body += mountains(width, rng)
    body += f'<rect x="0" y="0" width="{width}" height="{PH}" fill="url(#shade)"/>\n'
    pts = road_points(width)
    d = catmull_path(pts)
    # The road: a dark edge, the ground of the road, its worn middle, stones along it.
    body += f'<path d="{d}" fill="none" stroke="#000" stroke-opacity="0.22" stroke-width="78" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 7)"/>\n'
    body += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="78" stroke-linecap="round" stroke-linejoin="round"/>\n'
    body += (f'<path d="{d}" fill="none" stroke="url(#road)" stroke-width="64" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="#fff" stroke-opacity="0.35" stroke-width="14" stroke-dasharray="26 34" stroke-linecap="round"/>\n')
    # Scenery that keeps clear of the road and the level buttons on it.
    slots = [to_svg(p) for p in layout.SLOTS()]
    placed = []
    for _ in range(width // 16):
        x, y = rng.uniform(20, width - 20), rng.uniform(200, PH - 30)
        if near_road(x, y, pts, 120) or any(math.hypot(x - a, y - b) < 150 for a, b in slots):
            continue
        if any(math.hypot(x - a, y - b) < 70 for a, b in placed):
            continue
        placed.append((x, y))
    for x, y in sorted(placed, key=lambda p: p[1]):
        reg = region_at(x, width)
        s = rng.uniform(0.8, 1.2)
        x, y = round(x), round(y)
        if reg["name"] == "grass":
            body += rng.choice((tree, tree, bush))(x, y, s)
        elif reg["name"] == "autumn":
            body += autumn_tree(x, y, s, rng.choice(("#e8732a", "#c9482a", "#e0a020"))) if rng.random() < 0.75 else rock(x, y, s, "#a89a88")
        elif reg["name"] == "volcano":
            body += lava(x, y, s) if rng.random() < 0.3 else rock(x, y, s, "#4e4650")
        elif reg["name"] == "red":
            body += cactus(x, y, s) if rng.random() < 0.55 else rock(x, y, s)
        else:
            body += pine(x, y, s) if rng.random() < 0.7 else rock(x, y, s, "#c6d3e2")
    return defs, body


def main():
    os.makedirs(OUT, exist_ok=True)
    width = layout.map_width()
    defs, body = drawing(width)
    for p in range(layout.page_count()):
        with open(os.path.join(OUT, "map_page_%d.svg" % (p + 1)), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{PW}" height="{PH}" viewBox="{p * PW} 0 {PW} {PH}">\n'
                    f'<defs>\n{defs}</defs>\n{body}</svg>\n')
    print("ok: %d pages" % layout.page_count())


main()
