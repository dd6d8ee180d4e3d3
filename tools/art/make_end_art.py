# Writes the art of the battle's end and of the house advertisements (assets/Art/UI and
# assets/Art/Effects): the empty star slot, the victory and defeat ribbons, the defeat shield,
# the star-fall sparkle, the gift box and the play badge of the rewarded videos. Same outline,
# light and palette as the user-interface set.   python3 tools/art/make_end_art.py
import math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Art")
INK = "#3a2418"

def svg(folder, name, w, h, body, defs=""):
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    s = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs: s += f'  <defs>\n{defs}  </defs>\n'
    s += body + '</svg>\n'
    open(os.path.join(ROOT, folder, name + ".svg"), "w").write(s)

def grad(id, top, bottom):
    return f'    <linearGradient id="{id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n'

def star_points(cx, cy, ro, ri, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n + turn
        r = ro if i % 2 == 0 else ri
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
    return " ".join(pts)

# ---- the empty star: a pressed-in parchment slot of the filled stars' shape -------------------
P = star_points(64, 68, 58, 27)
svg("UI", "star_empty", 128, 128,
    f'  <polygon points="{star_points(64, 74, 58, 27)}" fill="#000" opacity="0.22" stroke="#000" stroke-width="8" stroke-linejoin="round"/>\n'
    f'  <polygon points="{P}" fill="url(#e)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
    f'  <polygon points="{star_points(64, 71, 42, 20)}" fill="none" stroke="#b98a52" stroke-width="4" stroke-linejoin="round" opacity="0.7"/>\n'
    f'  <ellipse cx="64" cy="44" rx="16" ry="6" fill="#7a4420" opacity="0.25"/>\n',
    grad("e", "#c9a574", "#ecd3a0"))

# ---- ribbons: a banner with folded tails, for the popup titles -------------------------------
def ribbon(name, lt, md, dk):
    w, h = 900, 170
    body = (
        # tails, behind
        f'  <path d="M20 62 L150 62 L150 150 L20 150 L62 106 Z" fill="{dk}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'  <path d="M880 62 L750 62 L750 150 L880 150 L838 106 Z" fill="{dk}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'  <path d="M150 150 L110 128 L150 128 Z" fill="#000" opacity="0.35"/>\n'
        f'  <path d="M750 150 L790 128 L750 128 Z" fill="#000" opacity="0.35"/>\n'
        # shadow and face
        f'  <path d="M110 28 Q450 -4 790 28 L790 138 Q450 106 110 138 Z" fill="#000" opacity="0.22" transform="translate(0 7)"/>\n'
        f'  <path d="M110 28 Q450 -4 790 28 L790 138 Q450 106 110 138 Z" fill="url(#r)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'  <path d="M128 40 Q450 10 772 40 L772 56 Q450 26 128 56 Z" fill="#fff" opacity="0.3"/>\n'
        f'  <path d="M110 122 Q450 90 790 122 L790 138 Q450 106 110 138 Z" fill="{dk}" opacity="0.55"/>\n'
        # stitching
        f'  <path d="M126 48 Q450 16 774 48" fill="none" stroke="{lt}" stroke-width="3" stroke-dasharray="10 9" opacity="0.9"/>\n'
        f'  <path d="M126 122 Q450 90 774 122" fill="none" stroke="{dk}" stroke-width="3" stroke-dasharray="10 9"/>\n')
    svg("UI", name, w, h, body, grad("r", lt, md))
ribbon("ribbon_victory", "#a6ec62", "#5cc531", "#2f8a1d")
ribbon("ribbon_defeat", "#ff9a86", "#e8533a", "#9e2a1c")

# ---- the defeat shield: a cracked wooden shield over a broken sword --------------------------
svg("UI", "defeat_shield", 300, 300,
    # the broken sword behind, blade pieces apart
    f'  <path d="M60 70 L150 160" stroke="#000" stroke-width="26" stroke-linecap="round" opacity="0.2" transform="translate(0 7)"/>\n'
    f'  <path d="M44 54 L118 128" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>\n'
    f'  <path d="M44 54 L118 128" stroke="url(#steel)" stroke-width="15" stroke-linecap="round"/>\n'
    f'  <path d="M196 196 L252 252" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>\n'
    f'  <path d="M196 196 L252 252" stroke="#8a5a2e" stroke-width="13" stroke-linecap="round"/>\n'
    f'  <path d="M176 214 L214 176" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>\n'
    f'  <path d="M176 214 L214 176" stroke="#ffd23a" stroke-width="11" stroke-linecap="round"/>\n'
    # the shield
    f'  <path d="M150 46 L240 76 Q244 190 150 262 Q56 190 60 76 Z" fill="#000" opacity="0.24" transform="translate(0 8)"/>\n'
    f'  <path d="M150 46 L240 76 Q244 190 150 262 Q56 190 60 76 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    f'  <path d="M150 66 L222 90 Q224 182 150 240 Q76 182 78 90 Z" fill="url(#face)" stroke="#7a4420" stroke-width="4" stroke-linejoin="round"/>\n'
    f'  <path d="M150 66 L150 240" stroke="#9e2a1c" stroke-width="4" opacity="0.6"/>\n'
    f'  <path d="M84 100 Q150 80 216 100" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>\n'
    # the crack
    f'  <path d="M168 52 L150 96 L172 124 L140 166 L160 196 L146 236" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n'
    f'  <path d="M168 52 L150 96 L172 124 L140 166 L160 196 L146 236" fill="none" stroke="#4a2e1d" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n'
    # rivets
    + "".join(f'  <circle cx="{x}" cy="{y}" r="7" fill="#d9dce8" stroke="{INK}" stroke-width="3"/>\n'
              for x, y in ((86, 96), (214, 96), (100, 188), (200, 188))),
    grad("wood", "#e0a066", "#c27a3e") + grad("face", "#ff9a86", "#e8533a") + grad("steel", "#ffffff", "#9ea3b8"))

# ---- the star-fall sparkle: a small four-pointed twinkle -------------------------------------
def sparkle(cx, cy, ro, ri):
    return star_points(cx, cy, ro, ri, n=4)
svg("Effects", "star_spark", 64, 64,
    f'  <polygon points="{sparkle(32, 35, 27, 8)}" fill="#000" opacity="0.2"/>\n'
    f'  <polygon points="{sparkle(32, 32, 27, 8)}" fill="url(#s)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    f'  <circle cx="28" cy="27" r="3" fill="#fff" opacity="0.9"/>\n',
    grad("s", "#fff3a0", "#ffd23a"))

# ---- rewarded videos: the gift box and the play badge ----------------------------------------
svg("UI", "gift_box", 160, 160,
    f'  <rect x="22" y="64" width="116" height="84" rx="12" fill="#000" opacity="0.24" transform="translate(0 7)"/>\n'
    f'  <rect x="26" y="68" width="108" height="80" rx="10" fill="url(#box)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="16" y="46" width="128" height="30" rx="10" fill="url(#lid)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="68" y="46" width="24" height="102" fill="url(#rib)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <path d="M80 46 C 52 8, 24 26, 46 44 Z" fill="url(#rib)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <path d="M80 46 C 108 8, 136 26, 114 44 Z" fill="url(#rib)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <rect x="24" y="52" width="112" height="7" rx="3" fill="#fff" opacity="0.35"/>\n'
    f'  <rect x="34" y="76" width="28" height="6" rx="3" fill="#fff" opacity="0.3"/>\n'
    f'  <path d="M30 140 L130 140" stroke="#9e2a1c" stroke-width="6" opacity="0.45"/>\n',
    grad("box", "#ff9a86", "#e8533a") + grad("lid", "#ffb3a3", "#e8533a") + grad("rib", "#fff3a0", "#ffd23a"))
svg("UI", "play", 96, 96,
    f'  <circle cx="48" cy="53" r="40" fill="#000" opacity="0.22"/>\n'
    f'  <circle cx="48" cy="48" r="40" fill="url(#p)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <path d="M38 30 L68 48 L38 66 Z" fill="#fff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    f'  <ellipse cx="36" cy="24" rx="14" ry="6" fill="#fff" opacity="0.4" transform="rotate(-25 36 24)"/>\n',
    grad("p", "#8fd4ff", "#3aa0e8"))
print("ok")
