#!/usr/bin/env python3
"""Writes the platformer's world-1 content for the Tiled editor and the game from the level
drawings below: the tile set, the object tile set and object templates, the three level maps,
and the game templates the objects place.

  assets/resources/LevelMap/world1.tsj            tile set (tile ids: make_platformer_art.py)
  assets/resources/LevelMap/objects.tsj           pictures of the objects, for the editor
  assets/resources/LevelMap/templates/*.tj        object templates: coin, checkpoint, goal, start
  assets/resources/LevelMap/Final Level/Level Map N.tmj   the levels ("LevelMap/Final Level/Level Map N")
  assets/templates/platformer/*.json              what those objects are in the game

A drawing is one text row per tile row, top row first; one tile is one world unit.
  #  earth (grass on top where open)        S  stone (a mossy top where open)
  B  brick wall (the walls to jump between)  /  \\  45-degree slope up / down (earth below)
  a b  gentle slope up (low half, high half)  c d  gentle slope down (high half, low half)
  =  wooden one-way platform                  ~  water: the fall zone ("DeadZone")
  o  coin     P  start     C  checkpoint     F  the goal flag (stands on the tile below)
  *  bush     %  flowers   >  sign            (decoration, no collision)
The levels may be edited in the Tiled editor afterwards; running this again overwrites them.

Pickups and level pieces (scrolls, the key and its gate, items, training dummies, tutorial
flags) are placed with Level.item(template, x, y, ...), with field overrides as properties.

Run:  python3 tools/level/make_levels.py   (from the repository root)
"""
import json
import os

ROOT = "assets/resources/LevelMap"
TILE = 64            # map pixels per tile = per world unit
SPRITE_PPU = 100     # sprite pixels per unit (the atlas default)

# Tile ids of world1_tiles.svg.
GRASS, GRASS_L, GRASS_R, EARTH, UP, DOWN, EARTH_UP, EARTH_DOWN = range(8)
STONE, STONE_TOP, BRICKS, BRICKS_MOSSY, GUP_LOW, GUP_HIGH, GDOWN_HIGH, GDOWN_LOW = range(8, 16)
PLANK_L, PLANK, PLANK_R, WATER_TOP, WATER, BUSH, FLOWERS, SIGN = range(16, 24)
SOLID = [GRASS, GRASS_L, GRASS_R, EARTH, STONE, STONE_TOP, BRICKS, BRICKS_MOSSY, WATER_TOP, WATER]
T = TILE
SLOPES = {  # id: polygon (map px within the tile, y down)
    UP: [(0, T), (T, 0), (T, T)], DOWN: [(0, 0), (T, T), (0, T)],
    EARTH_UP: [(0, T), (T, 0), (T, T)], EARTH_DOWN: [(0, 0), (T, T), (0, T)],
    GUP_LOW: [(0, T), (T, T / 2), (T, T)], GUP_HIGH: [(0, T / 2), (T, 0), (T, T), (0, T)],
    GDOWN_HIGH: [(0, 0), (T, T / 2), (T, T), (0, T)], GDOWN_LOW: [(0, T / 2), (T, T), (0, T)],
}
PLANK_DEPTH = 16  # the one-way platform's top strip, map px
MARGIN_X, MARGIN_Y = 12, 4  # tiles of scenery around each drawing

# Object pictures (image collection), with their size in sprite pixels.
OBJECTS = [("coin", 48, 48), ("checkpoint_off", 80, 120), ("finish_flag_down", 120, 260),
           ("start_marker", 64, 64), ("scroll", 56, 56), ("key", 48, 48), ("gate", 64, 192),
           ("god_item", 56, 56), ("speed_item", 56, 56), ("magnet_item", 56, 56),
           ("dummy", 64, 112), ("sign", 64, 80), ("dart", 40, 12), ("power_dart", 48, 16),
           ("arena", 64, 128)]


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


