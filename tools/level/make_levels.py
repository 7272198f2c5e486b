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

# Object pictures (image collection), with their size in sprite pixels.
OBJECTS = [("coin", 48, 48), ("checkpoint_off", 80, 120), ("finish_flag_down", 120, 260),
           ("start_marker", 64, 64)]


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
            {"type": "Animator", "controller": COIN_ANIMATOR}]})
    write_json("assets/templates/platformer/checkpoint.json", {
        "name": "Checkpoint", "tag": "Checkpoint",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.2]},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/checkpoint_off",
             "sortingLayerName": "Default", "sortingOrder": 2}]})
    write_json("assets/templates/platformer/finish_flag.json", {
        "name": "GameFinishFlag",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 2.6]},
            {"type": "SpriteRenderer", "sprite": "sprites/platformer/finish_flag_down",
             "sortingLayerName": "Default", "sortingOrder": 2},
            {"type": "Animator", "controller": FLAG_ANIMATOR}] + FINISH_FLAG_COMPONENTS})
    write_json(f"assets/{COIN_ANIMATOR}.json", {
        "parameters": [],
        "states": [{"name": "Spin", "fps": 4, "loop": True,
                    "frames": ["sprites/platformer/coin", "sprites/platformer/coin_1"]}],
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


# The level-end component of the goal (the platformer's own; see docs/tiled-maps.md).
FINISH_FLAG_COMPONENTS = []


# ---------------------------------------------------------------- levels
LEVELS = {
    1: dict(name="Level 1", drawing=r"""
..............................................................................................................
..............................................................................................................
..............................................................................................................
..............................................................................................................
..............................................................................................................
..............................................................................................................
..............................................................................................................
......................................................ooo.....................................................
..............................................ooo...........................................................F.
...................................ooo.............=====......................ooo...........................##
..................ooo.....................#####..............................................o.o.o......######
...........................ooo.........o......................................######.....................#######
..P.......o.o.o......####.........#####.......##.................C.......###.........oo...........#####..########
..*..%.>.........######.##....######...##...###.%..*..###...%.......######....####.........####.......##########
###################.....#########............####....###########################...#####~~~~#####~~~~##########
###################.....#########.............###....###########################...#####wwww#####wwww##########
###################~~~~~#########~~~~~~~~~~~~~###~~~~###########################~~~#####wwww#####wwww##########
###################wwwww#########wwwwwwwwwwwww###wwww###########################www#####wwww#####wwww##########
"""),
}


def grid_of(drawing):
    rows = [r for r in drawing.strip("\n").split("\n")]
    width = max(len(r) for r in rows)
    return [r.ljust(width, ".") for r in rows]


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


def level_map(number, spec):
    rows = grid_of(spec["drawing"])
    h, w = len(rows), len(rows[0])
    ground, platforms, water, decor = ([0] * (w * h) for _ in range(4))
    objects = []
    next_id = [1]

    def place(template, x, y, bottom=False):
        pw, ph = map_size(TEMPLATES[template][0])
        left = x * T + (T - pw) / 2
        # A tile object's (x, y) is its bottom-left corner; standing objects stand on the
        # tile below their cell, the others are centred in it.
        base = (y + 1) * T if bottom else (y + 0.5) * T + ph / 2
        objects.append({"id": next_id[0], "template": f"../templates/{template}.tj",
                        "x": round(left, 2), "y": round(base, 2)})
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
    for number, spec in LEVELS.items():
        write_json(f"{ROOT}/Final Level/Level Map {number}.tmj", level_map(number, spec))


if __name__ == "__main__":
    write_tilesets()
    write_templates()
    write_game_templates()
    write_levels()
