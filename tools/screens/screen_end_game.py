"""The end of the campaign (Scenes/EndGame.json): the kingdom saved, a castle under fireworks,
with the way back to the title screen, the store page and the maker's other games."""
import json
import os

import generate_screens as kit

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
GOLD = [1, 0.88, 0.3, 1]


def caption(key, english, size):
    lab = kit.label(english, size)
    lab["components"].append({"type": "TranslatedText", "fields": {"key": key}})
    return lab


def end_game():
    ui = [
        kit.node("Celebration", (0, 0), [kit.fill_parent(), kit.image("EndGame/kingdom_saved", raycastTarget=False)]),
        kit.node("Banner", (0, 400), [kit.rt((1240, 210)), kit.image("UI/panel", type="Sliced", sliceBorder=64)], [
            kit.node("Title", (0, 36), [kit.rt((1160, 90)), kit.text("THANK YOU FOR PLAYING!", 66, GOLD, 5),
                                        {"type": "TranslatedText", "fields": {"key": "title_end_game"}}]),
            kit.node("Subtitle", (0, -48), [kit.rt((1160, 60)), kit.text("The kingdom is saved!", 44, kit.INK),
                                            {"type": "TranslatedText", "fields": {"key": "label_kingdom_saved"}}]),
        ]),
        kit.button("RateUs", (-560, -420), "UI/button_large_green", (440, 140), [caption("button_rate_us", "RATE US", 40)]),
        kit.button("Menu", (0, -420), "UI/button_large_orange", (440, 140), [caption("button_menu", "MAIN MENU", 40)]),
        kit.button("MoreGame", (560, -420), "UI/button_large_blue", (440, 140),
                   [caption("menu_more_games", "MORE GAMES", 40)]),
    ]
    controller = {"type": "MainCode_EndGame", "fields": {
        "buRateUs": "./Canvas/RateUs", "buMoreGame": "./Canvas/MoreGame", "buMenu": "./Canvas/Menu"}}
    return {"name": "EndGame", "children": [
        kit.node("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {
            "orthographicSize": 5.4, "backgroundColor": [0.42, 0.77, 1, 1]}}]),
        kit.node("MainCode_EndGame", (0, 0), [controller], [
            kit.node("Canvas", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 0}}], ui)]),
    ]}


def write():
    with open(os.path.join(SCENES, "EndGame.json"), "w") as f:
        json.dump(end_game(), f, indent=1)
        f.write("\n")
