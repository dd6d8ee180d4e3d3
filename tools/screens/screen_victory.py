"""The end-of-battle popups of the popup layer (Victory, Gameover), and the star-fall effect the
victory plays (Effects/StarFall with its clip Animations/Victory/StarFall). Called by
generate_screens.py with its layout helpers as `kit`."""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
GOLD = [1, 0.88, 0.3, 1]


def translated(key):
    return {"type": "TranslatedText", "fields": {"key": key}}


def caption(kit, key, english, size, color=None, outline=4):
    """A label that the language map fills (English written in so the layout reads as it is)."""
    return node_label(kit, english, size, color or kit.WHITE, outline) + [translated(key)]


def node_label(kit, s, size, color, outline):
    return [kit.fill_parent(), kit.text(s, size, color, outline)]


def big_button(kit, name, pos, sprite, key, english, size=(400, 132)):
    lab = kit.node("Label", (0, 8), caption(kit, key, english, 46))
    return kit.button(name, pos, sprite, size, [lab])


def end_popup(kit, name, panel_size, ribbon, title_key, title, children, fields):
    """A popup without a close button: leaving a finished battle is one of its own buttons."""
    dim = kit.node("Dim", (0, 0), [kit.fill_parent((800, 800)), kit.image("UI/dim", color=[0.05, 0.03, 0.02, 0.7])])
    w, h = panel_size
    banner = kit.node("Ribbon", (0, h / 2 - 10), [kit.rt((900, 170)), kit.image(ribbon, raycastTarget=False)], [
        kit.node("Title", (0, 14), [kit.rt((600, 110)), kit.text(title, 66, kit.WHITE, 5), translated(title_key)])])
    panel = kit.node("Panel", (0, -30), [kit.rt(panel_size), kit.image("UI/panel", type="Sliced", sliceBorder=64)],
                     children + [banner])
    f = {"ePopUp": name}
    f.update(fields)
    return kit.node(name, (0, 0), [kit.fill_parent(), {"type": name, "fields": f}], [dim, panel], active=False)


def victory(kit):
    stars = kit.node("Stars", (0, 150), [kit.rt((700, 240))], [
        kit.node("Star %d" % i, pos, [kit.rt((s, s)), kit.image("UI/star_empty", raycastTarget=False)])
        for i, (pos, s) in enumerate((((-230, -20), 180), ((0, 20), 224), ((230, -20), 180)))])
    gift = kit.node("GemGift", (0, -90), [kit.rt((420, 110)), kit.image("UI/board", type="Sliced", sliceBorder=44)], [
        kit.node("Icon", (-140, 4), [kit.rt((84, 84)), kit.image("UI/gem", preserveAspect=True, raycastTarget=False)]),
        kit.node("Value", (40, 4), [kit.rt((280, 80)), kit.text("...", 56, [1, 0.92, 0.5, 1], 3)]),
    ])
    gift_caption = kit.node("GemGiftCaption", (0, -5), [kit.rt((700, 60)), kit.text("GEM GIFT", 42, kit.INK),
                                                         translated("label_gem_gift")])
    return end_popup(kit, "Victory", (1060, 780), "UI/ribbon_victory", "title_victory", "VICTORY!", [
        stars, gift_caption, gift,
        big_button(kit, "Replay", (-235, -280), "UI/button_large_orange", "button_replay", "REPLAY"),
        big_button(kit, "Continue", (235, -280), "UI/button_large_green", "button_continue", "CONTINUE"),
    ], {
        "EFF_STAR_FALL": "Effects/StarFall",
        "sprStar_Normal": "UI/star_yellow", "sprStar_Hard": "UI/star_blue", "sprStar_Nightmate": "UI/star_white",
        "sprStar_Empty": "UI/star_empty", "sprCurrentStar": "UI/star_yellow",
        "buContinue": "./Panel/Continue", "buReplay": "./Panel/Replay",
        "txtGemGift": "./Panel/GemGift/Value",
        "LIST_STAR": ["./Panel/Stars/Star %d" % i for i in range(3)],
    })


def gameover(kit):
    return end_popup(kit, "Gameover", (1060, 720), "UI/ribbon_defeat", "title_defeat", "DEFEAT", [
        kit.node("Shield", (0, 110), [kit.rt((300, 300)), kit.image("UI/defeat_shield", raycastTarget=False)]),
        kit.node("Hint", (0, -100), [kit.rt((900, 90)), kit.text("The enemies broke through.", 44, kit.INK),
                                     translated("label_defeat_hint")]),
        big_button(kit, "Replay", (-235, -250), "UI/button_large_orange", "button_replay", "REPLAY"),
        big_button(kit, "Next", (235, -250), "UI/button_large_blue", "button_next", "NEXT"),
    ], {"buReplay": "./Panel/Replay", "buNext": "./Panel/Next"})


def write_star_fall():
    """Stars and sparkles drifting down over the whole screen, turning and fading, in real time
    (the battle behind the popup may be frozen); the fall repeats while the popup is open."""
    rnd = random.Random(12)
    sprites = ["UI/star_yellow", "Effects/star_spark", "UI/star_blue", "Effects/star_spark", "UI/star_white"]
    length = 3.0
    children, tracks = [], []
    for i in range(18):
        name = "Star %d" % i
        x = -900 + i * 106 + rnd.uniform(-30, 30)
        size = rnd.choice((44, 56, 64, 80))
        start = rnd.uniform(0.05, length - 0.05)
        y0, y1 = 620, -620
        children.append({"name": name, "position": [x, y0, 0], "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [size, size]}},
            {"type": "Image", "fields": {"sprite": sprites[i % len(sprites)], "raycastTarget": False}}]})
        # Each star falls once a loop, from the top at its own moment `start`, wrapping round.
        y_first = y0 + (y1 - y0) * (length - start) / length
        pos_keys = [{"t": 0, "v": [round(x, 1), round(y_first, 1), 0]},
                    {"t": round(start - 0.001, 3), "v": [round(x, 1), y1, 0]},
                    {"t": round(start, 3), "v": [round(x, 1), y0, 0]},
                    {"t": length, "v": [round(x, 1), round(y_first, 1), 0]}]
        tracks.append({"path": name, "property": "position", "keys": pos_keys})
        spin = rnd.choice((-1, 1)) * rnd.uniform(120, 300)
        tracks.append({"path": name, "property": "rotation", "keys": [{"t": 0, "v": [0]}, {"t": length, "v": [spin]}]})
    clip = {"name": "StarFall", "length": length, "loop": True,
            "_comment": "Written by tools/screens/screen_victory.py: the victory's falling stars.", "tracks": tracks}
    os.makedirs(os.path.join(SCENES, "..", "Animations", "Victory"), exist_ok=True)
    with open(os.path.join(SCENES, "..", "Animations", "Victory", "StarFall.json"), "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")
    effect = {"name": "StarFall", "position": [0, 0, 0], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Animator", "fields": {"clips": ["Animations/Victory/StarFall"], "playOnStart": "StarFall",
                                        "unscaledTime": True}}],
        "children": children}
    with open(os.path.join(SCENES, "..", "Effects", "StarFall.json"), "w") as f:
        json.dump(effect, f, indent=1)
        f.write("\n")


def popups(kit):
    write_star_fall()
    return [victory(kit), gameover(kit)]
