#!/usr/bin/env python3
"""Writes the reference book's scene, Encyclopedia.json: three pages of picture buttons
(every tower kind at each of its levels, every enemy, the five power-ups) under their tabs,
the board of the pressed item, and the tips screen. Run: python3 screen_encyclopedia.py"""
import json
import os

from screen_kit import (CREAM, GOLD, INK, WHITE, background, button, camera, caption, caption_button, fill_parent,
                        image, node, panel, rt, text, title_plate, write_scene)

# Tower kinds as the book shows them, with the prefix of their level pictures (Art/Towers).
TOWERS = [("tower_archer", "Towers/archer_%d"), ("tower_magic", "Towers/magic_%d"),
          ("tower_cannonner", "Towers/stone_%d"), ("tower_gunmen", "Towers/gunner_%d"),
          ("tower_poison", "Towers/poison_%d"), ("tower_thunder", "Towers/thunder_%d"),
          ("tower_rocket_laucher", "Towers/rocket_%d")]
LEVELS = ["level_1", "level_2", "level_3", "level_4"]
# Every enemy kind in ENEMY member order, as assets/Enemies/kinds.json declares them: the book
# numbers its enemy buttons by their place.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Enemies", "kinds.json"),
          encoding="utf-8") as _kinds:
    ENEMIES = [k["name"] for k in json.load(_kinds)["kinds"]]
ENEMY_COLUMNS, ENEMY_ROWS = 10, 6  # room for sixty: the slots beyond the last enemy hide themselves
POWER_UPS = [("guardian", "PowerUps/soldier"), ("freeze", "PowerUps/freeze"), ("fire_of_lord", "PowerUps/fire"),
             ("mine_on_road", "PowerUps/mine"), ("poison", "PowerUps/poison")]


def item_button(name, pos, size, picture, comp, icon_size=None):
    icon = icon_size or size - 22
    return button(name, pos, "UI/panel_inset", (size, size), [
        node("Icon", (0, 2), [rt((icon, icon)), image(picture, preserveAspect=True, raycastTarget=False)])],
        comps=[comp], type="Sliced", sliceBorder=30)


def tower_page():
    buttons = []
    for k, (kind, pictures) in enumerate(TOWERS + [("soldier", None)]):
        levels = LEVELS if pictures else LEVELS[:1]
        for l, level in enumerate(levels):
            picture = pictures % (l + 1) if pictures else "Soldier/idle_0"
            buttons.append(item_button("%s_%s" % (kind, level), (-482 + k * 138, 250 - l * 166), 128, picture,
                                       {"type": "TowerInfo", "fields": {"eTower": kind, "eTowerLevel": level}}, 112))
    return node("TowerPage", (0, 0), [fill_parent()], [node("Buttons", (0, 0), [rt((1100, 760))], buttons)])


def enemy_page():
    if len(ENEMIES) > ENEMY_COLUMNS * ENEMY_ROWS:
        raise SystemExit("screen_encyclopedia: %d enemy kinds in assets/Enemies/kinds.json, but the book's page "
                         "has room for %d: widen ENEMY_COLUMNS or ENEMY_ROWS" % (len(ENEMIES), ENEMY_COLUMNS * ENEMY_ROWS))
    buttons = []
    for j in range(ENEMY_COLUMNS * ENEMY_ROWS):
        c, r = j % ENEMY_COLUMNS, j // ENEMY_COLUMNS
        picture = "Enemies/%s/walk_0" % ENEMIES[j] if j < len(ENEMIES) else "UI/skull"
        name = ENEMIES[j] if j < len(ENEMIES) else "slot_%d" % j
        buttons.append(item_button(name, (-477 + c * 106, 278 - r * 112), 100, picture, {"type": "EnemyInfo"}, 116))
    return node("EnemyPage", (0, 0), [fill_parent()], [
        node("EnemyGroup", (0, 0), [rt((1100, 760))], [node("Buttons", (0, 0), [rt((1100, 760))], buttons)])])


def power_up_page():
    buttons = [item_button(kind, (-444 + i * 222, 20), 196, picture, {"type": "SkillInfo", "fields": {"eSkill": kind}},
                           144) for i, (kind, picture) in enumerate(POWER_UPS)]
    return node("PowerUpPage", (0, 0), [fill_parent()], [node("Buttons", (0, 0), [rt((1100, 760))], buttons)])


def tabs():
    specs = [("TowersTab", "tab_towers", "TOWERS"), ("EnemiesTab", "tab_enemies", "ENEMIES"),
             ("PowerUpsTab", "tab_power_ups", "POWER-UPS")]
    return [button(name, (-780 + i * 250, 362), "UI/tab_on", (240, 100), [
        caption("Label", (0, 4), (206, 64), key, english, 38, INK, 0)]) for i, (name, key, english) in enumerate(specs)]


STATS = [("Damage", "label_damage", "DAMAGE", "Encyclopedia/damage"),
         ("AttackSpeed", "label_attack_speed", "ATTACK SPEED", "Encyclopedia/attack_speed"),
         ("HP", "label_hp", "HEALTH", "Encyclopedia/hp"),
         ("Range", "label_range", "RANGE", "Encyclopedia/range"),
         ("MoveSpeed", "label_move_speed", "MOVE SPEED", "Encyclopedia/move_speed"),
         ("Defense", "label_defense", "DEFENSE", "Encyclopedia/defense")]