# ---------------------------------------------------------------- tile sets and templates
def write_tilesets():
    tiles = []
    for tid in range(24):
        entry = {"id": tid}
        if tid in SOLID:
            entry["properties"] = [prop("solid", "bool", True)]
        shape = None
        if tid in SLOPES:
            shape = {"id": 1, "name": "", "polygon": [{"x": x, "y": y} for x, y in SLOPES[tid]],
                     "rotation": 0, "type": "", "visible": True, "x": 0, "y": 0,
                     "width": 0, "height": 0}
        elif tid in (PLANK_L, PLANK, PLANK_R):
            shape = {"id": 1, "name": "", "rotation": 0, "type": "", "visible": True,
                     "x": 0, "y": 0, "width": T, "height": PLANK_DEPTH}
        if shape:
            entry["objectgroup"] = {"draworder": "index", "id": 2, "name": "", "objects": [shape],
                                    "opacity": 1, "type": "objectgroup", "visible": True,
                                    "x": 0, "y": 0}
        if len(entry) > 1:
            tiles.append(entry)
    write_json(f"{ROOT}/world1.tsj", {
        "columns": 8, "image": "../../sprites/platformer/world1_tiles.svg",
        "imageheight": 3 * T, "imagewidth": 8 * T, "margin": 0, "name": "world1", "spacing": 0,
        "tilecount": 24, "tiledversion": "1.8.2", "tileheight": T, "tilewidth": T,
        "tiles": tiles, "type": "tileset", "version": "1.8"})
    write_json(f"{ROOT}/objects.tsj", {
        "columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
        "margin": 0, "name": "objects", "spacing": 0, "tilecount": len(OBJECTS),
        "tiledversion": "1.8.2", "tileheight": 260, "tilewidth": 120, "type": "tileset",
        "version": "1.8",
        "tiles": [{"id": i, "image": f"../../sprites/platformer/{name}.svg", "imagewidth": w,
                   "imageheight": h} for i, (name, w, h) in enumerate(OBJECTS)]})


def map_size(name):
    _, w, h = next(o for o in OBJECTS if o[0] == name)
    return round(w * T / SPRITE_PPU, 2), round(h * T / SPRITE_PPU, 2)


# Templates: file -> (picture, class = game template, name, extra properties).
TEMPLATES = {
    "coin": ("coin", "templates/platformer/coin", "Coin", []),
    "checkpoint": ("checkpoint_off", "templates/platformer/checkpoint", "Checkpoint", []),
    "finish_flag": ("finish_flag_down", "templates/platformer/finish_flag", "GameFinishFlag", []),
    "start": ("start_marker", "", "StartPoint", [prop("tag", "string", "StartPoint")]),
    "scroll": ("scroll", "templates/platformer/scroll", "Scroll", []),
    "key": ("key", "templates/platformer/key", "Key", []),
    "gate": ("gate", "templates/platformer/gate", "Gate", []),
    "god_item": ("god_item", "templates/platformer/god_item", "GodItem", []),
    "speed_item": ("speed_item", "templates/platformer/speed_item", "SpeedItem", []),
    "magnet_item": ("magnet_item", "templates/platformer/magnet_item", "MagnetItem", []),
    "dart_pickup": ("dart", "templates/platformer/dart_pickup", "Darts", []),
    "power_dart_pickup": ("power_dart", "templates/platformer/power_dart_pickup", "PowerDarts", []),
    "dummy": ("dummy", "templates/platformer/dummy", "TrainingDummy", []),
    "tutorial_flag": ("sign", "templates/platformer/tutorial_flag", "TutorialFlag", []),
    "dialog_elder": ("sign", "templates/platformer/dialog_elder", "DialogUITrigger", []),
    "information_sign": ("sign", "templates/platformer/information_sign", "InformationSign", []),
    # An enemy arena's entry line. Its groups are the enemies that name it: on each, the object
    # property GroupEnemyMember.arena and the int GroupEnemyMember.group (from 1, the release
    # order of OneByOne).
    "arena": ("arena", "templates/platformer/arena", "EnemyArena", [
        prop("showEnemyType", "string", "ShowAll"), prop("getKeyType", "string", "KEY"),
        prop("targetCameraLook", "object", 0), prop("moveCameraSpeed", "float", 5),
        prop("sendMessage", "bool", True), prop("trySendAMessage", "string", "Play"),
        prop("lockCamera", "bool", True), prop("lockMinPos", "object", 0),
        prop("lockMaxPos", "object", 0), prop("lockHalfWidth", "float", 8)]),
}


