# Writes the user-interface set (assets/Art/UI/*.svg) from the style's palette and shapes, so
# buttons of every size and colour, panels and icons share one outline, lighting and shadow.
# The SVG files it writes are the sources the build rasterises; edit here, run, commit both.
#   python3 tools/art/make_ui_set.py
import math, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Art", "UI")
os.makedirs(OUT, exist_ok=True)
INK = "#3a2418"     # the one outline colour
def svg(name, w, h, body, defs=""):
    s = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs: s += f'  <defs>\n{defs}  </defs>\n'
    s += body + '</svg>\n'
    open(os.path.join(OUT, name + ".svg"), "w").write(s)

def grad(id, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return f'    <linearGradient id="{id}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n'

# ---- buttons: three sizes, three colours --------------------------------------------------
COLOURS = {  # light (top of face), mid (bottom of face), dark (the lip below)
  "green":  ("#a6ec62", "#5cc531", "#2f8a1d"),
  "blue":   ("#8fd4ff", "#3aa0e8", "#1f5fa8"),
  "orange": ("#ffd66b", "#ffa62e", "#c0650f"),
  "red":    ("#ff9a86", "#e8533a", "#9e2a1c"),
}
SIZES = {"small": (128, 128, 30), "medium": (300, 112, 34), "large": (440, 140, 40)}
for size, (w, h, r) in SIZES.items():
    for col, (lt, md, dk) in COLOURS.items():
        face_h = h - 24
        body = (f'  <rect x="5" y="13" width="{w-10}" height="{h-16}" rx="{r}" fill="#000" opacity="0.22"/>\n'
                f'  <rect x="5" y="5" width="{w-10}" height="{h-14}" rx="{r}" fill="{dk}" stroke="{INK}" stroke-width="5"/>\n'
                f'  <rect x="5" y="5" width="{w-10}" height="{face_h}" rx="{r}" fill="url(#face)" stroke="{INK}" stroke-width="5"/>\n'
                f'  <rect x="{16}" y="{12}" width="{w-32}" height="{int(face_h*0.36)}" rx="{int(r*0.7)}" fill="#fff" opacity="0.32"/>\n'
                f'  <circle cx="{w-22}" cy="{h-30}" r="4" fill="#fff" opacity="0.0"/>\n')
        svg(f"button_{size}_{col}", w, h, body, grad("face", lt, md))

# ---- panels --------------------------------------------------------------------------------
WOOD, WOOD_LT, WOOD_DK = "#c27a3e", "#e0a066", "#7a4420"
PARCH, PARCH_DK = "#fbeccb", "#ecd3a0"
def panel(name, w, h, frame, r, parch=PARCH, parch_dk=PARCH_DK):
    body = (f'  <rect x="6" y="12" width="{w-12}" height="{h-14}" rx="{r}" fill="#000" opacity="0.25"/>\n'
            f'  <rect x="6" y="6" width="{w-12}" height="{h-14}" rx="{r}" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <rect x="18" y="12" width="{w-36}" height="8" rx="4" fill="#fff" opacity="0.28"/>\n'
            f'  <rect x="{frame}" y="{frame}" width="{w-2*frame}" height="{h-2*frame-6}" rx="{max(8, r-frame+10)}" fill="url(#parch)" stroke="{WOOD_DK}" stroke-width="4"/>\n'
            f'  <rect x="{frame+6}" y="{h-frame-20}" width="{w-2*frame-12}" height="8" rx="4" fill="{parch_dk}" opacity="0.8"/>\n')
    svg(name, w, h, body, grad("wood", WOOD_LT, WOOD) + grad("parch", "#fffaf0", parch))
panel("panel", 256, 256, 30, 40)
panel("dropdown_list", 128, 128, 16, 24)
# An inset well for lists and fields: darker parchment, shadow along its top edge.
for name, w, h, r in (("panel_inset", 256, 256, 28), ("field", 256, 96, 22)):
    body = (f'  <rect x="4" y="4" width="{w-8}" height="{h-8}" rx="{r}" fill="{PARCH_DK}" stroke="{WOOD_DK}" stroke-width="4"/>\n'
            f'  <rect x="10" y="9" width="{w-20}" height="10" rx="5" fill="#b98a52" opacity="0.45"/>\n'
            f'  <rect x="12" y="{h-18}" width="{w-24}" height="6" rx="3" fill="#fff" opacity="0.45"/>\n')
    svg(name, w, h, body)
svg("dropdown_item", 128, 64, f'  <rect x="4" y="4" width="120" height="56" rx="16" fill="#ffe27a" stroke="#d19a2a" stroke-width="3"/>\n'
                              f'  <rect x="12" y="9" width="104" height="14" rx="7" fill="#fff" opacity="0.45"/>\n')
# A value board (coins, gems, hearts on the HUD): a dark wooden pill.
svg("board", 320, 96,
    f'  <rect x="5" y="11" width="310" height="80" rx="40" fill="#000" opacity="0.25"/>\n'
    f'  <rect x="5" y="5" width="310" height="80" rx="40" fill="url(#b)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="24" y="12" width="272" height="14" rx="7" fill="#fff" opacity="0.18"/>\n',
    grad("b", "#6e4a32", "#4a2e1d"))

# ---- tabs ------------------------------------------------------------------------------------
for name, lt, md in (("tab_on", "#fffaf0", PARCH), ("tab_off", WOOD_LT, WOOD)):
    body = (f'  <path d="M6 98 L6 34 Q6 6 34 6 L206 6 Q234 6 234 34 L234 98 Z" fill="url(#t)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <rect x="22" y="14" width="196" height="14" rx="7" fill="#fff" opacity="0.3"/>\n')
    svg(name, 240, 100, body, grad("t", lt, md))

# ---- icons -----------------------------------------------------------------------------------
svg("coin", 96, 96,
    f'  <ellipse cx="48" cy="54" rx="40" ry="38" fill="#000" opacity="0.22"/>\n'
    f'  <circle cx="48" cy="48" r="40" fill="#d08a10" stroke="{INK}" stroke-width="5"/>\n'
    f'  <circle cx="48" cy="45" r="36" fill="url(#c)"/>\n'
    f'  <circle cx="48" cy="45" r="25" fill="none" stroke="#d08a10" stroke-width="5"/>\n'
    f'  <path d="M48 28 L53 40 L66 41 L56 49 L59 62 L48 55 L37 62 L40 49 L30 41 L43 40 Z" fill="#ffe680" stroke="#c07c0c" stroke-width="3" stroke-linejoin="round"/>\n'
    f'  <ellipse cx="33" cy="26" rx="12" ry="7" fill="#fff" opacity="0.55" transform="rotate(-30 33 26)"/>\n',
    grad("c", "#ffe45c", "#ffb81f"))
svg("gem", 96, 96,
    f'  <path d="M26 24 L70 24 L90 44 L48 88 L6 44 Z" fill="#000" opacity="0.22" transform="translate(0 5)"/>\n'
    f'  <path d="M26 18 L70 18 L90 40 L48 86 L6 40 Z" fill="#2bb5e0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <path d="M26 18 L38 40 L6 40 Z" fill="#9cefff"/>\n'
    f'  <path d="M38 40 L58 40 L48 18 L26 18 Z M58 40 L70 18 L48 18 Z" fill="#6fdcf7"/>\n'
    f'  <path d="M70 18 L90 40 L58 40 Z" fill="#1f93c8"/>\n'
    f'  <path d="M6 40 L38 40 L48 86 Z" fill="#5fd2f0"/>\n'
    f'  <path d="M58 40 L90 40 L48 86 Z" fill="#1578b0"/>\n'
    f'  <path d="M26 18 L70 18 L90 40 L48 86 L6 40 Z" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <path d="M6 40 L90 40 M38 40 L48 86 L58 40 M26 18 L38 40 L48 18 L58 40 L70 18" fill="none" stroke="#0f5e8c" stroke-width="2" stroke-linejoin="round" opacity="0.6"/>\n'
    f'  <path d="M24 30 L30 24" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.9"/>\n')
HEART = "M48 86 C16 64 6 42 12 28 C18 12 38 10 48 26 C58 10 78 12 84 28 C90 42 80 64 48 86 Z"
svg("heart", 96, 96,
    f'  <path d="{HEART}" fill="#000" opacity="0.22" transform="translate(0 5)"/>\n'
    f'  <path d="{HEART}" fill="url(#h)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <path d="M48 80 C30 68 20 56 18 44 C40 60 60 62 80 44 C76 56 66 68 48 80 Z" fill="#c0243a" opacity="0.55"/>\n'
    f'  <ellipse cx="29" cy="30" rx="9" ry="6" fill="#fff" opacity="0.7" transform="rotate(-35 29 30)"/>\n',
    grad("h", "#ff8a94", "#ff3f52"))
def star_points(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        r = ro if i % 2 == 0 else ri
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
    return " ".join(pts)
STARS = {"white": ("#ffffff", "#d9dce8", "#9ea3b8"), "blue": ("#a8d8ff", "#4fa8ff", "#2360c4"), "yellow": ("#fff3a0", "#ffd23a", "#e0920e")}
for col, (lt, md, dk) in STARS.items():
    P = star_points(64, 68, 58, 27)
    lower = star_points(64, 68, 58, 27)
    svg(f"star_{col}", 128, 128,
        f'  <polygon points="{star_points(64, 74, 58, 27)}" fill="#000" opacity="0.22" stroke="#000" stroke-width="8" stroke-linejoin="round"/>\n'
        f'  <polygon points="{P}" fill="url(#s)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
        f'  <polygon points="{star_points(64, 68, 40, 19)}" fill="#fff" opacity="0.18"/>\n'
        f'  <path d="M64 68 ' + ' '.join(f"L {64+r*math.cos(math.radians(a)):.1f} {68+r*math.sin(math.radians(a)):.1f}" for a, r in ((18, 27), (54, 58), (90, 27), (126, 58), (162, 27))) + f' Z" fill="{dk}" opacity="0.35"/>\n'
        f'  <polygon points="{P}" fill="none" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
        f'  <ellipse cx="57" cy="50" rx="7" ry="5" fill="#fff" opacity="0.85" transform="rotate(-30 57 50)"/>\n',
        grad("s", lt, md))
svg("lock", 96, 96,
    f'  <path d="M28 46 L28 32 A20 20 0 0 1 68 32 L68 46" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>\n'
    f'  <path d="M28 46 L28 32 A20 20 0 0 1 68 32 L68 46" fill="none" stroke="#b4c0cc" stroke-width="9" stroke-linecap="round"/>\n'
    f'  <path d="M33 28 A16 16 0 0 1 46 17" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n'
    f'  <rect x="14" y="48" width="68" height="44" rx="12" fill="#000" opacity="0.22" transform="translate(0 -2)"/>\n'
    f'  <rect x="14" y="42" width="68" height="46" rx="12" fill="url(#l)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="22" y="48" width="52" height="9" rx="4" fill="#fff" opacity="0.35"/>\n'
    f'  <path d="M48 58 A7 7 0 0 1 52 71 L54 80 L42 80 L44 71 A7 7 0 0 1 48 58 Z" fill="{INK}"/>\n',
    grad("l", "#ffd76a", "#e49a1e"))
TICK = "M18 50 L40 72 L80 24"
svg("tick", 96, 96,
    f'  <path d="{TICK}" fill="none" stroke="#000" stroke-width="26" stroke-linecap="round" stroke-linejoin="round" opacity="0.22" transform="translate(0 5)"/>\n'
    f'  <path d="{TICK}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>\n'
    f'  <path d="{TICK}" fill="none" stroke="#6fd63a" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>\n'
    f'  <path d="M20 48 L38 66" fill="none" stroke="#c8ff9a" stroke-width="4" stroke-linecap="round"/>\n')
def round_button(name, lt, md, dk, glyph):
    svg(name, 112, 112,
        f'  <circle cx="56" cy="62" r="48" fill="#000" opacity="0.22"/>\n'
        f'  <circle cx="56" cy="58" r="48" fill="{dk}" stroke="{INK}" stroke-width="5"/>\n'
        f'  <circle cx="56" cy="53" r="44" fill="url(#r)" stroke="{INK}" stroke-width="5"/>\n'
        f'  <ellipse cx="56" cy="30" rx="30" ry="13" fill="#fff" opacity="0.3"/>\n' + glyph,
        grad("r", lt, md))
X = "M38 35 L74 71 M74 35 L38 71"
round_button("close", "#ff9a86", "#e8533a", "#9e2a1c",
             f'  <path d="{X}" stroke="{INK}" stroke-width="19" stroke-linecap="round"/>\n'
             f'  <path d="{X}" stroke="#fff" stroke-width="10" stroke-linecap="round"/>\n')
ARROW = "M70 53 L38 53 M52 37 L36 53 L52 69"
round_button("back", "#8fd4ff", "#3aa0e8", "#1f5fa8",
             f'  <path d="{ARROW}" fill="none" stroke="{INK}" stroke-width="19" stroke-linecap="round" stroke-linejoin="round"/>\n'
             f'  <path d="{ARROW}" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n')
DOWN = "M12 16 L24 30 L36 16"
svg("arrow_down", 48, 48,
    f'  <path d="{DOWN}" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n'
    f'  <path d="{DOWN}" fill="none" stroke="#ffd23a" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n')
# A power-up slot and the dark disc that sweeps away over it while it cools down.
svg("skill_frame", 128, 128,
    f'  <circle cx="64" cy="70" r="56" fill="#000" opacity="0.22"/>\n'
    f'  <circle cx="64" cy="64" r="56" fill="url(#g)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <circle cx="64" cy="64" r="42" fill="url(#i)" stroke="#a86a12" stroke-width="4"/>\n'
    f'  <path d="M64 34 L72 56 L94 56 L76 70 L83 92 L64 79 L45 92 L52 70 L34 56 L56 56 Z" fill="#ffe680" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    f'  <ellipse cx="46" cy="30" rx="16" ry="8" fill="#fff" opacity="0.45" transform="rotate(-25 46 30)"/>\n',
    grad("g", "#ffe27a", "#d8901c") + grad("i", "#6f5bd8", "#3b2a8c"))
svg("cooldown", 128, 128, '  <circle cx="64" cy="64" r="56" fill="#1a1030" opacity="0.62"/>\n')
print("ok")
