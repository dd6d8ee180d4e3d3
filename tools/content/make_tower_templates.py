#!/usr/bin/env python3
"""Writes the tower, build-spot, board and effect templates.

Run from anywhere:  python3 tools/content/make_tower_templates.py
It rewrites assets/Towers/*.json and assets/Effects/*.json. Offsets below match the drawings
of tools/art/make_towers.py (100 picture pixels per world unit; a tower's root stands on
its build spot, its drawing rises above it).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Towers")
EFFECTS = os.path.join(os.path.dirname(OUT), "Effects")

# Drawing layers: ground marks under the units, units by depth, projectiles and bursts above.
GROUND_MARKS, UNITS, FLYING = 0, 0, 1


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def node(name, pos=(0, 0, 0), comps=None, children=None, active=True, rot=None, scale=None):
    n = {"name": name, "position": list(pos)}
    if rot:
        n["rotation"] = list(rot)
    if scale:
        n["scale"] = list(scale)
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def sprite(name, sprite_name, pos=(0, 0, 0), layer=UNITS, order=0, color=None, active=True, rot=None, scale=None):
    f = {"sprite": sprite_name, "sortingLayer": layer, "sortingOrder": order}
    if color:
        f["color"] = color
    return node(name, pos, [comp("SpriteRenderer", **f)], active=active, rot=rot, scale=scale)


def save(folder, name, tree):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


# ---- towers ----------------------------------------------------------------------------------

BODY_Y = 1.02        # the drawing's centre above the spot (standard 200 x 240 drawing)
THUNDER_BODY_Y = 1.17
MAGIC_BODY_Y = 1.22
ART = {"tower_archer": "archer", "tower_gunmen": "gunner", "tower_magic": "magic", "tower_poison": "poison",
       "tower_rocket_laucher": "rocket", "tower_cannonner": "stone", "tower_thunder": "thunder"}
CLASS = {"tower_archer": "TowerArcher", "tower_gunmen": "TowerGunner", "tower_magic": "TowerMagic",
         "tower_poison": "TowerPoision", "tower_rocket_laucher": "TowerRocketLaucher",
         "tower_cannonner": "TowerStone", "tower_thunder": "TowerElectric"}


def range_circle():
    # Shown for a moment when the tower is built, upgraded or touched; scaled to the range.
    return node("RangeCircle", (0, 0, 0), [
        comp("TimeLife", eActive="ACTIVE", fTimelife=2.5),
        comp("EffectFrames", m_render="RangeCircle/Render", fDuration=0.25, fStartScale=0.85, fEndScale=1,
             fStartAlpha=0.2, fEndAlpha=1)],
        [sprite("Render", "Towers/range_circle", layer=GROUND_MARKS, order=-5)], active=False)


def glow(path="Glow/Render"):
    # The rune ring lies flat on the ground; its frames carry the runes round it.
    return node("Glow", (0, 0.05, 0), [
        comp("EffectFrames", m_render=path, LIST_SPRITE=["Towers/glow_level4_%d" % i for i in range(8)],
             fFrameTime=0.12, bLoop=True, fDuration=1)],
        [sprite("Render", "Towers/glow_level4_0", layer=GROUND_MARKS, order=-6)], active=False)


def tower_root(kind, fields, children):
    comps = [comp(CLASS[kind], eTower=kind, eTowerLevel="level_1", **fields),
             comp("TheItems", m_items="Tower"),
             comp("BoxCollider2D", size=[1.5, 1.9], offset=[0, 0.85]),
             comp("SortingGroup", sortingLayer=UNITS, sortingOrder=0)]
    return node(kind, (0, 0, 0), comps, children)


def sprite_tower(kind, extra_fields, extra_children, body_y=BODY_Y):
    art = ART[kind]
    fields = dict(m_objCricleRange="RangeCircle", sprTowerRender="Body",
                  LIST_TOWER_SPRITE=["Towers/%s_%d" % (art, i) for i in range(1, 5)], objEffMagicCircle="Glow")
    fields.update(extra_fields)
    children = [glow(), range_circle(), sprite("Body", "Towers/%s_1" % art, (0, body_y, 0))] + extra_children
    return tower_root(kind, fields, children)


def body_tower(kind, extra_fields, extra_children, body_y=BODY_Y):
    art = ART[kind]
    bodies = [sprite("Level_%d" % i, "Towers/%s_%d" % (art, i), (0, body_y, 0), active=(i == 1)) for i in range(1, 5)]
    # The top level's body brings its own glow on the ground (it shows with that body).
    ring = glow("Bodies/Level_4/Glow/Render")
    ring["active"] = True
    ring["position"] = [0, 0.05 - body_y, 0]
    bodies[3]["children"] = [ring]
    fields = dict(m_objCricleRange="RangeCircle", LIST_TOWER_LEVEL=["Level_%d" % i for i in range(1, 5)])
    fields.update(extra_fields)
    return tower_root(kind, fields, [range_circle(), node("Bodies", (0, 0, 0), children=bodies)] + extra_children)


def fix_level_paths(tree):
    # The per-level bodies sit under "Bodies".
    for c in tree["components"]:
        f = c.get("fields", {})
        if "LIST_TOWER_LEVEL" in f:
            f["LIST_TOWER_LEVEL"] = ["Bodies/" + p for p in f["LIST_TOWER_LEVEL"]]
    return tree


def muzzle(name, pos, angle):
    return node(name, pos, [comp("TimeLife", eActive="ACTIVE", fTimelife=0.1)],
                [sprite("Render", "Effects/muzzle_flash", layer=FLYING, order=2)], active=False, rot=(0, 0, angle))


def arc(name, y):
    return node(name, (0, y, 0), [
        comp("LineRenderer", sortingLayer=FLYING, sortingOrder=3, startWidth=0.09, endWidth=0.05,
             startColor="#e8fbffff", endColor="#7fd0ffcc"),
        comp("TheElectric")], active=False)


def towers():
    out = {}
    out["tower_archer"] = sprite_tower("tower_archer", dict(
        m_StartBullet1="StartBullet", m_ArcherRender="Archer", m_sprArcher_normal="Towers/archer_figure_normal",
        m_sprArcher_attack="Towers/archer_figure_attack"), [
        sprite("Archer", "Towers/archer_figure_normal", (0, 1.60, 0), order=1),
        node("StartBullet", (0.2, 1.75, 0))])
    out["tower_gunmen"] = sprite_tower("tower_gunmen", dict(
        objFire_0="Fire_0", objFire_45="Fire_45", objFire_90="Fire_90", objFire_135="Fire_135", objFire_180="Fire_180"), [
        # at the rim of the wall, pointing the way of the shot, clear of the gunmen
        muzzle("Fire_0", (0.7, 1.5, 0), 20), muzzle("Fire_45", (0.7, 1.15, 0), -35),
        muzzle("Fire_90", (0.35, 0.95, 0), -90), muzzle("Fire_135", (-0.7, 1.15, 0), -145),
        muzzle("Fire_180", (-0.7, 1.5, 0), 160)])
    out["tower_magic"] = sprite_tower("tower_magic", dict(
        m_WitchSpriterRenderer="Witch", m_spriteWitch_normal="Towers/witch_normal",
        m_spriteWitch_attack="Towers/witch_attack", m_tranStartBullet="StartBullet"), [
        sprite("Witch", "Towers/witch_normal", (0, 1.75, 0), order=1),
        node("StartBullet", (0.3, 2.0, 0))], body_y=MAGIC_BODY_Y)
    out["tower_poison"] = fix_level_paths(body_tower("tower_poison", dict(m_tranBulletPos="StartBullet"),
                                                     [node("StartBullet", (0, 1.35, 0))]))
    out["tower_rocket_laucher"] = fix_level_paths(body_tower("tower_rocket_laucher", dict(m_tranBulletPos1="StartBullet"),
                                                             [node("StartBullet", (0.1, 1.45, 0))]))
    out["tower_cannonner"] = fix_level_paths(body_tower("tower_cannonner", dict(m_StartBullet="StartBullet"),
                                                        [node("StartBullet", (0.35, 1.3, 0))]))
    # The thunder tower: one arc per level from the orb (it rises with the level), two at level 4.
    orb = [1.02 + 0.24 * l for l in range(4)]
    arcs = [arc("Arc_%d" % i, y) for i, y in enumerate([orb[0], orb[1], orb[2], orb[3], orb[3]])]
    thunder = body_tower("tower_thunder", dict(
        m_objThunder="Thunder", m_tranBulletPos="Arcs/Arc_0",
        LIST_ELECTRIC_LEVEL=["Arcs/Arc_%d" % i for i in range(5)]), [
        node("Arcs", (0, 0, 0), children=arcs),
        node("Thunder", (0, 0, 0), children=[sprite("Render", "Effects/thunder_flash", (0, 0.35, 0), layer=FLYING, order=4,
                                                    scale=(0.5, 0.5, 1))], active=False)], body_y=THUNDER_BODY_Y)
    # the level-4 pair of arcs leaves the orb a little apart
    thunder["children"][2]["children"][3]["position"] = [-0.12, orb[3], 0]
    thunder["children"][2]["children"][4]["position"] = [0.12, orb[3], 0]
    out["tower_thunder"] = fix_level_paths(thunder)
    for k, v in out.items():
        save(OUT, k, v)


def build_spots():
    # A spot is its touch marker and collider only: every map has the spot's stone pad painted
    # under each build spot, so a spot put back after a sale looks exactly like one never built on.
    for name in ("TowerPos_GlassMap", "TowerPos_SnowMap", "TowerPos_Autumn", "TowerPos_Volcano"):
        save(OUT, name, node("TowerPos", (0, 0, 0), [
            comp("TheItems", m_items="PointBuilding"),
            comp("CircleCollider2D", radius=0.75)]))


# ---- the boards ------------------------------------------------------------------------------

BUY_KINDS = ["tower_archer", "tower_cannonner", "tower_magic", "tower_gunmen", "tower_poison",
             "tower_rocket_laucher", "tower_thunder"]


def rect(anchor=(0.5, 0.5), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot), sizeDelta=list(size))


def image(sprite_name, sliced=0, raycast=True, color=None):
    f = {"sprite": sprite_name, "raycastTarget": raycast}
    if sliced:
        f["type"] = "Sliced"
        f["sliceBorder"] = sliced
    if color:
        f["color"] = color
    return comp("Image", **f)


def text(t, size=34, color="#ffffff", outline=3, align="Center"):
    return comp("Text", text=t, fontSize=size, color=color, outlineWidth=outline, alignment=align)


def caption(english, key, size, color="#ffffff", align="Center"):
    """A board label from the language map, shrunk to its rectangle in every language."""
    t = text(english, size, color, align=align)
    t["fields"]["shrinkToFit"] = True
    return [t, comp("TranslatedText", key=key)]


def unlock_caption():
    t = text("", 26, "#ffffff")
    t["fields"]["shrinkToFit"] = True
    return t


def buy_button(kind):
    # The button's picture is the tower it builds, as it stands at level 1; child 0 carries the
    # price label, child 1 the lock mark. The boards place the buttons round the spot (anchored
    # at the canvas's bottom-left corner).
    face = image("Towers/%s_1" % ART[kind])
    face["fields"]["preserveAspect"] = True
    return node("Buy_" + kind, (0, 0, 0), [rect((0, 0), (150, 176)), face, comp("Button")], [
        node("PriceTag", (0, -78, 0), [rect(size=(132, 42)), image("UI/board", raycast=False)], [
            node("Coin", (-44, 0, 0), [rect(size=(34, 34)), image("UI/coin", raycast=False)]),
            node("Price", (14, 0, 0), [rect(size=(90, 40)), text("0", 30, "#ffe45c")]),
            # a locked kind's pill names the level that opens it, in place of coin and price
            node("Unlock", (0, 0, 0), [rect(size=(124, 40)), unlock_caption()])]),
        node("Lock", (0, 6, 0), [rect(size=(70, 70)), image("UI/lock", raycast=False)])], scale=(0.9, 0.9, 1))


def icon_image():
    # The information board's icon: the selected tower's body, filled in when the board opens.
    i = image("", raycast=False)
    i["fields"]["preserveAspect"] = True
    return i


def boards():
    # The buy and upgrade-or-sell boards fill the canvas; their buttons stand round the spot.
    whole = comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], sizeDelta=[0, 0])
    buttons = [buy_button(k) for k in BUY_KINDS]
    buy = node("BuyBoard", (0, 0, 0), [whole], buttons)

    def action(name, sprite_name, label, key, label_y):
        return node(name, (0, 0, 0), [rect((0, 0), (260, 100)), image(sprite_name), comp("Button")], [
            node("Price", (30, 6, 0), [rect(size=(120, 60)), text("0", 36, "#ffe45c")]),
            node("Coin", (-40, 6, 0), [rect(size=(40, 40)), image("UI/coin", raycast=False)]),
            node("Label", (0, label_y, 0), [rect(size=(240, 40))] + caption(label, key, 30))])

    # Upgrade above the tower with its caption on top, sell below with its caption underneath.
    upgrade = node("UpgradeBoard", (0, 0, 0), [whole], [
        action("Upgrade", "UI/button_medium_green", "Upgrade", "board_upgrade", 62),
        action("Sell", "UI/button_medium_red", "Sell", "board_sell", -62)])

    def line(name, y, label):
        return node(name, (40, y, 0), [rect(size=(300, 40)), text(label, 28, align="Left")])

    info = node("InfoBoard", (0, 0, 0), [
        rect((0, 0), (420, 300)), image("UI/panel", sliced=40),
        comp("BoardInfoTower", iImageIconTower="Canvas/InfoBoard/Icon", txtRange="Canvas/InfoBoard/Range/Value",
             txtSpeedAttack="Canvas/InfoBoard/Speed/Value", txtDamage="Canvas/InfoBoard/Damage/Value",
             txtTowerName="Canvas/InfoBoard/Name", imaStarLevel="Canvas/InfoBoard/Level",
             LIST_STAR=["Towers/level_%d" % i for i in range(1, 5)])], [
        node("Name", (0, 112, 0), [rect(size=(380, 48)), text("", 36, "#ffe45c")]),
        node("Icon", (-120, 10, 0), [rect(size=(120, 144)), icon_image()]),
        node("Range", (70, 40, 0), [rect(size=(240, 40))], [
            node("Label", (-45, 0, 0), [rect(size=(150, 40))] + caption("RANGE", "label_range", 20, "#d8f2ff", align="Left")),
            node("Value", (92, 0, 0), [rect(size=(100, 40)), text("", 28, align="Left")])]),
        node("Speed", (70, 0, 0), [rect(size=(240, 40))], [
            node("Label", (-45, 0, 0), [rect(size=(150, 40))] + caption("ATTACK EVERY", "preview_interval", 20, "#d8f2ff", align="Left")),
            node("Value", (92, 0, 0), [rect(size=(100, 40)), text("", 28, align="Left")])]),
        node("Damage", (70, -40, 0), [rect(size=(240, 40))], [
            node("Label", (-45, 0, 0), [rect(size=(150, 40))] + caption("DAMAGE", "label_damage", 20, "#d8f2ff", align="Left")),
            node("Value", (92, 0, 0), [rect(size=(100, 40)), text("", 28, align="Left")])]),
        node("Level", (0, -110, 0), [rect(size=(200, 52)), image("Towers/level_1", raycast=False)])])

    # Touches outside the boards while one is open land on the blocking area (in front of
    # everything) and close the boards; with none open, the background collider (behind
    # everything) takes touches on empty ground.
    area = node("AreaNotAllowPlayerInput", (0, 0, -50), [
        comp("TheItems", m_items="Background"), comp("BoxCollider2D", size=[40, 24])], active=False)
    background = node("BackgroundCollider", (0, 0, 50), [
        comp("TheItems", m_items="Background"), comp("BoxCollider2D", size=[40, 24])])
    fields = dict(
        LIST_BUY_TOWER_UI=[{"buButtonBuyTower": "Canvas/BuyBoard/Buy_" + k, "eTowerKind": k} for k in BUY_KINDS],
        AREA_NOT_ALLOW_PLAYER_INPUT="AreaNotAllowPlayerInput", buUpgradeTower="Canvas/UpgradeBoard/Upgrade",
        buSellTower="Canvas/UpgradeBoard/Sell", objBoardBuyTower="Canvas/BuyBoard",
        objBoardUpradeTower="Canvas/UpgradeBoard", objBackgroundColliderForUI="BackgroundCollider")
    canvas = node("Canvas", (0, 0, 0), [comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=20)],
                  [buy, upgrade, info])
    save(OUT, "BuildBoards", node("BuildBoards", (0, 0, 0), [comp("TheButtonTower", **fields)],
                                   [area, background, canvas]))


# ---- pooled projectiles and effects (one per pool kind) --------------------------------------

def effect(name, sprites, life, layer=FLYING, order=0, frame=0.07, scale=(1, 1), alpha=(1, 1), delay=0,
           duration=None, extra=None, render_scale=None, rise=0):
    frames = sprites if isinstance(sprites, list) else [sprites]
    ef = dict(m_render="Render", fFrameTime=frame, fDuration=duration or life, fStartScale=scale[0], fEndScale=scale[1],
              fStartAlpha=alpha[0], fEndAlpha=alpha[1], fDelayFade=delay, fRiseY=rise)
    if len(frames) > 1:
        ef["LIST_SPRITE"] = frames
    comps = [comp("TimeLife", eActive="ACTIVE", fTimelife=life), comp("EffectFrames", **ef)] + (extra or [])
    return node(name, (0, 0, 0), comps, [sprite("Render", frames[0], layer=layer, order=order, scale=render_scale)])


def projectile(name, cls, art, fields, spin=None):
    comps = [comp(cls, **fields)]
    children = [sprite("Render", art, layer=FLYING, order=1)]
    if spin:
        children[0]["components"].append(comp("Rotation", fSpeed=spin, bRightToLeft=False))
    return node(name, (0, 0, 0), comps, children, rot=(0, 0, 90))


def effects():
    fx = {
        "Bullet_TowerStone": projectile("Bullet_TowerStone", "BulletStone", "Effects/stone", dict(fSpeed=1.4, fHigh=2.2), spin=360),
        "Bullet_TowerArcher": projectile("Bullet_TowerArcher", "BulletArcher", "Effects/arrow", dict(fSpeed=2.2, fHigh=1.2, bIsArcher=True)),
        "Bullet_TowerMagic": node("Bullet_TowerMagic", (0, 0, 0), [comp("BulletMove", fSpeed=7)],
                                  [sprite("Render", "Effects/magic_bolt", layer=FLYING, order=1)]),
        "BowDetail": effect("BowDetail", "Effects/bow_detail", 2.5, GROUND_MARKS, -10, alpha=(1, 0), delay=1.8, duration=0.7),
        "CrackHole": effect("CrackHole", "Effects/crack_hole", 3.0, GROUND_MARKS, -12, alpha=(1, 0), delay=2.0, duration=1.0),
        "BloodOfEnemy": effect("BloodOfEnemy", ["Effects/blood_%d" % i for i in range(4)], 0.3, frame=0.075),
        "Explosion_of_mine": effect("Explosion_of_mine", ["Effects/mine_%d" % i for i in range(6)], 0.54, frame=0.09,
                                    scale=(0.9, 1.3)),
        "FreezeEff": effect("FreezeEff", "Effects/freeze", 3.0, order=2, scale=(0.5, 1), duration=0.15, alpha=(0.85, 0.85)),
        "Smock": effect("Smock", ["Effects/smoke_%d" % i for i in range(6)], 0.6, order=3, frame=0.1, scale=(0.8, 1.3)),
        # A fireball of the fire from the sky: FireMove flies it down and turns it off on landing.
        "FireFromSky": node("FireFromSky", (0, 0, 0), [
            comp("FireMove", fSpeed=12),
            comp("EffectFrames", m_render="Render", fFrameTime=0.06, bLoop=True, fDuration=0.15, fStartScale=0.7,
                 fEndScale=1, LIST_SPRITE=["PowerUps/fireball_%d" % i for i in range(4)])],
            [sprite("Render", "PowerUps/fireball_0", (0, 0.48, 0), layer=FLYING, order=2)]),
        "CircleLight_Freeze": effect("CircleLight_Freeze", "Effects/light_freeze", 4.0, GROUND_MARKS, -4, scale=(1.5, 1.5),
                                     extra=[comp("CircleLight", m_spriteRenderer="Render")]),
        "BloodMark": effect("BloodMark", "Effects/blood_mark", 3.0, GROUND_MARKS, -11, alpha=(1, 0), delay=2.0, duration=1.0),
        "CircleLight_Hero": effect("CircleLight_Hero", "Effects/light_hero", 4.0, GROUND_MARKS, -4,
                                   extra=[comp("CircleLight", m_spriteRenderer="Render")]),
        "Bullet_RocketLaucher": projectile("Bullet_RocketLaucher", "BulletArcher", "Effects/rocket", dict(fSpeed=1.6, fHigh=1.6, bIsRocket=True)),
        "Explosion_of_Rocket": effect("Explosion_of_Rocket", ["Effects/explosion_%d" % i for i in range(6)], 0.48, frame=0.08,
                                      scale=(0.8, 1.1)),
        "Bullet_Posion": projectile("Bullet_Posion", "BulletArcher", "Effects/flask", dict(fSpeed=1.5, fHigh=1.8, bIsBulletPosion=True)),
        "Explosion_Poision": effect("Explosion_Poision", ["Effects/poison_splash_%d" % i for i in range(6)], 0.6, frame=0.1),
        "EffEnemyText": node("EffEnemyText", (0, 0, 0), [
            comp("TimeLife", eActive="ACTIVE", fTimelife=0.8),
            comp("EffectFrames", m_render="Render", fDuration=0.25, fStartScale=0.4, fEndScale=1.0),
            comp("EnemyDieText", m_tranOfRender="Render", m_spriteRender="Render",
                 LIST_SPRITE=["Effects/fall_mark_%d" % i for i in range(4)])],
            [sprite("Render", "Effects/fall_mark_0", (0, 0.6, 0), layer=FLYING, order=5)]),
    }
    for name, tree in fx.items():
        save(EFFECTS, name, tree)
    # The coin gift of an early call: placed, not pooled, so it destroys itself.
    save(EFFECTS, "CoinGift", node("CoinGift", (0, 0, 0), [
        comp("TimeLife", eActive="DESTROY", fTimelife=1.0),
        comp("EffectFrames", m_render="Render", fDuration=1.0, fStartScale=0.7, fEndScale=1.1, fStartAlpha=1, fEndAlpha=0.2,
             fRiseY=0.8)],
        [sprite("Render", "Effects/coin_gift", (0, 0.4, 0), layer=FLYING, order=6)]))


if __name__ == "__main__":
    towers()
    build_spots()
    boards()
    effects()
