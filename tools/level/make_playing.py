#!/usr/bin/env python3
"""Writes the platformer play scene ("Playing", assets/scenes/playing.json) and the defaults
object the home scene leaves behind (assets/templates/platformer/defaults.json) from the short
layout below. Canvas units: 1920 x 1080, y up, anchors 0..1.

Run:  python3 tools/level/make_playing.py   (from the repository root)
"""
import json
import os

import combat_scene

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
INK = "#2b4a6b"
ART = "sprites/menus/"
SCROLL = "sprites/platformer/scroll"
MENU = "#menu/MenuManager"

# The platformer's keyboard: arrows always work beside these (Part of the character's own input).
KEYS = {"keyMoveLeft": "a", "keyMoveRight": "d", "keyMoveDown": "s", "keyJump": "space|k|w",
        "keyMelee": "j", "keyNormalBullet": "l", "keyPowerBullet": "i", "keyGod": "g",
        "keyPause": "escape", "keyDogge": "left shift"}


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text(name, value, pos, size=(700, 80), font=40, color=INK, anchor=(0.5, 0.5), oid=None,
         bold=False, outline=False, align="MiddleCenter", wrap=True):
    o = {"name": name, "components": [rect(anchor, size, pos),
         {"type": "Text", "text": value, "fontSize": font, "color": color, "bold": bold,
          "outline": outline, "outlineWidth": 4, "alignment": align, "wrap": wrap}]}
    if oid:
        o["id"] = oid
    return o


def focus(back=None):
    """Makes a panel work from keys and a gamepad: the arrows move among its buttons, Return
    presses one, Escape presses `back` (an id)."""
    panel = {"type": "FocusPanel"}
    if back:
        panel["back"] = "#%s/Button" % back
    return panel


def button(name, label, pos, call, size=(380, 100), color="#5cc95f", target=MENU, oid=None):
    o = {"name": name, "components": [rect((0.5, 0.5), size, pos),
         {"type": "Image", "sprite": "sprites/ui/button", "color": color},
         {"type": "Button", "onClick": [{"target": target, "call": call}]}],
         "children": [text("Label", label, (0, 4), size=size, font=42, color="#ffffff", bold=True,
                           outline=True)]}
    if oid:
        o["id"] = oid
    return o


def icon_button(oid, sprite, anchor, pos, call, size=(110, 110), pivot=(0.5, 0.5)):
    return {"id": oid, "name": oid, "components": [
        rect(anchor, size, pos, pivot=pivot), {"type": "Image", "sprite": sprite},
        {"type": "Button", "onClick": [{"target": MENU, "call": call}]}]}


def panel(oid, name, title, card_size, children, components=(), active=True, dim=0.55,
          title_color=INK):
    card = {"name": "Card", "components": [rect((0.5, 0.5), card_size, (0, 0)),
            {"type": "Image", "sprite": "sprites/ui/panel"}],
            "children": [text("Title", title, (0, card_size[1] / 2 - 90), font=64, bold=True,
                              color=title_color)] + children}
    return {"id": oid, "name": name, "active": active, "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.05, 0.08, 0.15, dim]},
        *components], "children": [card]}


