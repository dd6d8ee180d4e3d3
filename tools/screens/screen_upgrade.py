#!/usr/bin/env python3
"""Writes the upgrade tree's scene, Upgrade.json: the tree of the 35 upgrades (one button per
UPGRADE member, in member order, grouped in branches), the star boards, and the panel of the
selected upgrade with its buy and reset buttons. Run: python3 screen_upgrade.py"""
from screen_kit import (CREAM, GOLD, INK, background, button, camera, caption, caption_button, image,
                        node, panel, rt, text, title_plate, value_board, write_scene)

# The branches of the tree, left to right; together they list every UPGRADE member in order.
BRANCHES = [
    ["Skill_MoreRangeForFireFromSky", "Skill_MoreRangeForMineOnRoad", "Skill_MoreTimeForFreeze"],
    ["Reinforcement_2To3Man", "Reinforcement_MoreTimelife30Percent", "Reinforcement_MoreTimelife50Percent",
     "Reinforcement_MoreHp"],
    ["Enemy_ReduceMovementSpeedAll", "Enemy_ReduceMovementSpeed_Airforce", "Enemy_ReduceMovementSpeed_Infantry",
     "Enemy_ReduceDamage", "Boss_ReduceMovementSpeed"],
] + [["Tower%s_MoreDamage" % k, "Tower%s_MoreRange" % k, "Tower%s_ReducePriceToBuild" % k]
     for k in ["Archer", "Thunder", "Gunmen", "Magic", "Poison", "RocketLaucher", "Cannonner"]] + [
    ["Other_ReducePriceTowerToBuildForAllTower", "Other_MoreAttackSpeedForAllTower"],
]
COLUMN_X0, COLUMN_STEP = -550, 110
ROW_Y0, ROW_STEP = 300, 140
BUTTON = 96


def slot(branch, row):
    return COLUMN_X0 + branch * COLUMN_STEP, ROW_Y0 - row * ROW_STEP


def upgrade_button(member, pos):
    name = member.lower()
    return node(name, pos, [
        rt((BUTTON, BUTTON)), image("Upgrades/" + name),
        {"type": "Button", "fields": {"interactable": True}},
        {"type": "ButtonUpgrade", "fields": {"eUpgrade": member, "sprIconImageGray": "Upgrades/%s_gray" % name}},
    ], [
        # The price (first child) and the star colour that pays it (second child).
        node("Price", (16, -68), [rt((50, 34)), text("0", 30, CREAM, 3, align="Left")]),
        node("Star", (-20, -68), [rt((34, 34)), image("UI/star_yellow", preserveAspect=True, raycastTarget=False)]),
    ])


def tree():
    buttons, branches = [], []
    for b, branch in enumerate(BRANCHES):
        for r, member in enumerate(branch):
            buttons.append((member, slot(b, r)))
        # Each branch stands on a strip of its own, joined down its length by a wooden rod.
        x, top = slot(b, 0)
        bottom = slot(b, len(branch) - 1)[1]
        height = top - bottom + 180
        branches.append(node("Branch %d" % b, (x, (top + bottom) / 2 - 18), [
            rt((104, height)), image("UI/panel_inset", type="Sliced", sliceBorder=40, raycastTarget=False)], [
            node("Rod", (0, 18), [rt((22, top - bottom)), image("Upgrades/link", type="Sliced", sliceBorder=8, raycastTarget=False)])]))
    order = [m for m, _ in buttons]
    assert order == MEMBERS, "the tree's buttons must stand in UPGRADE order"
    group = node("GROUP_UPGRADE_BUTTON", (0, 0), [rt((1200, 760))], [upgrade_button(m, p) for m, p in buttons])
    first = buttons[0][1]
    mark = node("Mark", (first[0], first[1] + 5), [rt((112, 112)), image("Upgrades/mark", raycastTarget=False)])
    return panel("Tree", (-330, -60), (1240, 860), [
        node("Branches", (0, 0), [rt((1200, 760))], branches), group, mark])


