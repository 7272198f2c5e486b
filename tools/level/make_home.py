#!/usr/bin/env python3
"""Writes the platformer's home scene "MainMenu" (assets/scenes/home.json: start menu, settings,
shop, world choice with the level map, character choice, loading screen) and the three playable
characters (assets/templates/platformer/characters/character_N.json). Canvas units: 1920 x 1080.

Run:  python3 tools/level/make_home.py   (from the repository root)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_menus import rect, text, fix_anchor_positions, write  # noqa: E402

HOME = "#home/MainMenuHomeScene"
ART = "sprites/menus/"
INK = "#2b4a6b"
LEVELS_PER_PAGE = 10
PAGES = 3
PAGE_WIDTH = 2000  # wider than the screen: the next page stays out of sight

# (id, name, picture, unlocked without buying); the art of characters 2 and 3 is made by
# tools/level/make_menu_art.py from the first one's.
CHARACTERS = [(1, "Kai", "player", True), (2, "Mira", "player_2", False), (3, "Taro", "player_3", False)]
# Upgrade rows: (type, name, sprite, [(price, power), ...])
UPGRADES = [
    ("sword", "Sword", "sword", [(100, 2), (200, 3), (400, 5)]),
    ("dart", "Dart", "../platformer/dart", [(100, 2), (250, 3), (500, 4)]),
    ("dartHoler", "Dart holder", "dart_holder", [(150, 8), (300, 10), (600, 12)]),
    ("shield", "Shield", "god", [(200, 2), (400, 3), (800, 4)]),
    ("doggeRecharge", "Dodge recharge", "dodge", [(120, 1), (240, 1.5), (480, 2)]),
]


def call(target, operation, arg=None):
    listener = {"target": target, "call": operation}
    if arg is not None:
        listener["arg"] = arg
    return listener


def button(name, label, pos, listeners, size=(420, 110), color="#5cc95f", oid=None, font=44,
           anchor=(0.5, 0.5), extra=(), label_id=None):
    o = {"name": name, "components": [rect(anchor, size, pos),
         {"type": "Image", "sprite": "sprites/ui/button", "color": color},
         {"type": "Button", "onClick": listeners}] + list(extra),
         "children": [text("Label", label, (0, 4), size=(30, 14), font=font, color="#ffffff",
                           bold=True, outline=True, fill=True, wrap=False, ellipsis=True,
                           oid=label_id)]}
    if oid:
        o["id"] = oid
    return o


def image(name, sprite, pos, size, oid=None, anchor=(0.5, 0.5), color=None, active=True, children=()):
    comp = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        comp["color"] = color
    o = {"name": name, "active": active, "components": [rect(anchor, size, pos), comp],
         "children": list(children)}
    if oid:
        o["id"] = oid
    return o


def full(name, oid=None, color=None, children=(), active=True, components=()):
    comps = [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))]
    if color:
        comps.append({"type": "Image", "sprite": "sprites/ui/white", "color": color})
    o = {"name": name, "active": active, "components": comps + list(components),
         "children": list(children)}
    if oid:
        o["id"] = oid
    return o


def card(name, size, title, children, pos=(0, 0)):
    return {"name": name, "components": [rect((0.5, 0.5), size, pos),
                                         {"type": "Image", "sprite": "sprites/ui/panel"}],
            "children": [text("Title", title, (0, size[1] / 2 - 75), size=(size[0] - 200, 90), font=62,
                              bold=True, color=INK)] + children}


def close(listeners, pos, oid):
    return {"id": oid, "name": "Close", "components": [rect((0.5, 0.5), (90, 90), pos),
            {"type": "Image", "sprite": "sprites/ui/close"}, {"type": "Button", "onClick": listeners}]}


def focus(back=None, first=None):
    """Makes a panel work from keys and a gamepad: the arrows move among its buttons, Return
    presses one, Escape presses `back` (an id)."""
    panel = {"type": "FocusPanel"}
    if back:
        panel["back"] = "#%s/Button" % back
    if first:
        panel["first"] = "#%s/Button" % first
    return panel


def switch(oid):
    return "#%s/PanelSwitch" % oid


def coins_badge(oid, pos, anchor=(0.5, 0.5)):
    return {"id": oid, "name": "Coins", "components": [
        rect(anchor, (300, 90), pos), {"type": "Image", "sprite": "sprites/ui/white",
                                       "color": [0.1, 0.15, 0.25, 0.55]},
        {"type": "MainMenuUpdateCoins", "coins": "#%s-text/Text" % oid}],
        "children": [image("Icon", "sprites/ui/coin_icon", (-105, 0), (64, 64)),
                     text("Value", "0", (30, 0), size=(200, 80), font=46, color="#ffffff", bold=True,
                          oid=oid + "-text", align="MiddleLeft", wrap=False)]}


def start_menu():
    return full("StartMenu", oid="start-menu", components=[focus("btn-quit", "btn-play")], children=[
        text("Title", "SkyDasher", (0, 330), size=(1400, 200), font=150, color="#ffcc33", bold=True,
             outline=True),
        text("Subtitle", "Isles adventure", (0, 210), size=(900, 80), font=54, color="#ffffff",
             bold=True, outline=True),
        image("Hero", "sprites/platformer/player/idle_0", (-620, -60), (260, 340)),
        button("PlayButton", "Play", (0, 60), [call(HOME, "OpenWorldChoose")], size=(560, 150),
               font=64, oid="btn-play"),
        button("ShopButton", "Shop", (-230, -110), [call(HOME, "OpenShop", True)], color="#ffb347",
               oid="btn-shop"),
        button("CharactersButton", "Characters", (230, -110),
               [call(switch("characters"), "Open")], color="#6ec6ff", oid="btn-characters"),
        button("SettingsButton", "Settings", (-230, -250), [call(HOME, "OpenSettings", True)],
               color="#8e9bb5", oid="btn-settings"),
        button("RunnerButton", "Runner mode", (230, -250), [call("#btn-runner/OpenScene", "Open")],
               color="#c77dff", oid="btn-runner",
               extra=[{"type": "OpenScene", "sceneName": "Main Menu"}]),
        button("ExitButton", "Quit", (40, 60), [call(HOME, "TurnExitPanel", True)], size=(220, 90),
               color="#ff6b6b", anchor=(0, 0), oid="btn-quit"),
        button("StoryButton", "Story", (-40, 60), [call("#btn-story/OpenScene", "Open")], size=(220, 90),
               color="#6ec6ff", anchor=(1, 0), oid="btn-story",
               extra=[{"type": "OpenScene", "sceneName": "story1"}]),
        text("Attempts", "ATTEMPTS: 0", (0, -390), size=(900, 70), font=40, color="#ffffff",
             outline=True, oid="attempts")])


def settings():
    return full("Settings", oid="settings", color=[0.05, 0.08, 0.15, 0.6], active=False,
                components=[focus("settings-close", "sound-switch")], children=[
        card("Card", (900, 720), "Settings", [
            close([call(HOME, "OpenSettings", False)], (400, 305), "settings-close"),
            text("SoundLabel", "Sound", (-150, 140), size=(300, 80), font=48, align="MiddleLeft"),
            {"id": "sound-switch", "name": "SoundSwitch", "components": [
                rect((0.5, 0.5), (120, 120), (180, 140)), {"type": "Image", "sprite": ART + "sound_on"},
                {"type": "Button", "onClick": [call(HOME, "TurnSound")]}]},
            text("MusicLabel", "Music", (-150, -10), size=(300, 80), font=48, align="MiddleLeft"),
            {"id": "music-switch", "name": "MusicSwitch", "components": [
                rect((0.5, 0.5), (120, 120), (180, -10)), {"type": "Image", "sprite": ART + "music_on"},
                {"type": "Button", "onClick": [call(HOME, "TurnMusic")]}]},
            button("ResetButton", "Reset progress", (0, -200), [call(HOME, "AskReset", True)],
                   size=(520, 110), color="#ff6b6b", oid="btn-reset")])])


def ask_reset():
    return full("AskReset", oid="ask-reset", color=[0.05, 0.08, 0.15, 0.7], active=False, children=[
        card("Card", (1000, 560), "Reset", [
            text("Question", "Delete all coins, items and progress?", (0, 40), size=(860, 140),
                 font=44, color=INK),
            button("Yes", "Yes", (-200, -160), [call("#ask-reset/ResetData", "Reset")], size=(320, 110),
                   color="#ff6b6b", oid="btn-reset-yes"),
            button("No", "No", (200, -160), [call(HOME, "AskReset", False)], size=(320, 110),
                   oid="btn-reset-no")])], components=[{"type": "ResetData"}, focus("btn-reset-no", "btn-reset-no")])


def exit_panel():
    return full("ExitPanel", oid="exit-panel", color=[0.05, 0.08, 0.15, 0.7], active=False,
                components=[focus("btn-exit-no", "btn-exit-no")], children=[
        card("Card", (900, 480), "Quit", [
            text("Question", "Leave the game?", (0, 30), size=(760, 100), font=48, color=INK),
            button("Yes", "Yes", (-190, -130), [call(HOME, "Exit")], size=(300, 110), color="#ff6b6b"),
            button("No", "No", (190, -130), [call(HOME, "TurnExitPanel", False)], size=(300, 110),
                   oid="btn-exit-no")])])


def supply_row(name, sprite, y, buy, price_id, stock_id, oid=None):
    return {"name": name, "components": [rect((0.5, 0.5), (720, 120), (-430, y)),
                                         {"type": "Image", "sprite": "sprites/ui/white",
                                          "color": [1, 1, 1, 0.55]}],
            "children": [image("Icon", sprite, (-300, 0), (90, 90)),
                         text("Name", name, (-90, 22), size=(300, 56), font=38, bold=True,
                              align="MiddleLeft", color=INK),
                         text("Stock", "", (-90, -26), size=(300, 50), font=30, align="MiddleLeft",
                              color="#4b5a72", oid=stock_id),
                         button("Buy", "0", (250, 0), [call("#shop-items/MainMenuShopItems", buy)],
                                size=(200, 90), color="#ffb347", font=40, oid=oid, label_id=price_id)]}


def upgrade_row(i, kind, label, sprite, levels):
    y = 250 - i * 135
    oid = "up-" + kind
    dots = [image("Dot%d" % k, ART + "dot_off", (-40 + 46 * k, -28), (36, 36), oid="%s-dot%d" % (oid, k))
            for k in range(4)]
    row = {"id": oid, "name": "Upgrade " + label, "components": [
        rect((0.5, 0.5), (820, 120), (390, y)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [1, 1, 1, 0.55]},
        {"type": "UpgradeItemUI", "upgradeType": kind, "itemName": label,
         "itemUpgrade": [{"price": p, "power": w} for p, w in levels],
         "upgradeDots": ["#%s-dot%d/Image" % (oid, k) for k in range(4)],
         "dotImageOn": ART + "dot_on", "dotImageOff": ART + "dot_off",
         "nameTxt": "#%s-name/Text" % oid, "extraTxt": "#%s-extra/Text" % oid,
         "coinTxt": "#%s-btn-label/Text" % oid, "upgradeButton": "#%s-btn/Button" % oid}],
        "children": [image("Icon", (ART + sprite) if not sprite.startswith("..") else
                           "sprites/platformer/dart", (-340, 0), (90, 90)),
                     text("Name", label, (-140, 24), size=(300, 56), font=36, bold=True,
                          align="MiddleLeft", color=INK, oid=oid + "-name"),
                     text("Power", "+0", (110, 24), size=(120, 56), font=36, bold=True, color="#2e7d32",
                          oid=oid + "-extra")] + dots + [
            {"id": oid + "-btn", "name": "UpgradeButton", "components": [
                rect((0.5, 0.5), (200, 90), (290, 0)),
                {"type": "Image", "sprite": "sprites/ui/button", "color": "#5cc95f"},
                {"type": "Button", "onClick": [call("#%s/UpgradeItemUI" % oid, "Upgrade")]}]},
            # The price over the button, beside it rather than in it: at the last level the button
            # goes and this reads "MAX".
            text("Price", "0", (290, 4), size=(180, 76), font=40, color="#ffffff", bold=True,
                 outline=True, oid=oid + "-btn-label", wrap=False)]}
    return row


def shop():
    rows = [
        supply_row("Life", "sprites/ui/heart_full", 250, "BuyLive", "price-life", "stock-life",
                   oid="btn-buy-life"),
        supply_row("Dart", "sprites/platformer/dart", 115, "BuyBullet", "price-dart", "stock-dart",
                   oid="btn-buy-dart"),
        supply_row("Power dart", "sprites/platformer/power_dart", -20, "BuyPowerBullet", "price-power",
                   "stock-power"),
        supply_row("God item", "sprites/platformer/god_item", -155, "BuyGodItem", "price-god", "stock-god"),
    ]
    video = {"id": "video-row", "name": "VideoRow", "components": [
        rect((0.5, 0.5), (720, 120), (-430, -290)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [1, 1, 1, 0.55]},
        {"type": "ShopItemUI", "itemType": "watchVideo", "rewarded": 100,
         "watchVideocontainer": "#video-watch", "priceTxt": "#video-price/Text",
         "rewardedTxt": "#video-amount/Text", "rewardTimeCountDownTxt": "#video-wait/Text"}],
        "children": [image("Icon", ART + "video", (-300, 0), (90, 90)),
                     text("Amount", "+100", (-130, 0), size=(200, 60), font=40, bold=True,
                          color="#a86b00", oid="video-amount"),
                     text("Price", "FREE", (40, 0), size=(140, 60), font=36, color=INK, oid="video-price"),
                     text("Wait", "", (250, 0), size=(200, 60), font=32, color="#6b7a90", oid="video-wait"),
                     button("Watch", "Watch", (250, 0), [call("#video-row/ShopItemUI", "WatchVideo")],
                            size=(200, 90), color="#ff6b6b", oid="video-watch")]}
    items = {"id": "shop-items", "name": "Supplies", "components": [
        rect((0.5, 0.5), (1, 1), (0, 0)),
        {"type": "MainMenuShopItems", "boughtSound": "audio/coin", "livePriceTxt": "#price-life/Text",
         "bulletPriceTxt": "#price-dart/Text", "powerBulletPriceTxt": "#price-power/Text",
         "godPriceTxt": "#price-god/Text", "bulletTxt": "#stock-dart/Text",
         "powerBulletTxt": "#stock-power/Text", "godItemTxt": "#stock-god/Text",
         "normalBtn": "#btn-buy-dart"}]}
    upgrades = [upgrade_row(i, *u) for i, u in enumerate(UPGRADES)]
    body = card("Card", (1800, 960), "Shop", [
        close([call(HOME, "OpenShop", False)], (850, 430), "shop-close"),
        coins_badge("shop-coins", (-700, 405)),
        text("SupplyTitle", "Supplies", (-430, 345), size=(600, 60), font=42, bold=True, color=INK),
        text("UpgradeTitle", "Upgrades", (390, 345), size=(600, 60), font=42, bold=True, color=INK),
        items] + rows + [video] + upgrades)
    return full("Shop", oid="shop", color=[0.05, 0.08, 0.15, 0.6], active=False,
                components=[focus("shop-close", "btn-buy-life")], children=[body])


def level_button(level):
    page, place = divmod(level - 1, LEVELS_PER_PAGE)
    col, row = place % 5, place // 5
    x = page * PAGE_WIDTH - 500 + col * 250
    y = 110 - row * 260
    oid = "lvl-%d" % level
    stars = [image("Star%d" % k, ART + "star", (-52 + 52 * (k - 1), -112), (52, 52),
                   oid="%s-star%d" % (oid, k)) for k in (1, 2, 3)]
    return {"id": oid, "name": "Level %d" % level, "components": [
        rect((0.5, 0.5), (180, 180), (x, y)), {"type": "Image", "sprite": ART + "level_passed"},
        {"type": "Button", "onClick": [call("#%s/MainMenu_Level" % oid, "LoadScene")]},
        {"type": "MainMenu_Level", "levelNumber": level, "imgLock": "#%s-lock" % oid,
         "imgOpen": "#%s-open" % oid, "imgPass": "#%s-pass" % oid, "TextLevel": "#%s-text/Text" % oid,
         "StarGroup": "#%s-stars" % oid, "Star1": "#%s-star1" % oid, "Star2": "#%s-star2" % oid,
         "Star3": "#%s-star3" % oid}],
        "children": [
            image("Open", ART + "level_open", (0, 0), (180, 180), oid=oid + "-open"),
            image("Locked", ART + "level_locked", (0, 0), (180, 180), oid=oid + "-lock",
                  children=[image("Lock", ART + "lock", (0, 0), (96, 96))]),
            image("Passed", ART + "passed", (62, 62), (64, 64), oid=oid + "-pass"),
            text("Number", str(level), (0, 6), size=(160, 110), font=72, bold=True, color="#ffffff",
                 outline=True, oid=oid + "-text", wrap=False),
            {"id": oid + "-stars", "name": "Stars", "components": [rect((0.5, 0.5), (180, 60), (0, 0))],
             "children": stars}]}


def level_map():
    strip = {"id": "strip", "name": "Pages", "components": [rect((0.5, 0.5), (PAGE_WIDTH, 640), (0, -20))],
             "children": [level_button(n) for n in range(1, PAGES * LEVELS_PER_PAGE + 1)]}
    dots = [image("Dot%d" % i, ART + "page_dot", (-60 + 60 * i, -420), (28, 28), oid="page-dot%d" % i)
            for i in range(PAGES)]
    return full("LevelMap", oid="level-map", color="#3f7fb8", active=False, components=[
        {"type": "PanelSwitch", "panel": "#level-map"}, focus("map-back", "lvl-1"),
        {"type": "MapControllerUI", "BlockLevel": "#strip/RectTransform", "howManyBlocks": PAGES,
         "step": PAGE_WIDTH, "levelPerBlock": LEVELS_PER_PAGE, "music": "audio/songs/world1",
         "Dots": ["#page-dot%d/Image" % i for i in range(PAGES)], "btnNext": "#map-next/Button",
         "btnPre": "#map-pre/Button", "blackScreen": "#map-cover/CanvasGroup"}], children=[
        text("Title", "Choose a level", (0, 430), size=(1000, 100), font=70, color="#ffffff", bold=True,
             outline=True),
        strip,
        button("Previous", "<", (-840, -20), [call("#level-map/MapControllerUI", "Pre")], size=(140, 160),
               font=80, color="#6ec6ff", oid="map-pre"),
        button("Next", ">", (840, -20), [call("#level-map/MapControllerUI", "Next")], size=(140, 160),
               font=80, color="#6ec6ff", oid="map-next"),
        button("Back", "Back", (-760, 430), [call(switch("level-map"), "Close")], size=(260, 100),
               color="#8e9bb5", oid="map-back")] + dots + [
        full("Cover", oid="map-cover", color="#0b1020", components=[
            {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}])])


def worlds_choose():
    worlds = []
    for n in (1, 2, 3):
        oid = "world-%d" % n
        worlds.append({"id": oid, "name": "World %d" % n, "components": [
            rect((0.5, 0.5), (520, 340), (-580 + 580 * (n - 1), 40)),
            {"type": "Image", "sprite": ART + "world_%d" % n},
            {"type": "Button", "onClick": [call(switch("level-map"), "Open")]},
            {"type": "MainMenu_World", "worldNumber": n, "Locked": "#%s-lock" % oid}],
            "children": [text("Name", "World %d" % n, (0, -215), size=(500, 80), font=54, bold=True,
                              color="#ffffff", outline=True),
                         full("Locked", oid=oid + "-lock", color=[0.1, 0.12, 0.2, 0.55],
                              children=[image("Lock", ART + "lock", (0, 0), (140, 140))])]})
    return full("WorldsChoose", oid="worlds", active=False, components=[focus("worlds-back", "world-1")],
                children=[
        text("Title", "Choose a world", (0, 400), size=(1200, 110), font=80, color="#ffffff", bold=True,
             outline=True),
        button("Back", "Back", (-760, 430), [call(HOME, "OpenStartMenu")], size=(260, 100),
               color="#8e9bb5", oid="worlds-back")] + worlds + [level_map()])


def characters():
    cards = []
    for i, (cid, name, art, free) in enumerate(CHARACTERS):
        oid = "char-%d" % cid
        entry = {"type": "MainMenu_ChracterChoose", "characterID": cid,
                 "CharacterTemplate": "templates/platformer/characters/character_%d" % cid,
                 "unlockDefault": free, "UnlockButton": "#%s-unlock" % oid,
                 "pricetxt": "#%s-price/Text" % oid, "state": "#%s-state/Text" % oid,
                 "pickSound": "audio/platformer/checkpoint"}
        cards.append({"id": oid, "name": name, "components": [
            rect((0.5, 0.5), (460, 640), (-520 + 520 * i, -30)),
            {"type": "Image", "sprite": "sprites/ui/white", "color": [1, 1, 1, 0.6]}, entry],
            "children": [
                text("Name", name, (0, 260), size=(400, 80), font=54, bold=True, color=INK),
                image("Picture", "sprites/platformer/%s/idle_0" % art, (0, 60), (220, 300)),
                button("Pick", "Choose", (0, -170), [call("#%s/MainMenu_ChracterChoose" % oid, "Pick")],
                       size=(320, 100), oid=oid + "-pick", label_id=oid + "-state"),
                {"id": oid + "-unlock", "name": "UnlockButton", "components": [
                    rect((0.5, 0.5), (380, 110), (0, -170)),
                    {"type": "Image", "sprite": "sprites/ui/button", "color": "#ffb347"},
                    {"type": "Button", "onClick": [call("#%s/MainMenu_ChracterChoose" % oid, "Unlock")]}],
                 "children": [image("Coin", "sprites/ui/coin_icon", (-120, 2), (64, 64)),
                              text("Price", "0", (30, 4), size=(220, 90), font=46, color="#ffffff",
                                   bold=True, outline=True, oid=oid + "-price", wrap=False)]}]})
    return full("CharacterChoose", oid="characters", color=[0.05, 0.08, 0.15, 0.6], active=False,
                components=[{"type": "PanelSwitch", "panel": "#characters"},
                            focus("characters-close", "char-1-pick")],
                children=[card("Card", (1700, 900), "Characters", [
                    close([call(switch("characters"), "Close")], (800, 400), "characters-close")] + cards)])


def not_enough():
    popup = card("Card", (900, 480), "Not enough coins", [
        image("Coin", "sprites/ui/coin_icon", (0, 40), (120, 120)),
        button("Ok", "OK", (0, -140), [call("#not-enough/NotEnoughCoins", "Close")],
               size=(300, 110), oid="btn-not-enough-ok")])
    popup["children"][0]["id"] = "not-enough-title"  # the title says why a purchase is refused
    return {"id": "not-enough", "name": "NotEnoughCoins", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "NotEnoughCoins", "Panel": "#not-enough-panel", "title": "#not-enough-title/Text"}],
        "children": [full("Panel", oid="not-enough-panel", color=[0.05, 0.08, 0.15, 0.7], active=False,
                          components=[focus("btn-not-enough-ok")], children=[popup])]}


def loading():
    return full("LoadingScreen", oid="loading", color="#0b1020", active=False, components=[focus()],
                children=[
        text("Label", "Loading...", (0, 120), size=(800, 120), font=80, color="#ffffff", bold=True),
        {"id": "loading-bar", "name": "Bar", "components": [
            rect((0.5, 0.5), (1000, 50), (0, 0)),
            {"type": "Image", "sprite": "sprites/ui/white", "color": [1, 1, 1, 0.2]},
            {"type": "Slider", "interactable": False, "fillImage": "#loading-fill/Image"}],
         "children": [{"id": "loading-fill", "name": "Fill", "components": [
             rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
             {"type": "Image", "sprite": "sprites/ui/white", "color": "#ffcc33",
              "fillMethod": "Horizontal", "fillOrigin": "Left", "fillAmount": 0}]}]},
        text("Percent", "0%", (0, -90), size=(400, 80), font=54, color="#ffffff", oid="loading-text")])


def scene():
    canvas = {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "fitToView": True}],
        "children": [full("Backdrop", components=[{"type": "Image", "sprite": ART + "backdrop",
                                                   "raycastTarget": False}]),
                     coins_badge("home-coins", (-190, -70), anchor=(1, 1)),
                     start_menu(), worlds_choose(), characters(), shop(), settings(), ask_reset(),
                     exit_panel(), not_enough(), loading()]}
    home = {"id": "home", "name": "Home", "components": [{
        "type": "MainMenuHomeScene", "StartMenu": "#start-menu", "WorldsChoose": "#worlds",
        "LoadingScreen": "#loading", "Shop": "#shop", "Settings": "#settings", "exitPanel": "#exit-panel",
        "AskResetPanel": "#ask-reset", "LevelMap": "#level-map", "attemptTxt": "#attempts/Text",
        "soundImage": "#sound-switch/Image",
        "musicImage": "#music-switch/Image", "soundImageOn": ART + "sound_on",
        "soundImageOff": ART + "sound_off", "musicImageOn": ART + "music_on",
        "musicImageOff": ART + "music_off", "slider": "#loading-bar/Slider",
        "progressText": "#loading-text/Text"}]}
    sound = {"name": "SoundManager", "components": [{
        "type": "SoundManager", "soundClick": "audio/click", "beginSoundInMainMenu": "audio/platformer/level_start",
        "musicsMenu": "audio/songs/home", "musicWorldChoose": "audio/songs/world1",
        "musicsGame": "audio/songs/home", "soundUpgrade": "audio/platformer/checkpoint",
        "soundNotEnoughCoin": "audio/enemy_hit", "soundPurchased": "audio/coin"}]}
    holder = {"name": "CharacterHolder", "components": [{
        "type": "CharacterHolder",
        "Characters": ["templates/platformer/characters/character_%d" % c[0] for c in CHARACTERS]}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#6ec6ff"}]}
    doc = {"name": "MainMenu", "objects": [camera, sound, holder, home, canvas]}
    fix_anchor_positions(doc["objects"][-1])
    return doc


def character(cid, name):
    """The look of a playable character: pictures, animations and ID on an inactive object (the
    play scene's character takes them, GameManager)."""
    art = "player" if cid == 1 else "player_%d" % cid
    return {"name": name, "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/platformer/%s/idle_0" % art},
        {"type": "Animator", "controller": "animators/platformer_%s" % art},
        {"type": "Player", "ID": cid}]}