def hud():
    def label(name, value, x, width):
        return text(name, value, (x, 0), size=(width, 70), font=30, color="#ffe27a", bold=True,
                    outline=True, wrap=False, align="MiddleLeft", anchor=(0, 0.5))

    def stat(oid, row_id, x, parts):
        """A row item at x (from the left edge): its parts side by side, 10 units apart; a part
        is ("label", text, width), ("icon", sprite, width) or ("value", width)."""
        kids, at = [], 0
        for part in parts:
            width = part[-1]
            centre = at + width / 2
            if part[0] == "label":
                kids.append(label("Label", part[1], centre, width))
            elif part[0] == "icon":
                kids.append({"name": "Icon", "components": [rect((0, 0.5), (70, 70), (centre, 0)),
                             {"type": "Image", "sprite": part[1], "raycastTarget": False}]})
            else:
                kids.append(text("Value", "0", (centre, 0), size=(width, 70), font=44,
                                 color="#ffffff", bold=True, outline=True, align="MiddleLeft",
                                 oid=oid, wrap=False, anchor=(0, 0.5)))
            at += width + 10
        return {"id": row_id, "name": row_id, "components": [
            rect((0, 1), (at - 10, 90), (x, -70), pivot=(0, 0.5))], "children": kids}
    return {"id": "gui", "name": "GUI", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Menu_GUI", "scoreText": "#hud-score/Text", "coinText": "#hud-coins/Text",
         "bulletText": "#hud-darts/Text", "liveTxt": "#hud-lives/Text",
         "scrollGroup": "#hud-stars", "scoreGroup": "#hud-score-row"}],
        "children": [
            stat("hud-coins", "hud-coins-row", 30,
                 [("label", "COINS", 120), ("icon", "sprites/ui/coin_icon", 70), ("value", 150)]),
            stat("hud-lives", "hud-lives-row", 430,
                 [("icon", "sprites/ui/heart_full", 70), ("value", 90)]),
            stat("hud-darts", "hud-darts-row", 650, [("label", "DARTS", 120), ("value", 150)]),
            # Last in the row: it shows only where points can be earned.
            stat("hud-score", "hud-score-row", 970, [("label", "SCORE", 120), ("value", 210)]),
            icon_button("pause-btn", "sprites/ui/pause", (1, 1), (-30, -20), "Pause", pivot=(1, 1)),
            *combat_scene.hud_children(), boss_bar()]}


def boss_bar():
    """The screen boss bar at the top centre: the boss's icon beside a frame whose fill is
    scaled by the boss's health (BossHealthbar); hidden until a boss fight starts."""
    return {"id": "boss-bar", "name": "BossHealthbar", "components": [
        rect((0.5, 1), (760, 110), (0, -250)), {"type": "CanvasGroup", "alpha": 0},
        {"type": "BossHealthbar", "bossIcon": "#boss-bar-icon/Image",
         "forceGroundSprite": "#boss-bar-fill"}],
        "children": [
            {"id": "boss-bar-icon", "name": "Icon", "components": [
                rect((0, 0.5), (100, 100), (50, 0)),
                {"type": "Image", "sprite": "sprites/platformer/boss/icon", "raycastTarget": False}]},
            {"name": "Frame", "components": [
                rect((0, 0.5), (640, 64), (110, 0), pivot=(0, 0.5)),
                {"type": "Image", "sprite": "sprites/platformer/boss/bar_frame",
                 "raycastTarget": False}],
             "children": [{"id": "boss-bar-fill", "name": "Fill", "components": [
                 rect((0, 0.5), (608, 40), (16, 0), pivot=(0, 0.5)),
                 {"type": "Image", "sprite": "sprites/platformer/boss/bar_fill",
                  "raycastTarget": False}]}]}]}


def intro():
    return {"id": "intro", "name": "Startmenu", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.08, 0.16, 0.3, 0.7]},
        {"type": "Menu_StartScreen", "worldTxt": "#intro-level/Text",
         "attempts": "#intro-attempts/Text"}],
        "children": [
            text("Level", "LEVEL", (0, 60), size=(1200, 140), font=110, color="#ffe27a", bold=True,
                 outline=True, oid="intro-level"),
            text("Attempts", "", (0, -70), size=(900, 80), font=48, color="#ffffff", outline=True,
                 oid="intro-attempts"),
            text("Hint", "Arrows / WASD to run   Space / K to jump   Shift to dodge", (0, -200),
                 size=(1500, 60), font=34, color="#dbe9ff")]}


def switch_button(oid, sprite, x, call):
    """A sound or music switch: its picture shows on or off (MenuManager sets it)."""
    return {"id": oid, "name": oid, "components": [
        rect((0.5, 0.5), (110, 110), (x, -250)), {"type": "Image", "sprite": sprite},
        {"type": "Button", "onClick": [{"target": MENU, "call": call}]}]}


