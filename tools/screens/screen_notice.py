"""The notice banner of the popup layer: one line of news for the player (a save that could
not be read, progress that could not be kept), across the top of whatever screen is open,
with a close button. Imported by generate_screens.py, which places it over the popups."""


def notice_banner(kit):
    panel = kit.node("Panel", (0, 432), [kit.rt((1760, 196)), kit.image("UI/panel", type="Sliced", sliceBorder=64)], [
        kit.node("Text", (-50, 0), [kit.rt((1560, 160)), kit.text("", 32)]),
        kit.node("Close", (810, 0), [kit.rt((96, 96)), kit.image("UI/close"), {"type": "Button", "fields": {"interactable": True}}]),
    ])
    return kit.node("NoticeBanner", (0, 0), [kit.fill_parent(), {"type": "NoticeBanner", "fields": {
        "objPanel": "./Panel", "txtNotice": "./Panel/Text", "buClose": "./Panel/Close", "iCharactersPerLine": 84}}],
        [panel])
