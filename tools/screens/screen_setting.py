"""The settings popup: the music and sound switches on top, then the other nine buttons in three
rows (about, bug report, social page / title screen, level map, replay / tutorial, shop, store
page). Placed on the popup layer by generate_screens.py."""
import generate_screens as kit

GOLD = [1, 0.88, 0.3, 1]


def caption(key, english, size=30):
    lab = kit.label(english, size)
    lab["components"].append({"type": "TranslatedText", "fields": {"key": key}})
    return lab


def setting():
    toggles = [
        kit.button("Music", (-240, 200), "UI/button_large_green", (440, 140), [kit.label("MUSIC ON", 46)]),
        kit.button("Sound", (240, 200), "UI/button_large_green", (440, 140), [kit.label("SOUND ON", 46)]),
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
            buttons.append(kit.button(name, (-430 + c * 430, 20 - r * 150), "UI/button_large_" + colour, (410, 124),
                                      [caption(key, english)]))
    title = kit.node("Title", (0, 360), [kit.rt((900, 80)), kit.text("SETTINGS", 60, GOLD, 5),
                                         {"type": "TranslatedText", "fields": {"key": "title_settings"}}])
    fields = {"bu" + n: "./Panel/" + n for n in ("Music", "Sound", "Info", "BugReport", "Facebook", "Menu", "Replay",
                                                 "Shop", "LevelSelection", "Tutorial", "RateUs")}
    return kit.popup("Setting", "Setting", (1400, 900), [title] + toggles + buttons, fields)
