"""The shop popup (a child of the popup layer): four tabs along the top (gems, power-ups, battle
coins, towers), each a grid of offer cards bound to the offer records, the gem board and the
free-gem button at the foot, and the board on which a locked tower is bought."""
import json
import os

import screen_kit as k

GOLD = [1, 0.88, 0.3, 1]
CREAM = [1, 0.95, 0.82, 1]
PANEL = (1640, 960)
TABS = [("Gems", "shop_tab_gems", "GEMS", "UI/gem"), ("PowerUps", "shop_tab_power_ups", "POWER-UPS", "UI/power"),
        ("Coins", "shop_tab_coins", "COINS", "UI/coin"), ("Towers", "shop_tab_towers", "TOWERS", "UI/lock")]
SKILLS = ["guardian", "freeze", "fire_of_lord", "mine_on_road", "poison"]
SKILL_ART = {"guardian": "soldier", "freeze": "freeze", "fire_of_lord": "fire", "mine_on_road": "mine",
             "poison": "poison"}
TOWERS = ["tower_magic", "tower_archer", "tower_cannonner", "tower_gunmen", "tower_poison", "tower_rocket_laucher",
          "tower_thunder"]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")


def tower_prices():
    with open(os.path.join(SCENES, "..", "config", "shop_towers.json")) as f:
        return {r["eTower"]: r["_priceGem"] for r in json.load(f)["MY_LIST"]}


def card(name, pos, size, children):
    return k.node(name, pos, [k.rt(size), k.image("Shop/card", type="Sliced", sliceBorder=40)], children)


def price_button(pos, size, price="", sprite="UI/button_medium_green", icon="UI/gem"):
    return k.button("ButtonBuy", pos, sprite, size, [
        k.node("Price", (-22, 6), [k.rt((size[0] - 90, 60)), k.text(price, 40, k.WHITE, 4, fit=True)]),
        k.node("Gem", (size[0] / 2 - 44, 6), [k.rt((52, 52)), k.image(icon, preserveAspect=True, raycastTarget=False)]),
    ])


def text_node(name, pos, size, font, color=k.INK, outline=0, wrap=False):
    return k.node(name, pos, [k.rt(size), k.text("", font, color, outline, wrap=wrap, fit=True)])


def grid(items, cols, cw, ch, top):
    rows = (len(items) + cols - 1) // cols
    out = []
    for i, item in enumerate(items):
        r, c = divmod(i, cols)
        n = min(cols, len(items) - r * cols)
        out.append((item, (-(n - 1) * cw / 2 + c * cw, top - r * ch)))
    return out, rows


def gem_tab():
    cards = []
    for i, (pack, pos) in enumerate(grid(["gempack_%d" % n for n in range(1, 7)], 3, 480, 330, 150)[0]):
        cards.append(card("Pack_%d" % (i + 1), pos, (450, 300), [
            k.node("Icon", (-120, 20), [k.rt((170, 170)), k.image("Shop/gem_pack_%d" % (i + 1), preserveAspect=True,
                                                                     raycastTarget=False)]),
            text_node("Text_Name", (80, 80), (260, 56), 34),
            text_node("Text_Gem", (80, 10), (260, 70), 54, GOLD, 4),
            k.button("ButtonBuy", (80, -88), "UI/button_medium_green", (240, 92), [
                k.caption("Label", (0, 6), (210, 64), "shop_get", "GET", 40)]),
        ]))
    return cards


def power_up_tab():
    cards = []
    for i, (kind, pos) in enumerate(grid(SKILLS, 5, 300, 0, -10)[0]):
        cards.append(card("PowerUp_" + kind, pos, (284, 640), [
            text_node("Text_Name", (0, 270), (250, 60), 34),
            k.node("Icon", (0, 160), [k.rt((150, 150)), k.image("PowerUps/button_" + SKILL_ART[kind],
                                                                 preserveAspect=True, raycastTarget=False)]),
            k.node("Stock", (78, 100), [k.rt((62, 62)), k.image("PowerUps/stock_badge", raycastTarget=False)]),
            text_node("Text_Number", (78, 101), (56, 44), 32, k.WHITE, 3),
            text_node("Text_Content", (0, 0), (250, 150), 26, k.INK, 0, wrap=True),
            text_node("Text_NumberToAdd", (0, -130), (250, 70), 56, GOLD, 4),
            price_button((0, -250), (240, 96)),
        ]))
    return cards


def coin_tab():
    cards = []
    for i, (pack, pos) in enumerate(grid(["coinpack_%d" % n for n in range(1, 7)], 3, 480, 330, 150)[0]):
        cards.append(card("Pack_%d" % (i + 1), pos, (450, 300), [
            k.node("Icon", (-120, 20), [k.rt((170, 170)), k.image("Shop/coin_pack_%d" % (i + 1), preserveAspect=True,
                                                                     raycastTarget=False)]),
            text_node("Text_Name", (80, 80), (260, 56), 34),
            text_node("Text_Coin", (80, 10), (260, 70), 54, GOLD, 4),
            price_button((80, -88), (240, 92)),
        ]))
    return cards


def battle_drawing(kind):
    # A tower row shows the tower as the battle draws it at its first level.
    with open(os.path.join(SCENES, "..", "Towers", kind + ".json")) as f:
        template = json.load(f)
    for c in template["components"]:
        if c["fields"].get("LIST_TOWER_SPRITE"):
            return c["fields"]["LIST_TOWER_SPRITE"][0]
    todo = list(template.get("children", []))  # a tower drawn by one body a level
    while todo:
        node = todo.pop(0)
        sprites = [c["fields"]["sprite"] for c in node.get("components", []) if "sprite" in c.get("fields", {})]
        if node["name"] in ("Level_1", "Body") and sprites:
            return sprites[0]
        todo += node.get("children", [])
    raise SystemExit("%s: no first-level drawing to show in the shop" % kind)