def speech_box(oid, side):
    """A speech box original: a bubble with the typed line; a copy is made for every line."""
    x = -150 if side == "left" else 150
    return {"id": oid, "name": side.capitalize() + "Dialog", "active": False, "components": [
        rect((0.5, 0.5), (1000, 230), (x, 0)),
        {"type": "Image", "sprite": "sprites/ui/panel"}],
        "children": [{"name": "Line", "components": [
            rect((0, 0), (-70, -50), (0, 0), anchor_max=(1, 1)),
            {"type": "Text", "text": "", "fontSize": 42, "color": INK, "alignment": "MiddleLeft",
             "wrap": True},
            {"type": "TextTyper", "letterPause": 0.02}]}]}


def dialogs_template():
    """The play scene's conversations and floating texts, on its menu canvas."""
    faces = [{"ID": cid, "Normal": ART + "portrait_%s_normal" % who, "Cry": ART + "portrait_%s_cry" % who,
              "Sad": ART + "portrait_%s_sad" % who, "Smile": ART + "portrait_%s_smile" % who,
              "Angry": ART + "portrait_%s_angry" % who}
             for cid, who in ((1, "hero"), (2, "hero2"), (3, "hero3"))]
    panel_ = full("DialogPanel", oid="dialog-panel", color=[0.05, 0.08, 0.15, 0.35], children=[
        {"name": "Bottom", "components": [rect((0.5, 0), (1880, 330), (0, 190))], "children": [
            image("LeftFace", ART + "portrait_hero_normal", (-800, 0), (240, 240), oid="face-left"),
            image("RightFace", ART + "portrait_elder_normal", (800, 0), (240, 240), oid="face-right"),
            {"id": "dialog-boxes", "name": "Boxes", "components": [rect((0.5, 0.5), (1300, 260), (0, 0))]},
            speech_box("dialog-left", "left"), speech_box("dialog-right", "right")]},
        button("Next", "Next", (-270, -80), [call("#dialogs/DialogManager", "Next")], size=(300, 100),
               anchor=(1, 1), oid="dialog-next"),
        button("Skip", "Skip", (-40, -80), [call("#dialogs/DialogManager", "Skip")], size=(200, 100),
               anchor=(1, 1), color="#8e9bb5", oid="dialog-skip")])
    floating = {"id": "floating-text", "name": "FloatingText", "active": False, "components": [
        rect((0, 0), (300, 80), (0, 0)), {"type": "FloatingText", "floatingText": "#floating-label/Text"},
        {"type": "AutoDestroy", "onlyDisactive": True, "destroyAfterTime": 1.2}],
        "children": [text("Label", "", (0, 0), size=(300, 80), font=44, bold=True, outline=True,
                          oid="floating-label", wrap=False)]}
    return {"id": "dialogs", "name": "Dialogs", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "DialogManager", "Panel": "#dialog-panel", "Container": "#dialog-boxes",
         "leftIconImage": "#face-left/Image", "rightIconImage": "#face-right/Image",
         "colorNoTalk": [0.6, 0.6, 0.65, 1], "LeftDialog": "#dialog-left", "RightDialog": "#dialog-right"},
        {"type": "DialogPlayerImages", "listPlayerImage": faces},
        {"type": "FloatingTextManager", "FloatingText": "#floating-text"}],
        "children": [panel_, floating]}


