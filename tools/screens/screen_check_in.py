"""The daily check-in popup (a child of the popup layer): five week tabs, each with its red
note, seven day buttons (title, gift icon, amount, tick) of the week shown, and the amount
that rises after a gift is taken. Writes the pulse of the next day's button too."""
import json
import os

import screen_kit as k

GOLD = [1, 0.88, 0.3, 1]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
PULSE = "Animations/CheckIn/DayPulse"
RISE = "Animations/CheckIn/GiftRise"


def week_tab(w):
    return k.button("Week %d" % w, (-560 + (w - 1) * 280, 290), "UI/tab_on", (260, 96), [
        k.caption("Label", (0, 6), (220, 60), "check_in_week_%d" % w, "WEEK %d" % w, 40, k.WHITE, 4),
        k.node("RedNote", (112, 36), [k.rt((44, 44)), k.image("CheckIn/red_note", raycastTarget=False)]),
    ])


def day_button(j):
    return k.node("Day %d" % (j + 1), (-600 + j * 200, -10), [
        k.rt((184, 300)), k.image("CheckIn/day_button"), {"type": "Button", "fields": {"interactable": True}},
        {"type": "Animator", "fields": {"clips": [PULSE], "playOnStart": "DayPulse"}},
        {"type": "CheckIn_ButtonDay", "fields": {"objTick": "./Tick", "iIndex": j}}], [
        k.node("Title", (0, 112), [k.rt((160, 50)), k.text("DAY %d" % (j + 1), 34, k.WHITE, 4, fit=True)]),
        k.node("Icon", (0, 10), [k.rt((120, 120)), k.image("CheckIn/gems", preserveAspect=True, raycastTarget=False)]),
        k.node("Number", (0, -96), [k.rt((160, 60)), k.text("0", 46, GOLD, 4, fit=True)]),
        k.node("Tick", (40, -40), [k.rt((110, 110)), k.image("UI/tick", preserveAspect=True, raycastTarget=False)]),
    ])


def check_in(kit):
    title = k.caption("Title", (0, 400), (800, 80), "check_in_title", "DAILY GIFTS", 60, GOLD, 5)
    hint = k.caption("Hint", (0, -250), (1100, 60), "check_in_hint", "Come back every day for a new gift!", 38,
                     k.INK, 0)
    result = k.node("Result", (0, 160), [k.rt((400, 120)), k.text("", 96, GOLD, 6),
                                         {"type": "Animator", "fields": {"clips": [RISE], "playOnStart": "GiftRise"}}],
                    active=False)
    days = k.node("Days", (0, 0), [k.rt((1460, 320))], [day_button(j) for j in range(7)])
    fields = {
        "LIST_BUTTON_WEEK": ["./Panel/Week %d" % w for w in range(1, 6)],
        "LIST_BUTTON_DAY": ["./Panel/Days/Day %d" % (j + 1) for j in range(7)],
        "txtTextResuft": "./Panel/Result",
    }
    return kit.popup("CheckIn", "CheckIn", (1560, 940), [title] + [week_tab(w) for w in range(1, 6)] +
                     [days, hint, result], fields)


def write_clips():
    pulse = {"name": "DayPulse", "length": 0.9, "loop": True,
             "_comment": "The next gift's day button swells and settles while it waits to be taken.",
             "tracks": [{"path": "", "property": "scale", "keys": [
                 {"t": 0, "v": [1, 1, 1]}, {"t": 0.45, "v": [1.08, 1.08, 1]}, {"t": 0.9, "v": [1, 1, 1]}]}]}
    rise = {"name": "GiftRise", "length": 1.2, "loop": False,
            "_comment": "The amount of a gift just taken pops up and fades.",
            "tracks": [{"path": "", "property": "scale", "keys": [
                {"t": 0, "v": [0.4, 0.4, 1]}, {"t": 0.25, "v": [1.25, 1.25, 1]}, {"t": 0.4, "v": [1, 1, 1]}]},
                {"path": "", "property": "alpha", "keys": [{"t": 0, "v": [1]}, {"t": 0.9, "v": [1]}, {"t": 1.2, "v": [0]}]}]}
    for clip in (pulse, rise):
        with open(os.path.join(SCENES, "..", "Animations", "CheckIn", clip["name"] + ".json"), "w") as f:
            json.dump(clip, f, indent=1)
            f.write("\n")
