# Writes the art gallery scene (assets/Scenes/Gallery.json): every sprite and control of the
# user-interface kit on one screen.   python3 tools/art/make_gallery.py
import json, os
INK_TEXT = [0.23, 0.14, 0.09, 1]
def rt(size, pos=(0,0), anchor=None, pivot=None):
    f = {"sizeDelta": list(size)}
    if anchor: f["anchorMin"], f["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot: f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}
def node(name, pos, comps, children=None, **kw):
    n = {"name": name, "position": list(pos), "components": comps}
    if children: n["children"] = children
    n.update(kw)
    return n
def image(sprite, **f):
    d = {"sprite": sprite}; d.update(f)
    return {"type": "Image", "fields": d}
def text(s, size=36, color=(1,1,1,1), outline=0, align="Center", **f):
    d = {"text": s, "fontSize": size, "color": list(color), "alignment": align}
    if outline: d["outlineWidth"] = outline
    d.update(f)
    return {"type": "Text", "fields": d}
def label(name, pos, size, s, fs=36, color=(1,1,1,1), outline=0, align="Center"):
    return node(name, pos, [rt(size), text(s, fs, color, outline, align)])
def fill_label(s, fs=40, outline=4, color=(1,1,1,1)):
    return node("Label", (0, 6), [rt((0, 0), anchor=((0,0),(1,1))), text(s, fs, color, outline)])
def button(name, pos, sprite, size, caption=None, icon=None, fs=40, interactable=True, slice=None):
    comps = [rt(size), image(sprite, **({"type": "Sliced", "sliceBorder": slice} if slice else {})), {"type": "Button", "fields": {"interactable": interactable}}]
    ch = []
    if icon: ch.append(node("Icon", (0, 6), [rt((72, 72)), image(icon, preserveAspect=True, raycastTarget=False)]))
    if caption: ch.append(fill_label(caption, fs))
    return node(name, pos, comps, ch)
def section(s, pos, w):
    return label("Title " + s, pos, (w, 60), s, 44, INK_TEXT)
def icon(name, sprite, pos, size):
    return node(name, pos, [rt(size), image(sprite, raycastTarget=False)])

left = node("Buttons", (-470, -40), [rt((900, 800)), image("UI/panel", type="Sliced", sliceBorder=64)], [
  section("Buttons of three sizes", (0, 345), 800),
  button("Large Green", (-225, 250), "UI/button_large_green", (400, 128), "PLAY", fs=54),
  button("Large Orange", (225, 250), "UI/button_large_orange", (400, 128), "SHOP", fs=54),
  button("Medium Blue", (-290, 115), "UI/button_medium_blue", (260, 100), "INFO"),
  button("Medium Green", (0, 115), "UI/button_medium_green", (260, 100), "OK"),
  button("Medium Red", (290, 115), "UI/button_medium_red", (260, 100), "NO"),
  button("Small Green", (-330, -10), "UI/button_small_green", (112, 112), icon="UI/tick"),
  button("Small Blue", (-195, -10), "UI/button_small_blue", (112, 112), icon="UI/gem"),
  button("Small Orange", (-60, -10), "UI/button_small_orange", (112, 112), icon="UI/coin"),
  button("Small Red", (75, -10), "UI/button_small_red", (112, 112), icon="UI/heart"),
  button("Disabled", (250, -10), "UI/button_medium_green", (200, 100), "LOCKED", fs=34, interactable=False),
  button("Press Me", (-200, -145), "UI/button_medium_orange", (300, 100), "PRESS ME", fs=40),
  label("Count", (110, -145), (300, 60), "Pressed 0 times", 38, INK_TEXT),
  node("Lamp", (320, -145), [rt((96, 96)), image("UI/lock", raycastTarget=False)]),
  node("Tab Normal", (-300, -250), [rt((240, 100)), image("UI/tab_on")], [fill_label("Normal", 36, 0, INK_TEXT)]),
  node("Tab Hard", (-50, -255), [rt((240, 90)), image("UI/tab_off"), {"type": "Button"}], [fill_label("Hard", 36)]),
  node("Tab Nightmare", (200, -255), [rt((240, 90)), image("UI/tab_off"), {"type": "Button"}], [fill_label("Nightmare", 36)]),
  node("Tab Page", (0, -345), [rt((820, 90)), image("UI/panel_inset", type="Sliced", sliceBorder=40)], [
    label("Page Text", (0, 0), (780, 60), "Tabs sit on an inset page", 34, INK_TEXT)]),
])

items = []
for i, (spr, txt) in enumerate([("UI/star_yellow", "Normal stars"), ("UI/star_blue", "Hard stars"), ("UI/star_white", "Nightmare stars"),
                                 ("UI/coin", "Coins"), ("UI/gem", "Gems"), ("UI/heart", "Hearts"), ("UI/lock", "Locked"), ("UI/tick", "Done")]):
    items.append(node(f"Item {i}", (0, -40 - 76 * i), [rt((320, 70), anchor=((0.5, 1), (0.5, 1))), image("UI/dropdown_item", type="Sliced", sliceBorder=16), {"type": "Button"}], [
        node("Icon", (-120, 0), [rt((56, 56)), image(spr, preserveAspect=True, raycastTarget=False)]),
        node("Label", (30, 0), [rt((230, 60)), text(txt, 32, INK_TEXT, align="Left")])]))

right = node("Icons", (480, -40), [rt((860, 800)), image("UI/panel", type="Sliced", sliceBorder=64)], [
  section("Icons", (0, 345), 760),
  icon("Coin", "UI/coin", (-330, 255), (96, 96)),
  icon("Gem", "UI/gem", (-220, 255), (96, 96)),
  icon("Heart", "UI/heart", (-110, 255), (96, 96)),
  icon("Lock", "UI/lock", (0, 255), (96, 96)),
  icon("Tick", "UI/tick", (110, 255), (96, 96)),
  button("Close", (220, 255), "UI/close", (104, 104)),
  button("Back", (330, 255), "UI/back", (104, 104)),
  icon("Star White", "UI/star_white", (-330, 125), (128, 128)),
  icon("Star Blue", "UI/star_blue", (-190, 125), (128, 128)),
  icon("Star Yellow", "UI/star_yellow", (-50, 125), (128, 128)),
  node("Star Pop", (90, 125), [rt((128, 128)), image("UI/star_yellow", raycastTarget=False),
       {"type": "Animator", "fields": {"clips": ["Animations/Gallery/StarPop"], "playOnStart": "StarPop"}}]),
  node("Coin Spin", (220, 125), [rt((96, 96)), image("UI/coin", raycastTarget=False),
       {"type": "Animator", "fields": {"clips": ["Animations/Gallery/CoinSpin"], "playOnStart": "CoinSpin", "speed": 0.8}}]),
  node("Skill", (330, 125), [rt((112, 112)), image("UI/skill_frame")], [
       node("Cooldown", (0, 0), [rt((112, 112)), image("UI/cooldown", type="Filled", fillAmount=0.6, raycastTarget=False)])]),
  node("Coin Board", (-220, 0), [rt((320, 96)), image("UI/board")], [
       icon("Icon", "UI/coin", (-120, 4), (84, 84)),
       node("Value", (30, 4), [rt((200, 70)), text("1250", 46, (1, 0.9, 0.4, 1), 3)])]),
  node("Gem Board", (170, 0), [rt((320, 96)), image("UI/board"), {"type": "Button"}], [
       icon("Icon", "UI/gem", (-120, 4), (84, 84)),
       node("Value", (30, 4), [rt((200, 70)), text("85", 46, (0.7, 0.95, 1, 1), 3)])]),
  node("Language", (-190, -120), [rt((380, 84)), image("UI/field", type="Sliced", sliceBorder=30),
       {"type": "Dropdown", "fields": {"options": ["English", "Espanol", "Tieng Viet"], "captionText": "Gallery/Canvas/Icons/Language/Caption"}}], [
       node("Caption", (-24, 0), [rt((300, 70)), text("", 36, INK_TEXT)]),
       node("Arrow", (150, 0), [rt((48, 48)), image("UI/arrow_down", raycastTarget=False)])]),
  label("Language Shown", (210, -120), (380, 60), "Language: English", 34, INK_TEXT),
  node("List", (-190, -290), [rt((380, 180)), image("UI/panel_inset", type="Sliced", sliceBorder=40),
       {"type": "ScrollView", "fields": {"content": "Gallery/Canvas/Icons/List/Content", "clipPadding": 8}}], [
       node("Content", (0, -10), [rt((0, 40 + 76 * 8), anchor=((0, 1), (1, 1)), pivot=(0.5, 1))], items)]),
  label("Scroll Shown", (210, -290), (380, 60), "Scrolled 0%", 34, INK_TEXT),
])

canvas = node("Canvas", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 10}},
  {"type": "GalleryScreen", "fields": {"buPress": "Gallery/Canvas/Buttons/Press Me", "txtCount": "Gallery/Canvas/Buttons/Count",
     "imaLamp": "Gallery/Canvas/Buttons/Lamp", "imaCooldown": "Gallery/Canvas/Icons/Skill/Cooldown", "ddLanguage": "Gallery/Canvas/Icons/Language",
     "txtLanguage": "Gallery/Canvas/Icons/Language Shown", "svList": "Gallery/Canvas/Icons/List", "txtScroll": "Gallery/Canvas/Icons/Scroll Shown",
     "objSpin": "Gallery/World Star"}}], [
  node("Heading", (0, 478), [rt((1400, 100)), text("Keltrovia art gallery", 70, (1, 0.88, 0.3, 1), 5)]),
  left, right,
  label("Hint", (0, -508), (1200, 50), "Every sprite and control of the kit.  Esc leaves.", 30, (1, 1, 1, 1), 3),
])
# The scene's objects are the root's children: the canvas's reference to the world star is
# resolved inside this template, so the world objects sit under one root with the canvas.
scene = {"name": "Gallery", "children": [
  node("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": [0.42, 0.77, 1, 1]}}]),
]}
world = [
  node("Meadow", (0, 0, 50), [{"type": "SpriteRenderer", "fields": {"sprite": "Backgrounds/meadow", "sortingLayer": -10}}]),
  node("Beam", (0, 0, 0), [{"type": "LineRenderer", "fields": {"positions": [[-8.3, -4.85, 0], [-7.0, -4.85, 0]], "startWidth": 0.14, "endWidth": 0.04,
        "startColor": [1, 0.95, 0.5, 1], "endColor": [1, 0.45, 0.2, 0.6]}}]),
  node("World Star", (-8.6, -4.85, 0), [{"type": "SpriteRenderer", "fields": {"sprite": "UI/star_blue", "color": [1, 1, 1, 1]}}], scale=[0.55, 0.55, 1]),
  node("Tinted Coin A", (-6.6, -4.85, 0), [{"type": "SpriteRenderer", "fields": {"sprite": "UI/coin"}}], scale=[0.7, 0.7, 1]),
  node("Tinted Coin B", (-5.85, -4.85, 0), [{"type": "SpriteRenderer", "fields": {"sprite": "UI/coin", "color": [1, 0.55, 0.55, 0.8]}}], scale=[0.7, 0.7, 1]),
  node("Mirrored Heart", (-5.1, -4.85, 0), [{"type": "SpriteRenderer", "fields": {"sprite": "UI/heart", "flipX": True}}], scale=[0.7, 0.7, 1], rotation=[0, 0, 20]),
  node("World Text", (4.6, -4.85, 0), [{"type": "TextMesh", "fields": {"text": "+25", "fontSize": 44, "color": [1, 0.9, 0.3, 1], "outlineWidth": 3}}]),
  node("Bobbing Gem", (6.5, -4.75, 0), [{"type": "SpriteRenderer", "fields": {"sprite": "UI/gem"}},
        {"type": "Animator", "fields": {"clips": ["Animations/Gallery/Bob"], "playOnStart": "Bob"}}], scale=[0.7, 0.7, 1]),
]
# Everything under one holder so the canvas can name the world star by path.
holder = node("Gallery", (0, 0), [], world + [canvas])
scene["children"].append(holder)
json.dump(scene, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Scenes", "Gallery.json"), "w"), indent=1)
print("ok")