def watch_ad_button():
    """The finish panel's video button: the next level for a watched video."""
    return {"id": "watch-ad", "name": "WatchAd", "components": [
        rect((0.5, 0.5), (1, 1), (0, 0)), {"type": "WatchAdToFinishLevel", "buttonVideo": "#watch-ad-btn"}],
        "children": [{"id": "watch-ad-btn", "name": "VideoButton", "components": [
            rect((0.5, 0.5), (150, 100), (330, 60)), {"type": "Image", "sprite": "sprites/ui/button",
                                                      "color": "#ff6b6b"},
            {"type": "Button", "onClick": [call("#watch-ad/WatchAdToFinishLevel", "WatchAd")]}],
            "children": [image("Icon", ART + "video", (0, 2), (70, 70))]}]}


def dialog_trigger():
    """The talk in level 1: the village elder explains the scrolls before the way goes on."""
    elder, hero = ART + "portrait_elder_", ART + "portrait_hero_"
    lines = [  # (the hero on the left speaks, the hero's mood, the elder's mood, the line)
        (True, "sad", "normal", "Grandpa Oku! The storm blew our shining scrolls into the sky!"),
        (False, "normal", "sad", "I saw it, little one. Three scrolls lie on every isle ahead."),
        (False, "normal", "smile", "Run, jump over the gaps and take each scroll you see."),
        (True, "smile", "smile", "I will bring them all home. Leave it to me!"),
    ]
    return {"name": "ElderTalk", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 3]},
        {"type": "SpriteRenderer", "sprite": "sprites/platformer/sign", "sortingLayerName": "Foreground",
         "sortingOrder": 5},
        {"type": "DialogUITrigger", "soundDetect": "audio/platformer/checkpoint", "dialogs": [
            {"isLeftFirst": left, "leftIcon": hero + h, "rightIcon": elder + e, "messages": m}
            for left, h, e, m in lines]}]}