def write_templates():
    for file, (picture, cls, name, props) in TEMPLATES.items():
        w, h = map_size(picture)
        obj = {"gid": 1 + [o[0] for o in OBJECTS].index(picture), "height": h, "id": 1,
               "name": name, "rotation": 0, "type": cls, "visible": True, "width": w}
        if props:
            obj["properties"] = props
        write_json(f"{ROOT}/templates/{file}.tj", {
            "object": obj, "tileset": {"firstgid": 1, "source": "../objects.tsj"},
            "type": "template"})


# ---------------------------------------------------------------- game templates
COIN_ANIMATOR = "animators/platformer_coin"
FLAG_ANIMATOR = "animators/platformer_finish_flag"


def write_game_templates():
    write_json("assets/templates/platformer/coin.json", {
        "name": "Coin", "tag": "Coin",
        "components": [
            {"type": "CircleCollider", "isTrigger": True, "radius": 0.24},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/coin",
             "sortingLayerName": "Foreground", "sortingOrder": 4},
            {"type": "Animator", "controller": COIN_ANIMATOR},
            {"type": "ItemType", "itemType": "coin", "amount": 1,
             "sound": "audio/platformer/coin"}]})
    write_json("assets/templates/platformer/level_map_type.json", {
        "name": "LevelMapType", "components": [{"type": "LevelMapType"}]})
    # The checkpoint's trigger rises 4 units over the ground, so that a jump or a dodge over the
    # post still takes it; its flag goes up when it is taken.
    write_json("assets/templates/platformer/checkpoint.json", {
        "name": "Checkpoint", "tag": "Checkpoint",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 4.0], "offset": [0, 1.4]},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/checkpoint_off",
             "sortingLayerName": "Default", "sortingOrder": 2},
            {"type": "CheckpointFlag", "reachedSprite": "sprites/platformer/checkpoint_on"}]})
    write_json("assets/templates/platformer/finish_flag.json", {
        "name": "GameFinishFlag",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 2.6]},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/finish_flag_down",
             "sortingLayerName": "Default", "sortingOrder": 2},
            {"type": "Animator", "controller": FLAG_ANIMATOR},
            {"type": "GameFinishFlag", "sound": "audio/platformer/level_finish"}]})
    write_json(f"assets/{COIN_ANIMATOR}.json", {
        "parameters": [],
        "states": [{"name": "Spin", "fps": 8, "loop": True,
                    "frames": [f"sprites/platformer/{c}" for c in
                               ("coin", "coin", "coin", "coin_1", "coin_2", "coin_1")]}],
        "transitions": [], "default": "Spin"})
    write_json(f"assets/{FLAG_ANIMATOR}.json", {
        "parameters": [{"name": "finish", "type": "bool"}],
        "states": [{"name": "Down", "fps": 1, "loop": False,
                    "frames": ["sprites/platformer/finish_flag_down"]},
                   {"name": "Up", "fps": 1, "loop": False,
                    "frames": ["sprites/platformer/finish_flag_up"]}],
        "transitions": [{"from": "Down", "to": "Up",
                         "conditions": [{"param": "finish", "op": "true"}]}],
        "default": "Down"})


SFX = "audio/platformer/"


def trigger_item(name, sprite, component, radius=0.3, tag=None):
    doc = {"name": name, "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": radius},
        {"type": "SpriteRenderer", "sprite": f"sprites/platformer/{sprite}",
         "sortingLayerName": "Foreground", "sortingOrder": 4}, component]}
    if tag:
        doc["tag"] = tag
    return doc


