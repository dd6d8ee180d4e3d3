# Writes the level map's own pictures (assets/Art/LevelSelection/*.svg): the level buttons of
# the three modes with 0 to 3 stars, the locked stone, the "you are here" board, the mode
# buttons of the ready popup, the empty star and the icons of the map's buttons. The style is
# assets/Art/STYLE.md's: one ink outline, light from the top left, a drop shadow.
#   python3 tools/art/make_level_buttons.py
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Art", "LevelSelection")
os.makedirs(OUT, exist_ok=True)
INK = "#3a2418"
WOOD = ("#e0a066", "#c27a3e", "#7a4420")
# The three modes in their star colours: Normal yellow, Hard blue, Nightmate white.
MODES = {
    "normal": ("#fff3a0", "#ffd23a", "#e0920e"),
    "hard": ("#8fd4ff", "#3aa0e8", "#1f5fa8"),
    "nightmate": ("#ffffff", "#d9dce8", "#9ea3b8"),
}
EMPTY_STAR = ("#8a725a", "#6b543f", "#4a3828")


def svg(name, w, h, body, defs=""):
    s = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs:
        s += f"  <defs>\n{defs}  </defs>\n"
    s += body + "</svg>\n"
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(s)


def grad(id, top, bottom):
    return (f'    <linearGradient id="{id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>\n')


def star_points(cx, cy, ro, ri):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = ro if i % 2 == 0 else ri
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, ro, colours, gid, stroke=4):
    lt, md, dk = colours
    return (f'  <polygon points="{star_points(cx, cy + 3, ro, ro * 0.47)}" fill="#000" opacity="0.22"/>\n'
            f'  <polygon points="{star_points(cx, cy, ro, ro * 0.47)}" fill="url(#{gid})" stroke="{INK}" '
            f'stroke-width="{stroke}" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="{cx - ro * 0.18:.1f}" cy="{cy - ro * 0.3:.1f}" rx="{ro * 0.14:.1f}" ry="{ro * 0.09:.1f}" '
            f'fill="#fff" opacity="0.7" transform="rotate(-30 {cx - ro * 0.18:.1f} {cy - ro * 0.3:.1f})"/>\n')


# ---- level buttons: a medallion in the mode's colour, its stars on a wooden plate ------------
W, H = 140, 150
CX, CY, R = 70, 60, 52
for mode, (lt, md, dk) in MODES.items():
    for stars in range(4):
        body = (f'  <circle cx="{CX}" cy="{CY + 7}" r="{R + 4}" fill="#000" opacity="0.24"/>\n'
                f'  <circle cx="{CX}" cy="{CY}" r="{R + 4}" fill="{dk}" stroke="{INK}" stroke-width="5"/>\n'
                f'  <circle cx="{CX}" cy="{CY - 4}" r="{R - 4}" fill="url(#face)" stroke="{INK}" stroke-width="4"/>\n'
                f'  <circle cx="{CX}" cy="{CY - 4}" r="{R - 14}" fill="none" stroke="{dk}" stroke-width="3" opacity="0.55"/>\n'
                f'  <ellipse cx="{CX - 14}" cy="{CY - 30}" rx="24" ry="11" fill="#fff" opacity="0.45" '
                f'transform="rotate(-20 {CX - 14} {CY - 30})"/>\n'
                f'  <rect x="14" y="{H - 42}" width="{W - 28}" height="36" rx="18" fill="#000" opacity="0.22" transform="translate(0 4)"/>\n'
                f'  <rect x="14" y="{H - 42}" width="{W - 28}" height="36" rx="18" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>\n')
        defs = grad("face", lt, md) + grad("wood", WOOD[0], WOOD[1]) + grad("on", lt, md) + grad("off", EMPTY_STAR[0], EMPTY_STAR[1])
        for k, x in enumerate((38, 70, 102)):
            body += star(x, H - 25, 15, MODES[mode] if k < stars else EMPTY_STAR, "on" if k < stars else "off", 3)
        svg(f"level_{mode}_{stars}", W, H, body, defs)

# The stone that stands where a level is still out of reach, with its lock.
STONE = ("#d3cdc2", "#a39c90", "#6e685f")
svg("level_locked", W, H,
    f'  <ellipse cx="{CX}" cy="{CY + 16}" rx="46" ry="40" fill="#000" opacity="0.22"/>\n'
    f'  <ellipse cx="{CX}" cy="{CY + 9}" rx="46" ry="40" fill="{STONE[2]}" stroke="{INK}" stroke-width="5"/>\n'
    f'  <ellipse cx="{CX}" cy="{CY + 3}" rx="40" ry="34" fill="url(#stone)" stroke="{INK}" stroke-width="4"/>\n'
    f'  <ellipse cx="{CX - 12}" cy="{CY - 18}" rx="16" ry="7" fill="#fff" opacity="0.4" transform="rotate(-20 {CX - 12} {CY - 18})"/>\n'
    f'  <g transform="translate({CX - 24} {CY - 22}) scale(0.5)">\n'
    f'    <path d="M28 46 L28 32 A20 20 0 0 1 68 32 L68 46" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>\n'
    f'    <path d="M28 46 L28 32 A20 20 0 0 1 68 32 L68 46" fill="none" stroke="#b4c0cc" stroke-width="9" stroke-linecap="round"/>\n'
    f'    <rect x="14" y="42" width="68" height="46" rx="12" fill="url(#lock)" stroke="{INK}" stroke-width="8"/>\n'
    f'    <path d="M48 58 A7 7 0 0 1 52 71 L54 80 L42 80 L44 71 A7 7 0 0 1 48 58 Z" fill="{INK}"/>\n'
    f'  </g>\n',
    grad("stone", STONE[0], STONE[1]) + grad("lock", "#ffd76a", "#e49a1e"))

