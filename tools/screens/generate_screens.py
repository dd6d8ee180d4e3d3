#!/usr/bin/env python3
"""Writes the popup layer (Managers/ThePopupManager.json, placed by Boot.json beside its other
managers) and the battle scene Gameplay.json; each other screen's layout is a module of its own
beside this one, imported below and written from here. The layouts are in reference
pixels of the 1920 x 1080 canvas, origin at its centre, y up. Run: python3 tools/screens/generate_screens.py"""
import json
import os
import sys

import screen_battle_preview
import screen_check_in
import screen_end_game
import screen_level_selection
import screen_loading
import screen_menu
import screen_notice
import screen_ready
import screen_rewarded
import screen_setting
import screen_shop
import screen_victory

# The shared pieces of every layout (rectangles, nodes, images, texts, buttons, the palette)
# are the kit's; what only the popup layer and the battle use stays here.
from screen_kit import SCENES, INK, WHITE, button, fill_parent, image, node, rt, text  # noqa: F401


def label(s, size=40, key=None, fit=False, margin=0):
    """A button's caption; with a key, from the language map; `margin` keeps it off the edges."""
    comps = [fill_parent((-2 * margin, 0)), text(s, size, WHITE, 4, fit=fit)]
    if key:
        comps.append({"type": "TranslatedText", "fields": {"key": key}})
    return node("Label", (0, 6), comps)


def title_text(s, key):
    return [text(s, 52, [1, 0.88, 0.3, 1], 5, fit=True), {"type": "TranslatedText", "fields": {"key": key}}]


def icon_button(name, pos, sprite, icon, size=112, icon_size=72, rotation=0):
    ic = node("Icon", (0, 6), [rt((icon_size, icon_size)), image(icon, preserveAspect=True, raycastTarget=False)])
    if rotation:
        ic["rotation"] = [0, 0, rotation]
    return button(name, pos, sprite, (size, size), [ic])


def close_button(panel_w, panel_h):
    return button("Close", (panel_w / 2 - 30, panel_h / 2 - 30), "UI/close", (104, 104))


def popup(name, kind, panel_size, panel_children, fields):
    """A popup: a dimming layer that takes the presses behind it, and a wooden panel."""
    w, h = panel_size
    dim = node("Dim", (0, 0), [fill_parent((800, 800)), image("UI/dim", color=[0.05, 0.03, 0.02, 0.62])])
    panel = node("Panel", (0, 0), [rt(panel_size), image("UI/panel", type="Sliced", sliceBorder=64)],
                 panel_children + [close_button(w, h)])
    f = {"ePopUp": kind, "buClose": "./Panel/Close"}
    f.update(fields)
    return node(name, (0, 0), [fill_parent(), {"type": kind, "fields": f}], [dim, panel], active=False)


