#!/usr/bin/env python3
"""Writes every level of the campaign, assets/Levels/LEVEL_<n>.json, from tools/content/campaign.json
(Run: python3 tools/content/make_levels.py [N ...]).

A level is described by its look, hearts, waves, purse (the coins it starts with: the template
keeps them as a price per wave, so a whole number of coins each wave), boss (and optionally a
midway boss, who comes with the middle wave), the hit-point scales of its three modes (hp:
[Normal, Hard, Nightmate], 1 each when left out: how the level sets its difficulty and the
distance between its modes; tools/content/tune_levels.py finds them), coins (what a kill pays,
as a share of the enemy table's: one number, or one for each mode; 1 when left out), enemy kinds, roads,
wave marks and build spots, with a line on its idea (and a note where it breaks a rule of the
campaign on purpose). Marks and spots may be given as points, or left to
the rules below, the same for every level so the campaign stays consistent:
  - a mark given as null stands on its road where the road comes into view, so it is the mark
    nearest its road's first point and well under 5 units from it;
  - spots given as a count are picked greedily from a grid of places clear of the roads, the marks,
    the battle screen's controls (read from assets/Scenes/Gameplay.json) and each other (no tower
    on one drawing over the pad of another), each pick the place whose towers would guard most road
    that earlier picks guard least.
A level whose rules cannot be met stops the run with the level and the rule named.

Roads may share points: a road that joins another (a merge) or leaves it (a split) simply
repeats the shared points, and two roads may cross; the map picture (tools/mapgen) paints
them all.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hud_controls  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Levels")
CAMPAIGN = os.path.join(ROOT, "tools", "content", "campaign.json")

PLAY_X, PLAY_Y = 8.7, 4.8        # the play rectangle's half size
SPOT_RADIUS = 0.75               # a build spot's touch circle
ROAD_CLEAR = 1.75                # a spot's centre from any road's centre line
SPOT_APART = 1.8                 # spot centres from each other
MARK_CLEAR = 1.6                 # spot centres from a mark
GUARD = 2.8                      # how far a spot's towers are taken to guard the road
# What a tower standing on a spot may draw, relative to the spot (its widest and tallest kind).
TOWER_BOX = (-1.3, 1.3, -0.7, 2.62)
# A built tower takes the touches of this box (its collider, x0, x1, y0, y1 from its spot, with
# room to spare): no other spot may lie in it, or that spot could not be touched once the tower
# stands.
TOUCH_BOX = (-1.0, 1.0, -0.35, 2.05)
# Where the towers actually put pixels round their spot, any kind at any level, glow included:
# bands (y0, y1, x0, x1), measured from the rasterised tower pictures at 0.04-unit cells and each
# widened by half a cell. No band of a tower may reach into the pad of another spot (PAD_RX x
# PAD_RY, the rim tools/mapgen paints, outline included) deeper than PAD_BRUSH, in front or behind:
# the pad is the foot of the tower standing there, and a crowded map must still show it.
TOWER_DRAWING = [
    (-0.6, -0.48, -0.6, 0.6), (-0.48, -0.36, -0.88, 0.88), (-0.36, -0.24, -1.0, 1.0), (-0.24, -0.12, -1.12, 1.12),
    (-0.12, 0.0, -1.16, 1.16), (0.0, 0.12, -1.16, 1.16), (0.12, 0.24, -1.16, 1.16), (0.24, 0.36, -1.08, 1.08),
    (0.36, 0.48, -1.0, 1.0), (0.48, 0.6, -0.84, 0.84), (0.6, 0.72, -0.76, 0.76), (0.72, 0.84, -0.72, 0.72),
    (0.84, 0.96, -0.72, 0.72), (0.96, 1.08, -0.72, 0.72), (1.08, 1.2, -0.72, 0.72), (1.2, 1.32, -0.72, 0.76),
    (1.32, 1.44, -0.72, 0.8), (1.44, 1.56, -0.68, 0.84), (1.56, 1.68, -0.76, 0.84), (1.68, 1.8, -0.76, 0.88),
    (1.8, 1.92, -0.76, 0.92), (1.92, 2.04, -0.64, 0.88), (2.04, 2.16, -0.6, 0.52), (2.16, 2.28, -0.12, 0.16),
    (2.28, 2.4, -0.12, 0.12), (2.4, 2.52, -0.08, 0.08)]
PAD_RX, PAD_RY = 0.745, 0.485
PAD_BRUSH = 0.1                  # how far a drawing may brush into a pad's rim (a flag tip, the glow)
MARK_BOX = 0.62                  # half the size of a wave mark's face
# Beside each mark, on the side towards the middle of the map, its panel of the coming wave
# (its kinds, up to three rows) shows: no tower stands there, so the panel covers none. The
# room's width and height, and its gap from the mark's centre.
PANEL_ROOM = (3.3, 1.5, 0.75)
# The looks beyond the three kinds of map: the picture mapgen paints and the build spot that
# appears where a tower is sold; eKindOfMap stays the kind they are nearest.
LOOKS = {"Autumn": "GlassMap", "Volcano": "RedLand"}


class Bad(Exception):
    pass


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    t = 0 if l2 <= 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def road_dist(p, roads):
    return min(seg_dist(p, a, b) for r in roads for a, b in zip(r, r[1:]))


def in_play(p):
    return abs(p[0]) <= PLAY_X and abs(p[1]) <= PLAY_Y


def overlaps(a, b):
    return a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]


def tower_box(p):
    return (p[0] + TOWER_BOX[0], p[0] + TOWER_BOX[1], p[1] + TOWER_BOX[2], p[1] + TOWER_BOX[3])


def mark_box(m):
    return (m[0] - MARK_BOX, m[0] + MARK_BOX, m[1] - MARK_BOX, m[1] + MARK_BOX)


def under_power_ups(p):
    return POWER_UPS[0] - 0.65 < p[0] < POWER_UPS[1] + 0.65 and p[1] < POWER_UPS[3] + 0.65


def mark_for(road):
    """Where a road comes into view, 2.2 units along it: on the road, inside the play rectangle
    and below the top bar; a mark that would lie under the power-ups stands beside the road,
    just above them."""
    walked = 0.0
    for a, b in zip(road, road[1:]):
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        step = 0.05
        t = 0.0
        while t <= ln:
            p = (a[0] + (b[0] - a[0]) * t / ln, a[1] + (b[1] - a[1]) * t / ln)
            if walked + t >= 2.2 and abs(p[0]) <= 8.2 and -4.6 <= p[1] <= 3.9:
                if under_power_ups(p):
                    p = (p[0], POWER_UPS[3] + 0.7)
                return (round(p[0], 2), round(p[1], 2))
            t += step
        walked += ln
    raise Bad("no place for the road's mark")


def hides_pad(tower, spot):
    """Whether a tower standing on `tower` draws on the pad of `spot` deeper than the brush: a band
    meets the shrunk ellipse when, scaled so the ellipse is the unit circle, its nearest point lies
    inside the circle."""
    a, b = PAD_RX - PAD_BRUSH, PAD_RY - PAD_BRUSH
    dx, dy = tower[0] - spot[0], tower[1] - spot[1]
    for y0, y1, x0, x1 in TOWER_DRAWING:
        nx = min(max(0.0, dx + x0), dx + x1)
        ny = min(max(0.0, dy + y0), dy + y1)
        if (nx / a) ** 2 + (ny / b) ** 2 < 1.0:
            return True
    return False


def panel_room(m):
    w, h, gap = PANEL_ROOM
    x0 = m[0] + gap if m[0] <= 0 else m[0] - gap - w
    y0 = max(-PLAY_Y - 0.6, min(m[1] - h / 2, 4.32 - h))
    return (x0, x0 + w, y0, y0 + h)


def place_ok(p, roads, marks):
    """Whether a spot may stand at p at all: in the play rectangle, off the roads, the marks, their
    panels and the controls."""
    if abs(p[0]) + SPOT_RADIUS > PLAY_X or abs(p[1]) + SPOT_RADIUS > PLAY_Y:
        return False
    if road_dist(p, roads) <= ROAD_CLEAR:
        return False
    if any(math.hypot(p[0] - m[0], p[1] - m[1]) < MARK_CLEAR for m in marks):
        return False
    box = tower_box(p)
    if any(overlaps(box, h) for h in HUD) or any(overlaps(box, mark_box(m)) for m in marks):
        return False
    return not any(overlaps(box, panel_room(m)) for m in marks)


def beside_ok(p, chosen):
    """Whether a spot at p keeps clear of the spots chosen: apart, outside the touch box of a tower
    on any of them, and neither tower drawing deep into the other's pad."""
    for q in chosen:
        if math.hypot(p[0] - q[0], p[1] - q[1]) < SPOT_APART:
            return False
        for a, b in ((p, q), (q, p)):
            dx, dy = b[0] - a[0], b[1] - a[1]
            if TOUCH_BOX[0] < dx < TOUCH_BOX[1] and TOUCH_BOX[2] < dy < TOUCH_BOX[3]:
                return False
            if hides_pad(a, b):
                return False
    return True


