"""The loading overlay (Managers/Loading.json, placed by Boot.json): a curtain with the game's
logo that drops over the screen while a scene changes and rises again, and its two clips
(Animations/Loading). The curtain rests above the screen, out of sight, between changes."""
import json
import os

import generate_screens as kit

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
ASSETS = os.path.join(SCENES, "..")
UP = [0, 1100, 0]  # out of sight above the screen
DOWN = [0, 0, 0]


def clip(name, start, end):
    return {"name": name, "length": 1.0, "loop": False, "tracks": [
        {"path": "Curtain", "property": "active", "keys": [{"t": 0, "v": [1]}, {"t": 1.0, "v": [1 if end == DOWN else 0]}]},
        {"path": "Curtain", "property": "position", "keys": [{"t": 0, "v": start}, {"t": 1.0, "v": end}]},
    ]}


def overlay():
    curtain = kit.node("Curtain", UP, [kit.fill_parent(), kit.image("Loading/curtain")], [
        kit.node("Logo", (0, 70), [kit.rt((780, 300)), kit.image("Menu/title_logo", preserveAspect=True,
                                                                   raycastTarget=False)]),
        kit.node("Caption", (0, -150), [kit.rt((760, 80)), kit.text("LOADING...", 54, kit.INK),
                                        {"type": "TranslatedText", "fields": {"key": "label_loading"}}]),
    ], active=False)
    return kit.node("Loading", (0, 0), [
        {"type": "Canvas", "fields": {"sortingOrder": 300}},
        {"type": "Animator", "fields": {"clips": ["Animations/Loading/LoadingIn", "Animations/Loading/LoadingOut"],
                                        "unscaledTime": True}},
        {"type": "Loading", "fields": {"m_animator": ".", "aniLoadingIn": "LoadingIn", "aniLoadingOut": "LoadingOut"}},
    ], [curtain])


def write():
    os.makedirs(os.path.join(ASSETS, "Animations", "Loading"), exist_ok=True)
    for name, start, end in (("LoadingIn", UP, DOWN), ("LoadingOut", DOWN, UP)):
        with open(os.path.join(ASSETS, "Animations", "Loading", name + ".json"), "w") as f:
            json.dump(clip(name, start, end), f, indent=1)
            f.write("\n")
    with open(os.path.join(ASSETS, "Managers", "Loading.json"), "w") as f:
        json.dump(overlay(), f, indent=1)
        f.write("\n")