def dart_pickup(active=True):
    doc = trigger_item("Darts", "dart", {"type": "ItemType", "itemType": "dart", "amount": 3,
                                         "sound": SFX + "pickup"}, radius=0.3)
    if not active:
        doc.update({"id": "drop-darts", "active": False})
    return doc


def write_item_templates():
    t = "assets/templates/platformer/"
    write_json(t + "scroll.json", trigger_item("Scroll", "scroll", {
        "type": "ScrollItem", "sound": SFX + "scroll"}, radius=0.35))
    write_json(t + "key.json", trigger_item("Key", "key", {"type": "KeyItem", "sound": SFX + "key"}))
    for name, sprite, comp in (
            ("god_item", "god_item", {"type": "GodItemProp", "sound": SFX + "power_up"}),
            ("speed_item", "speed_item", {"type": "SpeedItem", "sound": SFX + "power_up"}),
            ("magnet_item", "magnet_item", {"type": "MagnetItem", "sound": SFX + "power_up"})):
        write_json(t + name + ".json", trigger_item(name, sprite, comp, radius=0.35))
    write_json(t + "dart_pickup.json", dart_pickup())
    write_json(t + "power_dart_pickup.json", trigger_item("PowerDarts", "power_dart", {
        "type": "ItemType", "itemType": "powerDart", "amount": 2, "sound": SFX + "pickup"}))
    # The gate: its watch point on the ground before the leaf, the leaf a solid 1 x 3 block of
    # the ground layer (it slides up when the gate opens), and the lock sign above.
    write_json(t + "gate.json", {
        "name": "Gate", "components": [
            {"type": "TheGate", "gate": "#leaf", "isLocked": True, "checkingRadius": 0.9,
             "statusDoorSr": "#lock/SpriteRenderer", "lockedSprite": "sprites/platformer/lock_closed",
             "openImage": "sprites/platformer/lock_open", "soundOpen": SFX + "gate_open",
             "soundLocked": SFX + "gate_locked", "soundUnlock": SFX + "gate_unlock"}],
        "children": [
            {"id": "leaf", "name": "Leaf", "layer": "Foreground", "position": [0, 0.54], "components": [
                {"type": "BoxCollider", "size": [1, 3]},
                {"type": "SpriteRenderer", "sprite": "sprites/platformer/gate", "sortingOrder": 3}]},
            {"id": "lock", "name": "Lock", "position": [-0.8, 1.5], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/platformer/lock_closed",
                 "sortingOrder": 3}]}]})
    write_json(t + "dummy.json", {
        "name": "TrainingDummy", "layer": "Enemies", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.1]},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/dummy", "sortingOrder": 3},
            {"type": "TrainingDummy", "health": 90, "hitSound": SFX + "dummy_hit",
             "breakSound": SFX + "dummy_break"},
            {"type": "EnemySpawnItem", "useSpawn": False, "forceSpawnRandomItem": ["#drop-darts"],
             "localOffset": [0, 0.6]}],
        "children": [dart_pickup(active=False)]})
    # A sign that shows a hint card above its post while the character is near, without stopping
    # play; a map picks the card with the property SpriteRenderer.sprite.
    write_json(t + "information_sign.json", {
        "id": "sign", "name": "InformationSign", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/hint_drop", "sortingOrder": 6},
            {"type": "InformationSign", "detectZone": "Circle", "radius": 3,
             "sound": SFX + "tutorial", "spriteRenderer": "#sign/SpriteRenderer"}],
        "children": [{"name": "Post", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/sign", "sortingOrder": 2}]}]})
    # The enemy arena: an entry line 8 units high (Tiled object sizes are not passed on); the
    # groups and the camera's point of interest come from the map.
    write_json(t + "arena.json", {
        "name": "EnemyArena", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 8], "offset": [0, 3.5]},
            {"type": "GroupEnemySystem", "soundShowUp": SFX + "arena_show_up",
             "soundWarning": SFX + "arena_warning", "soundClean": SFX + "arena_clean",
             "soundGetKey": SFX + "key"}]})
    write_json(t + "tutorial_flag.json", {
        "name": "TutorialFlag", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 3]},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/sign", "sortingOrder": 2},
            {"type": "TutorialFlag", "tutorialSprite": "sprites/platformer/tutorial_move"}]})