def pick_spots(count, roads, marks):
    samples = []
    for r in roads:
        for a, b in zip(r, r[1:]):
            ln = math.hypot(b[0] - a[0], b[1] - a[1])
            k = max(1, int(ln / 0.25))
            for i in range(k):
                p = (a[0] + (b[0] - a[0]) * i / k, a[1] + (b[1] - a[1]) * i / k)
                if in_play(p):
                    samples.append(p)
    # Every place a spot may stand, on a 0.2 grid, with the road samples its towers would guard.
    grid = []
    for y in range(18, -21, -1):
        for x in range(-40, 41):
            p = (x / 5, y / 5)
            if place_ok(p, roads, marks):
                grid.append((p, [i for i, s in enumerate(samples) if math.hypot(p[0] - s[0], p[1] - s[1]) < GUARD]))
    guarded = [0] * len(samples)
    chosen = []

    def take(places):
        """The place clear of the picks so far that guards most of the road they guard least."""
        best, best_score = None, -1.0
        for p, near in places:
            score = sum(0.45 ** guarded[i] for i in near)
            if score > best_score + 1e-9 and p not in chosen and beside_ok(p, chosen):
                best, best_score = (p, near), score
        if best is None:
            raise Bad("room for only %d of %d build spots" % (len(chosen), count))
        chosen.append(best[0])
        for i in best[1]:
            guarded[i] += 1

    # The first half where the road most needs them, so every road has its towers; then the rest
    # among places packed tightly round those, row by row from the top (each the first free
    # place), so the ground between the roads holds as many as it can.
    while len(chosen) < (count + 1) // 2:
        take(grid)
    packed = list(chosen)
    for p, near in grid:
        if p not in packed and beside_ok(p, packed):
            packed.append(p)
    places = [(p, near) for p, near in grid if p in packed]
    while len(chosen) < count:
        take(places)
    return chosen


