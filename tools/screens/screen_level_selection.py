"""The level map scene, LevelSelection.json: a landscape of map pages that scrolls sideways, one
level button per slot along a winding road, the "you are here" board, and the bars of buttons
above and below. The slots (and the road the map pages draw through them) come from
SLOTS(); tools/art/make_level_map.py draws the pages from the same list. Written by
generate_screens.py."""
import json
import math
import os

import generate_screens as gs

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
PAGE_W, PAGE_H = 1920, 1080
MIN_SLOTS = 30         # room on the map for a campaign of thirty levels
SLOT_STEP = 186        # reference pixels between two level buttons along the map
BUTTON = (140, 150)    # a level button's picture: the disc and its star row
STAR_COUNTS = range(4)
MODES = {"Normal": "normal", "Hard": "hard", "Nightmate": "nightmate"}
GOLD = [1, 0.88, 0.3, 1]


def level_count():
    """The level templates shipped, counted the way the game counts them: LEVEL_1, 2, ... up
    to the first gap."""
    n = 0
    while os.path.exists(os.path.join(SCENES, "..", "Levels", "LEVEL_%d.json" % (n + 1))):
        n += 1
    return n


def slot_count():
    return max(MIN_SLOTS, level_count())


def page_count():
    return -(-slot_count() // 10)


def SLOTS():
    """The slots' centres in map pixels from the map's left edge (x) and its middle (y, up)."""
    out = []
    for i in range(slot_count()):
        y = -40 + 170 * math.sin(i * 0.8) + 45 * math.sin(i * 2.1 + 1)
        out.append((170 + i * SLOT_STEP, round(y)))
    return out


def map_width():
    return page_count() * PAGE_W


def level_button(i, x, y):
    art = "LevelSelection/level_%s_0"

    def picture(name, mode, active):
        return gs.node(name, (0, 0), [gs.rt(BUTTON), gs.image(art % mode, raycastTarget=True)], active=active)
    return gs.node(str(i + 1), (x, y), [gs.rt(BUTTON), {"type": "Button", "fields": {"interactable": True}},
                                         {"type": "ButtonLevel", "fields": {
                                             "iLevel": i, "txtText": "./Number",
                                             "imaRenderNomarl": "./Normal", "imaRenderHard": "./Hard",
                                             "imaRenderNightmate": "./Nightmate", "imaLocked": "./Locked"}}], [
        picture("Normal", "normal", True),
        picture("Hard", "hard", False),
        picture("Nightmate", "nightmate", False),
        gs.node("Locked", (0, 0), [gs.rt(BUTTON), gs.image("LevelSelection/level_locked")], active=False),
        gs.node("Number", (0, 18), [gs.rt((110, 70)), gs.text(str(i + 1), 46, gs.WHITE, 4)]),
    ])


def board_you_are_here():
    # The pivot is the tip of the board's pointer, at its bottom: it stands on the button.
    return gs.node("BoardYouAreHere", (0, 0), [gs.rt((150, 132), pivot=[0.5, 0]),
                                                gs.image("LevelSelection/board_you_are_here", raycastTarget=False)], [
        gs.node("Number", (0, 16), [gs.rt((120, 70)), gs.text("1", 50, gs.WHITE, 4)]),
    ])


def translated(key, size, color=None, outline=4):
    return [gs.text("", size, color or gs.WHITE, outline), {"type": "TranslatedText", "fields": {"key": key}}]


def caption_button(name, pos, sprite, icon, key, width=330):
    return gs.node(name, pos, [gs.rt((width, 112)), gs.image(sprite, type="Sliced", sliceBorder=40),
                               {"type": "Button", "fields": {"interactable": True}}], [
        gs.node("Icon", (-width / 2 + 56, 6), [gs.rt((76, 76)), gs.image(icon, preserveAspect=True, raycastTarget=False)]),
        gs.node("Label", (44, 8), [gs.rt((width - 120, 80))] + translated(key, 34)),
    ])


def scene():
    slots = SLOTS()
    W = map_width()
    left = -W / 2  # the map's left edge in the content's own frame (origin at its centre)
    pages = [gs.node("Page_%d" % (p + 1), (left + PAGE_W * p + PAGE_W / 2, 0),
                     [gs.rt((PAGE_W, PAGE_H)), gs.image("LevelMap/map_page_%d" % (p + 1))])
             for p in range(page_count())]
    buttons = [level_button(i, left + x, y) for i, (x, y) in enumerate(slots)]
    content = gs.node("Content", ((W - PAGE_W) / 2, 0), [gs.rt((W, PAGE_H))], pages + [
        gs.node("Levels", (0, 0), [gs.rt((W, PAGE_H))], buttons),
        board_you_are_here(),
    ])
    view = gs.node("View", (0, 0), [gs.fill_parent(), {"type": "ScrollView", "fields": {
        "content": "./Content", "horizontal": True, "vertical": False}}], [content])
    map_canvas = gs.node("Map", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 0}}], [view])

    top = [
        gs.button("Back", (-878, 472), "UI/back", (112, 112)),
        gs.board("Gems", (-600, 474), "UI/gem", "0", 280,
                 [{"type": "TheBoardInfo", "fields": {"eBoardInfo": "GemBoard"}},
                  {"type": "Button", "fields": {"interactable": True}}]),
        gs.board("Stars", (-300, 474), "UI/star_yellow", "0", 260,
                 [{"type": "TheBoardInfo", "fields": {"eBoardInfo": "TotalStarBoard_Normal"}}]),
        gs.node("Title", (330, 474), [gs.rt((660, 104)), gs.image("UI/board", type="Sliced", sliceBorder=44)], [
            gs.node("Label", (0, 4), [gs.rt((620, 80))] + translated("title_level_selection", 48, GOLD, 4))]),
        gs.icon_button("Setting", (878, 472), "UI/button_small_blue", "UI/gear", 112, 72),
    ]
    bottom = [
        caption_button("Shop", (-760, -468), "UI/button_medium_orange", "UI/gem", "button_shop", 330),
        caption_button("RewardedVideo", (-370, -468), "UI/button_medium_orange", "LevelSelection/icon_gift",
                       "title_rewarded_video", 420),
        caption_button("Upgrade", (330, -468), "UI/button_medium_green", "LevelSelection/icon_upgrade",
                       "button_upgrade", 340),
        caption_button("Book", (725, -468), "UI/button_medium_blue", "LevelSelection/icon_book",
                       "button_encyclopedia", 400),
    ]
    # In the layout but not in play yet: kept hidden rather than shown doing nothing.
    unused = [dict(caption_button(n, (0, -330), "UI/button_medium_blue", "UI/star_white", k), active=False)
              for n, k in (("Achievement", "button_achievements"), ("Leaderboard", "button_leaderboard"),
                           ("HeroRoom", "button_hero_room"))]
    ui = gs.node("UI", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 10}}], top + bottom + unused)

    view_path = "Map/View"
    content_path = view_path + "/Content"
    code = gs.node("MainCode_LevelSelection", (0, 0), [{"type": "MainCode_LevelSelection", "fields": {
        "GroupButtonLevel": content_path + "/Levels",
        "m_ScrollRectLevel": view_path,
        "buBack": "UI/Back", "buSetting": "UI/Setting", "buShop": "UI/Shop", "buUpgrade": "UI/Upgrade",
        "buBook": "UI/Book", "buRewardedVideo": "UI/RewardedVideo",
        "buAcheivenment": "UI/Achievement", "buLeaderboard": "UI/Leaderboard", "buHeroRoom": "UI/HeroRoom",
        "txtTotalStar": "UI/Stars/Value",
        "LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL": ["LevelSelection/level_normal_%d" % s for s in STAR_COUNTS],
        "LIST_SPRITE_OF_BUTTON_LEVEL_HARD": ["LevelSelection/level_hard_%d" % s for s in STAR_COUNTS],
        "LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE": ["LevelSelection/level_nightmate_%d" % s for s in STAR_COUNTS],
        # The map pictures are drawn from the level templates at build time (cmake/content/maps.cmake).
        "LIST_SPRITE_ICON_MAP": ["Maps/level_%d" % (i + 1) for i in range(level_count())],
        "objBoardYouAreHere": content_path + "/BoardYouAreHere",
    }}])
    return {"name": "LevelSelection", "children": [
        gs.node("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {
            "orthographicSize": 5.4, "backgroundColor": [0.36, 0.62, 0.25, 1]}}]),
        map_canvas, ui, code,
    ]}


def write():
    with open(os.path.join(SCENES, "LevelSelection.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