def tower_tab(prices):
    cards = []
    for i, (kind, pos) in enumerate(grid(TOWERS, 4, 370, 340, 150)[0]):
        cards.append(card("Tower_" + kind, pos, (350, 320), [
            k.node("Icon", (-80, 40), [k.rt((150, 170)), k.image(battle_drawing(kind), preserveAspect=True,
                                                                  raycastTarget=False)]),
            text_node("Text_Name", (0, 128), (320, 50), 32),
            text_node("Text_Content", (70, 40), (170, 110), 26, k.INK, 0, wrap=True),
            k.icon_button("Button_ShowInfo", (120, -40), "UI/button_small_blue", "Shop/info", 72, 48),
            price_button((-40, -106), (220, 84), str(prices[kind])),
            k.node("ReadyMask", (0, 0), [k.rt((350, 320)), k.image("Shop/ready_mask", type="Sliced", sliceBorder=40, raycastTarget=False)], [
                k.node("Tick", (0, 30), [k.rt((130, 130)), k.image("UI/tick", preserveAspect=True, raycastTarget=False)]),
                k.caption("Label", (0, -90), (300, 60), "shop_tower_ready", "READY", 44, GOLD, 4)]),
        ]))
    return cards


def buying_board():
    return k.node("BuyingBoard", (0, 40), [k.rt((1640, 960)), k.image("UI/dim", color=[0.05, 0.03, 0.02, 0.55])], [
        k.node("Board", (0, 0), [k.rt((720, 420)), k.image("UI/panel", type="Sliced", sliceBorder=64)], [
            k.caption("Title", (0, 120), (600, 80), "shop_unlock_tower", "UNLOCK THIS TOWER?", 48, GOLD, 5),
            k.caption("Hint", (0, 30), (600, 60), "shop_buy_with_gems", "Pay with gems", 36, k.INK, 0),
            price_button((0, -100), (320, 110)),
            k.button("Close", (330, 180), "UI/close", (96, 96)),
        ]),
    ], active=False)


def tab_button(i, name, key, english, icon):
    return k.button("Tab_" + name, (-570 + i * 380, 388), "UI/tab_on", (360, 110), [
        k.node("Icon", (-130, 6), [k.rt((70, 70)), k.image(icon, preserveAspect=True, raycastTarget=False)]),
        k.caption("Label", (36, 6), (250, 70), key, english, 42, k.WHITE, 4)])


def panel(name, children, active=True):
    return k.node("Panel_" + name, (0, -40), [k.rt((1580, 760))], children, active=active)


def shop(kit):
    prices = tower_prices()
    tabs = [tab_button(i, *t) for i, t in enumerate(TABS)]
    panels = [panel("Gems", gem_tab()), panel("PowerUps", power_up_tab(), False), panel("Coins", coin_tab(), False),
              panel("Towers", tower_tab(prices) + [buying_board()], False)]
    foot = [
        k.value_board("GemBoard", (-600, -436), "UI/gem", "GemBoard", 280),
        dict(k.value_board("CoinBoard", (-300, -436), "UI/coin", "CoinBoard", 280), active=False),
        k.button("FreeGem", (560, -436), "UI/button_large_orange", (380, 110), [
            k.node("Icon", (-130, 6), [k.rt((70, 70)), k.image("UI/gem", preserveAspect=True, raycastTarget=False)]),
            k.caption("Label", (30, 6), (260, 70), "shop_free_gems", "FREE GEMS", 40)]),
    ]
    p = "./Panel/"
    fields = {
        "buFreeGem": p + "FreeGem", "objBoardCoin": p + "CoinBoard",
        "PANEL_MANAGER": {"MY_LIST": [{"ePanel": n, "buButton": p + "Tab_" + n, "objPanel": p + "Panel_" + n}
                                      for n, _, _, _ in TABS]},
        "GEMPACK_UI_MANAGER": {"MY_LIST": [{"eGemPack": "gempack_%d" % i, "tranTrack": p + "Panel_Gems/Pack_%d" % i}
                                           for i in range(1, 7)]},
        "POWERUP_UI_MANAGER": {"MY_LIST": [{"eSkill": s, "tranTrack": p + "Panel_PowerUps/PowerUp_" + s}
                                           for s in SKILLS]},
        "COINPACK_UI_MANAGER": {"MY_LIST": [{"eCoinPack": "coinpack_%d" % i, "tranTrack": p + "Panel_Coins/Pack_%d" % i}
                                            for i in range(1, 7)]},
        "TOWER_UI_MANAGER": {
            "MY_LIST": [{"eTower": t, "tranTrack": p + "Panel_Towers/Tower_" + t,
                         "imaReadyMask": p + "Panel_Towers/Tower_%s/ReadyMask" % t} for t in TOWERS],
            "BUYING_POPUP": {"objBoardToBuy": p + "Panel_Towers/BuyingBoard",
                             "buBuyWithGem": p + "Panel_Towers/BuyingBoard/Board/ButtonBuy",
                             "buClose": p + "Panel_Towers/BuyingBoard/Board/Close"}},
    }
    return kit.popup("Shop", "Shop", PANEL, tabs + panels + foot, fields)
