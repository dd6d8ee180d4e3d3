"""The title screen (Scenes/Menu.json): the game's name over a battle on the first level's map
(towers firing at a pack of wolves on the road, a footman holding the way), a big start button,
and settings, more games and quit below; the achievements and leaderboard buttons exist but the
screen hides them."""
import json
import os

import generate_screens as kit

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")


def sprite(name, pos, size, sprite_name):
    return kit.node(name, pos, [kit.rt(size), kit.image(sprite_name, preserveAspect=True, raycastTarget=False)])


def battle_behind():
    """A still of a battle, drawn from the game's own sprites."""
    parts = [kit.node("Map", (0, 0), [kit.fill_parent(), kit.image("Maps/level_1", raycastTarget=False)])]
    parts += [
        sprite("ArcherTower", (-640, -120), (200, 240), "Towers/archer_3"),
        sprite("MagicTower", (640, -90), (200, 280), "Towers/magic_3"),
        sprite("Gunner", (-760, 250), (170, 204), "Towers/gunner_2"),
        sprite("Rocket", (780, 260), (170, 204), "Towers/rocket_2"),
    ]
    # The pack runs down the road; a footman stands in its way near the road's end.
    wolves = [(-820, 230), (-660, 215), (250, -150), (410, -200), (570, -215)]
    for i, (x, y) in enumerate(wolves):
        kind = ("enemy_wofl_gray", "enemy_wofl_blue", "enemy_wofl_green")[i % 3]
        parts.append(sprite("Wolf%d" % i, (x, y), (170, 170), "Enemies/%s/walk_%d" % (kind, i % 4)))
    parts.append(sprite("Footman", (760, -225), (180, 180), "Soldier/attack_1"))
    # A soft shade over the map, so the logo and the buttons read clearly.
    parts.append(kit.node("Shade", (0, 0), [kit.fill_parent(), kit.image("UI/dim", color=[0.1, 0.06, 0.03, 0.28],
                                                                         raycastTarget=False)]))
    return parts


def caption(key, english, size):
    lab = kit.label(english, size)
    lab["components"].append({"type": "TranslatedText", "fields": {"key": key}})
    return lab


def menu():
    ui = battle_behind() + [
        kit.node("Logo", (0, 250), [kit.rt((1040, 400)), kit.image("Menu/title_logo", preserveAspect=True,
                                                                   raycastTarget=False)]),
        kit.button("Start", (0, -40), "UI/button_large_green", (560, 178), [caption("menu_play", "PLAY", 84)]),
        kit.button("Setting", (-520, -400), "UI/button_large_blue", (440, 130), [caption("menu_settings", "SETTINGS", 40)]),
        kit.button("MoreGame", (0, -400), "UI/button_large_orange", (440, 130),
                   [caption("menu_more_games", "MORE GAMES", 40)]),
        kit.button("Quit", (520, -400), "UI/button_large_red", (440, 130), [caption("menu_quit", "QUIT", 40)]),
        kit.button("Archivement", (-800, 440), "UI/button_medium_blue", (300, 100),
                   [caption("button_achievements", "ACHIEVEMENTS", 28)]),
        kit.button("Leaderboard", (800, 440), "UI/button_medium_blue", (300, 100),
                   [caption("button_leaderboard", "LEADERBOARD", 28)]),
        kit.node("PlayerName", (0, 480), [kit.rt((800, 60)), kit.text("", 40, kit.WHITE, 4)]),
    ]
    controller = {"type": "MainCode_Menu", "fields": {
        "buQuit": "./Canvas/Quit", "buSetting": "./Canvas/Setting", "buMoreGame": "./Canvas/MoreGame",
        "buStart": "./Canvas/Start", "buArchivement": "./Canvas/Archivement", "buLeaderboard": "./Canvas/Leaderboard",
        "txtPlayerName": "./Canvas/PlayerName"}}
    return {"name": "Menu", "children": [
        kit.node("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {
            "orthographicSize": 5.4, "backgroundColor": [0.42, 0.77, 1, 1]}}]),
        kit.node("MainCode_Menu", (0, 0), [controller], [
            kit.node("Canvas", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 0}}], ui)]),
    ]}


def write():
    with open(os.path.join(SCENES, "Menu.json"), "w") as f:
        json.dump(menu(), f, indent=1)
        f.write("\n")