def comic_scene(name, pages, next_scene):
    """A story comic: its pages slide in one after another with their typed captions."""
    frames = [image("Page%d" % i, ART + page, (0, 60), (1500, 844), oid="page-%d" % i, active=False)
              for i, (page, _) in enumerate(pages)]
    panels = [{"message": caption, "sceneLengthTime": 3.5, "activeObj": "#page-%d" % i,
               "sound": "audio/platformer/checkpoint" if i == 0 else ""}
              for i, (_, caption) in enumerate(pages)]
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "fitToView": True}], "children": [
        full("Backdrop", color="#1d2b3a")] + frames + [
        {"id": "caption", "name": "Caption", "components": [
            rect((0.5, 0), (1500, 170), (0, 100)), {"type": "Image", "sprite": "sprites/ui/panel"}],
         "children": [{"id": "caption-text", "name": "Text", "components": [
             rect((0, 0), (-60, -30), (0, 0), anchor_max=(1, 1)),
             {"type": "Text", "text": "", "fontSize": 46, "color": INK, "wrap": True},
             {"type": "TextTyper", "letterPause": 0.02}]}]},
        button("Skip", "Skip", (-40, -80), [call("#comic/StoryComic", "Skip")], size=(240, 100),
               anchor=(1, 1), color="#8e9bb5", oid="comic-skip"),
        loading(),
        full("Cover", oid="comic-cover", color="#000000", components=[
            {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}])]}
    fix_anchor_positions(canvas)
    comic = {"id": "comic", "name": "StoryComic", "components": [{
        "type": "StoryComic", "textTyper": "#caption-text/TextTyper", "textObj": "#caption",
        "delay": 1, "nextSceneName": next_scene, "LoadingObj": "#loading",
        "backgroundMusic": "audio/songs/level_finish", "sceneDatas": panels,
        "slider": "#loading-bar/Slider", "progressText": "#loading-text/Text",
        "blackScreen": "#comic-cover/CanvasGroup"}]}
    sound = {"name": "SoundManager", "components": [{"type": "SoundManager", "soundClick": "audio/click"}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#1d2b3a"}]}
    return {"name": name, "objects": [camera, sound, comic, canvas]}


STORY = [("comic_1", "Far above the sea, a quiet village lives under the floating isles."),
         ("comic_2", "One night a storm tore the village's shining scrolls into the sky."),
         ("comic_3", "At sunrise the young dart thrower set out to bring every scroll back.")]
STORY_END = [("comic_end", "The scrolls are home again, and the whole village celebrates!"),
             ("comic_1", "Until the next storm... Thank you for playing!")]


def main():
    write("scenes/home.json", scene())
    write("scenes/story1.json", comic_scene("story1", STORY, "MainMenu"))
    write("scenes/story_end_game.json", comic_scene("story end game", STORY_END, "MainMenu"))
    dialogs = dialogs_template()
    fix_anchor_positions(dialogs)
    write("templates/platformer/dialogs.json", dialogs)
    write("templates/platformer/watch_ad_button.json", watch_ad_button())
    write("templates/platformer/dialog_elder.json", dialog_trigger())
    for cid, name, _, _ in CHARACTERS:
        write("templates/platformer/characters/character_%d.json" % cid, character(cid, name))


if __name__ == "__main__":
    main()
