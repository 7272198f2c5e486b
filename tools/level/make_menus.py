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
         bold=False, outline=False, align="MiddleCenter", fill=False, **extra):
    """A label; fill=True stretches it over its parent with `size` as the inset on each axis."""
    place = rect((0, 0), (-size[0], -size[1]), pos, anchor_max=(1, 1)) if fill else rect(anchor, size, pos)
    label = {"type": "Text", "text": value, "fontSize": font, "color": color, "bold": bold,
             "outline": outline, "outlineWidth": 4, "alignment": align}
    label.update(extra)
    o = {"name": name, "components": [place, label]}
    if oid:
        o["id"] = oid
    return o


def button(name, label, pos, call, oid=None, size=(420, 100), arg=None, anchor=(0.5, 0.5),
           color="#5cc95f", target="#menu/Old.MenuManager", font=42):
    listener = {"target": target, "call": call}
    if arg is not None:
        listener["arg"] = arg
    o = {"name": name, "components": [rect(anchor, size, pos),
         {"type": "Image", "sprite": "sprites/ui/button", "color": color},
         {"type": "Button", "onClick": [listener]}],
         "children": [text("Label", label, (0, 4), size=(40, 16), font=font, color="#ffffff",
                           bold=True, outline=True, fill=True, wrap=False, ellipsis=True)]}
    if oid:
        o["id"] = oid
    return o


def focus(back=None, first=None, first_type="Button"):
    """Makes a panel work from keys and a gamepad: the arrows move among its controls, Return
    presses one, Escape presses `back` (an id)."""
    panel = {"type": "FocusPanel"}
    if back:
        panel["back"] = "#%s/Button" % back
    if first:
        panel["first"] = "#%s/%s" % (first, first_type)
    return panel


def close_button(call, pos, target="#menu/Old.MenuManager", anchor=(0.5, 0.5), oid=None):
    """The round close button of a panel (the cross is part of its picture)."""
    o = {"name": "Close", "components": [rect(anchor, (84, 84), pos),
         {"type": "Image", "sprite": "sprites/ui/close"},
         {"type": "Button", "onClick": [{"target": target, "call": call}]}]}
    if oid:
        o["id"] = oid
    return o


def field(oid, name, placeholder, pos, notice, password=False, submit=None):
    """A text field: its box, and the typed text and placeholder inset from the box's edges.
    `notice` is the id of the text that says when the field is full."""
    o = {"id": oid, "name": name, "components": [
        rect((0.5, 0.5), (640, 90), pos),
        {"type": "Image", "sprite": "sprites/ui/field"},
        {"type": "TextInput", "textComponent": "#%s-text/Text" % oid, "placeholder": "#%s-ph/Text" % oid,
         "isPassword": password, "characterLimit": 64, "limitNotice": "#%s/Text" % notice}],
         "children": [
             text("Text", "", (0, 0), size=(48, 12), font=36, color="#1d2b3a", align="MiddleLeft",
                  fill=True, oid=oid + "-text", wrap=False),
             text("Placeholder", placeholder, (0, 0), size=(48, 12), font=32, color=[0.5, 0.55, 0.6, 1],
                  align="MiddleLeft", fill=True, oid=oid + "-ph", wrap=False, ellipsis=True)]}
    if submit:
        o["components"][2]["onSubmit"] = [{"target": "#menu/Old.MenuManager", "call": submit}]
    return o


BAND = 110  # height of a panel's header band; the title is centred in it


def panel(oid, name, title, children, size=(900, 820), close=None, first_field=None):
    """A modal panel: a shade over the screen, a card with its header band, title and close button."""
    band = {"name": "Band", "components": [
        rect((0.5, 1), (size[0] - 40, BAND), (0, -20), pivot=(0.5, 1)),
        {"type": "Image", "sprite": "sprites/ui/panel_band", "raycastTarget": False}],
        "children": [text("Title", title, (0, 0), size=(200, 0), font=56, bold=True, fill=True,
                          wrap=False, ellipsis=True)]}
    if close:
        band["children"].append(close_button(close, (-50, 0), anchor=(1, 0.5), oid=oid + "-close"))
    return {"id": oid, "name": name, "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.05, 0.08, 0.15, 0.6]},
        focus(oid + "-close" if close else None, first_field, "TextInput")],
        "children": [{"name": "Card", "components": [rect((0.5, 0.5), size, (0, 0)),
                      {"type": "Image", "sprite": "sprites/ui/panel"}],
                      "children": [band] + children}]}


def message(name, oid, pos, font=32):
    """A status line of an account screen, wrapped inside its padded box."""
    return text(name, "", pos, size=(780, 48), font=font, color="#c0392b", oid=oid)


