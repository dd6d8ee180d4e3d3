#!/usr/bin/env python3
"""Writes the objects the power-ups place (Run: python3 tools/content/make_skills.py):
  Reinforcements_2Mans, Reinforcements_3Mans  a group holder with two or three soldiers
                                               (Towers/soldier) around the touched point
  MineOfRoad                                   the mine: its trigger circle covers the drawn
                                               mine (0.8 x 0.6 world units) a little above
                                               the road, where an enemy's own circle passes
  PondOfPoison                                 the pond (2.6 x 1.5): it spreads in 0.4 s; its
                                               trigger circle lies inside the drawn pond
  Marker_<power-up>                            the mark left where a power-up was used: a ring
                                               in the power-up's colour, as wide as its reach
Enemies carry a trigger circle 0.32 in radius, 0.5 above their feet (Enemies/*), and a
Rigidbody2D, so a trap's trigger needs no body of its own.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Skills")
GROUND = 0  # the sorting layer of the units; traps draw beneath them by order


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def node(name, pos=(0, 0, 0), comps=None, children=None, scale=None):
    n = {"name": name, "position": list(pos)}
    if scale:
        n["scale"] = list(scale)
    n["components"] = comps or []
    if children:
        n["children"] = children
    return n


def sprite(name, art, pos=(0, 0, 0), order=0, color=None, layer=GROUND):
    f = {"sprite": art, "sortingLayer": layer, "sortingOrder": order}
    if color:
        f["color"] = color
    return node(name, pos, [comp("SpriteRenderer", **f)])


def save(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def group(name, spots):
    children = [{"template": "Towers/soldier", "name": "Soldier_%d" % i, "position": [x, y, 0]}
                for i, (x, y) in enumerate(spots)]
    return {"name": name, "position": [0, 0, 0], "children": children}


save("Reinforcements_2Mans", group("Reinforcements_2Mans", [(-0.35, 0.15), (0.35, -0.15)]))
save("Reinforcements_3Mans", group("Reinforcements_3Mans", [(-0.45, 0.2), (0.45, 0.2), (0, -0.25)]))

save("MineOfRoad", node("MineOfRoad", comps=[
    comp("Supporter", eSupporter="MineOnTheRoad"),
    comp("CircleCollider2D", isTrigger=True, radius=0.3, offset=[0, 0.2])],
    children=[sprite("Render", "PowerUps/mine_laid", (0, 0.2, 0), order=-8)]))

save("PondOfPoison", node("PondOfPoison", comps=[
    comp("Supporter", eSupporter="PondOfWater"),
    comp("CircleCollider2D", isTrigger=True, radius=0.8, offset=[0, 0.3])],
    children=[node("Spread", comps=[comp("EffectFrames", m_render="Spread/Render", fDuration=0.4, fStartScale=0.2,
                                         fEndScale=1, fStartAlpha=0.6, fEndAlpha=0.92)],
                   children=[sprite("Render", "PowerUps/pond", (0, 0, 0), order=-9)])]))

# The reach shown by each mark, in world units: the soldiers' search, the freeze, the spread of
# the fireballs, a mine's own size, the pond's.
MARKS = {
    "guardian": ([0.65, 1, 0.35, 1], 1.6),
    "freeze": ([0.55, 0.9, 1, 1], 3.0),
    "fire_of_lord": ([1, 0.55, 0.2, 1], 1.8),
    "mine_on_road": ([0.85, 0.85, 0.9, 1], 0.6),
    "poison": ([0.75, 0.45, 1, 1], 1.2),
}
for kind, (color, reach) in MARKS.items():
    save("Marker_" + kind, node("Marker_" + kind, comps=[
        comp("TimeLife", eActive="DESTROY", fTimelife=1.2),
        comp("EffectFrames", m_render="Render", fDuration=1.2, fStartScale=reach * 0.6, fEndScale=reach,
             fStartAlpha=1, fEndAlpha=0)],
        children=[sprite("Render", "PowerUps/reach_ring", order=-7, color=color)]))
