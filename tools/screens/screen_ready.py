"""The ready popup (a child of the popup layer): the level's title, its map icon in a frame
with the star row below, the three difficulty modes, a battle tip and the play button."""
import generate_screens as gs

GOLD = [1, 0.88, 0.3, 1]
PANEL = (1180, 900)
MODE_STARS = {"Normal": "UI/star_yellow", "Hard": "UI/star_blue", "Nightmate": "UI/star_white"}


def translated(key, size, color=None, outline=4):
    return [gs.text("", size, color or gs.WHITE, outline), {"type": "TranslatedText", "fields": {"key": key}}]


def mode_button(name, y, mode, key):
    return gs.node(name, (265, y), [gs.rt((420, 112)), gs.image("LevelSelection/mode_button"),
                                   {"type": "Button", "fields": {"interactable": True}}], [
        gs.node("Star", (-150, 6), [gs.rt((72, 72)), gs.image(MODE_STARS[mode], preserveAspect=True,
                                                                raycastTarget=False)]),
        gs.node("Label", (40, 8), [gs.rt((300, 80))] + translated(key, 40)),
    ])


def ready_popup():
    icon_frame = gs.node("MapFrame", (-255, 140), [gs.rt((452, 272)), gs.image("UI/panel_inset", type="Sliced",
                                                                             sliceBorder=40)], [
        gs.node("IconMap", (0, 0), [gs.rt((416, 234)), gs.image("", preserveAspect=True, raycastTarget=False)]),
    ])
    stars = gs.node("Stars", (-255, -62), [gs.rt((330, 100))], [
        gs.node("Star %d" % i, (x, 0), [gs.rt((92, 92)), gs.image("LevelSelection/star_empty", raycastTarget=False)])
        for i, x in enumerate((-110, 0, 110))])
    tip = gs.node("Tip", (0, -200), [gs.rt((1040, 150)), gs.image("UI/panel_inset", type="Sliced", sliceBorder=40)], [
        gs.node("Header", (-420, 44), [gs.rt((160, 44))] + translated("label_tip", 30, GOLD, 3)),
        gs.node("Content", (30, -14), [gs.rt((960, 100)), gs.text("", 30, wrap=True, fit=True)]),
    ])
    return gs.popup("Ready", "Ready", PANEL, [
        gs.node("Title", (0, 374), [gs.rt((700, 80)), gs.text("LEVEL 1", 62, GOLD, 5)]),
        icon_frame, stars,
        mode_button("Normal", 236, "Normal", "mode_normal"),
        mode_button("Hard", 111, "Hard", "mode_hard"),
        mode_button("Nightmate", -14, "Nightmate", "mode_nightmare"),
        tip,
        gs.button("Play", (0, -338), "UI/button_large_green", (440, 140), [
            gs.node("Label", (0, 8), [gs.fill_parent()] + translated("menu_play", 54, gs.WHITE, 5))]),
    ], {
        "buPlay": "./Panel/Play",
        "buMode_Normal": "./Panel/Normal", "buMode_Hard": "./Panel/Hard", "buMore_Nightmate": "./Panel/Nightmate",
        "m_sprNormalButton": "LevelSelection/mode_button", "m_sprChoosedButton": "LevelSelection/mode_button_chosen",
        "txtLevelTitle": "./Panel/Title", "txtContentOfTips": "./Panel/Tip/Content",
        "sprStar_empty": "LevelSelection/star_empty",
        "sprStar_Normal": "UI/star_yellow", "sprStar_Hard": "UI/star_blue", "sprStar_Difficuft": "UI/star_white",
        "imaIconMap": "./Panel/MapFrame/IconMap",
        "LIST_IMAGE_STAR": ["./Panel/Stars/Star %d" % i for i in range(3)],
    })