def cover(oid, alpha):
    return {"id": oid, "name": "Cover", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": "#0b1020", "raycastTarget": False},
        {"type": "CanvasGroup", "alpha": alpha, "interactable": False, "blocksRaycasts": False}]}


def limit_notice(oid, pos):
    """Says that the focused field is full; the fields switch it on and write the limit."""
    t = text("LimitNotice", "", pos, size=(780, 36), font=26, oid=oid, color="#c0561b")
    t["components"][1]["enabled"] = False
    return t


def platformer_button():
    """Opens the platformer's home scene "MainMenu", the game's second mode."""
    b = button("PlatformerButton", "Isles adventure", (0, -300), "Open", oid="platformer-btn",
               size=(520, 110), color="#c77dff", target="#platformer-btn/OpenScene")
    b["components"].append({"type": "OpenScene", "sceneName": "MainMenu"})
    return b


def main_menu():
    login = panel("login-screen", "LoginScreen", "Log in", [
        text("Hint", "", (0, 262), size=(780, 48), font=32, oid="login-hint"),
        field("email", "Email", "E-mail address", (0, 185), "login-limit"),
        field("password", "Password", "Password", (0, 80), "login-limit", password=True,
              submit="LoginClick"),
        message("Message", "message", (0, 0)),
        message("Reason", "message-reason", (0, -44), font=28),
        limit_notice("login-limit", (0, -76)),
        button("LoginButton", "Log in", (-210, -150), "LoginClick", oid="login-login", size=(380, 100)),
        button("ResetButton", "Reset password", (210, -150), "ResetClick", oid="login-reset",
               size=(380, 100), color="#ffb347", font=36),
        button("SignUpButton", "Sign up", (0, -290), "OpenRegisterScreen", oid="login-signup",
               size=(380, 100), color="#6ec6ff"),
    ], size=(900, 860), close="CloseLoginScreen", first_field="email")
    register = panel("register-screen", "RegisterScreen", "Sign up", [
        field("reg-email", "Email", "E-mail address", (0, 240), "reg-limit"),
        field("reg-password", "Password", "Password (6 or more characters)", (0, 135), "reg-limit",
              password=True),
        field("reg-name", "Name", "Name on the leaderboard", (0, 30), "reg-limit",
              submit="RegisterClick"),
        message("Message", "reg-message", (0, -55)),
        message("Reason", "reg-message-reason", (0, -100), font=28),
        limit_notice("reg-limit", (0, -142)),
        button("RegisterButton", "Create account", (0, -235), "RegisterClick", oid="reg-register",
               size=(480, 100)),
    ], size=(900, 900), close="CloseRegisterScreen", first_field="reg-email")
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
        {"type": "Canvas", "referenceResolution": [1920, 1080], "fitToView": True},
        focus(first="start")],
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
            platformer_button(),
            text("AccountStatus", "Not logged in", (0, -190), size=(900, 60), font=34, color="#ffffff",
                 oid="account-status", outline=True, wrap=False, ellipsis=True),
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
         "messageReasonText": "#message-reason/Text", "register_messageReasonText": "#reg-message-reason/Text",
         "accountStatusText": "#account-status/Text",
         "emailInput": "#email/TextInput", "passwordInput": "#password/TextInput",
         "register_messageText": "#reg-message/Text", "register_emailInput": "#reg-email/TextInput",
         "register_passwordInput": "#reg-password/TextInput", "register_nameInput": "#reg-name/TextInput"},
        {"type": "SessionManager", "transitionCanvasGroup": "#session-cover/CanvasGroup",
         "transitionTime": 0.5}]}
    world = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#6ec6ff"}]},
        {"name": "Sky", "position": [0, 0, 20], "scale": [8, 6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/meadow_sky",
             "sortingLayerName": "Background"}]},
        {"name": "Hills", "position": [0, -2.6, 10], "scale": [3.4, 2.4, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/meadow_hills",
             "sortingLayerName": "Background", "sortingOrder": 1}]},
        # The title menu sets this source to 0.7 when it is created (music on); the song's own
        # volume is tuned so that at 0.7 the title is about as loud as the platformer's home.
        {"id": "music", "name": "Title Music", "components": [
            {"type": "AudioSource", "clip": "audio/songs/demo", "loop": True, "output": "Music",
             "volume": 0.7}]},
    ]
    # The backend door outlives the title scene, so it has an object of its own: kept alive, it
    # takes nothing of the title with it.
    backend = {"name": "BackendManager", "components": [{"type": "BackendManager"}]}
    return {"name": "Main Menu", "objects": world + [backend, menu, canvas]}


