"""The battle screen's controls in world units, read from assets/Scenes/Gameplay.json, so the level
generator keeps towers and marks off them wherever the screen generator puts them.

The HUD canvas is laid out at 100 pixels a unit round the view's centre. A control's box is its
own rectangle and its children's (the armed ring round the power-up button is wider than the
button), stretched to the edge of the view it stands by: nothing may stand between a control
and the edge either, where it would be cut off behind it.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GAMEPLAY = os.path.join(ROOT, "assets", "Scenes", "Gameplay.json")
VIEW_X, VIEW_Y = 9.6, 5.4
UNIT = 100.0


class BadScene(Exception):
    pass


def _find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        got = _find(c, name)
        if got:
            return got
    return None


def _fields(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c.get("fields", {})
    return None


def _box(node, at, path):
    """Union of the node's rectangle and its children's, in pixels (x0, x1, y0, y1)."""
    pos = node.get("position", [0, 0])
    x, y = at[0] + pos[0], at[1] + pos[1]
    rect = _fields(node, "RectTransform")
    if rect is None or "sizeDelta" not in rect:
        raise BadScene("%s: %s/RectTransform/sizeDelta: missing" % (GAMEPLAY, path))
    w, h = rect["sizeDelta"]
    box = [x - w / 2, x + w / 2, y - h / 2, y + h / 2]
    for c in node.get("children", []):
        if _fields(c, "RectTransform") is None:
            continue
        b = _box(c, (x, y), path + "/" + c.get("name", "?"))
        box = [min(box[0], b[0]), max(box[1], b[1]), min(box[2], b[2]), max(box[3], b[3])]
    return box


def _world(box):
    return tuple(round(v / UNIT, 4) for v in box)


def _to_edge(box):
    x0, x1, y0, y1 = box
    return (x0, x1, y0, VIEW_Y) if y0 + y1 > 0 else (x0, x1, -VIEW_Y, y1)


def read(path=GAMEPLAY):
    """(controls, power_ups): every control always on screen as name -> box (x0, x1, y0, y1), the
    band beyond the top of the view among them; and the power-up button with the board it opens."""
    try:
        with open(path) as f:
            scene = json.load(f)
    except (OSError, ValueError) as e:
        raise BadScene("%s: %s" % (path, e))
    hud = _find(scene, "HUD")
    ui = _fields(hud, "UIGameplay") if hud else None
    if ui is None:
        raise BadScene("%s: HUD/UIGameplay: missing" % path)
    # The board of power-ups and the last-wave banner come and go; the rest always shows.
    now_and_then = {ui.get("objBoardSkill", "").lstrip("./"), ui.get("objLastWave", "").lstrip("./")}
    controls = {}
    for c in hud.get("children", []):
        name = c.get("name", "?")
        if name in now_and_then or _fields(c, "RectTransform") is None:
            continue
        controls[name] = _to_edge(_world(_box(c, (0, 0), "HUD/" + name)))
    controls["the top edge of the view"] = (-20.0, 20.0, VIEW_Y, 99.0)
    button = ui.get("buShowBoardSkill", "").lstrip("./")
    board = ui.get("objBoardSkill", "").lstrip("./")
    if button not in controls or not _find(hud, board):
        raise BadScene("%s: HUD/UIGameplay/buShowBoardSkill or objBoardSkill: not a child of HUD" % path)
    b = _world(_box(_find(hud, board), (0, 0), "HUD/" + board))
    p = controls[button]
    power_ups = (min(p[0], b[0]), max(p[1], b[1]), -VIEW_Y, max(p[3], b[3]))
    return controls, power_ups


if __name__ == "__main__":
    c, p = read()
    for k, v in c.items():
        print(k, v)
    print("power-ups", p)