def boot_popups():
    note = popup("Note", "Note", (900, 540), [
        node("Title", (0, 190), [rt((700, 70))] + title_text("NOTE", "popup_note_title")),
        node("Content", (0, 40), [rt((760, 200)), text("", 42)]),
        button("OK", (0, -170), "UI/button_medium_green", (260, 100), [label("OK", key="button_ok")]),
    ], {"buOk": "./Panel/OK", "txtContent": "./Panel/Content"})

    rate = popup("Rate", "Rate", (1000, 540), [
        node("Stars", (0, 170), [rt((360, 100))], [
            node("Star %d" % i, (x, 0), [rt((100, 100)), image("UI/star_yellow", raycastTarget=False)])
            for i, x in enumerate((-120, 0, 120))]),
        node("Content", (0, 30), [rt((860, 140)), text("", 46)]),
        button("Yes", (-210, -160), "UI/button_large_green", (380, 120), [label("YES", 44)]),
        button("No", (210, -160), "UI/button_large_red", (380, 120), [label("NO REALLY", 44)]),
    ], {"buYes": "./Panel/Yes", "buNot": "./Panel/No", "txtContent": "./Panel/Content"})

    quit_ = popup("Quit", "Quit", (900, 540), [
        node("Title", (0, 190), [rt((700, 70))] + title_text("QUIT", "quit_title")),
        node("Content", (0, 40), [rt((760, 200)),
                                  text("Leaving so soon?\nThe roads of Keltrovia\nwill wait for you.", 42, fit=True),
                                  {"type": "TranslatedText", "fields": {"key": "quit_farewell"}}]),
        button("OK", (0, -170), "UI/button_medium_red", (260, 100), [label("QUIT", key="menu_quit")]),
    ], {"buOk": "./Panel/OK", "txtContent": "./Panel/Content"})

    about = popup("AboutUs", "AboutUs", (1000, 700), [
        node("Logo", (0, 200), [rt((520, 200)), image("UI/logo", preserveAspect=True, raycastTarget=False)]),
        node("Email", (0, 40), [rt((880, 60)), text("", 38)]),
        node("Website", (0, -30), [rt((880, 60)), text("", 38)]),
        button("ResetGame", (-220, -220), "UI/button_large_red", (380, 120), [label("RESET GAME", 40, "button_reset_game")]),
        button("MoreGame", (220, -220), "UI/button_large_blue", (380, 120), [label("MORE GAMES", 40, "menu_more_games")]),
    ], {"buResetGame": "./Panel/ResetGame", "buMoreGame": "./Panel/MoreGame", "imaLogo": "./Panel/Logo",
        "txtEmail": "./Panel/Email", "txtWebsite": "./Panel/Website"})

    # Each picture ends in a wooden banner (drawn by tools/art/make_tutorial.py) that its
    # sentence, in the player's language, is written on.
    tut = popup("Tutorial", "Tutorial", (1460, 900), [
        node("Title", (0, 392), [rt((900, 70)), text("HOW TO PLAY", 52, [1, 0.88, 0.3, 1], 5, fit=True),
                                 {"type": "TranslatedText", "fields": {"key": "title_tutorial"}}]),
        node("Picture", (0, -20), [rt((1200, 675)), image("Tutorial/tutorial_1", preserveAspect=True,
                                                          raycastTarget=False)]),
        node("Caption", (0, -276), [rt((940, 84)), text("", 34, WHITE, 4, wrap=True, fit=True),
                                    {"type": "TranslatedText", "fields": {"key": "tutorial_1"}}]),
        icon_button("Left", (-660, -20), "UI/button_small_orange", "UI/arrow_down", rotation=-90),
        icon_button("Right", (660, -20), "UI/button_small_orange", "UI/arrow_down", rotation=90),
    ], {"buLeft": "./Panel/Left", "buRight": "./Panel/Right", "imaMain": "./Panel/Picture",
        "LIST_SPRITE": ["Tutorial/tutorial_%d" % i for i in range(1, 6)],
        "txtCaption": "./Panel/Caption", "LIST_CAPTION": ["tutorial_%d" % i for i in range(1, 6)]})

    test_mode = node("TextTestMode", (780, -505), [rt((360, 60)), text("TEST MODE", 36, [1, 0.3, 0.25, 1], 4, fit=True),
                                                    {"type": "TranslatedText", "fields": {"key": "label_test_mode"}}])
    kit = sys.modules[__name__]
    popups = [note, rate, quit_, about, tut, screen_ready.ready_popup()] + screen_victory.popups(kit) + screen_rewarded.popups(kit)
    popups.append(screen_setting.setting())
    popups.append(screen_shop.shop(kit))
    popups.append(screen_check_in.check_in(kit))
    canvas = node("PopupCanvas", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 200}}], popups + [test_mode, screen_notice.notice_banner(kit)])
    return node("ThePopupManager", (0, 0), [{"type": "ThePopupManager", "fields": {
        "TEXT_TEST_MODE": "./PopupCanvas/TextTestMode",
        "m_CanvasOfPopup": "./PopupCanvas",
        "m_BlackCamera": "Cameras/black_camera",
        "LIST_POPUP": ["./PopupCanvas/" + p["name"] for p in popups],
    }}], [canvas])


def write_boot():
    # The popup manager is a template of its own; Boot places it beside its other managers.
    with open(os.path.join(SCENES, "..", "Managers", "ThePopupManager.json"), "w") as f:
        json.dump(boot_popups(), f, indent=1)
        f.write("\n")
    path = os.path.join(SCENES, "Boot.json")
    with open(path) as f:
        boot = json.load(f)
    entry = {"template": "Managers/ThePopupManager"}
    if entry not in boot["children"]:
        boot["children"].append(entry)
        with open(path, "w") as f:
            json.dump(boot, f, indent=1)
            f.write("\n")