# ---------------------------------------------------------------- levels
class Level:
    """A level drawn in world units: x to the right, y up, one tile per unit; cell (x, y) spans
    [x, x + 1) x [y, y + 1). A surface at height y is what one stands on there."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.cells = [["."] * width for _ in range(height)]
        self.marks = []  # (kind, x, y) objects
        self.items = []  # (template, x, y, properties, standing) pickups and level pieces

    def fill(self, x0, x1, y0, y1, c):
        for y in range(max(y0, 0), min(y1, self.h)):
            for x in range(max(x0, 0), min(x1, self.w)):
                self.cells[y][x] = c

    def ground(self, x0, x1, top, c="#"):
        self.fill(x0, x1, 0, top, c)
        self.fill(x0, x1, top, self.h, ".")

    def pit(self, x0, x1):
        """A gap in the ground with water at its bottom: the fall zone."""
        self.fill(x0, x1, 0, self.h, ".")
        self.fill(x0, x1, 0, 1, "w")
        self.fill(x0, x1, 1, 2, "~")

    def slope(self, x, y, n, up=True):
        """A 45-degree slope over n columns, from surface y up by n (or from y + n down to y)."""
        for i in range(n):
            level = y + i if up else y + n - 1 - i
            self.ground(x + i, x + i + 1, level)
            self.cells[level][x + i] = "/" if up else "\\"

    def gentle(self, x, y, n, up=True):
        """A slope of one unit per two columns, n units high, from surface y (up or down)."""
        for i in range(n):
            level = y + i if up else y + n - 1 - i
            for half in range(2):
                cx = x + 2 * i + half
                self.ground(cx, cx + 1, level)
                self.cells[level][cx] = ("ab" if up else "cd")[half]

    def plank(self, x0, x1, top):
        """A wooden one-way platform one stands on at height top."""
        self.fill(x0, x1, top - 1, top, "=")

    def coins(self, x0, x1, y, step=1):
        for x in range(x0, x1, step):
            self.marks.append(("o", x, y))

    def arc(self, x0, x1, y, height):
        n = x1 - x0
        for i in range(n):
            t = (i + 0.5) / n
            self.marks.append(("o", x0 + i, y + round(height * 4 * t * (1 - t))))

    def mark(self, kind, x, y):
        self.marks.append((kind, x, y))

    def item(self, template, x, y, standing=False, **props):
        """A template placed in cell (x, y); standing ones stand on the tile below. props are
        field overrides ("ScrollItem.ID": 2)."""
        self.items.append((template, x, y, props, standing))

    def rows(self):
        """The drawing, top row first, inside a margin (ground below, the ground of the edge
        columns beside) so that the view never shows past the map's edges."""
        grid = [row[:] for row in self.cells]
        for kind, x, y in self.marks:
            grid[y][x] = kind
        scenery = lambda c: c if c in "#w" else "."
        grid = [[scenery(r[0])] * MARGIN_X + r + [scenery(r[-1])] * MARGIN_X for r in grid]
        below = [["w" if c in "~w" else "#" for c in grid[0]] for _ in range(MARGIN_Y)]
        return ["".join(row) for row in reversed(below + grid)]