# ---- the "you are here" board: a wooden sign whose pointer stands on the next level --------
BW, BH = 150, 132
svg("board_you_are_here", BW, BH,
    f'  <path d="M16 12 L134 12 Q144 12 144 22 L144 84 Q144 94 134 94 L92 94 L75 126 L58 94 L16 94 Q6 94 6 84 L6 22 Q6 12 16 12 Z" '
    f'fill="#000" opacity="0.24" transform="translate(0 5)"/>\n'
    f'  <path d="M16 6 L134 6 Q144 6 144 16 L144 84 Q144 94 134 94 L92 94 L75 126 L58 94 L16 94 Q6 94 6 84 L6 16 Q6 6 16 6 Z" '
    f'fill="url(#sign)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <rect x="16" y="14" width="118" height="70" rx="10" fill="#e8533a" stroke="#9e2a1c" stroke-width="3"/>\n'
    f'  <rect x="24" y="19" width="102" height="14" rx="7" fill="#fff" opacity="0.35"/>\n'
    f'  <circle cx="16" cy="16" r="4" fill="{WOOD[2]}"/><circle cx="134" cy="16" r="4" fill="{WOOD[2]}"/>\n',
    grad("sign", WOOD[0], WOOD[1]))

# ---- the ready popup's mode buttons and its empty star ---------------------------------------
MW, MH = 420, 112
for name, (lt, md, dk) in (("mode_button", WOOD), ("mode_button_chosen", ("#ffd66b", "#ffa62e", "#c0650f"))):
    glow = (f'  <rect x="3" y="3" width="{MW - 6}" height="{MH - 8}" rx="30" fill="none" stroke="#fff3a0" stroke-width="6" opacity="0.9"/>\n'
            if name.endswith("chosen") else "")
    svg(name, MW, MH,
        f'  <rect x="8" y="14" width="{MW - 16}" height="{MH - 18}" rx="28" fill="#000" opacity="0.22"/>\n'
        f'  <rect x="8" y="8" width="{MW - 16}" height="{MH - 16}" rx="28" fill="{dk}" stroke="{INK}" stroke-width="5"/>\n'
        f'  <rect x="8" y="8" width="{MW - 16}" height="{MH - 26}" rx="28" fill="url(#m)" stroke="{INK}" stroke-width="5"/>\n'
        f'  <rect x="22" y="15" width="{MW - 44}" height="22" rx="11" fill="#fff" opacity="0.3"/>\n' + glow,
        grad("m", lt, md))
svg("star_empty", 128, 128,
    f'  <polygon points="{star_points(64, 74, 58, 27)}" fill="#000" opacity="0.18" stroke="#000" stroke-width="8" stroke-linejoin="round"/>\n'
    f'  <polygon points="{star_points(64, 68, 58, 27)}" fill="url(#e)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
    f'  <polygon points="{star_points(64, 70, 36, 17)}" fill="#000" opacity="0.12"/>\n',
    grad("e", "#c9b695", "#a48e6c"))

# ---- icons of the map's buttons (96 px) ---------------------------------------------------------
svg("icon_gift", 96, 96,
    f'  <rect x="12" y="42" width="72" height="46" rx="6" fill="#000" opacity="0.22" transform="translate(0 5)"/>\n'
    f'  <rect x="14" y="42" width="68" height="46" rx="6" fill="url(#box)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="8" y="28" width="80" height="20" rx="6" fill="url(#lid)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="40" y="28" width="16" height="60" fill="#ffd23a" stroke="{INK}" stroke-width="4"/>\n'
    f'  <path d="M48 28 C36 8 16 14 26 26 C30 30 40 29 48 28 C56 29 66 30 70 26 C80 14 60 8 48 28 Z" fill="#ffd23a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    f'  <rect x="16" y="32" width="24" height="6" rx="3" fill="#fff" opacity="0.45"/>\n',
    grad("box", "#ff9a86", "#e8533a") + grad("lid", "#ffb3a3", "#ee6a50"))
UP = "M48 12 L82 48 L62 48 L62 84 L34 84 L34 48 L14 48 Z"
svg("icon_upgrade", 96, 96,
    f'  <path d="{UP}" fill="#000" opacity="0.22" transform="translate(0 5)"/>\n'
    f'  <path d="{UP}" fill="url(#u)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    f'  <path d="M48 22 L70 44 L56 44 L56 50" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.55"/>\n'
    f'  <polygon points="{star_points(48, 64, 14, 6.5)}" fill="#ffd23a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n',
    grad("u", "#a6ec62", "#5cc531"))
svg("icon_book", 96, 96,
    f'  <rect x="14" y="14" width="68" height="74" rx="8" fill="#000" opacity="0.22" transform="translate(0 5)"/>\n'
    f'  <rect x="20" y="16" width="62" height="70" rx="6" fill="#fbeccb" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="14" y="10" width="62" height="72" rx="8" fill="url(#b)" stroke="{INK}" stroke-width="5"/>\n'
    f'  <rect x="22" y="10" width="8" height="72" fill="#5a2f14" opacity="0.5"/>\n'
    f'  <circle cx="50" cy="44" r="14" fill="#ffd23a" stroke="{INK}" stroke-width="4"/>\n'
    f'  <path d="M50 35 L50 53 M41 44 L59 44" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
    f'  <rect x="36" y="16" width="32" height="7" rx="3.5" fill="#fff" opacity="0.35"/>\n',
    grad("b", "#6f5bd8", "#3b2a8c"))
print("ok")
