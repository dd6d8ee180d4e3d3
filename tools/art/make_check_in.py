#!/usr/bin/env python3
"""Writes the check-in calendar's art: the day button (a wooden plaque with a ribbon across
its top for the title), the gem gift (three gems tied with a bow) and the red note that marks
the week of the next gift. Run: python3 tools/art/make_check_in.py"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art", "CheckIn")
INK = "#3a2418"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (w, h, w, h, body))


DAY = svg(184, 300, (
    '  <defs><linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e0a066"/>'
    '<stop offset="1" stop-color="#c27a3e"/></linearGradient></defs>\n'
    '  <rect x="8" y="14" width="168" height="280" rx="24" fill="#000" opacity="0.22"/>\n'
    '  <rect x="6" y="6" width="172" height="280" rx="24" fill="url(#w)" stroke="%s" stroke-width="5"/>\n'
    '  <rect x="20" y="70" width="144" height="156" rx="16" fill="#f5e2b8" stroke="#7a4420" stroke-width="3"/>\n'
    '  <path d="M6 30 Q6 6 30 6 L154 6 Q178 6 178 30 L178 60 L6 60 Z" fill="#e8533a" stroke="%s" stroke-width="5" '
    'stroke-linejoin="round"/>\n'
    '  <path d="M16 22 L168 22" stroke="#ff9a86" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n'
    '  <path d="M20 250 L164 250" stroke="#7a4420" stroke-width="4" stroke-linecap="round" opacity="0.6"/>\n'
    '  <ellipse cx="40" cy="90" rx="14" ry="7" fill="#fff" opacity="0.4"/>\n' % (INK, INK)))


def gem(x, y, s, base, light, dark):
    t = 'transform="translate(%.1f %.1f) scale(%.3f) translate(-48 -52)"' % (x, y, s)
    return ('  <g %s>\n'
            '    <path d="M26 18 L70 18 L90 40 L48 86 L6 40 Z" fill="%s"/>\n'
            '    <path d="M26 18 L38 40 L6 40 Z M38 40 L58 40 L48 18 L26 18 Z" fill="%s"/>\n'
            '    <path d="M58 40 L90 40 L48 86 Z" fill="%s"/>\n'
            '    <path d="M26 18 L70 18 L90 40 L48 86 L6 40 Z" fill="none" stroke="%s" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            '    <path d="M24 30 L30 24" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.9"/>\n'
            '  </g>\n' % (t, base, light, dark, INK))


GEMS = svg(120, 120, (
    '  <ellipse cx="60" cy="110" rx="46" ry="8" fill="#000" opacity="0.22"/>\n'
    + gem(36, 70, 0.62, "#2bb5e0", "#9cefff", "#1578b0")
    + gem(84, 70, 0.62, "#2bb5e0", "#9cefff", "#1578b0")
    + gem(60, 52, 0.78, "#2bb5e0", "#9cefff", "#1578b0")
    + '  <path d="M60 94 C40 82 34 100 46 104 C54 106 58 98 60 94 C62 98 66 106 74 104 C86 100 80 82 60 94 Z" '
      'fill="#e8533a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % INK))

RED_NOTE = svg(44, 44, (
    '  <circle cx="22" cy="25" r="17" fill="#000" opacity="0.22"/>\n'
    '  <circle cx="22" cy="21" r="17" fill="#e8533a" stroke="%s" stroke-width="4"/>\n'
    '  <path d="M22 11 L22 23" stroke="#fff" stroke-width="5" stroke-linecap="round"/>\n'
    '  <circle cx="22" cy="30" r="3" fill="#fff"/>\n' % INK))


def main():
    for name, body in {"day_button": DAY, "gems": GEMS, "red_note": RED_NOTE}.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(body)


if __name__ == "__main__":
    main()