def level_1():
    """Running and jumping: steps up and down, gaps over water, blocks to hop over."""
    lv = Level(124, 14)
    lv.ground(0, 18, 3)
    lv.fill(0, 2, 3, 10, "S")                      # the left edge
    lv.mark("P", 2, 4)
    lv.mark(">", 6, 3)
    lv.mark("*", 4, 3)
    lv.coins(8, 13, 4)
    lv.item("dialog_elder", 5, 3, standing=True)   # the elder tells what the journey is for
    lv.item("tutorial_flag", 8, 3, standing=True)  # how to run, jump and dodge
    lv.item("scroll", 14, 3, **{"ScrollItem.ID": 1})
    lv.ground(18, 26, 4)                          # one step up
    lv.arc(16, 21, 4, 2)
    lv.ground(26, 31, 5)                          # and another
    lv.coins(26, 31, 6)
    lv.ground(31, 40, 3)                          # down again
    lv.mark("%", 34, 3)
    lv.item("tutorial_flag", 36, 3, standing=True,
            **{"TutorialFlag.tutorialSprite": "sprites/platformer/tutorial_attack"})
    lv.pit(40, 42)                                # the first gap
    lv.arc(39, 44, 4, 2)
    lv.ground(42, 56, 3)
    lv.item("scroll", 45, 3, **{"ScrollItem.ID": 2})
    lv.fill(48, 50, 3, 5, "S")                    # a block to jump over
    lv.arc(46, 52, 6, 1)
    lv.pit(56, 58)
    lv.ground(58, 62, 3)
    lv.pit(62, 64)                                # two gaps in a row
    lv.arc(55, 66, 4, 3)
    lv.ground(64, 90, 3)
    lv.mark("C", 67, 3)
    lv.ground(72, 76, 4)                          # stairs up a hill
    lv.ground(76, 80, 5)
    lv.ground(80, 86, 6)
    lv.coins(80, 86, 7)
    lv.ground(86, 88, 5)
    lv.ground(88, 90, 4)
    lv.ground(90, 94, 3)
    lv.mark("*", 91, 3)
    lv.pit(94, 96)
    lv.arc(93, 97, 4, 2)
    lv.ground(96, 124, 3)
    lv.fill(99, 101, 3, 4, "S")
    lv.coins(104, 110, 4)
    lv.item("scroll", 111, 3, **{"ScrollItem.ID": 3})
    lv.mark("F", 114, 3)
    lv.mark("%", 117, 3)
    lv.fill(122, 124, 3, 10, "S")                 # the right edge
    return lv


def level_2():
    """Wall jumps and one-way platforms: climb through planks over a wall, drop through a plank
    floor into the passage below, climb a shaft by jumping from wall to wall, and come down
    over planks to the goal."""
    lv = Level(100, 20)
    lv.ground(0, 44, 3)
    lv.fill(0, 2, 3, 10, "S")
    lv.mark("P", 2, 4)
    lv.coins(5, 10, 4)
    lv.item("scroll", 8, 3, **{"ScrollItem.ID": 1})
    for top in (5, 7, 9):                         # planks to jump up through
        lv.plank(13, 18, top)
    lv.coins(14, 17, 10)
    lv.fill(18, 23, 3, 9, "B")                    # a wall too high to jump
    lv.plank(23, 30, 9)                           # a plank floor: drop through it
    lv.fill(30, 40, 6, 20, "B")                   # the way on is below, through a locked gate
    lv.coins(24, 30, 4)
    lv.item("key", 31, 3)
    lv.mark("C", 34, 3)
    lv.item("scroll", 35, 3, **{"ScrollItem.ID": 2})
    lv.coins(36, 38, 4)
    lv.item("gate", 38, 3, standing=True)
    # The shaft: from the passage, jump between its walls up to the cliff top.
    lv.ground(44, 56, 3)
    lv.fill(44, 45, 7, 20, "B")                   # left wall, open below to walk in
    lv.fill(48, 56, 3, 17, "B")                   # right wall and cliff
    lv.coins(46, 47, 8)
    lv.coins(46, 47, 12)
    lv.coins(50, 55, 18)
    lv.pit(56, 69)                                # down over planks to the goal
    lv.plank(57, 61, 14)
    lv.plank(61, 65, 11)
    lv.plank(65, 69, 8)
    lv.coins(58, 60, 15)
    lv.coins(62, 64, 12)
    lv.coins(66, 68, 9)
    lv.ground(69, 100, 3)
    lv.mark("*", 77, 3)
    lv.item("scroll", 82, 3, **{"ScrollItem.ID": 3})
    lv.mark("F", 90, 3)
    lv.fill(98, 100, 3, 10, "S")
    return lv