def pos(p):
    return [round(p[0], 2), round(p[1], 2), 0]


def mark_node(i, p):
    name = "Mark_%d" % (i + 1)
    return {"name": name, "position": pos(p), "components": [
        {"type": "TheStartingWaveMark", "fields": {"m_textMesh": "MARK_GROUP/%s/Text" % name, "fTime": 11.0}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.6}},
        {"type": "TheItems", "fields": {"m_items": "StartingWaveMark"}},
        {"type": "SortingGroup", "fields": {"sortingLayer": 2, "sortingOrder": 0}}], "children": [
        {"name": "Face", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Maps/wave_mark_skull", "sortingOrder": 0}}]},
        {"name": "Text", "position": [0, -0.08, 0], "components": [{"type": "TextMesh", "fields": {
            "text": "", "fontSize": 130, "characterSize": 0.3, "sortingOrder": 100, "color": [1, 0.96, 0.86, 1],
            "outlineWidth": 10}}]}]}


def spot_node(i, p):
    return {"name": "Spot_%d" % (i + 1), "position": pos(p), "components": [
        {"type": "TheItems", "fields": {"m_items": "PointBuilding"}},
        {"type": "CircleCollider2D", "fields": {"radius": SPOT_RADIUS}}]}


def check_roads(lv):
    for i, r in enumerate(lv["roads"]):
        if len(r) < 2:
            raise Bad("road %d has fewer than two points" % (i + 1))
        if in_play(r[0]) or in_play(r[-1]):
            raise Bad("road %d does not come in and go out beyond the play rectangle" % (i + 1))


