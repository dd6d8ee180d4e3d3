"""The pieces the progression screens are laid out with (screen_upgrade.py,
screen_encyclopedia.py): scene objects with a rectangle, pictures, labels, buttons, value
boards. Positions are reference pixels of the 1920 x 1080 canvas, origin at its centre, y up."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
INK = [0.23, 0.14, 0.09, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.88, 0.3, 1]
CREAM = [1, 0.92, 0.5, 1]


def rt(size, **kw):
    f = {"sizeDelta": list(size)}
    f.update(kw)
    return {"type": "RectTransform", "fields": f}


def node(name, pos, comps, children=None, **kw):
    o = {"name": name, "position": list(pos), "components": comps}
    if children:
        o["children"] = children
    o.update(kw)
    return o


def image(sprite, **kw):
    f = {"sprite": sprite}
    f.update(kw)
    return {"type": "Image", "fields": f}


def text(s, size, color=INK, outline=0, align="Center", wrap=False, fit=False):
    f = {"text": s, "fontSize": size, "color": color, "alignment": align}
    if outline:
        f["outlineWidth"] = outline
    if wrap:
        f["wrap"] = True
    if fit:
        f["shrinkToFit"] = True
    return {"type": "Text", "fields": f}


def translated(key):
    return {"type": "TranslatedText", "fields": {"key": key}}


def caption(name, pos, size, key, english, font, color=WHITE, outline=4):
    """A label from the language map; it shrinks to fit its rectangle in every language."""
    return node(name, pos, [rt(size), text(english, font, color, outline, fit=True), translated(key)])


def fill_parent(size=(0, 0)):
    return rt(size, anchorMin=[0, 0], anchorMax=[1, 1])


def button(name, pos, sprite, size, children=None, comps=None, **img):
    return node(name, pos, [rt(size), image(sprite, **img), {"type": "Button", "fields": {"interactable": True}}]
                + (comps or []), children)


def caption_button(name, pos, sprite, size, key, english, font=44):
    w, h = size
    return button(name, pos, sprite, size, [caption("Label", (0, 6), (w - 44, h - 36), key, english, font)])


def icon_button(name, pos, sprite, icon, size=112, icon_size=72):
    return button(name, pos, sprite, (size, size), [
        node("Icon", (0, 4), [rt((icon_size, icon_size)), image(icon, preserveAspect=True, raycastTarget=False)])])


def panel(name, pos, size, children, sprite="UI/panel", border=64):
    return node(name, pos, [rt(size), image(sprite, type="Sliced", sliceBorder=border)], children)


def title_plate(key, english):
    return panel("Title", (0, 478), (640, 104), [caption("Label", (0, 4), (580, 80), key, english, 56, GOLD, 5)],
                 sprite="UI/board", border=44)


def value_board(name, pos, icon, kind, width=230):
    """A board that shows one value of the player (TheBoardInfo), with its icon."""
    return node(name, pos, [rt((width, 96)), image("UI/board", type="Sliced", sliceBorder=44),
                            {"type": "TheBoardInfo", "fields": {"eBoardInfo": kind}}], [
        node("Icon", (-width / 2 + 50, 4), [rt((72, 72)), image(icon, preserveAspect=True, raycastTarget=False)]),
        node("Value", (32, 4), [rt((width - 100, 64)), text("0/0", 40, CREAM, 3, fit=True)]),
    ])


def background():
    return node("Background", (0, 0), [rt((1920, 1080)), image("Backgrounds/meadow", raycastTarget=False)])


def camera():
    return node("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {
        "orthographicSize": 5.4, "backgroundColor": [0.42, 0.77, 1, 1]}}])


def write_scene(name, children):
    scene = {"name": name, "children": children}
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