def level_3():
    """Slopes and dodging: hills of steep and gentle slopes, and gaps too wide to jump that a
    dodge in the air carries one over."""
    lv = Level(120, 16)
    lv.ground(0, 10, 3)
    lv.fill(0, 2, 3, 10, "S")
    lv.mark("P", 2, 4)
    lv.item("dart_pickup", 4, 3)
    lv.item("dummy", 7, 3, standing=True)         # training dummies: darts and the sword
    lv.item("scroll", 9, 3, **{"ScrollItem.ID": 1})
    lv.slope(10, 3, 3)                            # a steep hill
    lv.ground(13, 18, 6)
    lv.coins(13, 18, 7)
    lv.slope(18, 3, 3, up=False)
    lv.ground(21, 24, 3)
    lv.gentle(24, 3, 2)                           # a gentle one
    lv.ground(28, 32, 5)
    lv.item("magnet_item", 27, 5)
    lv.coins(28, 32, 6)
    lv.gentle(32, 3, 2, up=False)
    lv.ground(36, 40, 3)
    lv.item("power_dart_pickup", 38, 3)           # power darts: one at the next dummy explodes
    lv.pit(40, 45)                                # too wide to jump: jump and dodge
    lv.coins(41, 45, 6)
    lv.ground(45, 50, 3)
    lv.mark("C", 46, 3)
    lv.item("god_item", 48, 3)
    lv.item("dummy", 49, 3, standing=True)
    lv.slope(50, 3, 4)                            # up to a high ledge
    lv.ground(54, 60, 7)
    lv.item("scroll", 57, 7, **{"ScrollItem.ID": 2})
    lv.pit(60, 66)                                # a wide gap high up
    lv.coins(61, 66, 9)
    lv.ground(66, 70, 7)
    lv.gentle(70, 3, 4, up=False)                 # a long gentle slope down
    lv.ground(78, 86, 3)
    lv.mark("C", 80, 3)
    lv.pit(86, 91)
    lv.coins(87, 91, 6)
    lv.ground(91, 120, 3)
    lv.slope(96, 3, 2)
    lv.ground(98, 101, 5)
    lv.slope(101, 3, 2, up=False)
    lv.item("scroll", 104, 3, **{"ScrollItem.ID": 3})
    lv.item("speed_item", 105, 3)
    lv.coins(106, 110, 4)
    lv.mark("F", 112, 3)
    lv.fill(118, 120, 3, 10, "S")
    return lv


LEVELS = {1: level_1, 2: level_2, 3: level_3}


def tile_at(rows, x, y):
    if 0 <= y < len(rows) and 0 <= x < len(rows[0]):
        return rows[y][x]
    return "#" if y >= len(rows) else "."


def ground_tile(rows, x, y):
    c = rows[y][x]
    above = tile_at(rows, x, y - 1)
    open_above = above not in "#SBabcd/\\~w"
    if c == "#":
        if not open_above:
            return EARTH
        left, right = tile_at(rows, x - 1, y), tile_at(rows, x + 1, y)
        if left in ".~w=" and tile_at(rows, x - 1, y - 1) not in "/\\":
            return GRASS_L
        if right in ".~w=" and tile_at(rows, x + 1, y - 1) not in "/\\":
            return GRASS_R
        return GRASS
    return {"S": STONE_TOP if open_above else STONE,
            "B": BRICKS_MOSSY if open_above else BRICKS,
            "/": UP, "\\": DOWN, "a": GUP_LOW, "b": GUP_HIGH, "c": GDOWN_HIGH,
            "d": GDOWN_LOW}.get(c)