def pause():
    return panel("pause", "GamePause", "Paused", (900, 760), [
        button("Resume", "Resume", (0, 130), "Pause", oid="pause-resume"),
        button("Restart", "Restart", (0, 10), "RestartGame", color="#f0a23b"),
        button("Home", "Home", (0, -110), "HomeScene", color="#4aa3df"),
        switch_button("sound-btn", ART + "sound_on", -90, "TurnSound"),
        switch_button("music-btn", ART + "music_on", 90, "TurnMusic")],
        components=[focus("pause-resume")], active=False)


def gameover():
    return panel("gameover", "Gameover", "Game Over", (900, 640), [
        text("Attempts", "Attempt: 0", (0, 80), font=46, oid="gameover-attempts"),
        button("TryAgain", "Try again", (0, -60), "TryAgain", target="#gameover/Menu_Gameover"),
        button("Home", "Home", (0, -180), "HomeScene", color="#4aa3df", oid="gameover-home")],
        components=[{"type": "Menu_Gameover", "attemptTxt": "#gameover-attempts/Text"},
                    focus("gameover-home")],
        active=False, title_color="#c0392b")


def finish():
    def scroll(oid, x):
        # An empty slot; the scroll's picture inside it shows once the scroll was collected.
        return {"name": oid + "-slot", "components": [rect((0.5, 0.5), (130, 130), (x, 0)),
                {"type": "Image", "sprite": SCROLL, "color": [0.3, 0.3, 0.35, 0.35]}],
                "children": [{"id": oid, "name": oid, "components": [rect((0.5, 0.5), (110, 110), (0, 0)),
                             {"type": "Image", "sprite": SCROLL}]}]}
    return panel("finish", "GameFinish", "Level Complete!", (1000, 760), [
        text("Attempts", "Attempt: 0", (0, 150), font=46, oid="finish-attempts"),
        {"id": "finish-scrolls", "name": "ScrollHolder", "components": [
            rect((0.5, 0.5), (600, 130), (0, 40))],
         "children": [scroll("finish-scroll1", -150), scroll("finish-scroll2", 0),
                      scroll("finish-scroll3", 150)]},
        {"id": "finish-boss", "name": "BossHolder", "active": False, "components": [
            rect((0.5, 0.5), (600, 130), (0, 40))],
         "children": [text("Boss", "Boss defeated!", (0, 0), font=50, color="#c0392b", bold=True)]},
        {"id": "finish-buttons", "name": "Buttons", "components": [rect((0.5, 0.5), (900, 300), (0, -190))],
         "children": [button("Next", "Next level", (0, 60), "NextLevel"),
                      button("Restart", "Replay", (-220, -70), "RestartGame", size=(360, 100),
                             color="#f0a23b"),
                      button("Home", "Home", (220, -70), "HomeScene", size=(360, 100),
                             color="#4aa3df", oid="finish-home"),
                      {"template": "templates/platformer/watch_ad_button"}]}],
        components=[{"type": "Menu_Gamefinish", "attemptTxt": "#finish-attempts/Text",
                     "Buttons": "#finish-buttons", "ScrollHolder": "#finish-scrolls",
                     "BossHolder": "#finish-boss", "scroll1": "#finish-scroll1",
                     "scroll2": "#finish-scroll2", "scroll3": "#finish-scroll3"},
                    focus("finish-home")],
        active=False, title_color="#2e8b3e")


def saveme():
    return panel("saveme", "SaveMe", "Ouch!", (800, 400), [
        text("Note", "The level is over.", (0, -20), font=44)],
        components=[{"type": "SaveMePanel"}], active=False, title_color="#c0392b")