# The leaderboard's columns: (x from the row's left or right edge, width, alignment), shared by
# the headings and the rows so that each heading stands over its values.
PLACE = (20, 140, "MiddleLeft")
NAME = (180, 640, "MiddleLeft")
VALUE = (-20, 240, "MiddleRight")
LIST_WIDTH = 1100
LIST_PADDING = 10


def columns(font, color, values, bold_place=True):
    place, name, value = values
    return [text("Place", place, (PLACE[0], 0), size=(PLACE[1], 60), font=font, bold=bold_place,
                 anchor=(0, 0.5), align=PLACE[2], color=color, wrap=False),
            text("Name", name, (NAME[0], 0), size=(NAME[1], 60), font=font, anchor=(0, 0.5),
                 align=NAME[2], color=color, wrap=False, ellipsis=True),
            text("Value", value, (VALUE[0], 0), size=(VALUE[1], 60), font=font, bold=True,
                 anchor=(1, 0.5), align=VALUE[2], color=color, wrap=False, ellipsis=True)]


def leaderboard():
    content = {"id": "content", "name": "Content", "components": [
        rect((0, 1), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1)),
        {"type": "VerticalLayout", "spacing": 8, "paddingLeft": LIST_PADDING, "paddingRight": LIST_PADDING,
         "childHeight": 70}]}
    view = {"id": "view", "name": "ScrollView", "components": [
        rect((0.5, 0.5), (LIST_WIDTH, 600), (0, -40)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [1, 1, 1, 0.35]},
        {"type": "ScrollView", "content": "#content"}], "children": [content]}
    loading = {"id": "loading", "name": "LoadingScreen", "components": [
        rect((0.5, 0.5), (LIST_WIDTH, 600), (0, -40)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": "#fff8e7"}],
        "children": [text("Label", "Loading...", (0, 0), font=56, bold=True)]}
    # Shown over the list when the board has no places yet (a fresh server).
    empty = text("EmptyNote", "No scores yet. Play while logged in to be the first!",
                 (0, -40), size=(LIST_WIDTH - 100, 200), font=44, oid="empty-note", color="#6b7a90")
    empty["active"] = False
    headings = {"name": "Headings", "components": [
        rect((0.5, 0.5), (LIST_WIDTH - 2 * LIST_PADDING, 60), (0, 295))],
        "children": columns(32, "#6b7a90", ("Place", "Name", "Coins"))}
    band = {"name": "Band", "components": [
        rect((0.5, 1), (1260, BAND), (0, -20), pivot=(0.5, 1)),
        {"type": "Image", "sprite": "sprites/ui/panel_band", "raycastTarget": False}],
        "children": [text("Title", "Leaderboard", (0, 0), size=(200, 0), font=64, bold=True, fill=True),
                     close_button("CloseLeaderboard", (-50, 0), target="#board/LeaderboardManager",
                                  anchor=(1, 0.5), oid="board-close")]}
    card = {"name": "Card", "components": [rect((0.5, 0.5), (1300, 960), (0, 0)),
                                          {"type": "Image", "sprite": "sprites/ui/panel"},
                                          focus("board-close")],
            "children": [
                band, headings, view, empty, loading,
                text("OwnLabel", "Your coins:", (-200, -400), size=(400, 70), font=40, align="MiddleRight"),
                text("OwnValue", "-", (260, -400), size=(300, 70), font=48, bold=True, oid="own",
                     align="MiddleLeft")]}
    canvas = {"name": "LeaderboardCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": 10, "fitToView": True}],
        "children": [{"name": "Shade", "components": [
            rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
            {"type": "Image", "sprite": "sprites/ui/white", "color": [0.05, 0.08, 0.15, 0.7]}]}, card]}
    board = {"id": "board", "name": "Leaderboard", "components": [
        {"type": "LeaderboardManager", "parentTransform": "#content",
         "LBEntryTemplate": "templates/ui/leaderboard_row", "vornCoinStatText": "#own/Text",
         "loadingScreen": "#loading", "emptyListNote": "#empty-note", "ownRowColor": "#ffd866"}]}
    return {"name": "Leaderboard Scene", "objects": [board, canvas]}


def row():
    return {"name": "Row", "components": [rect((0, 1), (0, 70), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1)),
                                          {"type": "Image", "sprite": "sprites/ui/white",
                                           "color": [1, 1, 1, 0.7], "raycastTarget": False}],
            "children": columns(36, INK, ("", "", ""))}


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
    board = leaderboard()
    for o in board["objects"]:
        fix_anchor_positions(o)
    write("scenes/main_menu.json", main_menu())
    write("scenes/leaderboard.json", board)
    write("templates/ui/leaderboard_row.json", r)


if __name__ == "__main__":
    main()
