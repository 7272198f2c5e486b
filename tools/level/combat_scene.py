"""The play scene's weapons, pickup displays and on-screen controls, used by make_playing.py:
the character's dart thrower and sword, the pooled templates they and the level's pickups use
(kept switched off in the scene), the coin magnet that travels with the character, and the
head-up display's scroll stars, key icon, magnet icon, health bar and god button.

Canvas units: 1920 x 1080, y up, anchors 0..1 (as in make_playing.py).
"""

SFX = "audio/platformer/"
ENEMY_LAYERS = ["Enemy", "Enemies"]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def effect(oid, sprite, seconds, order=20):
    """A pooled one-shot picture: switched off again after its time (back into the pool)."""
    return {"id": oid, "name": oid, "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Foreground",
         "sortingOrder": order},
        {"type": "AutoDestroy", "onlyDisactive": True, "destroyAfterTime": seconds}]}


def dart(oid, sprite, power):
    d = {"type": "SimpleProjectile", "LayerCollision": ENEMY_LAYERS + ["Foreground"],
         "DestroyEffect": "#fx-dart-burst", "soundHitEnemy": SFX + "dart_hit",
         "soundHitNothing": SFX + "dart_miss", "timeToLive": 1.6}
    if power:
        d["newBulletEffect"] = "#fx-blast"
    return {"id": oid, "name": oid, "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Foreground",
         "sortingOrder": 12}, d]}


def templates():
    """Switched-off originals that the pool and the weapons copy."""
    blast = {"id": "fx-blast", "name": "fx-blast", "active": False, "components": [
        {"type": "Grenade", "collisionLayer": ENEMY_LAYERS, "radius": 1.6, "makeDamage": 60,
         "DestroyFX": ["#fx-explosion"], "soundDestroy": SFX + "grenade_blow"}]}
    return {"name": "Templates", "children": [
        dart("tpl-dart", "sprites/platformer/dart", False),
        dart("tpl-power-dart", "sprites/platformer/power_dart", True),
        effect("fx-dart-burst", "sprites/platformer/dart_burst", 0.2),
        effect("fx-hit-spark", "sprites/platformer/hit_spark", 0.2),
        effect("fx-hurt", "sprites/platformer/hurt_fx", 0.3),
        effect("fx-explosion", "sprites/platformer/explosion", 0.4),
        blast]}


def player_fields():
    return {"allowMeleeAttack": True, "allowRangeAttack": True, "maxHealth": 3,
            "HurtEffect": "#fx-hurt", "hurtSound": [SFX + "hurt"], "deadSound": [SFX + "dead"],
            "godSoundKeep": SFX + "god_loop"}


def weapons():
    return [
        {"type": "RangeAttack", "FirePoint": "#fire-point", "Projectile": "#tpl-dart",
         "ProjectilePower": "#tpl-power-dart", "fireRate": 0.25, "bulletSpeed": 12,
         "soundAttack": SFX + "dart_throw"},
        {"type": "MeleeAttack", "CollisionMask": ENEMY_LAYERS + ["Enemy Fire"],
         "damageToGive": 30, "MeleePoint": "#melee-point", "areaSize": 0.7,
         "pushObject": [3, 0], "hitEffect": "#fx-hit-spark", "soundCombo1": SFX + "melee_swing1",
         "soundCombo2": SFX + "melee_swing2"},
        {"type": "GhostTrail"}]


def weapon_points():
    return [{"id": "fire-point", "name": "FirePoint", "position": [0.45, 0.1]},
            {"id": "melee-point", "name": "MeleePoint", "position": [0.6, 0]}]


def magnet():
    """The coin magnet's reach: a circle that travels with the character."""
    return {"id": "magnet", "name": "Magnet", "position": [0, 0], "components": [
        {"type": "PhysicsBody", "bodyType": "Kinematic"},
        {"type": "CircleCollider", "isTrigger": True, "radius": 3},
        {"type": "Magnet", "icon": "#hud-magnet"}]}


