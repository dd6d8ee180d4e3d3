"""The rewarded-gift popup of the popup layer (RewardedVideo, with a free-gem button), and the
house advertisement network's screens (Ads/HouseCard, Ads/HouseClip, Ads/HouseBanner): the
game's own art on a canvas above every other one. Called by generate_screens.py with its layout
helpers as `kit`."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
GOLD = [1, 0.88, 0.3, 1]
ADS_ORDER = 1000  # above the popup layer (200)

PACKS = [  # the power-ups of each gift pack, as the advertising controller pays them
    ["freeze", "fire"],
    ["freeze", "fire", "soldier"],
    ["freeze", "fire", "soldier", "poison"],
]


def translated(key):
    return {"type": "TranslatedText", "fields": {"key": key}}


def pack_card(kit, i, x):
    icons = PACKS[i]
    row = kit.node("PowerUps", (0, -40), [kit.rt((320, 80))], [
        kit.node("Icon %s" % s, ((j - (len(icons) - 1) / 2) * 76, 0),
                 [kit.rt((68, 68)), kit.image("PowerUps/" + s, preserveAspect=True, raycastTarget=False)])
        for j, s in enumerate(icons)])
    watch = kit.button("Watch", (0, -160), "UI/button_medium_green", (300, 112), [
        kit.node("Icon", (-96, 6), [kit.rt((64, 64)), kit.image("UI/play", preserveAspect=True, raycastTarget=False)]),
        kit.node("Label", (34, 8), [kit.rt((180, 90)), kit.text("WATCH", 44, kit.WHITE, 4), translated("button_watch")]),
    ])
    return kit.node("Pack%d" % (i + 1), (x, 30), [kit.rt((380, 470)),
                                                  kit.image("UI/panel_inset", type="Sliced", sliceBorder=40)], [
        kit.node("Gift", (0, 140), [kit.rt((150, 150)), kit.image("UI/gift_box", raycastTarget=False)]),
        kit.node("Name", (0, 40), [kit.rt((350, 64)), kit.text("GIFT PACK %d" % (i + 1), 40, kit.INK),
                                   translated("label_gift_pack_%d" % (i + 1))]),
        row, watch])


def rewarded(kit):
    free_gem = kit.node("FreeGem", (0, -340), [
        kit.rt((800, 124)), kit.image("UI/button_large_orange", type="Sliced", sliceBorder=44),
        {"type": "Button", "fields": {"interactable": True}},
        {"type": "TheFreeGem", "fields": {"buThis": "PopupCanvas/RewardedVideo/Panel/FreeGem", "txtValue": "./Value"}}], [
        kit.node("Play", (-330, 8), [kit.rt((70, 70)), kit.image("UI/play", preserveAspect=True, raycastTarget=False)]),
        kit.node("Label", (-45, 8), [kit.rt((460, 90)), kit.text("FREE GEMS", 40, kit.WHITE, 4),
                                     translated("button_free_gems")]),
        kit.node("Gem", (240, 8), [kit.rt((70, 70)), kit.image("UI/gem", preserveAspect=True, raycastTarget=False)]),
        kit.node("Value", (325, 8), [kit.rt((110, 80)), kit.text("+50", 44, kit.WHITE, 4)]),
    ])
    return kit.popup("RewardedVideo", "RewardedVideo", (1400, 900), [
        kit.node("Title", (0, 370), [kit.rt((1000, 80)), kit.text("FREE GIFTS", 58, GOLD, 5),
                                     translated("title_rewarded_video")]),
    ] + [pack_card(kit, i, x) for i, x in enumerate((-430, 0, 430))] + [free_gem], {
        "buWatchAds_track1": "./Panel/Pack1/Watch",
        "buWatchAds_track2": "./Panel/Pack2/Watch",
        "buWatchAds_track3": "./Panel/Pack3/Watch",
    })


# ---- the house advertisement network's screens -------------------------------------------------

def march_clip():
    """A footman marching across the card, in real time (the game may be paused under it)."""
    length = 4.8
    frames = ["Soldier/walk_%d" % (i % 4) for i in range(int(length / 0.15))]
    clip = {"name": "SoldierMarch", "length": length, "loop": True,
            "_comment": "Written by tools/screens/screen_rewarded.py: the house advertisement's marching footman.",
            "tracks": [
                {"path": "", "property": "position", "keys": [{"t": 0, "v": [-640, -250, 0]},
                                                             {"t": length, "v": [640, -250, 0]}]},
                {"path": "", "property": "sprite",
                 "keys": [{"t": round(i * 0.15, 2), "sprite": s} for i, s in enumerate(frames)]}]}
    os.makedirs(os.path.join(SCENES, "..", "Animations", "Ads"), exist_ok=True)
    with open(os.path.join(SCENES, "..", "Animations", "Ads", "SoldierMarch.json"), "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")


def card_art(kit, line_key, line):
    """The card's picture: the meadow, the game's logo, two towers and a marching footman."""
    return [
        kit.node("Picture", (0, 0), [kit.rt((1440, 810)), kit.image("Backgrounds/meadow", raycastTarget=False)]),
        kit.node("Logo", (0, 250), [kit.rt((624, 240)), kit.image("UI/logo", preserveAspect=True, raycastTarget=False)]),
        kit.node("Archer", (-520, -110), [kit.rt((200, 240)), kit.image("Towers/archer_3", raycastTarget=False)]),
        kit.node("Mage", (520, -100), [kit.rt((200, 280)), kit.image("Towers/magic_3", raycastTarget=False)]),
        kit.node("Footman", (-640, -250), [kit.rt((180, 180)), kit.image("Soldier/walk_0", raycastTarget=False),
                                           {"type": "Animator", "fields": {
                                               "clips": ["Animations/Ads/SoldierMarch"], "playOnStart": "SoldierMarch",
                                               "unscaledTime": True}}]),
        kit.node("Line", (0, 50), [kit.rt((1300, 100)), kit.text(line, 62, kit.WHITE, 5), translated(line_key)]),
        kit.node("Tag", (-570, 355), [kit.rt((300, 76)), kit.image("UI/board", type="Sliced", sliceBorder=36)], [
            kit.node("Label", (0, 4), [kit.fill_parent(), kit.text("AD", 36, GOLD, 3), translated("ad_label")])]),
    ]


def ad_screen(kit, name, art, fields):
    dim = kit.node("Dim", (0, 0), [kit.fill_parent((800, 800)), kit.image("UI/dim", color=[0.02, 0.02, 0.05, 0.9])])
    card = kit.node("Card", (0, 0), [kit.rt((1560, 920)), kit.image("UI/panel", type="Sliced", sliceBorder=64)],
                    art + [kit.button("Close", (745, 425), "UI/close", (104, 104))])
    f = {"buClose": "./Card/Close"}
    f.update(fields)
    return {"name": name, "position": [0, 0, 0], "components": [
        {"type": "Canvas", "fields": {"sortingOrder": ADS_ORDER}}, {"type": "HouseAdScreen", "fields": f}],
        "children": [dim, card]}


def house_card(kit):
    return ad_screen(kit, "HouseCard", card_art(kit, "ad_card_line", "Defend every road of Keltrovia!"), {})


def house_clip(kit):
    board = lambda name, children: kit.node(name, (440, -330), [
        kit.rt((560, 110)), kit.image("UI/board", type="Sliced", sliceBorder=44)], children)
    countdown = board("Countdown", [
        kit.node("Caption", (-60, 4), [kit.rt((400, 80)), kit.text("REWARD IN", 38, kit.WHITE, 3),
                                       translated("ad_reward_in")]),
        kit.node("Seconds", (200, 4), [kit.rt((110, 86)), kit.text("5", 60, [1, 0.92, 0.5, 1], 3)]),
    ])
    rewarded = board("Rewarded", [
        kit.node("Tick", (-215, 4), [kit.rt((72, 72)), kit.image("UI/tick", preserveAspect=True, raycastTarget=False)]),
        kit.node("Caption", (40, 4), [kit.rt((420, 80)), kit.text("REWARD EARNED!", 38, kit.WHITE, 3),
                                      translated("ad_reward_earned")]),
    ])
    return ad_screen(kit, "HouseClip", card_art(kit, "ad_clip_line", "Towers, stars and gems await!") +
                     [countdown, rewarded],
                     {"txtCountdown": "./Card/Countdown/Seconds", "objCountdown": "./Card/Countdown",
                      "objRewarded": "./Card/Rewarded", "fSeconds": 5})


def house_banner(kit):
    strip = kit.node("Banner", (0, -478), [kit.rt((1100, 116)), kit.image("UI/board", type="Sliced", sliceBorder=44)], [
        kit.node("Logo", (-420, 2), [kit.rt((230, 90)), kit.image("UI/logo", preserveAspect=True, raycastTarget=False)]),
        kit.node("Line", (110, 4), [kit.rt((800, 80)), kit.text("Defend every road of Keltrovia!", 40, kit.WHITE, 3),
                                    translated("ad_card_line")]),
    ])
    return {"name": "HouseBanner", "position": [0, 0, 0], "components": [
        {"type": "Canvas", "fields": {"sortingOrder": ADS_ORDER}}], "children": [strip]}


def write_ads(kit):
    march_clip()
    out = os.path.join(SCENES, "..", "Ads")
    os.makedirs(out, exist_ok=True)
    for name, t in (("HouseCard", house_card(kit)), ("HouseClip", house_clip(kit)), ("HouseBanner", house_banner(kit))):
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")


def popups(kit):
    write_ads(kit)
    return [rewarded(kit)]