POOLS = [  # every ITEMS_POOLING member in member order, with the number of copies made at the start
    ("Bullet_TowerStone", 20), ("Bullet_TowerArcher", 40), ("Bullet_TowerMagic", 30), ("BowDetail", 20),
    ("CrackHole", 15), ("BloodOfEnemy", 30), ("Explosion_of_mine", 10), ("FreezeEff", 30), ("Smock", 20),
    ("FireFromSky", 10), ("CircleLight_Freeze", 6), ("BloodMark", 30), ("CircleLight_Hero", 4),
    ("Bullet_RocketLaucher", 20), ("Explosion_of_Rocket", 20), ("Bullet_Posion", 20), ("Explosion_Poision", 20),
    ("EffEnemyText", 30),
]
SKILLS = [("guardian", "soldier"), ("freeze", "freeze"), ("fire_of_lord", "fire"), ("mine_on_road", "mine"),
          ("poison", "poison")]  # POWER_UP members in value order, with their art
TOWERS = ["tower_magic", "tower_archer", "tower_cannonner", "tower_gunmen", "tower_poison", "tower_rocket_laucher",
          "tower_thunder"]


def board(name, pos, icon, value, width=300, extra=None):
    comps = [rt((width, 96)), image("UI/board", type="Sliced", sliceBorder=44)] + (extra or [])
    return node(name, pos, comps, [
        node("Icon", (-width / 2 + 52, 4), [rt((76, 76)), image(icon, preserveAspect=True, raycastTarget=False)]),
        node("Value", (34, 4), [rt((width - 110, 70)), text(value, 44, [1, 0.92, 0.5, 1], 3)]),
    ])


def hud():
    # The skill board: one button per power-up in POWER_UP order, each with its cooldown circle
    # (a dark disc that empties clockwise) and its stock on a red badge. The big main icon shows
    # the armed power-up's button inside a glowing ring.
    power_board = node("PowerUpBoard", (-430, -450), [rt((660, 150)), image("UI/panel", type="Sliced", sliceBorder=64)], [
        node("Skill_%s" % art, (-240 + i * 120, 0),
             [rt((112, 112)), image("PowerUps/button_" + art), {"type": "Button", "fields": {"interactable": True}}], [
                 node("CircleTime", (0, 0), [rt((100, 100)), image("UI/cooldown", type="Filled", fillAmount=0,
                                                                    raycastTarget=False),
                                             {"type": "CircleTime", "fields": {"fTimeLife": 3}}]),
                 node("Stock", (38, -38), [rt((48, 48)), image("PowerUps/stock_badge", raycastTarget=False)], [
                     node("Value", (0, 1), [fill_parent(), text("0", 30, WHITE, 3)])])])
        for i, (kind, art) in enumerate(SKILLS)])
    power_button = button("PowerUps", (-850, -450), "PowerUps/button_main", (128, 128), [
        node("Armed", (0, 0), [rt((168, 168)), image("PowerUps/armed_ring", color=[0, 0, 0, 0], raycastTarget=False)]),
    ])
    last_wave = node("LastWave", (0, 260), [rt((640, 150)), image("UI/button_large_red")], [
        node("Label", (0, 8), [fill_parent((-40, -20)), text("LAST WAVE!", 66, WHITE, 5, fit=True),
                               {"type": "TranslatedText", "fields": {"key": "hud_last_wave"}}])])
    children = [
        board("Hearts", (-790, 480), "UI/heart", "20", 280),
        board("Coins", (-480, 480), "UI/coin", "0", 300,
              [{"type": "TheBoardInfo", "fields": {"eBoardInfo": "CoinBoard"}}]),
        button("AddCoin", (-282, 480), "UI/button_small_green", (96, 96), [
            node("Label", (0, 8), [fill_parent(), text("+", 70, WHITE, 5)])]),
        board("Wave", (0, 480), "UI/skull", "WAVE:    0/0", 440),
        icon_button("Faster", (740, 480), "UI/button_small_blue", "UI/speed", 112, 68),
        icon_button("Setting", (870, 480), "UI/button_small_blue", "UI/gear", 112, 72),
        power_board, power_button, last_wave,
    ]
    skills = {"type": "TheSkillManager", "fields": {
        "POWER_UI_MANAGER": {"MY_LIST": [{"ePowerUp": kind, "buCall": "./PowerUpBoard/Skill_" + art,
                                          "objEffect": "Skills/Marker_" + kind} for kind, art in SKILLS]},
        "imaMainIcon": "./PowerUps", "sprMainIcon": "PowerUps/button_main"}}
    return node("HUD", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 10}}, {"type": "UIGameplay", "fields": {
        "buFaster": "./Faster", "buSetting": "./Setting", "buAddCoin": "./AddCoin", "buShowBoardSkill": "./PowerUps",
        "txtHeart": "./Hearts/Value", "txtCoin": "./Coins/Value", "txtWave": "./Wave/Value",
        "objBoardSkill": "./PowerUpBoard", "objLastWave": "./LastWave"}}, skills], children)


