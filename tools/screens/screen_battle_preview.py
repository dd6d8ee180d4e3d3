"""The battle's comforts for a player with a mouse and keys, placed in Gameplay.json by
generate_screens.py: the keys, the preview of a tower before it is bought or upgraded (its range
circle on the map and a panel of its numbers), and the panels beside the wave marks that say
what the coming wave brings."""
from screen_kit import CREAM, GOLD, WHITE, image, node, rt, text, translated

INK_DARK = [0.16, 0.1, 0.07, 1]


def keys():
    return node("BattleKeys", (0, 0), [{"type": "BattleKeys"}])


def corner(size, anchor=(0, 1), pivot=(0, 1)):
    return rt(size, anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot))


def stat_row(name, y, icon, key, english):
    return node(name, (0, y), [rt((372, 46))], [
        node("Icon", (-158, 0), [rt((42, 42)), image(icon, preserveAspect=True, raycastTarget=False)]),
        node("Label", (-36, 0), [rt((190, 40)), text(english, 28, CREAM, 3, "Left", fit=True), translated(key)]),
        node("Value", (120, 0), [rt((120, 40)), text("0", 32, WHITE, 3, "Right", fit=True)]),
    ])


def build_preview():
    circle = node("Circle", (1000, 1000, 0), [], [
        node("Render", (0, 0, 0), [{"type": "SpriteRenderer", "fields": {
            "sprite": "Towers/range_circle", "sortingLayer": 0, "sortingOrder": -4}}])], active=False)
    panel = node("Panel", (0, 0), [rt((400, 300)), image("UI/board", type="Sliced", sliceBorder=44, raycastTarget=False)], [
        node("Name", (0, 112), [rt((360, 48)), text("", 36, GOLD, 4, fit=True)]),
        node("NextLevel", (0, 76), [rt((360, 30)), text("NEXT LEVEL", 24, WHITE, 3, fit=True), translated("preview_next_level")],
             active=False),
        stat_row("Range", 36, "Encyclopedia/range", "label_range", "RANGE"),
        stat_row("Damage", -12, "Encyclopedia/damage", "label_damage", "DAMAGE"),
        stat_row("Interval", -60, "Encyclopedia/attack_speed", "preview_interval", "ATTACK EVERY"),
        stat_row("Price", -108, "UI/coin", "label_price", "PRICE"),
    ], active=False)
    return node("BuildPreview", (0, 0), [{"type": "BuildPreview", "fields": {
        "objCircle": "./Circle", "objPanel": "./Canvas/Panel", "objNextLevel": "./Canvas/Panel/NextLevel",
        "txtName": "./Canvas/Panel/Name", "txtRange": "./Canvas/Panel/Range/Value",
        "txtDamage": "./Canvas/Panel/Damage/Value", "txtInterval": "./Canvas/Panel/Interval/Value",
        "txtPrice": "./Canvas/Panel/Price/Value"}}], [
        circle,
        node("Canvas", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 25}}], [panel]),
    ])


PANELS, ROWS = 3, 4
TITLE_H, ROW_H = 50, 64


def wave_row(i):
    return node("Row_%d" % i, (10, -(TITLE_H + i * ROW_H)), [corner((546, ROW_H))], [
        # The walking frames leave room round the body: the picture is drawn larger than its cell.
        node("Icon", (44, 0), [corner((110, 110), (0, 0.5), (0.5, 0.5)), image("UI/skull", preserveAspect=True,
                                                                              raycastTarget=False)]),
        node("Count", (96, 0), [corner((84, 50), (0, 0.5), (0, 0.5)), text("", 34, WHITE, 3, "Left", fit=True)]),
        node("Tag", (184, 0), [corner((118, 40), (0, 0.5), (0, 0.5)), text("", 26, WHITE, 3, "Left", fit=True)]),
        node("Name", (308, 0), [corner((228, 48), (0, 0.5), (0, 0.5)), text("", 30, CREAM, 3, "Left", fit=True)],
             active=False),
    ])


def wave_panel(i):
    # Rows hang from the panel's top-left corner, so the panel may widen on hover.
    rows = [wave_row(r) for r in range(ROWS)]
    title = node("Title", (0, -8), [rt((-24, 44), anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1]),
                                    text("NEXT WAVE", 28, GOLD, 3, fit=True), translated("wave_next")])
    return node("Panel_%d" % (i + 1), (0, 0), [rt((326, TITLE_H + ROW_H + 30)), image("UI/board", type="Sliced", sliceBorder=44,
                                                                     raycastTarget=False)], [title] + rows, active=False)


def wave_preview():
    panels = [wave_panel(i) for i in range(PANELS)]
    base = "./Canvas/Panel_%d"
    fields = {"LIST_PANEL": [{"objPanel": base % (p + 1), "LIST_ROW": [{
        "objRow": (base + "/Row_%d") % (p + 1, r), "imaIcon": (base + "/Row_%d/Icon") % (p + 1, r),
        "txtCount": (base + "/Row_%d/Count") % (p + 1, r), "txtName": (base + "/Row_%d/Name") % (p + 1, r),
        "txtTag": (base + "/Row_%d/Tag") % (p + 1, r)} for r in range(ROWS)]} for p in range(PANELS)],
        "fCompactWidth": 326, "fOpenWidth": 566, "fRowHeight": ROW_H, "fTitleHeight": TITLE_H}
    return node("WavePreview", (0, 0), [{"type": "WavePreview", "fields": fields}], [
        node("Canvas", (0, 0), [{"type": "Canvas", "fields": {"sortingOrder": 12}}], panels)])


def nodes():
    return [keys(), build_preview(), wave_preview()]
