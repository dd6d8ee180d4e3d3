"""The settings popup: the music and sound switches and the language menu on top (each language
named in its own words), then the other nine buttons in three
rows (about, bug report, social page / title screen, level map, replay / tutorial, shop, store
page), under them the battle's keys; the save's export and import either side of the title.
Placed on the popup layer by generate_screens.py."""
import generate_screens as kit

GOLD = [1, 0.88, 0.3, 1]


def caption(key, english, size=30):
    lab = kit.label(english, size)
    lab["components"].append({"type": "TranslatedText", "fields": {"key": key}})
    return lab


# The battle's keys, in two columns: the key's cap (its name translated where it is a word)
# and what it does.
KEYS = [
    [("Space", ("key_space", "SPACE"), "key_wave", "NEXT WAVE"), ("Speed", "F", "key_speed", "SPEED x2"),
     ("Back", "ESC", "key_back", "BACK")],
    [("Buy", "1 - 7", "key_buy", "BUY A TOWER"), ("UpgradeSell", "U / S", "key_upgrade_sell", "UPGRADE / SELL"),
     ("PowerUps", "Q W E R T", "key_power_ups", "POWER-UPS")],
]


def key_line(name, pos, cap, key, english):
    cap_label = kit.node("Label", (0, 2), [kit.fill_parent((-16, -8)), kit.text(cap if isinstance(cap, str) else cap[1], 28,
                                                                                 [0.23, 0.14, 0.09, 1], fit=True)])
    if not isinstance(cap, str):
        cap_label["components"].append({"type": "TranslatedText", "fields": {"key": cap[0]}})
    return kit.node(name, pos, [kit.rt((600, 48))], [
        kit.node("Cap", (-225, 0), [kit.rt((150, 46)), kit.image("UI/field", type="Sliced", sliceBorder=20,
                                                                 raycastTarget=False)], [cap_label]),
        kit.node("Does", (80, 0), [kit.rt((440, 44)), kit.text(english, 30, [1, 1, 1, 1], 3, "Left", fit=True),
                                   {"type": "TranslatedText", "fields": {"key": key}}]),
    ])


def keys_help():
    lines = [key_line("Key" + name, (-330 + c * 660, -40 - r * 52), cap, key, english)
             for c, column in enumerate(KEYS) for r, (name, cap, key, english) in enumerate(column)]
    title = kit.node("Title", (0, 20), [kit.rt((600, 50)), kit.text("KEYS", 36, GOLD, 4, fit=True),
                                        {"type": "TranslatedText", "fields": {"key": "keys_title"}}])
    return kit.node("Keys", (0, -262), [kit.rt((1300, 200))], [title] + lines)


def language_menu(pos):
    """The language dropdown: DemoUIManager fills it with the languages and sets the chosen one."""
    return kit.node("Language", pos, [kit.rt((410, 112)), kit.image("UI/field", type="Sliced", sliceBorder=30),
                                      {"type": "Dropdown", "fields": {"options": [], "captionText": "./Caption"}},
                                      {"type": "DemoUIManager", "fields": {}}], [
        kit.node("Caption", (-24, 0), [kit.rt((330, 90)), kit.text("", 40, [0.23, 0.14, 0.09, 1], fit=True)]),
        kit.node("Arrow", (170, 0), [kit.rt((48, 48)), kit.image("UI/arrow_down", raycastTarget=False)]),
    ])


def setting():
    toggles = [
        kit.button("Music", (-430, 262), "UI/button_large_green", (410, 130), [kit.label("MUSIC ON", 46, fit=True, margin=24)]),
        kit.button("Sound", (0, 262), "UI/button_large_green", (410, 130), [kit.label("SOUND ON", 46, fit=True, margin=24)]),
        language_menu((430, 262)),
    ]
    grid = [
        [("Info", "blue", "button_info", "ABOUT"), ("BugReport", "blue", "button_bug_report", "REPORT A BUG"),
         ("Facebook", "blue", "button_facebook", "FACEBOOK")],
        [("Menu", "orange", "button_menu", "MAIN MENU"), ("LevelSelection", "orange", "button_level_selection", "LEVELS"),
         ("Replay", "orange", "button_replay", "REPLAY")],
        [("Tutorial", "green", "button_tutorial", "HOW TO PLAY"), ("Shop", "green", "button_shop", "SHOP"),
         ("RateUs", "green", "button_rate_us", "RATE US")],
    ]
    buttons = []
    for r, row in enumerate(grid):
        for c, (name, colour, key, english) in enumerate(row):
            buttons.append(kit.button(name, (-430 + c * 430, 95 - r * 126), "UI/button_large_" + colour, (410, 112),
                                      [caption(key, english)]))
    # Either side of the title: the save carried to another machine (a file on the desktop, a
    # download in a browser).
    for c, (name, key, english) in enumerate([("Export", "button_export_save", "EXPORT SAVE"),
                                             ("Import", "button_import_save", "IMPORT SAVE")]):
        buttons.append(kit.button(name, (-440 + c * 880, 412), "UI/button_large_blue", (280, 80),
                                  [kit.node("Label", (0, 4), [kit.fill_parent((-30, -16)),
                                                              kit.text(english, 28, [1, 1, 1, 1], 4, fit=True),
                                                              {"type": "TranslatedText", "fields": {"key": key}}])]))
    title = kit.node("Title", (0, 412), [kit.rt((900, 80)), kit.text("SETTINGS", 60, GOLD, 5),
                                         {"type": "TranslatedText", "fields": {"key": "title_settings"}}])
    fields = {"bu" + n: "./Panel/" + n for n in ("Music", "Sound", "Info", "BugReport", "Facebook", "Menu", "Replay",
                                                 "Shop", "LevelSelection", "Tutorial", "RateUs", "Export", "Import")}
    return kit.popup("Setting", "Setting", (1400, 1010), [title] + toggles + buttons + [keys_help()], fields)
