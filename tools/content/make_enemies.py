#!/usr/bin/env python3
"""Writes everything the game reads of the enemy kinds from the one file that declares them,
assets/Enemies/kinds.json: each kind's template (assets/Enemies/<name>.json), its walk and attack
clips (assets/Animations/Enemies/<name>/{walk,attack}.json) and the table config/enemies.json.

Run from anywhere:  python3 tools/content/make_enemies.py
A kind's frames are drawn at build time by tools/art/enemygen from the same file's art recipes.
A fault in kinds.json stops the run with the file and the JSON path of the field.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
KINDS = os.path.join(ASSETS, "Enemies", "kinds.json")
RELATIVE_KINDS = "assets/Enemies/kinds.json"

# The table's fields after the kind and its text, in the order the table has always kept them.
NUMBERS = [("iHeart", int), ("iConfig_Damage", int), ("fConfig_RangeToAttack", float),
           ("fConfig_AttackSpeed", float), ("fConfig_MoveSpeed", float), ("iConfig_BaseHp", int),
           ("iConfigCoin", int), ("bIsInfantry", bool), ("bIsAirForece", bool), ("bIsBoss", bool)]
TABLE_COMMENT = ("One record per ENEMY kind, in member order. Base hit points are kept low beside the growth "
                 "per wave, which is faster in Hard and Nightmate: the late waves, where the modes differ, decide "
                 "a battle. Bosses (names with \"boss\") are the toughest and cost many hearts. Written by "
                 "tools/content/make_enemies.py from Enemies/kinds.json: edit that file, not this one.")

# A clip shows the four frames enemygen draws per action, a quarter of the clip each.
CLIP_LENGTH, CLIP_FRAMES = 0.6, 4


class Fault(Exception):
    pass


def need(value, kind, path):
    """The value when it is of the kind (a bool is no number here), else a fault naming its path."""
    ok = isinstance(value, bool) if kind is bool else \
        isinstance(value, (int, float)) and not isinstance(value, bool) if kind is float else \
        isinstance(value, int) and not isinstance(value, bool) if kind is int else isinstance(value, kind)
    if not ok:
        raise Fault("%s: %s: expected %s, found %s" % (RELATIVE_KINDS, path, kind.__name__, json.dumps(value)))
    return value


def field(obj, key, kind, path):
    if key not in obj:
        raise Fault("%s: %s: missing" % (RELATIVE_KINDS, path + "." + key))
    return need(obj[key], kind, path + "." + key)


def read_kinds():
    try:
        with open(KINDS, encoding="utf-8") as f:
            data = json.load(f, object_pairs_hook=no_duplicates)
    except (OSError, ValueError) as e:
        raise Fault("%s: %s" % (RELATIVE_KINDS, e))
    need(data, dict, "$")
    kinds = field(data, "kinds", list, "$")
    bodies = field(data, "bodies", dict, "$")
    boss = field(data, "bossSize", dict, "$")
    for key in ("scale", "hpBarLift", "hpBarScale"):
        field(boss, key, float, "$.bossSize")
    field(boss, "dieSound", str, "$.bossSize")
    field(data, "colliderRadius", float, "$")
    for name, body in bodies.items():
        where = "$.bodies." + name
        need(body, dict, where)
        for key in ("bodyPoint", "hpBar"):
            field(body, key, float, where)
        field(body, "dieSound", str, where)
    seen = set()
    for i, k in enumerate(kinds):
        where = "$.kinds[%d]" % i
        need(k, dict, where)
        name = field(k, "name", str, where)
        if name in seen:
            raise Fault("%s: %s.name: %s is declared twice" % (RELATIVE_KINDS, where, name))
        seen.add(name)
        if field(k, "body", str, where) not in bodies:
            raise Fault("%s: %s.body: %s is none of the bodies (%s)" %
                        (RELATIVE_KINDS, where, k["body"], ", ".join(bodies)))
        field(k, "strName", str, where)
        field(k, "strContent", str, where)
        field(k, "art", dict, where)
        if "dieSound" in k:
            need(k["dieSound"], str, where + ".dieSound")
        numbers = field(k, "numbers", dict, where)
        for key, kind in NUMBERS:
            field(numbers, key, kind, where + ".numbers")
        extra = sorted(set(numbers) - {key for key, _ in NUMBERS})
        if extra:
            raise Fault("%s: %s.numbers.%s: not a field of the table" % (RELATIVE_KINDS, where, extra[0]))
    return data


def no_duplicates(pairs):
    out = {}
    for key, value in pairs:
        if key in out:
            raise ValueError("the key %s appears twice in one object" % json.dumps(key))
        out[key] = value
    return out


def template(data, k):
    name, boss = k["name"], k["numbers"]["bIsBoss"]
    body = data["bodies"][k["body"]]
    size = data["bossSize"]
    grow = size["scale"] if boss else 1
    point = body["bodyPoint"] * grow
    bar = round(body["hpBar"] * size["scale"] + size["hpBarLift"], 2) if boss else body["hpBar"]
    bar_scale = size["hpBarScale"] if boss else 1
    die = k.get("dieSound", size["dieSound"] if boss else body["dieSound"])
    about = ("Enemy %s: written by tools/content/make_enemies.py from Enemies/kinds.json; frames drawn by "
             "tools/art/enemygen (family %s%s); clips under Animations/Enemies/%s." %
             (name, k["body"], ", boss size" if boss else "", name))
    return {
        "name": name, "layer": 8, "_about": about,
        "components": [
            {"type": "Enemy", "fields": {"eEnemyID": name, "m_auEnemyDie": "Audio/" + die,
                                         "m_tranBodyPoint": "BodyPoint", "tranHPBar": "HPBar/Fill"}},
            {"type": "EnemyMove"},
            {"type": "EnemyAnimation", "fields": {"m_animator": "Render", "m_aniMove": "walk", "m_aniAttack": "attack"}},
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": data["colliderRadius"] * grow,
                                                    "offset": [0, point]}},
            {"type": "Rigidbody2D"},
            {"type": "SortingGroup", "fields": {"sortingLayer": 0, "sortingOrder": 0}},
        ],
        "children": [
            {"name": "Render", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Enemies/%s/walk_0" % name, "pivot": [0.5, 0.1],
                                                      "sortingOrder": 0}},
                {"type": "Animator", "fields": {"clips": ["Animations/Enemies/%s/walk" % name,
                                                         "Animations/Enemies/%s/attack" % name]}}]},
            {"name": "BodyPoint", "position": [0, point, 0]},
            {"name": "HPBar", "position": [0, bar, 0], "scale": [bar_scale, bar_scale, 1], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Enemies/HpBar/back", "sortingOrder": 10}}],
             "children": [
                 {"name": "Fill", "position": [-0.29, 0, 0], "components": [
                     {"type": "SpriteRenderer", "fields": {"sprite": "Enemies/HpBar/fill", "pivot": [0, 0.5],
                                                           "sortingOrder": 11}}]}]},
        ],
    }


def clip(name, action):
    step = CLIP_LENGTH / CLIP_FRAMES
    keys = [{"t": round(i * step, 2), "sprite": "Enemies/%s/%s_%d" % (name, action, i)} for i in range(CLIP_FRAMES)]
    return {"name": action, "length": CLIP_LENGTH, "loop": True,
            "tracks": [{"path": "", "property": "sprite", "keys": keys}]}


def table(data):
    rows = []
    for k in data["kinds"]:
        row = {"eEnemy": k["name"], "objTemplate": None, "strName": k["strName"], "strContent": k["strContent"]}
        row.update((key, k["numbers"][key]) for key, _ in NUMBERS)
        rows.append(row)
    return {"_comment": TABLE_COMMENT, "MY_LIST": rows}


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def template_text(tree):
    # The name and the layer share the first line, as every object template of the game does.
    text = json.dumps(tree, indent=1)
    head = '{\n "name": %s,\n "layer": %d,' % (json.dumps(tree["name"]), tree["layer"])
    return text.replace(head, '{\n "name": %s, "layer": %d,' % (json.dumps(tree["name"]), tree["layer"]), 1) + "\n"


def main():
    try:
        data = read_kinds()
    except Fault as e:
        print("make_enemies: error: %s" % e, file=sys.stderr)
        return 1
    for k in data["kinds"]:
        name = k["name"]
        write("Enemies/%s.json" % name, template_text(template(data, k)))
        for action in ("walk", "attack"):
            write("Animations/Enemies/%s/%s.json" % (name, action), json.dumps(clip(name, action), indent=1) + "\n")
    write("config/enemies.json", json.dumps(table(data), indent=2) + "\n")
    print("make_enemies: %d kinds written" % len(data["kinds"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