def image(oid, sprite, anchor, pos, size, pivot=(0.5, 0.5), color=None, extra=(), active=True):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        img["color"] = color
    o = {"id": oid, "name": oid, "components": [rect(anchor, size, pos, pivot), img, *extra]}
    if not active:
        o["active"] = False
    return o


def hud_children():
    """The row under the score line: stars, key, magnet, the labelled health bar and this
    level's coins; the god button; the warning and clean banners."""
    stars = {"id": "hud-stars", "name": "ScrollStars", "components": [
        rect((0, 1), (260, 80), (30, -150), pivot=(0, 0.5)),
        {"type": "HudScrollStars", "star1": "#hud-star1/Image", "star2": "#hud-star2/Image",
         "star3": "#hud-star3/Image", "emptySprite": "sprites/ui/star_empty",
         "fullSprite": "sprites/ui/star_full"}],
        "children": [image(f"hud-star{i + 1}", "sprites/ui/star_empty", (0, 0.5),
                           (40 + 85 * i, 0), (72, 72)) for i in range(3)]}
    key = image("hud-key", "sprites/ui/key_icon", (0, 1), (330, -150), (72, 72),
                extra=[{"type": "KeyUI"}])
    magnet_icon = image("hud-magnet", "sprites/ui/magnet_icon", (0, 1), (420, -150), (72, 72))
    def label(oid, value, x, width):
        return {"id": oid, "name": oid, "components": [
            rect((0, 1), (width, 70), (x, -150), pivot=(0, 0.5)),
            {"type": "Text", "text": value, "fontSize": 30, "color": "#ffe27a", "bold": True,
             "outline": True, "outlineWidth": 4, "alignment": "MiddleLeft", "wrap": False,
             "raycastTarget": False}]}
    health_label = label("hud-health-label", "HEALTH", 480, 130)
    bar = {"id": "hud-health", "name": "HealthBar", "components": [
        rect((0, 1), (260, 26), (620, -150), pivot=(0, 0.5)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.1, 0.12, 0.2, 0.7],
         "raycastTarget": False},
        {"type": "HealthBar", "forceGroundSprite": "#hud-health-fill"}],
        "children": [{"id": "hud-health-fill", "name": "Fill", "components": [
            rect((0, 0), (0, 0), (0, 0), pivot=(0, 0.5), anchor_max=(1, 1)),
            {"type": "Image", "sprite": "sprites/ui/white", "color": "#e8413c",
             "raycastTarget": False}]}]}
    god = {"id": "hud-god-panel", "name": "GodPanel", "components": [
        rect((1, 1), (120, 120), (-240, -80)),
        {"type": "GodActiveUI", "godBtn": "#hud-god-btn", "godLeftTxt": "#hud-god-count/Text"}],
        "children": [{"id": "hud-god-btn", "name": "GodButton", "components": [
            rect((0.5, 0.5), (110, 110), (0, 0)), {"type": "Image", "sprite": "sprites/ui/btn_god"},
            {"type": "Button", "onClick": [{"target": "#hud-god-panel/GodActiveUI",
                                            "call": "Active"}]}],
            "children": [{"id": "hud-god-count", "name": "Count", "components": [
                rect((1, 0), (60, 50), (-10, 10)),
                {"type": "Text", "text": "0", "fontSize": 36, "color": "#ffffff", "bold": True,
                 "outline": True, "alignment": "MiddleCenter"}]}]}]}
    # The warning while the camera shows a point of interest, and the banner of a cleared arena.
    def banner(oid, value, color):
        return {"id": oid, "name": oid, "active": False, "components": [
            rect((0.5, 1), (1000, 110), (0, -300)),
            {"type": "Text", "text": value, "fontSize": 84, "color": color, "bold": True,
             "outline": True, "outlineWidth": 5, "alignment": "MiddleCenter",
             "raycastTarget": False}]}
    banners = {"id": "hud-banners", "name": "Banners", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "GroupEnemySystemUI", "warning": "#hud-warning", "clean": "#hud-clean"}],
        "children": [banner("hud-warning", "WARNING!", "#ff5a4a"),
                     banner("hud-clean", "ALL CLEAR!", "#7ee081")]}
    # The coins taken in this level (the row above shows the wallet).
    level_coins_label = label("hud-level-coins-label", "THIS LEVEL", 920, 180)
    level_coins = {"id": "hud-level-coins", "name": "LevelCoins", "components": [
        rect((0, 1), (190, 70), (1110, -150), pivot=(0, 0.5))], "children": [
        image("hud-level-coin-icon", "sprites/ui/coin_icon", (0, 0.5), (24, 0), (44, 44)),
        {"id": "hud-level-coin-text", "name": "Count", "components": [
            rect((0, 0.5), (130, 60), (60, 0), pivot=(0, 0.5)),
            {"type": "Text", "text": "0", "fontSize": 36, "color": "#ffffff", "bold": True,
             "outline": True, "alignment": "MiddleLeft", "wrap": False},
            {"type": "CoinUIUpdater"}]}]}
    return [stars, key, magnet_icon, health_label, bar, level_coins_label, level_coins, god,
            banners]