def loading():
    return {"id": "loading", "name": "Loading", "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.06, 0.1, 0.2, 1]}, focus()],
        "children": [
            text("Title", "Loading...", (0, 120), font=70, color="#ffffff", bold=True),
            {"id": "loading-bar", "name": "Bar", "components": [
                rect((0.5, 0.5), (900, 50), (0, 0)),
                {"type": "Image", "sprite": "sprites/ui/white", "color": "#2b3f5c"},
                {"type": "Slider", "interactable": False, "fillImage": "#loading-fill/Image"}],
             "children": [{"id": "loading-fill", "name": "Fill", "components": [
                 rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                 {"type": "Image", "sprite": "sprites/ui/white", "color": "#5cc95f",
                  "fillMethod": "Horizontal", "fillOrigin": "Left"}]}]},
            text("Percent", "0%", (0, -90), font=48, color="#ffffff", oid="loading-text")]}


def black_screen():
    """The cover that level ends fade in: over the world, the HUD and conversations, under the
    level-end panels; it never takes a touch."""
    return {"id": "black-screen", "name": "BlackScreen", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0, 0, 0, 1],
         "raycastTarget": False},
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "BlackScreenUI"}]}


def character():
    return {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 2],
            "components": [
                {"type": "PhysicsBody", "bodyType": "Kinematic"},
                {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 1.3]},
                {"type": "SpriteRenderer", "sprite": "sprites/platformer/player/idle_0",
                 "sortingLayerName": "Foreground", "sortingOrder": 10},
                {"type": "Animator", "controller": "animators/platformer_player"},
                {"type": "Controller2D", "collisionMask": ["Foreground", "Platform"]},
                {"type": "Player", "numberOfJumpMax": 2, "allowSlideWall": True,
                 "wallLayer": ["Foreground"], "wallLeap": [9, 13], "wallJumpClimb": [4, 14],
                 "checkWallUp": "#wall-up", "checkWallDown": "#wall-down",
                 "centerPoint": "#player-centre", "doggeTargetLayer": ["Enemy", "Enemies"],
                 "jumpSound": ["audio/jump"], "landSound": "audio/land",
                 "wallSlideSound": "audio/platformer/wall_slide", "soundDogge": "audio/platformer/dodge",
                 "fb_sound": "audio/platformer/heavy_land", **combat_scene.player_fields()},
                *combat_scene.weapons()],
            "children": [{"id": "wall-up", "name": "CheckWallUp", "position": [0, 0.45]},
                         {"id": "wall-down", "name": "CheckWallDown", "position": [0, -0.45]},
                         {"id": "player-centre", "name": "Centre"},
                         *combat_scene.weapon_points(), combat_scene.magnet()]}


BG = "sprites/backgrounds/"
COPIES = 4  # copies of a layer's picture side by side: one copy past the widest view each way

# Each world's layers, far to near: (picture, one copy's size, centre below the view's centre at
# the start, share of the camera's motion). The far sky is opaque and keeps to the view
# vertically, so it covers the whole frame (no clear under it); nearer layers reach far below the
# view so that looking down into a pit shows them, not the sky.
WORLD_LAYERS = [
    [("meadow_sky", (20, 14), 0, (0.95, 1)), ("meadow_hills", (20, 7.5), -0.5, (0.8, 0.85)),
     ("forest_trees", (20, 7.5), 0.5, (0.65, 0.75)), ("meadow_bushes", (16, 12), 5, (0.5, 0.6))],
    [("caves_sky", (20, 14), 0, (0.95, 1)), ("caves_rocks", (20, 14), 0, (0.8, 0.85)),
     ("mines_timbers", (20, 9), -0.5, (0.65, 0.75)), ("caves_stalagmites", (16, 12), 5, (0.5, 0.6))],
    [("sky_sky", (20, 14), 0, (0.95, 1)), ("sky_clouds", (20, 7.5), -1.5, (0.85, 0.9)),
     ("castle_walls", (20, 7.5), 0, (0.7, 0.8)), ("castle_rampart", (16, 12), 5, (0.5, 0.6))],
]