def stat_cell(i, name, key, english, icon):
    x, y = (-136 if i % 2 == 0 else 136), 86 - (i // 2) * 86
    return panel(name, (x, y), (264, 80), [
        node("Icon", (-100, 0), [rt((52, 52)), image(icon, preserveAspect=True, raycastTarget=False)]),
        caption("Label", (28, 17), (180, 30), key, english, 24, INK, 0),
        node("Value", (28, -15), [rt((180, 38)), text("...", 34, INK, fit=True)]),
    ], sprite="UI/panel_inset", border=30)


def board():
    return panel("Board", (630, -80), (600, 800), [
        node("IconFrame", (0, 240), [rt((236, 236)), image("UI/panel_inset", type="Sliced", sliceBorder=40,
                                                           raycastTarget=False)], [
            node("MainIcon", (0, 2), [rt((180, 180)), image("Towers/archer_1", preserveAspect=True,
                                                              raycastTarget=False)])]),
        node("Name", (0, 90), [rt((540, 64)), text("", 44, GOLD, 4, fit=True)]),
        panel("Description", (0, -28), (548, 156), [
            node("Content", (0, 0), [rt((500, 132)), text("", 30, INK, wrap=True, fit=True)])],
            sprite="UI/panel_inset", border=40),
        node("BoardInfo", (0, -232), [rt((548, 260))], [stat_cell(i, *s) for i, s in enumerate(STATS)]),
    ])


def tips_screen():
    return node("TipsScreen", (0, 0), [fill_parent()], [
        node("Dim", (0, 0), [fill_parent((800, 800)), image("UI/dim", color=[0.05, 0.03, 0.02, 0.62])]),
        panel("Panel", (0, 0), (1160, 600), [
            node("Bulb", (-470, 200), [rt((96, 96)), image("Encyclopedia/tip", preserveAspect=True, raycastTarget=False)]),
            caption("Title", (0, 206), (700, 76), "tab_tips", "TIPS", 54, GOLD, 5),
            panel("Paper", (0, 26), (1040, 250), [
                node("Content", (0, 0), [rt((980, 220)), text("", 40, INK, wrap=True, fit=True)])],
                sprite="UI/panel_inset", border=40),
            caption_button("Previous", (-360, -200), "UI/button_medium_orange", (320, 112), "button_previous_tip",
                           "PREVIOUS TIP", 34),
            caption_button("GotIt", (0, -200), "UI/button_medium_green", (300, 112), "button_got_it", "GOT IT!", 38),
            caption_button("Next", (360, -200), "UI/button_medium_orange", (320, 112), "button_next_tip", "NEXT TIP", 34),
        ]),
    ], active=False)


def canvas():
    title = title_plate("title_encyclopedia", "ENCYCLOPEDIA")
    title["position"] = [250, 478]
    pages = panel("Pages", (-370, -80), (1140, 800), [tower_page(), enemy_page(), power_up_page()])
    children = [background(), title, button("Back", (-880, 478), "UI/back", (112, 112)),
                caption_button("Tips", (800, 478), "UI/button_medium_blue", (280, 104), "tab_tips", "TIPS", 40),
                ] + tabs() + [pages, board(), tips_screen()]
    page = "./Pages/"
    return node("EncyclopediaCanvas", (0, 0), [
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "MainCode_Encyclopedia", "fields": {
            "buBack": "./Back", "buScreenTips": "./Tips",
            "LIST_BUTTON_GROUP": ["./TowersTab", "./EnemiesTab", "./PowerUpsTab"],
            "LIST_PANEL_GROUP": [page + "TowerPage", page + "EnemyPage", page + "PowerUpPage"],
            "tranParent_ButtonTower": page + "TowerPage/Buttons",
            "tranParent_ButtonEnemy": page + "EnemyPage/EnemyGroup/Buttons",
            "tranParent_ButtonSkill": page + "PowerUpPage/Buttons",
            "GROUP_ENEMY_INFO_DATA": page + "EnemyPage/EnemyGroup",
            "txtDamage": "./Board/BoardInfo/Damage/Value", "txtAttackSpeed": "./Board/BoardInfo/AttackSpeed/Value",
            "txtHP": "./Board/BoardInfo/HP/Value", "txtRange": "./Board/BoardInfo/Range/Value",
            "txtMoveSpeed": "./Board/BoardInfo/MoveSpeed/Value", "txtDefense": "./Board/BoardInfo/Defense/Value",
            "txtName": "./Board/Name", "txtContent": "./Board/Description/Content",
            "imgMainIcon": "./Board/IconFrame/MainIcon", "objBoardInfo": "./Board/BoardInfo",
            "objTipsScreen": "./TipsScreen", "txtTipsContent": "./TipsScreen/Panel/Paper/Content",
            "buNextTips": "./TipsScreen/Panel/Next", "buBackTips": "./TipsScreen/Panel/Previous",
            "buGotIt": "./TipsScreen/Panel/GotIt"}},
    ], children)


if __name__ == "__main__":
    write_scene("Encyclopedia", [camera(), canvas()])