def tutorial():
    """The tutorial panel (switched on by tutorial flags in a level); time stands still while it
    shows, until its close button or Return."""
    card = {"name": "Card", "components": [rect((0.5, 0.5), (1100, 760), (0, 0)),
            {"type": "Image", "sprite": "sprites/ui/panel"}],
            "children": [
                {"id": "tutorial-image", "name": "Picture", "components": [
                    rect((0.5, 0.5), (900, 520), (0, 60)), {"type": "Image", "raycastTarget": False}]},
                {"name": "Hint", "components": [rect((0.5, 0.5), (900, 70), (0, -270)),
                 {"type": "Text", "text": "Tap X or press Return to go on", "fontSize": 36,
                  "color": "#2b4a6b", "alignment": "MiddleCenter"}]},
                {"name": "Close", "components": [rect((1, 1), (110, 110), (-20, -20), pivot=(1, 1)),
                 {"type": "Image", "sprite": "sprites/ui/close"},
                 {"type": "Button", "onClick": [{"target": "#tutorial-host/Tutorial",
                                                 "call": "Close"}]}]}]}
    panel = {"id": "tutorial-panel", "name": "TutorialPanel", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/white", "color": [0.05, 0.08, 0.15, 0.6]}],
        "children": [card]}
    return {"id": "tutorial-host", "name": "Tutorial", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Tutorial", "ImageTut": "#tutorial-image/Image", "Panel": "#tutorial-panel",
         "sound": SFX + "tutorial"}], "children": [panel]}


def control(oid, sprite, anchor, pos, size, down=None, up=None, click=None, extra=(), kids=()):
    """A round on-screen button; down/up/click are (operation, argument) pairs on the relay."""
    def calls(pairs):
        out = []
        for call in pairs or ():
            entry = {"target": call[2] if len(call) > 2 else "#input/ControllerInput",
                     "call": call[0]}
            if call[1] is not None:
                entry["arg"] = call[1]
            out.append(entry)
        return out
    button = {"type": "Button", "onDown": calls(down), "onUp": calls(up), "onClick": calls(click)}
    return {"id": oid, "name": oid, "components": [
        rect(anchor, size, pos), {"type": "Image", "sprite": sprite}, button, *extra],
        "children": list(kids)}


def count_text(oid, text="0"):
    return {"id": oid, "name": "Count", "components": [
        rect((1, 0), (70, 56), (-14, 16)),
        {"type": "Text", "text": text, "fontSize": 40, "color": "#ffffff", "bold": True,
         "outline": True, "alignment": "MiddleCenter"}]}


def ring(oid):
    """The cooldown ring over a button: its fill shows the recharge."""
    return {"id": oid, "name": "Ring", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Image", "sprite": "sprites/ui/cooldown_ring", "color": [1, 0.85, 0.3, 0.9],
         "fillMethod": "Radial360", "fillOrigin": "Top", "raycastTarget": False}]}