def level_map(number, level):
    rows = level.rows()
    h, w = len(rows), len(rows[0])
    ground, platforms, water, decor = ([0] * (w * h) for _ in range(4))
    objects = []
    next_id = [1]

    def place(template, x, y, bottom=False, props=None):
        pw, ph = map_size(TEMPLATES[template][0])
        left = x * T + (T - pw) / 2
        # A tile object's (x, y) is its bottom-left corner; standing objects stand on the
        # tile below their cell, the others are centred in it.
        base = (y + 1) * T if bottom else (y + 0.5) * T + ph / 2
        obj = {"id": next_id[0], "template": f"../templates/{template}.tj",
               "x": round(left, 2), "y": round(base, 2)}
        if props:
            obj["properties"] = [prop(k, {bool: "bool", int: "int", float: "float"}.get(
                type(v), "string"), v) for k, v in props.items()]
        objects.append(obj)
        next_id[0] += 1

    for y in range(h):
        for x in range(w):
            c, i = rows[y][x], y * w + x
            t = ground_tile(rows, x, y)
            if t is not None:
                ground[i] = t + 1
            elif c == "=":
                left, right = tile_at(rows, x - 1, y) != "=", tile_at(rows, x + 1, y) != "="
                platforms[i] = 1 + (PLANK_L if left and not right else
                                    PLANK_R if right and not left else PLANK)
            elif c in "~w":
                water[i] = 1 + (WATER_TOP if c == "~" else WATER)
            elif c in "*%>":
                decor[i] = 1 + {"*": BUSH, "%": FLOWERS, ">": SIGN}[c]
            elif c == "o":
                place("coin", x, y)
            elif c == "C":
                place("checkpoint", x, y, bottom=True)
            elif c == "F":
                place("finish_flag", x, y, bottom=True)
            elif c == "P":
                place("start", x, y)

    for template, x, y, props, standing in level.items:
        # Drawing cell (x, y) sits MARGIN_X over and counted from the top of the rows.
        place(template, x + MARGIN_X, h - 1 - (y + MARGIN_Y), bottom=standing, props=props)

    # The level's number for the level end (tokens are awarded once per level and day).
    objects.append({"id": next_id[0], "name": "LevelMapType", "point": True,
                    "type": "templates/platformer/level_map_type", "x": T, "y": T,
                    "properties": [prop("levelNumber", "int", number)]})
    next_id[0] += 1

    def tile_layer(lid, name, data, props):
        return {"data": data, "height": h, "id": lid, "name": name, "opacity": 1,
                "properties": props, "type": "tilelayer", "visible": True, "width": w,
                "x": 0, "y": 0}

    layers = [
        tile_layer(1, "Decoration", decor, [prop("colliders", "bool", False),
                                            prop("sortingOrder", "int", -1)]),
        tile_layer(2, "Ground", ground, [prop("layer", "string", "Foreground"),
                                         prop("sortingOrder", "int", 0)]),
        tile_layer(3, "Platforms", platforms, [prop("layer", "string", "Platform"),
                                               prop("tag", "string", "Through"),
                                               prop("sortingOrder", "int", 1)]),
        tile_layer(4, "FallZone", water, [prop("tag", "string", "DeadZone"),
                                          prop("isTrigger", "bool", True),
                                          prop("sortingOrder", "int", 3)]),
        {"draworder": "topdown", "id": 5, "name": "Objects", "objects": objects, "opacity": 1,
         "type": "objectgroup", "visible": True, "x": 0, "y": 0},
    ]
    return {
        "compressionlevel": -1, "height": h, "width": w, "infinite": False,
        "layers": layers, "nextlayerid": 6, "nextobjectid": next_id[0],
        "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
        "tileheight": T, "tilewidth": T, "type": "map", "version": "1.8",
        "properties": [prop("pixelsPerUnit", "int", T)],
        "tilesets": [{"firstgid": 1, "source": "../world1.tsj"},
                     {"firstgid": 25, "source": "../objects.tsj"}]}


def write_levels():
    for number, make in LEVELS.items():
        write_json(f"{ROOT}/Final Level/Level Map {number}.tmj", level_map(number, make()))


if __name__ == "__main__":
    write_tilesets()
    write_templates()
    write_game_templates()
    write_item_templates()
    write_levels()