def check_marks(roads, marks):
    for i, r in enumerate(roads):
        d = [math.hypot(m[0] - r[0][0], m[1] - r[0][1]) for m in marks]
        if min(range(len(d)), key=lambda k: d[k]) != i or d[i] >= 5.0:
            raise Bad("mark %d is not the nearest mark to its road's first point" % (i + 1))


# Each field of a level in campaign.json: its type and whether a level must give it.
FIELDS = {"level": (int, True), "idea": (str, False), "note": (str, False), "look": (str, True), "hearts": (int, True),
          "waves": (int, True), "purse": (int, True), "boss": (str, True), "kinds": (list, True), "roads": (list, True),
          "marks": (list, False), "spots": ((int, list), True), "midway_boss": (str, False), "hp": (list, False),
          "coins": ((int, float, list), False)}
MODES = ("Normal", "Hard", "Nightmate")


def is_point(p):
    return isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in p)


def read_level(k, lv):
    """The level's description checked field by field, its points as tuples."""
    where = "levels/%d" % k
    if not isinstance(lv, dict):
        raise Bad("%s: not an object" % where)
    for name, (kind, needed) in FIELDS.items():
        if name not in lv:
            if needed:
                raise Bad("%s/%s: missing" % (where, name))
        elif not isinstance(lv[name], kind) or isinstance(lv[name], bool):
            raise Bad("%s/%s: %r is not the right kind of value" % (where, name, lv[name]))
    for name in lv:
        if name not in FIELDS:
            raise Bad("%s/%s: not a field of a level" % (where, name))
    if not all(isinstance(x, str) and x for x in lv["kinds"]):
        raise Bad("%s/kinds: every kind is a name" % where)
    roads = []
    for i, r in enumerate(lv["roads"]):
        if not isinstance(r, list) or not all(is_point(p) for p in r):
            raise Bad("%s/roads/%d: a road is a list of [x, y] points" % (where, i))
        roads.append([tuple(p) for p in r])
    marks = lv.get("marks", [None] * len(roads))
    if len(marks) != len(roads) or not all(m is None or is_point(m) for m in marks):
        raise Bad("%s/marks: one [x, y] or null for each road" % where)
    hp = lv.get("hp", [1, 1, 1])
    if len(hp) != 3 or not all(isinstance(v, (int, float)) and not isinstance(v, bool) and 0.1 <= v <= 10 for v in hp):
        raise Bad("%s/hp: the hit-point scales of Normal, Hard and Nightmate, three numbers from 0.1 to 10" % where)
    coins = lv.get("coins", 1)
    coins = coins if isinstance(coins, list) else [coins] * 3
    if len(coins) != 3 or not all(isinstance(v, (int, float)) and not isinstance(v, bool) and 0 < v <= 10 for v in coins):
        raise Bad("%s/coins: a kill's pay as a share of the enemy table's, above 0 and at most 10: one number, or one "
                  "for each of Normal, Hard and Nightmate" % where)
    if lv["waves"] < 1 or lv["purse"] % lv["waves"]:
        raise Bad("%s/purse: %d coins do not share out over %d waves (the level keeps a price per wave)" %
                  (where, lv["purse"], lv["waves"]))
    spots = lv["spots"]
    if isinstance(spots, list):
        if not all(is_point(p) for p in spots):
            raise Bad("%s/spots: a count or a list of [x, y] points" % where)
        spots = [tuple(p) for p in spots]
    out = dict(lv, roads=roads, marks=[tuple(m) if m else None for m in marks], spots=spots)
    return out