def info():
    return panel("Info", (640, -50), (560, 880), [
        node("IconFrame", (0, 262), [rt((236, 236)), image("UI/skill_frame", raycastTarget=False)], [
            node("MainIcon", (0, 2), [rt((176, 176)), image("Upgrades/skill_morerangeforfirefromsky",
                                                              preserveAspect=True, raycastTarget=False)])]),
        node("Name", (0, 110), [rt((500, 70)), text("", 44, GOLD, 4, fit=True)]),
        panel("Description", (0, -10), (500, 150), [
            node("Content", (0, 0), [rt((450, 124)), text("", 32, INK, wrap=True, fit=True)])],
            sprite="UI/panel_inset", border=40),
        # The price, and the stars of its colour the player still has free.
        caption("PriceLabel", (-120, -116), (220, 40), "label_price", "PRICE", 30, CREAM, 3),
        node("PriceStar", (-150, -160), [rt((56, 56)), image("UI/star_yellow", preserveAspect=True, raycastTarget=False)], [
            node("Price", (66, 0), [rt((80, 52)), text("", 42, CREAM, 3, align="Left")])]),
        caption("AvailableLabel", (120, -116), (220, 40), "label_stars_available", "YOU HAVE", 30, CREAM, 3),
        node("AvailableStar", (90, -160), [rt((56, 56)), image("UI/star_yellow", preserveAspect=True,
                                                               raycastTarget=False)], [
            node("Available", (66, 0), [rt((80, 52)), text("", 42, CREAM, 3, align="Left")])]),
        caption_button("Upgrade", (0, -262), "UI/button_large_green", (440, 124), "button_upgrade_buy", "UPGRADE", 50),
        caption_button("Reset", (0, -374), "UI/button_medium_red", (300, 92), "button_reset", "RESET", 40),
    ])


def canvas():
    boards = [value_board("Stars" + mode, (x, 478), star, "StarToUpgradeBoard_" + mode, 210)
              for mode, x, star in (("Normal", 400, "UI/star_yellow"), ("Hard", 620, "UI/star_blue"),
                                    ("Nightmate", 840, "UI/star_white"))]
    title = title_plate("title_upgrade", "UPGRADE TREE")
    title["position"] = [-190, 478]
    children = [background(), title,
                button("Back", (-880, 478), "UI/back", (112, 112))] + boards + [tree(), info()]
    return node("UpgradeCanvas", (0, 0), [
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "MainCode_Upgrade", "fields": {
            "buBack": "./Back", "buReset": "./Info/Reset", "buUpgrade": "./Info/Upgrade",
            "objMark": "./Tree/Mark", "txtName": "./Info/Name", "txtContent": "./Info/Description/Content",
            "imaPriceStar": "./Info/PriceStar", "imaMainIcon": "./Info/IconFrame/MainIcon",
            "imaAvailableStar": "./Info/AvailableStar",
            # The stars keep the game's colours: gold for Normal, blue for Hard, white for Nightmare.
            "sprStar_Normal": "UI/star_yellow", "sprStar_Hard": "UI/star_blue", "sprStar_Nightmate": "UI/star_white"}},
        {"type": "Upgrade_tools", "fields": {"GROUP_UPGRADE_BUTTON": "./Tree/GROUP_UPGRADE_BUTTON"}},
    ], children)


MEMBERS = [
    "Skill_MoreRangeForFireFromSky", "Skill_MoreRangeForMineOnRoad", "Skill_MoreTimeForFreeze",
    "Reinforcement_2To3Man", "Reinforcement_MoreTimelife30Percent", "Reinforcement_MoreTimelife50Percent",
    "Reinforcement_MoreHp", "Enemy_ReduceMovementSpeedAll", "Enemy_ReduceMovementSpeed_Airforce",
    "Enemy_ReduceMovementSpeed_Infantry", "Enemy_ReduceDamage", "Boss_ReduceMovementSpeed",
    "TowerArcher_MoreDamage", "TowerArcher_MoreRange", "TowerArcher_ReducePriceToBuild",
    "TowerThunder_MoreDamage", "TowerThunder_MoreRange", "TowerThunder_ReducePriceToBuild",
    "TowerGunmen_MoreDamage", "TowerGunmen_MoreRange", "TowerGunmen_ReducePriceToBuild",
    "TowerMagic_MoreDamage", "TowerMagic_MoreRange", "TowerMagic_ReducePriceToBuild",
    "TowerPoison_MoreDamage", "TowerPoison_MoreRange", "TowerPoison_ReducePriceToBuild",
    "TowerRocketLaucher_MoreDamage", "TowerRocketLaucher_MoreRange", "TowerRocketLaucher_ReducePriceToBuild",
    "TowerCannonner_MoreDamage", "TowerCannonner_MoreRange", "TowerCannonner_ReducePriceToBuild",
    "Other_ReducePriceTowerToBuildForAllTower", "Other_MoreAttackSpeedForAllTower",
]

if __name__ == "__main__":
    write_scene("Upgrade", [camera(), canvas()])
