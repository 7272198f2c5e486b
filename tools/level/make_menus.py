#!/usr/bin/env python3
"""Writes the title scene ("Main Menu"), the leaderboard scene and the leaderboard row template
from the short layout below (assets/scenes/main_menu.json, assets/scenes/leaderboard.json,
assets/templates/ui/leaderboard_row.json). Canvas units: 1920 x 1080, y up, anchors 0..1.

Run:  python3 tools/level/make_menus.py   (from the repository root)
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
INK = "#2b4a6b"
LINKS = {"Privacy": "https://example.org/skydasher/privacy", "Help": "https://example.org/skydasher/help"}


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text(name, value, pos, size=(600, 80), font=40, color=INK, anchor=(0.5, 0.5), oid=None,
         bold=False, outline=False, align="MiddleCenter"):
    o = {"name": name, "components": [rect(anchor, size, pos),
         {"type": "Text", "text": value, "fontSize": font, "color": color, "bold": bold,
          "outline": outline, "outlineWidth": 4, "alignment": align}]}
    if oid:
        o["id"] = oid
    return o


def button(name, label, pos, call, oid=None, size=(420, 100), arg=None, anchor=(0.5, 0.5),
           color="#5cc95f", target="#menu/Old.MenuManager"):
    listener = {"target": target, "call": call}
    if arg is not None:
        listener["arg"] = arg
    o = {"name": name, "components": [rect(anchor, size, pos),
         {"type": "Image", "sprite": "sprites/ui/button", "color": color},
         {"type": "Button", "onClick": [listener]}],
         "children": [text("Label", label, (0, 4), size=(size[0], size[1]), font=42, color="#ffffff",
                           bold=True, outline=True)]}
    if oid:
        o["id"] = oid
    return o


def field(oid, name, placeholder, pos, password=False, submit=None):
    o = {"id": oid, "name": name, "components": [
        rect((0.5, 0.5), (640, 90), pos),
        {"type": "Image", "sprite": "sprites/ui/white", "color": "#ffffff"},
        {"type": "Text", "text": "", "fontSize": 36, "color": "#1d2b3a", "alignment": "MiddleLeft",
         "wrap": False},
        {"type": "TextInput", "placeholder": "#%s-ph/Text" % oid, "isPassword": password,
         "characterLimit": 64}],
         "children": [{"id": oid + "-ph", "name": "Placeholder", "components": [
             rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
             {"type": "Text", "text": placeholder, "fontSize": 36, "color": [0.5, 0.55, 0.6, 1],
              "alignment": "MiddleLeft"}]}]}
    if submit:
        o["components"][3]["onSubmit"] = [{"target": "#menu/Old.MenuManager", "call": submit}]
    return o


def panel(oid, name, title, children, size=(900, 820)):
    return {"id": oid, "name": name, "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.05, 0.08, 0.15, 0.6]}],
        "children": [{"name": "Card", "components": [rect((0.5, 0.5), size, (0, 0)),
                      {"type": "Image", "sprite": "sprites/ui/panel"}],
                      "children": [text("Title", title, (0, size[1] / 2 - 80), font=56, bold=True)] + children}]}


def cover(oid, alpha):
    return {"id": oid, "name": "Cover", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": "#0b1020", "raycastTarget": False},
        {"type": "CanvasGroup", "alpha": alpha, "interactable": False, "blocksRaycasts": False}]}


def main_menu():
    login = panel("login-screen", "LoginScreen", "Log in", [
        field("email", "Email", "E-mail address", (0, 190)),
        field("password", "Password", "Password", (0, 80), password=True, submit="LoginClick"),
        text("Message", "", (0, -10), size=(800, 60), font=32, color="#c0392b", oid="message"),
        button("LoginButton", "Log in", (-220, -120), "LoginClick", oid="login-login", size=(380, 100)),
        button("ResetButton", "Reset password", (220, -120), "ResetClick", oid="login-reset",
               size=(380, 100), color="#ffb347"),
        button("SignUpButton", "Sign up", (0, -250), "OpenRegisterScreen", oid="login-signup",
               size=(380, 100), color="#6ec6ff"),
        button("Close", "X", (390, 350), "CloseLoginScreen", size=(90, 90), color="#e8413c"),
    ])
    register = panel("register-screen", "RegisterScreen", "Sign up", [
        field("reg-email", "Email", "E-mail address", (0, 210)),
        field("reg-password", "Password", "Password (6 characters or more)", (0, 100), password=True),
        field("reg-name", "Name", "Name on the leaderboard", (0, -10), submit="RegisterClick"),
        text("Message", "", (0, -110), size=(800, 60), font=32, color="#c0392b", oid="reg-message"),
        button("RegisterButton", "Create account", (0, -240), "RegisterClick", oid="reg-register",
               size=(480, 100)),
        button("Close", "X", (390, 350), "CloseRegisterScreen", size=(90, 90), color="#e8413c"),
    ])
    progress = {"id": "progress", "name": "LoadingBar", "active": False, "components": [
        rect((0.5, 0), (900, 40), (0, 140)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.1, 0.15, 0.25, 0.6]},
        {"type": "Slider", "interactable": False, "fillImage": "#progress-fill/Image"}],
        "children": [{"id": "progress-fill", "name": "Fill", "components": [
            rect((0, 0), (-8, -8), (0, 0), anchor_max=(1, 1)),
            {"type": "Image", "sprite": "sprites/ui/white", "color": "#ffcc33",
             "fillMethod": "Horizontal", "fillOrigin": "Left", "fillAmount": 0}]}]}
    links = [button("Link" + k, k, (-130 + 260 * i, 60), "OpenUrl", size=(240, 80), arg=v,
                    anchor=(0.5, 0), color="#8e9bb5") for i, (k, v) in enumerate(LINKS.items())]
    canvas = {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080]}],
        "children": [
            text("Title", "SkyDasher", (0, 330), size=(1400, 220), font=170, color="#ffcc33", bold=True,
                 outline=True),
            {"name": "Hero", "components": [rect((0.5, 0.5), (260, 260), (-560, 300)),
                                            {"type": "Image", "sprite": "sprites/demo/runner_jump",
                                             "raycastTarget": False}]},
            button("StartButton", "Play", (0, 80), "StartButton", oid="start", size=(520, 140)),
            button("LoginButton", "Log in", (-230, -80), "OpenLoginScreen", oid="login-btn",
                   size=(420, 110), color="#6ec6ff"),
            button("LeaderboardButton", "Leaderboard", (230, -80), "OpenLeaderboard", oid="board-btn",
                   size=(420, 110), color="#ffb347"),
            text("LoginHint", "", (0, -190), size=(900, 60), font=34, color="#ffffff", oid="login-hint",
                 outline=True),
            progress] + links + [login, register, cover("menu-cover", 0), cover("session-cover", 1)]}
    menu = {"id": "menu", "name": "Menu", "components": [
        {"type": "AudioPlayer", "buttonClickSound": "audio/click"},
        {"type": "Old.MenuManager", "transitionCanvasGroup": "#menu-cover/CanvasGroup",
         "transitionTime": 1, "progressSlider": "#progress/Slider", "audioSource": "#music/AudioSource",
         "bgMusicAudioSource": "#music/AudioSource", "maxVolume": 0.3,
         "loginScreen": "#login-screen", "registerScreen": "#register-screen", "startButton": "#start",
         "loginMessageText": "#login-hint/Text", "loginButton": "#login-btn/Button",
         "leaderboardButton": "#board-btn/Button", "loginScreenLoginButton": "#login-login/Button",
         "loginScreenResetButton": "#login-reset/Button", "loginScreenSignUpButton": "#login-signup/Button",
         "registerScreenRegisterButton": "#reg-register/Button", "messageText": "#message/Text",
         "emailInput": "#email/TextInput", "passwordInput": "#password/TextInput",
         "register_messageText": "#reg-message/Text", "register_emailInput": "#reg-email/TextInput",
         "register_passwordInput": "#reg-password/TextInput", "register_nameInput": "#reg-name/TextInput"},
        {"type": "SessionManager", "transitionCanvasGroup": "#session-cover/CanvasGroup",
         "transitionTime": 0.5}]}
    world = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#6ec6ff"}]},
        {"name": "Sky", "position": [0, 0, 20], "scale": [6, 6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/meadow_sky",
             "sortingLayerName": "Background"}]},
        {"name": "Hills", "position": [0, -2.6, 10], "scale": [2.4, 2.4, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/meadow_hills",
             "sortingLayerName": "Background", "sortingOrder": 1}]},
        {"id": "music", "name": "Title Music", "components": [
            {"type": "AudioSource", "clip": "audio/songs/demo", "loop": True, "output": "Music",
             "volume": 0.3}]},
    ]
    # The backend door outlives the title scene, so it has an object of its own: kept alive, it
    # takes nothing of the title with it.
    backend = {"name": "BackendManager", "components": [{"type": "BackendManager"}]}
    return {"name": "Main Menu", "objects": world + [backend, menu, canvas]}


def leaderboard():
    content = {"id": "content", "name": "Content", "components": [
        rect((0, 1), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1)),
        {"type": "VerticalLayout", "spacing": 8, "paddingLeft": 10, "paddingRight": 10, "childHeight": 70}]}
    view = {"id": "view", "name": "ScrollView", "components": [
        rect((0.5, 0.5), (1100, 600), (0, -30)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [1, 1, 1, 0.35]},
        {"type": "ScrollView", "content": "#content"}], "children": [content]}
    loading = {"id": "loading", "name": "LoadingScreen", "components": [
        rect((0.5, 0.5), (1100, 600), (0, -30)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": "#fff8e7"}],
        "children": [text("Label", "Loading...", (0, 0), font=56, bold=True)]}
    card = {"name": "Card", "components": [rect((0.5, 0.5), (1300, 960), (0, 0)),
                                          {"type": "Image", "sprite": "sprites/ui/panel"}],
            "children": [
                text("Title", "Leaderboard", (0, 400), size=(900, 100), font=70, bold=True),
                text("Headings", "Place        Name                                  Coins", (0, 320),
                     size=(1100, 60), font=34, color="#6b7a90", align="MiddleLeft"),
                view, loading,
                text("OwnLabel", "Your coins:", (-200, -390), size=(400, 70), font=40, align="MiddleRight"),
                text("OwnValue", "-", (260, -390), size=(300, 70), font=48, bold=True, oid="own",
                     align="MiddleLeft"),
                button("Close", "X", (590, 420), "CloseLeaderboard", size=(90, 90), color="#e8413c",
                       target="#board/LeaderboardManager")]}
    canvas = {"name": "LeaderboardCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": 10}],
        "children": [{"name": "Shade", "components": [
            rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
            {"type": "Image", "sprite": "sprites/ui/white", "color": [0.05, 0.08, 0.15, 0.7]}]}, card]}
    board = {"id": "board", "name": "Leaderboard", "components": [
        {"type": "LeaderboardManager", "parentTransform": "#content",
         "LBEntryTemplate": "templates/ui/leaderboard_row", "vornCoinStatText": "#own/Text",
         "loadingScreen": "#loading"}]}
    return {"name": "Leaderboard Scene", "objects": [board, canvas]}


def row():
    return {"name": "Row", "components": [rect((0, 1), (0, 70), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1)),
                                          {"type": "Image", "sprite": "sprites/ui/white",
                                           "color": [1, 1, 1, 0.7], "raycastTarget": False}],
            "children": [
                text("Place", "", (20, 0), size=(160, 60), font=36, bold=True, anchor=(0, 0.5),
                     align="MiddleLeft"),
                text("Name", "", (200, 0), size=(620, 60), font=36, anchor=(0, 0.5), align="MiddleLeft"),
                text("Value", "", (-20, 0), size=(240, 60), font=36, bold=True, anchor=(1, 0.5),
                     align="MiddleRight")]}


def fix_anchor_positions(node):
    """Texts anchored at a side get their pivot on that side, so offsets read from the edge."""
    for c in node.get("components", []):
        if c["type"] == "RectTransform" and c["anchorMin"] == c["anchorMax"]:
            if c["anchorMin"][0] == 0 and c["pivot"] == [0.5, 0.5]:
                c["pivot"] = [0, 0.5]
            elif c["anchorMin"][0] == 1 and c["pivot"] == [0.5, 0.5]:
                c["pivot"] = [1, 0.5]
    for ch in node.get("children", []):
        fix_anchor_positions(ch)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    r = row()
    fix_anchor_positions(r)
    write("scenes/main_menu.json", main_menu())
    write("scenes/leaderboard.json", leaderboard())
    write("templates/ui/leaderboard_row.json", r)


if __name__ == "__main__":
    main()