def level(lv):
    check_roads(lv)
    roads = lv["roads"]
    marks = [m or mark_for(r) for m, r in zip(lv["marks"], roads)]
    check_marks(roads, marks)
    spots = lv["spots"] if isinstance(lv["spots"], list) else pick_spots(lv["spots"], roads, marks)
    n = lv["level"]
    fields = {
        "eKindOfMap": LOOKS.get(lv["look"], lv["look"]),
        "iOriginalHeart": lv["hearts"],
        "iMAX_WAVE_CONFIG": lv["waves"],
        "iBasePriceForTowerPos": lv["purse"] // lv["waves"],
        "OBJ_BOSS": "Enemies/" + lv["boss"] if lv["boss"] else "",
        "OBJ_MIDWAY_BOSS": "Enemies/" + lv["midway_boss"] if lv.get("midway_boss") else "",
        "LIST_CONFIG_ENEMY_FOR_LEVEL": ["enemy_" + k for k in lv["kinds"]],
        "GROUP_ROADS": "ROADS",
        "GROUP_STARTING_MARK": "MARK_GROUP"}
    coins = lv.get("coins", 1)
    for mode, scale in zip(MODES, coins if isinstance(coins, list) else [coins] * 3):
        fields["fCoinScale" + mode] = scale
    for mode, scale in zip(MODES, lv.get("hp", [1, 1, 1])):
        fields["fHpScale" + mode] = scale
    comps = [{"type": "TheLevel", "fields": fields}]
    if lv["look"] in LOOKS:
        comps.append({"type": "TheMapLook", "fields": {"strLook": lv["look"], "objTowerPos": "Towers/TowerPos_" + lv["look"]}})
    return {
        "name": "LEVEL_%d" % n,
        "_about": "Level %d, written by tools/content/make_levels.py from tools/content/campaign.json. The map picture "
                  "Maps/level_%d is drawn from this file by tools/mapgen at build time: its painted roads follow ROADS and "
                  "its pads sit under TowerPos." % (n, n),
        "components": comps,
        "children": [
            {"name": "Background", "position": [0, 0, 50], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Maps/level_%d" % n, "sortingLayer": -10}},
                {"type": "BoxCollider2D", "fields": {"size": [19.2, 10.8]}},
                {"type": "TheItems", "fields": {"m_items": "Background"}}]},
            {"name": "ROADS", "children": [
                {"name": "Road_%d" % (i + 1), "components": [{"type": "TheRoad"}],
                 "children": [{"name": "P%d" % k, "position": pos(p)} for k, p in enumerate(r)]}
                for i, r in enumerate(roads)]},
            {"name": "MARK_GROUP", "children": [mark_node(i, m) for i, m in enumerate(marks)]},
            {"name": "TowerPos", "children": [spot_node(i, p) for i, p in enumerate(spots)]}]}


def read_campaign():
    try:
        with open(CAMPAIGN) as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit("make_levels.py: %s: %s" % (CAMPAIGN, e))
    if not isinstance(data, dict) or not isinstance(data.get("levels"), list):
        sys.exit("make_levels.py: %s: levels: missing or not a list" % CAMPAIGN)
    levels = []
    for k, lv in enumerate(data["levels"]):
        try:
            levels.append(read_level(k, lv))
        except Bad as e:
            sys.exit("make_levels.py: %s: %s" % (CAMPAIGN, e))
    numbers = [lv["level"] for lv in levels]
    if numbers != list(range(1, len(levels) + 1)):
        sys.exit("make_levels.py: %s: levels/*/level: the levels are numbered 1, 2, 3 ... in order" % CAMPAIGN)
    return levels


def main():
    global HUD, POWER_UPS
    try:
        controls, POWER_UPS = hud_controls.read()
    except hud_controls.BadScene as e:
        sys.exit("make_levels.py: %s" % e)
    HUD = list(controls.values())
    only = {int(a) for a in sys.argv[1:]}
    levels = read_campaign()
    for lv in levels:
        if only and lv["level"] not in only:
            continue
        try:
            tree = level(lv)
        except Bad as e:
            sys.exit("make_levels.py: LEVEL_%d: %s" % (lv["level"], e))
        with open(os.path.join(OUT, "LEVEL_%d.json" % lv["level"]), "w") as f:
            json.dump(tree, f, indent=1)
            f.write("\n")
    print("ok: %d levels" % len(levels))


if __name__ == "__main__":
    main()