BUTTONS = ["#ctl-left/RectTransform", "#ctl-right/RectTransform", "#ctl-jump/RectTransform",
           "#ctl-melee/RectTransform", "#ctl-dart/RectTransform", "#ctl-power/RectTransform",
           "#ctl-dodge/RectTransform", "#ctl-run-jump/RectTransform",
           "#ctl-run-dart/RectTransform"]


def controls():
    """The on-screen controls canvas: the PLATFORM panel (left, right, and jump, sword, darts,
    power darts, dodge by the right thumb) and the RUNNER panel (jump and darts only). Sizes are
    canvas units: 190 units are 127 px on a 1280 x 720 screen, well over the 57 px minimum that
    OnScreenControls keeps anyway."""
    r = 1  # right-hand anchor x
    platform = {"id": "ctl-platform", "name": "PLATFORM", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))], "children": [
        control("ctl-left", "sprites/ui/btn_left", (0, 0), (150, 150), (210, 210),
                down=[("MoveLeft", None)], up=[("StopMove", None)]),
        control("ctl-right", "sprites/ui/btn_right", (0, 0), (390, 150), (210, 210),
                down=[("MoveRight", None)], up=[("StopMove", None)]),
        control("ctl-jump", "sprites/ui/btn_jump", (r, 0), (-160, 160), (230, 230),
                down=[("Jump", None)], up=[("JumpOff", None)]),
        control("ctl-melee", "sprites/ui/btn_melee", (r, 0), (-400, 130), (180, 180),
                down=[("MeleeAttack", None)]),
        control("ctl-dart", "sprites/ui/btn_dart", (r, 0), (-175, 400), (180, 180),
                up=[("NoHoldingNormalBullet", None)],
                extra=[{"type": "BtnDartUI", "dartTxt": "#ctl-dart-count/Text",
                        "image": "#ctl-dart-ring/Image"}],
                kids=[ring("ctl-dart-ring"), count_text("ctl-dart-count")]),
        control("ctl-power", "sprites/ui/btn_power", (r, 0), (-400, 360), (160, 160),
                down=[("RangeAttack", True)], kids=[count_text("ctl-power-count")]),
        control("ctl-dodge", "sprites/ui/btn_dodge", (r, 0), (-620, 120), (160, 160),
                click=[("OnBtnPress", None, "#ctl-dodge/CooldownBtn")],
                extra=[{"type": "CooldownBtn", "image": "#ctl-dodge-ring/Image"},
                       {"type": "CanvasGroup"}],
                kids=[ring("ctl-dodge-ring")])]}
    runner = {"id": "ctl-runner", "name": "RUNNER", "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))], "children": [
        control("ctl-run-jump", "sprites/ui/btn_jump", (r, 0), (-160, 160), (240, 240),
                down=[("Jump", None)], up=[("JumpOff", None)]),
        control("ctl-run-dart", "sprites/ui/btn_dart", (0, 0), (160, 160), (200, 200),
                down=[("RangeAttack", False)], up=[("NoHoldingNormalBullet", None)])]}
    holder = {"id": "ctl-holder", "name": "Controls", "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))], "children": [platform, runner]}
    return {"id": "controls", "name": "OnScreenControls", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": -1,
         "fitToView": True},
        # The HUD's two rows take the top 200 units; growing buttons stay below them.
        {"type": "OnScreenControls", "controls": "#ctl-holder", "buttons": BUTTONS,
         "keepClearTop": 200}],
        "children": [holder]}


def input_relay():
    return {"id": "input", "name": "Input", "components": [
        {"type": "ControllerInput", "PLATFORM": "#ctl-platform", "RUNNER": "#ctl-runner",
         "powerAmount": "#ctl-power-count/Text", "btnJump": "#ctl-jump", "btnMelee": "#ctl-melee",
         "btnRange": "#ctl-dart", "btnDash": "#ctl-dodge"}]}