# The aim of an armed power-up, following the pointer: its colour, its reach in world units
# (the soldiers' search, the freeze, the fireballs' spread, the mine, the pond), its icon.
AIM = [("guardian", [0.65, 1, 0.35, 0.85], 1.6, "soldier"), ("freeze", [0.55, 0.9, 1, 0.85], 3.0, "freeze"),
       ("fire_of_lord", [1, 0.55, 0.2, 0.85], 1.8, "fire"), ("mine_on_road", [0.85, 0.85, 0.9, 0.85], 0.6, "mine"),
       ("poison", [0.75, 0.45, 1, 0.85], 1.2, "poison")]


def power_up_aim():
    ring = node("Ring", (0, 0, 0), [{"type": "SpriteRenderer", "fields": {
        "sprite": "PowerUps/reach_ring", "sortingLayer": 1, "sortingOrder": 8}}])
    icon = node("Icon", (0, 0, 0), [{"type": "SpriteRenderer", "fields": {
        "sprite": "PowerUps/freeze", "sortingLayer": 1, "sortingOrder": 9, "color": [1, 1, 1, 0.85]}}],
        scale=[1, 1, 1])
    return node("PowerUpAim", (0, 0, 0), [{"type": "PowerUpAim", "fields": {
        "objAim": "./Aim", "m_ring": "./Aim/Ring", "m_icon": "./Aim/Icon",
        "LIST_LOOK": [{"ePowerUp": k, "color": c, "fReach": r, "sprIcon": "PowerUps/" + a} for k, c, r, a in AIM]}}],
        [node("Aim", (0, 0, 0), [], [ring, icon], active=False)])


def write_gameplay():
    pools = {"type": "TheObjPoolingManager", "fields": {
        "LIST_TOWER_TEMPLATE": [{"eTower": t, "objTower": "Towers/" + t} for t in TOWERS],
        "LIST_OBJ_POOLING": [{"eItem": n, "objTemplate": "Effects/" + n, "iNumberOfArray": k} for n, k in POOLS],
        "objTowerPos_OfGlassMaps": "Towers/TowerPos_GlassMap",
        "objTowerPos_OfSnowMaps": "Towers/TowerPos_SnowMap",
        "sprCallWave_Skull": "Maps/wave_mark_skull",
        "sprCallWave_Empty": "Maps/wave_mark_empty",
        "objCoinGift": "Effects/CoinGift",
        "objSkill_MineOfRoad": "Skills/MineOfRoad",
        "objSkill_PondOfPoison": "Skills/PondOfPoison",
        "objSkill_Reinforcements_2Mans": "Skills/Reinforcements_2Mans",
        "objSkill_Reinforcements_3Mans": "Skills/Reinforcements_3Mans",
    }}
    scene = {"name": "Gameplay", "children": [
        node("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {
            "orthographicSize": 5.4, "backgroundColor": [0.42, 0.77, 1, 1]}}]),
        node("MainCode_Gameplay", (0, 0), [{"type": "MainCode_Gameplay", "fields": {"m_BoardMark": "./BoardMark",
                                                                   "m_boardInfoTower": "BuildBoards/Canvas/InfoBoard"}}], [
            node("BoardMark", (1000, 1000, 0), [], [
                node("Arrow", (0, 0, 0), [
                    {"type": "SpriteRenderer", "fields": {"sprite": "UI/arrow_down", "sortingLayer": 5}},
                    {"type": "Animator", "fields": {"clips": ["Animations/Battle/ArrowBob"], "playOnStart": "ArrowBob"}}],
                     scale=[1.4, 1.4, 1])])]),
        node("TheObjPoolingManager", (0, 0), [pools, {"type": "TheEnemyPooling"}]),
        {"template": "Towers/BuildBoards"},
        power_up_aim(),
        hud(),
    ] + screen_battle_preview.nodes()}
    with open(os.path.join(SCENES, "Gameplay.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write_boot()
    screen_check_in.write_clips()
    write_gameplay()
    screen_loading.write()
    screen_menu.write()
    screen_end_game.write()
    screen_level_selection.write()