def backdrop():
    """The parallax backdrop behind the level: one set of layers per world; WorldBackdrop shows
    the set of the level's world and places it at the camera."""
    worlds = []
    for w, layers in enumerate(WORLD_LAYERS, start=1):
        kids = []
        for order, (picture, (width, height), below, share) in enumerate(layers):
            kids.append({"name": picture, "position": [0, -below, 0], "components": [
                {"type": "TextureScroller", "texture": BG + picture,
                 "size": [width * COPIES, height], "tiling": [COPIES, 1],
                 "sortingLayerName": "Background", "sortingOrder": order},
                {"type": "ParallaxBackground", "parallaxBackgroundMultiplier": list(share),
                 "infiniteHorizontal": True, "textureScaleOffset": [1 / COPIES, 0]}]})
        worlds.append({"id": "backdrop-world%d" % w, "name": "World %d" % w, "children": kids})
    return {"name": "Backdrop", "components": [
        {"type": "WorldBackdrop", "worlds": ["#backdrop-world%d" % (i + 1) for i in range(3)]}],
        "children": worlds}


def scene():
    return {"objects": [
        {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
        {"id": "game", "name": "GameManager", "components": [
            {"type": "GameManager", "playerLayer": ["Player"], "enemyLayer": ["Enemy", "Enemies"],
             "groundLayer": ["Foreground", "Platform"], "playGameMusic": False,
             "respawnAtCheckpoint": True}]},
        {"name": "SoundManager", "components": [
            {"type": "SoundManager", "soundClick": "audio/click",
             "beginSoundInMainMenu": "audio/platformer/level_start",
             "soundGamefinish": "audio/platformer/level_finish",
             "soundGameover": "audio/platformer/game_over",
             "soundCheckpoint": "audio/platformer/checkpoint", "musicsGame": "audio/songs/world1",
             "musicFinishPanel": "audio/songs/level_finish"}]},
        {"name": "Keyboard", "components": [dict({"type": "DefaultValueKeyboard"}, **KEYS)]},
        combat_scene.input_relay(),
        {"name": "Backend", "components": [{"type": "BackendManager"}]},
        {"name": "DayAllowance", "components": [{"type": "VornsManagerDuskEdge"}]},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10],
         "components": [{"type": "Camera", "orthographicSize": 6, "backgroundColor": "#8fd3ff",
                         "minAspect": 0.42},
                        {"type": "CameraFollow", "limitLeft": -2, "limitDown": -4,
                         "focusAreaSize": [2, 3], "lookAheadDstX": 2, "lookSmoothTimeX": 0.4,
                         "verticalSmoothTime": 0.2, "verticalOffset": 1, "lookAheadDstY": 3,
                         "lookSmoothTimeY": 0.2}]},
        backdrop(),
        character(),
        combat_scene.templates(),
        combat_scene.controls(),
        {"id": "menu", "name": "Menus", "components": [
            {"type": "Canvas", "referenceResolution": [1920, 1080], "fitToView": True},
            {"type": "MenuManager", "Startmenu": "#intro", "GUI": "#gui", "Gameover": "#gameover",
             "GameFinish": "#finish", "GamePause": "#pause", "SaveMe": "#saveme",
             "Controller": "#controls",
             "Loading": "#loading", "slider": "#loading-bar/Slider",
             "soundImage": "#sound-btn/Image", "musicImage": "#music-btn/Image",
             "soundImageOn": ART + "sound_on", "soundImageOff": ART + "sound_off",
             "musicImageOn": ART + "music_on", "musicImageOff": ART + "music_off",
             "progressText": "#loading-text/Text"}],
         "children": [hud(), combat_scene.tutorial(), {"template": "templates/platformer/dialogs"},
                      black_screen(),
                      intro(), pause(), gameover(), finish(),
                      saveme(), loading()]}]}


def defaults():
    return {"name": "DefaultValue", "components": [dict({"type": "DefaultValue"}, **KEYS)]}


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("scenes/playing.json", scene())
    write("templates/platformer/defaults.json", defaults())
